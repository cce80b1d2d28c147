#include "ui/rendering/ktZoom.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktViewTransform.h"
#include "ui/rendering/ktMath2DImageBuffer.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/testing/LoggingDC.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktZoomTest {

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

KRReal PlusInf() { return KRReal().SetKind(KRReal::PlusInfinity); }
KRReal MinusInf() { return KRReal().SetKind(KRReal::MinusInfinity); }
KRReal Ind() { return KRReal().SetKind(KRReal::Indeterminate); }

// Every notification, with its flags.
class RecordingHandler : public ktZoom::Handler
{
public:
    void OnZoomChanged(int flags) override { calls.push_back(flags); }
    std::vector<int> calls;
};

void ExpectNear(const s_point& actual, const s_point& expected, double tolerance)
{
    EXPECT_NEAR(actual.x.value, expected.x.value, tolerance);
    EXPECT_NEAR(actual.y.value, expected.y.value, tolerance);
}

// What a change could disturb, to show that a refused one disturbs nothing.
struct Snapshot
{
    explicit Snapshot(const ktZoom& zoom)
        : zoom(zoom.GetZoomFactor().value), scaleX(zoom.GetModelScaleX()), scaleY(zoom.GetModelScaleY()),
          pan(zoom.GetPan()), origin(zoom.GetOriginInView()), far(zoom.WorldToScreen(s_point(3.25, -7.5))),
          back(zoom.ScreenToWorld(wxPoint(40, 50)))
    {
    }

    void ExpectSame(const Snapshot& other) const
    {
        EXPECT_EQ(zoom, other.zoom);
        EXPECT_EQ(scaleX, other.scaleX);
        EXPECT_EQ(scaleY, other.scaleY);
        EXPECT_TRUE(pan == other.pan);
        EXPECT_TRUE(origin == other.origin);
        EXPECT_TRUE(far == other.far);
        EXPECT_TRUE(back == other.back);
    }

    double zoom, scaleX, scaleY;
    s_vector pan;
    s_point origin, far, back;
};

// A zoom that tells a recorder of every change.
struct ListenedZoom
{
    ListenedZoom() { zoom.AddHandler(handler); }

    ktZoom zoom;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

// A real top-level window whose client area is 800 x 600 pixels, as the view's canvas would be.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "view");
        frame_->SetClientSize(800, 600);
        frame_->Show();
    }
    void TearDown() override { frame_->Destroy(); }

    wxFrame* frame_ = nullptr;
};

TEST(ZoomTest, ANewTransformShowsAWorldUnitAsHalfAnInch)
{
    ktZoom zoom;
    EXPECT_FALSE(zoom.IsResolutionKnown());
    ExpectNear(zoom.WorldToView(s_point(1, 1)), s_point(12.7, -12.7), 1e-12);
    EXPECT_EQ(zoom.WorldToScreenPixel(s_point(1, 1)), wxPoint(13, -13));
    EXPECT_EQ(zoom.GetModelScaleX(), 12.7);
    EXPECT_EQ(zoom.GetModelScaleY(), 12.7);
    EXPECT_NEAR(zoom.GetModelScaleFactor(), 12.7, 1e-12);
    EXPECT_NEAR(zoom.GetZoomFactor().value, 1.0, 1e-12);
}

TEST(ZoomTest, TheResolutionSetsPixelsPerMillimetreFromTheVerticalDpi)
{
    const struct {
        const char* name;
        int dpiX, dpiY;
        // 12.7 mm at dpiY.
        double pixelsPerUnit;
        // 1000 view millimetres at dpiY.
        int pixelsPerMetre;
    } cases[] = {
        {"120 dpi", 120, 120, 60.0, 4724},
        {"72 dpi vertically", 120, 72, 36.0, 2835},
        {"96 dpi", 96, 96, 48.0, 3780},
        {"96 dpi vertically", 72, 96, 48.0, 3780},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ktZoom zoom;
        zoom.SetResolution(c.dpiX, c.dpiY);
        EXPECT_TRUE(zoom.IsResolutionKnown());
        EXPECT_NEAR(zoom.WorldVectorToScreen(s_vector(1, 0)).x.value, c.pixelsPerUnit, 1e-9);
        EXPECT_EQ(zoom.WorldToScreenPixel(s_point(1, 0)).x - zoom.WorldToScreenPixel(s_point(0, 0)).x,
                  static_cast<int>(c.pixelsPerUnit));
        EXPECT_EQ(zoom.ViewToScreenPixel(s_point(1000, 0)).x, c.pixelsPerMetre);
        EXPECT_NEAR(zoom.GetZoomFactor().value, 1.0, 1e-12);
    }
}

TEST(ZoomTest, ANewResolutionDiscardsPanAndZoom)
{
    ListenedZoom z;
    z.zoom.SetResolution(96, 96);
    z.zoom.ZoomIn();
    z.zoom.Pan(s_vector(3, 4));
    z.handler->calls.clear();

    z.zoom.SetResolution(120, 120);
    EXPECT_EQ(z.handler->calls, std::vector<int>{zoom_change::All});
    EXPECT_NEAR(z.zoom.GetZoomFactor().value, 1.0, 1e-12);
    EXPECT_TRUE(z.zoom.GetPan() == s_vector(0, 0));
    EXPECT_EQ(z.zoom.WorldToScreenPixel(s_point(0, 0)), wxPoint(0, 0));
    // The pan is gone, so undoing it moves nothing.
    z.zoom.ResetPan();
    EXPECT_EQ(z.zoom.WorldToScreenPixel(s_point(0, 0)), wxPoint(0, 0));
}

TEST(ZoomTest, AResolutionThatIsNotPositiveIsIgnored)
{
    for (const int dpi : {0, -96}) {
        SCOPED_TRACE(dpi);
        ListenedZoom z;
        z.handler->calls.clear();
        const Snapshot before(z.zoom);
        z.zoom.SetResolution(dpi, dpi);
        LoggingDC dc(wxSize(dpi, dpi));
        z.zoom.SetResolutionFromDC(dc);
        Snapshot(z.zoom).ExpectSame(before);
        EXPECT_FALSE(z.zoom.IsResolutionKnown());
        EXPECT_TRUE(z.handler->calls.empty());
    }
}

TEST(ZoomTest, AContextsResolutionKeepsThePictureSizeOfA96DpiScreen)
{
    const struct {
        const char* name;
        int dpi;
        double zoom;
    } cases[] = {
        {"double density", 192, 0.5},
        {"reference", 96, 1.0},
        {"printer", 600, 0.16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListenedZoom z;
        z.handler->calls.clear();
        LoggingDC dc(wxSize(c.dpi, c.dpi));
        z.zoom.SetResolutionFromDC(dc);
        EXPECT_TRUE(z.zoom.IsResolutionKnown());
        EXPECT_NEAR(z.zoom.GetZoomFactor().value, c.zoom, 1e-12);
        // 12.7 mm at 96 dpi, whatever the context's density.
        EXPECT_NEAR(z.zoom.WorldVectorToScreen(s_vector(1, 0)).x.value, 48.0, 1e-9);
        EXPECT_EQ(z.handler->calls, std::vector<int>{zoom_change::All});
    }
}

TEST(ZoomTest, ZoomStepsUndoEachOther)
{
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.ZoomIn();
    EXPECT_NEAR(zoom.GetZoomFactor().value, std::sqrt(2.0), 1e-12);
    zoom.ZoomOut();
    EXPECT_NEAR(zoom.GetZoomFactor().value, 1.0, 1e-12);
    EXPECT_NEAR(ktZoom::kZoomStep, 0.7071067811865475, 1e-16);
    EXPECT_NEAR(ktZoom::kModelScaleStep, 0.7071067811865475, 1e-16);
}

// Every zoomed size is truncated, so a factor a unit in the last place below a whole number
// would take a whole pixel or point off: at a screen's resolution the base zoom must give
// exactly 1, and zooming by 2 exactly 2.
TEST(ZoomTest, AtAScreenResolutionWholeZoomFactorsComeOutWhole)
{
    struct Case
    {
        const char* name;
        int dpi;
        std::vector<double> zooms;
        double factor;
        int pointSize;
    };
    for (const Case& c : std::vector<Case>{
             {"the base zoom at 96 dpi", 96, {}, 1.0, 10},
             {"zoomed by 2 at 96 dpi", 96, {2.0}, 2.0, 20},
             {"zoomed by 0.3 at 96 dpi", 96, {0.3}, 0.3, 3},
             {"zoomed by 2.7 at 96 dpi", 96, {2.7}, 2.7, 27},
             {"the base zoom at 120 dpi", 120, {}, 1.0, 10},
             {"zoomed by 3 at 144 dpi", 144, {3.0}, 3.0, 30},
         })
    {
        SCOPED_TRACE(c.name);
        ktZoom zoom;
        zoom.SetResolution(c.dpi, c.dpi);
        for (const double factor : c.zooms)
            zoom.ZoomBy(factor);
        EXPECT_EQ(zoom.GetZoomFactor().value, c.factor);
        EXPECT_EQ(ScaleToZoom(10, GetUsableZoomFactor(&zoom)), c.pointSize);
    }
}

TEST(ZoomTest, PanMovesThePictureInViewUnitsAndResetPanRestoresIt)
{
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.ZoomBy(2.0);
    const Snapshot before(zoom);
    const s_point origin = zoom.WorldToScreen(s_point(0, 0));

    zoom.Pan(s_vector(3, 4));
    EXPECT_TRUE(zoom.GetPan() == s_vector(3, 4));
    // 3 and 4 view millimetres at 96 dpi, zoomed twice.
    ExpectNear(zoom.ScreenToView(wxPoint(0, 0)), s_point(-3, -4), 1e-12);
    EXPECT_NEAR(zoom.WorldToScreen(s_point(0, 0)).x.value - origin.x.value, 3 * 2 * 96 / 25.4, 0.5);

    zoom.ResetPan();
    EXPECT_TRUE(zoom.GetPan() == s_vector(0, 0));
    Snapshot(zoom).ExpectSame(before);

    zoom.SetPan(s_vector(1, 2));
    zoom.SetPanX(5);
    EXPECT_TRUE(zoom.GetPan() == s_vector(5, 2));
    zoom.SetPanY(-6);
    EXPECT_TRUE(zoom.GetPan() == s_vector(5, -6));
    ExpectNear(zoom.ScreenToView(wxPoint(0, 0)), s_point(-5, 6), 1e-12);
}

// Before these were refused, any of them made the view stage singular or non-finite and every
// coordinate NaN; view settings read from a file reach them.
TEST(ZoomTest, ZoomAndPanRefuseNonFiniteInputAndZoomsOutOfRange)
{
    const struct {
        const char* name;
        std::function<void(ktZoom&)> change;
    } refused[] = {
        {"zoom by 0", [](ktZoom& z) { z.ZoomBy(0.0); }},
        {"zoom by a negative", [](ktZoom& z) { z.ZoomBy(-2.0); }},
        {"zoom by NaN", [](ktZoom& z) { z.ZoomBy(kNaN); }},
        {"zoom by infinity", [](ktZoom& z) { z.ZoomBy(kInf); }},
        {"zoom by minus infinity", [](ktZoom& z) { z.ZoomBy(-kInf); }},
        {"zoom beyond 1e4", [](ktZoom& z) { z.ZoomBy(1.001e4); }},
        {"zoom below 1e-4", [](ktZoom& z) { z.ZoomBy(0.999e-4); }},
        {"pan by NaN", [](ktZoom& z) { z.Pan(s_vector(kNaN, 0)); }},
        {"pan by infinity", [](ktZoom& z) { z.Pan(s_vector(0, kInf)); }},
        {"pan by a non-finite kind", [](ktZoom& z) { z.Pan(s_vector(PlusInf(), 0)); }},
        {"set an indeterminate pan", [](ktZoom& z) { z.SetPan(s_vector(1, Ind())); }},
        {"set pan x to NaN", [](ktZoom& z) { z.SetPanX(kNaN); }},
        {"zoom and pan with NaN zoom", [](ktZoom& z) { z.SetZoomAndPan(kNaN, s_vector(1, 1)); }},
        {"zoom and pan with zoom 0", [](ktZoom& z) { z.SetZoomAndPan(0.0, s_vector(1, 1)); }},
        {"zoom and pan with infinite zoom", [](ktZoom& z) { z.SetZoomAndPan(PlusInf(), s_vector(1, 1)); }},
        {"zoom and pan with zoom 1e5", [](ktZoom& z) { z.SetZoomAndPan(1e5, s_vector(1, 1)); }},
        {"zoom and pan with a NaN pan", [](ktZoom& z) { z.SetZoomAndPan(2.0, s_vector(kNaN, 1)); }},
        {"zoom and pan with an infinite pan", [](ktZoom& z) { z.SetZoomAndPan(2.0, s_vector(1, MinusInf())); }},
        {"shift by NaN", [](ktZoom& z) { z.ShiftModel(s_vector(kNaN, 0)); }},
        {"keep the origin at infinity", [](ktZoom& z) { z.KeepOriginAt(s_point(kInf, 0)); }},
        {"centre on NaN", [](ktZoom& z) { z.CentreOn(s_point(0, kNaN)); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ListenedZoom z;
        z.zoom.SetResolution(96, 96);
        z.zoom.Pan(s_vector(2, 3));
        z.handler->calls.clear();
        const Snapshot before(z.zoom);
        c.change(z.zoom);
        Snapshot(z.zoom).ExpectSame(before);
        EXPECT_TRUE(z.handler->calls.empty());
        const s_point world = z.zoom.ScreenToWorld(wxPoint(10, 10));
        EXPECT_TRUE(std::isfinite(world.x.value) && std::isfinite(world.y.value));
    }
}

TEST(ZoomTest, ZoomBoundsAreInclusive)
{
    const struct {
        const char* name;
        double factor;
    } accepted[] = {{"up to 1e4", 1e4}, {"down to 1e-4", 1e-4}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.name);
        ktZoom zoom;
        zoom.SetResolution(96, 96);
        zoom.ZoomBy(c.factor);
        EXPECT_NEAR(zoom.GetZoomFactor().value / c.factor, 1.0, 1e-12);
    }
    ktZoom zoom;
    zoom.SetZoomAndPan(1e4, s_vector(1, 2));
    EXPECT_NEAR(zoom.GetZoomFactor().value, 1e4, 1e-6);
    EXPECT_TRUE(zoom.GetPan() == s_vector(1, 2));
}

TEST(ZoomTest, SetZoomAndPanReachesTheZoomAndPanGivenInOneNotification)
{
    ListenedZoom z;
    z.zoom.SetResolution(96, 96);
    z.zoom.ZoomBy(3.0);
    z.zoom.Pan(s_vector(7, 7));
    z.handler->calls.clear();
    z.zoom.SetZoomAndPan(0.5, s_vector(-1, 2));
    EXPECT_NEAR(z.zoom.GetZoomFactor().value, 0.5, 1e-12);
    EXPECT_TRUE(z.zoom.GetPan() == s_vector(-1, 2));
    EXPECT_EQ(z.handler->calls, std::vector<int>{zoom_change::Pan | zoom_change::Zoom});
}

TEST(ZoomTest, ModelScaleKeepsTheOriginInViewAndRefusesScalesOutOfRange)
{
    const struct {
        const char* name;
        double sx, sy;
        bool accepted;
    } cases[] = {
        {"wide and flat", 5, 0.5, true},
        {"two by three", 2, 3, true},
        {"smallest", 0.0001, 0.0001, true},
        {"largest", 6658458, 6658458, true},
        {"too small in x", 0.00009, 1, false},
        {"too small in y", 1, 0.00005, false},
        {"too large", 6658459, 6658459, false},
        {"NaN in x", kNaN, 1, false},
        {"NaN in y", 1, kNaN, false},
        {"infinite", kInf, 1, false},
        {"zero", 0, 0, false},
        {"negative", -2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListenedZoom z;
        z.zoom.SetResolution(96, 96);
        z.zoom.Pan(s_vector(10, -4));
        z.zoom.ShiftModel(s_vector(2, 1));
        z.handler->calls.clear();
        const Snapshot before(z.zoom);

        EXPECT_EQ(ktZoom::IsValidScale(c.sx, c.sy), c.accepted);
        EXPECT_EQ(z.zoom.SetModelScale(c.sx, c.sy), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(z.zoom.GetModelScaleX(), c.sx);
            EXPECT_EQ(z.zoom.GetModelScaleY(), c.sy);
            ExpectNear(z.zoom.GetOriginInView(), before.origin, 1e-9);
            ExpectNear(z.zoom.WorldToView(s_point(1, 1)),
                       s_point(before.origin.x.value + c.sx, before.origin.y.value - c.sy), 1e-9 * c.sx + 1e-9);
            EXPECT_EQ(z.handler->calls, std::vector<int>{zoom_change::ModelScale});
        } else {
            Snapshot(z.zoom).ExpectSame(before);
            EXPECT_TRUE(z.handler->calls.empty());
        }
    }
}

TEST(ZoomTest, ModelScaleStepsStopAtTheBounds)
{
    ktZoom zoom;
    zoom.ScaleModelUp();
    EXPECT_NEAR(zoom.GetModelScaleX(), 12.7 * std::sqrt(2.0), 1e-12);
    zoom.ScaleModelDown();
    EXPECT_NEAR(zoom.GetModelScaleX(), 12.7, 1e-12);
    zoom.SetUniformModelScale(2.0);
    zoom.ScaleModelBy(3.0);
    EXPECT_NEAR(zoom.GetModelScaleY(), 6.0, 1e-12);

    ASSERT_TRUE(zoom.SetModelScale(6000000, 6000000));
    EXPECT_FALSE(zoom.CanScaleModelUp());
    EXPECT_TRUE(zoom.CanScaleModelDown());
    zoom.ScaleModelUp();
    EXPECT_EQ(zoom.GetModelScaleX(), 6000000.0);
    zoom.ScaleModelBy(kNaN);
    EXPECT_EQ(zoom.GetModelScaleX(), 6000000.0);

    ASSERT_TRUE(zoom.SetModelScale(0.00012, 0.00012));
    EXPECT_FALSE(zoom.CanScaleModelDown());
    zoom.ScaleModelDown();
    EXPECT_EQ(zoom.GetModelScaleX(), 0.00012);
}

TEST(ZoomTest, ShiftingTheModelMovesEveryWorldPointInView)
{
    ktZoom zoom;
    const s_point before = zoom.WorldToView(s_point(2, 5));
    zoom.ShiftModel(s_vector(3, -1));
    ExpectNear(zoom.WorldToView(s_point(2, 5)), s_point(before.x.value + 3, before.y.value - 1), 1e-12);
    zoom.KeepOriginAt(s_point(-4, 6));
    ExpectNear(zoom.GetOriginInView(), s_point(-4, 6), 1e-12);
    ExpectNear(zoom.ViewToWorld(zoom.WorldToView(s_point(2, 5))), s_point(2, 5), 1e-12);
}

TEST(ZoomTest, RoundingHalves)
{
    const struct {
        double x;
        int toInt;
        double halfUp;
    } cases[] = {
        {-0.5, -1, 0.0}, {0.5, 1, 1.0},   {2.5, 3, 3.0},     {-2.5, -3, -2.0},
        {0.4, 0, 0.0},   {-0.4, 0, -0.0}, {1.49, 1, 1.0},   {-1.51, -2, -2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundToInt(c.x), c.toInt);
        EXPECT_EQ(RoundHalfUp(c.x).value, c.halfUp);
    }
}

// A double outside the int range converted to an int is undefined behaviour; values from
// documents and drags can be anything, so conversions saturate.
TEST(ZoomTest, PixelConversionsCapToTheIntRange)
{
    const struct {
        const char* name;
        KRReal x;
        int expected;
    } rounding[] = {
        {"huge", 1e300, INT_MAX},
        {"hugely negative", -1e300, INT_MIN},
        {"just past the top", 2147483647.6, INT_MAX},
        {"the bottom", -2147483648.0, INT_MIN},
        {"NaN", kNaN, 0},
        {"infinity", kInf, INT_MAX},
        {"plus infinity kind", PlusInf(), INT_MAX},
        {"minus infinity kind", MinusInf(), INT_MIN},
        {"indeterminate", Ind(), 0},
    };
    for (const auto& c : rounding) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundToInt(c.x), c.expected);
    }

    ktZoom zoom;
    EXPECT_EQ(zoom.WorldToScreenPixel(s_point(-1e300, -1e300)), wxPoint(INT_MIN, INT_MAX));
    EXPECT_EQ(zoom.WorldToScreenPixel(s_point(1e300, 1e300)), wxPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(zoom.WorldToScreenPixel(s_point(kNaN, Ind())), wxPoint(0, 0));
    EXPECT_EQ(zoom.ViewToScreenPixel(s_point(-1e20, 1e20)), wxPoint(INT_MIN, INT_MAX));
    EXPECT_EQ(zoom.WorldVectorToPixels(s_vector(1e300, 1e300)), wxPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(zoom.ViewVectorToPixels(s_vector(-1e300, 2.6)), wxPoint(INT_MIN, 3));
    EXPECT_EQ(zoom.WorldLengthToPixels(1e300), INT_MAX);
    EXPECT_EQ(zoom.WorldLengthToPixels(kNaN), 0);
    // The whole int range, both corner pixels included, is wider than an int can say.
    EXPECT_EQ(zoom.WorldRegionToPixelRect(s_region(s_point(-1e300, -1e300), s_point(1e300, 1e300))),
              wxRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(zoom.WorldToScreen(s_point(1, -1)), s_point(13, 13));
}

TEST(ZoomTest, VectorsAndLengthsBothWays)
{
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.Pan(s_vector(100, 100));
    // 12.7 mm at 96 dpi is 48 pixels; a pan moves no vector.
    EXPECT_EQ(zoom.WorldVectorToPixels(s_vector(1, 1)), wxPoint(48, -48));
    ExpectNear(zoom.WorldVectorToScreen(s_vector(0.5, 2)), s_point(24, -96), 1e-9);
    ExpectNear(zoom.PixelVectorToWorld(wxPoint(48, -96)), s_point(1, 2), 1e-12);
    ExpectNear(zoom.ScreenVectorToWorld(s_vector(24, 24)), s_point(0.5, -0.5), 1e-12);
    EXPECT_EQ(zoom.ViewVectorToPixels(s_vector(25.4, -25.4)), wxPoint(96, -96));
    ExpectNear(zoom.PixelVectorToView(wxPoint(96, 0)), s_point(25.4, 0), 1e-12);
    ExpectNear(zoom.WorldVectorToView(s_vector(1, 1)), s_point(12.7, -12.7), 1e-12);
    ExpectNear(zoom.ViewVectorToWorld(s_vector(12.7, 25.4)), s_point(1, -2), 1e-12);

    ExpectNear(zoom.GetPixelExtent(), s_point(1.0 / 48, 1.0 / 48), 1e-15);
    EXPECT_NEAR(zoom.WorldUnitsPerPixel(), 1.0 / 48, 1e-15);
    EXPECT_EQ(zoom.WorldLengthToPixels(2.0), 96);
    EXPECT_EQ(zoom.WorldLengthToPixels(-0.99), -47);
    EXPECT_NEAR(zoom.PixelsToWorldLength(48).value, 1.0, 1e-12);
    EXPECT_NEAR(zoom.PixelsToWorldX(24).value, 0.5, 1e-12);
    EXPECT_NEAR(zoom.PixelsToWorldY(-96).value, -2.0, 1e-12);

    const s_region square = zoom.PixelRegion(s_point(1, 1), 3);
    EXPECT_NEAR(square.left.value, 1 - 3.0 / 48, 1e-12);
    EXPECT_NEAR(square.right.value, 1 + 3.0 / 48, 1e-12);
    EXPECT_NEAR(square.bottom.value, 1 - 3.0 / 48, 1e-12);
    EXPECT_NEAR(square.top.value, 1 + 3.0 / 48, 1e-12);

    // Points: world to pixels and back through the pan.
    const wxPoint pixel = zoom.WorldToScreenPixel(s_point(1, 1));
    EXPECT_EQ(pixel, wxPoint(378 + 48, 378 - 48));
    // Back within half a pixel.
    ExpectNear(zoom.ScreenToWorld(pixel), s_point(1, 1), 0.5 / 48);
    ExpectNear(zoom.ScreenToView(wxPoint(0, 0)), s_point(-100, -100), 1e-12);
}

TEST(ZoomTest, AScaleTooFineForAPixelMeasuresNoLength)
{
    ktZoom zoom;
    ASSERT_TRUE(zoom.SetModelScale(6658458, 6658458));
    zoom.ZoomBy(1e4);
    ASSERT_LT(zoom.WorldUnitsPerPixel(), 1e-8);
    EXPECT_EQ(zoom.WorldLengthToPixels(1.0), 0);
}

TEST(ZoomTest, RectanglesSpanBothCornerPixels)
{
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.Pan(s_vector(10, 20));
    // View (-10, -20) is pixel (0, 0); 25.4 mm is 96 pixels.
    EXPECT_EQ(zoom.ViewRectToPixelRect(wxRect2DDouble(-10, -20, 25.4, 25.4)), wxRect(0, 0, 97, 97));
    const wxRect2DDouble view = zoom.PixelRectToViewRect(wxRect(0, 0, 97, 97));
    EXPECT_NEAR(view.m_x, -10, 1e-12);
    EXPECT_NEAR(view.m_y, -20, 1e-12);
    EXPECT_NEAR(view.m_width, 25.4, 1e-12);
    EXPECT_NEAR(view.m_height, 25.4, 1e-12);

    const wxRect pixels(30, 40, 49, 97);
    const s_region world = zoom.PixelRectToWorldRegion(pixels);
    EXPECT_LT(world.left.value, world.right.value);
    EXPECT_GT(world.top.value, world.bottom.value);
    EXPECT_NEAR(world.right.value - world.left.value, 1.0, 1e-12);
    EXPECT_NEAR(world.top.value - world.bottom.value, 2.0, 1e-12);
    EXPECT_EQ(zoom.WorldRegionToPixelRect(world), pixels);
}

TEST(ZoomTest, WithoutAWindowTheVisibleRegionIsWhatWasSet)
{
    ktZoom zoom;
    EXPECT_EQ(zoom.GetClientCentre(), wxPoint(0, 0));
    zoom.SetVisibleRegion(wxRect(10, 20, 30, 40));
    const s_region region = zoom.GetVisibleRegion();
    EXPECT_EQ(zoom.GetClientRect(), wxRect(10, 20, 30, 40));

    zoom.UpdateVisibleRegion();
    zoom.Pan(s_vector(5, 5));
    zoom.OnSize();
    EXPECT_TRUE(zoom.GetVisibleRegion().GetTopLeft() == region.GetTopLeft());
    EXPECT_TRUE(zoom.GetVisibleRegion().GetBottomRight() == region.GetBottomRight());
    // The region stayed while the picture moved under it.
    EXPECT_EQ(zoom.GetClientRect(), wxRect(15, 25, 30, 40));
}

TEST(ZoomTest, TickSteps)
{
    const double degree = 2 * kPi / 360;
    const struct {
        const char* name;
        // World units per pixel is 1 / scale.
        double scale;
        int lenX, lenY, kind, axis;
        double step;
    } cases[] = {
        {"decimal 27", 1, 27, 1, 2, 0, 2.0},
        {"decimal 4.5", 10, 45, 1, 2, 0, 0.5},
        {"decimal 73", 1, 73, 1, 2, 0, 5.0},
        {"decimal 80", 1, 80, 1, 2, 0, 10.0},
        {"decimal 15 ties to the smaller", 1, 15, 1, 2, 0, 1.0},
        {"decimal 2700", 1, 2700, 1, 2, 0, 200.0},
        {"decimal along y", 1, 1, 27, 2, 1, 2.0},
        {"decimal on the shorter span", 10, 270, 45, 2, 2, 0.5},
        {"decimal on the longer span", 10, 270, 45, 2, 3, 2.0},
        {"radians c 0.3", 1, 3, 1, 1, 0, kPi / 8},
        {"radians c 1", 1, 10, 1, 1, 0, kPi / 2},
        {"radians c 3", 1, 30, 1, 1, 0, kPi},
        {"radians c 7", 1, 70, 1, 1, 0, 2 * kPi},
        {"radians c 0.01", 10, 1, 1, 1, 0, kPi / 32},
        {"thirds c 0.4", 1, 4, 1, 3, 0, kPi / 6},
        {"thirds c 2", 1, 20, 1, 3, 0, kPi / 3},
        {"thirds c 20", 1, 200, 1, 3, 0, 6 * kPi},
        {"degrees c 0.5", 1, 5, 1, 0, 0, 45 * degree},
        {"degrees c 1", 1, 10, 1, 0, 0, 90 * degree},
        {"degrees c 7", 1, 70, 1, 0, 0, 360 * degree},
        {"degrees c 20", 1, 200, 1, 0, 0, 1080 * degree},
        {"unknown kind", 1, 27, 1, 5, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ktZoom zoom;
        ASSERT_TRUE(zoom.SetModelScale(c.scale, c.scale));
        EXPECT_NEAR(zoom.GetTickSpacing(c.lenX, c.lenY, c.kind, c.axis).value, c.step, 1e-12);
    }
}

TEST(ZoomTest, ChangesInNestedBatchesAreToldOnceWithAllTheirFlags)
{
    ListenedZoom z;
    z.handler->calls.clear();
    {
        ktZoom::ChangeBatch pan(&z.zoom, zoom_change::Pan);
        {
            ktZoom::ChangeBatch scale(&z.zoom, zoom_change::ModelScale);
            ktZoom::ChangeBatch zoomed(&z.zoom, zoom_change::Zoom);
        }
        EXPECT_TRUE(z.handler->calls.empty());
    }
    EXPECT_EQ(z.handler->calls, std::vector<int>{7});

    z.handler->calls.clear();
    {
        ktZoom::ChangeBatch outer(&z.zoom, 0);
        z.zoom.Pan(s_vector(1, 0));
        z.zoom.ZoomIn();
    }
    EXPECT_EQ(z.handler->calls, std::vector<int>{zoom_change::Pan | zoom_change::Zoom});

    // A batch over no transform does nothing.
    ktZoom::ChangeBatch nothing(nullptr, 7);
}

TEST(ZoomTest, EachChangeTellsWhatItChanged)
{
    const struct {
        const char* name;
        std::function<void(ktZoom&)> change;
        int flags;
    } cases[] = {
        {"reset", [](ktZoom& z) { z.Reset(); }, 7},
        {"resolution", [](ktZoom& z) { z.SetResolution(96, 96); }, 7},
        {"pan", [](ktZoom& z) { z.Pan(s_vector(1, 2)); }, 1},
        {"set pan", [](ktZoom& z) { z.SetPan(s_vector(1, 2)); }, 1},
        {"reset pan", [](ktZoom& z) { z.ResetPan(); }, 1},
        {"zoom", [](ktZoom& z) { z.ZoomBy(2.5); }, 2},
        {"zoom and pan", [](ktZoom& z) { z.SetZoomAndPan(2.0, s_vector(1, 1)); }, 3},
        {"model scale", [](ktZoom& z) { z.SetUniformModelScale(2.0); }, 4},
        {"model scale step", [](ktZoom& z) { z.ScaleModelUp(); }, 4},
        {"shift", [](ktZoom& z) { z.ShiftModel(s_vector(1, 0)); }, 1},
        {"centre", [](ktZoom& z) { z.CentreOn(s_point(4, 4)); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListenedZoom z;
        z.handler->calls.clear();
        c.change(z.zoom);
        EXPECT_EQ(z.handler->calls, std::vector<int>{c.flags});
    }
}

TEST(ZoomTest, AListenerThatIsGoneIsNeverCalledAndIsPurged)
{
    ktZoom zoom;
    auto first = std::make_shared<RecordingHandler>();
    auto second = std::make_shared<RecordingHandler>();
    zoom.AddHandler(first);
    zoom.AddHandler(second);
    zoom.Pan(s_vector(1, 0));
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);

    std::weak_ptr<RecordingHandler> watch = second;
    second.reset();
    ASSERT_TRUE(watch.expired());
    zoom.ZoomIn();
    EXPECT_EQ(first->calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(zoom.GetHandlerCount(), 1u);

    // One that is already gone is not added at all.
    zoom.AddHandler(std::weak_ptr<ktZoom::Handler>());
    EXPECT_EQ(zoom.GetHandlerCount(), 1u);
}

// A listener may attach another while it is being told.
TEST(ZoomTest, AListenerMayAddAnotherWhileItIsTold)
{
    struct Adding : ktZoom::Handler
    {
        ktZoom* zoom = nullptr;
        std::vector<std::shared_ptr<RecordingHandler>> added;
        void OnZoomChanged(int) override
        {
            added.push_back(std::make_shared<RecordingHandler>());
            zoom->AddHandler(added.back());
        }
    };
    ktZoom zoom;
    auto adding = std::make_shared<Adding>();
    adding->zoom = &zoom;
    zoom.AddHandler(adding);
    zoom.Pan(s_vector(1, 0));
    zoom.Pan(s_vector(1, 0));
    EXPECT_EQ(zoom.GetHandlerCount(), 3u);
    EXPECT_EQ(adding->added[0]->calls, std::vector<int>{1});
}

TEST(ZoomTest, ACopyTakesTheStateAndNoneOfTheListeners)
{
    ListenedZoom z;
    z.zoom.SetResolution(96, 96);
    z.zoom.ZoomBy(1.5);
    z.zoom.Pan(s_vector(4, 5));
    z.handler->calls.clear();

    ktZoom copy(z.zoom);
    Snapshot(copy).ExpectSame(Snapshot(z.zoom));
    EXPECT_TRUE(copy.IsResolutionKnown());
    EXPECT_EQ(copy.GetHandlerCount(), 0u);
    copy.ZoomIn();
    copy.Reset();
    EXPECT_TRUE(z.handler->calls.empty());

    // Assigned, the target keeps its own listeners and tells them everything changed.
    ktZoom target;
    auto targetHandler = std::make_shared<RecordingHandler>();
    target.AddHandler(targetHandler);
    target = z.zoom;
    Snapshot(target).ExpectSame(Snapshot(z.zoom));
    EXPECT_EQ(targetHandler->calls, std::vector<int>{zoom_change::All});
    EXPECT_TRUE(z.handler->calls.empty());
    ktZoom fresh;
    fresh = z.zoom;
    fresh.Pan(s_vector(1, 1));
    EXPECT_TRUE(z.handler->calls.empty());
    EXPECT_EQ(z.zoom.GetHandlerCount(), 1u);
}

TEST(ZoomTest, TheBoxesFollowTheViewThroughTheTransformTheyKnow)
{
    ktZoom zoom;
    zoom.ShiftModel(s_vector(50, 60));
    const ktViewTransform& transform = zoom;
    double x = 0, y = 0;
    s_point world(2, 3);
    bool worldValid = true;
    FollowViewTransform(transform, false, x, y, world, worldValid);
    EXPECT_NEAR(x, 50 + 2 * 12.7, 1e-12);
    EXPECT_NEAR(y, 60 - 3 * 12.7, 1e-12);
}

class ValueBufferZoomTest : public ::testing::Test
{
protected:
    void SetUp() override { InitDefaultDisplayProperties(); }
    void TearDown() override { FreeDefaultDisplayProperties(); }
};

// A value's picture is its label drawn in the label's zoomed font: only a change of the zoom
// factor (or of the resolution, which changes everything) makes it the wrong size. A pan or a
// scale of the model moves the picture and keeps it.
TEST_F(ValueBufferZoomTest, OnlyAChangeOfTheZoomEmptiesTheValueImageCache)
{
    struct Case
    {
        const char* change;
        std::function<void(ktZoom&)> apply;
        bool empties;
    };
    const Case cases[] = {
        {"pan", [](ktZoom& z) { z.Pan(s_vector(1, 0)); }, false},
        {"model scaled down", [](ktZoom& z) { z.ScaleModelDown(); }, false},
        {"model scaled up", [](ktZoom& z) { z.ScaleModelUp(); }, false},
        {"zoom in", [](ktZoom& z) { z.ZoomIn(); }, true},
        {"zoom out", [](ktZoom& z) { z.ZoomOut(); }, true},
        {"new resolution", [](ktZoom& z) { z.SetResolution(120, 120); }, true},
        {"reset", [](ktZoom& z) { z.Reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ktZoom zoom;
        auto buffers = std::make_shared<ktValueBufferSet>();
        auto handler = std::make_shared<ktValueBufferSet::ZoomHandler>(buffers);
        zoom.AddHandler(handler);
        buffers->Insert(std::make_shared<ktMath2DImageBuffer>(), ktValue(std::wstring(L"x"), 0));
        ASSERT_EQ(buffers->Size(), 1u);
        c.apply(zoom);
        EXPECT_EQ(buffers->Size(), c.empties ? 0u : 1u);
    }

    // The set may go before its listener.
    ktZoom zoom;
    auto buffers = std::make_shared<ktValueBufferSet>();
    auto handler = std::make_shared<ktValueBufferSet::ZoomHandler>(buffers);
    zoom.AddHandler(handler);
    buffers.reset();
    zoom.ZoomIn();
    EXPECT_EQ(zoom.GetHandlerCount(), 1u);
}

TEST_F(WindowTest, TheWindowsClientAreaIsTheScreen)
{
    ASSERT_EQ(frame_->GetClientSize(), wxSize(800, 600));
    ktZoom zoom(frame_);
    zoom.SetResolution(96, 96);
    const wxRect client = frame_->GetClientRect();
    EXPECT_EQ(zoom.GetClientRect(), client);
    EXPECT_EQ(zoom.GetClientCentre(),
              wxPoint((2 * client.x + client.width - 1) / 2, (2 * client.y + client.height - 1) / 2));
    const s_region region = zoom.GetVisibleRegion();
    ExpectNear(region.GetTopLeft(), zoom.ScreenToWorld(wxPoint(0, 0)), 1e-12);
    ExpectNear(region.GetBottomRight(), zoom.ScreenToWorld(wxPoint(800, 600)), 1e-12);
    // 800 pixels at 48 per unit.
    EXPECT_NEAR(region.right.value - region.left.value, 800.0 / 48, 1e-12);

    frame_->SetClientSize(400, 300);
    ASSERT_EQ(frame_->GetClientSize(), wxSize(400, 300));
    zoom.OnSize();
    EXPECT_NEAR(zoom.GetVisibleRegion().right.value - zoom.GetVisibleRegion().left.value, 400.0 / 48, 1e-12);
}

TEST_F(WindowTest, ZoomingKeepsThePointUnderTheWindowCentre)
{
    ASSERT_EQ(frame_->GetClientSize(), wxSize(800, 600));
    ktZoom zoom(frame_);
    zoom.SetResolution(96, 96);
    zoom.Pan(s_vector(-30, 12));
    const s_point centre = zoom.GetViewCentre();
    const s_point worldAtCentre = zoom.ScreenToWorld(zoom.GetClientCentre());

    zoom.ZoomBy(2.5);
    EXPECT_NEAR(zoom.GetZoomFactor().value, 2.5, 1e-12);
    ExpectNear(zoom.GetViewCentre(), centre, 1e-9);

    // What the wheel and Ctrl+'+' do, many times over: nothing under the centre jumps.
    for (int i = 0; i < 8; ++i)
        zoom.ZoomIn();
    for (int i = 0; i < 13; ++i)
        zoom.ZoomOut();
    ExpectNear(zoom.GetViewCentre(), centre, 1e-9);
    EXPECT_EQ(zoom.WorldToScreenPixel(worldAtCentre), zoom.GetClientCentre());
    EXPECT_TRUE(zoom.GetPan() == s_vector(-30, 12));
}

TEST_F(WindowTest, CentringShowsThePointInTheMiddle)
{
    ASSERT_EQ(frame_->GetClientSize(), wxSize(800, 600));
    ktZoom zoom(frame_);
    zoom.SetResolution(96, 96);
    zoom.ZoomBy(1.5);
    const s_point p(-7.25, 31.5);
    zoom.CentreOn(p);
    ExpectNear(zoom.GetVisibleCentre(), p, 1e-9);
    EXPECT_EQ(zoom.WorldToScreenPixel(p), wxPoint(400, 300));
}

TEST_F(WindowTest, ASavedZoomComesBackWithItsViewPointAtTheCentre)
{
    ASSERT_EQ(frame_->GetClientSize(), wxSize(800, 600));
    ktZoom zoom(frame_);
    zoom.SetResolution(96, 96);
    zoom.Pan(s_vector(-30, 12));
    zoom.SetZoom(3.0, s_point(12.0, -5.0));
    EXPECT_NEAR(zoom.GetZoomFactor().value, 3.0, 1e-12);
    ExpectNear(zoom.GetViewCentre(), s_point(12.0, -5.0), 1e-9);
    // Pixel (399, 299) is the centre: view (12, -5) there, 3 * 96 / 25.4 pixels per millimetre.
    ExpectNear(zoom.ScreenToView(wxPoint(399 + 34, 299)), s_point(12.0 + 34 / (3 * 96 / 25.4), -5.0), 1e-9);

    const struct {
        const char* name;
        double factor;
        s_point centre;
    } refused[] = {
        {"a NaN factor", kNaN, s_point(1, 1)},
        {"a zero factor", 0.0, s_point(1, 1)},
        {"a factor beyond 1e4", 1.001e4, s_point(1, 1)},
        {"an infinite factor", kInf, s_point(1, 1)},
        {"a NaN centre", 2.0, s_point(kNaN, 1)},
        {"an infinite centre", 2.0, s_point(1, -kInf)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const Snapshot before(zoom);
        zoom.SetZoom(c.factor, c.centre);
        Snapshot(zoom).ExpectSame(before);
    }
}

} // namespace

} // namespace file_ktZoomTest
