// The distance images: where the label cuts the dimension line, the inline and outside
// figures and the line prolongation read off a logging context, the targets and their edit
// requests, the checks of a typed constraint value, the rays of two line items, and a
// rendered figure in a memory context.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItems.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktDistanceImage.h"
#include "ui/rendering/ktLineRays.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace file_ktDistanceImageTest {
using rendering_testing::DocumentView;
using rendering_testing::Typed;

using rendering_testing::RendererTest;

// --- where the label cuts the dimension line ---

TEST(DistanceLabelCut, TheRayLeavesTheGrownLabelThroughASideOrARoundedCorner)
{
    // A 20 x 10 label, text height 8 and line width 1: a margin of 5.
    const wxRect label(100, 100, 20, 10);
    struct Case
    {
        const char* name;
        s_vector along;
        double x, y;
    };
    const double diagonal = std::sqrt(125.0) + 5.0;
    for (const Case& c : std::vector<Case>{
             {"along +x", {1, 0}, 15, 0},
             {"along -x", {-1, 0}, -15, 0},
             {"along +y", {0, 1}, 0, 10},
             {"along -y", {0, -1}, 0, -10},
             {"along the diagonal", {20, 10}, diagonal * 20 / std::sqrt(500.0), diagonal * 10 / std::sqrt(500.0)},
             {"along the other diagonal", {-20, 10}, -diagonal * 20 / std::sqrt(500.0), diagonal * 10 / std::sqrt(500.0)},
             {"steep: through the grown top", {1, 4}, 10.0 / 4.0, 10},
             {"shallow: through the grown side", {4, -1}, 15, -15.0 / 4.0},
             {"coincident ends count as +x", {0, 0}, 15, 0},
         })
    {
        SCOPED_TRACE(c.name);
        const s_vector offset = ktDistanceImage::GetLabelCutOffset(s_point(c.along), s_point(0, 0), label, 8, 1);
        EXPECT_NEAR(offset.x.value, c.x, 1e-9);
        EXPECT_NEAR(offset.y.value, c.y, 1e-9);
    }
    const s_vector corner =
        ktDistanceImage::GetLabelCutOffset(s_point(20, 10), s_point(0, 0), label, 8, 1);
    EXPECT_NEAR(corner.length().value, diagonal, 1e-9);
}

// --- the figures, read off a logging context ---

struct Line
{
    int x1, y1, x2, y2;
};

// The logged lines and the tips of the solid heads (the first vertex of each triangle).
struct Figure
{
    std::vector<Line> lines;
    std::vector<wxPoint> headTips;
};

Figure ReadFigure(const LoggingDC& dc)
{
    Figure figure;
    for (const wxString& call : dc.Calls())
    {
        Line line{};
        if (std::sscanf(call.utf8_str().data(), "DrawLine(%d, %d, %d, %d)", &line.x1, &line.y1, &line.x2, &line.y2) == 4)
            figure.lines.push_back(line);
        int x = 0, y = 0;
        if (std::sscanf(call.utf8_str().data(), "DrawPolygon([%d %d", &x, &y) == 2)
            figure.headTips.emplace_back(x, y);
    }
    return figure;
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1.0;
}

bool HasLine(const Figure& figure, const s_point& from, const s_point& to)
{
    for (const Line& l : figure.lines)
        if ((Near(l.x1, from.x.value) && Near(l.y1, from.y.value) && Near(l.x2, to.x.value) && Near(l.y2, to.y.value)) ||
            (Near(l.x2, from.x.value) && Near(l.y2, from.y.value) && Near(l.x1, to.x.value) && Near(l.y1, to.y.value)))
            return true;
    return false;
}

bool HasHeadAt(const Figure& figure, const s_point& tip)
{
    for (const wxPoint& p : figure.headTips)
        if (Near(p.x, tip.x.value) && Near(p.y, tip.y.value))
            return true;
    return false;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

// The label as a box of a chosen size centred on the anchor, recorded under the label's id,
// so that the figure's geometry can be checked for any label width.
class BoxLabelImage : public ktDistanceImage
{
public:
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& /*style*/) override
    {
        const auto distance = std::dynamic_pointer_cast<ktDistance>(item.lock());
        const wxPoint centre = zoom->WorldToScreenPixel(distance->GetAttachmentPoint(0));
        const wxRect rect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
        dc->recorder.SetCurrentTarget(ktDistanceTarget::Label);
        dc->RecordRect(rect.x, rect.y, rect.width, rect.height);
        return rect;
    }
    wxSize size{20, 10};
};

std::shared_ptr<ktPoint> PointAt(double x, double y)
{
    auto object = KRGObject(new gpoint(s_point(x, y)));
    return std::make_shared<ktPoint>(object);
}

std::shared_ptr<ktLineSegment> SegmentFrom(double x1, double y1, double x2, double y2)
{
    auto* segment = new gsegment(new gpoint(s_point(x1, y1)), new gpoint(s_point(x2, y2)));
    segment->update_line();
    return std::make_shared<ktLineSegment>(KRGObject(segment));
}

class DistanceFigures : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        dc.recorder.Begin(kWholeItemTarget);
    }
    // A dimension between the two parents with the label dragged to the anchor.
    std::shared_ptr<ktDistanceAnnotation> Between(const std::shared_ptr<ktItem>& first,
                                                  const std::shared_ptr<ktItem>& second, const s_point& anchor,
                                                  bool placeable = true)
    {
        parents = {first, second};
        auto item = std::make_shared<ktDistanceAnnotation>(first, second, KRMUIObject());
        item->DragAttachment(anchor, 0);
        const s_point placed = item->GetAttachmentPoint(0);
        if (!placeable)
            return item;
        EXPECT_NEAR(placed.x.value, anchor.x.value, 1e-9);
        EXPECT_NEAR(placed.y.value, anchor.y.value, 1e-9);
        return item;
    }
    Figure Draw(const std::shared_ptr<ktDistance>& item)
    {
        image.DrawDistance(&dc, &zoom, item, DisplayKind::Calculation);
        dc.recorder.End();
        return ReadFigure(logDC);
    }
    // The ids the image filed shapes under (the recording starts on the whole item's id).
    std::set<int> FiledIds() const
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    s_point Screen(double x, double y) const { return zoom.WorldToScreen(s_point(x, y)); }
    int TextHeight(const std::shared_ptr<ktDistance>& item) { return GetItemTextHeight(&dc, &zoom, *item); }
    // e in world units: the text height along a pixel diagonal.
    double Gap(const std::shared_ptr<ktDistance>& item)
    {
        return TextHeight(item) * zoom.GetPixelExtent().length().value;
    }

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    BoxLabelImage image;
    std::vector<std::shared_ptr<ktItem>> parents;
};

TEST_F(DistanceFigures, AClearLabelBreaksTheDimensionLineAndTheHeadsPointOutward)
{
    const auto item = Between(PointAt(0, 0), PointAt(4, 0), s_point(2, 1));
    const int h = TextHeight(item);
    const double e = Gap(item);
    const Figure figure = Draw(item);
    SCOPED_TRACE(Dump(logDC));

    // The break: half the label (10) plus trunc(h / 2 + line width 1) on either side.
    const double margin = 10 + std::trunc(h / 2.0 + 1);
    const s_point s0 = Screen(0, 1), s1 = Screen(4, 1), c = Screen(2, 1);
    EXPECT_TRUE(HasLine(figure, s0, s_point(c.x.value - margin, c.y.value)));
    EXPECT_TRUE(HasLine(figure, s1, s_point(c.x.value + margin, c.y.value)));
    // Extension lines from a gap above each point to a gap past the dimension line.
    EXPECT_TRUE(HasLine(figure, Screen(0, e), Screen(0, 1 + e)));
    EXPECT_TRUE(HasLine(figure, Screen(4, e), Screen(4, 1 + e)));
    EXPECT_EQ(figure.lines.size(), 4u);
    // Tips at the ends; each triangle's other vertices lie inside the span.
    ASSERT_EQ(figure.headTips.size(), 2u);
    EXPECT_TRUE(HasHeadAt(figure, s0));
    EXPECT_TRUE(HasHeadAt(figure, s1));
    EXPECT_EQ(FiledIds(), (std::set<int>{ktDistanceTarget::Figure, ktDistanceTarget::Label}));
}

TEST_F(DistanceFigures, ALabelWiderThanTheSpanGetsStubsOutsideTheEnds)
{
    const auto item = Between(PointAt(0, 0), PointAt(4, 0), s_point(2, 1));
    image.size = wxSize(400, 10);
    const int h = TextHeight(item);
    const double e = Gap(item);
    const Figure figure = Draw(item);
    SCOPED_TRACE(Dump(logDC));

    const s_point x0 = Screen(0, 1 - 2 * e), x1 = Screen(4, 1 - 2 * e);
    EXPECT_TRUE(HasLine(figure, s_point(x0.x.value - 2 * h, x0.y.value), x0));
    EXPECT_TRUE(HasLine(figure, x1, s_point(x1.x.value + 2 * h, x1.y.value)));
    EXPECT_TRUE(HasLine(figure, Screen(0, e), Screen(0, 1 - e)));
    EXPECT_TRUE(HasLine(figure, Screen(4, e), Screen(4, 1 - e)));
    // Nothing between the ends.
    EXPECT_EQ(figure.lines.size(), 4u);
    EXPECT_FALSE(HasLine(figure, x0, x1));
    ASSERT_EQ(figure.headTips.size(), 2u);
    EXPECT_TRUE(HasHeadAt(figure, x0));
    EXPECT_TRUE(HasHeadAt(figure, x1));
}

TEST_F(DistanceFigures, OnlyTheLabelIsDrawnWhenItSitsOnTheSegmentOrTheFigureIsOff)
{
    struct Case
    {
        const char* name;
        double anchorHeight;
        bool hideSymbol;
        bool figureFlag;
    };
    for (const Case& c : std::vector<Case>{
             {"on the segment (within 2h)", 0.3, false, true},
             {"exactly on the segment", 0.0, false, true},
             {"hide-symbol", 2.0, true, true},
             {"no figure", 2.0, false, false},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto item = Between(PointAt(0, 0), PointAt(4, 0), s_point(2, c.anchorHeight));
        image.size = wxSize(400, 10);
        item->GetDisplayProperties().SetHideSymbol(c.hideSymbol);
        item->ownColours = c.figureFlag;
        const Figure figure = Draw(item);
        EXPECT_TRUE(figure.lines.empty()) << Dump(logDC);
        EXPECT_TRUE(figure.headTips.empty());
        EXPECT_EQ(FiledIds(), std::set<int>{ktDistanceTarget::Label});
    }
}

TEST_F(DistanceFigures, ALineParentIsProlongedToTheDimensionLineInsteadOfAnExtensionLine)
{
    // The point (2, 3) over the segment from (0, 0) to (4, 0): the ends are the point and its
    // foot (2, 0), and the dimension line runs parallel to them, along the segment's line.
    struct Case
    {
        const char* name;
        double anchorX;
        bool prolonged;
    };
    for (const Case& c : std::vector<Case>{
             {"the dimension line beyond the segment's end", 5.0, true},
             {"the dimension line within the segment", 3.0, false},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto item = Between(PointAt(2, 3), SegmentFrom(0, 0, 4, 0), s_point(c.anchorX, 1.5));
        const double e = Gap(item);
        const double d = c.anchorX - 2;
        const Figure figure = Draw(item);
        SCOPED_TRACE(Dump(logDC));
        // At the point an extension line; at the foot the segment's prolongation or nothing.
        EXPECT_TRUE(HasLine(figure, Screen(2 + e, 3), Screen(2 + d + e, 3)));
        EXPECT_FALSE(HasLine(figure, Screen(2 + e, 0), Screen(2 + d + e, 0)));
        EXPECT_EQ(HasLine(figure, Screen(4, 0), Screen(2 + d + e, 0)), c.prolonged);
        EXPECT_EQ(figure.lines.size(), c.prolonged ? 4u : 3u);
    }
}

TEST_F(DistanceFigures, HugeOrIndeterminateEndsDrawNoNonFiniteCoordinate)
{
    struct Case
    {
        const char* name;
        double x;
    };
    for (const Case& c : std::vector<Case>{{"huge", 1e300}, {"indeterminate", std::nan("")}, {"coincident", 0.0}})
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto item = Between(PointAt(0, 0), PointAt(c.x, 0), s_point(0, 1), false);
        Draw(item);
        for (const wxString& call : logDC.Calls())
        {
            EXPECT_EQ(call.Find("nan"), wxNOT_FOUND) << call;
            EXPECT_EQ(call.Find("inf"), wxNOT_FOUND) << call;
        }
    }
}

// --- targets, edit requests and typed values, on a real document ---

struct DistanceDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktPoint> AddPoint(double x, double y)
    {
        auto point = std::make_shared<ktPoint>(document->GetEngine()->AddPoint(SymScalar(x), SymScalar(y), false));
        document->GetItemSet()->Add(point);
        return point;
    }
    ktMeasurementArguments Arguments(const wchar_t* name)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(name));
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    std::shared_ptr<ktDistanceMeasure> AddMeasure(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b)
    {
        auto measure = std::make_shared<ktDistanceMeasure>(
            Arguments(L"d"), std::initializer_list<std::weak_ptr<ktItem>>{a, b}, ktValueMode::Symbolic,
            std::optional<ktValue>(ktValue(SymExpression(SymScalar(4)), 0)));
        document->GetItemSet()->Add(measure);
        return measure;
    }
    std::shared_ptr<ktDistanceConstraint> AddConstraint(const std::shared_ptr<ktPoint>& a,
                                                        const std::shared_ptr<ktPoint>& b, int value)
    {
        const KRGObject edge =
            document->GetEngine()->AddDistance(a->GetEngineObject(), b->GetEngineObject(), SymScalar(value));
        EXPECT_TRUE(edge);
        auto constraint =
            std::make_shared<ktDistanceConstraint>(edge, a, b, ktValue(SymExpression(SymScalar(value)), 0));
        document->GetItemSet()->Add(constraint);
        return constraint;
    }
};

std::shared_ptr<ktEditRequest> RequestOf(const std::shared_ptr<ktItemTarget>& target)
{
    return target ? target->GetEditRequest(nullptr) : nullptr;
}

TEST_F(DistanceDocument, TheLabelsTargetAnswersItsEditRequest)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 0);
    const auto annotation = std::make_shared<ktDistanceAnnotation>(a, b, KRMUIObject(std::wstring(L"x")));
    document->GetItemSet()->Add(annotation);
    const auto constraint = AddConstraint(a, b, 3);
    const auto measure = AddMeasure(a, b);
    ktDistanceAnnotationImage annotationImage;
    ktDistanceConstraintImage constraintImage;
    ktDistanceMeasureImage measureImage;
    ktDistanceImage plainImage;
    const wxRect rect(10, 20, 30, 40);

    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int targetId;
        int kind; // -1: no request
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"annotation figure", &annotationImage, annotation, ktDistanceTarget::Figure, -1, ""},
             {"annotation label", &annotationImage, annotation, ktDistanceTarget::Label, ktEditKind::Annotation, ""},
             {"constraint figure", &constraintImage, constraint, ktDistanceTarget::Figure, -1, ""},
             {"constraint label", &constraintImage, constraint, ktDistanceTarget::Label, ktEditKind::Symbolic, "3"},
             {"measure figure", &measureImage, measure, ktDistanceTarget::Figure, ktEditKind::OutputName, ""},
             {"measure label", &measureImage, measure, ktDistanceTarget::Label, ktEditKind::OutputName, ""},
             {"plain label", &plainImage, measure, ktDistanceTarget::Label, -1, ""},
         })
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ktItemTarget> target = c.image->GetTarget(c.item, rect, c.targetId);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->item.lock(), c.item);
        const std::shared_ptr<ktEditRequest> request = RequestOf(target);
        if (c.kind < 0)
        {
            EXPECT_FALSE(request);
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), c.kind);
        EXPECT_EQ(request->item.lock(), c.item);
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->text, wxString::FromUTF8(c.text));
    }

    // Foreign and gone items give no target.
    EXPECT_FALSE(annotationImage.GetTarget(measure, rect, 1));
    EXPECT_FALSE(constraintImage.GetTarget(annotation, rect, 1));
    std::weak_ptr<ktItem> gone = std::make_shared<ktDistanceAnnotation>();
    EXPECT_FALSE(annotationImage.GetTarget(gone, rect, 1));
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), ktDistanceTarget::Label);
    EXPECT_EQ(constraintImage.GetDefaultTargetId(), ktDistanceTarget::Label);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
    EXPECT_EQ(plainImage.GetDefaultTargetId(), -1);
}

TEST_F(DistanceDocument, ATypedConstraintValueIsCheckedBeforeItApplies)
{
    RecordingNotifier notifier;
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 0);
    const auto constraint = AddConstraint(a, b, 3);
    ktDistanceConstraintImage image;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());

    struct Case
    {
        const char* name;
        const wchar_t* text;
        int answer;
        const char* box;
    };
    for (const Case& c : std::vector<Case>{
             {"negative", L"-3", 1, "Input must be a positive value."},
             {"an equation", L"x=2", 1, nullptr},
             {"a length", L"4.5", 0, nullptr},
         })
    {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        EXPECT_EQ(image.ValidateInput(view.get(), constraint, ktValue(Typed(c.text), 0), 1), c.answer);
        if (c.answer == 0)
        {
            EXPECT_TRUE(notifier.messages.empty());
        }
        else
        {
            ASSERT_EQ(notifier.messages.size(), 1u);
        }
        if (c.box)
        {
            EXPECT_EQ(notifier.messages.back().message, wxString::FromUTF8(c.box));
        }
    }
    // Nothing to check against: refused. The other images accept anything.
    EXPECT_EQ(image.ValidateInput(nullptr, constraint, ktValue(Typed(L"4.5"), 0), 1), 1);
    ktDistanceMeasureImage measureImage;
    EXPECT_EQ(measureImage.ValidateInput(view.get(), constraint, ktValue(Typed(L"-3"), 0), 1), 0);
    view.reset();
}

// A measure between (-2, 0) and (2, 0) with its label above their middle, drawn into a
// 400 x 300 picture saved as PNG and read back.
TEST_F(DistanceDocument, ARenderedMeasureBetweenTwoPointsOnAHorizontalLine)
{
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    const auto measure = AddMeasure(a, b);
    measure->DragAttachment(s_point(0, 1.5), 0);

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC dc(&memory);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    zoom.CentreOn(s_point(0, 0));
    const s_point origin = zoom.WorldToScreen(s_point(0, 0));
    ASSERT_NEAR(origin.x.value, 200, 1);
    ASSERT_NEAR(origin.y.value, 150, 1);
    const int h = GetItemTextHeight(&dc, &zoom, *measure);
    // e: the text height along a pixel diagonal.
    const int gap = static_cast<int>(std::lround(h * std::sqrt(2.0)));
    dc.recorder.Begin(kWholeItemTarget);
    ktDistanceMeasureImage image;
    image.Draw(&dc, &zoom, measure);
    dc.recorder.End();
    const wxRect label = dc.recorder.GetTargetBounds(ktDistanceTarget::Label);
    memory.SelectObject(wxNullBitmap);

    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_distance");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    wxRemoveFile(png);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    // Inked within a pixel of the row (lines are rounded to whole pixels).
    auto inked = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (picture.GetRed(x, y + dy) + picture.GetGreen(x, y + dy) + picture.GetBlue(x, y + dy) < 600)
                return true;
        return false;
    };
    const int left = static_cast<int>(zoom.WorldToScreen(s_point(-2, 0)).x.value);
    const int right = static_cast<int>(zoom.WorldToScreen(s_point(2, 0)).x.value);
    const int pointRow = 150;
    // The placement keeps the label clear of the points by its height and gap, so the anchor
    // is read back after drawing.
    const s_point anchor = zoom.WorldToScreen(measure->GetAttachmentPoint(0));
    EXPECT_NEAR(anchor.x.value, 200, 1);
    const int lineRow = static_cast<int>(std::lround(anchor.y.value));
    ASSERT_FALSE(label.IsEmpty());
    ASSERT_GT(label.GetLeft(), left + 2 * h);
    ASSERT_LT(label.GetRight(), right - 2 * h);

    // The dimension line at the anchor's height, broken around the label.
    EXPECT_TRUE(inked(left + 2 * h, lineRow));
    EXPECT_TRUE(inked(right - 2 * h, lineRow));
    EXPECT_TRUE(inked((left + label.GetLeft()) / 2, lineRow));
    EXPECT_TRUE(inked((right + label.GetRight()) / 2, lineRow));
    for (int dx = 1; dx <= 3; ++dx)
    {
        EXPECT_FALSE(inked(label.GetLeft() - dx, lineRow)) << dx;
        EXPECT_FALSE(inked(label.GetRight() + dx, lineRow)) << dx;
    }
    // Filled heads with their tips at the ends, opening inward: the triangle's body lies
    // inside the span, nothing beyond the tip.
    EXPECT_TRUE(inked(left + h / 2, lineRow - h / 6));
    EXPECT_TRUE(inked(left + h / 2, lineRow + h / 6));
    EXPECT_TRUE(inked(right - h / 2, lineRow - h / 6));
    EXPECT_TRUE(inked(right - h / 2, lineRow + h / 6));
    EXPECT_FALSE(inked(left - 3, lineRow));
    EXPECT_FALSE(inked(right + 3, lineRow));
    // Vertical extension lines from a gap above the points to past the dimension line.
    for (const int x : {left, right})
    {
        SCOPED_TRACE(x);
        EXPECT_FALSE(picture.GetRed(x, pointRow - gap / 2) < 200);
        EXPECT_TRUE(picture.GetRed(x, pointRow - gap - 2) < 200 || picture.GetRed(x + 1, pointRow - gap - 2) < 200 ||
                    picture.GetRed(x - 1, pointRow - gap - 2) < 200);
        EXPECT_TRUE(picture.GetRed(x, (pointRow + lineRow) / 2) < 200 ||
                    picture.GetRed(x + 1, (pointRow + lineRow) / 2) < 200 ||
                    picture.GetRed(x - 1, (pointRow + lineRow) / 2) < 200);
        EXPECT_TRUE(picture.GetRed(x, lineRow - gap + 2) < 200 || picture.GetRed(x + 1, lineRow - gap + 2) < 200 ||
                    picture.GetRed(x - 1, lineRow - gap + 2) < 200);
    }
}

// Measures named with one- to three-digit subscripts, symbolic (their formulas drawn straight,
// there being no formula cache) and real, level and tilted, labelled as a paint labels them
// on the anti-aliased context; and the same again with every glyph handed to the toolkit's
// own text drawing one at a time, the road that owes nothing to the glyph painter. Each
// picture is the other to the byte, with the same bounding box and hit shapes.
TEST_F(DistanceDocument, LabelsDrawTheToolkitsPixelsGlyphByGlyph)
{
    struct Placed
    {
        const wchar_t* index;
        double x;
        double y;
        double degrees;
        bool real;
    };
    const Placed placed[] = {
        {L"1", -2.0, 1.7, 0, false},     {L"17", 2.0, 1.7, 0, true},      {L"205", -2.0, 0.4, 22.5, true},
        {L"48", 2.0, 0.4, -22.5, false}, {L"3", -2.0, -0.9, 11.25, true}, {L"999", 2.0, -0.9, 0, false},
        {L"60", 0.0, -2.3, -11.25, true},
    };
    std::vector<std::shared_ptr<ktDistanceMeasure>> measures;
    for (const Placed& p : placed)
    {
        const double angle = p.degrees * std::acos(-1.0) / 180;
        const double half = 1.5;
        const auto a = AddPoint(p.x - half * std::cos(angle), p.y - half * std::sin(angle));
        const auto b = AddPoint(p.x + half * std::cos(angle), p.y + half * std::sin(angle));
        ktResultSettings settings;
        settings.name = KRName(L"d", p.index);
        const ktMeasurementArguments arguments{document->GetResultManager(), document->GetBackgroundHandler(),
                                               settings};
        std::optional<ktValue> value;
        if (!p.real)
            value = ktValue(std::wstring(L"sqrt(") + p.index + L")+2", 0);
        auto measure = std::make_shared<ktDistanceMeasure>(arguments,
                                                           std::initializer_list<std::weak_ptr<ktItem>>{a, b},
                                                           p.real ? ktValueMode::Real : ktValueMode::Symbolic, value);
        document->GetItemSet()->Add(measure);
        measure->DragAttachment(s_point(p.x - 0.5 * std::sin(angle), p.y + 0.5 * std::cos(angle)), 0);
        measures.push_back(measure);
    }

    struct Rendered
    {
        wxImage picture;
        wxRect boundingBox;
        std::vector<wxRect> labels;
    };
    const auto render = [&](bool painted) {
        wxBitmap bitmap(400, 300, 24);
        Rendered out;
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            ktZoom zoom;
            zoom.SetResolution(96, 96);
            zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
            zoom.CentreOn(s_point(0, 0));
            vnDC dc(&smooth);
            dc.clipRect = wxRect(0, 0, 400, 300);
            dc.paintGlyphs = painted;
            ktDistanceMeasureImage image;
            for (const auto& measure : measures)
            {
                dc.BeginRecording(kWholeItemTarget);
                image.Draw(&dc, &zoom, measure);
                dc.EndRecording();
                out.labels.push_back(dc.recorder.GetTargetBounds(ktDistanceTarget::Label));
            }
            out.boundingBox = wxRect(wxPoint(smooth.MinX(), smooth.MinY()), wxPoint(smooth.MaxX(), smooth.MaxY()));
        }
        out.picture = bitmap.ConvertToImage();
        return out;
    };
    const Rendered toolkit = render(false);
    const Rendered painted = render(true);
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        painted.picture.SaveFile(wxFileName(folder, "plimsy-distance-labels.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }

    ASSERT_EQ(toolkit.labels.size(), measures.size());
    int differing = 0;
    int inked = 0;
    wxPoint first;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
        {
            const auto rgb = [x, y](const wxImage& image) {
                return (image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
            };
            if (rgb(toolkit.picture) != 0xffffff)
                ++inked;
            if (rgb(toolkit.picture) != rgb(painted.picture) && differing++ == 0)
                first = wxPoint(x, y);
        }
    EXPECT_EQ(differing, 0) << "first at " << first.x << ", " << first.y;
    EXPECT_EQ(painted.boundingBox, toolkit.boundingBox);
    for (std::size_t i = 0; i < measures.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Each label is there, and each was inked: the comparison is of drawn text.
        ASSERT_FALSE(toolkit.labels[i].IsEmpty());
        EXPECT_EQ(painted.labels[i], toolkit.labels[i]);
        int labelInk = 0;
        const wxRect inside = toolkit.labels[i].Intersect(wxRect(0, 0, 400, 300));
        for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
            for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
                labelInk += toolkit.picture.GetRed(x, y) < 128 ? 1 : 0;
        EXPECT_GT(labelInk, 20);
    }
    EXPECT_GT(inked, 2000);
}

// Dimension figures as a paint draws them by the hundred (heads, broken dimension lines,
// stubs and extension lines, level and tilted), some across the bitmap's edges, drawn by the
// program's DC, which copies small shapes from kept pictures, and by the toolkit's own
// anti-aliased DC, which fills and strokes each one: the pictures are the toolkit's to the
// byte, on the first paint and on a repaint from the pictures the first one kept.
TEST_F(DistanceDocument, FiguresDrawTheToolkitsPixelsFromKeptPictures)
{
    std::vector<std::shared_ptr<ktDistanceMeasure>> measures;
    int index = 0;
    // Centres in world units, 48 pixels each: the bitmap spans about +-4.2 by +-3.1; the
    // outer ones cross its edges, and the short ones put their labels outside the stubs.
    for (const double y : {-3.2, -1.5, 0.2, 1.9, 3.1})
        for (const double x : {-4.0, -1.6, 0.8, 3.2, 4.1})
        {
            const double angle = ((index % 4) - 1.5) * std::acos(-1.0) / 16;
            const double half = index % 3 == 0 ? 0.6 : 1.4;
            const auto a = AddPoint(x - half * std::cos(angle), y - half * std::sin(angle));
            const auto b = AddPoint(x + half * std::cos(angle), y + half * std::sin(angle));
            auto measure = AddMeasure(a, b);
            measure->DragAttachment(s_point(x - 0.6 * std::sin(angle), y + 0.6 * std::cos(angle)), 0);
            measures.push_back(measure);
            ++index;
        }
    const auto render = [&](bool pictures) {
        wxBitmap bitmap(400, 300, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            std::unique_ptr<wxDC> smooth;
            if (pictures)
                smooth = std::make_unique<wxGCDCEx>(memory);
            else
                smooth = std::make_unique<wxGCDC>(memory);
            ktZoom zoom;
            zoom.SetResolution(96, 96);
            zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
            zoom.CentreOn(s_point(0, 0));
            vnDC dc(smooth.get());
            dc.clipRect = wxRect(0, 0, 400, 300);
            // Labels through the toolkit on both: the figures are compared.
            dc.paintGlyphs = false;
            ktDistanceMeasureImage image;
            for (const auto& measure : measures)
                image.Draw(&dc, &zoom, measure);
        }
        return bitmap.ConvertToImage();
    };
    const auto differing = [](const wxImage& a, const wxImage& b) {
        int count = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y);
        return count;
    };
    const wxImage toolkit = render(false);
    const wxImage copied = render(true);
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        copied.SaveFile(wxFileName(folder, "plimsy-distance-figures.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }
    EXPECT_EQ(differing(toolkit, copied), 0);
    EXPECT_EQ(differing(toolkit, render(true)), 0) << "a repaint from the kept pictures";

    // The figures are there: hiding them leaves the labels alone, a few thousand pixels fewer.
    for (const auto& measure : measures)
        measure->GetDisplayProperties().SetHideSymbol(true);
    EXPECT_GT(differing(toolkit, render(false)), 2000);
}

// --- the rays of two line items ---

TEST(LineRays, EachDirectionWithItsNearAndFarPoints)
{
    const auto first = SegmentFrom(0, 0, 4, 0);
    const auto second = SegmentFrom(1, 1, 1, 5);
    struct Case
    {
        const char* name;
        bool firstForward, secondForward;
    };
    for (const Case& c : std::vector<Case>{
             {"both forward", true, true},
             {"first backward", false, true},
             {"second backward", true, false},
             {"both backward", false, false},
         })
    {
        SCOPED_TRACE(c.name);
        vnAngleQuadrant quadrant;
        quadrant.firstForward = c.firstForward;
        quadrant.secondForward = c.secondForward;
        ktLineRay rays[2];
        ASSERT_TRUE(GetLineRays(quadrant, first.get(), second.get(), rays));
        const ktLine* lines[2] = {first.get(), second.get()};
        const bool forward[2] = {c.firstForward, c.secondForward};
        const s_point starts[2] = {s_point(0, 0), s_point(1, 1)};
        const s_point ends[2] = {s_point(4, 0), s_point(1, 5)};
        for (int i = 0; i < 2; ++i)
        {
            const s_vector own = lines[i]->GetDirection();
            // The segments' own directions run along them.
            EXPECT_NEAR(std::fabs(cross_product(own, ends[i] - starts[i]).value), 0.0, 1e-9);
            EXPECT_NEAR(rays[i].direction.x.value, forward[i] ? own.x.value : -own.x.value, 1e-12);
            EXPECT_NEAR(rays[i].direction.y.value, forward[i] ? own.y.value : -own.y.value, 1e-12);
            EXPECT_TRUE(rays[i].hasNearPoint);
            EXPECT_TRUE(rays[i].hasFarPoint);
            const s_point nearPoint = forward[i] ? starts[i] : ends[i];
            const s_point farPoint = forward[i] ? ends[i] : starts[i];
            EXPECT_NEAR(rays[i].nearPoint.x.value, nearPoint.x.value, 1e-12);
            EXPECT_NEAR(rays[i].nearPoint.y.value, nearPoint.y.value, 1e-12);
            EXPECT_NEAR(rays[i].farPoint.x.value, farPoint.x.value, 1e-12);
            EXPECT_NEAR(rays[i].farPoint.y.value, farPoint.y.value, 1e-12);
        }
    }
    ktLineRay rays[2];
    EXPECT_FALSE(GetLineRays(vnAngleQuadrant(), nullptr, second.get(), rays));
    EXPECT_FALSE(GetLineRays(vnAngleQuadrant(), first.get(), nullptr, rays));
    EXPECT_FALSE(GetLineRay(nullptr, true, rays[0]));
}

} // namespace file_ktDistanceImageTest
