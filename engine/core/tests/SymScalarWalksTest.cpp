#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/WalkTestNodes.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RVScalarPlusCount.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/TestNodes.h"
#include "engine/core/KRList.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/SubstitutionPass.h"

namespace file_SymScalarWalksTest {

using namespace walktest;
using orderingtest::Text;
using orderingtest::Var;

namespace
{
std::wstring ListText(const SymScalarList& list)
{
    return list.AsString(15);
}

RVIntermediateVariable* AsIntermediate(const SymScalar& scalar)
{
    return RVIntermediateVariable::From(scalar.Node());
}

// Every node reachable, definitions included, is unmarked.
class MarkCollector : public RecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override { marks.push_back(handle.Node()->DependencyMark()); }
    std::vector<Dependence> marks;
};

bool AllMarksClear(const SymScalar& scalar)
{
    MarkCollector collect;
    SymScalar root = scalar;
    collect.Apply(root);
    for (Dependence mark : collect.marks)
    {
        if (mark != Dependence::Unmarked)
            return false;
    }
    return !collect.marks.empty();
}

// Records the text of every handle visited; replaces the handles whose text is a key of
// `replace` by the mapped scalar.
template <class Family>
class TextRecorder : public Family
{
public:
    void Visit(SymScalar& handle) override
    {
        std::wstring text = Text(handle);
        visited.push_back(text);
        for (const auto& [from, to] : replace)
        {
            if (from == text)
                handle = to;
        }
    }
    std::vector<std::wstring> visited;
    std::vector<std::pair<std::wstring, SymScalar>> replace;
};

using Texts = std::vector<std::wstring>;
} // namespace

// ---------------------------------------------------------------------------------------
// Walk families

TEST(SymScalarWalksTest, RecurseLastVisitsTheNodeBeforeItsOperandsAndEntersDefinitions)
{
    using testnodes::Leaf;
    SymScalar u = Intermediate(L"u", Add(Leaf(2.0, L"b"), Leaf(3.0, L"c")));
    SymScalar e = Add(Sin(Leaf(1.0, L"a")), u);

    TextRecorder<RecurseLastSymScalarFunctional> walk;
    walk.Apply(e);
    // The variable that names u holds the value expression 0, which is walked too.
    EXPECT_EQ(walk.visited, (Texts{L"(sin(a)+u)", L"sin(a)", L"a", L"u", L"(b+c)", L"b", L"c", L"u", L"0"}));
}

TEST(SymScalarWalksTest, RecurseLastFollowsARewriteButKeepsADefinitionsRoot)
{
    using testnodes::Leaf;
    SymScalar definition = Add(Leaf(2.0, L"b"), Leaf(3.0, L"c"));
    SymScalar u = Intermediate(L"u", definition);
    SymScalar e = Add(Sin(Leaf(1.0, L"a")), u);

    TextRecorder<RecurseLastSymScalarFunctional> walk;
    walk.replace = {{L"sin(a)", Add(Leaf(4.0, L"d"), Leaf(5.0, L"f"))},
                    {L"(b+c)", Add(Leaf(6.0, L"g"), Leaf(7.0, L"h"))}};
    walk.Apply(e);
    // The walk went on into the nodes that replaced sin(a) and the definition's copy.
    EXPECT_EQ(walk.visited, (Texts{L"(sin(a)+u)", L"sin(a)", L"d", L"f", L"u", L"(b+c)", L"g", L"h", L"u", L"0"}));
    EXPECT_EQ(Text(e), L"((d+f)+u)");
    // The definition's root was replaced on a copy only.
    EXPECT_EQ(AsIntermediate(u)->Definition().Node(), definition.Node());
    EXPECT_EQ(Text(AsIntermediate(u)->Definition()), L"(b+c)");
}

TEST(SymScalarWalksTest, NonPolyRecurseFirstVisitsTheOperandsOfNonPolynomialNodesInnermostFirst)
{
    using testnodes::Leaf;
    SymScalar inner = Sum({Leaf(2.0, L"b"), Sin(Leaf(3.0, L"c"))});
    SymScalar e = Add(Sin(inner), Leaf(1.0, L"a"));
    const std::wstring innerText = Text(inner);

    TextRecorder<NonPolyRecurseFirstSymScalarFunctional> walk;
    walk.Apply(e);
    // The sum's terms are not visited one by one, and the root is never visited.
    EXPECT_EQ(walk.visited, (Texts{L"c", innerText, L"sin(" + innerText + L")", L"a"}));

    // The visits see the handles inside the nodes: a replacement rewrites the tree.
    TextRecorder<NonPolyRecurseFirstSymScalarFunctional> rewrite;
    rewrite.replace = {{L"c", Leaf(4.0, L"d")}, {L"a", Leaf(5.0, L"f")}};
    rewrite.Apply(e);
    EXPECT_EQ(Text(e.Node()->GetOperand2()), L"f");
    EXPECT_EQ(Text(inner.Node()->GetLastOperand()), L"sin(d)");

    // A lone polynomial node visits nothing.
    TextRecorder<NonPolyRecurseFirstSymScalarFunctional> none;
    SymScalar sum = Sum({Leaf(1.0, L"a"), Leaf(2.0, L"b")});
    none.Apply(sum);
    EXPECT_TRUE(none.visited.empty());
}

// ---------------------------------------------------------------------------------------
// Variable lists

TEST(SymScalarWalksTest, VarListOrdersCanonicallyWithoutDuplicates)
{
    SymScalar x = Var(L"x"), y = Var(L"y"), z = Var(L"z");
    SymScalar u = Intermediate(L"u", Add(Var(L"w"), SymScalar(1)));
    // A second node named x counts as the same variable.
    SymScalar e = Sum({y, Product({x, z}), Var(L"x"), u, SymScalar(3)});

    OrderedSymScalarList all;
    e.VarList(all);
    // The definition of u is not entered: w is missing.
    EXPECT_EQ(ListText(all), L"{x,y,z,u}");

    OrderedSymScalarList except;
    e.VarListExcept(except, Var(L"x"));
    EXPECT_EQ(ListText(except), L"{y,z,u}");
}

TEST(SymScalarWalksTest, PolyVarListCollectsTheAtomsOfThePolynomial)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    // x^2 + sin(x): x and sin(x), the x inside the sine is not an atom of its own.
    OrderedSymScalarList atoms;
    Sum({Power(x, SymScalar(2)), Sin(x)}).PolyVarList(atoms);
    EXPECT_EQ(ListText(atoms), L"{x,sin(x)}");

    // x^2*y + sin(y) + sin(x) + 3: the atoms that contain y.
    OrderedSymScalarList containing;
    Sum({Product({Power(x, SymScalar(2)), y}), Sin(y), Sin(x), SymScalar(3)}).PolyVarListContaining(containing, y);
    EXPECT_EQ(ListText(containing), L"{y,sin(y)}");

    // A power with a symbolic exponent is an atom, not an operator.
    OrderedSymScalarList symbolic;
    Sum({Power(x, y), x}).PolyVarList(symbolic);
    EXPECT_EQ(ListText(symbolic), L"{x,x^y}");
}

TEST(SymScalarWalksTest, DeepVarListEntersDefinitionsButNotTheirVariables)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar d(new RVStringDimensionVariable(KRName(std::wstring(L"d")), KRReal(1.0), L"text"));
    SymScalar u = Intermediate(L"u", Add(y, Add(x, d)));
    SymScalar e = Add(x, Add(u, u));

    struct Case
    {
        bool withIntermediate;
        const wchar_t* expected;
    };
    const Case cases[] = {{false, L"{x,y,d}"}, {true, L"{x,y,d,u}"}};
    for (const Case& c : cases)
    {
        SymScalarList list;
        e.DeepVarList(list, c.withIntermediate);
        EXPECT_EQ(ListText(list), c.expected);
        // The variable node that names u is not collected.
        EXPECT_FALSE(list.ContainsNode(AsIntermediate(u)->Variable()));
    }

    // Nodes, not names: a second node named x is a second element.
    SymScalarList nodes;
    Add(x, Var(L"x")).DeepVarList(nodes, false);
    EXPECT_EQ(nodes.Count(), 2);
}

TEST(SymScalarWalksTest, IntermediateVarListPutsInnerVariablesFirstOnce)
{
    SymScalar x = Var(L"x");
    SymScalar v = Intermediate(L"v", Add(x, SymScalar(1)));
    SymScalar u = Intermediate(L"u", Add(v, SymScalar(2)));
    SymScalar w = Intermediate(L"w", Add(u, v));
    SymScalar e = Sum({u, w, v, u});

    SymScalarList list;
    e.IntermediateVarList(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CopyAt(0).Node(), v.Node());
    EXPECT_EQ(list.CopyAt(1).Node(), u.Node());
    EXPECT_EQ(list.CopyAt(2).Node(), w.Node());
}

// ---------------------------------------------------------------------------------------
// Searches

TEST(SymScalarWalksTest, OnlyTheDeepSearchEntersDefinitions)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar u = Intermediate(L"u", Sin(x));
    SymScalar e = Add(y, u);

    EXPECT_FALSE(e.ContainsType(RVType::Sin));
    EXPECT_FALSE(e.Contains(Sin(Var(L"x")), false));
    EXPECT_TRUE(e.Contains(Sin(Var(L"x")), true));
    EXPECT_FALSE(e.Contains(Var(L"x"), false));
    EXPECT_TRUE(e.Contains(Var(L"x"), true));
    EXPECT_TRUE(e.Contains(Var(L"y"), false));
    EXPECT_FALSE(e.Contains(Var(L"z"), true));
    // The search stamps the nodes: a second deep search in a row still finds it.
    EXPECT_TRUE(e.Contains(Var(L"x"), true));
}

TEST(SymScalarWalksTest, PolySearchesStopAtNonPolynomialAtoms)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar e = Sum({Product({Sin(x), y}), SymScalar(2)});

    EXPECT_TRUE(e.PolyContains(Var(L"y")));
    EXPECT_TRUE(e.PolyContains(Sin(Var(L"x"))));
    EXPECT_FALSE(e.PolyContains(Var(L"x")));
    EXPECT_TRUE(e.Contains(Var(L"x"), false));
    EXPECT_TRUE(e.PolyContainsType(RVType::Sin));
    EXPECT_TRUE(e.PolyContainsType(RVType::Variable));
    EXPECT_FALSE(Sum({Sin(x), SymScalar(2)}).PolyContainsType(RVType::Variable));
}

// ---------------------------------------------------------------------------------------
// Sizes

TEST(SymScalarWalksTest, TrigAndExpCountsLookAtOneNodeUnlessRecursive)
{
    using testnodes::Leaf;
    using testnodes::Pair;
    // Doubles standing for a cosine and an exponential: nodes that report those codes.
    auto cos = [](const SymScalar& x) { return Pair(x, SymScalar(0), RVType::Cos); };
    auto exp = [](const SymScalar& x) { return Pair(x, SymScalar(0), RVType::Exp); };
    SymScalar a = Leaf(1.0, L"a");
    SymScalar sine = Sin(a);

    const struct
    {
        const char* name;
        SymScalar expression;
        int trigs;
        int exps;
        int recursiveTrigs;
    } cases[] = {
        {"leaf", a, 0, 0, 0},
        {"sine of sine", Sin(Sin(a)), 1, 0, 2},
        {"cosine of sine", cos(Sin(a)), 1, 0, 2},
        {"exponential of cosine", exp(cos(a)), 0, 1, 1},
        {"sum of trigs under an exponential", Add(Sin(a), exp(Add(cos(a), Sin(exp(a))))), 0, 0, 3},
        // The same node met twice counts twice.
        {"shared sine", Add(sine, sine), 0, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar e = c.expression;
        CountTrigsFunctional trigs;
        trigs.Apply(e);
        EXPECT_EQ(trigs.Count(), c.trigs);
        CountExpsFunctional exps;
        exps.Apply(e);
        EXPECT_EQ(exps.Count(), c.exps);
        RecursiveCountTrigsFunctional recursive;
        recursive.Apply(e);
        EXPECT_EQ(recursive.Count(), c.recursiveTrigs);
    }

    // Inside an intermediate definition nothing is counted.
    SymScalar u = Intermediate(L"u", Sin(a));
    SymScalar e = Add(Sin(a), u);
    RecursiveCountTrigsFunctional recursive;
    recursive.Apply(e);
    EXPECT_EQ(recursive.Count(), 1);
}

TEST(SymScalarWalksTest, IVUseCountCountsEveryHandleOnEachIntermediateVariable)
{
    SymScalar x = Var(L"x");
    SymScalar v = Intermediate(L"v", Add(x, SymScalar(1)));
    SymScalar u = Intermediate(L"u", Add(v, v));
    SymScalar w = Intermediate(L"w", Add(x, SymScalar(2)));
    // v twice in u's definition and once more. The sum of u and w is met twice but entered
    // once: u and w are counted once.
    SymScalar shared = Add(u, w);
    SymScalar e = Add(Add(shared, v), shared);

    IVUseCountFunctional count;
    count.Apply(e);
    std::vector<std::pair<RValue*, std::int32_t>> uses;
    SymScalar scalar;
    std::int32_t n = 0;
    for (bool more = count.Uses().FirstUse(scalar, n); more; more = count.Uses().NextUse(scalar, n))
        uses.emplace_back(scalar.Node(), n);
    EXPECT_EQ(uses, (std::vector<std::pair<RValue*, std::int32_t>>{{v.Node(), 3}, {u.Node(), 1}, {w.Node(), 1}}));
    EXPECT_NE(RVScalarPlusCount::From(count.Uses().CopyAt(0).Node()), nullptr);

    // Run again, the walk counts afresh.
    IVUseCountFunctional again;
    again.Apply(e);
    SymScalar first;
    ASSERT_TRUE(again.Uses().FirstUse(first, n));
    EXPECT_EQ(n, 3);

    // The same variable used twice through one shared node.
    SymScalar twice = Add(w, w);
    IVUseCountFunctional pair;
    pair.Apply(twice);
    ASSERT_TRUE(pair.Uses().FirstUse(first, n));
    EXPECT_EQ(first.Node(), w.Node());
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(pair.Uses().NextUse(first, n));
}

TEST(SymScalarWalksTest, NodeCountAndComplexity)
{
    using testnodes::Leaf;
    using testnodes::Pair;
    SymScalar a = Leaf(1.0), b = Leaf(2.0), c = Leaf(3.0);
    SymScalar five = Pair(Pair(a, b), c);
    SymScalar three = Pair(a, b);
    SymScalar negated = Product({Leaf(4.0), SymScalar(-1)});

    struct Case
    {
        const char* what;
        SymScalar expression;
        int nodes;
        int complexity;
    };
    const Case cases[] = {
        {"a pair holding one leaf twice", Pair(a, a), 3, 3},
        {"either-or of 5 and 3 in a sum with a leaf", Sum({Pair(five, three, RVType::EitherOr), c}), 5, 5},
        {"either-or counts the smaller branch either way", Pair(three, five, RVType::EitherOr), 3, 3},
        {"assumptions are not counted", Pair(three, five, RVType::ExpressionWithAssumptions), 3, 3},
        {"a negated product adds nothing to the complexity", negated, 3, 2},
        {"inside an either-or branch too", Pair(negated, five, RVType::EitherOr), 3, 2},
        {"intermediate definitions are not entered", Add(Intermediate(L"u", five), a), 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expression.NodeCount(), c.nodes);
        EXPECT_EQ(c.expression.ComputeComplexity(), c.complexity);
    }

    // The node count walks every occurrence; the sequence-number reset enters a node once.
    auto* leaf = static_cast<testnodes::TestLeaf*>(a.Node());
    leaf->zeroVisits = 0;
    SymScalar twice = Pair(a, a);
    twice.ZeroIndexes();
    EXPECT_EQ(leaf->zeroVisits, 1);
}

TEST(SymScalarWalksTest, EitherOrAndAssumptionsAddToTheCountWhereverTheyStand)
{
    using testnodes::Leaf;
    using testnodes::Pair;
    SymScalar a = Leaf(1.0), b = Leaf(2.0), c = Leaf(3.0);
    SymScalar three = Pair(a, b);
    SymScalar five = Pair(three, c);

    struct Case
    {
        const char* what;
        SymScalar node;
        int count; // as counted alone
    };
    const Case cases[] = {
        {"either-or", Pair(five, three, RVType::EitherOr), 3},
        {"expression with assumptions", Pair(three, five, RVType::ExpressionWithAssumptions), 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.node.NodeCount(), c.count);
        ASSERT_EQ(c.node.ComputeComplexity(), c.count);
        // Two leaves and the sum around them, with the node first, between and last; and the
        // node as the second operand of a pair whose first operand is counted before it.
        const SymScalar orders[] = {
            Sum({c.node, a, b}),
            Sum({a, c.node, b}),
            Sum({a, b, c.node}),
            Pair(Pair(a, b), Pair(a, c.node)),
        };
        const int expected[] = {c.count + 3, c.count + 3, c.count + 3, c.count + 6};
        for (std::size_t i = 0; i < std::size(orders); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(orders[i].NodeCount(), expected[i]);
            EXPECT_EQ(orders[i].ComputeComplexity(), expected[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Substitution and derivative

TEST(SymScalarWalksTest, SubstitutionRebuildsOnlyWhatDependsOnTheVariable)
{
    SymScalar x = Var(L"x"), y = Var(L"y"), z = Var(L"z");
    SymScalar untouched = Add(y, SymScalar(2));
    SymScalar e = Sum({x, untouched});

    SymScalar result = e.Substitute(Var(L"x"), z, IntermediateVariables::Keep);
    EXPECT_EQ(Text(result), L"z+(y+2)");
    ASSERT_EQ(result.Node()->OperandCount(), 2);
    EXPECT_EQ(result.Node()->GetOperand1().Node(), z.Node());
    // The sub-tree marked as not depending on x is shared, not copied.
    EXPECT_EQ(result.Node()->GetOperand2().Node(), untouched.Node());
    EXPECT_EQ(Text(e), L"x+(y+2)");
    EXPECT_TRUE(AllMarksClear(e));
    EXPECT_TRUE(AllMarksClear(result));

    // Nothing depends on w: the expression itself comes back.
    EXPECT_EQ(e.Substitute(Var(L"w"), z, IntermediateVariables::Keep).Node(), e.Node());

    // In a new holder, evaluated.
    SymExpression held = e.SubstituteAsExpression(Var(L"x"), SymScalar(5), IntermediateVariables::Keep);
    EXPECT_EQ(held.AsString(15), L"5+(y+2)");
}

TEST(SymScalarWalksTest, SubstitutionKeepsASharedSubGraphShared)
{
    SymScalar x = Var(L"x"), y = Var(L"y"), z = Var(L"z");
    // One node that depends on x, reached along three paths.
    SymScalar shared = Add(x, SymScalar(1));
    SymScalar e = Sum({shared, Product({shared, y}), Power(shared, SymScalar(2))});

    SymScalar result = e.Substitute(Var(L"x"), z, IntermediateVariables::Keep);
    EXPECT_EQ(Text(result), L"(z+1)+(z+1)*y+(z+1)^2");
    ASSERT_EQ(result.Node()->OperandCount(), 3);
    RValue* rebuilt = result.Node()->GetOperand1().Node();
    EXPECT_NE(rebuilt, shared.Node());
    EXPECT_EQ(result.Node()->GetOperand2().Node()->GetOperand1().Node(), rebuilt);
    EXPECT_EQ(result.Node()->GetOperand3().Node()->GetOperand1().Node(), rebuilt);
    EXPECT_EQ(result.NodeCount(), e.NodeCount());
    EXPECT_TRUE(AllMarksClear(e));
    EXPECT_TRUE(AllMarksClear(result));

    // The next pass, against another replacement, rebuilds afresh.
    SymScalar again = e.Substitute(Var(L"x"), SymScalar(5), IntermediateVariables::Keep);
    EXPECT_EQ(Text(again), L"(5+1)+(5+1)*y+(5+1)^2");
}

TEST(SymScalarWalksTest, ASubstitutionPassAnswersOnlyForItsOwnArguments)
{
    SymScalar x = Var(L"x"), z = Var(L"z"), w = Var(L"w");
    SymScalar node = Add(x, SymScalar(1));
    EXPECT_EQ(SubstitutionPass::For(x, z, IntermediateVariables::Keep), nullptr);
    {
        SubstitutionPass outer(x, z, IntermediateVariables::Keep);
        ASSERT_EQ(SubstitutionPass::For(x, z, IntermediateVariables::Keep), &outer);
        // Same names, other nodes, or the other way with intermediates: not this pass.
        EXPECT_EQ(SubstitutionPass::For(Var(L"x"), z, IntermediateVariables::Keep), nullptr);
        EXPECT_EQ(SubstitutionPass::For(x, w, IntermediateVariables::Keep), nullptr);
        EXPECT_EQ(SubstitutionPass::For(x, z, IntermediateVariables::Rewrite), nullptr);
        outer.Record(node.Node(), z);
        {
            SubstitutionPass inner(x, w, IntermediateVariables::Keep);
            EXPECT_EQ(SubstitutionPass::For(x, z, IntermediateVariables::Keep), nullptr);
            EXPECT_EQ(SubstitutionPass::For(x, w, IntermediateVariables::Keep), &inner);
            EXPECT_EQ(inner.Find(node.Node()), nullptr);
        }
        ASSERT_EQ(SubstitutionPass::For(x, z, IntermediateVariables::Keep), &outer);
        ASSERT_NE(outer.Find(node.Node()), nullptr);
        EXPECT_EQ(outer.Find(node.Node())->Node(), z.Node());
        EXPECT_EQ(outer.Size(), 1u);
    }
    EXPECT_EQ(SubstitutionPass::For(x, z, IntermediateVariables::Keep), nullptr);
}

TEST(SymScalarWalksTest, SubstitutionIntoIntermediateVariables)
{
    SymScalar x = Var(L"x");
    SymScalar u = Intermediate(L"u", Add(x, SymScalar(1)));
    SymScalar e = Sum({u, u});

    // Without the flag an intermediate variable is opaque.
    SymScalar kept = e.Substitute(Var(L"x"), Var(L"z"), IntermediateVariables::Keep);
    EXPECT_EQ(kept.Node()->GetOperand1().Node(), u.Node());

    // With it, both occurrences become one new intermediate variable.
    SymScalar first = e.Substitute(Var(L"x"), Var(L"z"), IntermediateVariables::Rewrite);
    RVIntermediateVariable* renamed = AsIntermediate(first.Node()->GetOperand1());
    ASSERT_NE(renamed, nullptr);
    EXPECT_NE(renamed, u.Node());
    EXPECT_EQ(first.Node()->GetOperand2().Node(), renamed);
    EXPECT_EQ(Text(renamed->Definition()), L"(z+1)");
    // The pass leaves no result behind for the next one.
    EXPECT_FALSE(AsIntermediate(u)->HasSubstitutionResult());
    SymScalar second = e.Substitute(Var(L"x"), Var(L"w"), IntermediateVariables::Rewrite);
    EXPECT_EQ(Text(AsIntermediate(second.Node()->GetOperand1())->Definition()), L"(w+1)");
}

TEST(SymScalarWalksTest, DerivativeMarksAfreshForEachVariable)
{
    SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar u = Intermediate(L"u", x);
    SymScalar e = Sum({u, y});

    SymScalar dx = e.Derivative(Var(L"x"));
    RVIntermediateVariable* du = AsIntermediate(dx.Node()->GetOperand1());
    ASSERT_NE(du, nullptr);
    EXPECT_EQ(Text(du->Definition()), L"1");
    EXPECT_EQ(Text(dx.Node()->GetOperand2()), L"0");

    // u was marked as depending on x; for y the marks start again, so u gives 0.
    EXPECT_EQ(Text(e.Derivative(Var(L"y"))), L"0+1");
}

TEST(SymScalarWalksTest, EvaluateIVEvaluatesEachDefinitionOnceInnerFirst)
{
    int evaluations = 0;
    SymScalar x = Var(L"x");
    SymScalar v = Intermediate(L"v", SymScalar(new Pending(x, &evaluations)));
    SymScalar u = Intermediate(L"u", Add(SymScalar(new Pending(v, &evaluations)), SymScalar(1)));
    SymScalar e = Sum({u, v, u});

    SymScalar result = e.EvaluateIV();
    EXPECT_EQ(evaluations, 2);
    // The intermediate variables stay; their definitions are now evaluated.
    EXPECT_EQ(result.Node()->GetOperand1().Node(), u.Node());
    EXPECT_EQ(Text(AsIntermediate(v)->Definition()), L"x");
    EXPECT_EQ(Text(AsIntermediate(u)->Definition()), L"(v+1)");
}

TEST(SymScalarWalksTest, ReevaluateRealsRecomputesEveryCachedValue)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar u = Intermediate(L"u", Add(x, SymScalar(1)));
    SymScalar e = Add(Add(u, SymScalar(2)), u);
    EXPECT_EQ(e.CachedValue(), KRReal(6.0));

    RVVariable::From(x.Node())->SetValue(KRReal(5.0));
    e.ReevaluateReals();
    EXPECT_EQ(e.CachedValue(), KRReal(14.0));
    EXPECT_EQ(AsIntermediate(u)->Definition().CachedValue(), KRReal(6.0));

    // A variable with an assigned expression shows that value but keeps its own.
    RVVariable* variable = RVVariable::From(x.Node());
    variable->AssignExpression(SymScalar(2));
    e.ReevaluateReals();
    EXPECT_EQ(e.CachedValue(), KRReal(8.0));
    variable->ClearAssignment();
    EXPECT_EQ(variable->Value(), KRReal(5.0));
    e.ReevaluateReals();
    EXPECT_EQ(e.CachedValue(), KRReal(14.0));
}

TEST(SymScalarWalksTest, ReevaluateRealsRefreshesEveryHandleOnASharedNode)
{
    SymScalar x = Var(L"x", 1.0), y = Var(L"y", 2.0);
    // The sum x+1 reached through four handles, two of them inside the shared (x+1)+y.
    SymScalar shared = Add(x, SymScalar(1));
    SymScalar twice = Add(shared, y);
    SymScalar e = Add(Add(shared, twice), Add(twice, shared));
    e.ReevaluateReals();
    EXPECT_EQ(e.CachedValue(), KRReal(12.0));

    RVVariable::From(x.Node())->SetValue(KRReal(3.0));
    RVVariable::From(y.Node())->SetValue(KRReal(5.0));
    e.ReevaluateReals();
    EXPECT_EQ(e.CachedValue(), KRReal(26.0));
    const SymScalar left = e.Node()->GetOperand1(), right = e.Node()->GetOperand2();
    struct Case
    {
        const char* name;
        SymScalar handle;
        double value;
    };
    const Case cases[] = {
        {"left", left, 13.0},
        {"right", right, 13.0},
        {"first x+1", left.Node()->GetOperand1(), 4.0},
        {"first (x+1)+y", left.Node()->GetOperand2(), 9.0},
        {"second (x+1)+y", right.Node()->GetOperand1(), 9.0},
        {"last x+1", right.Node()->GetOperand2(), 4.0},
        {"x+1 inside (x+1)+y", twice.Node()->GetOperand1(), 4.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.handle.CachedValue(), KRReal(c.value));
    }
}

// ---------------------------------------------------------------------------------------
// Sharing and rewrites

TEST(SymScalarWalksTest, ShareWithReplacesEqualVariableLeaves)
{
    SymScalar mine = Var(L"x"), theirs = Var(L"x");
    SymScalar u = Intermediate(L"u", Add(mine, SymScalar(1)));
    SymScalar e = Add(Add(mine, Var(L"y")), u);

    e.ShareWith(theirs);
    EXPECT_EQ(e.Node()->GetOperand1().Node()->GetOperand1().Node(), theirs.Node());
    EXPECT_EQ(AsIntermediate(u)->Definition().Node()->GetOperand1().Node(), theirs.Node());

    // Only variable leaves are replaced: an equal sum stays where it is.
    SymScalar sum = Add(mine, SymScalar(1));
    SymScalar holder = Add(sum, Var(L"y"));
    holder.ShareWith(Add(Var(L"x"), SymScalar(1)));
    EXPECT_EQ(holder.Node()->GetOperand1().Node(), sum.Node());

    // An expression equal to the other takes its node.
    SymScalar alone = Var(L"x");
    alone.ShareWith(theirs);
    EXPECT_EQ(alone.Node(), theirs.Node());
}

TEST(SymScalarWalksTest, ReplaceVariablesExceptFreezesEveryOtherVariableAtItsValue)
{
    SymScalar x = Var(L"x", 1.0), y = Var(L"y", 2.0), z = Var(L"z", 3.0);
    SymScalar u = Intermediate(L"u", Add(y, z));
    SymScalar e = Add(Add(x, y), Add(u, Var(L"x", 4.0)));

    // The kept variable is another node of the same name: every x stays.
    KRReplaceVariablesExceptFunctional freeze(Var(L"x"));
    freeze.Apply(e);
    EXPECT_EQ(Text(e), L"((x+2)+(u+x))");
    EXPECT_EQ(Text(AsIntermediate(u)->Definition()), L"(2+3)");
    EXPECT_NE(RVReal::From(AsIntermediate(u)->Definition().Node()->GetOperand2().Node()), nullptr);
    // The variable that names u is not a use of a variable.
    EXPECT_NE(RVVariable::From(AsIntermediate(u)->Variable().Node()), nullptr);
    EXPECT_EQ(e.Node()->GetOperand1().Node()->GetOperand1().Node(), x.Node());
    // The frozen leaves were copies: the variables keep their own values.
    EXPECT_EQ(RVVariable::From(y.Node())->Value(), KRReal(2.0));
}

TEST(SymScalarWalksTest, TrigRewritesWorkOnAUniqueCopy)
{
    SymScalar x = Var(L"x");
    SymScalar e = Add(Sin(x, true), Sin(Var(L"y")));

    EXPECT_EQ(Text(e.DegreeTrigsToRadianTrigs()), L"(sin(x)+sin(y))");
    EXPECT_EQ(Text(e.RadianTrigsToDegreeTrigs()), L"(sind(x)+sind(y))");
    EXPECT_EQ(Text(e), L"(sind(x)+sin(y))");

    std::unique_ptr<SymExpressionObject> degrees(e.ToDegreesCopy());
    std::unique_ptr<SymExpressionObject> radians(e.ToRadiansCopy());
    EXPECT_EQ(degrees->AsString(15), L"(sind(x)+sind(y))");
    EXPECT_EQ(radians->AsString(15), L"(sin(x)+sin(y))");
}

TEST(SymScalarWalksTest, SubstituteIVContainingReplacesEveryOccurrence)
{
    // ((u+v)+(w+u)) with u := x+1, v := y+2 and w := u+3, which contains x only through u.
    // The walk enters u once, yet every handle on u must lose it, w's definition included.
    struct Graph
    {
        SymScalar v;
        SymScalar expression;
    };
    auto makeGraph = [] {
        SymScalar u = Intermediate(L"u", Add(Var(L"x"), SymScalar(1)));
        SymScalar v = Intermediate(L"v", Add(Var(L"y"), SymScalar(2)));
        SymScalar w = Intermediate(L"w", Add(u, SymScalar(3)));
        return Graph{v, Add(Add(u, v), Add(w, u))};
    };

    Graph counted = makeGraph();
    SubstituteIVContainingFunctional count(Var(L"x"));
    count.Apply(counted.expression);
    EXPECT_EQ(count.Count(), 4);

    Graph graph = makeGraph();
    SymScalar result = graph.expression.SubstituteIVContaining(Var(L"x"));
    EXPECT_EQ(Text(result), L"(((x+1)+v)+(((x+1)+3)+(x+1)))");
    SymScalarList left;
    result.IntermediateVarList(left);
    ASSERT_EQ(left.Count(), 1);
    EXPECT_EQ(left.CopyAt(0).Node(), graph.v.Node());
}

// ---------------------------------------------------------------------------------------
// MathML content with definitions

TEST(SymScalarWalksTest, MathMLContentListAddsOneEquationPerIntermediateVariable)
{
    SymScalar x = Var(L"x");
    SymScalar v = Intermediate(L"v", x);
    SymScalar u = Intermediate(L"u", Sin(v));
    SymScalar e = Sum({u, Var(L"y")});

    std::wstring content = e.AsMathMLContent(nullptr);
    EXPECT_EQ(content, L"<apply><plus/><ci>u</ci><ci>y</ci></apply>");
    EXPECT_EQ(e.AsMathMLContentList(content, nullptr),
              L"<list><apply><plus/><ci>u</ci><ci>y</ci></apply>"
              L"<apply><eq/><ci>v</ci><ci>x</ci></apply>"
              L"<apply><eq/><ci>u</ci><apply><sin/><ci>v</ci></apply></apply></list>");

    MathMLOptions values;
    values.variableValues = 1;
    SymScalar w = Intermediate(L"w", Var(L"x", 2.5));
    EXPECT_EQ(w.AsMathMLContentList(L"T", &values),
              L"<list>T<apply><eq/><ci variable-value = \"2.5\">w</ci>"
              L"<ci variable-value = \"2.5\">x</ci></apply></list>");

    // Without intermediate variables the text comes back unchanged.
    EXPECT_EQ(Sum({x, Var(L"y")}).AsMathMLContentList(L"T", nullptr), L"T");
}

// ---------------------------------------------------------------------------------------
// Cancellation

TEST(SymScalarWalksTest, EveryWalkThrowsWhenTheEvaluationIsCancelled)
{
    SymScalar x = Var(L"x");
    SymScalar u = Intermediate(L"u", Add(x, SymScalar(1)));
    SymScalar e = Add(Add(x, Var(L"y")), u);

    const std::vector<std::pair<const char*, std::function<void(SymScalar&)>>> walks = {
        {"VarList", [](SymScalar& s) { OrderedSymScalarList l; s.VarList(l); }},
        {"DeepVarList", [](SymScalar& s) { SymScalarList l; s.DeepVarList(l, true); }},
        {"IntermediateVarList", [](SymScalar& s) { SymScalarList l; s.IntermediateVarList(l); }},
        {"Contains", [](SymScalar& s) { s.Contains(SymScalar(7), true); }},
        {"PolyContains", [](SymScalar& s) { Sum({s, s}).PolyContains(SymScalar(7)); }},
        {"NodeCount", [](SymScalar& s) { s.NodeCount(); }},
        {"EitherOrCount", [](SymScalar& s) { testnodes::Pair(s, s, RVType::EitherOr).NodeCount(); }},
        {"Substitute", [](SymScalar& s) { s.Substitute(Var(L"x"), SymScalar(2), IntermediateVariables::Rewrite); }},
        {"Derivative", [](SymScalar& s) { s.Derivative(Var(L"x")); }},
        {"ReevaluateReals", [](SymScalar& s) { s.ReevaluateReals(); }},
        {"ShareWith", [](SymScalar& s) { s.ShareWith(Var(L"x")); }},
        {"DegreeTrigsToRadianTrigs", [](SymScalar& s) { s.DegreeTrigsToRadianTrigs(); }},
        {"SubstituteIVContaining", [](SymScalar& s) { s.SubstituteIVContaining(Var(L"x")); }},
        {"AsMathMLContentList", [](SymScalar& s) { s.AsMathMLContentList(L"", nullptr); }},
        {"IVUseCount", [](SymScalar& s) { IVUseCountFunctional c; c.Apply(s); }},
        {"KRReplaceVariablesExcept", [](SymScalar& s) { KRReplaceVariablesExceptFunctional r(Var(L"x")); r.Apply(s); }},
        {"RecursiveCountTrigs", [](SymScalar& s) { RecursiveCountTrigsFunctional c; c.Apply(s); }},
        {"RecurseLast", [](SymScalar& s) { TextRecorder<RecurseLastSymScalarFunctional> w; w.Apply(s); }},
        {"NonPolyRecurseFirst", [](SymScalar& s) { TextRecorder<NonPolyRecurseFirstSymScalarFunctional> w; w.Apply(s); }},
    };
    testnodes::ScopedCancel cancel;
    for (const auto& [what, walk] : walks)
    {
        SCOPED_TRACE(what);
        SymScalar copy = e;
        EXPECT_THROW(walk(copy), AlgebraCancel::Exception);
    }
}

}  // namespace file_SymScalarWalksTest
