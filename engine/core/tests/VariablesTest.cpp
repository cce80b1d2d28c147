#include <gtest/gtest.h>

#include "engine/core/CanonicalComparison.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/OrderingTestNodes.h"
#include "engine/core/KRName.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/NameGenerator.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/testing/TestNodes.h"

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_VariablesTest {

using namespace orderingtest;

namespace
{
RVVariable& VariableOf(const SymScalar& scalar)
{
    RVVariable* variable = RVVariable::From(scalar.Node());
    EXPECT_NE(variable, nullptr);
    return *variable;
}

RVIntermediateVariable& IntermediateOf(const SymScalar& scalar)
{
    RVIntermediateVariable* intermediate = RVIntermediateVariable::From(scalar.Node());
    EXPECT_NE(intermediate, nullptr);
    return *intermediate;
}

KRName Name(const wchar_t* text)
{
    return KRName(std::wstring(text));
}

SymScalar Intermediate(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(std::wstring(name), definition));
}

RefCountHandle<KRBufObject> Buffer(const SymScalar& scalar)
{
    return SymExpression(scalar).WriteToBuffer();
}

// Reads a buffer back; a handle without a node when the reader refused it.
SymScalar ReadBack(const RefCountHandle<KRBufObject>& buffer, std::wstring* error = nullptr)
{
    SymExpression holder;
    std::wstring message;
    bool read = holder.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &message);
    if (error)
        *error = message;
    if (!read || !holder.Object())
        return SymScalar(static_cast<RValue*>(nullptr));
    return holder.Object()->AsScalar();
}

SymScalar RoundTrip(const SymScalar& scalar)
{
    std::wstring error;
    SymScalar read = ReadBack(Buffer(scalar), &error);
    EXPECT_TRUE(read.Node()) << std::string(error.begin(), error.end());
    return read;
}

class CountingNames : public AbstractNameGenerator
{
public:
    KRName Next() override { return Name((L"t" + std::to_wstring(++count)).c_str()); }
    int count = 0;
};

struct ScopedNames
{
    ScopedNames() { SetCurrentNameGenerator(&names); }
    ~ScopedNames() { SetCurrentNameGenerator(nullptr); }
    CountingNames names;
};

class ExportRecorder : public testcodegen::TestGenerator
{
public:
    ExportRecorder() : TestGenerator(Syntax::C) {}
    int WriteAuxiliaryFunction(const std::wstring& name, const SymScalar& definition, const SymScalar& extra,
                               IndentWriter& w) override
    {
        w.AddLine(L"export " + name + L" " + Text(definition) + L" " + Text(extra));
        return 0;
    }
};

// Counts every handle a recurse-first walk that enters definitions visits.
class CountingWalk : public RecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    bool EntersDefinedVariables() override { return false; }
    void Visit(SymScalar& handle) override { visited.push_back(handle.Node()); }
    int Seen(RValue* node) const { return static_cast<int>(std::count(visited.begin(), visited.end(), node)); }
    std::vector<RValue*> visited;
};

// The midpoint rule on [0, 1] with two samples: a numeric integral that probes its integrand
// with SymScalar::ValueAt from inside its own refresh.
class MidpointIntegral : public RValue
{
public:
    MidpointIntegral(const SymScalar& integrand, const SymScalar& variable)
        : integrand_(integrand), variable_(variable)
    {
    }
    KRReal NumericValue() override
    {
        return (integrand_.ValueAt(variable_, KRReal(0.25)) + integrand_.ValueAt(variable_, KRReal(0.75))) *
               KRReal(0.5);
    }

private:
    SymScalar integrand_;
    SymScalar variable_;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Free variables

TEST(VariablesTest, ANewVariableHoldsItsNameAndValueWithOnlyTheRefreshFlagSet)
{
    SymScalar x(Name(L"x"), KRReal(2.5), true);
    ASSERT_EQ(x.Node()->TypeCode(), RVType::Variable);
    RVVariable& variable = VariableOf(x);
    EXPECT_EQ(variable.Name(), Name(L"x"));
    EXPECT_EQ(variable.Value(), KRReal(2.5));
    EXPECT_EQ(x.CachedValue(), KRReal(2.5));
    EXPECT_TRUE(variable.ConstructionFlag());
    EXPECT_TRUE(variable.UsesOwnValue());
    EXPECT_FALSE(variable.IsAssigned() || variable.IsFixed() || variable.IsExcluded() || variable.IsBound());
    EXPECT_TRUE(variable.IsVariable() && variable.IsAnyVariable());
    EXPECT_EQ(variable.Precedence(), 0);

    SymScalar subscripted(std::wstring(L"d[1]"), KRReal(1.0), false);
    EXPECT_EQ(VariableOf(subscripted).Name(), KRName(std::wstring(L"d"), std::wstring(L"1")));
    EXPECT_FALSE(VariableOf(subscripted).ConstructionFlag());

    RVVariable empty;
    EXPECT_EQ(empty.Name(), KRName());
    EXPECT_EQ(empty.NumericValue(), KRReal(0));
    EXPECT_TRUE(empty.UsesOwnValue());
}

TEST(VariablesTest, RangeIsKeptOnlyOnceSet)
{
    SymScalar x = Var(L"x");
    KRReal minimum, maximum;
    EXPECT_FALSE(VariableOf(x).GetRange(minimum, maximum));
    x.SetRange(KRReal(-1.0), KRReal(4.0));
    ASSERT_TRUE(VariableOf(x).GetRange(minimum, maximum));
    EXPECT_EQ(minimum, KRReal(-1.0));
    EXPECT_EQ(maximum, KRReal(4.0));

    // Only a variable node takes a range.
    SymScalar number(3);
    number.SetRange(KRReal(0.0), KRReal(1.0));
    SymScalar sized(new RVStringDimensionVariable(Name(L"w"), KRReal(1.0), L"Hello"));
    sized.SetRange(KRReal(0.0), KRReal(1.0));
    EXPECT_FALSE(VariableOf(sized).GetRange(minimum, maximum));
}

TEST(VariablesTest, OfferValueRespectsTheFixedFlagAndRefreshTheOwnValueFlag)
{
    SymScalar x = Var(L"x", 1.0);
    RVVariable& variable = VariableOf(x);
    variable.OfferValue(KRReal(2.0));
    EXPECT_EQ(variable.Value(), KRReal(2.0));
    variable.SetFixed(true);
    variable.OfferValue(KRReal(3.0));
    EXPECT_EQ(variable.Value(), KRReal(2.0));
    variable.SetValue(KRReal(4.0));
    EXPECT_EQ(variable.Value(), KRReal(4.0));

    variable.Refresh();
    EXPECT_EQ(variable.CachedValue(), KRReal(4.0));
    variable.SetCachedValue(KRReal(9.0));
    variable.SetUseOwnValue(false);
    variable.Refresh();
    EXPECT_EQ(variable.CachedValue(), KRReal(9.0));
}

TEST(VariablesTest, AnAssignedExpressionTakesTheVariablesPlace)
{
    SymScalar x = Var(L"x", 1.0);
    RVVariable& variable = VariableOf(x);
    variable.AssignExpression(SymScalar(3));
    EXPECT_TRUE(variable.IsAssigned());
    EXPECT_EQ(variable.NumericValue(), KRReal(3.0));
    EXPECT_FALSE(variable.IsZero());
    variable.Refresh();
    EXPECT_EQ(variable.CachedValue(), KRReal(3.0));
    EXPECT_EQ(variable.EvaluateNode().Node()->TypeCode(), RVType::Integer);
    EXPECT_EQ(Text(variable.Substitute(x, SymScalar(7), IntermediateVariables::Keep)), L"3");
    EXPECT_EQ(variable.NumericValueAt(x, KRReal(8.0)), KRReal(3.0));
    EXPECT_EQ(Text(variable.Derivative(x)), L"0");

    // Only the engine's own syntax shows the assigned expression.
    EXPECT_EQ(variable.AsString(15), L"3");
    EXPECT_EQ(variable.AsMaple(1), L"x");
    EXPECT_EQ(variable.AsC(), L"x");

    x.AssignZero();
    EXPECT_TRUE(variable.IsZero());
    variable.ClearAssignment();
    EXPECT_FALSE(variable.IsAssigned());
    EXPECT_EQ(variable.CachedValue(), KRReal(1.0));
    EXPECT_EQ(variable.AsString(15), L"x");
    EXPECT_EQ(Text(variable.Derivative(x)), L"1");

    short numerator = 0, denominator = 0;
    EXPECT_FALSE(variable.AsMultipleOfPi(numerator, denominator));
    variable.AssignExpression(MakePi());
    EXPECT_TRUE(variable.AsMultipleOfPi(numerator, denominator));
    EXPECT_EQ(numerator, 1);
    EXPECT_EQ(denominator, 1);
}

// x + 1 as a node that evaluates to itself, so the variables inside stay in what is
// assigned instead of being replaced by their own assignments.
SymScalar PlusOne(const SymScalar& term, int* destroyed = nullptr)
{
    return SymScalar(new testnodes::TestPair(term, SymScalar(1), testnodes::kPairCode, destroyed));
}

TEST(VariablesTest, AClearedAssignmentLetsGoOfItsExpression)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    int destroyed = 0;
    VariableOf(y).AssignExpression(PlusOne(x, &destroyed));
    ASSERT_EQ(destroyed, 0);
    VariableOf(y).ClearAssignment();
    EXPECT_EQ(destroyed, 1) << "the old expression is freed with the assignment";
    EXPECT_FALSE(VariableOf(y).IsAssigned());
    EXPECT_EQ(VariableOf(y).AsString(15), L"y");

    // Nothing is left through which y would reach x: x may now be assigned through y.
    EXPECT_NO_THROW(VariableOf(x).AssignExpression(PlusOne(y)));
    EXPECT_TRUE(VariableOf(x).IsAssigned());
}

TEST(VariablesTest, AnAssignmentThatReachesTheVariableItselfIsRefused)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar(const SymScalar& x)> expression;
    };
    const Case cases[] = {
        {"directly", [](const SymScalar& x) { return PlusOne(x); }},
        {"as another node of the same name", [](const SymScalar&) { return PlusOne(Var(L"x")); }},
        {"through a chain of assigned variables",
         [](const SymScalar& x) {
             SymScalar z = Var(L"z");
             VariableOf(z).AssignExpression(PlusOne(x));
             SymScalar y = Var(L"y");
             VariableOf(y).AssignExpression(PlusOne(z));
             return PlusOne(y);
         }},
        {"through an intermediate variable's definition",
         [](const SymScalar& x) { return PlusOne(Intermediate(L"u", PlusOne(x))); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar x = Var(L"x", 1.0);
        RVVariable& variable = VariableOf(x);
        SymScalar before(5);
        variable.AssignExpression(before);
        variable.SetFixed(true);
        variable.Refresh();
        variable.SetStamp(CurrentEvaluationStamp() - 7);
        const EvaluationStamp stamp = variable.Stamp();

        SymScalar expression = c.expression(x);
        EXPECT_THROW(variable.AssignExpression(expression), AlgebraException);
        EXPECT_TRUE(variable.IsAssigned());
        EXPECT_EQ(variable.AssignedExpression().Node(), before.Node());
        EXPECT_TRUE(variable.IsFixed());
        EXPECT_EQ(variable.CachedValue(), KRReal(5.0));
        EXPECT_EQ(variable.Stamp(), stamp);
        EXPECT_EQ(variable.AsString(15), L"5");

        // An unassigned variable is refused the same way and stays unassigned.
        variable.ClearAssignment();
        EXPECT_THROW(variable.AssignExpression(c.expression(x)), AlgebraException);
        EXPECT_FALSE(variable.IsAssigned());
        EXPECT_EQ(variable.AsString(15), L"x");
    }

    // A sum evaluates its terms, and an unassigned x evaluates to itself.
    SymScalar x = Var(L"x");
    EXPECT_THROW(VariableOf(x).AssignExpression(Sum({x, SymScalar(1)})), AlgebraException);
    EXPECT_FALSE(VariableOf(x).IsAssigned());
}

TEST(VariablesTest, ARefusedAssignmentKeepsNoReferenceToItsExpression)
{
    int destroyed = 0;
    {
        SymScalar x = Var(L"x");
        try
        {
            VariableOf(x).AssignExpression(PlusOne(x, &destroyed));
            ADD_FAILURE() << "the assignment was accepted";
        }
        catch (const AlgebraException& refusal)
        {
            EXPECT_STREQ(refusal.what(), "A variable cannot be assigned an expression that contains the variable itself.");
        }
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(VariablesTest, AssignmentsWithoutACycleAreKept)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    RVVariable& variable = VariableOf(x);

    // y := x + 1, then x := y + 1 once y no longer holds x.
    VariableOf(y).AssignExpression(PlusOne(x));
    EXPECT_EQ(Text(y), L"(x+1)");
    VariableOf(y).AssignExpression(SymScalar(4));
    variable.AssignExpression(PlusOne(y));
    EXPECT_TRUE(variable.IsAssigned());
    EXPECT_EQ(Text(x), L"(4+1)");

    // Evaluation replaces an assigned variable by its expression first, so x := x + 1 on an
    // assigned x stores no reference to x.
    variable.AssignExpression(SymScalar(5));
    variable.AssignExpression(Sum({x, SymScalar(1)}));
    EXPECT_EQ(Text(x), L"5+1");
}

TEST(VariablesTest, DerivativeSubstitutionAndMarksGoByName)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar sameName = Var(L"x", 9.0);
    SymScalar y = Var(L"y", 3.0);
    RVVariable& variable = VariableOf(x);
    struct Case
    {
        SymScalar with;
        const wchar_t* derivative;
        Dependence mark;
        bool replaced;
        double valueAt5;
    };
    const Case cases[] = {
        {x, L"1", Dependence::Depends, true, 5.0},
        {sameName, L"1", Dependence::Depends, true, 5.0},
        {y, L"0", Dependence::Independent, false, 2.0},
        {SymScalar(4), L"0", Dependence::Independent, false, 2.0},
        {Intermediate(L"x", SymScalar(1)), L"0", Dependence::Independent, false, 2.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text(variable.Derivative(c.with)), c.derivative) << Text(c.with);
        variable.MarkDependence(c.with);
        EXPECT_EQ(variable.DependencyMark(), c.mark) << Text(c.with);
        SymScalar substituted = variable.Substitute(c.with, SymScalar(10), IntermediateVariables::Keep);
        if (c.replaced)
            EXPECT_EQ(Text(substituted), L"10") << Text(c.with);
        else
            EXPECT_EQ(substituted.Node(), x.Node()) << Text(c.with);
        EXPECT_EQ(variable.NumericValueAt(c.with, KRReal(5.0)), KRReal(c.valueAt5)) << Text(c.with);
    }
    EXPECT_TRUE(variable.NameEquals(sameName.Node()));
    EXPECT_FALSE(variable.NameEquals(SymScalar(1).Node()));
}

TEST(VariablesTest, OwnLevelOrderIsByNameAndDefersToProductsAndPowers)
{
    SymScalar x = Var(L"x");
    RVVariable& variable = VariableOf(x);
    EXPECT_EQ(variable.CanonicalCompare(Var(L"y").Node()), Order::Before);
    EXPECT_EQ(variable.CanonicalCompare(Var(L"a").Node()), Order::After);
    EXPECT_EQ(variable.CanonicalCompare(Var(L"x").Node()), Order::Equal);
    EXPECT_EQ(variable.CanonicalCompare(SymScalar(5).Node()), Order::After);
    SymScalar product = Product({x, SymScalar(2)});
    EXPECT_EQ(variable.CanonicalCompare(product.Node()), Reversed(product.Node()->CanonicalCompare(x.Node())));

    EXPECT_TRUE(variable.IsPowerOf(Var(L"x")));
    EXPECT_FALSE(variable.IsPowerOf(Var(L"y")));
}

TEST(VariablesTest, PrintsItsNameInEverySyntax)
{
    SymScalar x(KRName(std::wstring(L"r"), std::wstring(L"2")), KRReal(1.0), false);
    RValue* node = x.Node();
    const AbstractName& name = VariableOf(x).Name().Name();
    testcodegen::TestGenerator generator(Syntax::C);
    struct Case
    {
        const char* syntax;
        std::function<std::wstring()> print;
        std::wstring expected;
    };
    const Case cases[] = {
        {"engine", [&] { return node->AsString(15); }, name.AsString()},
        {"Mathematica 1", [&] { return node->AsMathematica(1); }, name.AsMathematica(true)},
        {"Mathematica 0", [&] { return node->AsMathematica(0); }, name.AsMathematica(false)},
        {"Maple 1", [&] { return node->AsMaple(1); }, name.AsMaple(true)},
        {"Maple 0", [&] { return node->AsMaple(0); }, name.AsMaple(false)},
        {"MuPAD", [&] { return node->AsMuPAD(1); }, name.AsMuPAD(true)},
        {"Derive", [&] { return node->AsDerive(0); }, name.AsDerive(false)},
        {"Maxima", [&] { return node->AsMaxima(1); }, name.AsMaxima(true)},
        {"NSpire", [&] { return node->AsNSpire(1); }, name.AsNSpire(true)},
        {"Java", [&] { return node->AsJava(0); }, name.AsJava()},
        {"C", [&] { return node->AsC(); }, name.AsC()},
        {"C#", [&] { return node->AsCSharp(); }, name.AsC()},
        {"VB", [&] { return node->AsVB(1); }, name.AsC()},
        {"code", [&] { return node->AsCode(generator); }, name.AsC()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.print(), c.expected) << c.syntax;
    EXPECT_NE(name.AsMaple(true), name.AsMaple(false));

    // An infinite value changes nothing: the name is printed, not "infinity".
    SymScalar far = Var(L"far");
    far.SetValue(KRReal().SetKind(KRReal::PlusInfinity));
    EXPECT_EQ(far.Node()->AsMuPAD(1), L"far");
    EXPECT_EQ(far.Node()->AsDerive(1), L"far");
}

TEST(VariablesTest, ContentMarkupCarriesTheValueOnRequestAndEscapesTheName)
{
    SymScalar x = Var(L"x", 2.5);
    MathMLOptions values;
    values.variableValues = 1;
    MathMLOptions plain;
    EXPECT_EQ(x.Node()->AsMathMLContent(&values), L"<ci variable-value = \"2.5\">x</ci>");
    EXPECT_EQ(x.Node()->AsMathMLContent(&plain), L"<ci>x</ci>");
    EXPECT_EQ(x.Node()->AsMathMLContent(nullptr), L"<ci>x</ci>");

    SymScalar awkward = Var(L"a<b&c\"", 1.0);
    EXPECT_EQ(awkward.Node()->AsMathMLContent(&plain), L"<ci>a&lt;b&amp;c&quot;</ci>");

    // An intermediate variable is the very element of its variable.
    SymScalar u = Intermediate(L"u", SymScalar(4));
    EXPECT_EQ(u.Node()->AsMathMLContent(&values), L"<ci variable-value = \"4\">u</ci>");
    EXPECT_EQ(u.Node()->AsMathMLContent(&values), IntermediateOf(u).Variable().Node()->AsMathMLContent(&values));
}

TEST(VariablesTest, DeepCloneCopiesEveryFieldAndSharesTheAssignedExpression)
{
    SymScalar x = Var(L"x", 1.5);
    RVVariable& variable = VariableOf(x);
    variable.SetFixed(true);
    variable.SetExcluded(true);
    variable.SetBound(true);
    variable.SetSignHint(KnownSign::UnsignedAngle);
    variable.SetDependencyMark(Dependence::Independent);
    variable.SetRange(KRReal(0.0), KRReal(2.0));
    variable.AssignExpression(SymScalar(KRReal(0.25)));

    EXPECT_EQ(variable.Clone(), &variable);
    SymScalar copy(variable.DeepClone());
    ASSERT_NE(copy.Node(), x.Node());
    RVVariable& cloned = VariableOf(copy);
    EXPECT_EQ(cloned.Name(), variable.Name());
    EXPECT_EQ(cloned.Value(), KRReal(1.5));
    EXPECT_TRUE(cloned.IsFixed() && cloned.IsExcluded() && cloned.IsBound() && cloned.IsAssigned());
    EXPECT_EQ(cloned.SignHint(), KnownSign::UnsignedAngle);
    EXPECT_EQ(cloned.DependencyMark(), Dependence::Independent);
    EXPECT_EQ(cloned.AssignedExpression().Node(), variable.AssignedExpression().Node());
    KRReal minimum, maximum;
    EXPECT_TRUE(cloned.GetRange(minimum, maximum));

    SymScalar sized(new RVStringDimensionVariable(Name(L"w"), KRReal(2.0), L"Hello"));
    SymScalar sizedCopy(sized.Node()->DeepClone());
    RVStringDimensionVariable* sizedClone = RVStringDimensionVariable::From(sizedCopy.Node());
    ASSERT_NE(sizedClone, nullptr);
    EXPECT_EQ(sizedClone->Text(), L"Hello");
    EXPECT_EQ(sizedClone->TypeCode(), RVType::StringDimensionVariable);
}

TEST(VariablesTest, TraverseHandsOnTheAssignedExpression)
{
    SymScalar x = Var(L"x");
    SymScalar value(KRReal(2.0));
    VariableOf(x).AssignExpression(value);
    CountingWalk walk;
    walk.Apply(x);
    ASSERT_EQ(walk.visited.size(), 2u);
    EXPECT_EQ(walk.visited[0], VariableOf(x).AssignedExpression().Node());
    EXPECT_EQ(walk.visited[1], x.Node());
}

// ---------------------------------------------------------------------------------------
// Serialisation

TEST(VariablesTest, AVariableReadBackKeepsNameValueFlagsAndAssignmentButNotItsRange)
{
    SymScalar x(KRName(std::wstring(L"x"), std::wstring(L"1")), KRReal(2.5), true);
    RVVariable& variable = VariableOf(x);
    variable.SetFixed(true);
    variable.SetBound(true);
    variable.SetSignHint(KnownSign::UnsignedAngle);
    variable.SetRange(KRReal(0.0), KRReal(1.0));
    variable.AssignExpression(SymScalar(7));

    SymScalar read = RoundTrip(x);
    ASSERT_TRUE(read.Node());
    ASSERT_NE(read.Node(), x.Node());
    RVVariable& back = VariableOf(read);
    EXPECT_EQ(back.TypeCode(), RVType::Variable);
    EXPECT_EQ(back.Name(), variable.Name());
    EXPECT_EQ(back.Value(), KRReal(2.5));
    EXPECT_TRUE(back.IsAssigned() && back.IsFixed() && back.IsBound() && back.ConstructionFlag());
    EXPECT_FALSE(back.IsExcluded());
    EXPECT_TRUE(back.UsesOwnValue());
    EXPECT_EQ(back.SignHint(), KnownSign::UnsignedAngle);
    EXPECT_EQ(Text(back.AssignedExpression()), L"7");
    KRReal minimum, maximum;
    EXPECT_FALSE(back.GetRange(minimum, maximum));

    // Every value kind survives.
    SymScalar far = Var(L"far");
    far.SetValue(KRReal().SetKind(KRReal::MinusInfinity));
    SymScalar farBack = RoundTrip(far);
    ASSERT_TRUE(farBack.Node());
    EXPECT_EQ(VariableOf(farBack).Value().kind, KRReal::MinusInfinity);
}

TEST(VariablesTest, AVariableStoredUnassignedKeepsNoExpression)
{
    // Older files kept a cleared assignment's expression; read back, it is let go of.
    SymScalar x = Var(L"x", 1.0);
    VariableOf(x).AssignExpression(SymScalar(7));
    RefCountHandle<KRBufObject> buffer = Buffer(x);
    // The flags are int32 words (assigned, excluded, fixed, ...): the byte that tells a fixed
    // variable apart finds them.
    VariableOf(x).SetFixed(true);
    RefCountHandle<KRBufObject> fixed = Buffer(x);
    ASSERT_EQ(buffer->GetLength(), fixed->GetLength());
    std::size_t at = 0;
    while (at < static_cast<std::size_t>(buffer->GetLength()) && buffer->GetData()[at] == fixed->GetData()[at])
        ++at;
    ASSERT_GE(at, 8u);
    ASSERT_EQ(buffer->GetData()[at - 8], 1) << "the assigned flag";
    buffer->GetData()[at - 8] = 0;

    SymScalar read = ReadBack(buffer);
    ASSERT_TRUE(read.Node());
    EXPECT_FALSE(VariableOf(read).IsAssigned());
    EXPECT_EQ(Text(VariableOf(read).AssignedExpression()), L"0");
}

TEST(VariablesTest, AVariableMarkedAssignedWithoutAnExpressionFailsTheReader)
{
    // Unassigned x: header (length, N + 1), holder kind, scalar (kind, value, reference 1), the
    // variable's record (type, sign hint, five flags, then its expression as a scalar naming
    // object 2, the integer 0, 15 bytes), its name and value.
    SymScalar x = Var(L"x", 1.0);
    RefCountHandle<KRBufObject> buffer = Buffer(x);
    const std::uint8_t* data = buffer->GetData();
    ASSERT_EQ(data[4], 3);
    ASSERT_EQ(data[28], RVType::Variable);
    ASSERT_EQ(data[68], 2);
    ASSERT_EQ(data[72], RVType::Integer);
    // The same record marked assigned, its expression a null reference.
    std::vector<std::uint8_t> bytes(data, data + 68);
    bytes.insert(bytes.end(), 4, 0);
    bytes.insert(bytes.end(), data + 87, data + buffer->GetLength());
    bytes[4] = 2;
    bytes[36] = 1;
    RefCountHandle<KRBufObject> contradiction(new KRBufObject(static_cast<std::int32_t>(bytes.size())));
    std::copy(bytes.begin(), bytes.end(), contradiction->GetData());

    std::wstring error;
    EXPECT_FALSE(ReadBack(contradiction, &error).Node());
    EXPECT_NE(error.find(L"assigned"), std::wstring::npos);
    // Marked unassigned, the same bytes are a plain variable.
    bytes[36] = 0;
    std::copy(bytes.begin(), bytes.end(), contradiction->GetData());
    SymScalar read = ReadBack(contradiction, &error);
    ASSERT_TRUE(read.Node());
    EXPECT_FALSE(VariableOf(read).IsAssigned());
}

TEST(VariablesTest, AStringDimensionVariableReadBackKeepsItsText)
{
    SymScalar sized(new RVStringDimensionVariable(Name(L"w"), KRReal(12.0), L"Größe 𝑥"));
    SymScalar read = RoundTrip(sized);
    RVStringDimensionVariable* back = RVStringDimensionVariable::From(read.Node());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Text(), L"Größe 𝑥");
    EXPECT_EQ(back->Name(), Name(L"w"));
    EXPECT_EQ(back->Value(), KRReal(12.0));
}

TEST(VariablesTest, AValueOfUnknownKindFailsTheReader)
{
    SymScalar x = Var(L"x", 1.0);
    RefCountHandle<KRBufObject> buffer = Buffer(x);
    // The variable is the last record: its value kind and double end the buffer.
    std::uint8_t* kind = buffer->GetData() + buffer->GetLength() - 12;
    kind[0] = 9;
    std::wstring error;
    EXPECT_FALSE(ReadBack(buffer, &error).Node());
    EXPECT_FALSE(error.empty());
}

TEST(VariablesTest, IntermediateVariablesReadBackAsPlainIntermediateVariables)
{
    SymScalar u = Var(L"u", 3.0);
    SymScalar definition = SymScalar(new Adder(SymScalar(1), SymScalar(2)));
    struct Case
    {
        SymScalar intermediate;
        std::int32_t kindRead;
    };
    const Case cases[] = {
        {SymScalar(new RVIntermediateVariable(u, SymScalar(3), 7)), 1},
        {SymScalar(new RVIntermediateVariable(u, SymScalar(3), 0)), 0},
        {SymScalar(new RVIntermediateVariableForFunctionExport(u, SymScalar(3), Var(L"t"))), 0},
    };
    for (const Case& c : cases)
    {
        SymScalar read = RoundTrip(c.intermediate);
        ASSERT_TRUE(read.Node());
        EXPECT_EQ(DynamicType(read.Node()), typeid(RVIntermediateVariable));
        RVIntermediateVariable& back = IntermediateOf(read);
        EXPECT_EQ(back.KindFlag(), c.kindRead);
        EXPECT_EQ(VariableOf(back.Variable()).Name(), Name(L"u"));
        EXPECT_EQ(Text(back.Definition()), L"3");
    }
}

// ---------------------------------------------------------------------------------------
// Intermediate variables

TEST(VariablesTest, AnIntermediateVariableEvaluatesToItsDefinitionAndPrintsAsItsName)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar definition(new Doubler(x));
    SymScalar u = Intermediate(L"u", definition);
    RVIntermediateVariable& intermediate = IntermediateOf(u);
    EXPECT_EQ(VariableOf(intermediate.Variable()).Name(), Name(L"u"));
    EXPECT_EQ(VariableOf(intermediate.Variable()).Value(), KRReal(4.0));
    EXPECT_FALSE(VariableOf(intermediate.Variable()).ConstructionFlag());
    EXPECT_EQ(intermediate.KindFlag(), 0);
    EXPECT_EQ(intermediate.NumericValue(), KRReal(4.0));
    EXPECT_TRUE(intermediate.IsAnyVariable());
    EXPECT_FALSE(intermediate.IsVariable());

    EXPECT_EQ(u.Node()->AsString(15), L"u");
    EXPECT_EQ(u.Node()->AsMaple(1), L"u");
    EXPECT_EQ(u.Node()->AsC(), L"u");
    EXPECT_EQ(u.Node()->AsMuPAD(1), L"u");

    // A refresh brings a stale definition up to date first.
    VariableOf(x).SetValue(KRReal(5.0));
    AdvanceEvaluationCounter();
    u.Node()->RefreshIfStale();
    EXPECT_EQ(u.Node()->CachedValue(), KRReal(10.0));
    EXPECT_EQ(definition.Node()->Stamp(), CurrentEvaluationStamp());
}

TEST(VariablesTest, DefinitionLinesInEverySyntax)
{
    SymScalar u(KRName(std::wstring(L"d"), std::wstring(L"1")), KRReal(3.0), false);
    SymScalar intermediateHandle(new RVIntermediateVariable(u, SymScalar(3), 0));
    RVIntermediateVariable& intermediate = IntermediateOf(intermediateHandle);
    const AbstractName& name = VariableOf(u).Name().Name();
    EXPECT_EQ(intermediate.MapleDefinition(), name.AsMaple(false) + L" := 3");
    EXPECT_EQ(intermediate.MathematicaDefinition(), name.AsMathematica(false) + L" = 3");
    EXPECT_EQ(intermediate.MuPADDefinition(), name.AsMuPAD(false) + L" := 3");
    EXPECT_EQ(intermediate.DeriveDefinition(), name.AsDerive(false) + L" := 3");
    EXPECT_EQ(intermediate.MaximaDefinition(), name.AsMaxima(false) + L" : 3");
    EXPECT_EQ(intermediate.NSpireDefinition(), name.AsNSpire(false) + L" := 3");

    testcodegen::TestGenerator generator(Syntax::C);
    EXPECT_EQ(intermediate.CodeDefinition(generator),
              name.AsC() + generator.AssignmentOperator() + intermediate.Definition().Node()->AsCode(generator));

    ExportRecorder exporter;
    RVIntermediateVariableForFunctionExport exported(u, SymScalar(3), Var(L"t"));
    EXPECT_EQ(exported.CodeDefinition(exporter), L"export " + name.AsC() + L" 3 t\n");
    EXPECT_EQ(exported.TypeCode(), RVType::IntermediateVariable);
}

TEST(VariablesTest, IntermediateDependenceAndValueAtAVariable)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 1.0);
    SymScalar definition(new Doubler(x));
    SymScalar u = Intermediate(L"u", definition);
    RVIntermediateVariable& intermediate = IntermediateOf(u);

    intermediate.MarkDependence(x);
    EXPECT_EQ(intermediate.DependencyMark(), Dependence::Depends);
    // A mark once set stays for the pass.
    intermediate.MarkDependence(y);
    EXPECT_EQ(intermediate.DependencyMark(), Dependence::Depends);

    SymScalar v = Intermediate(L"v", SymScalar(new Doubler(x)));
    IntermediateOf(v).MarkDependence(y);
    EXPECT_EQ(IntermediateOf(v).DependencyMark(), Dependence::Independent);
    SymScalar w = Intermediate(L"w", SymScalar(1));
    IntermediateOf(w).MarkDependence(w);
    EXPECT_EQ(IntermediateOf(w).DependencyMark(), Dependence::Depends);

    EXPECT_EQ(intermediate.NumericValueAt(x, KRReal(3.0)), KRReal(6.0));
    EXPECT_EQ(intermediate.NumericValueAt(u, KRReal(3.0)), KRReal(3.0));
    EXPECT_EQ(intermediate.NumericValueAt(y, KRReal(3.0)), KRReal(4.0));
}

TEST(VariablesTest, TheDerivativeOfAnIntermediateVariableIsNamedAfterIt)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar u = Intermediate(L"u", SymScalar(new Doubler(x)));
    RVIntermediateVariable& intermediate = IntermediateOf(u);

    EXPECT_EQ(Text(intermediate.Derivative(u)), L"1");
    // Not a variable: the definition's derivative, without a name.
    EXPECT_EQ(Text(intermediate.Derivative(SymScalar(3))), L"2");

    SymScalar derivative = intermediate.Derivative(x);
    RVIntermediateVariable& named = IntermediateOf(derivative);
    EXPECT_EQ(VariableOf(named.Variable()).Name(), KRName(Name(L"u")->Differentiate(Name(L"x"))));
    EXPECT_EQ(VariableOf(named.Variable()).Value(), KRReal(0));
    EXPECT_EQ(Text(named.Definition()), L"2");
    EXPECT_EQ(named.KindFlag(), 0);

    {
        ScopedNames names;
        SymScalar generated = intermediate.Derivative(x);
        EXPECT_EQ(VariableOf(IntermediateOf(generated).Variable()).Name(), Name(L"t1"));
        EXPECT_EQ(Text(IntermediateOf(generated).Definition()), L"2");
    }

    intermediate.SetDependencyMark(Dependence::Independent);
    EXPECT_EQ(Text(intermediate.Derivative(x)), L"0");
}

TEST(VariablesTest, SubstitutionIntoAnIntermediateVariable)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 5.0);
    SymScalar u = Intermediate(L"u", x);
    RVIntermediateVariable& intermediate = IntermediateOf(u);

    EXPECT_EQ(intermediate.Substitute(x, y, IntermediateVariables::Keep).Node(), u.Node());
    EXPECT_EQ(intermediate.Substitute(u, y, IntermediateVariables::Rewrite).Node(), y.Node());

    SymScalar first = intermediate.Substitute(x, y, IntermediateVariables::Rewrite);
    RVIntermediateVariable& result = IntermediateOf(first);
    EXPECT_EQ(result.Definition().Node(), y.Node());
    EXPECT_EQ(VariableOf(result.Variable()).Name(), KRName(new IndexedName(Name(L"u"), 0)));
    EXPECT_EQ(intermediate.RenameCount(), 1);
    // The same pass gets the same node.
    EXPECT_EQ(intermediate.Substitute(x, y, IntermediateVariables::Rewrite).Node(), first.Node());

    // The next pass renames again, or asks the name generator.
    intermediate.ClearSubstitutionResult();
    SymScalar second = intermediate.Substitute(x, SymScalar(4), IntermediateVariables::Rewrite);
    EXPECT_EQ(VariableOf(IntermediateOf(second).Variable()).Name(), KRName(new IndexedName(Name(L"u"), 1)));
    intermediate.ClearSubstitutionResult();
    {
        ScopedNames names;
        SymScalar third = intermediate.Substitute(x, y, IntermediateVariables::Rewrite);
        EXPECT_EQ(VariableOf(IntermediateOf(third).Variable()).Name(), Name(L"t1"));
    }

    // A derivative name renames its parts instead.
    SymScalar named(KRName(Name(L"f")->Differentiate(Name(L"x"))), KRReal(0), false);
    SymScalar derivative(new RVIntermediateVariable(named, x, 0));
    SymScalar renamed = derivative.Node()->Substitute(x, y, IntermediateVariables::Rewrite);
    EXPECT_EQ(VariableOf(IntermediateOf(renamed).Variable()).Name(), KRName(Name(L"f")->Differentiate(Name(L"y"))));
    EXPECT_EQ(IntermediateOf(derivative).RenameCount(), 0);

    intermediate.SetDependencyMark(Dependence::Independent);
    EXPECT_EQ(intermediate.Substitute(x, y, IntermediateVariables::Rewrite).Node(), u.Node());
}

TEST(VariablesTest, DeepCloneOfAnIntermediateVariableCopiesVariableAndDefinition)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar u(new RVIntermediateVariable(Var(L"u", 4.0), x, 5));
    SymScalar copy(u.Node()->DeepClone());
    RVIntermediateVariable& original = IntermediateOf(u);
    RVIntermediateVariable& cloned = IntermediateOf(copy);
    EXPECT_NE(cloned.Variable().Node(), original.Variable().Node());
    EXPECT_EQ(VariableOf(cloned.Variable()).Name(), Name(L"u"));
    EXPECT_NE(cloned.Definition().Node(), x.Node());
    EXPECT_EQ(VariableOf(cloned.Definition()).Name(), Name(L"x"));
    EXPECT_EQ(cloned.KindFlag(), 0);
}

TEST(VariablesTest, AWalkEntersADefinitionOnce)
{
    SymScalar x = Var(L"x");
    SymScalar definition(new Doubler(x));
    SymScalar u = Intermediate(L"u", definition);
    CountingWalk walk;
    walk.Apply(u);
    EXPECT_EQ(walk.Seen(definition.Node()), 1);
    EXPECT_EQ(walk.Seen(u.Node()), 1);
}

// ---------------------------------------------------------------------------------------
// Numeric evaluation at a point

TEST(VariablesTest, ValueAtANonVariableIsZeroAndLeavesTheCounter)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar twice(new Doubler(x));
    EvaluationStamp before = CurrentEvaluationStamp();
    EXPECT_EQ(twice.ValueAt(SymScalar(3), KRReal(4.0)), KRReal(0));
    EXPECT_EQ(twice.ValueAt(Intermediate(L"u", x), KRReal(4.0)), KRReal(0));
    EXPECT_EQ(CurrentEvaluationStamp(), before);
}

TEST(VariablesTest, ValueAtEvaluatesAndPutsTheVariableBack)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar twice(new Doubler(x));
    RVVariable& variable = VariableOf(x);
    // As an enclosing evaluation left the variable.
    EvaluationStamp outer = AdvanceEvaluationCounter();
    variable.SetCachedValue(KRReal(7.0));
    variable.SetStamp(outer);
    variable.SetUseOwnValue(false);

    EXPECT_EQ(twice.ValueAt(x, KRReal(3.0)), KRReal(6.0));
    EXPECT_EQ(x.ValueAt(x, KRReal(3.0)), KRReal(3.0));
    EXPECT_EQ(variable.CachedValue(), KRReal(7.0));
    EXPECT_EQ(variable.Stamp(), outer);
    EXPECT_FALSE(variable.UsesOwnValue());
    EXPECT_GT(CurrentEvaluationStamp(), outer);

    variable.SetUseOwnValue(true);
    EXPECT_EQ(twice.ValueAt(x, KRReal(-1.0)), KRReal(-2.0));
    EXPECT_TRUE(variable.UsesOwnValue());
}

TEST(VariablesTest, AProbeInsideARefreshDoesNotLeakIntoIt)
{
    // integral(x, 0, 1) + x at x = 5 is 5.5 whichever operand refreshes first.
    SymScalar x = Var(L"x", 0.0);
    SymScalar integral(new MidpointIntegral(x, x));
    const SymScalar roots[] = {SymScalar(new Adder(integral, x)), SymScalar(new Adder(x, integral))};
    for (const SymScalar& root : roots)
    {
        SymScalar copy = root;
        EXPECT_EQ(copy.ValueAt(x, KRReal(5.0)), KRReal(5.5));
    }

    // The same with several values stored at once.
    SymScalar y = Var(L"y", 0.0);
    SymScalar mixed(new Adder(y, SymScalar(new MidpointIntegral(x, x))));
    const SymScalar variables[] = {x, y};
    const KRReal values[] = {KRReal(5.0), KRReal(3.0)};
    EXPECT_EQ(mixed.ValueAtMany(variables, values, 2), KRReal(3.5));
    EXPECT_TRUE(VariableOf(y).UsesOwnValue());
}

TEST(VariablesTest, AProbeLeavesNoFreshValueForTheRestOfAPass)
{
    // 2x is shared by the probed expression and by 2x + x.
    SymScalar x = Var(L"x", 5.0);
    SymScalar shared(new Doubler(x));
    SymScalar other(new Adder(shared, x));
    AdvanceEvaluationCounter();
    EXPECT_EQ(shared.ValueAt(x, KRReal(1.0)), KRReal(2.0));
    other.Node()->RefreshIfStale();
    EXPECT_EQ(other.Node()->CachedValue(), KRReal(15.0));
}

TEST(VariablesTest, ValueAtManyStoresEveryValueAndPutsThemBack)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 1.0);
    SymScalar sum(new Adder(x, SymScalar(new Doubler(y))));
    const SymScalar variables[] = {x, y, x};
    const KRReal values[] = {KRReal(2.0), KRReal(3.0), KRReal(4.0)};
    EXPECT_EQ(sum.ValueAtMany(variables, values, 3), KRReal(10.0));
    EXPECT_EQ(sum.ValueAtMany(variables, values, 2), KRReal(8.0));
    EXPECT_EQ(x.Node()->CachedValue(), KRReal(0));
    EXPECT_TRUE(VariableOf(x).UsesOwnValue());
    EXPECT_TRUE(VariableOf(y).UsesOwnValue());
}

TEST(VariablesTest, ValueAtManyWithoutArraysStoresNothing)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar twice(new Doubler(x));
    const SymScalar variables[] = {x};
    const KRReal values[] = {KRReal(3.0)};
    struct Case
    {
        const SymScalar* variables;
        const KRReal* values;
        int count;
    };
    const Case cases[] = {
        {nullptr, values, 1},
        {variables, nullptr, 1},
        {nullptr, nullptr, 5},
        {variables, values, -1},
        {variables, values, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twice.ValueAtMany(c.variables, c.values, c.count), KRReal(2.0)) << c.count;
}

}  // namespace file_VariablesTest
