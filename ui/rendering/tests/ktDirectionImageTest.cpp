// The direction images: the slope triangle and the angle symbol with its outside heads and
// their hysteresis, read off a logging context; the parts filed under each target id; the
// targets, selection, highlights and edit requests; the typed constraint value on a real
// document; and a rendered slope symbol in a memory context.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktDirection.h"
#include "document/items/ktItems.h"
#include "document/items/ktLine.h"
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
#include "ui/rendering/ktDirectionImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace file_ktDirectionImageTest {
using rendering_testing::DocumentView;
using rendering_testing::ExpectTypedAnswers;
using rendering_testing::Typed;

using rendering_testing::RendererTest;

constexpr double kPi = std::numbers::pi;

struct Arc
{
    double x1, y1, x2, y2, xc, yc;
};

struct Figure
{
    int lines = 0;
    std::vector<Arc> arcs;
    std::vector<s_point> headTips;
};

Figure ReadFigure(const LoggingDC& dc)
{
    Figure figure;
    for (const wxString& call : dc.Calls())
    {
        const std::string text = call.utf8_string();
        int a[6] = {};
        if (std::sscanf(text.c_str(), "DrawLine(%d, %d, %d, %d)", &a[0], &a[1], &a[2], &a[3]) == 4)
            ++figure.lines;
        if (std::sscanf(text.c_str(), "DrawArc(%d, %d, %d, %d, %d, %d)", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) == 6)
            figure.arcs.push_back({double(a[0]), double(a[1]), double(a[2]), double(a[3]), double(a[4]), double(a[5])});
        if (std::sscanf(text.c_str(), "DrawPolygon([%d %d", &a[0], &a[1]) == 2)
            figure.headTips.emplace_back(a[0], a[1]);
    }
    return figure;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

double Distance(const s_point& a, const s_point& b)
{
    return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value);
}

bool Finite(const s_point& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

// The direction angle on the screen seen with y up, in [0, 2 pi).
double UpAngle(const s_point& from, const s_point& to)
{
    double a = std::atan2(-(to.y.value - from.y.value), to.x.value - from.x.value);
    return a < 0 ? a + 2 * kPi : a;
}

std::shared_ptr<ktLineSegment> SegmentFrom(double x1, double y1, double x2, double y2)
{
    auto* segment = new gsegment(new gpoint(s_point(x1, y1)), new gpoint(s_point(x2, y2)));
    segment->update_line();
    return std::make_shared<ktLineSegment>(KRGObject(segment));
}

class DirectionSymbols : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 800, 600));
        zoom.CentreOn(s_point(0, 0));
        dc.recorder.Begin(kWholeItemTarget);
    }
    // A direction annotation of kind on the segment from the origin at the angle (degrees).
    std::shared_ptr<ktDirectionAnnotation> On(double degrees, ktDirectionKind kind, const wchar_t* label = L"")
    {
        const double a = degrees * kPi / 180;
        line = SegmentFrom(0, 0, 10 * std::cos(a), 10 * std::sin(a));
        return std::make_shared<ktDirectionAnnotation>(line, kind,
                                                       *label ? KRMUIObject(std::wstring(label)) : KRMUIObject());
    }
    int TextHeight(ktItem& item) { return GetItemTextHeight(&dc, &zoom, item); }
    ktDirectionSymbol Compute(ktDirection& item)
    {
        ktDirectionSymbol symbol;
        image.ComputeSymbol(item, &dc, &zoom, image.GetSymbolLength(&dc, &zoom, item), symbol);
        return symbol;
    }
    Figure DrawSymbolOf(ktDirection& item)
    {
        const ktDirectionSymbol symbol = Compute(item);
        logDC.ClearCalls();
        image.DrawSymbol(symbol, &dc, &item, TextHeight(item));
        return ReadFigure(logDC);
    }
    // The legs' length in pixels: the least radius and four text heights.
    double Leg(ktItem& item)
    {
        const int h = TextHeight(item);
        const KRReal world = zoom.PixelsToWorldLength(2) + zoom.PixelsToWorldLength(5 * h) +
                             zoom.PixelsToWorldLength(4 * h);
        return zoom.WorldVectorToScreen(s_vector(world, KRReal(0.0))).length().value;
    }

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    ktDirectionAnnotationImage image;
    std::shared_ptr<ktItem> line;
};

TEST_F(DirectionSymbols, TheSlopeTriangleRunsAlongTheRunThenUpTheRise)
{
    struct Case
    {
        const char* name;
        double degrees;
        bool riseEmpty;
        bool runEmpty;
    };
    for (const Case& c : std::vector<Case>{
             {"horizontal: no rise", 0, true, false},
             {"vertical: no run", 90, false, true},
             {"slope 1/2", std::atan(0.5) * 180 / kPi, false, false},
             {"falling", -30, false, false},
         })
    {
        SCOPED_TRACE(c.name);
        const auto item = On(c.degrees, ktDirectionKind::Slope);
        const int h = TextHeight(*item);
        const ktDirectionSymbol s = Compute(*item);
        ktDirectionFrame frame;
        ASSERT_TRUE(item->GetAngleFrame(frame));
        EXPECT_LT(Distance(s.p0, zoom.WorldToScreen(frame.vertex)), 1e-9);
        // The run is horizontal on the screen, the rise vertical, the hypotenuse 7.5 h long
        // (within the pixel the view's scale rounds to).
        EXPECT_NEAR(s.p1.y.value, s.p0.y.value, 1e-9);
        EXPECT_NEAR(s.p2.x.value, s.p1.x.value, 1e-9);
        EXPECT_NEAR(Distance(s.p0, s.p2), 7.5 * h, 1.0);
        EXPECT_EQ(Distance(s.p1, s.p2) < 1e-9, c.riseEmpty);
        EXPECT_EQ(Distance(s.p0, s.p1) < 1e-9, c.runEmpty);
        const double a = c.degrees * kPi / 180;
        EXPECT_NEAR(std::fabs(s.p2.y.value - s.p1.y.value), 7.5 * h * std::fabs(std::sin(a)), 1.0);
    }
    // Slope 1/2: the rise is half the run in pixels.
    const auto half = On(std::atan(0.5) * 180 / kPi, ktDirectionKind::Slope);
    const ktDirectionSymbol s = Compute(*half);
    EXPECT_NEAR(Distance(s.p1, s.p2), Distance(s.p0, s.p1) / 2, 1.0);
    // Two open arrows: shafts and open heads, no filled polygons.
    const Figure figure = DrawSymbolOf(*half);
    EXPECT_TRUE(figure.headTips.empty()) << Dump(logDC);
    EXPECT_GE(figure.lines, 2) << Dump(logDC);
    EXPECT_TRUE(figure.arcs.empty());
}

TEST_F(DirectionSymbols, TheSymbolKeepsItsSizeInPixelsAtEveryZoom)
{
    for (const ktDirectionKind kind : {ktDirectionKind::Slope, ktDirectionKind::Direction})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto item = On(40, kind);
        const ktDirectionSymbol before = Compute(*item);
        for (const double factor : {4.0, 0.125})
        {
            SCOPED_TRACE(factor);
            ktZoom zoomed;
            zoomed.SetResolution(96, 96);
            zoomed.ZoomBy(factor);
            ktDirectionSymbol after;
            image.ComputeSymbol(*item, &dc, &zoomed, image.GetSymbolLength(&dc, &zoomed, *item), after);
            EXPECT_NEAR(Distance(after.p0, after.p1), Distance(before.p0, before.p1), 1.5);
            EXPECT_NEAR(Distance(after.p0, after.p2), Distance(before.p0, before.p2), 1.5);
            if (kind == ktDirectionKind::Direction)
            {
                EXPECT_NEAR(Distance(after.p0, after.p3), Distance(before.p0, before.p3), 1.5);
            }
        }
    }
}

TEST_F(DirectionSymbols, OtherFormsDrawNoSymbol)
{
    const auto item = On(40, static_cast<ktDirectionKind>(2), L"s");
    const ktDirectionSymbol s = Compute(*item);
    for (const s_point& p : {s.p0, s.p1, s.p2, s.p3, s.p4, s.p7})
        EXPECT_EQ(Distance(p, s_point(0, 0)), 0.0);
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, item);
    const Figure figure = ReadFigure(logDC);
    EXPECT_EQ(figure.lines, 0) << Dump(logDC);
    EXPECT_TRUE(figure.arcs.empty());
    EXPECT_FALSE(dc.recorder.GetTargetIds().count(ktDirectionTargetId::Symbol));
}

TEST_F(DirectionSymbols, TheAngleSymbolHasLegsAnArcAndHeadsPointingAtTheLegs)
{
    const auto item = On(60, ktDirectionKind::Direction);
    const int h = TextHeight(*item);
    const ktDirectionSymbol s = Compute(*item);
    ASSERT_FALSE(s.outside);
    const double leg = Leg(*item);
    const double r = leg - 4 * h;
    EXPECT_NEAR(Distance(s.p0, s.p1), leg, 1.0);
    EXPECT_NEAR(Distance(s.p0, s.p2), leg, 1.0);
    EXPECT_NEAR(UpAngle(s.p0, s.p1), 0.0, 1e-9);
    EXPECT_NEAR(UpAngle(s.p0, s.p2), kPi / 3, 1.0 / leg);
    EXPECT_NEAR(Distance(s.p0, s.p3), r, 1.0);
    EXPECT_NEAR(UpAngle(s.p0, s.p4), kPi / 3, 1.0 / r);
    // The guides lie on the arc inside its ends by the heads' share of the chord.
    const double chord = Distance(s.p1, s.p2);
    const double t = (kPi / 3) * static_cast<int>(1.5 * h) / chord;
    EXPECT_NEAR(UpAngle(s.p0, s.p7), t, 0.01);
    EXPECT_NEAR(UpAngle(s.p0, s.p8), kPi / 3 - t, 0.01);

    const Figure figure = DrawSymbolOf(*item);
    SCOPED_TRACE(Dump(logDC));
    EXPECT_EQ(figure.lines, 2);
    ASSERT_EQ(figure.arcs.size(), 1u);
    ASSERT_EQ(figure.headTips.size(), 2u);
    EXPECT_NEAR(Distance(figure.headTips[0], s.p3), 0, 1);
    EXPECT_NEAR(Distance(figure.headTips[1], s.p4), 0, 1);
}

TEST_F(DirectionSymbols, TheOutsideHeadsSwitchWithHysteresis)
{
    const auto probe = On(60, ktDirectionKind::Direction);
    const int h = TextHeight(*probe);
    const double leg = Leg(*probe);
    const double needed = 4 * static_cast<int>(1.5 * h);
    // The angle whose chord equals four head lengths.
    const double threshold = 2 * std::asin(needed / (2 * leg)) * 180 / kPi;
    struct Case
    {
        const char* name;
        double degrees;
        bool before;
        bool after;
    };
    for (const Case& c : std::vector<Case>{
             {"below: switches on", threshold - 1, false, true},
             {"below: stays on", threshold - 1, true, true},
             {"above: switches off", threshold + 1, true, false},
             {"above: stays off", threshold + 1, false, false},
             {"wide: stays off", 60, false, false},
             {"along the reference: on", 0, false, true},
         })
    {
        SCOPED_TRACE(c.name);
        const auto item = On(c.degrees, ktDirectionKind::Direction);
        item->drawing = c.before;
        const ktDirectionSymbol s = Compute(*item);
        EXPECT_EQ(s.outside, c.after);
        EXPECT_EQ(item->drawing, c.after);
    }
    // Set only when four head lengths exceed the chord, cleared only when they fall below it:
    // the chord measured in the world is what counts, so exactly on it nothing changes.
    for (const bool before : {false, true})
    {
        SCOPED_TRACE(before);
        const auto item = On(threshold, ktDirectionKind::Direction);
        item->drawing = before;
        Compute(*item);
        const ktDirectionSymbol again = Compute(*item);
        EXPECT_EQ(again.outside, item->drawing);
    }
}

TEST_F(DirectionSymbols, OutsideHeadsSitOnTwoShortArcsAndPointIn)
{
    const auto item = On(5, ktDirectionKind::Direction);
    const ktDirectionSymbol s = Compute(*item);
    ASSERT_TRUE(s.outside);
    // The first short arc ends on the reference leg, the second starts on the line's leg.
    EXPECT_GT(UpAngle(s.p0, s.p3), kPi);
    EXPECT_NEAR(UpAngle(s.p0, s.p4), 0.0, 1e-9);
    EXPECT_NEAR(UpAngle(s.p0, s.p5), 5 * kPi / 180, 0.02);
    EXPECT_GT(UpAngle(s.p0, s.p6), 5 * kPi / 180);
    // The guides lie beyond the legs, so the heads point in.
    EXPECT_GT(UpAngle(s.p0, s.p7), kPi);
    EXPECT_GT(UpAngle(s.p0, s.p8), UpAngle(s.p0, s.p5));
    const Figure figure = DrawSymbolOf(*item);
    SCOPED_TRACE(Dump(logDC));
    EXPECT_EQ(figure.lines, 2);
    ASSERT_EQ(figure.arcs.size(), 2u);
    ASSERT_EQ(figure.headTips.size(), 2u);
    EXPECT_NEAR(Distance(figure.headTips[0], s.p4), 0, 1);
    EXPECT_NEAR(Distance(figure.headTips[1], s.p5), 0, 1);
}

TEST_F(DirectionSymbols, ALineAlongTheReferenceDrawsNoNonFinitePoint)
{
    for (const double degrees : {0.0, 1e-12, -1e-9})
    {
        SCOPED_TRACE(degrees);
        const auto item = On(degrees, ktDirectionKind::Direction);
        const ktDirectionSymbol s = Compute(*item);
        EXPECT_TRUE(s.outside);
        for (const s_point& p : {s.p0, s.p1, s.p2, s.p3, s.p4, s.p5, s.p6, s.p7, s.p8})
            EXPECT_TRUE(Finite(p));
        // The heads still point along the arc at the legs, not along a default direction.
        EXPECT_GT(Distance(s.p4, s.p7), 1.0);
        const Figure figure = DrawSymbolOf(*item);
        EXPECT_EQ(figure.headTips.size(), 2u) << Dump(logDC);
    }
}

TEST_F(DirectionSymbols, EachPartIsFiledUnderItsOwnTarget)
{
    struct Case
    {
        const char* name;
        bool hideSymbol;
        std::set<int> ids;
    };
    for (const Case& c : std::vector<Case>{
             {"symbol and label", false, {1, 2}},
             {"hide-symbol: the label only", true, {2}},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto item = On(60, ktDirectionKind::Direction, L"d");
        item->GetDisplayProperties().SetHideSymbol(c.hideSymbol);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(ReadFigure(logDC).arcs.size(), c.hideSymbol ? 0u : 1u) << Dump(logDC);
        // The label's size and the radius it keeps clear of are stored for the placement.
        EXPECT_GT(item->offset.x.value, 0.0);
        EXPECT_EQ(item->GetLineAngleAttachment()->arcRadius,
                  image.GetSymbolLength(&dc, &zoom, *item) + image.GetMarginLength(&zoom));
    }
    // Nothing without a context, a zoom or an item of the class.
    logDC.ClearCalls();
    const auto item = On(60, ktDirectionKind::Direction, L"d");
    image.Draw(nullptr, &zoom, item);
    image.Draw(&dc, nullptr, item);
    image.Draw(&dc, &zoom, line);
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

// --- targets, selection, highlights and requests, on a real document ---

struct DirectionDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::shared_ptr<ktLine> line;

    void SetUp() override
    {
        RendererTest::SetUp();
        line = std::make_shared<ktLine>(
            document->GetEngine()->AddLine(SymScalar(1), SymScalar(-2), SymScalar(0), true));
        document->GetItemSet()->Add(line);
    }
    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktDirectionMeasure> AddMeasure(ktDirectionKind kind)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(L"m"));
        auto measure = std::make_shared<ktDirectionMeasure>(
            ktMeasurementArguments{document->GetResultManager(), document->GetBackgroundHandler(), settings},
            std::initializer_list<std::weak_ptr<ktItem>>{line}, kind, ktValueMode::Real,
            std::optional<ktValue>(ktValue(SymExpression(SymScalar(0.5)), 0)));
        document->GetItemSet()->Add(measure);
        return measure;
    }
    std::shared_ptr<ktDirectionConstraint> AddConstraint()
    {
        const KRGObject edge = document->GetEngine()->AddDirection(line->GetEngineObject(), SymScalar(1), false);
        EXPECT_TRUE(edge);
        auto constraint = std::make_shared<ktDirectionConstraint>(edge, line, ktDirectionKind::Direction);
        document->GetItemSet()->Add(constraint);
        return constraint;
    }
};

std::shared_ptr<ktEditRequest> RequestOf(const std::shared_ptr<ktItemTarget>& target)
{
    return target ? target->GetEditRequest(nullptr) : nullptr;
}

TEST_F(DirectionDocument, EachPartAnswersItsOwnRequest)
{
    const auto annotation =
        std::make_shared<ktDirectionAnnotation>(line, ktDirectionKind::Direction, KRMUIObject(std::wstring(L"a")));
    document->GetItemSet()->Add(annotation);
    const auto constraint = AddConstraint();
    const auto measure = AddMeasure(ktDirectionKind::Direction);
    ktDirectionAnnotationImage annotationImage;
    ktDirectionConstraintImage constraintImage;
    ktDirectionMeasureImage measureImage;
    ktDirectionImage plainImage;
    const wxRect rect(10, 20, 30, 40);
    const wxString valueText = constraint->GetValueText();
    ASSERT_FALSE(valueText.empty());

    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int targetId;
        int kind; // -1: no request
        wxString text;
        bool angle;
    };
    for (const Case& c : std::vector<Case>{
             {"constraint symbol", &constraintImage, constraint, 1, -1, "", false},
             {"constraint label", &constraintImage, constraint, 2, ktEditKind::Symbolic, valueText, true},
             {"constraint whole", &constraintImage, constraint, -1, ktEditKind::Symbolic, valueText, true},
             {"annotation symbol", &annotationImage, annotation, 1, -1, "", false},
             {"annotation label", &annotationImage, annotation, 2, ktEditKind::Annotation, "a", true},
             {"measure symbol: a plain target", &measureImage, measure, 1, -1, "", false},
             {"measure label: the output name", &measureImage, measure, 2, ktEditKind::OutputName, "", false},
             {"plain label", &plainImage, measure, 2, -1, "", false},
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
        EXPECT_EQ(request->text, c.text);
        EXPECT_EQ(request->angleValue, c.angle);
    }
    // The measure's symbol target selects and is no holder.
    EXPECT_TRUE(std::dynamic_pointer_cast<ktDirectionItemTarget>(measureImage.GetTarget(measure, rect, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ktOutputNameTarget>(measureImage.GetTarget(measure, rect, 2)));
    // Foreign and gone items give no target.
    EXPECT_FALSE(annotationImage.GetTarget(measure, rect, 2));
    EXPECT_FALSE(constraintImage.GetTarget(annotation, rect, 2));
    EXPECT_FALSE(measureImage.GetTarget(line, rect, 2));
    std::weak_ptr<ktItem> gone = std::make_shared<ktDirectionAnnotation>();
    EXPECT_FALSE(constraintImage.GetTarget(gone, rect, 2));
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), 2);
    EXPECT_EQ(constraintImage.GetDefaultTargetId(), 2);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
    EXPECT_EQ(plainImage.GetDefaultTargetId(), -1);
}

TEST_F(DirectionDocument, TheSymbolAndTheLabelAreSelectedApart)
{
    const auto measure = AddMeasure(ktDirectionKind::Slope);
    ktDirectionMeasureImage image;
    const auto part = [&](int id) { return std::make_shared<ktDirectionItemTarget>(measure, id); };
    struct Case
    {
        const char* name;
        int selectedId;
        bool symbol;
        bool label;
    };
    for (const Case& c : std::vector<Case>{
             {"the symbol", 1, true, false},
             {"the label", 2, false, true},
             {"the whole item", -1, true, true},
             {"another id: the whole item", 5, true, true},
         })
    {
        SCOPED_TRACE(c.name);
        measure->SetSelected(false);
        part(c.selectedId)->SetSelected(true);
        EXPECT_EQ(part(1)->IsSelected(), c.symbol);
        EXPECT_EQ(part(2)->IsSelected(), c.label);
        EXPECT_TRUE(part(-1)->IsSelected());
        EXPECT_EQ(measure->vertexDrag, c.symbol);
        EXPECT_EQ(measure->IsOwnSelected(), c.label);
        part(c.selectedId)->SetSelected(false);
        EXPECT_FALSE(part(-1)->IsSelected());
    }
    // Selecting the item as a whole selects both parts.
    measure->SetSelected(true);
    EXPECT_TRUE(part(1)->IsSelected());
    EXPECT_TRUE(part(2)->IsSelected());
    measure->SetSelected(false);

    // Highlights: the selection's kind 7 for a selected part only under its own id.
    const ktDisplayProperties defaults;
    struct Light
    {
        const char* name;
        bool labelSelected;
        int highlightCode;
        int targetId;
        int kind; // -1: none
    };
    for (const Light& c : std::vector<Light>{
             {"selected label, asked for the label", true, -1, 2, 7},
             {"selected label, asked for the item", true, -1, -1, -1},
             {"selected label, asked for the symbol", true, 4, 1, 4},
             {"nothing selected, a code", false, 4, 2, 4},
             {"nothing selected, no code", false, -1, 2, -1},
         })
    {
        SCOPED_TRACE(c.name);
        measure->SetOwnSelected(c.labelSelected);
        measure->selectionIndex = c.highlightCode;
        int width = -5;
        wxColour colour(1, 2, 3);
        EXPECT_EQ(image.GetHighlight(measure, c.targetId, &width, &colour), c.kind != -1);
        if (c.kind == -1)
        {
            EXPECT_EQ(width, -5);
            continue;
        }
        EXPECT_EQ(width, defaults.GetLineWidth(c.kind));
        EXPECT_EQ(colour.Red(), defaults.GetLineColour(c.kind).Red());
        EXPECT_EQ(colour.Alpha(), TransparencyToAlpha(defaults.GetTransparency(c.kind)));
    }
    measure->SetOwnSelected(false);
    measure->vertexDrag = true;
    measure->selectionIndex = -1;
    EXPECT_TRUE(image.GetHighlight(measure, 1, nullptr, nullptr));
    // Gone and foreign items: not selected, not highlighted, nothing changed.
    std::weak_ptr<ktItem> gone = std::make_shared<ktDirectionAnnotation>();
    EXPECT_FALSE(ktDirectionItemTarget(gone, -1).IsSelected());
    ktDirectionItemTarget(line, -1).SetSelected(true);
    EXPECT_FALSE(line->IsSelected());
    EXPECT_FALSE(image.GetHighlight(line, 2, nullptr, nullptr));
}

TEST_F(DirectionDocument, ATypedDirectionIsCheckedBeforeItApplies)
{
    RecordingNotifier notifier;
    const auto constraint = AddConstraint();
    const auto measure = AddMeasure(ktDirectionKind::Direction);
    ktDirectionConstraintImage image;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    ExpectTypedAnswers(image, view.get(), constraint, notifier,
                       {
                           {"an angle", L"pi/3", 0, nullptr},
                           {"negative: fine for a direction", L"-1", 0, nullptr},
                           {"a pair", L"(1,2)", 1, "Input must be a scalar."},
                           {"an equation", L"x=2", 1, nullptr},
                           {"an output name", L"m+1", 1, nullptr},
                       });
    // A bracketed list never reaches the check: the editor's parser refuses it.
    AlgebraParser parser(true);
    parser.Parse(L"[1,2]", true);
    EXPECT_NE(parser.ErrorCode(), 0);
    EXPECT_EQ(image.ValidateInput(nullptr, constraint, ktValue(Typed(L"1"), 0), 1), 1);
    ktDirectionMeasureImage measureImage;
    EXPECT_EQ(measureImage.ValidateInput(view.get(), measure, ktValue(Typed(L"x=2"), 0), 1), 0);
    view.reset();
}

// A slope measure on the line x - 2y = 0 (slope 1/2), drawn into a 400 x 300 picture saved as
// PNG and read back: an open-headed horizontal arrow from the base point, then an open-headed
// vertical arrow ending on the line, the rise half the run.
TEST_F(DirectionDocument, ARenderedSlopeTriangle)
{
    const auto measure = AddMeasure(ktDirectionKind::Slope);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC dc(&memory);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    zoom.CentreOn(s_point(0, 0));
    const int h = GetItemTextHeight(&dc, &zoom, *measure);
    const int barb = std::max(3, GetItemCharWidth(&dc, &zoom, *measure));
    ktDirectionMeasureImage image;
    ktDirectionSymbol s;
    image.ComputeSymbol(*measure, &dc, &zoom, image.GetSymbolLength(&dc, &zoom, *measure), s);
    dc.recorder.Begin(kWholeItemTarget);
    image.Draw(&dc, &zoom, measure);
    dc.recorder.End();
    const wxRect label = dc.recorder.GetTargetBounds(ktDirectionTargetId::Label);
    memory.SelectObject(wxNullBitmap);

    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_slope");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("PLIMSY_KEEP_RENDERED"))
        wxCopyFile(png, wxString::FromUTF8(keep) + "/slope.png");
    wxRemoveFile(png);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    const auto inked = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture.GetRed(x + dx, y + dy) + picture.GetGreen(x + dx, y + dy) +
                        picture.GetBlue(x + dx, y + dy) <
                    600)
                    return true;
        return false;
    };
    const int x0 = static_cast<int>(std::lround(s.p0.x.value));
    const int y0 = static_cast<int>(std::lround(s.p0.y.value));
    const int x1 = static_cast<int>(std::lround(s.p1.x.value));
    const int y2 = static_cast<int>(std::lround(s.p2.y.value));
    // The line's direction may point either way along it; the triangle follows it.
    const int run = x1 - x0;
    const int rise = y0 - y2;
    const int sx = run > 0 ? 1 : -1;
    const int sy = rise > 0 ? 1 : -1;
    ASSERT_GT(std::abs(run), 3 * h);
    // The rise half the run, and its end on the line x = 2y, seen on the screen.
    EXPECT_NEAR(std::abs(rise), std::abs(run) / 2.0, 1.0);
    EXPECT_EQ(sx, sy);
    const s_vector end = zoom.ScreenVectorToWorld(s.p2 - zoom.WorldToScreen(s_point(0, 0)));
    EXPECT_NEAR(end.x.value - 2 * end.y.value, 0.0, 2 * zoom.PixelsToWorldLength(1).value);
    // The run's shaft along the base point's row, the rise's along the run's end column.
    for (const double f : {0.2, 0.5})
    {
        SCOPED_TRACE(f);
        EXPECT_TRUE(inked(x0 + static_cast<int>(f * run), y0));
        EXPECT_TRUE(inked(x1, y0 - static_cast<int>(f * rise)));
    }
    // Open heads: barbs behind each tip on both sides of its shaft, and white inside the
    // head's mouth between them.
    EXPECT_TRUE(inked(x1 - sx * barb, y0 - barb / 2) || inked(x1 - sx * barb, y0 - barb));
    EXPECT_TRUE(inked(x1 - sx * barb, y0 + barb / 2) || inked(x1 - sx * barb, y0 + barb));
    EXPECT_TRUE(inked(x1 - barb / 2, y2 + sy * barb) || inked(x1 - barb, y2 + sy * barb));
    EXPECT_TRUE(inked(x1 + barb / 2, y2 + sy * barb) || inked(x1 + barb, y2 + sy * barb));
    // Nothing on the far side of the run from the rise, nor beyond the rise.
    EXPECT_FALSE(inked(x0 + run / 2, y0 + sy * h));
    EXPECT_FALSE(inked(x1 + sx * h, y0 - rise / 2));
    ASSERT_FALSE(label.IsEmpty());
}

} // namespace file_ktDirectionImageTest
