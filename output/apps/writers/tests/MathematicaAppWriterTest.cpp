#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/MathematicaChecker.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The Mathematica expression of an app: which pieces stand where for each mix of controls,
// checked against the structure checker (no interpreter reads Mathematica here).

namespace file_MathematicaAppWriterTest
{
using namespace algebra_building;
using namespace outputtesting;

struct Controls
{
    bool box = false;
    bool handle = false;
    bool output = false;
};

// Q = (x, y) at (1, 2); a text box on a = 3 (label with a quote and a backslash), a handle on
// (x, y), the output d = a x + y.
std::wstring Write(const Controls& controls)
{
    AppletModel model;
    const SymScalar x = Var(L"x", 1), y = Var(L"y", 2), a = Var(L"a", 3);
    auto* q = new SymScalarAppletGeometryPoint(x, y);
    q->size = KRReal(3.0);
    model.objects.Add(q);
    model.drawList.push_back(q);
    if (controls.box)
    {
        auto* box = new TextInputScalarUIElement(a, KRReal(3.0), 5);
        box->label = L"a \"lever\" \\";
        model.inputs.Append(box);
    }
    if (controls.handle)
        model.AddDragHandleInput(SymVector(x, y), KRReal(3.0), nullptr);
    if (controls.output)
        model.outputs.Append(
            new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"d", a * x + y)), &model));
    JavaAppletWriter writer(&model, std::wstring());
    IndentWriter w;
    EXPECT_TRUE(writer.WriteMathematicaApp(w));
    return w.Text();
}

bool Contains(const std::wstring& text, const std::wstring& piece)
{
    return text.find(piece) != std::wstring::npos;
}

TEST(MathematicaAppWriterTest, EachMixOfControlsPlacesItsPieces)
{
    struct Case
    {
        const char* what;
        Controls controls;
    };
    const Case cases[] = {{"none", {}},
                          {"box", {true, false, false}},
                          {"output", {false, false, true}},
                          {"handle", {false, true, false}},
                          {"all", {true, true, true}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring text = Write(c.controls);
        EXPECT_EQ(MathematicaStructureProblem(text), L"") << Utf8(text);
        EXPECT_EQ(text.rfind(L"Panel@DynamicModule[ {\n", 0), 0u) << Utf8(text);
        // The three closing pieces, appended: no line break at the end.
        ASSERT_GE(text.size(), 5u);
        EXPECT_EQ(text.substr(text.size() - 5), L"}]]}]") << Utf8(text);
        // The column starts with the first row, or with the graphic when there are none.
        const bool rows = c.controls.box || c.controls.output;
        EXPECT_EQ(Contains(text, L"Column@{\nDynamic@Show[Graphics[{"), !rows) << Utf8(text);
        EXPECT_EQ(Contains(text, L"Column@{\n,"), false) << Utf8(text);
        // The rows end with one "," before the graphic, and no row is empty.
        if (rows)
            EXPECT_TRUE(Contains(text, L"]}]\n,Dynamic@Show[Graphics[{")) << Utf8(text);
        EXPECT_FALSE(Contains(text, L",\n,")) << Utf8(text);
        // The handle's variable, binding and locator come only with a handle.
        EXPECT_EQ(Contains(text, L"Locator[Dynamic["), c.controls.handle) << Utf8(text);
        EXPECT_EQ(Contains(text, L"=Dynamic@First["), c.controls.handle) << Utf8(text);
        EXPECT_EQ(Contains(text, L"Panel@DynamicModule[ {\n,"), false) << Utf8(text);
        EXPECT_EQ(Contains(text, L"UIvecx$$y={1,2}"), c.controls.handle) << Utf8(text);
        EXPECT_EQ(Contains(text, L"InputField[Dynamic[a]]"), c.controls.box) << Utf8(text);
        EXPECT_EQ(Contains(text, L"Text[\"a \\\"lever\\\" \\\\ \"]"), c.controls.box) << Utf8(text);
    }
}

// Two sliders, the second on a subscripted variable: each a row of the column, a "," after the
// first only; the subscripted one drives the module's own variable, never a pattern name.
TEST(MathematicaAppWriterTest, SlidersAreRowsDrivingTheModulesVariables)
{
    AppletModel model;
    const SymScalar a = Var(L"a", 0.25), a1 = Var(L"a[1]", 2);
    auto* q = new SymScalarAppletGeometryPoint(a, a1);
    model.objects.Add(q);
    model.drawList.push_back(q);
    model.AddSliderInput(a, KRReal(0.0), KRReal(1.0), KRReal(0.25), L"speed \"v\"", 1, 4, 5);
    model.AddSliderInput(a1, KRReal(-5.0), KRReal(10.0), KRReal(2.0), L"height", 1, 4, 5);
    JavaAppletWriter writer(&model, std::wstring());
    IndentWriter w;
    ASSERT_TRUE(writer.WriteMathematicaApp(w));
    const std::wstring text = w.Text();
    EXPECT_EQ(MathematicaStructureProblem(text), L"") << Utf8(text);
    EXPECT_TRUE(Contains(text, L"Column@{\nRow[{Text[\"speed \\\"v\\\" \"],Slider[Dynamic[a],{0.0,1}]}],\n"
                               L"Row[{Text[\"height \"],Slider[Dynamic[a$$1],{-5,10}]}]\n,Dynamic@Show["))
        << Utf8(text);
    EXPECT_TRUE(Contains(text, L"a$$1=2")) << Utf8(text);
    EXPECT_FALSE(Contains(text, L"a_1")) << Utf8(text);
}

TEST(MathematicaAppWriterTest, TheCheckerRejectsPatternNamesAndOpenStrings)
{
    struct Case
    {
        const wchar_t* text;
        bool accepted;
    };
    const Case cases[] = {
        {L"Panel@DynamicModule[ {UIvecx$$y={1,2}},Column@{Text[\"a_b\"]}]", true},
        {L"Panel@DynamicModule[ {UIvecx_y={1,2}},Column@{}]", false},
        {L"Column@{Row[{Text[\"h \"],Slider[Dynamic[a_1],{0.0,1}]}]}", false},
        {L"Column@{Text[\"open]}", false},
        {L"Column@{Text[\"q \\\" x\"]}", true},
        {L"f[x_]:=x", true},
        {L"Column@{Graphics[{]}", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathematicaStructureProblem(c.text).empty(), c.accepted) << Utf8(c.text);
}
} // namespace file_MathematicaAppWriterTest
