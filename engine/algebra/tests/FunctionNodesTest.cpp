// Applications of user functions and function definitions as expression nodes.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/RValueFactory.h"

#include "engine/core/Builders.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

namespace file_FunctionNodesTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
SymFunction Named(const wchar_t* name)
{
    return SymFunction(new SymGenericFunction(KRName(std::wstring(name)), SymFunction(), 0));
}

SymFunction NamedWithBody(const wchar_t* name, const SymScalar& body, const SymScalar& parameter)
{
    return SymFunction(
        new SymGenericFunction(KRName(std::wstring(name)), SymFunction(new SymFunctionBody(body, parameter)), 1));
}

SymScalar Apply(const SymFunction& f, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(f, argument));
}

class ApplicationGenerator : public testcodegen::TestGenerator
{
public:
    ApplicationGenerator() : TestGenerator(Syntax::C) {}
    std::wstring FunctionApplicationText(FunctionApplication& node) override
    {
        return L"call " + node.Function()->CodeName();
    }
};
} // namespace

TEST(FunctionNodesTest, SubstitutionReplacesOnlyTheSameApplication)
{
    SymFunction f = Named(L"f");
    SymFunction g = Named(L"g");
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar expression = Sum({Apply(f, x), Apply(f, y), Apply(g, x)});
    // Another application object of another function object of the same name matches too.
    SymScalar target = Apply(Named(L"f"), Var(L"x"));
    SymScalar result = expression.Substitute(target, Int(7), IntermediateVariables::Keep);
    EXPECT_EQ(Text(result), L"(7+f(y)+g(x))");
    EXPECT_EQ(Text(Apply(f, x).Substitute(x, y, IntermediateVariables::Keep)), L"f(y)");
}

TEST(FunctionNodesTest, DerivativeIsTheChainRuleUnevaluated)
{
    SymFunction f = Named(L"f");
    SymScalar x = Var(L"x", 3.0);
    SymScalar square = Pow(x, Int(2));
    SymScalar derivative = Apply(f, square).Derivative(x);
    SymScalar expected = Apply(f->Derivative(), square) * square.Derivative(x);
    EXPECT_EQ(Text(derivative), Text(expected));
    EXPECT_EQ(Text(derivative).rfind(L"(f'((x)^(2))*", 0), 0u) << std::string(Text(derivative).begin(), Text(derivative).end());
    FunctionApplication* outer = FunctionApplication::From(derivative.Node()->GetOperand1().Node());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Function()->Kind(), FunctionKind::Derivative);
    EXPECT_EQ(Text(Apply(f, Var(L"y")).Derivative(x)), L"0");
}

TEST(FunctionNodesTest, NumericValueEvaluatesTheFunctionAtTheArgument)
{
    SymScalar t = Var(L"t");
    SymFunction f = NamedWithBody(L"f", Product({t, t}), t);
    SymScalar x = Var(L"x", 3.0);
    SymScalar application = Apply(f, x);
    EXPECT_DOUBLE_EQ(application.CachedValue().value, 9.0);
    EXPECT_DOUBLE_EQ(application.Node()->NumericValueAt(x, KRReal(5.0)).value, 25.0);
    EXPECT_TRUE(Apply(SymFunction(), x).Node()->NumericValue().IsIndeterminate());
}

TEST(FunctionNodesTest, PrintsByTheFunctionsNames)
{
    SymFunction f = Named(L"f");
    SymScalar x = Var(L"x");
    SymScalar application = Apply(f, x);
    SymScalar derivative = Apply(f->Derivative(), x);
    RValue& node = *application.Node();
    EXPECT_EQ(node.AsString(15), L"f(x)");
    EXPECT_EQ(node.AsMathematica(1), L"f[x]");
    EXPECT_EQ(node.AsMaple(1), L"f(x)");
    EXPECT_EQ(derivative.Node()->AsMaple(1), L"D(f)(x)");
    EXPECT_EQ(derivative.Node()->AsMaxima(1), L"'diff(f(x),x)");
    EXPECT_EQ(node.AsMathMLContent(nullptr), L"<apply><fn><ci>f</ci></fn><ci>x</ci></apply>");
    ApplicationGenerator generator;
    EXPECT_EQ(derivative.Node()->AsCode(generator), L"call D_f");
    ScopedRecordingFactory recording;
    EXPECT_EQ(Describe(node.ToMUI(ExpressionOutputOptions())), L"str(f(x))");
}

TEST(FunctionNodesTest, CanonicalOrderComparesTheFunctions)
{
    SymScalar x = Var(L"x");
    SymScalar f = Apply(Named(L"f"), x);
    SymScalar g = Apply(Named(L"g"), x);
    EXPECT_EQ(f.Node()->CanonicalCompare(g.Node()), Order::Before);
    EXPECT_EQ(g.Node()->CanonicalCompare(f.Node()), Order::After);
    EXPECT_EQ(f.Node()->CanonicalCompare(Apply(Named(L"f"), Var(L"y")).Node()), Order::Equal)
        << "the arguments are the comparison's operand step";
    EXPECT_NE(Text(Evaluated(Sum({f, Apply(Named(L"f"), Var(L"y"))}))).find(L"f(y)"), std::wstring::npos);
}

TEST(FunctionNodesTest, FactoryMakesAnEmptyApplicationThatStaysSafe)
{
    RValueFactory factory;
    auto* made = dynamic_cast<FunctionApplication*>(factory.Create(RVType::FunctionApplication));
    ASSERT_NE(made, nullptr);
    SymScalar held(made);
    EXPECT_FALSE(static_cast<bool>(made->Function()));
    EXPECT_EQ(made->FunctionName(), L"");
    EXPECT_TRUE(made->NumericValue().IsIndeterminate());
    EXPECT_NE(RVError::From(made->Derivative(Var(L"x")).Node()), nullptr);
    SymScalar interpolation(static_cast<RValue*>(factory.Create(RVType::InterpolationFunction)));
    EXPECT_NE(InterpolationFunction::From(interpolation.Node()), nullptr);
}

TEST(FunctionNodesTest, DefinitionPrintsBothSidesOnlyInTheEngineSyntax)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar left = Apply(Named(L"f"), x);
    SymScalar right = Product({Int(3), x});
    SymScalar definition(new FunctionDefinition(left, right));
    RValue& node = *definition.Node();
    EXPECT_EQ(node.AsString(15), L"f(x) = (3*x)");
    EXPECT_EQ(node.AsMaple(1), L"(3*x)");
    EXPECT_EQ(node.AsMathematica(1), right.Node()->AsMathematica(1));
    EXPECT_EQ(node.AsC(), right.Node()->AsC());
    EXPECT_EQ(node.AsMathMLContent(nullptr),
              L"<apply><eq/>" + left.AsMathMLContent(nullptr) + right.AsMathMLContent(nullptr) + L"</apply>");
    EXPECT_EQ(Text(node.DoSimplify()), L"f(x)");
    ScopedRecordingFactory recording;
    EXPECT_EQ(Describe(node.ToMUI(ExpressionOutputOptions())),
              L"row(str(f(x)),str(=)," + Describe(right.Node()->ToMUI(ExpressionOutputOptions())) + L")");
}

TEST(FunctionNodesTest, IntegralOfADerivativeFunctionIsTheFunction)
{
    SymFunction f = Named(L"f");
    SymScalar x = Var(L"x");
    SymScalar integral(new IndefiniteIntegralRValue(Apply(f->Derivative(), x), x));
    SymScalar result = static_cast<IndefiniteIntegralRValue*>(integral.Node())->Integrate(0);
    EXPECT_EQ(Text(result), L"f(x)");
    // Not of the variable itself: no rule.
    SymScalar other(new IndefiniteIntegralRValue(Apply(f->Derivative(), Pow(x, Int(2))), x));
    EXPECT_EQ(static_cast<IndefiniteIntegralRValue*>(other.Node())->Integrate(0).Node(), other.Node());
}

}  // namespace file_FunctionNodesTest
