#include "app/Game.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return Workbench::RunGame(args, argc > 0 ? "workbench" : "workbench");
}
