/*
 * Turns a template's plan into live objects, walking the flat object list by index and finding
 * each parent in a slot filled earlier. Plain field values are applied as each component is added,
 * while object references are queued, since they may point at objects that come later in the plan.
 * The order of calls is therefore Build until it returns true, then ResolveReferences, then
 * ActivateRoots if the roots were created inactive. A parent that has died sets _failed, and no
 * further object is created after that.
 */
#include "platform/data/TemplateBuilder.h"

#include "platform/base/Log.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateNode.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Anvil
{
TemplateBuilder::TemplateBuilder(std::shared_ptr<const Template> aTemplate, Options aOptions)
    : _template(std::move(aTemplate)), _options(aOptions)
{
    const TemplatePlan& plan = _template->Plan();
    _objects.resize(plan.objects.size());
    _components.resize(plan.componentCount);
}

std::size_t TemplateBuilder::Total() const
{
    return _template->Plan().objects.size();
}

bool TemplateBuilder::Build(std::size_t aBudget)
{
    const std::size_t total = Total();
    if (_failed || _next >= total) return !_failed;
    SceneManager::ActivationBatch batch;
    // With 10 objects and a budget of 4, three calls create 4, 4 and 2, and the third returns
    // true. _next moves on before CreateOne runs, so an object that fails is counted too.
    for (std::size_t n = 0; n < aBudget && _next < total && !_failed; ++n)
        CreateOne(_next++);
    return !_failed && _next >= total;
}

void TemplateBuilder::CreateOne(std::size_t aIndex)
{
    const PlanObject& po = _template->Plan().objects[aIndex];
    const TemplateNode& node = *po.node;
    const bool root = po.parent < 0;
    std::string name = node.name;
    if (root && _options.cloneSuffix && _roots.empty()) name += "(Clone)";

    GameObject* go = nullptr;
    if (!root)
    {
        // The plan lists parents before children, so this slot has already been filled; null means
        // the parent was destroyed since.
        GameObject* parent = _objects[static_cast<std::size_t>(po.parent)].Get();
        if (!parent)
        {
            _failed = true;
            return;
        }
        go = &GameObject::Create(std::move(name), parent->GetTransform());
    }
    else if (_options.parent)
    {
        if (!_options.parent->IsAlive())
        {
            _failed = true;
            return;
        }
        // A root that keeps its world position is first created without a parent, in the parent's
        // scene, so the node's local values act as world values. SetParent below then keeps them
        // while it attaches the root.
        go = _options.worldPositionStays
                 ? &GameObject::Create(std::move(name), _options.parent->GetGameObject().GetScene())
                 : &GameObject::Create(std::move(name), *_options.parent);
    }
    else
        go = &GameObject::Create(std::move(name), _options.scene);

    Transform& t = go->GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    if (root && _options.parent && _options.worldPositionStays) t.SetParent(_options.parent, true);
    if (node.tag != "Untagged") go->SetTag(node.tag);
    go->SetLayer(node.layer);
    // Done before the components are added, so they join an object that already has its starting
    // state.
    if (!node.active || (root && _options.rootsInactive)) go->SetActive(false);

    for (std::size_t k = 0; k < node.components.size(); ++k)
    {
        const ComponentNode& c = node.components[k];
        void* typed = c.type->addComponent(go);
        Component* component = go->Components().back().get();
        const std::size_t slot = po.firstComponent + k;
        _components[slot] = component;
        if (!c.enabled) component->SetEnabled(false);
        ApplyFields(c.fields, typed, &_refs);
        // ApplyFields may have appended references; only those new entries take this slot. If
        // _refs grows from 3 to 5 at slot 7, owners 3 and 4 become 7.
        _refOwners.resize(_refs.size(), static_cast<std::uint32_t>(slot));
    }
    _objects[aIndex] = go;
    if (root) _roots.push_back(aIndex);
}

void TemplateBuilder::ResolveReferences()
{
    const TemplatePlan& plan = _template->Plan();
    for (std::size_t j = 0; j < _refs.size(); ++j)
    {
        if (!_components[_refOwners[j]]) continue; // its component is gone, and the address with it
        const ValueSetter& s = *_refs[j].setter;
        void* address = _refs[j].address;
        GameObject* go = s.refObject >= 0 ? _objects[static_cast<std::size_t>(s.refObject)].Get() : nullptr;
        if (!go)
        {
            s.type->refSet(address, nullptr);
            continue;
        }
        bool set = false;
        // No slot was picked when the plan was made, so the object itself is offered first, then
        // its components in order, until the field accepts one.
        if (s.refSlot == RefSlotProbe)
        {
            set = s.type->refSet(address, static_cast<Object*>(go));
            for (std::size_t i = 0; !set && i < go->Components().size(); ++i)
                set = s.type->refSet(address, static_cast<Object*>(go->Components()[i].get()));
        }
        else
        {
            Object* target = go;
            if (s.refSlot == RefSlotTransform)
                target = &go->GetTransform();
            else if (s.refSlot >= 0)
                target = _components[plan.objects[static_cast<std::size_t>(s.refObject)].firstComponent +
                                     static_cast<std::size_t>(s.refSlot)]
                             .Get();
            set = target && s.type->refSet(address, target);
        }
        if (!set)
            Log::Error("Data ► " + Describe(s.where) + ": " + QuoteExcerpt(s.refPath) + " (" +
                       Excerpt(go->GetName()) + ") has nothing this field can hold");
    }
    _refs.clear();
    _refOwners.clear();
}

void TemplateBuilder::ActivateRoots()
{
    SceneManager::ActivationBatch batch;
    const TemplatePlan& plan = _template->Plan();
    // A root whose node is inactive stays inactive, and destroyed roots are skipped.
    for (std::size_t i : _roots)
        if (GameObject* go = _objects[i].Get()) go->SetActive(plan.objects[i].node->active);
}

std::vector<GameObject*> TemplateBuilder::Roots() const
{
    std::vector<GameObject*> out;
    for (std::size_t i : _roots)
        if (GameObject* go = _objects[i].Get()) out.push_back(go);
    return out;
}
} // namespace Anvil
