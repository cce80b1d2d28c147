#include <gtest/gtest.h>

#include "CodegenTesting.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/codegen/VBCodeGenerator.h"
#include "output/testing/ToolRunner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The VB.NET and VBA exports. No compiler of either language is packaged for the system, so
// the texts are checked against their golden lines and every one of them passes a structural
// check of the blocks and parentheses a VB compiler requires.

namespace file_VBExportTest {

using namespace algebra_building;
using namespace codegen_testing;

namespace
{
template <class Generator>
std::wstring Scalar(const SymScalar& scalar, const wchar_t* name = L"f")
{
    Generator generator;
    const std::wstring text = generator.ExportScalarFunction(name, scalar);
    EXPECT_EQ(VBStructuralFault(text), "") << outputtesting::Utf8(text);
    return text;
}

template <class Generator>
std::wstring Vector(const SymVector& vector)
{
    Generator generator;
    const std::wstring text = generator.ExportVectorFunction(L"f", vector);
    EXPECT_EQ(VBStructuralFault(text), "") << outputtesting::Utf8(text);
    return text;
}

bool Has(const std::wstring& text, const std::wstring& piece)
{
    return text.find(piece) != std::wstring::npos;
}

SymScalar WithIntermediate(const SymScalar& expression)
{
    return expression + Intermediate(L"a", X() * Y()) * Int(0);
}
} // namespace

TEST(VBExportTest, TheStructuralCheckFindsWhatACompilerRefuses)
{
    EXPECT_EQ(VBStructuralFault(L"Function f() As Double\n    f = 1\nEnd Function\n"), "");
    EXPECT_NE(VBStructuralFault(L"Function f() As Double\n    f = 1\nEnd Sub\n"), "");
    EXPECT_NE(VBStructuralFault(L"Sub f()\n    If x<1Then\n    End If\nEnd Sub\n"), "");
    EXPECT_NE(VBStructuralFault(L"Function f() As Double\n    f = Iif(x<1,1,2\nEnd Function\n"), "");
    EXPECT_NE(VBStructuralFault(L"Function f() As Double\n    For i = 1 To 2 Step 1\nEnd Function\n"), "");
    EXPECT_NE(VBStructuralFault(L"Sub f()\n    If x==1 Then\n    End If\nEnd Sub\n"), "");
}

TEST(VBExportTest, AScalarIsAFunctionWithDimLinesAndItsNameAssigned)
{
    SymScalar a = Intermediate(L"a", X() * Y());
    const std::vector<std::wstring> lines = LinesOf(Scalar<VBCodeGenerator>(sqrt(a) + X()));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"Function f(ByVal x As Double , ByVal y As Double  ) As Double");
    EXPECT_EQ(lines[1], L"    Dim a As Double");
    EXPECT_EQ(lines[2].rfind(L"    a=", 0), 0u) << outputtesting::Utf8(lines[2]);
    EXPECT_EQ(lines[3].rfind(L"    f = (Math.Pow(a,0.5)+x)", 0), 0u) << outputtesting::Utf8(lines[3]);
    EXPECT_EQ(lines[4], L"End Function");
    // Without parameters the head is closed at once.
    const std::vector<std::wstring> none = LinesOf(Scalar<VBCodeGenerator>(Intermediate(L"b", Int(2) + Int(3)) * Int(2)));
    EXPECT_EQ(none[0], L"Function f() As Double");
}

TEST(VBExportTest, APointIsASubWithByRefOutputsCopiedAtTheEnd)
{
    SymScalar a = Intermediate(L"a", X() * Y());
    const std::vector<std::wstring> lines = LinesOf(Vector<VBCodeGenerator>(SymVector(a + X(), a - Y())));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], L"Sub f(ByVal x As Double , ByVal y As Double , ByRef f_x_ As Double  ,ByRef f_y_ As Double  )");
    EXPECT_EQ(lines[1], L"    Dim f_x As Double");
    EXPECT_EQ(lines[2], L"    Dim f_y As Double");
    EXPECT_EQ(lines[3], L"    Dim a As Double");
    EXPECT_EQ(lines[lines.size() - 3], L"    f_x_ = f_x");
    EXPECT_EQ(lines[lines.size() - 2], L"    f_y_ = f_y");
    EXPECT_EQ(lines.back(), L"End Sub");
}

// Each row: the expression, then pieces the VB and the VBA text must hold and must not.
TEST(VBExportTest, EachDialectSpellsTheExpressionsItHas)
{
    struct Row
    {
        const char* name;
        std::function<SymScalar()> expression;
        std::vector<std::wstring> vb;
        std::vector<std::wstring> vba;
        std::vector<std::wstring> neitherVBA;
    };
    const std::vector<Row> rows = {
        {"pi", [] { return Pi() * X(); }, {L"Math.Pi"}, {L"3.1415926535897932"}, {L"Math."}},
        {"power", [] { return pow(X(), Y()); }, {L"Math.Pow(x,y)"}, {L"(x)^(y)"}, {L"pow("}},
        {"sign", [] { return signum(X()); }, {L"Math.Sign(x)"}, {L"Sgn(x)"}, {L"Math.Sign"}},
        {"zero test", [] { return SymScalar(new IfZeroRValue(X(), Y(), Y() * Int(2))); },
         {L"Iif(Math.Abs(x)<1.0e-7 , y , "}, {L"Iif(abs(x)<1.0e-7 , y , "}, {L"?"}},
        {"hyperbolic and arcsine", [] { return sinh(X()) + cosh(Y()) + asin(Y()) + acos(Y()); }, {L"Math.Sinh("},
         {L"Exp("}, {L"Sinh", L"Cosh", L"Asin", L"Acos"}},
        {"floor and ceiling", [] { return floor(X()) + ceil(Y()); }, {L"Math.Floor(x)", L"Math.Ceiling(y)"},
         {L"Int(x)", L"(-Int(-(y)))"}, {L"Ceil", L"Floor"}},
        {"piecewise", [] {
             return SymScalar(new PiecewiseRValue(ListOf({SymScalar(new PieceRValue(X(), Less(X(), Int(1)))),
                                                          SymScalar(new PieceRValue(Y(), Less(X(), Int(2)))),
                                                          SymScalar(new OtherwiseRValue(Int(7)))})));
         },
         {L"Iif(x<", L"Iif("}, {L"Iif(x<"}, {L"?", L":"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::wstring vb = Scalar<VBCodeGenerator>(WithIntermediate(row.expression()));
        const std::wstring vba = Scalar<VBACodeGenerator>(WithIntermediate(row.expression()));
        for (const std::wstring& piece : row.vb)
            EXPECT_TRUE(Has(vb, piece)) << outputtesting::Utf8(piece) << " in\n" << outputtesting::Utf8(vb);
        for (const std::wstring& piece : row.vba)
            EXPECT_TRUE(Has(vba, piece)) << outputtesting::Utf8(piece) << " in\n" << outputtesting::Utf8(vba);
        for (const std::wstring& piece : row.neitherVBA)
            EXPECT_FALSE(Has(vba, piece)) << outputtesting::Utf8(piece) << " in\n" << outputtesting::Utf8(vba);
    }
}

// Atn(y/x) alone is wrong for x < 0 and divides by zero at x = 0.
TEST(VBExportTest, VBAsArctangentOfTwoArgumentsIsOneHelperWrittenInFront)
{
    SymScalar a = Intermediate(L"a", X() * Y());
    const std::wstring text = Scalar<VBACodeGenerator>(atan2(Y(), X()) + atan2(a, X()));
    const std::vector<std::wstring> lines = LinesOf(text);
    EXPECT_EQ(lines.front(), L"Function Atan2(ByVal y As Double , ByVal x As Double  ) As Double");
    EXPECT_EQ(text.find(L"Function Atan2("), text.rfind(L"Function Atan2("));
    EXPECT_TRUE(Has(text, L"ElseIf x < 0 Then"));
    EXPECT_TRUE(Has(text, L"Atan2(y,x)"));
    EXPECT_FALSE(Has(text, L"Atn(y/x)"));
    EXPECT_TRUE(Has(Scalar<VBCodeGenerator>(atan2(Y(), X()) + a), L"Math.Atan2(y,x)"));
}

// The integral's helper tests its step for zero: "If d=0 Then", valid VB.
TEST(VBExportTest, AnIntegralsHelperIsValidVB)
{
    SymScalar t = Var(L"t", 0);
    const SymScalar integral(new IntegralRValue(sin(t) * X(), t, Int(0), Var(L"b", 2)));
    for (const std::wstring& text :
         {Scalar<VBCodeGenerator>(integral + Intermediate(L"a", X())), Scalar<VBACodeGenerator>(integral)})
    {
        EXPECT_TRUE(Has(text, L"Delta=0 Then")) << outputtesting::Utf8(text);
        EXPECT_TRUE(Has(text, L"For tIter = ")) << outputtesting::Utf8(text);
        EXPECT_TRUE(Has(text, L"Next tIter")) << outputtesting::Utf8(text);
    }
    SymScalar i = Var(L"i", 1);
    const SymScalar sum(new UnevaluatedSumRValue(i * X(), i, Int(1), Var(L"n", 10)));
    EXPECT_TRUE(Has(Scalar<VBCodeGenerator>(sum + Intermediate(L"a", X())), L" Step 1.0"));
}

// VB keywords in any case, and names that differ only in case, never reach the text as they are.
TEST(VBExportTest, KeywordsAndNamesDifferingOnlyInCaseAreRenamed)
{
    const SymScalar e = Intermediate(L"a", Var(L"Next", 1) + Var(L"end", 2)) + Var(L"x", 3) * Var(L"X", 4) +
                        Var(L"sub", 5);
    const std::wstring text = Scalar<VBCodeGenerator>(e);
    const std::wstring head = LinesOf(text)[0];
    for (const wchar_t* renamed : {L"ByVal Next_2 ", L"ByVal end_2 ", L"ByVal sub_2 "})
        EXPECT_TRUE(Has(head, renamed)) << outputtesting::Utf8(renamed) << " in " << outputtesting::Utf8(head);
    EXPECT_TRUE((Has(head, L"ByVal x ") && Has(head, L"ByVal X_2 ")) ||
                (Has(head, L"ByVal X ") && Has(head, L"ByVal x_2 ")))
        << outputtesting::Utf8(head);
}

} // namespace file_VBExportTest
