#pragma once
#include <memory>
#include <vector>

namespace Loom
{
// Owner of every node of one family; free nodes are handed out again, the
// most recently returned first.
template <typename TNode> class LoomNodePool
{
  public:
    TNode* Get()
    {
        if (!_availList.empty())
        {
            TNode* node = _availList.back();
            _availList.pop_back();
            return node;
        }
        _created.push_back(std::make_unique<TNode>());
        return _created.back().get();
    }
    void Dispose(TNode* aNode) { _availList.push_back(aNode); }
    [[nodiscard]] std::size_t FreeCount() const { return _availList.size(); }
    [[nodiscard]] std::size_t CreatedCount() const { return _created.size(); }

  private:
    std::vector<TNode*> _availList;
    std::vector<std::unique_ptr<TNode>> _created;
};
} // namespace Loom
