#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KRList.h"
#include "engine/core/SubstitutionPass.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/VariableReplacements.h"
#include "engine/core/Variables.h"
#include "engine/testing/TestNodes.h"
#include "engine/testing/WalkTestNodes.h"

namespace file_VariableReplacementsTest {

using namespace walktest;
using orderingtest::Text;
using orderingtest::Var;

namespace {

struct Pair
{
    const wchar_t* variable;
    SymScalar replacement;
};

VariableReplacements Set(const std::vector<Pair>& pairs)
{
    VariableReplacements set;
    for (const Pair& pair : pairs)
        EXPECT_TRUE(set.Add(Var(pair.variable), pair.replacement));
    return set;
}

class MarkCollector : public RecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override { clear = clear && handle.Node()->DependencyMark() == Dependence::Unmarked; }
    bool clear = true;
};

bool AllMarksClear(const SymScalar& scalar)
{
    MarkCollector collect;
    SymScalar root = scalar;
    collect.Apply(root);
    return collect.clear;
}

} // namespace

TEST(VariableReplacementsTest, ReplacesEveryVariableOfTheSetAtOnce)
{
    const SymScalar x = Var(L"x"), y = Var(L"y"), z = Var(L"z");
    struct Case
    {
        const char* name;
        SymScalar expression;
        std::vector<Pair> pairs;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {"one variable, as a single substitution", Sum({x, Add(y, SymScalar(2))}), {{L"x", z}}, L"z+(y+2)"},
        {"two variables", Sum({x, Product({y, x})}), {{L"x", z}, {L"y", SymScalar(3)}}, L"z+3*z"},
        {"a variable of the set inside another's replacement is not replaced again",
         Sum({x, y}), {{L"x", Add(y, SymScalar(1))}, {L"y", SymScalar(5)}}, L"(y+1)+5"},
        {"a variable inside its own replacement", Product({x, y}), {{L"x", Add(x, SymScalar(1))}, {L"y", z}},
         L"(x+1)*z"},
        {"a swap", Sum({x, Power(y, SymScalar(2))}), {{L"x", Var(L"y")}, {L"y", Var(L"x")}}, L"y+x^2"},
        {"the first replacement of a name holds", Sum({x, y}), {{L"x", SymScalar(1)}, {L"x", SymScalar(2)}},
         L"1+y"},
        {"variables told apart by name, not by node", Sum({Var(L"x"), Sin(Var(L"y"))}),
         {{L"x", SymScalar(0)}, {L"y", z}}, L"0+sin(z)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring before = Text(c.expression);
        const SymScalar result = Substituted(c.expression, Set(c.pairs), IntermediateVariables::Keep);
        EXPECT_EQ(Text(result), c.expected);
        EXPECT_EQ(Text(c.expression), before);
        EXPECT_TRUE(AllMarksClear(c.expression));
        EXPECT_TRUE(AllMarksClear(result));
    }
}

// Where no replacement names a variable of the set, one walk gives what one substitution
// after another gives.
TEST(VariableReplacementsTest, MatchesSubstitutionsOneAfterAnother)
{
    const SymScalar x = Var(L"x"), y = Var(L"y"), w = Var(L"w");
    const SymScalar shared = Add(x, y);
    const std::vector<SymScalar> expressions = {
        Sum({shared, Product({shared, w}), Power(shared, SymScalar(2))}),
        Product({Sin(x), Add(y, SymScalar(4)), w}),
        Sum({w, SymScalar(1)}),
    };
    const std::vector<Pair> pairs = {{L"x", Add(w, SymScalar(1))}, {L"y", Sin(w)}};
    for (const SymScalar& e : expressions)
    {
        const std::wstring text = Text(e);
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        SymScalar oneByOne = e;
        for (const Pair& pair : pairs)
            oneByOne = oneByOne.Substitute(Var(pair.variable), pair.replacement, IntermediateVariables::Keep);
        EXPECT_EQ(Text(Substituted(e, Set(pairs), IntermediateVariables::Keep)), Text(oneByOne));
    }
}

TEST(VariableReplacementsTest, SharedSubGraphsStaySharedAndIndependentOnesAreKept)
{
    const SymScalar x = Var(L"x"), y = Var(L"y"), z = Var(L"z");
    const SymScalar shared = Add(x, y);
    const SymScalar untouched = Add(z, SymScalar(2));
    const SymScalar e = Sum({shared, Product({shared, untouched}), Power(shared, SymScalar(2))});

    const SymScalar result = Substituted(e, Set({{L"x", SymScalar(1)}, {L"y", SymScalar(2)}}), IntermediateVariables::Keep);
    EXPECT_EQ(Text(result), L"(1+2)+(1+2)*(z+2)+(1+2)^2");
    RValue* rebuilt = result.Node()->GetOperand1().Node();
    EXPECT_NE(rebuilt, shared.Node());
    EXPECT_EQ(result.Node()->GetOperand2().Node()->GetOperand1().Node(), rebuilt);
    EXPECT_EQ(result.Node()->GetOperand3().Node()->GetOperand1().Node(), rebuilt);
    EXPECT_EQ(result.Node()->GetOperand2().Node()->GetOperand2().Node(), untouched.Node());

    // Nothing depends on the set: the expression itself comes back.
    EXPECT_EQ(Substituted(e, Set({{L"v", SymScalar(1)}, {L"u", SymScalar(2)}}), IntermediateVariables::Keep).Node(),
              e.Node());
}

TEST(VariableReplacementsTest, AListIsRewrittenInOnePassThatSharesAcrossEntries)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar shared = Add(x, y);
    const SymScalar independent = Add(Var(L"z"), SymScalar(1));
    SymScalarList entries;
    entries.Append(Product({shared, SymScalar(2)}));
    entries.Append(Sin(shared));
    entries.Append(independent);

    SubstituteInEach(entries, Set({{L"x", SymScalar(3)}, {L"y", Var(L"w")}}), IntermediateVariables::Keep);
    ASSERT_EQ(entries.Count(), 3);
    EXPECT_EQ(entries.AsString(15), L"{(3+w)*2,sin((3+w)),(z+1)}");
    EXPECT_EQ(entries.CopyAt(0).Node()->GetOperand1().Node(), entries.CopyAt(1).Node()->GetOperand1().Node());
    EXPECT_EQ(entries.CopyAt(2).Node(), independent.Node());
    EXPECT_TRUE(AllMarksClear(shared));

    // An empty set changes nothing.
    const SymScalar first = entries.CopyAt(0);
    SubstituteInEach(entries, VariableReplacements(), IntermediateVariables::Keep);
    EXPECT_EQ(entries.CopyAt(0).Node(), first.Node());
}

TEST(VariableReplacementsTest, IntermediateVariablesAreKeptOrRewrittenOnce)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar u = Intermediate(L"u", Add(x, y));
    const SymScalar e = Sum({u, Product({u, x})});
    const VariableReplacements set = Set({{L"x", SymScalar(1)}, {L"y", SymScalar(2)}});

    const SymScalar kept = Substituted(e, set, IntermediateVariables::Keep);
    EXPECT_EQ(kept.Node()->GetOperand1().Node(), u.Node());
    EXPECT_EQ(Text(kept.Node()->GetOperand2()), Text(Product({u, SymScalar(1)})));

    const SymScalar rewritten = Substituted(e, set, IntermediateVariables::Rewrite);
    RVIntermediateVariable* renamed = RVIntermediateVariable::From(rewritten.Node()->GetOperand1().Node());
    ASSERT_NE(renamed, nullptr);
    EXPECT_NE(renamed, u.Node());
    EXPECT_EQ(rewritten.Node()->GetOperand2().Node()->GetOperand1().Node(), renamed);
    EXPECT_EQ(Text(renamed->Definition()), L"(1+2)");
    EXPECT_FALSE(RVIntermediateVariable::From(u.Node())->HasSubstitutionResult());
}

TEST(VariableReplacementsTest, OnlyPlainVariablesWithAReplacementEnterTheSet)
{
    VariableReplacements set;
    EXPECT_FALSE(set.Add(Add(Var(L"x"), SymScalar(1)), SymScalar(2)));
    EXPECT_FALSE(set.Add(Intermediate(L"u", Var(L"x")), SymScalar(2)));
    EXPECT_FALSE(set.Add(SymScalar(1), SymScalar(2)));
    EXPECT_TRUE(set.Empty());
    EXPECT_TRUE(set.Add(Var(L"x"), SymScalar(2)));
    EXPECT_TRUE(set.Add(Var(L"x"), SymScalar(3)));
    EXPECT_EQ(set.Size(), 1u);
    const SymScalar other = Var(L"x");
    ASSERT_NE(set.Find(other.Node()), nullptr);
    EXPECT_EQ(Text(*set.Find(other.Node())), L"2");
    EXPECT_EQ(set.Find(Var(L"y").Node()), nullptr);
}

TEST(VariableReplacementsTest, AStandInAnswersOnlyWhileItsPassIsOpen)
{
    const VariableReplacements set = Set({{L"x", SymScalar(1)}});
    const SymScalar x = Var(L"x");
    EXPECT_EQ(SubstitutionPass::Replacing(x.Node()), nullptr);
    SymScalar standIn;
    {
        SubstitutionPass pass(set, IntermediateVariables::Keep);
        standIn = pass.Variable();
        EXPECT_EQ(SubstitutionPass::Replacing(standIn.Node()), &set);
        EXPECT_EQ(SubstitutionPass::Replacing(x.Node()), nullptr);
        {
            // A single pass opened inside still leaves the stand-in answering.
            SubstitutionPass inner(x, SymScalar(2), IntermediateVariables::Keep);
            EXPECT_EQ(SubstitutionPass::Replacing(standIn.Node()), &set);
            EXPECT_EQ(SubstitutionPass::Replacing(x.Node()), nullptr);
        }
    }
    EXPECT_EQ(SubstitutionPass::Replacing(standIn.Node()), nullptr);
}

}  // namespace file_VariableReplacementsTest
