// The user's function objects: bodies, named functions, derivatives, the registry by name,
// the placeholder shapes and the consolidation walks.

#include "engine/algebra/FunctionLookup.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"

#include "engine/core/Builders.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace file_UserFunctionsTest {

using namespace algebra_building;

namespace
{
SymFunction Body(const SymScalar& body, const SymScalar& parameter)
{
    return SymFunction(new SymFunctionBody(body, parameter));
}

SymFunction Generic(const wchar_t* name, const SymFunction& definition = SymFunction(), bool defined = false)
{
    return SymFunction(new SymGenericFunction(KRName(std::wstring(name)), definition, defined ? 1 : 0));
}

SymScalar Apply(const SymFunction& f, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(f, argument));
}

// The value of a coefficient variable name[letter] in a placeholder body.
double CoefficientValue(const SymScalar& body, const std::wstring& name)
{
    SymScalarList variables;
    body.DeepVarList(variables, false);
    for (const SymScalar& v : variables)
    {
        RVVariable* variable = RVVariable::From(v.Node());
        if (variable && variable->Name().AsString() == name)
            return v.Node()->NumericValue().value;
    }
    ADD_FAILURE() << "no variable " << std::string(name.begin(), name.end());
    return 0.0;
}

const SymFunctionBody& BodyOf(const SymFunction& f)
{
    return *static_cast<const SymFunctionBody*>(f.Get());
}

SymScalar ReadBack(SymScalar expression, bool& failed, std::wstring* message = nullptr)
{
    RefCountHandle<KRBufObject> buffer = SymExpression(expression).WriteToBuffer();
    SymExpression read;
    std::wstring error;
    failed = !read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error);
    if (message)
        *message = error;
    SymScalar* scalar = ScalarIn(read);
    return scalar ? *scalar : SymScalar();
}

// A function of a kind this program does not make, as a damaged or foreign buffer holds it.
class ForeignFunction : public SymBaseFunction
{
public:
    void MakeUnique() override {}
    SymBaseFunction* Clone() const override { return new ForeignFunction(); }
    int Kind() const override { return 2; }
    SymScalar ApplySymbolic(const SymScalar& argument) override { return argument; }
    KRReal ApplyNumeric(const KRReal& argument) override { return argument; }
    SymFunction Derivative() override { return SymFunction(new ForeignFunction()); }
    void Write(KRWriteFile& file) override { file.WriteInt32(77); }
};
} // namespace

TEST(UserFunctionsTest, BodyAppliesSymbolicallyAndNumerically)
{
    SymScalar t = Var(L"t", 0.0);
    SymFunction square = Body(Product({t, t}), t);
    SymScalar y = Var(L"y", 3.0);
    EXPECT_EQ(Text(square->ApplySymbolic(y)), L"(y*y)");
    EXPECT_DOUBLE_EQ(square->ApplyNumeric(KRReal(4.0)).value, 16.0);
    SymFunction derivative = square->Derivative();
    ASSERT_EQ(derivative->Kind(), FunctionKind::Body);
    EXPECT_DOUBLE_EQ(derivative->ApplyNumeric(KRReal(4.0)).value, 8.0);
    EXPECT_EQ(square->DefinitionText(), L"(t*t)");
    EXPECT_EQ(square->Define(Body(Int(1), t)), 0) << "only a named function takes a definition";
}

TEST(UserFunctionsTest, BodiesCompareByBodyNotParameter)
{
    SymScalar s = Var(L"s");
    SymScalar t = Var(L"t");
    SymFunction a = Body(Int(2), s);
    SymFunction b = Body(Int(2), t);
    SymFunction c = Body(Int(3), t);
    EXPECT_EQ(a->Compare(*b.Get()), Order::Equal);
    EXPECT_NE(a->Compare(*c.Get()), Order::Equal);
    // Across kinds the kind codes decide: a body (1) before a named function (3).
    EXPECT_EQ(a->Compare(*Generic(L"f").Get()), Order::Before);
    EXPECT_EQ(Generic(L"f")->Compare(*a.Get()), Order::After);
}

TEST(UserFunctionsTest, DerivativeNamesAndTexts)
{
    SymFunction f = Generic(L"f");
    SymFunction first = f->Derivative();
    SymFunction second = first->Derivative();
    struct Case
    {
        const SymFunction* function;
        const wchar_t* name;
        const wchar_t* codeName;
        const wchar_t* mapleName;
    };
    const Case cases[] = {
        {&f, L"f", L"f", L"f"},
        {&first, L"f'", L"D_f", L"D(f)"},
        {&second, L"f''", L"D_D_f", L"D(D(f))"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.name));
        EXPECT_EQ((*c.function)->PlainName(), c.name);
        EXPECT_EQ((*c.function)->CodeName(), c.codeName);
        EXPECT_EQ((*c.function)->MapleName(), c.mapleName);
    }
    SymScalar x = Var(L"x");
    EXPECT_EQ(first->MaximaText(x, 1), L"'diff(f(x),x)");
    EXPECT_EQ(f->ToMathMLContent(15), L"<fn><ci>f</ci></fn>");
    EXPECT_EQ(first->ToMathMLContent(15), L"<apply><diff/><fn><ci>f</ci></fn></apply>");
}

TEST(UserFunctionsTest, DerivativesFollowEveryRedefinition)
{
    SymScalar t = Var(L"t");
    SymFunction f = Generic(L"f", Body(Product({t, t, t}), t), true);
    SymFunction first = f->Derivative();
    SymFunction second = first->Derivative();
    EXPECT_DOUBLE_EQ(first->ApplyNumeric(KRReal(2.0)).value, 12.0);
    EXPECT_DOUBLE_EQ(second->ApplyNumeric(KRReal(2.0)).value, 12.0);

    f->Define(Body(Product({Int(5), t, t}), t));
    EXPECT_EQ(f->DefinitionCount(), 1);
    EXPECT_DOUBLE_EQ(first->ApplyNumeric(KRReal(2.0)).value, 20.0);
    EXPECT_DOUBLE_EQ(second->ApplyNumeric(KRReal(2.0)).value, 10.0);

    // f'' asked before f' has seen the change.
    f->Define(Body(Product({Int(7), t, t}), t));
    EXPECT_DOUBLE_EQ(second->ApplyNumeric(KRReal(2.0)).value, 14.0);
    EXPECT_DOUBLE_EQ(first->ApplyNumeric(KRReal(2.0)).value, 28.0);
}

// A named function without a definition, or defined as itself, has no values and no
// derivative to cache; asking must neither recurse without end nor crash.
TEST(UserFunctionsTest, UndefinedAndSelfDefinedFunctionsAreIndeterminate)
{
    SymFunction f = Generic(L"f");
    EXPECT_TRUE(f->ApplyNumeric(KRReal(1.0)).IsIndeterminate());
    EXPECT_TRUE(f->Derivative()->ApplyNumeric(KRReal(1.0)).IsIndeterminate());
    f->Define(f);
    EXPECT_TRUE(f->ApplyNumeric(KRReal(1.0)).IsIndeterminate());
    EXPECT_TRUE(f->Derivative()->ApplyNumeric(KRReal(1.0)).IsIndeterminate());
    f->Define(SymFunction());  // breaks the cycle of counts so the test does not leak
}

TEST(UserFunctionsTest, GenericCloneKeepsNameDefinitionAndFlag)
{
    SymScalar t = Var(L"t");
    SymFunction definition = Body(Int(4), t);
    SymFunction f = Generic(L"g", definition, true);
    f->Define(definition);
    SymFunction copy(f->Clone());
    auto* generic = static_cast<SymGenericFunction*>(copy.Get());
    EXPECT_EQ(copy->PlainName(), L"g");
    EXPECT_TRUE(generic->IsDefined());
    EXPECT_EQ(copy->Definition(), definition);
    EXPECT_EQ(copy->DefinitionCount(), 0);
    EXPECT_DOUBLE_EQ(copy->ApplyNumeric(KRReal(9.0)).value, 4.0);
}

TEST(UserFunctionsTest, GenericFromAnInitialNumberIsAConstantOfX)
{
    SymFunction f(new SymGenericFunction(KRName(L"ww0"), KRReal(2.5)));
    auto* generic = static_cast<SymGenericFunction*>(f.Get());
    EXPECT_EQ(f->PlainName(), L"ww0");
    EXPECT_FALSE(generic->IsDefined());
    EXPECT_EQ(generic->Window().kind, 0);
    EXPECT_EQ(generic->Window().first.lower.value, -6.0);
    EXPECT_EQ(generic->Window().second.upper.value, 5.0);
    const auto* body = dynamic_cast<SymFunctionBody*>(f->Definition().Get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Text(body->Parameter()), L"X");
    EXPECT_EQ(Text(body->Body()), L"2.5");
    for (double x : {-3.0, 0.0, 7.0})
        EXPECT_DOUBLE_EQ(f->ApplyNumeric(KRReal(x)).value, 2.5);
    // Its applications stay applications of the named function.
    const SymScalar application(new FunctionApplication(f, Var(L"t")));
    EXPECT_EQ(Text(application), L"ww0(t)");
}

TEST(UserFunctionsTest, BumpPlaceholderCoefficients)
{
    const struct
    {
        int n;
        double a, b, u, v;
        bool negated;
    } cases[] = {
        {0, 0.0, 2.5, 0.540302, 2.397311, false},
        {1, -1.912927, 4.830098, 0.169967, 1.106301, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        SymFunction f = MakeBumpPlaceholder(L"f", c.n, KRReal(-6.0), KRReal(6.0), KRReal(0.0), KRReal(5.0));
        const SymScalar& body = BodyOf(f).Body();
        EXPECT_NEAR(CoefficientValue(body, L"f[a]"), c.a, 1e-6);
        EXPECT_NEAR(CoefficientValue(body, L"f[b]"), c.b, 1e-6);
        EXPECT_NEAR(CoefficientValue(body, L"f[k]"), 0.5 / std::sqrt(3.0), 1e-9);
        EXPECT_NEAR(CoefficientValue(body, L"f[u]"), c.u, 1e-6);
        EXPECT_NEAR(CoefficientValue(body, L"f[v]"), c.v, 1e-6);
        EXPECT_EQ(Text(BodyOf(f).Parameter()), L"X");
        // The shape at X = 1, by the formula.
        double k = 0.5 / std::sqrt(3.0);
        double bump = (1.0 - c.a) * (1.0 - c.a) / 4.0 + c.b;
        if (c.negated)
            bump = -bump;
        double expected = bump * std::exp(-(k * k)) + c.u + c.v;
        EXPECT_NEAR(f->ApplyNumeric(KRReal(1.0)).value, expected, 1e-5);
    }
}

TEST(UserFunctionsTest, PeriodicPlaceholderCoefficients)
{
    SymFunction f = MakePeriodicPlaceholder(L"g", 0, KRReal(-6.0), KRReal(6.0), KRReal(0.0), KRReal(5.0));
    const SymScalar& body = BodyOf(f).Body();
    double a = 2.5;
    double b = (2.0 + std::sin(-2.0)) / 3.0;
    double d = 2.5 + 2.5 * std::sin(-2.0);
    EXPECT_NEAR(CoefficientValue(body, L"g[a]"), a, 1e-9);
    EXPECT_NEAR(CoefficientValue(body, L"g[b]"), b, 1e-9);
    EXPECT_NEAR(CoefficientValue(body, L"g[c]"), -2.0, 1e-9);
    EXPECT_NEAR(CoefficientValue(body, L"g[d]"), d, 1e-9);
    EXPECT_NEAR(f->ApplyNumeric(KRReal(0.5)).value, a * std::sin(b * 0.5 - 2.0) + d, 1e-9);
    EXPECT_DOUBLE_EQ(MakeConstantFunction(KRReal(7.5))->ApplyNumeric(KRReal(-3.0)).value, 7.5);
}

TEST(UserFunctionsTest, LookupMapRegistersOnceAndGivesPlaceholders)
{
    SymFunctionLookupMap map;
    SymFunction f = Generic(L"f");
    SymFunction g = Generic(L"g");
    auto* gGeneric = static_cast<SymGenericFunction*>(g.Get());
    ValueQuad periodic = SymGenericFunction::DefaultWindow();
    periodic.kind = 2;
    SetPlaceholderWindow(Apply(g, Var(L"x")), periodic);
    EXPECT_EQ(gGeneric->Window().kind, 2);

    EXPECT_TRUE(map.Add(f));
    EXPECT_TRUE(map.Add(g));
    // f got the bump of n = 0, g the periodic shape of n = 1.
    EXPECT_NEAR(f->ApplyNumeric(KRReal(1.0)).value,
                MakeBumpPlaceholder(L"f", 0, KRReal(-6.0), KRReal(6.0), KRReal(0.0), KRReal(5.0))
                    ->ApplyNumeric(KRReal(1.0))
                    .value,
                1e-12);
    EXPECT_NEAR(g->ApplyNumeric(KRReal(1.0)).value,
                MakePeriodicPlaceholder(L"g", 1, KRReal(-6.0), KRReal(6.0), KRReal(0.0), KRReal(5.0))
                    ->ApplyNumeric(KRReal(1.0))
                    .value,
                1e-12);

    SymFunction another = Generic(L"f");
    EXPECT_FALSE(map.Add(another));
    bool found = false;
    EXPECT_EQ(map.Find(L"f", found), f);
    EXPECT_TRUE(found);
    EXPECT_FALSE(static_cast<bool>(map.Find(L"h", found)));
    EXPECT_FALSE(found);

    std::vector<SymFunction> all(2);
    map.CopyFunctions(all.begin());
    EXPECT_EQ(all[0], f);
    EXPECT_EQ(all[1], g);
}

TEST(UserFunctionsTest, ConsolidationSharesOneFunctionPerNameAndInstallsDefinitions)
{
    SymFunctionLookupMap map;
    SymScalar x = Var(L"x", 2.0);
    SymScalar t = Var(L"t");
    SymFunction firstF = Generic(L"f");
    SymFunction secondF = Generic(L"f", Body(Product({Int(3), t}), t), true);
    SymScalar expression = Sum({Apply(firstF, x), Apply(secondF->Derivative(), x)});
    SymScalar definition(new FunctionDefinition(Apply(secondF, t), Product({Int(3), t})));

    FunctionConsolidationFunctional consolidate(map);
    consolidate.Apply(expression);
    auto* a = FunctionApplication::From(expression.Node()->GetOperand1().Node());
    auto* b = FunctionApplication::From(expression.Node()->GetOperand2().Node());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Function(), firstF);
    ASSERT_EQ(b->Function()->Kind(), FunctionKind::Derivative);
    EXPECT_EQ(static_cast<SymDerivativeFunction*>(b->Function().Get())->Differentiated(), firstF);

    FunctionDefinitionConsolidationFunctional define(map);
    define.Apply(definition);
    EXPECT_DOUBLE_EQ(firstF->ApplyNumeric(KRReal(2.0)).value, 6.0);
    EXPECT_DOUBLE_EQ(b->Function()->ApplyNumeric(KRReal(2.0)).value, 3.0);

    CEStringList names;
    FunctionNameListFunctional list(names);
    SymScalar twice = Sum({expression, Apply(firstF, t), Apply(Body(t, t), t)});
    list.Apply(twice);
    ASSERT_EQ(names.Count(), 1);
    EXPECT_TRUE(names.Contains(L"f"));
}

TEST(UserFunctionsTest, FunctionsRoundTripThroughTheObjectGraphForm)
{
    SymScalar t = Var(L"t", 0.0);
    SymScalar x = Var(L"x", 2.0);
    SymFunction f = Generic(L"f", Body(Product({t, t}), t), true);
    SymScalar expression = Sum({Apply(f, x), Apply(f->Derivative(), x)});
    bool failed = true;
    SymScalar read = ReadBack(expression, failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(Text(read), Text(expression));
    auto* application = FunctionApplication::From(read.Node()->GetOperand2().Node());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->FunctionName(), L"f'");
    EXPECT_DOUBLE_EQ(application->Function()->ApplyNumeric(KRReal(3.0)).value, 6.0);
    EXPECT_DOUBLE_EQ(read.Node()->GetOperand1().Node()->NumericValue().value, 4.0);
}

// A function of a kind this program does not make cannot be skipped (its fields have no
// known length): the reader refuses the buffer, and a deep copy becomes an error node
// instead of an application of nothing.
TEST(UserFunctionsTest, UnknownFunctionKindFailsTheReaderAndDeepCopyGivesAnError)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar foreign = Apply(SymFunction(new ForeignFunction()), x);
    bool failed = false;
    std::wstring message;
    ReadBack(foreign, failed, &message);
    EXPECT_TRUE(failed);
    EXPECT_NE(message.find(L"unknown kind 2"), std::wstring::npos);

    SymScalar copy = Sum({Int(1), foreign});
    EXPECT_FALSE(copy.DeepCopy());
    EXPECT_NE(RVError::From(copy.Node()), nullptr);
}

TEST(UserFunctionsTest, NestedDefinitionsBeyondTheBoundAreRefused)
{
    SymFunction f = Generic(L"f0");
    for (int i = 1; i < 100; ++i)
        f = Generic(L"f", f, true);
    bool failed = false;
    std::wstring message;
    ReadBack(Apply(f, Var(L"x")), failed, &message);
    EXPECT_TRUE(failed);
    EXPECT_NE(message.find(L"nest functions"), std::wstring::npos);
}

TEST(UserFunctionsTest, AnApplicationOfNoFunctionIsRefusedOnReading)
{
    SymScalar empty = Apply(SymFunction(), Var(L"x", 1.0));
    bool failed = false;
    std::wstring message;
    ReadBack(empty, failed, &message);
    EXPECT_TRUE(failed);
    EXPECT_NE(message.find(L"without a function"), std::wstring::npos);
    // An undefined named function (no definition) reads back as it was.
    SymScalar undefined = Apply(Generic(L"f"), Var(L"x", 1.0));
    SymScalar read = ReadBack(undefined, failed);
    ASSERT_FALSE(failed);
    auto* application = FunctionApplication::From(read.Node());
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(static_cast<bool>(application->Function()->Definition()));
    EXPECT_EQ(Text(read), L"f(x)");
}

// A definition that leads back to its own function would hold it in a cycle of counts that
// never frees, and its values would recurse without end: it is refused, and the function
// keeps what it had.
TEST(UserFunctionsTest, ADefinitionThatReachesItsOwnFunctionIsRefused)
{
    SymScalar t = Var(L"t", 0.0);
    SymFunction f = Generic(L"f");
    SymFunction g = Generic(L"g");
    EXPECT_EQ(f->Define(Body(Sum({Apply(f, t), Int(1)}), t)), 0);
    EXPECT_FALSE(static_cast<SymGenericFunction*>(f.Get())->IsDefined());
    EXPECT_EQ(f->DefinitionCount(), 0);

    ASSERT_EQ(f->Define(Body(Sum({t, Int(1)}), t)), 1);
    ASSERT_EQ(g->Define(Body(Apply(f, t), t)), 1);
    struct Case
    {
        const char* name;
        SymFunction definition;
    };
    const Case cases[] = {
        {"itself", f},
        {"its body applies it", Body(Apply(f, t), t)},
        {"through another function", Body(Apply(g, t), t)},
        {"through its derivative", Body(Apply(f->Derivative(), t), t)},
        {"another object of its name", Body(Apply(Generic(L"f"), t), t)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f->Define(c.definition), 0);
        EXPECT_EQ(f->DefinitionCount(), 1);
        EXPECT_DOUBLE_EQ(Apply(f, Var(L"x", 1.0)).CachedValue().value, 2.0);
    }
    // g may be redefined through f, which does not lead back to g.
    EXPECT_EQ(g->Define(Body(Apply(f, Apply(f, t)), t)), 1);
}

}  // namespace file_UserFunctionsTest
