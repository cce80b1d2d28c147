// Zooming the view, scaling the geometry, restoring a saved transform, the zoom buttons' words
// and the walks that keep attached items in place.
//
// Expected pixels are worked out by hand from the fixture's set-up: 96 dpi gives 96 / 25.4
// pixels per view millimetre, and the initial model scale of 12.7 view units per world unit
// makes one world unit 12.7 * 96 / 25.4 = 48 pixels. The world origin lies at the client
// area's centre pixel c (its scroll bars shown first, so that the area keeps its size). A
// zoom or scale step multiplies by sqrt(2), so the world point (1, 0) goes from pixel x
// c.x + 48 to c.x + 48 sqrt(2).

#include "ViewDocumentFixture.h"

#include "document/items/ktAttachedItem.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/KRName.h"
#include "engine/core/FormulaLayout.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/GraphObject.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawViewScaleVisitors.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

namespace file_ktDrawViewZoomTest
{
using view_document_testing::ViewDocumentTest;

constexpr double kPixelsPerMillimetre = 96.0 / 25.4;
constexpr double kPixelsPerWorldUnit = 48.0;

bool altHeld = false;
bool controlHeld = false;
bool HeldKeys(wxKeyCode key)
{
    return (key == WXK_ALT && altHeld) || (key == WXK_CONTROL && controlHeld);
}

class ZoomTest : public ViewDocumentTest
{
protected:
    ZoomTest() { ktDrawView::SetKeyStateReader(&HeldKeys); }
    ~ZoomTest() override
    {
        ktDrawView::SetKeyStateReader(nullptr);
        altHeld = false;
        controlHeld = false;
        GeometryMoveDefault = savedDefault;
    }

    // A view with its scroll bars, the world origin at the client area's centre, and its
    // history and modified mark clean.
    ktDrawView* CleanView()
    {
        if (!NewView())
            return nullptr;
        view->UpdateScrollRange();
        view->CentreWorldOrigin();
        centre = Zoom().GetClientCentre();
        client = view->GetCanvasClientSize();
        // The first bracket of a document files its opening state; an empty one does only that.
        {
            ktDocEditGuard opening(document, "opening");
        }
        document->Modify(false);
        base = History();
        return view;
    }

    ktZoom& Zoom() const { return *view->GetZoom(); }
    // Unrounded pixel coordinates.
    s_point Screen(double x, double y) const { return Zoom().GetWorldToScreen().apply_to_point(s_point(x, y)); }
    s_point WorldAtCentre() const { return Zoom().ScreenToWorld(centre); }
    // The page's width on screen in pixels plus one.
    int PageWidth() const
    {
        wxRect page, printable;
        return view->GetPageRects(page, printable) ? page.width : 0;
    }
    // The zoom at which the page is the given number of whole pixels wide.
    double ZoomForPagePixels(int pixels) const
    {
        const double paper = document->GetPageSetupData().GetOrientedPaperSize().x;
        return pixels / (paper * kPixelsPerMillimetre);
    }
    void SetZoomFactor(double factor) { Zoom().SetZoomAndPan(KRReal(factor), s_vector(0.0, 0.0)); }

    void Run(const char* command, wxEventType type = wxEVT_MENU)
    {
        wxCommandEvent event(type, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }
    std::string LastStep() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }
    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    static s_point PositionOf(const std::shared_ptr<ktItem>& point)
    {
        return point->GetEngineObject()->point();
    }
    // A coordinate annotation of the point, its label placed at the offset from it.
    std::shared_ptr<ktAttachedItem> Annotation(const std::shared_ptr<ktItem>& point, const s_vector& offset)
    {
        auto annotation = std::dynamic_pointer_cast<ktAttachedItem>(
            document->AddCoordinateAnnotation(point, KRMUIObject(std::wstring(L"p"))).lock());
        if (annotation)
            annotation->DragAttachment(PositionOf(point) + offset, 0);
        return annotation;
    }
    static s_vector OffsetOf(const ktAttachedItem& item, const std::shared_ptr<ktItem>& point)
    {
        return item.GetAttachmentPoint(0) - PositionOf(point);
    }
    // The label's pixel offset from its point, as the screen shows it.
    wxPoint PixelOffset(const ktAttachedItem& item, const std::shared_ptr<ktItem>& point) const
    {
        return Zoom().WorldToScreenPixel(item.GetAttachmentPoint(0)) - Zoom().WorldToScreenPixel(PositionOf(point));
    }
    std::shared_ptr<ktAttachedItem> LabelOf(const std::shared_ptr<ktItem>& point)
    {
        for (const std::weak_ptr<ktItem>& handle : Items())
        {
            auto label = std::dynamic_pointer_cast<ktLabel>(handle.lock());
            if (label && label->LockParent(0) == point)
                return label;
        }
        return nullptr;
    }

    const bool savedDefault = GeometryMoveDefault;
    wxPoint centre;
    wxSize client;
    std::size_t base = 0;
};

// A paint as the canvas makes it, onto a white bitmap of the canvas's size.
wxImage Paint(ktDrawView& view)
{
    const wxSize size = view.GetCanvasClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx context(memory);
        view.GetCanvas()->Render(&context, true, true);
    }
    return bitmap.ConvertToImage();
}

// The box of the pixels that are not white within the area (given relative to the pixel),
// relative to that pixel; empty when there are none.
wxRect InkAround(const wxImage& image, wxPoint at, const wxRect& area)
{
    wxRect ink;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
        {
            const int px = at.x + x;
            const int py = at.y + y;
            if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight())
                continue;
            if (image.GetRed(px, py) > 245 && image.GetGreen(px, py) > 245 && image.GetBlue(px, py) > 245)
                continue;
            const wxRect pixel(x, y, 1, 1);
            ink = ink.IsEmpty() ? pixel : ink.Union(pixel);
        }
    return ink;
}

void ExpectNear(const s_point& actual, const s_point& expected, double tolerance)
{
    EXPECT_NEAR(actual.x.value, expected.x.value, tolerance);
    EXPECT_NEAR(actual.y.value, expected.y.value, tolerance);
}

TEST_F(ZoomTest, ZoomStepsAboutTheWindowCentreAndComeBackWhole)
{
    ASSERT_NE(CleanView(), nullptr);
    const double cx = centre.x;
    const double cy = centre.y;
    const double before = view->GetZoomFactor();
    ExpectNear(Screen(1, 0), s_point(cx + kPixelsPerWorldUnit, cy), 1e-9);
    ExpectNear(Screen(0, 1), s_point(cx, cy - kPixelsPerWorldUnit), 1e-9);

    frame->log.clear();
    view->ZoomIn();
    EXPECT_NEAR(view->GetZoomFactor(), before * std::numbers::sqrt2, 1e-12);
    // The world origin stays under the centre pixel; (1, 0) moves out by sqrt(2).
    ASSERT_EQ(view->GetCanvasClientSize(), client);
    ExpectNear(Screen(0, 0), s_point(cx, cy), 1e-9);
    ExpectNear(Screen(1, 0), s_point(cx + kPixelsPerWorldUnit * std::numbers::sqrt2, cy), 1e-9);
    EXPECT_TRUE(document->IsModified()) << "the zoom is saved with the document";
    EXPECT_EQ(std::count(frame->log.begin(), frame->log.end(), "zoom changed"), 1);

    view->ZoomIn();
    view->ZoomOut();
    view->ZoomOut();
    EXPECT_NEAR(view->GetZoomFactor(), before, 1e-12);
    ExpectNear(Screen(1, 0), s_point(cx + kPixelsPerWorldUnit, cy), 1e-9);

    // Out first, from the menu, behaves alike.
    Run("VIEW_ZOOM_OUT");
    ExpectNear(Screen(1, 0), s_point(cx + kPixelsPerWorldUnit / std::numbers::sqrt2, cy), 1e-9);
    Run("VIEW_ZOOM_IN");
    EXPECT_NEAR(view->GetZoomFactor(), before, 1e-12);
    // Zooming is no edit.
    EXPECT_EQ(History(), base);
}

TEST_F(ZoomTest, ThePagesWidthOnScreenBoundsTheZoomSteps)
{
    ASSERT_NE(CleanView(), nullptr);
    struct Case
    {
        const char* name;
        int pagePixels;
        bool in;
        bool taken;
    };
    const Case cases[] = {
        {"in at W = 58000", 57999, true, false},
        {"in just below", 57998, true, true},
        {"out at W = 2", 1, false, false},
        {"out just above", 2, false, true},
        {"out at the upper bound", 57999, false, true},
        {"in at the lower bound", 1, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetZoomFactor(ZoomForPagePixels(c.pagePixels));
        ASSERT_EQ(PageWidth(), c.pagePixels + 1);
        const double before = view->GetZoomFactor();
        document->Modify(false);
        if (c.in)
            view->ZoomIn();
        else
            view->ZoomOut();
        const double expected = c.taken ? before * (c.in ? std::numbers::sqrt2 : 1 / std::numbers::sqrt2) : before;
        EXPECT_NEAR(view->GetZoomFactor() / expected, 1.0, 1e-12);
        EXPECT_EQ(document->IsModified(), c.taken);
    }
}

TEST_F(ZoomTest, ZoomByTakesWhatTheTransformAcceptsAndMarksNothing)
{
    ASSERT_NE(CleanView(), nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        int pagePixels;
        double factor;
        bool taken;
    };
    const Case cases[] = {
        {"a plain factor", 794, 1.5, true},
        {"zero", 794, 0.0, false},
        {"negative", 794, -2.0, false},
        {"not a number", 794, nan, false},
        {"infinite", 794, inf, false},
        {"huge", 794, 1e300, false},
        {"in at the page bound", 57999, 1.01, false},
        // The control must not lock the user in at the bound.
        {"out at the page bound", 57999, 0.5, true},
        // No lower page bound for the control.
        {"out at a one-pixel page", 1, 0.5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetZoomFactor(ZoomForPagePixels(c.pagePixels));
        const double before = view->GetZoomFactor();
        view->ZoomBy(c.factor);
        EXPECT_NEAR(view->GetZoomFactor() / before, c.taken ? c.factor : 1.0, 1e-12);
        EXPECT_TRUE(std::isfinite(Screen(1, 1).x.value));
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(ZoomTest, ZoomToRectFitsTheRectangleAndRefusesWhatCannotBeShown)
{
    ASSERT_NE(CleanView(), nullptr);
    // A very wide, flat drawing: the width decides, so its whole length stays in the window.
    const wxRealRect wide(-100.0, -0.5, 200.0, 1.0);
    ASSERT_TRUE(view->ZoomToRect(wide));
    const wxPoint left = Zoom().ViewToScreenPixel(s_point(-100.0, 0.0));
    const wxPoint right = Zoom().ViewToScreenPixel(s_point(100.0, 0.0));
    // 200 view units over the client's width w: the factor is w / (200 * 96 / 25.4).
    EXPECT_NEAR(view->GetZoomFactor(), client.x / (200 * kPixelsPerMillimetre), 1e-9);
    EXPECT_GE(left.x, -1);
    EXPECT_LE(right.x, client.x + 1);
    EXPECT_NEAR(right.x - left.x, client.x, 1);
    // Its centre, (0, 0) in view units, under the window centre.
    ExpectNear(Zoom().GetViewCentre(), s_point(0.0, 0.0), 0.01);
    EXPECT_FALSE(document->IsModified());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        wxRealRect rect;
    };
    const Case refused[] = {
        // 0.1 mm is under half a pixel: an integer pixel size of 0 once made the zoom infinite.
        {"under a pixel", wxRealRect(0.0, 0.0, 0.1, 0.1)},
        // 0.5 mm fills the window only with the page over 58000 pixels wide.
        {"the page too wide", wxRealRect(3.0, 3.0, 0.5, 0.5)},
        {"empty", wxRealRect(1.0, 1.0, 0.0, 5.0)},
        {"negative", wxRealRect(1.0, 1.0, 5.0, -5.0)},
        {"not a number", wxRealRect(nan, 1.0, 5.0, 5.0)},
        {"infinite", wxRealRect(1.0, 1.0, std::numeric_limits<double>::infinity(), 5.0)},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        SetZoomFactor(1.0);
        view->CentreWorldOrigin();
        const double before = view->GetZoomFactor();
        const s_point at = Screen(1, 1);
        EXPECT_FALSE(view->ZoomToRect(c.rect));
        EXPECT_NEAR(view->GetZoomFactor(), before, 1e-12);
        ExpectNear(Screen(1, 1), at, 1e-6);
    }
}

TEST_F(ZoomTest, ScalingTheGeometryKeepsTheCentreAndIsOneUndoStep)
{
    ASSERT_NE(CleanView(), nullptr);
    // The centre away from the origin, so that keeping it is a real shift.
    Zoom().Pan(s_vector(7.3, -2.9));
    struct Case
    {
        const char* command;
        const char* step;
        double factor;
    };
    const Case cases[] = {
        {"GEOMETRY_SCALE_UP", "Scale Geometry Up", std::numbers::sqrt2},
        {"GEOMETRY_SCALE_DOWN", "Scale Geometry Down", 1 / std::numbers::sqrt2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        document->Modify(false);
        const std::size_t steps = History();
        const double scale = Zoom().GetModelScaleX();
        const double zoom = view->GetZoomFactor();
        const s_point centre = WorldAtCentre();
        const s_point origin = Screen(0, 0);
        Run(c.command);
        EXPECT_NEAR(Zoom().GetModelScaleX(), scale * c.factor, 1e-9);
        EXPECT_NEAR(Zoom().GetModelScaleY(), scale * c.factor, 1e-9);
        EXPECT_NEAR(view->GetZoomFactor(), zoom, 1e-12) << "the view stage is left alone";
        ExpectNear(WorldAtCentre(), centre, 1e-9);
        // A world unit is as many pixels more as the scale grew.
        const s_point unit = Screen(1, 0);
        EXPECT_NEAR(unit.x.value - Screen(0, 0).x.value, scale / 12.7 * kPixelsPerWorldUnit * c.factor, 1e-9);
        EXPECT_NE(origin.x.value, Screen(0, 0).x.value);
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStep(), c.step);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(ZoomTest, AScaleOutOfRangeOpensNoBracket)
{
    ASSERT_NE(CleanView(), nullptr);
    struct Case
    {
        const char* name;
        double scale;
        bool up;
    };
    const Case cases[] = {
        {"up past the largest", 6658458.0 / 1.2, true},
        {"down past the smallest", 0.0001 * 1.2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->SetGeometryScale(c.scale, c.scale, false);
        ASSERT_DOUBLE_EQ(Zoom().GetModelScaleX(), c.scale);
        const std::size_t steps = History();
        document->Modify(false);
        view->ScaleGeometry(c.up);
        EXPECT_DOUBLE_EQ(Zoom().GetModelScaleX(), c.scale);
        EXPECT_EQ(History(), steps);
        EXPECT_FALSE(document->IsModified());
        // The other way is open.
        view->ScaleGeometry(!c.up);
        EXPECT_EQ(History(), steps + 1);
    }
}

TEST_F(ZoomTest, AttachedItemsKeepTheirScreenOffsetsButADistanceMeasureKeepsItsOwn)
{
    ASSERT_NE(CleanView(), nullptr);
    const auto p = Point(1.0, 0.5);
    const auto q = Point(-2.0, -1.0);
    ASSERT_TRUE(p && q);
    const auto annotation = Annotation(p, s_vector(0.5, 0.25));
    ASSERT_TRUE(annotation);
    auto measure = std::dynamic_pointer_cast<ktAttachedItem>(
        document->AddDistanceMeasure(p, q, ktValueMode::Real, nullptr, nullptr, false).lock());
    ASSERT_TRUE(measure);
    const s_point measureAt = measure->GetAttachmentPoint(0);
    const auto label = LabelOf(p);
    ASSERT_TRUE(label);
    const s_vector labelOffset = OffsetOf(*label, p);
    const wxPoint annotationPixels = PixelOffset(*annotation, p);
    const wxPoint labelPixels = PixelOffset(*label, p);

    view->ScaleGeometry(true);
    // Multiplied by old / new = 1 / sqrt(2): the same length on the screen.
    const s_vector offset = OffsetOf(*annotation, p);
    EXPECT_NEAR(offset.x.value, 0.5 / std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(offset.y.value, 0.25 / std::numbers::sqrt2, 1e-9);
    ExpectNear(measure->GetAttachmentPoint(0), measureAt, 1e-9);

    // Two steps up: the labels at their old pixel offsets from their points.
    view->ScaleGeometry(true);
    for (const auto& [item, pixels] : {std::pair{annotation, annotationPixels}, std::pair{label, labelPixels}})
    {
        const wxPoint now = PixelOffset(*item, p);
        EXPECT_NEAR(now.x, pixels.x, 1);
        EXPECT_NEAR(now.y, pixels.y, 1);
    }
    const s_vector halved = OffsetOf(*label, p);
    EXPECT_NEAR(halved.x.value, labelOffset.x.value / 2, 1e-9);
    EXPECT_NEAR(halved.y.value, labelOffset.y.value / 2, 1e-9);
}

TEST_F(ZoomTest, TwoScaleStepsDoubleTheFigureOnScreenAndLeaveTheLabelsBesideTheirPoints)
{
    ASSERT_NE(CleanView(), nullptr);
    view->GetMajorGridRecord().SetVisible(false);
    // Up and left of the centre, away from the page's edges, which start at the centre.
    const auto a = Point(-1.5, 1.0);
    const auto b = Point(-0.5, 1.0);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(document->AddLineSegment(a, b).lock());
    const wxImage before = Paint(*view);
    const wxPoint a0 = Zoom().WorldToScreenPixel(PositionOf(a));
    const wxPoint b0 = Zoom().WorldToScreenPixel(PositionOf(b));
    // One world unit is 48 pixels.
    ASSERT_EQ(b0 - a0, wxPoint(48, 0));
    // The label's ink, below A's symbol and the segment (A's symbol reaches 4 pixels out).
    const wxRect labelArea(-30, 6, 60, 30);
    const wxRect labelBefore = InkAround(before, a0, labelArea);
    ASSERT_FALSE(labelBefore.IsEmpty());

    view->ScaleGeometry(true);
    view->ScaleGeometry(true);
    const wxImage after = Paint(*view);
    const wxPoint a1 = Zoom().WorldToScreenPixel(PositionOf(a));
    const wxPoint b1 = Zoom().WorldToScreenPixel(PositionOf(b));
    // Twice the size about the window centre: A from c + (-72, -48) to c + (-144, -96).
    EXPECT_EQ(a1, centre + wxPoint(-144, -96));
    EXPECT_EQ(b1 - a1, wxPoint(96, 0));
    // The segment's ink runs on between them, and the label's ink keeps its place by A.
    EXPECT_FALSE(InkAround(after, (a1 + b1) / 2, wxRect(-1, -1, 3, 3)).IsEmpty());
    const wxRect labelAfter = InkAround(after, a1, labelArea);
    EXPECT_NEAR(labelAfter.GetLeft(), labelBefore.GetLeft(), 1);
    EXPECT_NEAR(labelAfter.GetTop(), labelBefore.GetTop(), 1);
    EXPECT_NEAR(labelAfter.GetRight(), labelBefore.GetRight(), 1);
    EXPECT_NEAR(labelAfter.GetBottom(), labelBefore.GetBottom(), 1);
}

// The pictures of values are kept through geometry scale steps and pans: a paint from the
// kept pictures is the paint made with every picture drawn afresh. A zoom step lets them go.
TEST_F(ZoomTest, ValuePicturesKeptThroughAScaleStepPaintAsFreshOnes)
{
    ASSERT_NE(CleanView(), nullptr);
    view->GetMajorGridRecord().SetVisible(false);
    const auto p = Point(-1.5, 1.0);
    const auto q = Point(0.5, 0.0);
    ASSERT_TRUE(p && q);
    // A symbolic measure with its formula already known, as a computed one shows it.
    ktResultSettings settings;
    settings.name = KRName(L"d");
    auto measure = std::make_shared<ktDistanceMeasure>(
        ktMeasurementArguments{document->GetResultManager(), document->GetBackgroundHandler(), settings},
        std::initializer_list<std::weak_ptr<ktItem>>{p, q}, ktValueMode::Symbolic, ktValue(L"sqrt(5)", 0));
    document->GetItemSet()->Add(measure);
    const std::shared_ptr<ktValueBufferSet>& pictures = view->GetCanvas()->GetValueBuffers();
    ASSERT_TRUE(pictures);
    Paint(*view);
    const std::size_t kept = pictures->Size();
    ASSERT_GT(kept, 0u) << "the measure's value is drawn from a picture";

    view->ScaleGeometry(true);
    Zoom().Pan(s_vector(0.25, -0.5));
    EXPECT_EQ(pictures->Size(), kept);
    const wxImage fromKept = Paint(*view);
    pictures->Clear();
    const wxImage fromFresh = Paint(*view);
    ASSERT_EQ(fromKept.GetSize(), fromFresh.GetSize());
    EXPECT_EQ(std::memcmp(fromKept.GetData(), fromFresh.GetData(),
                          static_cast<std::size_t>(fromKept.GetWidth()) * fromKept.GetHeight() * 3),
              0);

    view->ZoomIn();
    EXPECT_EQ(pictures->Size(), 0u);
}

TEST_F(ZoomTest, OffsetsScaleByOldOverNewOnlyForUsableScales)
{
    ASSERT_NE(CleanView(), nullptr);
    const auto p = Point(0.0, 0.0);
    const auto annotation = Annotation(p, s_vector(1.0, -2.0));
    ASSERT_TRUE(annotation);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double oldScale, newScale, factor;
    };
    const Case cases[] = {
        {"doubled", 1.0, 2.0, 0.5},
        {"halved", 2.0, 1.0, 2.0},
        {"new scale zero", 1.0, 0.0, 1.0},
        // Once the labels collapsed onto their points here.
        {"old scale zero", 0.0, 1.0, 1.0},
        {"old scale tiny", 5e-9, 1.0, 1.0},
        {"negative tiny", -5e-9, 1.0, 1.0},
        {"not a number", nan, 1.0, 1.0},
        {"infinite", 1.0, std::numeric_limits<double>::infinity(), 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        annotation->DragAttachment(s_point(1.0, -2.0), 0);
        view->AdjustAttachedItemsForScale(c.oldScale, c.newScale);
        const s_vector offset = OffsetOf(*annotation, p);
        EXPECT_NEAR(offset.x.value, 1.0 * c.factor, 1e-12);
        EXPECT_NEAR(offset.y.value, -2.0 * c.factor, 1e-12);
    }
}

TEST_F(ZoomTest, FittingARectangleCentresItsWholeViewCentre)
{
    ASSERT_NE(CleanView(), nullptr);
    const auto p = Point(0.0, 0.0);
    const auto annotation = Annotation(p, s_vector(1.0, 1.0));
    ASSERT_TRUE(annotation);
    // The world points lying at view (10, 20) and at (10.7, 20.2).
    const s_point whole = Zoom().ViewToWorld(s_point(10.0, 20.0));
    const s_point exact = Zoom().ViewToWorld(s_point(10.7, 20.2));
    const double scale = Zoom().GetModelScaleX();
    const std::size_t steps = History();
    document->Modify(false);
    ASSERT_TRUE(view->FitGeometryToRect(wxRealRect(5.7, 15.2, 10.0, 10.0)));
    // The window spans pixels 0..w-1 and 0..h-1 about the origin's view point (0, 0) at the
    // centre pixel ((w - 1) / 2, (h - 1) / 2): its middle lies 0 or half a pixel (0.13 mm)
    // past the origin and is cut to (0, 0).
    EXPECT_EQ(Zoom().WorldToScreenPixel(whole), centre);
    EXPECT_NE(Zoom().WorldToScreenPixel(exact), centre);
    // The shorter side decides: its h - 1 pixels' worth of millimetres over 10.
    const double ratio = (std::min(client.x, client.y) - 1) / kPixelsPerMillimetre / 10.0;
    EXPECT_NEAR(Zoom().GetModelScaleX(), scale * ratio, 1e-9);
    const s_vector offset = OffsetOf(*annotation, p);
    EXPECT_NEAR(offset.x.value, 1.0 / ratio, 1e-9);
    EXPECT_EQ(History(), steps) << "the callers bracket";
    EXPECT_FALSE(document->IsModified());

    // Out of range, or nothing to fit: no change at all.
    struct Case
    {
        const char* name;
        wxRealRect rect;
    };
    const Case refused[] = {
        {"a scale beyond the largest", wxRealRect(0.0, 0.0, 1e-9, 1e-9)},
        {"a scale under the smallest", wxRealRect(0.0, 0.0, 1e9, 1e9)},
        {"empty", wxRealRect(0.0, 0.0, 0.0, 1.0)},
        {"not a number", wxRealRect(0.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 1.0)},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        const double before = Zoom().GetModelScaleX();
        const s_point origin = Zoom().GetOriginInView();
        const s_vector annotationOffset = OffsetOf(*annotation, p);
        EXPECT_FALSE(view->FitGeometryToRect(c.rect));
        EXPECT_EQ(Zoom().GetModelScaleX(), before);
        ExpectNear(Zoom().GetOriginInView(), origin, 0.0);
        const s_vector after = OffsetOf(*annotation, p);
        EXPECT_EQ(after.x.value, annotationOffset.x.value);
        EXPECT_EQ(after.y.value, annotationOffset.y.value);
    }
}

TEST_F(ZoomTest, ScaleToFitIsOneStepAndNothingOnAnEmptyDrawing)
{
    ASSERT_NE(CleanView(), nullptr);
    const double scale = Zoom().GetModelScaleX();
    Run("GEOMETRY_SCALE_FIT");
    EXPECT_EQ(History(), base);
    EXPECT_EQ(Zoom().GetModelScaleX(), scale);
    EXPECT_FALSE(document->IsModified());

    // A small figure off-centre grows to fill the window.
    for (const auto& [x, y] : {std::pair{3.0, 2.0}, std::pair{4.0, 2.5}, std::pair{3.5, 1.5}})
        ASSERT_TRUE(Point(x, y));
    const std::size_t steps = History();
    document->Modify(false);
    Run("GEOMETRY_SCALE_FIT");
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStep(), "Scale Geometry To Fit");
    EXPECT_TRUE(document->IsModified());
    // The extent, one world unit each way grown by a tenth, across the window's shorter side:
    // over 4 times the first scale even in a small window.
    EXPECT_GT(Zoom().GetModelScaleX(), scale * 4);
    const wxPoint middle = Zoom().WorldToScreenPixel(s_point(3.5, 2.0));
    EXPECT_NEAR(middle.x, centre.x, client.x / 20);
    EXPECT_NEAR(middle.y, centre.y, client.y / 20);
    for (const auto& [x, y] : {std::pair{3.0, 2.0}, std::pair{4.0, 2.5}, std::pair{3.5, 1.5}})
    {
        const wxPoint pixel = Zoom().WorldToScreenPixel(s_point(x, y));
        EXPECT_TRUE(wxRect(client).Contains(pixel)) << x << ", " << y;
    }
}

TEST_F(ZoomTest, ScalingToADraggedRectangleFillsTheWindowWithIt)
{
    ASSERT_NE(CleanView(), nullptr);
    // The pixels from world (2, 2) to (3, 1), both corners in: one world unit square, its
    // corner pixels 48 apart.
    const wxPoint a = Zoom().WorldToScreenPixel(s_point(2.0, 2.0));
    const wxPoint b = Zoom().WorldToScreenPixel(s_point(3.0, 1.0));
    ASSERT_EQ(b - a, wxPoint(48, 48));
    // Its middle, about (31.75, -19.05) mm, cut to whole view units.
    const s_point va = Zoom().ScreenToView(a);
    const s_point vb = Zoom().ScreenToView(b);
    const s_point middle = Zoom().ViewToWorld(
        s_point(std::trunc((va.x.value + vb.x.value) / 2), std::trunc((va.y.value + vb.y.value) / 2)));
    view->ScaleGeometryToScreenRect(wxRect(a, b));
    EXPECT_TRUE(document->IsModified());
    // The square's side spans the shorter side of the window, from its first pixel to its last.
    const double unit = Screen(0, 0).y.value - Screen(0, 1).y.value;
    EXPECT_NEAR(unit, std::min(client.x, client.y) - 1, 1e-6);
    EXPECT_EQ(Zoom().WorldToScreenPixel(middle), centre);

    // An empty rectangle does nothing.
    const double scale = Zoom().GetModelScaleX();
    view->ScaleGeometryToScreenRect(wxRect(10, 10, 0, 20));
    EXPECT_EQ(Zoom().GetModelScaleX(), scale);
}

TEST_F(ZoomTest, SavedStatesAreRestoredAndBadValuesRefused)
{
    ASSERT_NE(CleanView(), nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    view->SetGeometryScale(20.0, 25.0, false);
    EXPECT_EQ(Zoom().GetModelScaleX(), 20.0);
    EXPECT_EQ(Zoom().GetModelScaleY(), 25.0);
    EXPECT_FALSE(document->IsModified());
    view->SetGeometryOrigin(s_point(3.0, -4.0), false);
    ExpectNear(Zoom().GetOriginInView(), s_point(3.0, -4.0), 1e-9);
    view->SetZoom(2.0, s_point(12.0, 8.0), true);
    EXPECT_NEAR(view->GetZoomFactor(), 2.0, 1e-12);
    ExpectNear(Zoom().GetViewCentre(), s_point(12.0, 8.0), 1e-9);
    EXPECT_TRUE(document->IsModified());

    struct Case
    {
        const char* name;
        double scaleX, scaleY;
        s_point origin;
        double zoom;
        s_point centre;
    };
    const Case cases[] = {
        {"not a number", nan, nan, s_point(nan, 1.0), nan, s_point(1.0, nan)},
        {"infinite", inf, 20.0, s_point(inf, -inf), inf, s_point(inf, 0.0)},
        {"zero and negative", 0.0, -3.0, s_point(-inf, 1.0), 0.0, s_point(-1.0, -inf)},
        {"huge", 1e300, 1e300, s_point(1e308, -1e308), 1e300, s_point(-1e308, 1e308)},
        {"beyond the bounds", 7e6, 20.0, s_point(2e12, 0.0), 2e4, s_point(0.0, 2e12)},
        {"under the bounds", 20.0, 5e-5, s_point(0.0, -2e12), 5e-5, s_point(-2e12, 0.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document->Modify(false);
        const s_point at = Screen(1.5, -2.5);
        view->SetGeometryScale(c.scaleX, c.scaleY, true);
        view->SetGeometryOrigin(c.origin, true);
        view->SetZoom(c.zoom, s_point(12.0, 8.0), true);
        view->SetZoom(2.0, c.centre, true);
        EXPECT_EQ(Zoom().GetModelScaleX(), 20.0);
        EXPECT_EQ(Zoom().GetModelScaleY(), 25.0);
        EXPECT_NEAR(view->GetZoomFactor(), 2.0, 1e-12);
        ExpectNear(Screen(1.5, -2.5), at, 1e-6);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(ZoomTest, TheZoomButtonsSayZoomOrScaleByTheKeysHeld)
{
    ASSERT_NE(CleanView(), nullptr);
    auto* toolbar = new wxToolBar(frame, wxID_ANY);
    const char* const buttons[] = {"VIEW_BUTTON_ZOOM_IN", "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT",
                                   "VIEW_BUTTON_ZOOM_PAGE", "VIEW_BUTTON_ZOOM_SELECTION", "MOVE_OR_PAN_MODE"};
    for (const char* button : buttons)
        toolbar->AddTool(wxXmlResource::GetXRCID(button), button, wxBitmap(16, 16));
    toolbar->Realize();
    const auto tip = [&](const char* command) {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        event.SetEventObject(toolbar);
        view->ProcessEvent(event);
        EXPECT_TRUE(event.GetEnabled()) << command;
        return toolbar->GetToolShortHelp(wxXmlResource::GetXRCID(command)).ToStdString();
    };
    struct Case
    {
        const char* name;
        bool alt, control, scaleByDefault;
        const char* in;
        const char* selection;
        const char* moveOrPan;
    };
    const Case cases[] = {
        {"alt held", true, false, false, "Scale up", "Scale to selection", "Move geometry"},
        {"ctrl held over a scaling default", false, true, true, "Zoom in", "Zoom to selection", "Pan by dragging"},
        {"both held: alt first", true, true, false, "Scale up", "Scale to selection", "Move geometry"},
        {"nothing held, scaling default", false, false, true, "Scale up", "Scale to selection", "Move geometry"},
        {"nothing held, zoom switch", false, false, false, "Zoom in", "Zoom to selection", "Pan by dragging"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        altHeld = c.alt;
        controlHeld = c.control;
        GeometryMoveDefault = c.scaleByDefault;
        EXPECT_EQ(tip("VIEW_BUTTON_ZOOM_IN"), c.in);
        EXPECT_EQ(tip("VIEW_BUTTON_ZOOM_SELECTION"), c.selection);
        EXPECT_EQ(tip("MOVE_OR_PAN_MODE"), c.moveOrPan);
        const bool scale = c.in[0] == 'S';
        EXPECT_EQ(tip("VIEW_BUTTON_ZOOM_OUT"), scale ? "Scale down" : "Zoom out");
        EXPECT_EQ(tip("VIEW_BUTTON_ZOOM_FIT"), scale ? "Scale to fit" : "Zoom to fit");
        EXPECT_EQ(tip("VIEW_BUTTON_ZOOM_PAGE"), scale ? "Scale to page" : "Zoom to page");
    }
    // From a menu nothing is worded, and the entry stays enabled.
    wxUpdateUIEvent menu(wxXmlResource::GetXRCID("VIEW_BUTTON_ZOOM_IN"));
    view->ProcessEvent(menu);
    EXPECT_TRUE(menu.GetEnabled());
    toolbar->Destroy();
}

TEST_F(ZoomTest, MoveOrPanIsCheckedWhileMovingTheGeometryOrPanning)
{
    ASSERT_NE(CleanView(), nullptr);
    struct Case
    {
        const char* command;
        int kind;
    };
    for (const Case& c : {Case{"EDIT_DRAG_GRID_MODE", 3}, Case{"VIEW_PAN_MODE", 30}, Case{"EDIT_SELECT_MODE", 0},
                          Case{"DRAW_CIRCLE_MODE", 9}})
    {
        SCOPED_TRACE(c.command);
        view->ReturnToSelectMode();
        Run(c.command);
        ASSERT_EQ(view->GetModeKind(), c.kind);
        wxUpdateUIEvent event(wxXmlResource::GetXRCID("MOVE_OR_PAN_MODE"));
        view->ProcessEvent(event);
        EXPECT_TRUE(event.GetSetChecked());
        EXPECT_EQ(event.GetChecked(), c.kind == 3 || c.kind == 30);
    }
}

TEST_F(ZoomTest, TheButtonsAndTheKeysZoomOrScaleByThePreference)
{
    ASSERT_NE(CleanView(), nullptr);
    const auto key = [&](int code, bool control, bool alt) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(control);
        event.SetAltDown(alt);
        event.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(event);
    };
    struct Case
    {
        const char* name;
        bool alt, control, scaleByDefault;
        std::function<void()> act;
        double zoomFactor, scaleFactor;
    };
    const double up = std::numbers::sqrt2;
    const Case cases[] = {
        {"ctrl and plus zooms in", false, true, true, [&] { key('+', true, false); }, up, 1},
        {"alt and plus scales up", true, false, false, [&] { key('+', false, true); }, 1, up},
        {"ctrl, alt and plus scale", true, true, false, [&] { key('+', true, true); }, 1, up},
        {"ctrl and the plus key unshifted zooms in", false, true, true, [&] { key('=', true, false); }, up, 1},
        {"ctrl and the keypad's plus zoom in", false, true, true, [&] { key(WXK_NUMPAD_ADD, true, false); }, up, 1},
        {"ctrl and minus zooms out", false, true, false, [&] { key('-', true, false); }, 1 / up, 1},
        {"ctrl and the keypad's minus zoom out", false, true, false, [&] { key(WXK_NUMPAD_SUBTRACT, true, false); },
         1 / up, 1},
        {"equals alone is the mode's", false, false, true, [&] { key('=', false, false); }, 1, 1},
        {"alt and minus scales down", true, false, true, [&] { key('-', false, true); }, 1, 1 / up},
        {"plus alone is the mode's", false, false, true, [&] { key('+', false, false); }, 1, 1},
        {"the zoom-in button, scaling", false, false, true, [&] { Run("VIEW_BUTTON_ZOOM_IN", wxEVT_BUTTON); }, 1, up},
        {"the zoom-in button, zooming", false, false, false, [&] { Run("VIEW_BUTTON_ZOOM_IN"); }, up, 1},
        {"the zoom-out button with ctrl", false, true, true, [&] { Run("VIEW_BUTTON_ZOOM_OUT"); }, 1 / up, 1},
        {"the zoom-out button with alt", true, false, false, [&] { Run("VIEW_BUTTON_ZOOM_OUT"); }, 1, 1 / up},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        altHeld = c.alt;
        controlHeld = c.control;
        GeometryMoveDefault = c.scaleByDefault;
        const double zoom = view->GetZoomFactor();
        const double scale = Zoom().GetModelScaleX();
        const std::size_t steps = History();
        c.act();
        EXPECT_NEAR(view->GetZoomFactor() / zoom, c.zoomFactor, 1e-12);
        EXPECT_NEAR(Zoom().GetModelScaleX() / scale, c.scaleFactor, 1e-12);
        EXPECT_EQ(History(), steps + (c.scaleFactor != 1 ? 1u : 0u));
    }
}

TEST_F(ZoomTest, AModelTransformKeepsRotatedOffsetsAndTurnsTheAxesBack)
{
    ASSERT_NE(CleanView(), nullptr);
    document->AddAxes();
    const auto p = Point(1.0, 1.0);
    const auto annotation = Annotation(p, s_vector(0.6, 0.2));
    ASSERT_TRUE(annotation);
    std::weak_ptr<ktItem> axes[2];
    document->GetAxes(axes[0], axes[1]);
    const auto xAxis = axes[0].lock();
    ASSERT_TRUE(xAxis);
    auto* line = dynamic_cast<gbasic_geomobj*>(xAxis->GetEngineObject().as_line());
    ASSERT_NE(line, nullptr);
    const s_line before = line->current_value().as_line();
    ASSERT_NEAR(std::fabs(before.normal.y.value), 1.0, 1e-12) << "the x axis";

    // A pure rotation by 30 degrees: scale factor 1.
    const double angle = std::numbers::pi / 6;
    ktDrawView::ModelTransformedVisitor rotation(rotation_transform(KRReal(angle)), *document);
    EXPECT_NEAR(rotation.GetScaleFactor().value, 1.0, 1e-12);
    document->VisitItems(rotation, ktDoc::VisitOrder::Storage);
    const s_vector offset = OffsetOf(*annotation, p);
    EXPECT_NEAR(offset.x.value, 0.6, 1e-12);
    EXPECT_NEAR(offset.y.value, 0.2, 1e-12);
    // Turned back by 30 degrees: its direction is (cos 30, -sin 30), still through the origin.
    const s_line after = line->current_value().as_line();
    EXPECT_NEAR(after.normal.x.value * std::cos(angle) - after.normal.y.value * std::sin(angle), 0.0, 1e-12);
    EXPECT_NEAR(after.c.value, 0.0, 1e-12);

    // A dilatation by 3 about the origin triples the offsets.
    ktDrawView::ModelTransformedVisitor dilatation(uniform_scaling_transform(KRReal(3.0)), *document);
    document->VisitItems(dilatation, ktDoc::VisitOrder::Storage);
    const s_vector tripled = OffsetOf(*annotation, p);
    EXPECT_NEAR(tripled.x.value, 1.8, 1e-12);
    EXPECT_NEAR(tripled.y.value, 0.6, 1e-12);

    // A singular map has no inverse: the axes stay, and the labels are not dropped onto their
    // points by a factor of 0.
    const s_line kept = line->current_value().as_line();
    ktDrawView::ModelTransformedVisitor singular(scaling_transform(KRReal(2.0), KRReal(0.0)), *document);
    EXPECT_EQ(singular.GetScaleFactor().value, 0.0);
    document->VisitItems(singular, ktDoc::VisitOrder::Storage);
    const s_vector kept3 = OffsetOf(*annotation, p);
    EXPECT_NEAR(kept3.x.value, 1.8, 1e-12);
    EXPECT_NEAR(kept3.y.value, 0.6, 1e-12);
    EXPECT_EQ(line->current_value().as_line().c.value, kept.c.value);
    EXPECT_EQ(line->current_value().as_line().normal.x.value, kept.normal.x.value);
}

TEST_F(ZoomTest, ThePlacementWalkSpreadsAPointsAnnotations)
{
    ASSERT_NE(CleanView(), nullptr);
    const auto p = Point(2.0, -1.0);
    ASSERT_TRUE(p);
    const s_point centre = PositionOf(p);
    struct Case
    {
        const char* name;
        s_vector offset;
        double angle;
        s_vector expected;
    };
    const double r = 0.75;
    const Case cases[] = {
        // On its point (within 1e-8): out to the default radius.
        {"on the point", s_vector(0.0, 0.0), std::numbers::pi / 2, s_vector(0.0, r)},
        {"a hair off the point", s_vector(5e-9, 0.0), 0.0, s_vector(r, 0.0)},
        // Elsewhere its distance stays: 0.5 turned to 180 degrees.
        {"half a unit off", s_vector(0.3, 0.4), std::numbers::pi, s_vector(-0.5, 0.0)},
        {"at 45 degrees", s_vector(0.0, -2.0), std::numbers::pi / 4,
         s_vector(2.0 / std::numbers::sqrt2, 2.0 / std::numbers::sqrt2)},
    };
    const auto annotation = Annotation(p, s_vector(0.0, 0.0));
    ASSERT_TRUE(annotation);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        annotation->DragAttachment(centre + c.offset, 0);
        PointDistributePlaceVisitor place(centre, KRReal(r), KRReal(c.angle));
        annotation->Accept(place, annotation);
        const s_vector offset = OffsetOf(*annotation, p);
        EXPECT_NEAR(offset.x.value, c.expected.x.value, 1e-9);
        EXPECT_NEAR(offset.y.value, c.expected.y.value, 1e-9);
    }

    // A distance measure is not a point's annotation: left alone.
    const auto q = Point(5.0, 3.0);
    auto measure = std::dynamic_pointer_cast<ktAttachedItem>(
        document->AddDistanceMeasure(p, q, ktValueMode::Real, nullptr, nullptr, false).lock());
    ASSERT_TRUE(measure);
    const s_point at = measure->GetAttachmentPoint(0);
    PointDistributePlaceVisitor place(centre, KRReal(r), KRReal(1.0));
    measure->Accept(place, measure);
    ExpectNear(measure->GetAttachmentPoint(0), at, 0.0);

    // A pin's reaction is placed only when its first parent is the point, never on a segment.
    const auto segment = document->AddLineSegment(p, q).lock();
    ASSERT_TRUE(segment);
    for (const bool onPoint : {false, true})
    {
        SCOPED_TRACE(onPoint ? "first parent the point" : "first parent the segment");
        auto pin = onPoint ? std::make_shared<ktPinReactionMeasure>(ktMeasurementArguments{}, p, segment,
                                                                     ktValueMode::Real)
                           : std::make_shared<ktPinReactionMeasure>(ktMeasurementArguments{}, segment, p,
                                                                     ktValueMode::Real);
        pin->DragAttachment(centre + s_vector(0.0, 1.0), 0);
        const s_point pinAt = pin->GetAttachmentPoint(0);
        PointDistributePlaceVisitor turn(centre, KRReal(r), KRReal(std::numbers::pi));
        pin->Accept(turn, pin);
        const double d = (pinAt - centre).length().value;
        if (onPoint)
            ExpectNear(pin->GetAttachmentPoint(0), centre + s_vector(d < 1e-8 ? -r : -d, 0.0), 1e-9);
        else
            ExpectNear(pin->GetAttachmentPoint(0), pinAt, 0.0);
    }
}
} // namespace file_ktDrawViewZoomTest
