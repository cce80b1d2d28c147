// The walks over intermediate variables: evaluation and simplification once per pass, the
// substitution rules, merging equal definitions, renaming, and SubstituteIntoMorpher.

#include "engine/algebra/Functions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/simplify/IntermediateVariables.h"
#include "engine/simplify/Pipelines.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_IntermediateVariablesTest {

using namespace algebra_building;

namespace
{
SymScalar Named(const wchar_t* name, const SymScalar& definition, std::int32_t level = 0)
{
    return SymScalar(new RVIntermediateVariable(Var(name), definition, level));
}

RVIntermediateVariable& IV(const SymScalar& handle)
{
    return *RVIntermediateVariable::From(handle.Node());
}

// A leaf that counts how often it is evaluated.
class CountingLeaf : public testnodes::TestLeaf
{
public:
    explicit CountingLeaf(int& evaluations) : TestLeaf(2.0, L"c"), evaluations_(evaluations) {}
    SymScalar EvaluateNode() override
    {
        ++evaluations_;
        return Self();
    }

private:
    int& evaluations_;
};

// Hands back its input, counting its runs.
class CountingMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override
    {
        ++runs;
        out = in;
    }
    int runs = 0;
};

// An expression that uses the intermediate variable five times, through distinct parents.
SymScalar FiveUses(const SymScalar& u, const SymScalar& x)
{
    return Sum({u, Product({u, x}), sin(u), Pow(u, Int(3)), Product({u, u})});
}

template <class Walk>
void RunWalk(Walk&& walk, SymScalar& expression)
{
    walk.Apply(expression);
}
} // namespace

TEST(IntermediateVariablesTest, EachSharedDefinitionIsHandledOncePerPass)
{
    int evaluations = 0;
    SymScalar x = Var(L"x", 0.5);
    SymScalar u = Named(L"u", SymScalar(new CountingLeaf(evaluations)));
    SymScalar expression = FiveUses(u, x);
    RunWalk(EvaluateIVFunctional(), expression);
    EXPECT_EQ(evaluations, 1);
    // A new pass handles it again.
    RunWalk(EvaluateIVFunctional(), expression);
    EXPECT_EQ(evaluations, 2);

    CountingMorpher strategy;
    SymScalar v = Named(L"v", Evaluated(u * Int(2)));
    SymScalar both = Sum({FiveUses(u, x), v, v});
    SimplifyIVFunctional simplify(strategy);
    simplify.Apply(both);
    EXPECT_EQ(strategy.runs, 2);
}

TEST(IntermediateVariablesTest, SimplifyingRewritesTheSharedDefinition)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar u = Named(L"u", Evaluated(pow(sin(x), Int(2)) + pow(cos(x), Int(2))));
    SymScalar first = Evaluated(u * x);
    SymScalar second = Evaluated(u + Int(1));
    FullSimplifyMorpher full;
    SimplifyIVFunctional simplify(full);
    simplify.Apply(first);
    EXPECT_EQ(Text(IV(u).Definition()), L"1");
    // The other expression uses the same node: it sees the simplified definition.
    EXPECT_EQ(Text(second), Text(Evaluated(u + Int(1))));
    IV(u).SetDefinition(Evaluated(x + x));
    IV(u).EvaluateDefinition();
    EXPECT_EQ(Text(IV(u).Definition()), EvaluatedText(Int(2) * x));
}

TEST(IntermediateVariablesTest, SubstitutionRules)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 0.25);
    SymScalar number = Named(L"n", Int(5));
    SymScalar variable = Named(L"w", y);
    SymScalar low = Named(L"a", Evaluated(x + Int(1)), 99);
    SymScalar named = Named(L"b", Evaluated(x + Int(2)), 100);
    SymScalar inner = Named(L"u", Evaluated(x + y));
    SymScalar outer = Named(L"v", Evaluated(inner * Int(2)));
    auto expression = [&] { return Sum({number, variable, low, named, outer}); };
    SymScalarList chosen;
    chosen.Append(low);
    struct ByLevel : SubstituteIVFunctional
    {
    };
    // Each walk is made just before it runs, as its users do: a pass's stamp must be newer
    // than the nodes it walks.
    using Maker = std::function<std::unique_ptr<SubstituteIVFunctional>()>;
    struct Case
    {
        const char* name;
        Maker make;
        // The intermediate variables still in the result.
        std::vector<const wchar_t*> left;
        std::int32_t count;
    };
    const Case cases[] = {
        // A number has one node, a variable two.
        {"simple, 1", [] { return std::make_unique<SubstituteSimpleIVFunctional>(1); }, {L"w", L"a", L"b", L"v", L"u"}, 1},
        {"simple, 2", [] { return std::make_unique<SubstituteSimpleIVFunctional>(2); }, {L"a", L"b", L"v", L"u"}, 2},
        {"list", [&] { return std::make_unique<SubstituteIVListFunctional>(chosen); }, {L"n", L"w", L"b", L"v", L"u"}, 1},
        // Outside definitions only: v goes, the u of its definition stays.
        {"non-recursive", [] { return std::make_unique<NonRecursiveSubstituteIVFunctional>(); }, {L"b", L"u"}, 4},
        // Every level below 100, definitions first: u inside v's definition goes too.
        {"level", [] { return std::make_unique<ByLevel>(); }, {L"b"}, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar e = expression();
        e.MakeUnique();
        std::unique_ptr<SubstituteIVFunctional> walk = c.make();
        walk->Apply(e);
        EXPECT_EQ(walk->Count(), c.count);
        SymScalarList left;
        e.IntermediateVarList(left);
        std::wstring names;
        for (const SymScalar& iv : left)
            names += Text(iv) + L" ";
        for (const wchar_t* name : c.left)
            EXPECT_NE(names.find(std::wstring(name) + L" "), std::wstring::npos) << name << " in " << names;
        EXPECT_EQ(left.Count(), static_cast<int>(c.left.size())) << names;
    }
}

TEST(IntermediateVariablesTest, SimplifyAndSubstitute)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar u = Named(L"u", Evaluated(pow(sin(x), Int(2)) + pow(cos(x), Int(2))));
    SymScalar kept = Named(L"k", Evaluated(x + Int(3)), 100);
    SymScalar v = Named(L"v", Evaluated(x * Int(2)));
    FullSimplifyMorpher full;

    SymScalar all = Sum({u, u, kept});
    SimplifyAndSubstituteIVFunctional walk(full);
    walk.Apply(all);
    EXPECT_EQ(EvaluatedText(all), EvaluatedText(Int(2) + kept));

    SymScalar specific = Sum({u, v});
    specific.MakeUnique();
    SimplifyAndSubstituteSpecificIVFunctional one(full, v);
    one.Apply(specific);
    EXPECT_EQ(EvaluatedText(specific), EvaluatedText(u + x * Int(2)));
}

TEST(IntermediateVariablesTest, IdenticalDefinitionsAreMerged)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar first = Named(L"u", Evaluated(x + Int(1)));
    SymScalar second = Named(L"v", Evaluated(x + Int(1)));
    SymScalar other = Named(L"w", Evaluated(x + Int(2)));
    ASSERT_NE(IV(first).Definition().Node(), IV(second).Definition().Node());
    SymScalar expression = Sum({first, other, second, first});
    OrderedSymScalarSet identical;
    FindIdenticalIVsFunctional find(identical);
    find.Apply(expression);
    ASSERT_EQ(identical.Count(), 1);
    EXPECT_EQ(identical.CopyAt(0).Node(), second.Node());
    EXPECT_EQ(IV(second).Definition().Node(), IV(first).Definition().Node());
    EXPECT_NE(IV(other).Definition().Node(), IV(first).Definition().Node());
}

TEST(IntermediateVariablesTest, RenamingForExport)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar u = Named(L"u", Evaluated(x + Int(1)));
    SymScalar v = Named(L"v", Evaluated(u * Int(2)));
    SymScalar expression = Sum({v, u, v});
    AppendToJavaIVNameFunctional java(L"_1");
    java.Apply(expression);
    EXPECT_EQ(Text(IV(u).Variable()), L"u_1");
    EXPECT_EQ(Text(IV(v).Variable()), L"v_1");
    AppendToMathematicaIVNameFunctional mathematica(L"z");
    mathematica.Apply(expression);
    EXPECT_EQ(Text(IV(u).Variable()), L"u_1z");
    EXPECT_EQ(Text(IV(v).Variable()), L"v_1z");
}

TEST(IntermediateVariablesTest, SubstituteIntoMorpher)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar u = Named(L"u", Evaluated(x + Int(1)));
    SymScalar v = Named(L"v", Evaluated(u * Int(2)));
    SymScalar expression = Evaluated(v + Int(1));
    SymScalar uDefinition = IV(u).Definition();
    SymScalar vDefinition = IV(v).Definition();
    QuickSimplifyMorpher quick;

    SymScalar unchanged;
    SubstituteIntoMorpher(quick, 0).Morph(unchanged, expression);
    EXPECT_EQ(Text(unchanged), Text(expression));
    EXPECT_EQ(IV(u).Definition().Node(), uDefinition.Node());
    EXPECT_EQ(IV(v).Definition().Node(), vDefinition.Node());

    // Small enough, the expression loses its outermost intermediate variable, not the one
    // inside v's definition.
    SymScalar out;
    std::wstring before = Text(expression);
    SubstituteIntoMorpher(quick, 100).Morph(out, expression);
    EXPECT_EQ(Text(out), EvaluatedText(u * Int(2) + Int(1)));
    EXPECT_EQ(Text(expression), before);

    // Too large to be selected itself, the expression keeps v; v's definition, small and
    // using u, has u substituted and is simplified (expanding would not make it simpler).
    SymScalar large = Evaluated(v * x + sin(x) + cos(x));
    ASSERT_GE(large.NodeCount(), 8);
    SymScalar kept;
    SubstituteIntoMorpher(quick, 8).Morph(kept, large);
    EXPECT_EQ(Text(kept), Text(large));
    EXPECT_EQ(Text(IV(v).Definition()), EvaluatedText((x + Int(1)) * Int(2)));
    EXPECT_EQ(IV(u).Definition().Node(), uDefinition.Node());
}

}  // namespace file_IntermediateVariablesTest
