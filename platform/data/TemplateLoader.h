#pragma once
// TemplateLoader: template and scene JSON to a compiled Template.
//
// Template file: an object {"name", "tag", "layer" (number or layer name),
// "active", "transform": {"position", "rotation" (Euler degrees [x,y,z] or a
// quaternion [x,y,z,w]), "scale"}, "components": [{"type": "Name", "id"?,
// "enabled"?, ...fields}], "children": [...]}. "base": "Path" starts from
// that template and overrides it: fields of components matched by type (and
// "id" when a type appears twice), transform values, name/tag/layer/active,
// children matched by name (others are appended). A child may name a "base"
// (or "template") of its own. References {"ref": "A/B", "component": "T"}
// are paths of child names from the root of the file that wrote them ("" or
// "." is that root) and are resolved once the whole tree is built.
//
// Scene file: {"name": ..., "objects": [template-like trees, or
// {"template": "Path", ...overrides}]}; references start with the name of a
// root object.
//
// Errors and warnings go to the report; a template with any error is not built.
#include "platform/data/DataError.h"
#include "platform/data/JsonValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace Anvil
{
class Template;

class TemplateLoader
{
  public:
    // aFile names the file in messages ("Tools/Saw.json"); aPath is the resource path ("Tools/Saw").
    static std::shared_ptr<Template> Compile(const JsonValue& aJson, const std::string& aFile,
                                             const std::string& aPath, DataReport& aReport);
    static std::shared_ptr<Template> CompileScene(const JsonValue& aJson, const std::string& aFile,
                                                  const std::string& aSceneName, DataReport& aReport);
    // Parses and compiles a template from text (tests, tools); aFile names it in messages.
    static std::shared_ptr<Template> FromText(std::string_view aText, const std::string& aFile,
                                              DataReport& aReport);
};
} // namespace Anvil
