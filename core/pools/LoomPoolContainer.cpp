/*
 * Makes copies of one template and keeps the idle ones as a stack. Populate creates a copy and
 * ties it to the pool, Add pushes it, and Get pops the top or, when nothing is stored, populates
 * within the growth limits. _currentIndex is the top of the stack, -1 when empty; _objects keeps
 * its length when copies leave, so freed slots are reused.
 */
#include "core/pools/LoomPoolContainer.h"

#include "core/log/L.h"
#include "platform/data/Template.h"

namespace Loom
{
LoomPoolContainer::LoomPoolContainer(const LoomPoolPreset::Item& aSource, Anvil::Transform* aParent)
    : name(aSource.objectTemplate ? aSource.objectTemplate.Get()->GetName() : std::string()),
      _sampleTemplate(aSource.objectTemplate), _parent(aParent), _isGrow(aSource.isGrow),
      _isLimitCapacity(aSource.isLimitCapacity), _maxCapacity(aSource.maxCapacity)
{
}

LoomPoolContainer::~LoomPoolContainer()
{
    // A copy may have been destroyed or given to another pool since, so only those still pointing
    // here are detached.
    for (auto& copy : _made)
        if (LoomPoolable* p = copy.Get(); p && p->Pool() == this) p->SetPool(nullptr);
}

LoomPoolable* LoomPoolContainer::Populate()
{
    ++_growCount;
    Anvil::GameObject* copy = _sampleTemplate.Instantiate();
    if (!copy) return nullptr; // the template did not load: reported by the prefab
    copy->SetName(name);
    auto* poolable = copy->GetComponent<LoomPoolable>();
    if (!poolable)
    {
        L::Editor::Warning("Component `LoomPoolable` not found for the template `" + copy->GetName() + "`.",
                           this);
        return nullptr;
    }
    poolable->SetPool(this);
    _made.emplace_back(poolable);
    if (Anvil::Transform* parent = _parent.Get()) copy->GetTransform().SetParent(parent, false);
    return poolable;
}

void LoomPoolContainer::Add(LoomPoolable* aPoolable)
{
    if (!aPoolable)
    {
        L::Editor::Warning("Can't add object into pool because it is null!", this);
        return;
    }
    // Stored twice, one copy would be handed out twice.
    if (aPoolable->IsInPool()) return;
    aPoolable->ReturnedToPool();
    // With four slots and two copies stored, the index goes from 1 to 2 and slot 2 is overwritten;
    // only a full stack appends.
    ++_currentIndex;
    if (static_cast<std::size_t>(_currentIndex) < _objects.size())
        _objects[static_cast<std::size_t>(_currentIndex)] = Anvil::Ref<LoomPoolable>(aPoolable);
    else
        _objects.emplace_back(aPoolable);
}

LoomPoolable* LoomPoolContainer::PeekNext()
{
    while (_currentIndex >= 0)
    {
        if (LoomPoolable* p = _objects[static_cast<std::size_t>(_currentIndex)].Get()) return p;
        // A stored copy was destroyed (its scene went away): forget the slot.
        _objects[static_cast<std::size_t>(_currentIndex)].Reset();
        --_currentIndex;
    }
    return nullptr;
}

LoomPoolable* LoomPoolContainer::Get()
{
    LoomPoolable* poolable = PeekNext();
    if (poolable)
    {
        _objects[static_cast<std::size_t>(_currentIndex)].Reset();
        --_currentIndex;
    }
    else
    {
        // Initial copies count towards the limit: with initialSize 3 and maxCapacity 5, Get can
        // make at most two more.
        if (!_isGrow || (_isLimitCapacity && _growCount >= _maxCapacity)) return nullptr;
        poolable = Populate();
        if (!poolable) return nullptr;
    }
    poolable->ExtractedFromPool();
    return poolable;
}
} // namespace Loom
