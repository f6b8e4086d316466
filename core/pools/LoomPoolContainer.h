#pragma once
// LoomPoolContainer: one pool: the stored copies of one template (entries 0
// to _currentIndex; the copy stored last is handed out first), where new
// copies go, and how far the pool may grow. Owned by LoomPool.
#include "core/pools/LoomPoolPreset.h"
#include "core/pools/LoomPoolable.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Loom
{
class LoomPoolContainer
{
  public:
    explicit LoomPoolContainer(const LoomPoolPreset::Item& aSource, Anvil::Transform* aParent = nullptr);
    // Copies still alive no longer belong to a pool.
    ~LoomPoolContainer();
    LoomPoolContainer(const LoomPoolContainer&) = delete;
    LoomPoolContainer& operator=(const LoomPoolContainer&) = delete;

    std::string name; // the template's name

    [[nodiscard]] const std::string& GetName() const { return name; }
    // Copies this pool has made so far, initial ones included.
    [[nodiscard]] int GrowCount() const { return _growCount; }
    [[nodiscard]] int StoredCount() const { return _currentIndex + 1; }

    // A stored copy (activated), or a new one when the pool may grow; null otherwise.
    LoomPoolable* Get();
    template <typename T> T* Get()
    {
        LoomPoolable* p = Get();
        return p ? p->GetGameObject().GetComponent<T>() : nullptr;
    }
    // Whether the next copy carries a T; an empty pool stores one new copy first, whatever its growth
    // settings.
    template <typename T> bool Has()
    {
        if (!PeekNext()) Add(Populate());
        LoomPoolable* next = PeekNext();
        return next && next->GetGameObject().GetComponent<T>() != nullptr;
    }
    // A new copy that belongs to this pool (not stored), or null when the template has no LoomPoolable.
    LoomPoolable* Populate();
    // Stores a copy (deactivated); a copy already stored is not stored twice.
    void Add(LoomPoolable* aPoolable);

  private:
    // The copy Get would hand out; destroyed copies are dropped on the way.
    LoomPoolable* PeekNext();

    std::vector<Anvil::Ref<LoomPoolable>> _objects;
    std::vector<Anvil::Ref<LoomPoolable>> _made; // every copy this pool made
    Anvil::Prefab _sampleTemplate;
    Anvil::Ref<Anvil::Transform> _parent;
    int _currentIndex = -1;
    bool _isGrow = false;
    bool _isLimitCapacity = false;
    int _maxCapacity = 0;
    int _growCount = 0;
};
} // namespace Loom
