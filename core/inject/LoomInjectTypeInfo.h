#pragma once
// What injection knows about a type: its injectable members and how to make
// one. A type lists its members in a static function next to the class:
//
//   static void DeclareInjections(Loom::LoomInjectBuilder<InGameController>& aType)
//   {
//       aType.Field(&InGameController::Game).Field(&InGameController::LevelManager);
//   }
//
// Members are pointers (M*) or checked handles (Anvil::Ref<M>) set from the
// container, or setters taking an M* ("properties"). Base(B) adds what B
// declares. Fields are injected first, then properties, each in declaration order.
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
    // aObject points to the described type, aValue to an object of `type`.
    std::function<void(void* aObject, void* aValue)> set;
};

struct LoomInjectTypeInfo
{
    std::type_index type = typeid(void);
    std::string name;
    std::vector<LoomInjectMember> fields;
    std::vector<LoomInjectMember> properties;
    // A new instance (parameterless construction); empty for abstract types.
    std::function<std::shared_ptr<void>()> create;
};

// Readable name of a C++ type, for messages.
std::string LoomTypeName(std::type_index aType);

template <typename T> class LoomInjectBuilder
{
  public:
    LoomInjectBuilder(LoomInjectTypeInfo& aInfo, std::function<void*(void*)> aToThis)
        : _info(aInfo), _toThis(std::move(aToThis))
    {
    }

    template <typename M> LoomInjectBuilder& Field(M* T::*aMember, InjectAttribute aAttribute = {})
    {
        auto toThis = _toThis;
        _info.fields.push_back({std::move(aAttribute), typeid(M),
                                [toThis, aMember](void* aObject, void* aValue)
                                { static_cast<T*>(toThis(aObject))->*aMember = static_cast<M*>(aValue); }});
        return *this;
    }
    template <typename M> LoomInjectBuilder& Field(Anvil::Ref<M> T::*aMember, InjectAttribute aAttribute = {})
    {
        auto toThis = _toThis;
        _info.fields.push_back(
            {std::move(aAttribute), typeid(M), [toThis, aMember](void* aObject, void* aValue) {
                 static_cast<T*>(toThis(aObject))->*aMember = Anvil::Ref<M>(static_cast<M*>(aValue));
             }});
        return *this;
    }
    template <typename M> LoomInjectBuilder& Property(void (T::*aSetter)(M*), InjectAttribute aAttribute = {})
    {
        auto toThis = _toThis;
        _info.properties.push_back(
            {std::move(aAttribute), typeid(M), [toThis, aSetter](void* aObject, void* aValue) {
                 (static_cast<T*>(toThis(aObject))->*aSetter)(static_cast<M*>(aValue));
             }});
        return *this;
    }

    // Adds the members that base B declares.
    template <typename B> LoomInjectBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        auto toThis = _toThis;
        LoomInjectBuilder<B> base(_info,
                                  [toThis](void* aObject) -> void*
                                  { return static_cast<B*>(static_cast<T*>(toThis(aObject))); });
        if constexpr (requires { B::DeclareInjections(base); }) B::DeclareInjections(base);
        return *this;
    }

  private:
    LoomInjectTypeInfo& _info;
    std::function<void*(void*)> _toThis;
};

// The description of T, built once from T::DeclareInjections when it has one.
template <typename T> const LoomInjectTypeInfo& LoomInjectInfoOf()
{
    static const LoomInjectTypeInfo info = []
    {
        LoomInjectTypeInfo i;
        i.type = typeid(T);
        i.name = LoomTypeName(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        LoomInjectBuilder<T> builder(i, [](void* aObject) { return aObject; });
        if constexpr (requires { T::DeclareInjections(builder); }) T::DeclareInjections(builder);
        return i;
    }();
    return info;
}
} // namespace Loom
