// Deep expression graphs: freeing one never recurses once per level.

#include <gtest/gtest.h>

#include "engine/testing/TestNodes.h"

using namespace testnodes;

namespace
{
// A chain of `depth` pairs, each holding the one below and a shared leaf, the innermost
// holding two leaves. Every pair counts its destruction in `destroyed`.
SymScalar Chain(int depth, const SymScalar& leaf, int* destroyed = nullptr)
{
    SymScalar chain = leaf;
    for (int level = 0; level < depth; ++level)
        chain = Pair(chain, leaf, kPairCode, destroyed);
    return chain;
}
} // namespace

TEST(DeepGraph, AMillionNestedNodesAreFreedWithoutRecursing)
{
    constexpr int kDepth = 1'000'000;
    int pairsDestroyed = 0;
    int leavesDestroyed = 0;
    {
        SymScalar chain = Chain(kDepth, Leaf(1.0, L"a", &leavesDestroyed), &pairsDestroyed);
        EXPECT_EQ(pairsDestroyed, 0);
    }
    EXPECT_EQ(pairsDestroyed, kDepth);
    EXPECT_EQ(leavesDestroyed, 1);
}

TEST(DeepGraph, ASharedSubGraphIsFreedOnceByItsLastHolder)
{
    int sharedDestroyed = 0;
    int pairsDestroyed = 0;
    SymScalar shared = Pair(Leaf(1.0), Leaf(2.0), kPairCode, &sharedDestroyed);
    {
        // Two deep chains over the same node, and a node holding it twice.
        SymScalar left = Chain(10'000, shared, &pairsDestroyed);
        SymScalar right = Chain(10'000, shared, &pairsDestroyed);
        SymScalar twice = Pair(shared, shared, kPairCode, &pairsDestroyed);
        left = SymScalar();
        EXPECT_EQ(pairsDestroyed, 10'000);
        // Its own handle, once per pair of the right chain and twice more in its innermost
        // pair, and twice in `twice`.
        EXPECT_EQ(shared.Node()->ReferenceCount(), 1 + 10'001 + 2);
    }
    EXPECT_EQ(pairsDestroyed, 20'001);
    EXPECT_EQ(sharedDestroyed, 0);
    EXPECT_EQ(shared.Node()->ReferenceCount(), 1);
    shared = SymScalar();
    EXPECT_EQ(sharedDestroyed, 1);
}
