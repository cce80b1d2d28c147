// Deep expression graphs: freeing one never recurses once per level; walking, refreshing,
// copying, comparing or printing one deeper than the engine's bound throws AlgebraException;
// writing one deeper than the reader accepts is refused.

#include <gtest/gtest.h>

#include "engine/core/CanonicalComparison.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"
#include "engine/testing/TestNodes.h"

#include <functional>
#include <string>

namespace file_DeepGraphTest {

using namespace testnodes;

namespace
{
constexpr int kWrapCode = 103;

// A function of one operand, by the unary family: its value is the operand's plus one.
class Wrap : public UnaryRValue
{
public:
    Wrap() = default;
    explicit Wrap(const SymScalar& operand) : UnaryRValue(operand) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, kWrapCode};
    RValue* Rebuild(const SymScalar& operand) override { return new Wrap(operand); }
    KRReal ApplyNumeric(const KRReal& x) override { return x + KRReal(1.0); }
};

class WrapFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override
    {
        if (typeCode == kLeafCode)
            return new TestLeaf();
        if (typeCode == kWrapCode)
            return new Wrap();
        return nullptr;
    }
};

// A functional of its own making that recurses through the handles, outside the families.
class SelfRecursing : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override
    {
        Visit(handle);
        handle.Traverse(*this);
    }
    void Visit(SymScalar&) override {}
};

class NodeFirstWalk : public RecurseLastSymScalarFunctional
{
public:
    void Visit(SymScalar&) override {}
};

class NonPolyWalk : public NonPolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar&) override {}
};

// `depth` nodes: a leaf valued 0 inside depth - 1 wraps.
SymScalar WrapChain(int depth)
{
    SymScalar chain = Leaf(0.0, L"x");
    for (int level = 1; level < depth; ++level)
        chain = SymScalar(new Wrap(chain));
    return chain;
}

// The number of nodes down the first operands, counted without recursing, and whether the
// bottom is the leaf: the shape WrapChain built.
int ChainDepth(const SymScalar& chain)
{
    int depth = 0;
    RValue* node = chain.Node();
    for (; node && node->TypeCode() == kWrapCode; node = node->GetOperandRef1()->Node())
        ++depth;
    return node && node->TypeCode() == kLeafCode ? depth + 1 : -1;
}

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

// Far deeper than the bound: every recursive operation stops at the bound with the message,
// the graph keeps its shape, and the thread's depth count is back at zero afterwards.
TEST(DeepGraph, RecursiveWorkPastTheBoundThrowsAndLeavesTheGraphIntact)
{
    constexpr int kDepth = 100'000;
    SymScalar chain = WrapChain(kDepth);
    SymScalar twin = WrapChain(kDepth);
    RValue* root = chain.Node();
    SymScalar leaf = Leaf(5.0, L"y");
    SymScalar x(L"x", KRReal(1.0), false);
    const struct
    {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"node count walk", [&] { chain.NodeCount(); }},
        {"search walk", [&] { chain.Contains(leaf, false); }},
        {"once-per-node search walk", [&] { chain.Contains(leaf, true); }},
        {"node-first walk", [&] {
             NodeFirstWalk walk;
             walk.Apply(chain);
         }},
        {"walk visiting the operands of non-polynomial nodes", [&] {
             NonPolyWalk walk;
             walk.Apply(chain);
         }},
        {"functional recursing by itself", [&] {
             SelfRecursing walk;
             walk.Apply(chain);
         }},
        {"refresh", [&] {
             AdvanceEvaluationCounter();
             root->RefreshIfStale();
         }},
        {"substitution", [&] { chain.Substitute(leaf, leaf, IntermediateVariables::Keep); }},
        {"dependency marks", [&] { root->MarkDependence(leaf); }},
        {"clone", [&] { SymScalar(root->Clone()); }},
        {"comparison", [&] {
             CanonicalComparison canonical;
             chain.Compare(twin, canonical);
         }},
        {"printing", [&] { chain.AsString(kNumberFormatDefault); }},
        {"search for a variable before assigning", [&] {
             ReachesVariableFunctional search(*RVVariable::From(x.Node()));
             search.Apply(chain);
         }},
        {"object-graph form", [&] { SymExpression(chain).WriteToBuffer(); }},
    };
    for (const auto& operation : cases)
    {
        SCOPED_TRACE(operation.name);
        try
        {
            operation.run();
            ADD_FAILURE() << "no error past the bound";
        }
        catch (const AlgebraException& error)
        {
            EXPECT_EQ(std::string(error.what()), "The expression nests more than " +
                                                     std::to_string(NestingGuard::kMaxNestingDepth) +
                                                     " levels deep.");
        }
        EXPECT_EQ(chain.Node(), root);
        EXPECT_EQ(root->ReferenceCount(), 1);
        EXPECT_EQ(ChainDepth(chain), kDepth);
        // Nothing of the failed level is still counted: a graph at the bound is walked.
        EXPECT_EQ(WrapChain(NestingGuard::kMaxNestingDepth).NodeCount(), NestingGuard::kMaxNestingDepth);
    }
    // A deep copy goes through the object-graph form: it reports the failure, as it does for
    // a graph that cannot be read back, and holds an error leaf instead of a shared graph.
    SymScalar copy = chain;
    EXPECT_FALSE(copy.DeepCopy());
    EXPECT_NE(copy.Node(), root);
    EXPECT_EQ(ChainDepth(chain), kDepth);
}

// The object-graph form holds what its reader accepts (KRReadFile::kMaxObjectDepth records,
// one per node of a chain): such a chain is written, read back and freed; one node more is
// refused by the writer with a message, so no buffer exists that could not be read back.
TEST(DeepGraph, TheObjectGraphFormHoldsChainsAsDeepAsItsReaderAccepts)
{
    SymScalar chain = WrapChain(KRReadFile::kMaxObjectDepth);
    RefCountHandle<KRBufObject> buffer = SymExpression(chain).WriteToBuffer();

    WrapFactory factory;
    KRMemReadFile file(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
    SymExpression read;
    read.Read(file);
    ASSERT_FALSE(file.Failed()) << std::string(file.ErrorText().begin(), file.ErrorText().end());
    ASSERT_NE(read.Object(), nullptr);
    ASSERT_EQ(read.Object()->Kind(), SymKind::Scalar);
    SymScalar back = *static_cast<SymScalar*>(read.Object());
    EXPECT_NE(back.Node(), chain.Node());
    EXPECT_EQ(ChainDepth(back), KRReadFile::kMaxObjectDepth);
    AdvanceEvaluationCounter();
    back.Node()->RefreshIfStale();
    EXPECT_EQ(back.Node()->CachedValue().value, KRReadFile::kMaxObjectDepth - 1);

    SymScalar deeper(new Wrap(chain));
    try
    {
        SymExpression(deeper).WriteToBuffer();
        ADD_FAILURE() << "a chain deeper than the reader accepts was written";
    }
    catch (const AlgebraException& error)
    {
        EXPECT_STREQ(error.what(), "The expression nests more than 2000 levels deep to be written as object data.");
    }
    EXPECT_EQ(ChainDepth(deeper), KRReadFile::kMaxObjectDepth + 1);
}

}  // namespace file_DeepGraphTest
