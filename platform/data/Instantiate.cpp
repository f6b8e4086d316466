/*
 * Makes copies of templates and of live objects. Templates go through a TemplateBuilder, which
 * creates the objects first and resolves their references second. Live objects go through Cloner,
 * whose two passes share its map and its list of copies: Clone creates the whole tree and records
 * which copy stands for which source, then RemapAll redirects references. Both routes hold an
 * ActivationBatch across both steps, so no callback sees a half-connected copy.
 */
#include "platform/data/Instantiate.h"

#include "platform/base/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <unordered_map>

namespace Anvil
{
namespace
{
GameObject* Build(const Template& aTemplate, TemplateBuilder::Options aOptions)
{
    if (aTemplate.IsScene())
    {
        Log::Error("Instantiate ► " + QuoteExcerpt(aTemplate.GetName()) +
                   " is a scene; load it with SceneLoader");
        return nullptr;
    }
    if (aTemplate.ObjectCount() == 0) return nullptr;
    // The caller keeps the template alive for the call; no ownership is taken.
    TemplateBuilder builder(std::shared_ptr<const Template>(std::shared_ptr<const Template>(), &aTemplate),
                            aOptions);
    // Declared after the builder, so it is destroyed first: activation happens while the builder
    // still exists and after ResolveReferences has run.
    SceneManager::ActivationBatch batch;
    builder.Build(aTemplate.ObjectCount());
    builder.ResolveReferences();
    auto roots = builder.Roots();
    return roots.empty() ? nullptr : roots.front();
}

// Copies of live objects ---------------------------------------------------------------------

struct Cloner
{
    // Source object, transform or component to its copy. Keys are Object pointers, the form Remap
    // looks targets up in.
    std::unordered_map<const Object*, Object*> map;
    // The typed address from addComponent with its TypeInfo, kept so RemapAll can visit the fields
    // without another registry lookup.
    std::vector<std::pair<void*, const TypeInfo*>> copies;

    GameObject* Clone(const GameObject& aSource, Transform* aParent, Scene* aScene, bool aRoot,
                      bool aWorldStays)
    {
        std::string name = aSource.GetName();
        if (aRoot) name += "(Clone)";
        GameObject* go = nullptr;
        // With world values wanted, the copy starts as a root in the parent's scene and is
        // attached further down, once its transform is set.
        if (aParent && !aWorldStays)
            go = &GameObject::Create(std::move(name), *aParent);
        else
            go = &GameObject::Create(std::move(name), aParent ? aParent->GetGameObject().GetScene() : aScene);
        const Transform& st = aSource.GetTransform();
        Transform& t = go->GetTransform();
        // Still unparented here, so the source's lossy scale can be written as the local scale.
        // SetParent with true then keeps the world placement under the new parent.
        if (aRoot && aWorldStays)
        {
            t.SetPosition(st.GetPosition());
            t.SetRotation(st.GetRotation());
            t.SetLocalScale(st.GetLossyScale());
            if (aParent) t.SetParent(aParent, true);
        }
        else
        {
            t.SetLocalPosition(st.GetLocalPosition());
            t.SetLocalRotation(st.GetLocalRotation());
            t.SetLocalScale(st.GetLocalScale());
        }
        go->SetTag(aSource.GetTag());
        go->SetLayer(aSource.GetLayer());
        if (!aSource.ActiveSelf()) go->SetActive(false);
        map[&aSource] = go;
        map[&st] = &t;

        const auto& components = aSource.Components();
        for (std::size_t i = 0; i < components.size(); ++i)
        {
            Component* c = components[i].get();
            // The transform came with the new object and was filled above; adding it again as a
            // component would duplicate it.
            if (c == &st || !c->IsAlive()) continue;
            const TypeInfo* info = TypeRegistry::Find(typeid(*c));
            if (!info || !info->addComponent)
            {
                Log::Warning("Instantiate ► " + aSource.GetName() +
                             ": a component of an unregistered type is not copied");
                continue;
            }
            void* dstTyped = info->addComponent(go);
            // Relies on addComponent appending to the list: back() is the same component as
            // dstTyped, seen through its Component base.
            Component* dst = go->Components().back().get();
            // The registry's accessors take the most derived object.
            TypeRegistry::CopyFields(*info, dstTyped, dynamic_cast<const void*>(c));
            if (!c->IsEnabled()) dst->SetEnabled(false);
            map[c] = dst;
            copies.emplace_back(dstTyped, info);
        }
        // Copy the list: creating children of the copy never touches the source, but be safe.
        const std::vector<Transform*> children = st.Children();
        // Children take local values under the copied parent, which is already placed, and keep
        // their names because aRoot is false.
        for (Transform* child : children)
            if (child->IsAlive()) Clone(child->GetGameObject(), &t, nullptr, false, false);
        return go;
    }

    // Follows records and lists down to the object references inside them. A target missing from
    // the map lies outside the copied tree, so the copy goes on sharing it with the source.
    void Remap(const FieldType& aType, void* aValue)
    {
        switch (aType.kind)
        {
        case FieldKind::ObjectRef:
        {
            const auto* target = static_cast<const Object*>(aType.refGet(aValue));
            if (!target) return;
            if (auto it = map.find(target); it != map.end()) aType.refSet(aValue, it->second);
            return;
        }
        case FieldKind::Record:
            if (const TypeInfo* info = TypeRegistry::Find(aType.target))
                info->ForEachField(aValue, [this](const FieldInfo& f, void* p) { Remap(f.type, p); });
            return;
        case FieldKind::List:
            if (!aType.element || !aType.listSize) return;
            for (std::size_t i = 0; i < aType.listSize(aValue); ++i)
                Remap(*aType.element, aType.listAt(aValue, i));
            return;
        default:
            return;
        }
    }

    // Has to wait until Clone has finished the whole tree: a component on the root may refer to a
    // child that is copied after it.
    void RemapAll()
    {
        for (auto& [object, info] : copies)
            info->ForEachField(object, [this](const FieldInfo& f, void* p) { Remap(f.type, p); });
    }
};
} // namespace

GameObject* Instantiate(const Template& aTemplate, Transform* aParent, bool aWorldPositionStays)
{
    TemplateBuilder::Options o;
    o.parent = aParent;
    o.worldPositionStays = aWorldPositionStays;
    return Build(aTemplate, o);
}

GameObject* Instantiate(std::string_view aPath, Transform* aParent, bool aWorldPositionStays)
{
    auto t = Resources::Load(aPath);
    if (!t)
    {
        Log::Error("Instantiate ► no template " + QuoteExcerpt(aPath));
        return nullptr;
    }
    return Instantiate(*t, aParent, aWorldPositionStays);
}

GameObject* Instantiate(const Template& aTemplate, Scene& aScene)
{
    TemplateBuilder::Options o;
    o.scene = &aScene;
    return Build(aTemplate, o);
}

GameObject* Instantiate(const GameObject& aOriginal, Transform* aParent, bool aWorldPositionStays)
{
    if (!aOriginal.IsAlive())
    {
        Log::Error("Instantiate ► the original object is destroyed");
        return nullptr;
    }
    if (aParent && !aParent->IsAlive()) aParent = nullptr;
    SceneManager::ActivationBatch batch;
    Cloner cloner;
    // Without a parent the world values are forced. A source at local (1,0,0) under an unrotated,
    // unscaled parent at (10,0,0) gives a root copy at (11,0,0).
    GameObject* copy = cloner.Clone(aOriginal, aParent, aParent ? nullptr : aOriginal.GetScene(), true,
                                    aWorldPositionStays || !aParent);
    cloner.RemapAll();
    return copy;
}
} // namespace Anvil
