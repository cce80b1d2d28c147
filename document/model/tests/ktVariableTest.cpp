// The document's variables and functions: the variables' ranges, texts and animation rate;
// the containers against the real facade's variable engine (new variables with their ranges,
// variables the engine drops, pushes one by one and all at once, the functions and their
// definitions); and the document operations over them.

#include "document/testing/DocumentFramework.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/UserFunctionBuilding.h"

#include <limits>

namespace file_ktVariableTest {

using namespace algebra_building;

KRReal Number(double x)
{
    return KRReal(x);
}

KRReal NonFinite(int kind)
{
    KRReal x;
    x.SetKind(kind);
    return x;
}

// The engine's variable of that name: its number and mode byte; false when the engine has none.
bool EngineVariable(ktDoc* document, const std::wstring& name, double& value, int& mode)
{
    VariableArray variables;
    document->GetEngineVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
    {
        if (variables.GetName(i).AsString() != name)
            continue;
        KRReal number;
        variables.GetValue(i, number);
        value = number.value;
        mode = variables.GetMode(i);
        return true;
    }
    return false;
}

// The engine's function of that name at the argument; NaN when it has none.
double EngineFunctionAt(ktDoc* document, const std::wstring& name, double argument)
{
    FunctionArray functions;
    document->GetEngineFunctions(functions);
    for (int i = 0; i < functions.Count(); ++i)
        if (functions.GetName(i).AsString() == name)
            return functions.GetFunction(i)->ApplyNumeric(KRReal(argument)).value;
    return std::numeric_limits<double>::quiet_NaN();
}

SymFunction UserFunction(const wchar_t* name, const SymScalar& body)
{
    return algebra_building::UserFunction(name, body, FunctionParameter());
}

// A document whose figure ties variables to distances between a pinned origin and free points.
struct VariableFigure : DocumentFramework
{
    ktDoc* document = NewDocument();
    Corvane* engine = document->GetEngine();
    KRGObject origin;

    VariableFigure()
    {
        origin = engine->AddPoint(Real(0), Real(0), true);
        origin->anchor_flags = anchor_flag::Fixed;
        // Settled, so that a later resolve does not register the variables (and functions)
        // anew.
        engine->ResolveConstraints();
    }
    // The refreshes mark the document modified; closing it must not ask to save.
    ~VariableFigure() override { document->Modify(false); }

    // A new point whose x coordinate is the value (a variable, usually) and whose y is 0; it
    // starts where the value puts it.
    KRGObject Distance(const SymScalar& value)
    {
        const KRGObject point = engine->AddPoint(SymScalar(value.CachedValue()), Real(0), true);
        const KRGObject edge = engine->AddCoordinates(point, value, Int(0));
        engine->ResolveConstraints();
        return edge;
    }

    ktVariableContainer& Variables() { return document->GetVariableContainer(); }
    ktFunctionContainer& Functions() { return document->GetFunctionContainer(); }
    bool Has(const std::wstring& name) { return Variables().GetEntries().count(name) != 0; }
};

void ExpectRange(const ktVariable& variable, double minimum, double maximum)
{
    EXPECT_EQ(variable.minimum, Number(minimum));
    EXPECT_EQ(variable.maximum, Number(maximum));
}

TEST(Variables, ANewVariablesRangeFollowsItsValue)
{
    struct Case
    {
        const char* what;
        KRReal value;
        double minimum, maximum;
    };
    const Case cases[] = {
        {"positive", Number(3), 0, 6},
        {"negative", Number(-3), -6, 0},
        {"zero", Number(0), 0, 1},
        {"indeterminate", NonFinite(KRReal::Indeterminate), 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ktVariable variable(KRName(std::wstring(L"a")), SymScalar(c.value), false);
        ExpectRange(variable, c.minimum, c.maximum);
        EXPECT_EQ(variable.animationMode, ktAnimationMode::Once);
        EXPECT_EQ(variable.animationDuration, 4);
        EXPECT_EQ(variable.stale, 0);
    }
    // What a name without a variable stands for.
    const ktVariable empty;
    EXPECT_EQ(empty.name.AsString(), L"");
    ExpectRange(empty, 0, 1);
    EXPECT_FALSE(empty.locked);
}

TEST(Variables, TheAnimationRateIsTheRangeOverTheDurationInMilliseconds)
{
    struct Case
    {
        double minimum, maximum;
        std::int32_t seconds;
        double rate;
    };
    for (const Case& c : {Case{1, 4, 2, 0.0015}, Case{0, 8, 4, 0.002}, Case{1, 4, 0, 0}, Case{1, 4, -3, 0}})
    {
        SCOPED_TRACE(c.seconds);
        ktVariable variable;
        variable.minimum = Number(c.minimum);
        variable.maximum = Number(c.maximum);
        variable.animationDuration = c.seconds;
        EXPECT_NEAR(variable.GetAnimationRate().value, c.rate, 1e-15);
        EXPECT_EQ(variable.GetAnimationRate().kind, KRReal::Finite);
    }
}

TEST(Variables, TextsUseTheVariablesNumberFormat)
{
    ktVariable variable(KRName(std::wstring(L"a")), SymScalar(Number(1.0 / 3.0)), false);
    variable.displayProperties.SetDecimalDigits(8);
    variable.displayProperties.SetPrecisionType(0);
    EXPECT_EQ(variable.GetValueText(), "0.33333333");
    EXPECT_EQ(variable.GetMinimumText(), wxString(KRReal(0.0).AsString(8)));
    EXPECT_EQ(variable.GetMaximumText(), "0.66666667");
    EXPECT_EQ(variable.GetLockedText(), "-");
    variable.locked = true;
    EXPECT_EQ(variable.GetLockedText(), "+");

    // Values from files that are no finite number print as the number printer has them.
    for (const int kind : {KRReal::PlusInfinity, KRReal::MinusInfinity, KRReal::Indeterminate})
    {
        SCOPED_TRACE(kind);
        variable.value = SymScalar(NonFinite(kind));
        EXPECT_EQ(variable.GetValueText(), wxString(NonFinite(kind).AsString(8)));
        EXPECT_FALSE(variable.GetValueText().empty());
    }
    // The base part of a variable prints the same.
    EXPECT_EQ(ktBaseVariable(variable).GetValueText(), variable.GetValueText());
}

TEST_F(VariableFigure, ANewEngineVariableGetsADefaultRangeUnlessTheEngineHasOne)
{
    SymScalar ranged = Var(L"r", 3.0);
    ranged.SetRange(Number(1), Number(9));
    struct Case
    {
        const wchar_t* name;
        SymScalar value;
        double minimum, maximum;
    };
    const Case cases[] = {
        {L"z", Var(L"z", 0.0), 0, 1},
        {L"p", Var(L"p", 5.0), 2.5, 10},
        {L"n", Var(L"n", -4.0), -8, -2},
        {L"r", ranged, 1, 9},
    };
    for (const Case& c : cases)
        Distance(c.value);
    // The engine told the document, whose handler refreshed the variables.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << wxString(c.name));
        ASSERT_TRUE(Has(c.name));
        const ktVariable& variable = Variables().FindVariable(c.name);
        EXPECT_EQ(variable.name.AsString(), c.name);
        ExpectRange(variable, c.minimum, c.maximum);
        double value = 0;
        int mode = 0;
        ASSERT_TRUE(EngineVariable(document, c.name, value, mode));
        EXPECT_EQ(variable.value.CachedValue(), Number(value));
    }
    // The containers list their names in the order of their UTF-16 code units.
    std::wstring order;
    for (const auto& [name, variable] : Variables().GetEntries())
        order += name;
    EXPECT_EQ(order, L"nprz");
}

TEST_F(VariableFigure, RefreshDropsWhatTheEngineDroppedAndKeepsWhatTheUserSet)
{
    const KRGObject dropped = Distance(Var(L"d", 2.0));
    Distance(Var(L"e", 3.0));
    ASSERT_TRUE(Has(L"d"));
    ktVariable& kept = Variables().FindVariable(L"e");
    kept.minimum = Number(-1);
    kept.maximum = Number(11);
    kept.animationMode = ktAnimationMode::ContinuousPingPong;
    kept.animationDuration = 9;
    kept.displayProperties.SetDecimalDigits(3);
    const int format = kept.displayProperties.GetNumberFormat(DisplayKind::Math);

    document->Modify(false);
    engine->RemoveObject(dropped, nullptr, true);
    engine->UpdateVariables(false);
    EXPECT_FALSE(Has(L"d"));
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(Has(L"e"));
    const ktVariable& e = Variables().FindVariable(L"e");
    ExpectRange(e, -1, 11);
    EXPECT_EQ(e.animationMode, ktAnimationMode::ContinuousPingPong);
    EXPECT_EQ(e.animationDuration, 9);
    EXPECT_EQ(e.displayProperties.GetNumberFormat(DisplayKind::Math), format);
    EXPECT_EQ(e.stale, 0);

    // A refresh by hand does the same.
    document->Modify(false);
    Variables().Refresh();
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Variables().Count(), 1);
}

// A document without variables before or after a refresh has nothing that changed: a command
// that built nothing must not leave a new document asking to be saved. The last variable
// dropped is a change.
TEST_F(VariableFigure, ARefreshWithNoVariablesBeforeOrAfterLeavesTheDocumentUnmodified)
{
    document->Modify(false);
    Variables().Refresh();
    document->GetFunctionContainer().Refresh();
    EXPECT_FALSE(document->IsModified());

    const KRGObject only = Distance(Var(L"d", 2.0));
    ASSERT_TRUE(Has(L"d"));
    document->Modify(false);
    engine->RemoveObject(only, nullptr, true);
    engine->UpdateVariables(false);
    EXPECT_FALSE(Has(L"d"));
    EXPECT_TRUE(document->IsModified());

    document->Modify(false);
    Variables().Refresh();
    EXPECT_FALSE(document->IsModified());
}

TEST_F(VariableFigure, OneVariableOrAllGoToTheEngineInOneHandOver)
{
    Distance(Var(L"d", 2.0));
    Distance(Var(L"e", 3.0));
    std::vector<int>& kinds = ViewOf(document)->variableKinds;
    ViewOf(document)->ProcessPendingEvents();

    // What one hand-over tells the view, pushed by hand.
    kinds.clear();
    VariableArray same;
    document->GetEngineVariables(same);
    document->SetVariables(same);
    ViewOf(document)->ProcessPendingEvents();
    const std::size_t perPush = kinds.size();
    ASSERT_GT(perPush, 0u);

    ktVariable& d = Variables().FindVariable(L"d");
    d.value = SymScalar(Number(7.0));
    d.minimum = Number(1);
    d.maximum = Number(8);
    kinds.clear();
    document->Modify(false);
    EXPECT_TRUE(Variables().Apply(L"d"));
    ViewOf(document)->ProcessPendingEvents();
    // The handler's refresh only read the engine: one hand-over, no second push.
    EXPECT_EQ(kinds.size(), perPush);
    EXPECT_TRUE(document->IsModified());
    double value = 0;
    int mode = 0;
    ASSERT_TRUE(EngineVariable(document, L"d", value, mode));
    EXPECT_EQ(mode, 0);
    // The refresh took the engine's value back (the engine solves its free variables anew)
    // and kept the range.
    EXPECT_EQ(Variables().FindVariable(L"d").value.CachedValue(), Number(value));
    ExpectRange(Variables().FindVariable(L"d"), 1, 8);

    EXPECT_FALSE(Variables().Apply(L"nothing"));

    // All at once: the locks and the values.
    Variables().FindVariable(L"d").locked = true;
    Variables().FindVariable(L"e").value = SymScalar(Number(4.5));
    kinds.clear();
    Variables().UpdateEngine();
    ViewOf(document)->ProcessPendingEvents();
    EXPECT_EQ(kinds.size(), perPush);
    ASSERT_TRUE(EngineVariable(document, L"d", value, mode));
    EXPECT_EQ(mode, 1);
    ASSERT_TRUE(EngineVariable(document, L"e", value, mode));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(Variables().FindVariable(L"e").value.CachedValue(), Number(value));
    EXPECT_TRUE(Variables().FindVariable(L"d").locked);
}

TEST_F(VariableFigure, ANameThatIsNotStoredGivesTheSharedEmptyVariableUnchanged)
{
    Distance(Var(L"d", 2.0));
    ktVariable& empty = Variables().FindVariable(L"missing");
    EXPECT_EQ(empty.name.AsString(), L"");
    // Whatever a caller does to it does not reach the next caller.
    empty.minimum = Number(-50);
    empty.locked = true;
    const ktVariable& again = Variables().FindVariable(L"other");
    EXPECT_EQ(&again, &empty);
    ExpectRange(again, 0, 1);
    EXPECT_FALSE(again.locked);
    EXPECT_FALSE(Has(L"missing"));

    ktVariable untouched(KRName(std::wstring(L"u")), SymScalar(Number(9)), true);
    EXPECT_FALSE(Variables().GetVariable(L"missing", untouched));
    EXPECT_EQ(untouched.name.AsString(), L"u");
    EXPECT_TRUE(Variables().GetVariable(L"d", untouched));
    EXPECT_EQ(untouched.name.AsString(), L"d");

    ktFunctionVariable& noFunction = Functions().FindFunction(L"missing");
    EXPECT_EQ(noFunction.GetValueText(), "");
    ktFunctionVariable function;
    EXPECT_FALSE(Functions().GetFunction(L"missing", function));
}

TEST_F(VariableFigure, FunctionsMirrorTheEnginesAndADefinitionReachesIt)
{
    SymScalar X = FunctionParameter();
    FunctionArray functions;
    functions.Resize(1);
    functions.SetFunction(0, UserFunction(L"f", Pow(X, Int(2))));
    document->SetFunctions(functions);
    ASSERT_EQ(Functions().Count(), 1);
    ktFunctionVariable& f = Functions().FindFunction(L"f");
    EXPECT_EQ(f.value.Node()->TypeCode(), RVType::FunctionApplication);
    EXPECT_EQ(f.GetValueText(), wxString(Pow(X, Int(2)).AsString(15)));

    // A new definition of f from the square... now the cube of x, in the engine's terms.
    f.SetDefinition(SymExpression(Pow(Var(L"x"), Int(3))), document);
    const auto* application = FunctionApplication::From(f.value.Node());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->Function()->Name().AsString(), L"f");
    EXPECT_EQ(f.GetValueText(), wxString(Pow(X, Int(3)).AsString(15)));
    EXPECT_EQ(EngineFunctionAt(document, L"f", 2.0), 4.0);
    document->Modify(false);
    EXPECT_TRUE(Functions().Apply(L"f"));
    EXPECT_EQ(EngineFunctionAt(document, L"f", 2.0), 8.0);
    EXPECT_FALSE(Functions().Apply(L"g"));

    // An application is taken as it is; so is everything without an engine behind it.
    const SymScalar given(new FunctionApplication(UserFunction(L"h", X), X));
    ktFunctionVariable g(KRName(std::wstring(L"g")), SymScalar());
    g.SetDefinition(SymExpression(given), nullptr);
    EXPECT_EQ(g.value.Node(), given.Node());
    g.SetDefinition(SymExpression(Var(L"x")), nullptr);
    EXPECT_EQ(g.value.Node(), given.Node());
    EXPECT_EQ(g.GetValueText(), wxString(X.AsString(15)));

    // Every stored application to the engine at once.
    Functions().FindFunction(L"f").SetDefinition(SymExpression(Var(L"x")), document);
    Functions().UpdateEngine();
    EXPECT_EQ(EngineFunctionAt(document, L"f", 2.0), 2.0);
}

TEST_F(VariableFigure, WithoutADocumentNothingIsPushedOrRefreshed)
{
    Distance(Var(L"d", 2.0));
    ktVariableContainer copy(Variables());
    EXPECT_EQ(copy.GetDocument(), document);
    EXPECT_EQ(copy.Count(), 1);
    copy.text = L"d";
    copy.SetDocument(nullptr);
    copy.FindVariable(L"d").value = SymScalar(Number(6.0));
    EXPECT_FALSE(copy.Apply(L"d"));
    copy.UpdateEngine();
    copy.Refresh();
    EXPECT_EQ(copy.Count(), 1);
    double value = 0;
    int mode = 0;
    ASSERT_TRUE(EngineVariable(document, L"d", value, mode));
    EXPECT_EQ(value, 2.0);

    ktFunctionContainer functions;
    EXPECT_FALSE(functions.Apply(L"f"));
    functions.UpdateEngine();
    functions.Refresh();
    EXPECT_TRUE(functions.IsEmpty());
    ktVariableBaseContainer& base = functions;
    EXPECT_FALSE(base.Apply(L"f"));
}

TEST_F(VariableFigure, ADegreeVariableGetsTheRangeOfAFullTurn)
{
    FixedDisplayDepth depth(24);
    InitDefaultDisplayProperties();
    Distance(Var(L"d", 30.0));
    Distance(Var(L"e", 40.0));
    const SymScalar radians = (Pi() * Var(L"d")) / Int(180);
    struct Case
    {
        const char* what;
        int angleMode;
        SymScalar value;
        double minimum, maximum;
    };
    const Case cases[] = {
        {"radians", 0, radians, 15, 60},
        {"degrees, not a plain variable", 1, radians * Int(2), 15, 60},
        {"degrees", 1, radians, 0, 360},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDisplayProperties::SetDefaultAngleMode(c.angleMode, DisplayKind::Math);
        document->SetAngleVariableRange(c.value);
        ExpectRange(Variables().FindVariable(L"d"), c.minimum, c.maximum);
        ExpectRange(Variables().FindVariable(L"e"), 20, 80);
    }
    FreeDefaultDisplayProperties();
}

TEST_F(VariableFigure, TheDocumentsVariablesAndFunctionsGoToTheEngineTogether)
{
    Distance(Var(L"d", 2.0));
    Variables().FindVariable(L"d").value = SymScalar(Number(5.5));
    FunctionArray functions;
    functions.Resize(1);
    functions.SetFunction(0, UserFunction(L"f", Int(3)));
    document->SetFunctions(functions);
    Functions().FindFunction(L"f").SetDefinition(SymExpression(Var(L"x") * Int(2)), document);

    document->Modify(false);
    document->ApplyVariablesToEngine();
    EXPECT_TRUE(document->IsModified());
    double value = 0;
    int mode = 0;
    ASSERT_TRUE(EngineVariable(document, L"d", value, mode));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(EngineFunctionAt(document, L"f", 2.0), 4.0);
    EXPECT_EQ(Variables().FindVariable(L"d").value.CachedValue(), Number(value));

    // A lock goes over too.
    Variables().FindVariable(L"d").locked = true;
    document->ApplyVariablesToEngine();
    ASSERT_TRUE(EngineVariable(document, L"d", value, mode));
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(Variables().FindVariable(L"d").locked);
}

TEST_F(VariableFigure, TheVariablesOfAnExpressionAreCopiesOfTheDocuments)
{
    Distance(Var(L"d", 2.0));
    Distance(Var(L"e", 3.0));
    Variables().FindVariable(L"d").maximum = Number(12);
    const SymExpression expression(Var(L"d") + Var(L"e") * Var(L"x"));
    const ktVariableMap found = document->GetVariablesOfExpression(expression);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.at(L"d").maximum, Number(12));
    EXPECT_EQ(found.at(L"e").name.AsString(), L"e");
    EXPECT_TRUE(document->GetVariablesOfExpression(SymExpression()).empty());

    ktVariableMap map;
    ktVariable& made = ktDoc::GetVariableForName(map, L"q");
    ExpectRange(made, 0, 1);
    made.maximum = Number(3);
    EXPECT_EQ(&ktDoc::GetVariableForName(map, L"q"), &made);
    EXPECT_EQ(map.size(), 1u);

    SymScalar value;
    EXPECT_TRUE(document->GetVariableByName("e", value));
    EXPECT_EQ(value.CachedValue(), Number(3.0));
    EXPECT_FALSE(document->GetVariableByName("x", value));
}

}  // namespace file_ktVariableTest
