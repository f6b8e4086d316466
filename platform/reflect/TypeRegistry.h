#pragma once
// Reflection: types and their fields by name.
//
// One registry serves the designer-data loader, component copying, property
// paths and injection. Registration is explicit: a type declares
//   static void Reflect(Anvil::TypeBuilder<Saw>& aType)
//   { aType.Base<ToolBase>().Field("speed", &Saw::speed, FieldLimits::Range(0, 10)); }
// and its module's Register...Types() calls TypeRegistry::Register<Saw>("Saw").
// Field kinds are decided by FieldTraits<T>; other modules add kinds (object
// references, assets) by specialising FieldTraits for their own types.
// Registration happens at start on the main thread; lookups are read-only after.
#include "platform/base/Math.h"
#include "platform/reflect/FieldLimits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Anvil
{
enum class FieldKind
{
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,
    Record,    // nested registered type held by value
    ObjectRef, // reference to a scene object or component (Ref<T>)
    AssetRef,  // reference to an asset by resource path
    List,      // std::vector of any of these
};

const char* FieldKindName(FieldKind aKind);

struct EnumInfo
{
    std::string name;
    std::vector<std::pair<std::string, long long>> values;

    [[nodiscard]] const std::string* NameOf(long long aValue) const;
    [[nodiscard]] bool ValueOf(std::string_view aName, long long& aOut) const;
};

struct FieldType;

// Type-erased operations on a field's value; which ones are set depends on the kind.
struct FieldType
{
    FieldKind kind = FieldKind::Int;
    std::type_index type = typeid(void);      // C++ type of the value
    std::type_index target = typeid(void);    // Enum/Record/ObjectRef/AssetRef: the referred type
    std::shared_ptr<const FieldType> element; // List: element type

    void (*copy)(void* aDst, const void* aSrc) = nullptr;
    // List
    std::size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, std::size_t) = nullptr;
    void* (*listAt)(void*, std::size_t) = nullptr;
    // Enum
    long long (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, long long) = nullptr;
    // ObjectRef: the Object* (as void*) referred to, or null
    void* (*refGet)(const void*) = nullptr;
    bool (*refSet)(void*, void* aObject) = nullptr; // false when the object is not of the target type
    // AssetRef
    void (*assetSet)(void*, std::shared_ptr<void> aAsset, const std::string& aPath) = nullptr;
    const std::string& (*assetPath)(const void*) = nullptr;
    void* (*assetGet)(const void*) = nullptr;
};

// Primary template: the plain value kinds. Specialise for new kinds.
template <typename T, typename = void> struct FieldTraits;

template <typename T> void CopyValue(void* aDst, const void* aSrc)
{
    *static_cast<T*>(aDst) = *static_cast<const T*>(aSrc);
}

template <typename T> FieldType MakePlainFieldType(FieldKind aKind)
{
    FieldType t;
    t.kind = aKind;
    t.type = typeid(T);
    t.copy = &CopyValue<T>;
    return t;
}

#define ANVIL_PLAIN_FIELD(Type, Kind)                                                                        \
    template <> struct FieldTraits<Type>                                                                     \
    {                                                                                                        \
        static FieldType Make() { return MakePlainFieldType<Type>(FieldKind::Kind); }                        \
    };
ANVIL_PLAIN_FIELD(int, Int)
ANVIL_PLAIN_FIELD(float, Float)
ANVIL_PLAIN_FIELD(bool, Bool)
ANVIL_PLAIN_FIELD(std::string, String)
ANVIL_PLAIN_FIELD(Vector2, Vector2)
ANVIL_PLAIN_FIELD(Vector3, Vector3)
ANVIL_PLAIN_FIELD(Vector4, Vector4)
ANVIL_PLAIN_FIELD(Quaternion, Quaternion)
ANVIL_PLAIN_FIELD(Color, Color)
#undef ANVIL_PLAIN_FIELD

template <typename E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static FieldType Make()
    {
        FieldType t = MakePlainFieldType<E>(FieldKind::Enum);
        t.target = typeid(E);
        t.enumGet = [](const void* p) { return static_cast<long long>(*static_cast<const E*>(p)); };
        t.enumSet = [](void* p, long long v) { *static_cast<E*>(p) = static_cast<E>(v); };
        return t;
    }
};

template <typename T> struct FieldTraits<std::vector<T>>
{
    static FieldType Make()
    {
        FieldType t;
        t.kind = FieldKind::List;
        t.type = typeid(std::vector<T>);
        t.target = typeid(T);
        t.element = std::make_shared<FieldType>(FieldTraits<T>::Make());
        t.copy = &CopyValue<std::vector<T>>;
        t.listSize = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
        t.listResize = [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
        t.listAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
        return t;
    }
};

// Records: any class type registered by name that is held by value (not one of the kinds above).
template <typename T>
concept ReflectedRecord = std::is_class_v<T> && requires
{
    T::Reflect;
};

template <typename T> struct FieldTraits<T, std::enable_if_t<ReflectedRecord<T>>>
{
    static FieldType Make()
    {
        FieldType t = MakePlainFieldType<T>(FieldKind::Record);
        t.target = typeid(T);
        return t;
    }
};

struct FieldInfo
{
    std::string name;
    FieldType type;
    FieldLimits limits; // what designer data may set (enforced by the data loader)
    // From a pointer to the owning type (exactly that type, not a derived one) to the field.
    std::function<void*(void*)> access;
};

struct TypeInfo
{
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    void* (*upcast)(void*) = nullptr; // this type -> base
    std::vector<FieldInfo> fields;    // own fields only
    bool isComponent = false;
    bool isAsset = false; // loadable as a data asset by its "type"
    // Components: adds one to a GameObject (passed as void*), returns the component as void* of this type.
    std::function<void*(void*)> addComponent;
    // Records and data assets: a default-constructed value.
    std::function<std::shared_ptr<void>()> create;

    [[nodiscard]] const TypeInfo* Base() const;
    [[nodiscard]] bool IsA(const TypeInfo& aOther) const;
    // Own and inherited field with that name (own first), with the object pointer adjusted to its owner.
    [[nodiscard]] const FieldInfo* FindField(std::string_view aName, void* aObject = nullptr,
                                             void** aOwner = nullptr) const;
    // Every field, base types first; aFn(field, pointer to the field's value in aObject).
    void ForEachField(void* aObject, const std::function<void(const FieldInfo&, void*)>& aFn) const;
    void ForEachFieldInfo(const std::function<void(const FieldInfo&)>& aFn) const;
};

template <typename T> class TypeBuilder
{
  public:
    explicit TypeBuilder(TypeInfo& aInfo) : _info(aInfo) {}

    template <typename B> TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        _info.baseType = typeid(B);
        _info.upcast = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    // aLimits: what designer data may set (FieldLimits.h).
    template <typename C, typename F>
    TypeBuilder& Field(std::string aName, F C::*aMember, FieldLimits aLimits = {})
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = std::move(aName);
        f.type = FieldTraits<F>::Make();
        f.limits = std::move(aLimits);
        f.access = [aMember](void* p) -> void* { return &(static_cast<T*>(p)->*aMember); };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    // The field added last is a list that designer data must give at least aCount elements.
    TypeBuilder& MinItems(std::size_t aCount)
    {
        if (!_info.fields.empty()) _info.fields.back().limits.minElements = aCount;
        return *this;
    }

    TypeInfo& Info() { return _info; }

  private:
    TypeInfo& _info;
};

class TypeRegistry
{
  public:
    template <typename T> static TypeInfo& Register(std::string aName)
    {
        TypeInfo& info = Slot(typeid(T), aName);
        if (info.fields.empty())
        {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                if (!info.create)
                    info.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
            if constexpr (requires { &T::Reflect; })
            {
                // Only T's own Reflect, not one inherited from a base.
                if constexpr (std::is_same_v<decltype(&T::Reflect), void (*)(TypeBuilder<T>&)>)
                {
                    TypeBuilder<T> b(info);
                    T::Reflect(b);
                }
            }
        }
        return info;
    }

    template <typename E>
    static EnumInfo& RegisterEnum(std::string aName, std::vector<std::pair<std::string, E>> aValues)
    {
        EnumInfo& e = EnumSlot(typeid(E), std::move(aName));
        e.values.clear();
        for (auto& [n, v] : aValues)
            e.values.emplace_back(n, static_cast<long long>(v));
        return e;
    }

    [[nodiscard]] static const TypeInfo* Find(std::type_index aType);
    [[nodiscard]] static const TypeInfo* Find(std::string_view aName);
    template <typename T> [[nodiscard]] static const TypeInfo* Find()
    {
        return Find(std::type_index(typeid(T)));
    }
    [[nodiscard]] static const EnumInfo* FindEnum(std::type_index aType);
    [[nodiscard]] static std::vector<const TypeInfo*> All();

    // Copies every registered field (inherited ones included) from aSrc to aDst, both of type aInfo.
    static void CopyFields(const TypeInfo& aInfo, void* aDst, const void* aSrc);

  private:
    static TypeInfo& Slot(std::type_index aType, const std::string& aName);
    static EnumInfo& EnumSlot(std::type_index aType, std::string aName);
};
} // namespace Anvil
