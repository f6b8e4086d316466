#pragma once
// The Workbench game: wires every layer into one Application.
// main() is only RunGame(argc, argv); tests call it with their own arguments.
#include <string>
#include <vector>

namespace Workbench
{
int RunGame(const std::vector<std::string>& aArgs, const std::string& aProgram = "workbench");
}
