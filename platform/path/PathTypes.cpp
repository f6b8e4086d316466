/*
 * Registers the path enums, the mesh settings and the path components with the type registry, each
 * under a fixed name.
 */
#include "platform/path/Path.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
void RegisterPathTypes()
{
    // Each enumerator is paired with its name by hand, so a value added to one of these enums
    // needs a pair here before the registry can know it by name.
    TypeRegistry::RegisterEnum<PathSpace>("PathSpace",
                                          {{"Local", PathSpace::Local}, {"World", PathSpace::World}});
    TypeRegistry::RegisterEnum<EndOfPathInstruction>("EndOfPathInstruction",
                                                     {{"Loop", EndOfPathInstruction::Loop},
                                                      {"Reverse", EndOfPathInstruction::Reverse},
                                                      {"Stop", EndOfPathInstruction::Stop}});
    TypeRegistry::RegisterEnum<PathMeshShape>("PathMeshShape",
                                              {{"Road", PathMeshShape::Road}, {"Tube", PathMeshShape::Tube}});
    TypeRegistry::Register<PathMeshSettings>("PathMeshSettings");
    RegisterComponent<PathCreator>("PathCreator");
    RegisterComponent<PathMeshCreator>("PathMeshCreator");
    RegisterComponent<PathMover>("PathMover");
}
} // namespace Anvil
