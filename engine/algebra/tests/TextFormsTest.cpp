// The text of composite expressions in every syntax: each node joins its operands' texts in
// the same syntax, and operator nodes write all their parentheses.

#include "engine/algebra/Difference.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace file_TextFormsTest {

using algebra_building::Product;
using algebra_building::Sum;

namespace
{
SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(1.0), false);
}

struct TextForm
{
    const char* name;
    std::function<std::wstring(RValue&)> print;
    bool integersAsReals;  // the C family writes 2 as 2.0
};

std::wstring ThroughGenerator(RValue& node)
{
    testcodegen::TestGenerator generator(Syntax::C);
    return node.AsCode(generator);
}

const TextForm kTextForms[] = {
    {"engine", [](RValue& n) { return n.AsString(15); }, false},
    {"Mathematica", [](RValue& n) { return n.AsMathematica(1); }, false},
    {"Java", [](RValue& n) { return n.AsJava(0); }, false},
    {"C", [](RValue& n) { return n.AsC(); }, true},
    {"code generator", ThroughGenerator, true},
    {"C#", [](RValue& n) { return n.AsCSharp(); }, true},
    {"VB", [](RValue& n) { return n.AsVB(0); }, true},
    {"VBA", [](RValue& n) { return n.AsVB(1); }, true},
    {"Maple", [](RValue& n) { return n.AsMaple(1); }, false},
    {"MuPAD", [](RValue& n) { return n.AsMuPAD(1); }, false},
    {"Derive", [](RValue& n) { return n.AsDerive(1); }, false},
    {"Maxima", [](RValue& n) { return n.AsMaxima(1); }, false},
    {"NSpire", [](RValue& n) { return n.AsNSpire(1); }, false},
};
} // namespace

TEST(TextFormsTest, SumsAndProductsWrapTheirWholeOperandList)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar sum = Sum({x, y, SymScalar(2)});
    SymScalar nested = Sum({y, Product({x, SymScalar(2)})});
    // A product of a variable and a sum: the factors in the product's own order.
    SymScalar product = Product({x, Sum({y, SymScalar(1)})});
    for (const TextForm& form : kTextForms)
    {
        SCOPED_TRACE(form.name);
        const std::wstring two = form.integersAsReals ? L"2.0" : L"2";
        const std::wstring one = form.integersAsReals ? L"1.0" : L"1";
        EXPECT_EQ(form.print(*sum.Node()), L"(x+y+" + two + L")");
        EXPECT_EQ(form.print(*nested.Node()), L"(y+(x*" + two + L"))");
        EXPECT_EQ(form.print(*product.Node()), L"(x*(y+" + one + L"))");
    }
    MathMLOptions options;
    EXPECT_EQ(sum.AsMathMLContent(&options), L"<apply><plus/><ci>x</ci><ci>y</ci><cn type = 'integer'>2</cn></apply>");
    EXPECT_EQ(nested.AsMathMLContent(&options),
              L"<apply><plus/><ci>y</ci><apply><times/><ci>x</ci><cn type = 'integer'>2</cn></apply></apply>");
}

TEST(TextFormsTest, ASingleTermAndAnEmptyListKeepTheirParentheses)
{
    SymScalar single = Sum({Var(L"x")});
    SymScalar empty = Product({});
    for (const TextForm& form : kTextForms)
    {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(form.print(*single.Node()), L"(x)");
        EXPECT_EQ(form.print(*empty.Node()), L"()");
    }
}

TEST(TextFormsTest, OperatorsNestInsideTheOtherNodesOfEverySyntax)
{
    // (x - y/2) * -(x): every node in one expression.
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar expression =
        Product({SymScalar(new DifferenceRValue(x, SymScalar(new DivideRValue(y, SymScalar(2))))),
                 SymScalar(new UMinusRValue(x))});
    for (const TextForm& form : kTextForms)
    {
        SCOPED_TRACE(form.name);
        const std::wstring two = form.integersAsReals ? L"2.0" : L"2";
        EXPECT_EQ(form.print(*expression.Node()), L"((x)-((y)/(" + two + L"))*-(x))");
    }
    MathMLOptions options;
    EXPECT_EQ(expression.AsMathMLContent(&options),
              L"<apply><times/><apply><minus/><ci>x</ci><apply><divide/><ci>y</ci><cn type = 'integer'>2</cn>"
              L"</apply></apply><apply><minus/><ci>x</ci></apply></apply>");
}

}  // namespace file_TextFormsTest
