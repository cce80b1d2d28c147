// Envelope traces through the real paint: a real envelope over a real document variable, traced
// by a stand-in renderer whose drawing at each value is known by hand, on a real canvas under
// the shown test frame; and the view's item services.

#include "ViewDocumentFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktVariableContainer.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/rendering/ktEnvelopeImageBuffer.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/testing/Screenshots.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawViewVisitors.h"
#include "ui/view/ktPropertiesDialogs.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace file_ktDrawViewEnvelopesTest
{
using view_document_testing::ViewDocumentTest;

// Draws the traced item at a value as a known figure and counts the calls; may throw at a
// given call. With s the world length of 100 pixels at the first paint: comb, the horizontal
// segment from (0, s v) to (s, s v); ladder, the segment from (L cos v, 0) to (0, L sin v),
// a rung of constant length L = 2 s.
class TraceImage : public ktItemImage
{
public:
    enum Shape
    {
        Comb,
        Ladder
    };

    void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>&) override {}
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const ktItem::ItemLookup*,
                     const SymScalar&, const KRReal& value) override
    {
        ++calls;
        if (throwAt == calls)
            throw std::runtime_error("cannot trace");
        if (removeAt == calls && onRemove)
            onRemove();
        const std::shared_ptr<ktItem> held = item.lock();
        seen = held->GetDisplayProperties().GetLineColour(held->GetDisplayKind());
        const double v = value.value;
        const double l = 2 * unit;
        const s_point a =
            shape == Comb ? s_point(KRReal(0.0), KRReal(unit * v)) : s_point(KRReal(l * std::cos(v)), KRReal(0.0));
        const s_point b =
            shape == Comb ? s_point(KRReal(unit), KRReal(unit * v)) : s_point(KRReal(0.0), KRReal(l * std::sin(v)));
        dc->SetPen(wxPen(seen, 1));
        dc->DrawLine(zoom->WorldToScreenPixel(a), zoom->WorldToScreenPixel(b));
        return true;
    }

    Shape shape = Comb;
    double unit = 1.0;
    int calls = 0;
    int throwAt = -1;
    int removeAt = -1;
    std::function<void()> onRemove;
    wxColour seen;
};

class EnvelopeTest : public ViewDocumentTest
{
protected:
    // A view with the variable u (a point held at (u, 0)), a second point the envelope traces
    // through the stand-in renderer, and the envelope over u from start to end in count steps.
    void Build(const SymScalar& parameter, KRReal start, KRReal end, KRReal count, wxSize client = wxSize(400, 300))
    {
        ASSERT_NE(NewView(client), nullptr);
        frame->Show();
        const std::shared_ptr<ktItem> driven = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
        ASSERT_TRUE(driven);
        const SymPoint at(algebra_building::Var(L"u", 0.0), algebra_building::Real(0));
        ASSERT_FALSE(document->AddCoordinateConstraint(driven, ktValue(SymExpression(at), 0)).expired());
        ASSERT_EQ(document->GetVariableContainer().GetEntries().count(L"u"), 1u);
        traced = document->AddPoint(s_point(3.0, 3.0), KRReal(0.0)).lock();
        ASSERT_TRUE(traced);
        traced->GetDisplayProperties().SetLineColour(*wxBLACK);
        auto renderer = std::make_unique<TraceImage>();
        image = renderer.get();
        unit = view->GetZoom()->PixelsToWorldLength(100).value;
        image->unit = unit;
        // Every point now draws through the stand-in: the driven one draws nothing at all.
        view->GetRenderers().Install(typeid(ktPoint), std::move(renderer));
        envelope = std::make_shared<ktEnvelope>(parameter, start, end, count,
                                                std::vector<std::weak_ptr<ktItem>>{traced}, KRGObject());
        // Opaque, so that the traces are black (the default for envelopes fades them).
        envelope->GetDisplayProperties().SetTransparency(0);
        std::weak_ptr<ktItem> added;
        document->AddItem(added, envelope);
        ASSERT_FALSE(added.expired());
    }

    // One screen paint with the canvas's caches, as the canvas paints itself.
    wxImage Paint()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx context(memory);
            context.SetUnderlyingDC(&memory);
            view->GetCanvas()->Render(&context, true, true);
        }
        return bitmap.ConvertToImage();
    }

    // A paint straight on the context, as a printed page or an export traces.
    wxImage PaintWithoutImages()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx context(memory);
            context.SetUnderlyingDC(&memory);
            view->GetCanvas()->Render(&context, false, false);
        }
        return bitmap.ConvertToImage();
    }

    std::shared_ptr<ktEnvelopeImageBuffer> Stored() const
    {
        return std::dynamic_pointer_cast<ktEnvelopeImageBuffer>(
            view->GetCanvas()->GetEnvelopeBuffers()->Find(envelope));
    }

    // The pixel of the point (x s, y s).
    wxPoint Pixel(double x, double y) const
    {
        return view->GetZoom()->WorldToScreenPixel(s_point(KRReal(x * unit), KRReal(y * unit)));
    }

    static bool Inside(const wxImage& picture, const wxPoint& at)
    {
        return at.x >= 0 && at.y >= 0 && at.x < picture.GetWidth() && at.y < picture.GetHeight();
    }
    static int Red(const wxImage &picture, const wxPoint &at)
    {
        return Inside(picture, at) ? picture.GetRed(at.x, at.y) : -1;
    }
    // The darkest red in the square of half-width n about the pixel.
    static int DarkestAround(const wxImage& picture, const wxPoint& at, int n)
    {
        int darkest = 256;
        for (int dx = -n; dx <= n; ++dx)
            for (int dy = -n; dy <= n; ++dy)
                if (Inside(picture, at + wxPoint(dx, dy)))
                    darkest = std::min(darkest, static_cast<int>(picture.GetRed(at.x + dx, at.y + dy)));
        return darkest;
    }

    void PanPixels(int dx, int dy) { view->GetZoom()->Pan(view->GetZoom()->PixelVectorToView(wxPoint(dx, dy))); }

    void SaveShot(const wxImage& picture, const char* name) { KeepScreenshot(picture, name); }

    std::shared_ptr<ktItem> traced;
    std::shared_ptr<ktEnvelope> envelope;
    TraceImage* image = nullptr;
    double unit = 1.0;
};

// The comb over u = 0, 0.1, ..., 1 (11 values): a black segment at every tenth of a unit
// from y = 0 to y = 1, nothing between them.
TEST_F(EnvelopeTest, APaintTracesOnceAndLaterPaintsAndSmallPansReuseTheImage)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0), KRReal(11.0));
    const wxImage first = Paint();
    // Measured, then drawn: two sweeps of 11 values each.
    EXPECT_EQ(view->GetEnvelopeSweepCount(), 2);
    EXPECT_EQ(image->calls, 22);
    ASSERT_TRUE(Stored());
    const wxPoint onRung = Pixel(0.5, 0.5);
    const wxPoint between = Pixel(0.5, 0.55);
    ASSERT_NE(onRung.y, between.y);
    EXPECT_EQ(Red(first, onRung), 0) << "the rung at u = 0.5 is black";
    EXPECT_EQ(Red(first, between), 255) << "no rung at u = 0.55";

    const wxImage again = Paint();
    EXPECT_EQ(view->GetEnvelopeSweepCount(), 2) << "the stored image is reused";
    EXPECT_EQ(Red(again, onRung), 0);

    // A pan of (7, 5) pixels moves the trace with the figure and sweeps nothing.
    PanPixels(7, 5);
    const wxImage panned = Paint();
    EXPECT_EQ(view->GetEnvelopeSweepCount(), 2);
    const wxPoint movedRung = Pixel(0.5, 0.5);
    EXPECT_EQ(movedRung, onRung + wxPoint(7, 5)) << "the transform itself moved by the pan";
    EXPECT_EQ(Red(panned, movedRung), 0);
    EXPECT_EQ(Stored()->GetPixelOrigin(), view->GetZoom()->WorldToScreenPixel(Stored()->anchor));
    // Picking reads the moved shapes: the rung is found at its new place, not at the old.
    vnShapeRecorder shapes;
    ASSERT_TRUE(view->GetShapeCache().GetShapes(envelope, shapes));
    EXPECT_TRUE(shapes.HitTestAny(wxRect(movedRung, wxSize(1, 1))));
    EXPECT_FALSE(shapes.HitTestAny(wxRect(Pixel(0.5, 0.55), wxSize(1, 1))));
}

// The window is 400 x 300 pixels, the image covers twice that about the window it was traced
// for: it serves while the view has moved less than 200 pixels across or 150 down from there.
TEST_F(EnvelopeTest, PansBeyondHalfTheWindowAndZoomsTraceAgain)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0), KRReal(11.0));
    Paint();
    ASSERT_EQ(view->GetEnvelopeSweepCount(), 2);
    struct Case
    {
        const char* what;
        int dx, dy;
        double zoom;
        int sweeps;
    };
    const Case cases[] = {
        {"90 across", 90, 0, 1.0, 2},
        {"back again", -90, 0, 1.0, 2},
        {"190 across, within the image", 190, 0, 1.0, 2},
        {"20 more, 210 from where it was traced", 20, 0, 1.0, 4},
        {"210 back", -210, 0, 1.0, 6},
        {"160 down", 0, 160, 1.0, 8},
        {"160 up", 0, -160, 1.0, 10},
        {"a zoom", 0, 0, 1.25, 12},
    };
    for (const Case& c : cases)
    {
        if (c.zoom != 1.0)
            view->GetZoom()->ZoomBy(c.zoom);
        else
            PanPixels(c.dx, c.dy);
        const wxImage picture = Paint();
        EXPECT_EQ(view->GetEnvelopeSweepCount(), c.sweeps) << c.what;
        if (Inside(picture, Pixel(0.5, 0.5)))
        {
            EXPECT_EQ(Red(picture, Pixel(0.5, 0.5)), 0) << c.what;
        }
    }
}

TEST_F(EnvelopeTest, TracesThatCannotEndOrNameNoVariableDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        SymScalar parameter;
        double start, end, count;
    };
    const Case cases[] = {
        {"start equal to end", algebra_building::Var(L"u"), 0.5, 0.5, 5.0},
        {"a count of 0", algebra_building::Var(L"u"), 0.0, 1.0, 0.0},
        {"an end before the start", algebra_building::Var(L"u"), 1.0, 0.0, 5.0},
        {"a NaN start", algebra_building::Var(L"u"), nan, 1.0, 5.0},
        {"an infinite end", algebra_building::Var(L"u"), 0.0, inf, 5.0},
        {"a NaN count", algebra_building::Var(L"u"), 0.0, 1.0, nan},
        {"a count of a billion", algebra_building::Var(L"u"), 0.0, 1.0, 1e9},
        {"no document variable", algebra_building::Var(L"w"), 0.0, 1.0, 5.0},
    };
    for (const Case& c : cases)
    {
        Build(c.parameter, KRReal(c.start), KRReal(c.end), KRReal(c.count));
        const wxImage picture = Paint();
        EXPECT_EQ(view->GetEnvelopeSweepCount(), 0) << c.what;
        EXPECT_EQ(image->calls, 0) << c.what;
        EXPECT_FALSE(Stored()) << c.what;
        EXPECT_EQ(Red(picture, Pixel(0.5, 0.5)), 255) << c.what;
    }
}

// The trace colours: black at transparency t becomes the grey 255 (255 - alpha) / 255 with
// alpha = (100 - t) 255 / 100. t = 60: alpha 102, grey 153. Hidden in the hide/show tool:
// t' = 100 - 40 x 0.4 = 84, alpha 40, grey 255 x 215 / 255 = 215.
TEST_F(EnvelopeTest, TraceColoursAreOpaqueBlendsAndAreSetBackEvenWhenTheTraceThrows)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0), KRReal(11.0));
    envelope->GetDisplayProperties().SetTransparency(60);
    const wxColour own = traced->GetDisplayProperties().GetLineColour(traced->GetDisplayKind());
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    vnDC dc(&memory);
    dc.clipRect = wxRect(0, 0, 400, 300);
    struct Case
    {
        bool hideShow;
        bool hidden;
        int grey;
    };
    for (const Case c : {Case{false, false, 153}, Case{true, false, 153}, Case{true, true, 215}})
    {
        envelope->GetDisplayProperties().SetVisible(!c.hidden);
        ktDrawView::DrawVisitor visitor(view, &dc, false, c.hideShow);
        wxRect none(0, 0, 0, 0);
        visitor.DrawEnvelope(*envelope, envelope, none, false, false);
        EXPECT_EQ(image->seen, wxColour(c.grey, c.grey, c.grey, 255)) << c.hideShow << c.hidden;
        EXPECT_EQ(traced->GetDisplayProperties().GetLineColour(traced->GetDisplayKind()), own);
    }
    // A renderer that throws at the third value: the exception leaves, the colours do not.
    image->calls = 0;
    image->throwAt = 3;
    ktDrawView::DrawVisitor visitor(view, &dc, false, false);
    wxRect none(0, 0, 0, 0);
    EXPECT_THROW(visitor.DrawEnvelope(*envelope, envelope, none, false, false), std::runtime_error);
    EXPECT_EQ(traced->GetDisplayProperties().GetLineColour(traced->GetDisplayKind()), own);
    EXPECT_EQ(image->calls, 3);
}

// A traced point and a traced text box over 11 values; the box goes while the point is drawn
// at the second value: the box is drawn once (at u = 0) and then passed over, the point at all
// 11 values.
TEST_F(EnvelopeTest, ATracedItemThatGoesDuringTheSweepIsPassedOver)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0), KRReal(11.0));
    auto box = std::make_shared<ktText>(0, 0, 1, 1, KRGObject());
    const std::weak_ptr<ktItem> going = box;
    auto boxRenderer = std::make_unique<TraceImage>();
    TraceImage* boxImage = boxRenderer.get();
    view->GetRenderers().Install(typeid(ktText), std::move(boxRenderer));
    const auto twoTraced = std::make_shared<ktEnvelope>(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0),
                                                        KRReal(11.0), std::vector<std::weak_ptr<ktItem>>{traced, going},
                                                        KRGObject());
    image->removeAt = 2;
    image->onRemove = [&] { box.reset(); };
    const wxColour own = traced->GetDisplayProperties().GetLineColour(traced->GetDisplayKind());
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    vnDC dc(&memory);
    dc.clipRect = wxRect(0, 0, 400, 300);
    ktDrawView::DrawVisitor visitor(view, &dc, false, false);
    wxRect none(0, 0, 0, 0);
    visitor.DrawEnvelope(*twoTraced, twoTraced, none, false, false);
    EXPECT_TRUE(going.expired());
    EXPECT_EQ(image->calls, 11);
    EXPECT_EQ(boxImage->calls, 1);
    EXPECT_EQ(traced->GetDisplayProperties().GetLineColour(traced->GetDisplayKind()), own);
}

TEST_F(EnvelopeTest, APaintWithoutImagesTracesEveryTimeAndLooksAsOnScreen)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0), KRReal(11.0));
    const wxImage screen = Paint();
    const int sweeps = view->GetEnvelopeSweepCount();
    view->GetCanvas()->GetEnvelopeBuffers()->Clear();
    const wxImage printed = PaintWithoutImages();
    // Both passes of the paint trace straight on the context.
    EXPECT_EQ(view->GetEnvelopeSweepCount(), sweeps + 2);
    EXPECT_FALSE(Stored());
    for (int k = 0; k <= 10; ++k)
    {
        const double u = k / 10.0;
        const wxPoint rung = Pixel(0.5, u);
        EXPECT_EQ(Red(printed, rung), Red(screen, rung)) << u;
        EXPECT_EQ(Red(printed, rung), 0) << u;
    }
    EXPECT_EQ(Red(printed, Pixel(0.5, 0.55)), 255);
    EXPECT_EQ(Red(printed, Pixel(1.2, 0.5)), 255) << "the rungs end at x = s";
}

// The screenshot the issue asks for: the ladder of length 4 over 40 values of u in [0, pi/2],
// whose rungs envelop the astroid x^(2/3) + y^(2/3) = 4^(2/3), before and after a pan.
TEST_F(EnvelopeTest, TheLadderTraceBeforeAndAfterASmallPan)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(std::numbers::pi / 2), KRReal(40.0), wxSize(500, 400));
    image->shape = TraceImage::Ladder;
    const wxImage before = Paint();
    SaveShot(before, "j21-envelope-before-pan.png");
    PanPixels(12, 8);
    const wxImage after = Paint();
    SaveShot(after, "j21-envelope-after-pan.png");
    EXPECT_EQ(view->GetEnvelopeSweepCount(), 2);
    // The rungs of length L = 2 s fill the astroid x^(2/3) + y^(2/3) = L^(2/3), which meets the
    // diagonal at L / 2^(3/2) = 0.707 s: near (0.5 s, 0.5 s) rungs pass, around (0.9 s, 0.9 s)
    // none does.
    EXPECT_LT(DarkestAround(before, Pixel(0.5, 0.5), 4), 200);
    EXPECT_LT(DarkestAround(after, Pixel(0.5, 0.5), 4), 200);
    EXPECT_EQ(DarkestAround(after, Pixel(0.9, 0.9), 2), 255);
}
// "EDIT_PROPERTIES" drops the stored trace an edit makes stale: the envelope's own only when
// its transparency changed, and every trace of an item the envelope traces whatever changed.
TEST_F(EnvelopeTest, SetPropertiesDropsTheTracesItMakesStale)
{
    Build(algebra_building::Var(L"u"), KRReal(0.0), KRReal(1.0), KRReal(11.0));
    struct Runner : ktModalRunner
    {
        Runner() : previous(SetModalRunner(this)) {}
        ~Runner() override { SetModalRunner(previous); }
        int Run(wxDialog& dialog) override
        {
            if (auto* properties = dynamic_cast<ktDisplayPropertiesDialog*>(&dialog))
                edit(properties->EditedRecord(0));
            return wxID_OK;
        }
        std::function<void(ktDisplayProperties&)> edit;
        ktModalRunner* previous;
    } runner;
    struct Case
    {
        const char* what;
        bool envelopeSelected;
        std::function<void(ktDisplayProperties&)> edit;
        bool dropped;
    };
    const Case cases[] = {
        {"the envelope's colour", true, [](ktDisplayProperties& r) { r.SetLineColour(*wxRED); }, false},
        {"the envelope's transparency", true, [](ktDisplayProperties& r) { r.SetTransparency(40); }, true},
        {"the traced point's colour", false, [](ktDisplayProperties& r) { r.SetLineColour(*wxBLUE); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Paint();
        ASSERT_NE(Stored(), nullptr);
        document->ClearSelection();
        if (c.envelopeSelected)
            envelope->SetSelected(true);
        else
            traced->SetSelected(true);
        runner.edit = c.edit;
        wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("EDIT_PROPERTIES"));
        view->ProcessEvent(command);
        EXPECT_EQ(Stored() == nullptr, c.dropped);
    }
}
} // namespace file_ktDrawViewEnvelopesTest
