#pragma once
// Nodes: what a family hands out for each entity that carries all of the
// node's component types. LoomNode<> holds the entity; LoomNode<T1..Tn>
// adds Component1..Componentn, each node deriving from the one with one type
// fewer, up to six components. Nodes are recycled: a removed node keeps its
// references until it is handed out again.
#include <cstddef>
#include <tuple>

namespace Loom
{
class LoomEntity;

template <typename... T> struct LoomNode;

template <> struct LoomNode<>
{
    using ComponentTypes = std::tuple<>;
    LoomEntity* Entity = nullptr;
};

template <typename T1> struct LoomNode<T1> : LoomNode<>
{
    using ComponentTypes = std::tuple<T1>;
    T1* Component1 = nullptr;
};

template <typename T1, typename T2> struct LoomNode<T1, T2> : LoomNode<T1>
{
    using ComponentTypes = std::tuple<T1, T2>;
    T2* Component2 = nullptr;
};

template <typename T1, typename T2, typename T3> struct LoomNode<T1, T2, T3> : LoomNode<T1, T2>
{
    using ComponentTypes = std::tuple<T1, T2, T3>;
    T3* Component3 = nullptr;
};

template <typename T1, typename T2, typename T3, typename T4>
struct LoomNode<T1, T2, T3, T4> : LoomNode<T1, T2, T3>
{
    using ComponentTypes = std::tuple<T1, T2, T3, T4>;
    T4* Component4 = nullptr;
};

template <typename T1, typename T2, typename T3, typename T4, typename T5>
struct LoomNode<T1, T2, T3, T4, T5> : LoomNode<T1, T2, T3, T4>
{
    using ComponentTypes = std::tuple<T1, T2, T3, T4, T5>;
    T5* Component5 = nullptr;
};

template <typename T1, typename T2, typename T3, typename T4, typename T5, typename T6>
struct LoomNode<T1, T2, T3, T4, T5, T6> : LoomNode<T1, T2, T3, T4, T5>
{
    using ComponentTypes = std::tuple<T1, T2, T3, T4, T5, T6>;
    T6* Component6 = nullptr;
};

// The I-th component slot of a node (0 is Component1).
template <std::size_t I, typename TNode> auto& LoomNodeComponent(TNode& aNode)
{
    static_assert(I < 6, "a node holds up to six components");
    if constexpr (I == 0)
        return aNode.Component1;
    else if constexpr (I == 1)
        return aNode.Component2;
    else if constexpr (I == 2)
        return aNode.Component3;
    else if constexpr (I == 3)
        return aNode.Component4;
    else if constexpr (I == 4)
        return aNode.Component5;
    else
        return aNode.Component6;
}
} // namespace Loom
