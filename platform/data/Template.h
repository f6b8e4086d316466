#pragma once
// Template: a compiled object template (or the objects of a scene file).
//
// Made by Resources::Load() (cached, shared) or TemplateLoader; immutable once
// built, so one template serves any number of Instantiate() calls. It holds
// no JSON: values are converted when the file is loaded and references inside
// it are resolved to object indices, so instantiating is only object creation.
#include <memory>
#include <string>

namespace Anvil
{
struct TemplateNode;
struct TemplatePlan;

class Template
{
  public:
    Template();
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The root object's name ("Saw"); copies are named "Saw(Clone)". A scene's name for scenes.
    [[nodiscard]] const std::string& GetName() const { return _name; }
    // Resource path ("Tools/Saw") or scene name; empty for a template compiled from text.
    [[nodiscard]] const std::string& GetPath() const { return _path; }
    // A scene file has several roots and no root object of its own.
    [[nodiscard]] bool IsScene() const { return _scene; }
    [[nodiscard]] std::size_t ObjectCount() const;
    // Field values its objects set, and the levels of children below its root: what a template
    // built on this one takes of its own limits (DataLimits).
    [[nodiscard]] std::size_t ValueCount() const { return _valueCount; }
    [[nodiscard]] int Depth() const { return _depth; }

    // For the data module: the tree (for templates that use this one as a base) and the plan.
    [[nodiscard]] const TemplateNode& Root() const { return *_root; }
    [[nodiscard]] const TemplatePlan& Plan() const { return *_plan; }

  private:
    friend class TemplateLoader;
    std::string _name;
    std::string _path;
    bool _scene = false;
    std::size_t _valueCount = 0;
    int _depth = 0;
    std::unique_ptr<TemplateNode> _root;
    std::unique_ptr<TemplatePlan> _plan;
};
} // namespace Anvil
