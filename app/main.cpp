/*
 * Selects one heap before building the argument list, then returns RunGame's exit code.
 */
#include "app/Game.h"
#include "platform/app/ProcessMemory.h"

int main(int argc, char** argv)
{
    Anvil::ProcessMemory::UseOneHeap();
    std::vector<std::string> args(argv + 1, argv + argc);
    return Workbench::RunGame(args, argc > 0 ? "workbench" : "workbench");
}
