// The vector and coefficient images on a real document drawn onto a logging context: the
// vector's segment and filled head sized by the character width, the vector at a trial value
// of a variable, the coefficient labels at their anchor, their picks and the typed vector's
// checks.

#include "LoggedDocument.h"
#include "LoggedFigure.h"
#include "TypedInputFixture.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktVectorImages.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktVectorImagesTest {

using namespace rendering_testing;
using algebra_building::Var;

struct Vectors : LoggedDocument
{
    std::shared_ptr<ktItem> tail, head;
    std::shared_ptr<ktVector> vector;

    void SetUp() override
    {
        LoggedDocument::SetUp();
        logDC.SetCharWidth(10);
        tail = Point(s_point(-1, -0.5));
        head = Point(s_point(1, 0.5));
        vector = std::dynamic_pointer_cast<ktVector>(document->AddVector(tail, head).lock());
        ASSERT_TRUE(vector);
    }
    void TearDown() override
    {
        vector.reset();
        tail.reset();
        head.reset();
        LoggedDocument::TearDown();
    }
    std::set<int> FiledIds()
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    // The label's recorded box after drawing the item through the image.
    wxRect LabelBox(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        return dc.recorder.GetTargetBounds(ktVectorTargetId::Label);
    }
};

double Distance(const wxPoint& a, const wxPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The two base corners of each filled head, in call order.
std::vector<std::pair<wxPoint, wxPoint>> HeadBases(const LoggingDC& log)
{
    std::vector<std::pair<wxPoint, wxPoint>> bases;
    for (const wxString& call : log.CallsStartingWith("DrawPolygon("))
    {
        const std::vector<wxPoint> points = LoggedPoints(call);
        if (points.size() >= 3)
            bases.emplace_back(points[1], points[2]);
    }
    return bases;
}

TEST_F(Vectors, AVectorIsItsSegmentWithAFilledHeadOfThreePointTwoCharacterWidths)
{
    const wxPen pen(*wxBLUE, 3);
    const wxBrush brush(*wxGREEN);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    logDC.ClearCalls();
    dc.recorder.Begin(kWholeItemTarget);
    ktVectorImage().Draw(&dc, &zoom, vector);
    dc.recorder.End();
    SCOPED_TRACE(DumpCalls(logDC));
    s_point a, b;
    ASSERT_TRUE(vector->GetFirstPointLocation(a) && vector->GetSecondPointLocation(b));
    const wxPoint from = zoom.WorldToScreenPixel(a);
    const wxPoint to = zoom.WorldToScreenPixel(b);
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    ASSERT_FALSE(figure.lines.empty());
    EXPECT_NEAR(figure.lines[0].x1, from.x, 1);
    EXPECT_NEAR(figure.lines[0].y1, from.y, 1);
    EXPECT_NEAR(figure.lines[0].x2, to.x, 1);
    EXPECT_NEAR(figure.lines[0].y2, to.y, 1);
    // Character width 10: a head 32 pixels long and 8 to either side, its tip on the head
    // point, pointing from tail to head.
    ASSERT_EQ(figure.heads.size(), 1u);
    EXPECT_LE(Distance(figure.heads[0].tip, to), 1.0);
    EXPECT_NEAR(figure.heads[0].length, 32, 1.0);
    const double length = Distance(from, to);
    EXPECT_NEAR(figure.heads[0].dx, (to.x - from.x) / length, 0.05);
    EXPECT_NEAR(figure.heads[0].dy, (to.y - from.y) / length, 0.05);
    const auto bases = HeadBases(logDC);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_NEAR(Distance(bases[0].first, bases[0].second), 16, 1.5);
    EXPECT_EQ(FiledIds(), std::set<int>{ktVectorTargetId::Vector});
    // The context's pen and brush are given back.
    EXPECT_EQ(logDC.GetPen().GetColour(), pen.GetColour());
    EXPECT_EQ(logDC.GetPen().GetWidth(), 3);
    EXPECT_EQ(logDC.GetBrush().GetColour(), brush.GetColour());
}

TEST_F(Vectors, NothingIsDrawnWithoutAContextATransformOrAPlacedVector)
{
    const auto unplaced = std::make_shared<ktVector>(KRGObject());
    ktVectorImage image;
    struct Case
    {
        const char* name;
        vnDC* dc;
        ktZoom* zoom;
        std::weak_ptr<ktItem> item;
    };
    for (const Case& c : std::vector<Case>{
             {"no context", nullptr, &zoom, vector},
             {"no transform", &dc, nullptr, vector},
             {"a gone item", &dc, &zoom, std::weak_ptr<ktItem>()},
             {"a point", &dc, &zoom, head},
             {"no second point", &dc, &zoom, unplaced},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        image.Draw(c.dc, c.zoom, c.item);
        EXPECT_FALSE(image.DrawDragged(c.dc, c.zoom, c.item, nullptr, Var(L"t"), KRReal(1.0)));
        EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
    }
}

TEST_F(Vectors, AtATrialValueTheEvaluatedEndsAreDrawnAndTheItemStaysAsItWas)
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar t = Var(L"t", 1.0);
    // From (t, 0) to (1/t, 1).
    const KRGObject p(new SymGPoint(&algorithms, SymPoint(t, algebra_building::Real(0))));
    const KRGObject q(new SymGPoint(&algorithms, SymPoint(algebra_building::Real(1) / t, algebra_building::Real(1))));
    const auto symbolic = std::make_shared<ktVector>(KRGObject(new SymGVector(&algorithms, p.Get(), q.Get())));
    ktVectorImage image;

    logDC.ClearCalls();
    dc.recorder.Begin(kWholeItemTarget);
    EXPECT_TRUE(image.DrawDragged(&dc, &zoom, symbolic, nullptr, t, KRReal(2.0)));
    dc.recorder.End();
    // At t = 2: from (2, 0) to (0.5, 1).
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    ASSERT_FALSE(figure.lines.empty());
    const wxPoint from = zoom.WorldToScreenPixel(s_point(2, 0));
    const wxPoint to = zoom.WorldToScreenPixel(s_point(0.5, 1));
    EXPECT_NEAR(figure.lines[0].x1, from.x, 1);
    EXPECT_NEAR(figure.lines[0].y1, from.y, 1);
    EXPECT_NEAR(figure.lines[0].x2, to.x, 1);
    EXPECT_NEAR(figure.lines[0].y2, to.y, 1);
    ASSERT_EQ(figure.heads.size(), 1u);
    EXPECT_LE(Distance(figure.heads[0].tip, to), 1.0);
    EXPECT_EQ(FiledIds(), std::set<int>{ktVectorTargetId::Vector});
    // The vector's own ends are untouched: its tail is still at t = 1.
    s_point first;
    ASSERT_TRUE(symbolic->GetFirstPointLocation(first));
    EXPECT_DOUBLE_EQ(first.x.value, 1.0);

    // 1/t has no value at 0.
    logDC.ClearCalls();
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, symbolic, nullptr, t, KRReal(0.0)));
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
}

// --- the coefficient items ---

struct Coefficients : Vectors
{
    std::shared_ptr<ktItem> Measure(ktValueMode mode)
    {
        const auto item = document->AddCoefficientMeasure(vector, mode, nullptr, nullptr, false).lock();
        EXPECT_TRUE(std::dynamic_pointer_cast<ktVectorCoefficientMeasure>(item));
        return item;
    }
    std::shared_ptr<ktItem> Constraint()
    {
        const auto item =
            document->AddCoefficientConstraint(vector, ktValue(Typed(L"(2,1)"), 0)).lock();
        EXPECT_TRUE(std::dynamic_pointer_cast<ktVectorCoefficientConstraint>(item));
        return item;
    }
    std::shared_ptr<ktItem> Annotation(const wchar_t* text)
    {
        const auto item =
            document->AddCoefficientAnnotation(vector, text ? KRMUIObject(std::wstring(text)) : KRMUIObject()).lock();
        EXPECT_TRUE(std::dynamic_pointer_cast<ktVectorCoefficientAnnotation>(item));
        return item;
    }
    std::string Texts()
    {
        std::string texts;
        for (const wxString& call : logDC.CallsStartingWith("DrawText("))
            texts += call.utf8_string() + "\n";
        return texts;
    }
};

TEST_F(Coefficients, EachLabelHangsFromTheItemsAnchorWithItsText)
{
    ktVectorCoefficientMeasureImage measureImage;
    ktVectorCoefficientConstraintImage constraintImage;
    ktVectorCoefficientAnnotationImage annotationImage;
    const auto measure = Measure(ktValueMode::Real);
    const auto constraint = Constraint();
    const auto annotation = Annotation(L"Q");
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        // A piece of the text drawn: the measure's components of (1, 0.5) - (-1, -0.5) = (2, 1).
        const char* shows;
    };
    for (const Case& c : std::vector<Case>{
             {"measure", &measureImage, measure, "2"},
             {"constraint", &constraintImage, constraint, "2"},
             {"annotation", &annotationImage, annotation, "Q"},
         })
    {
        SCOPED_TRACE(c.name);
        const wxRect box = LabelBox(*c.image, c.item);
        SCOPED_TRACE(DumpCalls(logDC));
        ASSERT_FALSE(box.IsEmpty());
        const wxPoint anchor =
            zoom.WorldToScreenPixel(std::dynamic_pointer_cast<ktVectorCoefficient>(c.item)->GetAttachmentPoint(0));
        // Anchored at the top-left corner, within a pixel of rounding.
        EXPECT_NEAR(box.GetLeft(), anchor.x, 1);
        EXPECT_NEAR(box.GetTop(), anchor.y, 1);
        EXPECT_NE(Texts().find(c.shows), std::string::npos) << Texts();
        EXPECT_EQ(FiledIds(), std::set<int>{ktVectorTargetId::Label});
    }
}

// A measure whose symbolic components are still being computed.
struct ComputingMeasure : ktVectorCoefficientMeasure
{
    void GetValue(ktResult& result) const override
    {
        result = ktResult(ktResultStatus::Pending);
        result.name = KRName(std::wstring(L"c"));
    }
};

TEST_F(Coefficients, TheMeasureNamesItsResultAndShowsWhenItIsStillComputing)
{
    ktVectorCoefficientMeasureImage image;
    LabelBox(image, Measure(ktValueMode::Real));
    // The name part is shown: "name = ...".
    EXPECT_NE(Texts().find("="), std::string::npos) << Texts();

    const wxRect box = LabelBox(image, std::make_shared<ComputingMeasure>());
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_NE(Texts().find("(Calculating...)"), std::string::npos) << Texts();
}

TEST_F(Coefficients, AnAnnotationWithoutAFormulaDrawsNothingAtAll)
{
    ktVectorCoefficientAnnotationImage image;
    const wxRect box = LabelBox(image, Annotation(nullptr));
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
    EXPECT_TRUE(dc.recorder.GetTargetIds().empty() || FiledIds().empty());
}

TEST_F(Coefficients, APickOpensTheValueTheTextOrTheOutputName)
{
    const auto measure = Measure(ktValueMode::Real);
    const auto constraint = Constraint();
    const auto annotation = Annotation(L"Q");
    ktVectorCoefficientMeasureImage measureImage;
    ktVectorCoefficientConstraintImage constraintImage;
    ktVectorCoefficientAnnotationImage annotationImage;
    const wxRect rect(5, 6, 7, 8);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int kind;
    };
    for (const Case& c : std::vector<Case>{
             {"constraint", &constraintImage, constraint, ktEditKind::Symbolic},
             {"annotation", &annotationImage, annotation, ktEditKind::Annotation},
             {"measure", &measureImage, measure, ktEditKind::OutputName},
         })
    {
        for (const int picked : {kWholeItemTarget, ktVectorTargetId::Label})
        {
            SCOPED_TRACE(testing::Message() << c.name << " picked at " << picked);
            const auto target = c.image->GetTarget(c.item, rect, picked);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->targetId, kWholeItemTarget);
            const auto request = target->GetEditRequest(nullptr);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->GetKind(), c.kind);
            EXPECT_EQ(request->rect, rect);
            EXPECT_EQ(request->item.lock(), c.item);
        }
    }
    EXPECT_EQ(annotationImage.GetTarget(annotation, rect, 1)->GetEditRequest(nullptr)->text, "Q");
    const wxString value = constraintImage.GetTarget(constraint, rect, 1)->GetEditRequest(nullptr)->text;
    EXPECT_TRUE(value.Contains("2") && value.Contains("1")) << value;
    // Each answers its own class only.
    EXPECT_FALSE(constraintImage.GetTarget(measure, rect, 1));
    EXPECT_FALSE(annotationImage.GetTarget(constraint, rect, 1));
    EXPECT_FALSE(measureImage.GetTarget(vector, rect, 1));
    EXPECT_FALSE(measureImage.GetTarget(std::weak_ptr<ktItem>(), rect, 1));
}

TEST_F(Coefficients, ATypedCoefficientMustBeAVectorOfNumbers)
{
    RecordingNotifier notifier;
    const auto constraint = Constraint();
    ktVectorCoefficientConstraintImage image;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    ExpectTypedAnswers(image, view.get(), constraint, notifier,
                       {
                           {"a vector of two numbers", L"(1,2)", 0, nullptr},
                           {"a plain number", L"3", 1, nullptr},
                           {"a component out of scale", L"(1,2e8)", 1, nullptr},
                       });
    // (1, x = 2), which the editor cannot parse as such but a pasted value may hold: the second
    // component is an equation.
    notifier.messages.clear();
    const SymExpression equation(
        SymVector(algebra_building::Real(1), MakeEquation(Var(L"x"), algebra_building::Real(2))));
    EXPECT_EQ(image.ValidateInput(view.get(), constraint, ktValue(equation, 0), 1), 1);
    EXPECT_EQ(notifier.messages.size(), 1u);
    // The measure takes every typed text: it is only renamed.
    ktVectorCoefficientMeasureImage measureImage;
    EXPECT_EQ(measureImage.ValidateInput(view.get(), constraint, ktValue(Typed(L"3"), 0), 1), 0);
    view.reset();
}

} // namespace file_ktVectorImagesTest
