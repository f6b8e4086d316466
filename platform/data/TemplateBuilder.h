#pragma once
// TemplateBuilder: makes the objects of a template's plan, a budget at a time.
//
// Instantiate builds everything at once; the scene loader spreads a scene over
// frames. Roots may be created inactive (the scene loader activates them when
// the load is allowed to finish). Objects are held by Ref, so a build whose
// objects are destroyed half-way (an unloaded scene) stops cleanly.
// Internal to the data module. Main thread only.
#include "platform/data/FieldSetter.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

namespace Anvil
{
class Component;
class GameObject;
class Scene;
class Template;
class Transform;

class TemplateBuilder
{
  public:
    struct Options
    {
        Scene* scene = nullptr;      // where roots go without a parent (null: the active scene)
        Transform* parent = nullptr; // the single root goes under it
        bool worldPositionStays = false;
        bool cloneSuffix = true;    // the first root is named "<name>(Clone)"
        bool rootsInactive = false; // roots start inactive; ActivateRoots() gives them their own flag
    };

    TemplateBuilder(std::shared_ptr<const Template> aTemplate, Options aOptions);
    // Creates up to aBudget more objects (inside an activation batch). True once all exist.
    bool Build(std::size_t aBudget);
    // Sets the object references; call once every object exists.
    void ResolveReferences();
    // Gives each root the active flag of its template node (inside an activation batch).
    void ActivateRoots();

    [[nodiscard]] std::size_t Created() const { return _next; }
    [[nodiscard]] std::size_t Total() const;
    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] std::vector<GameObject*> Roots() const;

  private:
    void CreateOne(std::size_t aIndex);

    std::shared_ptr<const Template> _template;
    Options _options;
    std::size_t _next = 0;
    bool _failed = false;
    std::vector<Ref<GameObject>> _objects;
    std::vector<Ref<Component>> _components; // by plan component index
    std::vector<PendingRef> _refs;
    std::vector<std::uint32_t> _refOwners; // component index of each pending reference
    std::vector<std::size_t> _roots;
};
} // namespace Anvil
