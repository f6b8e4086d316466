/*
 * Folds the state of the loaded scenes into one 64-bit number by feeding bytes, one after another,
 * into a running FNV-1a hash. OfLoadedScenes owns a single mixer and walks down from scene to
 * object to component to reflected field, so the result depends on the order of the visit as well
 * as on the values. The type registry supplies the field descriptions, and Field calls itself for
 * records and lists. Nothing in the scenes is modified, and Text turns the finished number into
 * fixed-width hexadecimal.
 */
#include "platform/app/FrameHash.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

namespace Anvil
{
namespace
{
// FNV-1a over the bytes mixed in; a length goes in ahead of each string so "ab"+"c" and "a"+"bc" differ.
class FrameHashMixer
{
  public:
    void Bytes(const void* aData, std::size_t aSize)
    {
        const auto* p = static_cast<const unsigned char*>(aData);
        for (std::size_t i = 0; i < aSize; ++i)
            _hash = (_hash ^ p[i]) * 0x100000001b3ull;
    }
    // Mixes the object representation, so it suits plain values without padding or pointers.
    // Equality is by bits: 0.f and -0.f compare equal but hash differently.
    template <typename T> void Value(const T& aValue) { Bytes(&aValue, sizeof aValue); }
    void Text(const std::string& aText)
    {
        Value(aText.size());
        Bytes(aText.data(), aText.size());
    }
    void Floats(const float* aValues, int aCount) { Bytes(aValues, sizeof(float) * aCount); }

    // Mixes one reflected value, which must really have the type that aType.kind names, since the
    // casts are unchecked. The kind goes in first, so an int 0 and a float 0 differ although their
    // bytes are the same.
    void Field(const FieldType& aType, const void* aValue)
    {
        Value(aType.kind);
        switch (aType.kind)
        {
        case FieldKind::Int:
            Value(*static_cast<const int*>(aValue));
            break;
        case FieldKind::Float:
            Value(*static_cast<const float*>(aValue));
            break;
        case FieldKind::Bool:
            Value(*static_cast<const bool*>(aValue));
            break;
        case FieldKind::String:
            Text(*static_cast<const std::string*>(aValue));
            break;
        case FieldKind::Vector2:
            // Reads on from x, so it relies on the components lying next to each other in memory.
            Floats(&static_cast<const Vector2*>(aValue)->x, 2);
            break;
        case FieldKind::Vector3:
            Floats(&static_cast<const Vector3*>(aValue)->x, 3);
            break;
        case FieldKind::Vector4:
            Floats(&static_cast<const Vector4*>(aValue)->x, 4);
            break;
        case FieldKind::Quaternion:
        {
            const Quaternion& q = *static_cast<const Quaternion*>(aValue);
            // Copied out by name, so the hash order stays w, x, y, z whatever the member order of
            // the type.
            const float wxyz[4] = {q.w, q.x, q.y, q.z};
            Floats(wxyz, 4);
            break;
        }
        case FieldKind::Color:
        {
            const Color& c = *static_cast<const Color*>(aValue);
            const float rgba[4] = {c.r, c.g, c.b, c.a};
            Floats(rgba, 4);
            break;
        }
        case FieldKind::Enum:
            if (aType.enumGet) Value(aType.enumGet(aValue));
            break;
        case FieldKind::Record:
            // The accessor wants a mutable pointer, but the fields are just read here. A record
            // type the registry does not know adds nothing beyond its kind.
            if (const TypeInfo* record = TypeRegistry::Find(aType.target))
                record->ForEachField(const_cast<void*>(aValue), [this](const FieldInfo& aField, void* aInner)
                                     { Field(aField.type, aInner); });
            break;
        case FieldKind::ObjectRef:
        {
            const void* object = aType.refGet ? aType.refGet(aValue) : nullptr;
            // The presence flag separates a null reference from an object with an empty name: the
            // first mixes false, the second true and then a length of 0. Two different objects
            // with the same name hash alike.
            Value(object != nullptr);
            if (object) Text(static_cast<const Anvil::Object*>(object)->GetName());
            break;
        }
        case FieldKind::AssetRef:
            if (aType.assetPath) Text(aType.assetPath(aValue));
            break;
        case FieldKind::List:
        {
            const std::size_t size = aType.listSize ? aType.listSize(aValue) : 0;
            // The count marks where a list ends: {1},{2,3} and {1,2},{3} hold the same numbers in
            // a row but mix different sizes.
            Value(size);
            if (!aType.element || !aType.listAt) break;
            for (std::size_t i = 0; i < size; ++i)
                Field(*aType.element, aType.listAt(const_cast<void*>(aValue), i));
            break;
        }
        }
    }

    void MixComponent(const Anvil::Component& aComponent)
    {
        const std::type_info& type = typeid(aComponent);
        // typeid on a reference gives the dynamic type. Its name is chosen by the compiler's
        // library, so compare hashes from builds that spell it the same way.
        Text(type.name());
        Value(aComponent.IsEnabled());
        // The registry's field accessors take the object as its own (most derived) type.
        if (const TypeInfo* info = TypeRegistry::Find(type))
            info->ForEachField(dynamic_cast<void*>(const_cast<Anvil::Component*>(&aComponent)),
                               [this](const FieldInfo& aField, void* aValue) { Field(aField.type, aValue); });
    }

    void MixObject(const GameObject& aObject)
    {
        Text(aObject.GetName());
        Text(aObject.GetTag());
        Value(aObject.GetLayer());
        Value(aObject.ActiveSelf());
        const Transform& t = aObject.GetTransform();
        const Vector3 position = t.GetPosition();
        const Quaternion rotation = t.GetRotation();
        const Vector3 scale = t.GetLossyScale();
        const float placement[10] = {position.x, position.y, position.z, rotation.w, rotation.x,
                                     rotation.y, rotation.z, scale.x,    scale.y,    scale.z};
        Floats(placement, 10);
        // The child count keeps the shape of the tree in the hash. A parent with one child mixes 1
        // then 0, while two siblings mix 0 and 0, even when names and placements match.
        Value(t.GetChildCount());
        // This counts empty slots too, while the loop below skips them.
        Value(aObject.Components().size());
        for (const auto& component : aObject.Components())
            if (component) MixComponent(*component);
    }

    [[nodiscard]] std::uint64_t Hash() const { return _hash; }

  private:
    // The standard 64-bit FNV starting value, which is also the result when no scene is loaded.
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};
} // namespace

std::uint64_t FrameHash::OfLoadedScenes()
{
    FrameHashMixer mix;
    for (const auto& scene : SceneManager::Scenes())
    {
        if (!scene || !scene->IsLoaded()) continue;
        mix.Text(scene->GetName());
        for (GameObject* root : scene->GetRootGameObjects())
            root->Walk(true,
                       [&mix](const GameObject& aObject)
                       {
                           mix.MixObject(aObject);
                           return true;
                       });
    }
    return mix.Hash();
}

std::string FrameHash::Text(std::uint64_t aHash)
{
    // Sixteen digits and the terminator. Leading zeros are kept, so 0x2a becomes 000000000000002a
    // and texts have equal length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(aHash));
    return text;
}
} // namespace Anvil
