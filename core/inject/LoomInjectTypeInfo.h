#pragma once
// What injection knows about a type: its injectable members and how to make
// one. A type lists its members in a static function next to the class:
//
//   static void DeclareInjections(Loom::LoomInjectBuilder<InGameController>& aType)
//   {
//       aType.Base<ScreenController>().Field(&InGameController::LevelManager);
//   }
//
// Members are pointers (M*) or checked handles (Anvil::Ref<M>) set from the
// container, owning pointers (std::shared_ptr<M>), or setters taking an M*
// ("properties"). Base(B) adds what B declares; a type that declares nothing
// itself takes what its nearest declaring base declares. Fields are injected
// first, then properties, each in declaration order.
//
// A type's description is built once, on first use or, for a type with its
// own DeclareInjections, when the program starts, and is then found by the
// object's dynamic type (LoomInjectTypes): injecting through a base pointer
// fills the members of the whole hierarchy.
#include "core/inject/InjectAttribute.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Anvil
{
template <typename T> class Ref;
}

namespace Loom
{
struct LoomInjectMember
{
    InjectAttribute attribute;
    std::type_index type = typeid(void); // the type resolved for this member
    // Keeps what it receives (a std::shared_ptr member), so it may take a new instance of a
    // non-singleton type; the other members only point at objects someone else keeps.
    bool owning = false;
    // aObject points to the described type, aValue to an object of `type`.
    std::function<void(void* aObject, const std::shared_ptr<void>& aValue)> set;
};

// A polymorphic base of the described type, with the way back down from it.
struct LoomInjectAncestor
{
    std::type_index type = typeid(void);
    // From a pointer to that base to the described type; null when the object is not one.
    std::function<void*(void*)> toDescribed;
};

struct LoomInjectTypeInfo
{
    std::type_index type = typeid(void);
    std::string name;
    std::vector<LoomInjectMember> fields;
    std::vector<LoomInjectMember> properties;
    // The polymorphic bases whose members it takes, nearest first.
    std::vector<LoomInjectAncestor> ancestors;
    // A new instance (parameterless construction); empty for abstract types.
    std::function<std::shared_ptr<void>()> create;
};

// Readable name of a C++ type, for messages.
std::string LoomTypeName(std::type_index aType);

template <typename T> const LoomInjectTypeInfo& LoomInjectInfoOf();
template <typename T> class LoomInjectBuilder;

// The base B whose DeclareInjections a type sees (its own when B is the type itself).
template <typename F> struct LoomInjectDeclarerOf
{
    using Type = void;
};
template <typename B> struct LoomInjectDeclarerOf<void (*)(LoomInjectBuilder<B>&)>
{
    using Type = B;
};

// Runs T's own DeclareInjections, or takes the members of the nearest base that declares some.
template <typename T> void LoomDeclareInjections(LoomInjectBuilder<T>& aBuilder)
{
    if constexpr (requires { &T::DeclareInjections; })
    {
        using Declarer = typename LoomInjectDeclarerOf<decltype(&T::DeclareInjections)>::Type;
        if constexpr (std::is_same_v<Declarer, T>)
            T::DeclareInjections(aBuilder);
        else if constexpr (std::is_base_of_v<Declarer, T>)
            aBuilder.template Base<Declarer>();
    }
}

template <typename T> class LoomInjectBuilder
{
  public:
    using Cast = std::function<void*(void*)>;

    // aToThis: from the described object to its T part; aFromThis: back (null when it is not one).
    LoomInjectBuilder(LoomInjectTypeInfo& aInfo, Cast aToThis, Cast aFromThis)
        : _info(aInfo), _toThis(std::move(aToThis)), _fromThis(std::move(aFromThis))
    {
    }

    template <typename M> LoomInjectBuilder& Field(M* T::*aMember, InjectAttribute aAttribute = {})
    {
        return Add(_info.fields, std::move(aAttribute), typeid(M), false,
                   [aMember](T& aSelf, const std::shared_ptr<void>& aValue)
                   { aSelf.*aMember = static_cast<M*>(aValue.get()); });
    }
    template <typename M> LoomInjectBuilder& Field(Anvil::Ref<M> T::*aMember, InjectAttribute aAttribute = {})
    {
        return Add(_info.fields, std::move(aAttribute), typeid(M), false,
                   [aMember](T& aSelf, const std::shared_ptr<void>& aValue)
                   { aSelf.*aMember = Anvil::Ref<M>(static_cast<M*>(aValue.get())); });
    }
    template <typename M>
    LoomInjectBuilder& Field(std::shared_ptr<M> T::*aMember, InjectAttribute aAttribute = {})
    {
        return Add(_info.fields, std::move(aAttribute), typeid(M), true,
                   [aMember](T& aSelf, const std::shared_ptr<void>& aValue)
                   { aSelf.*aMember = std::static_pointer_cast<M>(aValue); });
    }
    template <typename M> LoomInjectBuilder& Property(void (T::*aSetter)(M*), InjectAttribute aAttribute = {})
    {
        return Add(_info.properties, std::move(aAttribute), typeid(M), false,
                   [aSetter](T& aSelf, const std::shared_ptr<void>& aValue)
                   { (aSelf.*aSetter)(static_cast<M*>(aValue.get())); });
    }

    // Adds the members that base B declares (or inherits).
    template <typename B> LoomInjectBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        Describe();
        Cast toBase = [toThis = _toThis](void* aObject) -> void*
        { return static_cast<B*>(static_cast<T*>(toThis(aObject))); };
        Cast fromBase = [](void*) -> void* { return nullptr; };
        if constexpr (std::is_polymorphic_v<B>)
        {
            fromBase = [fromThis = _fromThis](void* aBase) -> void*
            {
                T* self = dynamic_cast<T*>(static_cast<B*>(aBase));
                return self ? fromThis(static_cast<void*>(self)) : nullptr;
            };
            _info.ancestors.push_back({typeid(B), fromBase});
        }
        LoomInjectBuilder<B> base(_info, std::move(toBase), std::move(fromBase));
        LoomDeclareInjections(base);
        return *this;
    }

  private:
    template <typename F>
    LoomInjectBuilder& Add(std::vector<LoomInjectMember>& aList, InjectAttribute aAttribute,
                           std::type_index aType, bool aOwning, F aSet)
    {
        Describe();
        aList.push_back({std::move(aAttribute), aType, aOwning,
                         [toThis = _toThis, aSet](void* aObject, const std::shared_ptr<void>& aValue)
                         { aSet(*static_cast<T*>(toThis(aObject)), aValue); }});
        return *this;
    }

    // Naming Described here makes every type whose DeclareInjections uses this builder describe
    // itself when the program starts, so it is found by dynamic type before anything resolved it.
    static void Describe() { static_cast<void>(&Described); }
    static inline const bool Described = (LoomInjectInfoOf<T>(), true);

    LoomInjectTypeInfo& _info;
    Cast _toThis;
    Cast _fromThis;
};

namespace LoomInjectDetail
{
// Files a description under its type (LoomInjectTypes.cpp).
void Describe(const LoomInjectTypeInfo& aInfo);
} // namespace LoomInjectDetail

// The description of T, built once from the DeclareInjections T has.
template <typename T> const LoomInjectTypeInfo& LoomInjectInfoOf()
{
    static const LoomInjectTypeInfo info = []
    {
        LoomInjectTypeInfo i;
        i.type = typeid(T);
        i.name = LoomTypeName(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        const auto identity = [](void* aObject) { return aObject; };
        LoomInjectBuilder<T> builder(i, identity, identity);
        LoomDeclareInjections(builder);
        return i;
    }();
    static const bool filed = (LoomInjectDetail::Describe(info), true);
    static_cast<void>(filed);
    return info;
}
} // namespace Loom
