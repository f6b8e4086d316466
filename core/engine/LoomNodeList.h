#pragma once
// LoomNodeList<TNode>: the live list of one family's nodes.
// A system may remove nodes while it walks the list when it walks from the
// last node to the first, or when it locks the list around the walk (changes
// made while locked are replayed in order by the last Unlock).
#include "platform/base/Event.h"

#include <vector>

namespace Loom
{
template <typename TNode> class LoomNodeList
{
  public:
    enum class PendingChange
    {
        Add = 0,
        Remove = 1,
    };

    Anvil::Event<TNode*> EventNodeAdded;
    Anvil::Event<TNode*> EventNodeRemoved;

    [[nodiscard]] int Count() const { return _count; }
    [[nodiscard]] TNode* Item(int aIndex) const { return _nodes[static_cast<std::size_t>(aIndex)]; }
    [[nodiscard]] TNode* operator[](int aIndex) const { return Item(aIndex); }
    [[nodiscard]] bool IsLocked() const { return _lockCount > 0; }
    [[nodiscard]] bool Contains(const TNode* aNode) const
    {
        for (TNode* n : _nodes)
            if (n == aNode) return true;
        return false;
    }
    // For reading walks only; changing the list during a range-for is not safe.
    [[nodiscard]] auto begin() const { return _nodes.begin(); }
    [[nodiscard]] auto end() const { return _nodes.end(); }

    void Add(TNode* aNode)
    {
        if (IsLocked())
        {
            _pending.push_back({aNode, PendingChange::Add});
            return;
        }
        EventNodeAdded.Raise(aNode);
        _nodes.push_back(aNode);
        ++_count;
    }
    void Remove(TNode* aNode)
    {
        if (IsLocked())
        {
            _pending.push_back({aNode, PendingChange::Remove});
            return;
        }
        EventNodeRemoved.Raise(aNode);
        for (auto it = _nodes.begin(); it != _nodes.end(); ++it)
            if (*it == aNode)
            {
                _nodes.erase(it);
                --_count;
                return;
            }
    }
    void Lock() { ++_lockCount; }
    void Unlock()
    {
        if (--_lockCount > 0) return;
        _lockCount = 0;
        std::vector<Pending> pending;
        pending.swap(_pending);
        for (const Pending& p : pending)
        {
            if (p.change == PendingChange::Add)
                Add(p.node);
            else
                Remove(p.node);
        }
    }
    // Forgets every node without raising events (the family is being released).
    void Clear()
    {
        _nodes.clear();
        _pending.clear();
        _count = 0;
    }

  private:
    struct Pending
    {
        TNode* node;
        PendingChange change;
    };
    std::vector<TNode*> _nodes;
    int _count = 0;
    std::vector<Pending> _pending;
    int _lockCount = 0;
};
} // namespace Loom
