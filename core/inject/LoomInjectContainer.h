#pragma once
// LoomInjectContainer: the dependency-injection container the bootstrap
// fills at start. Requested types map keys (empty by default) to
// implementation types; each implementation type has its TypeData: the
// singleton instance (given, or made on first resolve), its injectable members.
// Errors are logged with L::Error and answered with null; nothing throws.
// The container keeps the singletons it makes; a new instance of any other
// type belongs to whoever resolved it, so a member receives one only when it
// owns it (a std::shared_ptr member).
#include "core/inject/IInjectContainer.h"
#include "core/inject/IInjector.h"
#include "core/inject/IServiceLocator.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Loom
{
class LoomInjectContainer : public IInjectContainer, public IInjector, public IServiceLocator
{
  public:
    struct TypeData
    {
        void* Instance = nullptr;
        bool IsSingleton = false;
        const LoomInjectTypeInfo* Info = nullptr; // members (Fields, Properties) and construction
        std::shared_ptr<void> owned;              // an instance the container made

        static TypeData Create(const LoomInjectTypeInfo& aType, bool aIsSingleton, void* aInstance);
    };

    LoomInjectContainer();

    using IInjectContainer::Register;
    using IInjector::Inject;
    using IServiceLocator::Resolve;

    bool Register(std::type_index aInterfaceType, const LoomInjectTypeInfo& aTypeInfo,
                  void* (*aToInterface)(void*), bool aIsSingleton, void* aInstance,
                  std::string_view aKey) override;
    std::shared_ptr<void> Resolve(std::type_index aType, std::string_view aKey = {}) override;
    void* Inject(std::type_index aType, void* aObject) override;
    void* Inject(const LoomInjectTypeInfo& aInfo, void* aObject) override;

    [[nodiscard]] bool IsRegistered(std::type_index aType) const { return types.contains(aType); }

  private:
    struct Implementation
    {
        std::type_index type;
        void* (*toRequested)(void*);
    };
    // aIsNew: the result is an instance made for this call only.
    std::shared_ptr<void> Resolve(std::type_index aType, std::string_view aKey, bool& aIsNew);
    void InjectMembers(const LoomInjectTypeInfo& aInfo, void* aObject);

    std::unordered_map<std::type_index, std::map<std::string, Implementation, std::less<>>> types;
    std::unordered_map<std::type_index, TypeData> typeDatas;
};
} // namespace Loom
