#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/TypeCodes.h"
#include "engine/testing/TestNodes.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

namespace file_SymScalarFunctionalsTest {

using namespace testnodes;

namespace
{
// Records visits and second meetings; options chosen per test.
class RecordingWalk : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    RecordingWalk(bool entersDefinitions, bool entersVariables)
        : entersDefinitions_(entersDefinitions), entersVariables_(entersVariables)
    {
    }
    bool EntersDefinitions() override { return entersDefinitions_; }
    bool EntersDefinedVariables() override { return entersVariables_; }
    void Visit(SymScalar& handle) override { visited.push_back(handle.Node()); }
    void AlreadyVisited(SymScalar& handle) override { again.push_back(handle.Node()); }
    std::vector<RValue*> visited;
    std::vector<RValue*> again;

private:
    bool entersDefinitions_;
    bool entersVariables_;
};

class PlainRecurseFirst : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override { visited.push_back(handle.Node()); }
    bool ShouldDescend(SymScalar& handle) override { return handle.Node() != skip; }
    std::vector<RValue*> visited;
    RValue* skip = nullptr;
};

// Replaces every leaf named by its value 1 with a leaf of value 10.
class ReplaceOnes : public RecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    bool EntersDefinedVariables() override { return false; }
    void Visit(SymScalar& handle) override
    {
        if (handle.Node()->TypeCode() == kLeafCode && handle.Node()->NumericValue() == KRReal(1.0))
            handle = Leaf(10.0, L"ten");
    }
};

class FindLeaf : public OrSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        ++visits;
        if (handle.Node()->TypeCode() == kLeafCode)
            found_ = true;
    }
    int visits = 0;
};
} // namespace

TEST(SymScalarFunctionalsTest, RecurseFirstVisitsOperandsBeforeTheNode)
{
    SymScalar a = Leaf(1.0), b = Leaf(2.0);
    SymScalar inner = Pair(a, b);
    SymScalar root = Pair(inner, a);
    PlainRecurseFirst walk;
    walk.Apply(root);
    EXPECT_EQ(walk.visited, (std::vector<RValue*>{a.Node(), b.Node(), inner.Node(), a.Node(), root.Node()}));
}

TEST(SymScalarFunctionalsTest, ShouldDescendFalseSkipsTheWholeHandle)
{
    SymScalar a = Leaf(1.0), b = Leaf(2.0);
    SymScalar inner = Pair(a, b);
    SymScalar root = Pair(inner, Leaf(3.0));
    PlainRecurseFirst walk;
    walk.skip = inner.Node();
    walk.Apply(root);
    EXPECT_EQ(walk.visited.size(), 2u);
    EXPECT_EQ(walk.visited.back(), root.Node());
}

TEST(SymScalarFunctionalsTest, ConservativeWalkVisitsASharedNodeOnce)
{
    SymScalar shared = Leaf(1.0);
    SymScalar root = Pair(Pair(shared, shared), shared);
    RecordingWalk walk(false, false);
    walk.Apply(root);
    EXPECT_EQ(walk.visited.size(), 3u);
    EXPECT_EQ(walk.again, (std::vector<RValue*>{shared.Node(), shared.Node()}));
    EXPECT_EQ(shared.Node()->Stamp(), CurrentEvaluationStamp());

    // A new walk takes a new stamp and visits everything again.
    RecordingWalk second(false, false);
    second.Apply(root);
    EXPECT_EQ(second.visited.size(), 3u);
}

TEST(SymScalarFunctionalsTest, NodesBuiltAfterTheWalkBeganAreNotTakenAsVisited)
{
    // The walk is made, something evaluates (the counter moves on), and only then are the
    // nodes it will walk built: none of them may look already visited.
    RecordingWalk walk(false, false);
    AdvanceEvaluationCounter();
    SymScalar root = Pair(Leaf(1.0), Leaf(2.0));
    walk.Apply(root);
    EXPECT_EQ(walk.visited.size(), 3u);
    EXPECT_TRUE(walk.again.empty());
    // A new node is stale in every pass.
    EXPECT_TRUE(Leaf(3.0).Node()->IsStale());
}

TEST(SymScalarFunctionalsTest, DefinitionsAndVariablesAreEnteredOnRequest)
{
    struct Case
    {
        bool definitions;
        bool variables;
        bool definitionSeen;
        bool variableSeen;
    };
    const Case cases[] = {{false, true, false, false}, {true, false, true, false}, {true, true, true, true}};
    for (const Case& c : cases)
    {
        SymScalar variable = Leaf(0.0, L"v");
        SymScalar definition = Leaf(2.0, L"d");
        SymScalar intermediate(new TestIntermediate(variable, definition));
        SymScalar root = Pair(Leaf(1.0), intermediate);
        RecordingWalk walk(c.definitions, c.variables);
        walk.Apply(root);
        auto seen = [&](RValue* node) {
            return std::find(walk.visited.begin(), walk.visited.end(), node) != walk.visited.end();
        };
        EXPECT_EQ(seen(definition.Node()), c.definitionSeen);
        EXPECT_EQ(seen(variable.Node()), c.variableSeen);
        EXPECT_TRUE(seen(intermediate.Node()));
        EXPECT_EQ(walk.visited.back(), root.Node());
    }
}

TEST(SymScalarFunctionalsTest, AVisitRewritesOperandsAndDefinitionsInPlace)
{
    SymScalar intermediate(new TestIntermediate(Leaf(1.0, L"v"), Leaf(1.0, L"one")));
    SymScalar root = Pair(Leaf(1.0, L"one"), intermediate);
    ReplaceOnes walk;
    walk.Apply(root);
    EXPECT_EQ(root.AsString(15), L"(ten+v)");
    EXPECT_EQ(intermediate.Node()->IntermediateDefinitionRef()->AsString(15), L"ten");
    EXPECT_EQ(intermediate.Node()->IntermediateVariableRef()->AsString(15), L"v");
}

TEST(SymScalarFunctionalsTest, OrWalkStopsAtTheFirstHit)
{
    SymScalar root = Pair(Pair(Leaf(1.0), Leaf(2.0)), Leaf(3.0));
    FindLeaf search;
    search.Apply(root);
    EXPECT_TRUE(search.Found());
    // root, inner pair, first leaf.
    EXPECT_EQ(search.visits, 3);

    FindLeaf none;
    SymScalar pairs = Pair(SymScalar(static_cast<RValue*>(nullptr)), SymScalar(static_cast<RValue*>(nullptr)));
    none.Apply(pairs);
    EXPECT_FALSE(none.Found());
    EXPECT_EQ(none.visits, 1);
}

TEST(SymScalarFunctionalsTest, WalksThrowOnCancel)
{
    SymScalar root = Pair(Leaf(1.0), Leaf(2.0));
    ScopedCancel cancel;
    ZeroIndexesFunctional zero;
    EXPECT_THROW(zero.Apply(root), AlgebraCancel::Exception);
    EXPECT_THROW(root.ContainsType(kLeafCode), AlgebraCancel::Exception);
}

}  // namespace file_SymScalarFunctionalsTest
