// Content MathML names functions through the engine's own table, the one typed text uses.

#include <gtest/gtest.h>

#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "engine/testing/AlgebraBuilding.h"

#include <string>

namespace file_MathMLNamedFunctionsTest {

namespace {

using namespace algebra_building;

class MathMLNamedFunctions : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Other suites of this program install a stand-in table; start-up puts the real one back.
        StartEngine();
        InstallXMLDOMReader();
    }

    static SymScalar Read(const std::wstring& body)
    {
        SymExpression target;
        EXPECT_TRUE(ParseMathMLExpression(target, L"<math>" + body + L"</math>", false));
        SymScalar* scalar = ScalarIn(target);
        return scalar ? *scalar : SymScalar(static_cast<RValue*>(nullptr));
    }
};

TEST_F(MathMLNamedFunctions, ReservedNamesGiveTheirOwnNodes)
{
    const std::wstring x = L"<ci>x</ci>";
    EXPECT_EQ(Text(Read(L"<apply><ci>sin</ci>" + x + L"</apply>")), Text(sin(Var(L"x"))));
    EXPECT_EQ(Text(Read(L"<apply><fn><ci>sqrt</ci></fn>" + x + L"</apply>")), Text(sqrt(Var(L"x"))));
}

TEST_F(MathMLNamedFunctions, AnUnknownNameIsTheUsersOwnFunction)
{
    SymScalar applied = Read(L"<apply><fn><ci>g</ci></fn><ci>x</ci></apply>");
    auto* application = dynamic_cast<FunctionApplication*>(applied.Node());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->Function()->Kind(), FunctionKind::Generic);
    EXPECT_EQ(Text(application->Operand()), L"x");
}

} // namespace

}  // namespace file_MathMLNamedFunctionsTest
