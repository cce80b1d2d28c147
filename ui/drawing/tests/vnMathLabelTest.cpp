#include "ui/drawing/vnMathLabel.h"

#include "engine/core/FormulaLayout.h"
#include "engine/core/KRName.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/SymVector.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/LayoutBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathRendering.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnNumericText.h"
#include "ui/testing/LoggingDC.h"

#include "ShapeKinds.h"

#include <wx/font.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_vnMathLabelTest {

namespace
{
using algebra_building::Real;
using algebra_building::Var;
using layout_building::Row;
using layout_building::Str;

SymExpression Holder(const SymExpressionObject& object)
{
    return SymExpression(object);
}

TEST(NumericTextTest, ScalarsVectorsAndPointsByTheirCachedNumbers)
{
    struct Case
    {
        const char* name;
        SymExpression expression;
        int format;
        wxString text;
    };
    const Case cases[] = {
        {"scalar", Holder(Real(1.5)), 3, "1.5"},
        {"fixed", Holder(Real(1.5)), 0x20 | 2, "1.50"},
        {"tiny", Holder(Real(1e-13)), 7, "0.0"},
        {"variable", Holder(Var(L"x", 2.25)), 7, "2.25"},
        {"point", Holder(SymPoint(Real(1.5), Real(2))), 3, "(1.5,2)"},
        {"vector", Holder(SymVector(Real(-1), Real(0.125))), 7, "(-1,0.125)"},
        {"list", MakeListExpression(Holder(Real(1))), 7, ""},
        {"empty", SymExpression(), 7, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vnExpressionNumericText(c.expression, c.format), c.text);
    }
    EXPECT_EQ(vnNumericText(KRReal().SetKind(KRReal::MinusInfinity), 7), "-infinity");
}

TEST(MathStyleTest, DefaultsAndSharedFont)
{
    vnMathStyle style;
    EXPECT_EQ(style.mode, 0);
    EXPECT_FALSE(style.colour.IsOk());
    EXPECT_EQ(style.Ink(), *wxBLACK);
    EXPECT_EQ(style.font, wxNORMAL_FONT);
    EXPECT_EQ(style.penWidth, 1);
    EXPECT_EQ(style.numberFormat, 7);
    EXPECT_EQ(style.layoutFlag, 0);
    vnMathStyle copy;
    {
        vnMathStyle owner;
        owner.SetFont(std::make_shared<wxFont>(wxFontInfo(13)));
        copy = owner;
    }
    ASSERT_NE(copy.font, nullptr);
    EXPECT_EQ(copy.font->GetPointSize(), 13);
}

// Labels over a logging DC: every glyph 7 x 13 pixels.
class MathLabelTest : public testing::Test
{
protected:
    MathLabelTest() : dc_(&target_), renderer_(&dc_, style_) { target_.ClearCalls(); }

    std::vector<wxString> Drawn() const { return target_.CallsStartingWith("Draw"); }

    vnShapeSet Recorded(int target = 1)
    {
        vnShapeSet shapes;
        dc_.recorder.LoadShapes(shapes, target);
        return shapes;
    }

    LoggingDC target_;
    vnDC dc_;
    vnMathStyle style_;
    vnMath2D renderer_;
};

TEST_F(MathLabelTest, PlaceCentresHangsOrLeavesTheLabel)
{
    vnMathLabel label(&renderer_, SymExpression(), wxPoint(0, 0), 2, style_);
    const int size[2] = {7, 4};
    label.Place(size, wxPoint(100, 50), 2);
    EXPECT_EQ(label.GetCentre(), wxPoint(0, 0));
    EXPECT_EQ(label.GetRect(), wxRect(0, 0, 0, 0));
    label.Place(size, wxPoint(100, 50), vnMathLabel::kCentred);
    EXPECT_EQ(label.GetCentre(), wxPoint(100, 50));
    EXPECT_EQ(label.GetRect(), wxRect(97, 48, 7, 4));
    label.Place(size, wxPoint(100, 50), vnMathLabel::kTopLeft);
    EXPECT_EQ(label.GetCentre(), wxPoint(103, 52));
    EXPECT_EQ(label.GetRect(), wxRect(100, 50, 7, 4));
    const int negative[2] = {-5, -3};
    label.Place(negative, wxPoint(0, 0), vnMathLabel::kCentred);
    EXPECT_EQ(label.GetRect(), wxRect(2, 1, -5, -3));
}

TEST_F(MathLabelTest, AFormulaLabelIsOnePixelLargerThanItsFormula)
{
    vnMathLabel label(&renderer_, Str(L"abc"), wxPoint(100, 50), vnMathLabel::kCentred, style_);
    ASSERT_TRUE(label.HasFormula());
    EXPECT_EQ(label.GetRect(), wxRect(100 - 22 / 2, 50 - 14 / 2, 22, 14));
    EXPECT_TRUE(label.GetText().empty());

    vnMathLabel hanging(&renderer_, Str(L"abc"), wxPoint(10, 20), vnMathLabel::kTopLeft, style_);
    EXPECT_EQ(hanging.GetRect(), wxRect(10, 20, 22, 14));
}

TEST_F(MathLabelTest, ANumericLabelHoldsTheNumberMeasuredWithoutTheExtraPixel)
{
    style_.mode = vnMathStyle::kNumericMode;
    style_.numberFormat = 3;
    vnMathLabel label(&renderer_, Holder(SymPoint(Real(1.5), Real(2))), wxPoint(0, 0), vnMathLabel::kTopLeft,
                      style_);
    EXPECT_FALSE(label.HasFormula());
    EXPECT_EQ(label.GetText(), "(1.5,2)");
    EXPECT_EQ(label.GetRect(), wxRect(0, 0, 7 * 7, 13));
}

TEST_F(MathLabelTest, LabelsWithoutRendererOrValueAreEmpty)
{
    vnMathLabel noRenderer(nullptr, Holder(Real(2)), wxPoint(5, 6), vnMathLabel::kCentred, style_);
    vnMathLabel noValue(&renderer_, SymExpression(), wxPoint(5, 6), vnMathLabel::kCentred, style_);
    vnMathLabel noLayout(&renderer_, KRMUIObject(nullptr), wxPoint(5, 6), vnMathLabel::kCentred, style_);
    vnDC unset;
    vnMath2D noDC(&unset, style_);
    vnMathLabel noContext(&noDC, Str(L"x"), wxPoint(5, 6), vnMathLabel::kCentred, style_);
    for (const vnMathLabel* label : {&noRenderer, &noValue, &noLayout, &noContext})
    {
        EXPECT_FALSE(label->HasFormula());
        EXPECT_TRUE(label->GetText().empty());
        EXPECT_EQ(label->GetRect(), wxRect(5, 6, 0, 0));
    }
    // Drawn, it shows and records nothing.
    dc_.BeginRecording(1);
    dc_.DrawMathLabel(renderer_, noValue, style_);
    dc_.DrawExpression(SymExpression(), wxPoint(5, 6), style_);
    dc_.EndRecording();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(dc_.MeasureExpression(SymExpression(), style_), wxSize(0, 0));
}

TEST_F(MathLabelTest, UseDisplaySystemScopesTheCurrentDisplayOfAFormulaLabel)
{
    vnMathLabel formula(&renderer_, Str(L"x"), wxPoint(0, 0), vnMathLabel::kCentred, style_);
    style_.mode = vnMathStyle::kNumericMode;
    vnMathLabel number(&renderer_, Holder(Real(2)), wxPoint(0, 0), vnMathLabel::kCentred, style_);
    vnMath2D other(&dc_, style_);
    ASSERT_EQ(CurrentMathDisplay(), nullptr);
    {
        const ScopedMathDisplay scope = formula.UseDisplaySystem(&other);
        EXPECT_EQ(CurrentMathDisplay(), &other);
        const ScopedMathDisplay unchanged = number.UseDisplaySystem(&renderer_);
        EXPECT_EQ(CurrentMathDisplay(), &other);
    }
    EXPECT_EQ(CurrentMathDisplay(), nullptr);
}

TEST_F(MathLabelTest, DrawingALabelSetsItsInkDrawsAtTheTopLeftAndRecordsItsBox)
{
    style_.colour = *wxRED;
    style_.penWidth = 3;
    vnMathLabel label(&renderer_, Str(L"ab"), wxPoint(100, 50), vnMathLabel::kCentred, style_);
    target_.ClearCalls();
    dc_.BeginRecording(1);
    dc_.DrawMathLabel(renderer_, label, style_);
    dc_.EndRecording();
    const wxRect rect = label.GetRect();
    EXPECT_EQ(target_.Calls(), (std::vector<wxString>{
                                   "SetPen(#FF0000, 3, 100)",
                                   "SetBrush(#000000, 106)",
                                   "SetTextForeground(#FF0000)",
                                   wxString::Format("DrawText(a, %d, %d)", rect.x, rect.y),
                                   wxString::Format("DrawText(b, %d, %d)", rect.x + 7, rect.y),
                               }));
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[2]->GetBounds(), rect);
    EXPECT_EQ(CountOf<vnShapeSet::SolidRect>(shapes), 3);
}

TEST_F(MathLabelTest, NumericModeDrawsTheTextNotTheFormula)
{
    // A formula label drawn in numeric mode shows its text (a formula label has none), never
    // the formula; a numeric label shows its number.
    vnMathLabel formula(&renderer_, Str(L"xyz"), wxPoint(100, 50), vnMathLabel::kCentred, style_);
    vnMathStyle numeric = style_;
    numeric.mode = vnMathStyle::kNumericMode;
    vnMathLabel number(&renderer_, Holder(Real(2.5)), wxPoint(100, 50), vnMathLabel::kTopLeft, numeric);
    target_.ClearCalls();
    dc_.BeginRecording(1);
    dc_.DrawMathLabel(renderer_, formula, numeric);
    EXPECT_TRUE(Drawn().empty());
    dc_.DrawMathLabel(renderer_, number, numeric);
    dc_.EndRecording();
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawText(2, 100, 50)", "DrawText(., 107, 50)",
                                              "DrawText(5, 114, 50)"}));
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0]->GetBounds(), formula.GetRect());
    EXPECT_EQ(shapes[4]->GetBounds(), wxRect(100, 50, 21, 13));
}

TEST_F(MathLabelTest, ExpressionsAtRealPointsAreDrawnOnlyWhereVisible)
{
    dc_.clipRect = wxRect(0, 0, 200, 100);
    const SymExpression value = Holder(Var(L"x"));
    struct Case
    {
        const char* name;
        s_point centre;
        bool drawing;
        bool drawn;
        bool recorded;
    };
    const Case cases[] = {
        {"inside", s_point(KRReal(100.4), KRReal(50.6)), true, true, true},
        {"inside, drawing off", s_point(KRReal(100), KRReal(50)), false, false, true},
        {"in the margin", s_point(KRReal(-40), KRReal(-40)), true, true, true},
        {"far left", s_point(KRReal(-400), KRReal(50)), true, false, false},
        {"far below", s_point(KRReal(100), KRReal(1e9)), true, false, false},
        {"not finite", s_point(KRReal().SetKind(KRReal::PlusInfinity), KRReal(50)), true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        target_.ClearCalls();
        dc_.drawing = c.drawing;
        dc_.BeginRecording(1);
        dc_.DrawExpressionAt(value, c.centre, style_);
        dc_.EndRecording();
        EXPECT_EQ(!Drawn().empty(), c.drawn);
        const vnShapeSet shapes = Recorded();
        EXPECT_EQ(!shapes.empty(), c.recorded);
        if (c.recorded && !c.drawing)
        {
            EXPECT_EQ(shapes.size(), 1u); // the label's box alone: no glyph was drawn
        }
    }
    // The real point rounds to the pixel the integer form takes.
    target_.ClearCalls();
    dc_.drawing = true;
    dc_.DrawExpressionAt(value, s_point(KRReal(100.4), KRReal(50.6)), style_);
    const std::vector<wxString> atReal = Drawn();
    target_.ClearCalls();
    dc_.DrawExpression(value, wxPoint(100, 51), style_);
    EXPECT_EQ(Drawn(), atReal);
}

TEST_F(MathLabelTest, MeasuringDrawsAndRecordsNothing)
{
    const SymExpression value = Holder(algebra_building::Sum({Var(L"a"), Var(L"b")}));
    dc_.BeginRecording(1);
    const wxSize size = dc_.MeasureExpression(value, style_);
    const wxSize formula = dc_.MeasureMathObject(Str(L"abc"), style_);
    dc_.EndRecording();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(formula, wxSize(22, 14));
    vnMathLabel label(&renderer_, value, wxPoint(0, 0), vnMathLabel::kCentred, style_);
    EXPECT_EQ(size, label.GetRect().GetSize());
    EXPECT_GT(size.x, 3 * 7);
    EXPECT_EQ(dc_.MeasureMathObject(KRMUIObject(nullptr), style_), wxSize(0, 0));
}

TEST_F(MathLabelTest, NamesDrawTheirFormulaAndRecordItsBox)
{
    dc_.BeginRecording(1);
    dc_.DrawName(KRName(), wxPoint(10, 20), nullptr, *wxBLUE);
    EXPECT_TRUE(target_.Calls().empty());
    dc_.DrawName(KRName(L"x", L"1"), wxPoint(10, 20), nullptr, *wxBLUE);
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], "DrawText(x, 10, 20)");
    EXPECT_TRUE(drawn[1].StartsWith("DrawText(1, 17, ")) << drawn[1];
    EXPECT_EQ(target_.CallsStartingWith("SetTextForeground"), std::vector<wxString>{"SetTextForeground(#0000FF)"});
    dc_.drawing = false;
    target_.ClearCalls();
    dc_.DrawName(KRName(L"y"), wxPoint(0, 0), nullptr, *wxBLUE);
    EXPECT_TRUE(Drawn().empty());
    dc_.EndRecording();
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 4u); // two glyphs and the box of x1, the box of y
    EXPECT_EQ(shapes[3]->GetBounds(), wxRect(0, 0, 8, 14));
    const wxSize x1 = MeasureName(KRName(L"x", L"1"), nullptr);
    EXPECT_GT(x1.x, 0);
}

TEST_F(MathLabelTest, HugeFormulasDrawWithoutRecursionPerGlyph)
{
    target_.SetLogging(false);
    const std::wstring glyphs(10000, L'x');
    vnMathLabel text(&renderer_, Str(glyphs), wxPoint(0, 0), vnMathLabel::kTopLeft, style_);
    EXPECT_EQ(text.GetRect().width, 7 * 10000 + 1);
    dc_.DrawMathLabel(renderer_, text, style_);

    std::vector<KRMUIObject> pieces;
    for (int i = 0; i < 5000; ++i)
        pieces.push_back(Str(L"a+"));
    vnMathLabel row(&renderer_, Row(pieces), wxPoint(0, 0), vnMathLabel::kTopLeft, style_);
    EXPECT_EQ(row.GetRect().width, 7 * 10000 + 1);
    dc_.DrawMathLabel(renderer_, row, style_);

    std::vector<SymScalar> terms;
    for (int i = 0; i < 3000; ++i)
        terms.push_back(Var((L"v" + std::to_wstring(i)).c_str()));
    dc_.DrawExpression(Holder(algebra_building::Sum(terms)), wxPoint(0, 0), style_);
    EXPECT_GT(dc_.MeasureExpression(Holder(algebra_building::Sum(terms)), style_).x, 3000 * 7);
}
} // namespace

}  // namespace file_vnMathLabelTest
