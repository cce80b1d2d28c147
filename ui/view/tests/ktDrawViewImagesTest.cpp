// The renderer of an item, the highlights drawn from the shapes of the last paint, and the
// envelopes hidden while the user drags.

#include "ViewDocumentFixture.h"

#include "document/display/ktPropertyMask.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktPointImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

namespace view_document_testing
{
wxIMPLEMENT_DYNAMIC_CLASS(FigureDoc, ktDoc);
}

namespace file_ktDrawViewImagesTest
{
using view_document_testing::ViewDocumentTest;

// A renderer that draws nothing and notes what it saw; it may be told to throw.
class NotingImage : public ktItemImage
{
public:
    void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>&) override {}
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override
    {
        if (const auto parent = std::dynamic_pointer_cast<ktAttachedItem>(item.lock()))
            if (const auto first = parent->GetParent(0).lock())
                parentEmphasised.push_back(first->emphasised);
        if (throwing)
            throw std::runtime_error("renderer failed");
        return ktItemImage::GetHighlight(item, targetId, width, colour);
    }
    std::vector<bool> parentEmphasised;
    bool throwing = false;
};

// Asks each visited item's renderer for its highlight, as the highlighting does.
class AskingVisitor : public ktDrawView::ImageVisitor
{
public:
    using ImageVisitor::ImageVisitor;
    void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) override
    {
        ++visits;
        image->GetHighlight(item, 0, nullptr, nullptr);
    }
    int visits = 0;
};

TEST_F(ViewDocumentTest, EachItemFindsTheRendererOfItsClassAndConstraintsWithoutOneFindNone)
{
    ASSERT_NE(NewView(), nullptr);
    ktRendererSet& renderers = view->GetRenderers();
    const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(1.0, 0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(a && b);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    const KRGObject none;
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        const std::type_info* image;
    };
    for (const Case& c : std::vector<Case>{
             {"point", a, &typeid(ktPointImage)},
             {"segment", segment, &typeid(ktLineSegmentImage)},
             {"midpoint constraint", std::make_shared<ktMidpointConstraint>(), nullptr},
             {"angle bisector constraint", std::make_shared<ktAngleBisectorConstraint>(), nullptr},
         })
    {
        SCOPED_TRACE(c.name);
        ktItemImage* image = view->GetItemImage(c.item);
        if (!c.image)
        {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(typeid(*image), *c.image);
        EXPECT_EQ(image, renderers.Find(*c.item)) << "the view's own shared instance";
    }

    // An item that has gone has none.
    std::weak_ptr<ktItem> gone;
    {
        auto point = std::make_shared<ktPoint>(none);
        gone = point;
        EXPECT_NE(view->GetItemImage(gone), nullptr);
    }
    EXPECT_EQ(view->GetItemImage(gone), nullptr);
}

TEST_F(ViewDocumentTest, CartesianFunctionsShareTheFunctionsRendererAndPolarOnesTheParametricCurves)
{
    ASSERT_NE(NewView(), nullptr);
    ktRendererSet& renderers = view->GetRenderers();
    renderers.Install(typeid(ktFunction), std::make_unique<NotingImage>());
    renderers.Install(typeid(ktParametricCurve), std::make_unique<NotingImage>());
    ktItemImage* function = renderers.FindClass(typeid(ktFunction));
    ktItemImage* parametric = renderers.FindClass(typeid(ktParametricCurve));
    ASSERT_TRUE(function && parametric);
    ASSERT_NE(function, parametric);

    const auto cartesian = std::make_shared<ktCartesianFunction>();
    const auto curve = std::make_shared<ktParametricCurve>();
    const auto polar = std::make_shared<ktPolarFunction>();
    EXPECT_EQ(view->GetItemImage(cartesian), function);
    EXPECT_EQ(view->GetItemImage(curve), parametric);
    EXPECT_EQ(view->GetItemImage(polar), parametric);
    // A locus is a parametric curve too, but has a picture of its own, not the shared one.
    const ktItemImage* locus = view->GetItemImage(std::make_shared<ktLocus>());
    EXPECT_NE(locus, nullptr);
    EXPECT_NE(locus, parametric);

    // Taking the picture out takes it from the classes that share it.
    renderers.Install(typeid(ktFunction), nullptr);
    EXPECT_EQ(view->GetItemImage(cartesian), nullptr);
    EXPECT_EQ(view->GetItemImage(polar), parametric);
}

TEST_F(ViewDocumentTest, AReactionForceIsVisitedWithItsParentEmphasisedAndTheFlagComesBackEvenWhenTheRendererThrows)
{
    ASSERT_NE(NewView(), nullptr);
    auto noting = std::make_unique<NotingImage>();
    NotingImage* image = noting.get();
    view->GetRenderers().Install(typeid(ktReactionForceMeasure), std::move(noting));
    const auto point = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(point);
    auto force = std::make_shared<ktReactionForceMeasure>();
    force->SetParent(point, 0);
    const std::weak_ptr<ktItem> handle = force;

    for (const bool before : {false, true})
    {
        SCOPED_TRACE(before);
        point->emphasised = before;
        image->parentEmphasised.clear();
        AskingVisitor visitor(view);
        force->Accept(visitor, handle);
        EXPECT_EQ(visitor.visits, 1);
        EXPECT_EQ(image->parentEmphasised, std::vector<bool>{true});
        EXPECT_EQ(point->emphasised, before);
    }

    image->throwing = true;
    point->emphasised = false;
    AskingVisitor visitor(view);
    EXPECT_THROW(force->Accept(visitor, handle), std::runtime_error);
    EXPECT_FALSE(point->emphasised) << "set back while the exception left the renderer";

    // Without a parent the visit still reaches the renderer.
    image->throwing = false;
    auto orphan = std::make_shared<ktReactionForceMeasure>();
    AskingVisitor lone(view);
    orphan->Accept(lone, std::weak_ptr<ktItem>(orphan));
    EXPECT_EQ(lone.visits, 1);
}

// --- highlights ---

class HighlightTest : public ViewDocumentTest
{
protected:
    // A and B with the segment between them, recorded as a paint records them.
    void MakeFigure()
    {
        ASSERT_NE(NewView(wxSize(300, 200)), nullptr);
        a = document->AddPoint(s_point(-2.0, -1.0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(2.0, 1.0), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b);
        segment = document->AddLineSegment(a, b).lock();
        ASSERT_TRUE(segment);
        RecordShapes();
    }

    // The highlights of the items drawn onto a white 300 x 200 picture through the
    // anti-aliased context, as the paint's draw pass has them.
    // With ownRenderer the view finds each item's renderer itself.
    wxImage Highlighted(const std::vector<std::shared_ptr<ktItem>>& items, bool ownRenderer = false)
    {
        wxBitmap bitmap(300, 200, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            vnDC dc(&smooth);
            dc.clipRect = wxRect(0, 0, 300, 200);
            for (const auto& item : items)
            {
                if (ownRenderer)
                    view->DrawHighlighted(&dc, item);
                else
                    view->DrawHighlights(&dc, item, view->GetItemImage(item));
            }
            memory.SelectObject(wxNullBitmap);
        }
        return bitmap.ConvertToImage();
    }

    std::shared_ptr<ktItem> a;
    std::shared_ptr<ktItem> b;
    std::shared_ptr<ktItem> segment;
};

bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 40)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

bool White(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

int PaintedPixels(const wxImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            painted += !White(image, x, y);
    return painted;
}

TEST_F(HighlightTest, ASelectedSegmentAndAConflictPointAreRedrawnInTheirHighlightStylesWiderThanThemselves)
{
    MakeFigure();
    document->SetSelection({segment}, true, true);
    document->SetHighlight({a}, DisplayKind::ErrorHighlight);
    ASSERT_TRUE(segment->IsSelected());
    ASSERT_FALSE(a->IsSelected());

    const wxImage picture = Highlighted({a, b, segment});
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_highlight");
    ASSERT_TRUE(picture.SaveFile(png, wxBITMAP_TYPE_PNG));
    if (std::getenv("PLIMSY_KEEP_TEST_PICTURES"))
        std::fprintf(stderr, "picture: %s\n", png.utf8_str().data());
    else
        wxRemoveFile(png);

    // Each highlight colour as it shows over white paper at its kind's transparency.
    const ktDisplayProperties defaults;
    const auto overWhite = [&defaults](ktDisplayKind kind) {
        const wxColour line = defaults.GetLineColour(kind);
        const double opacity = (100 - defaults.GetTransparency(kind)) / 100.0;
        const auto mix = [opacity](int c) { return static_cast<unsigned char>(std::lround(c * opacity + 255 * (1 - opacity))); };
        return wxColour(mix(line.Red()), mix(line.Green()), mix(line.Blue()));
    };
    const wxColour selection = overWhite(DisplayKind::Selection);
    const wxColour conflict = overWhite(DisplayKind::ErrorHighlight);
    ASSERT_NE(selection, conflict);
    ktZoom* zoom = view->GetZoom();
    const wxPoint pa = zoom->WorldToScreenPixel(s_point(-2.0, -1.0));
    const wxPoint pb = zoom->WorldToScreenPixel(s_point(2.0, 1.0));
    const wxPoint middle((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    EXPECT_TRUE(Near(picture, middle.x, middle.y, selection, 12)) << "the segment's middle in the selection's colour";

    // The highlight pen is the segment's own widened by the selection's width on both sides:
    // perpendicular to the segment, ink reaches farther than the segment's half width.
    const int ownWidth = segment->GetDisplayProperties().GetLineWidth(segment->GetDisplayKind());
    const int widen = defaults.GetLineWidth(DisplayKind::Selection);
    ASSERT_GT(widen, 0);
    const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
    const double nx = -(pb.y - pa.y) / length;
    const double ny = (pb.x - pa.x) / length;
    const double reach = ownWidth / 2.0 + widen - 0.8;
    ASSERT_GT(reach, ownWidth / 2.0 + 0.5);
    const int px = middle.x + static_cast<int>(std::lround(nx * reach));
    const int py = middle.y + static_cast<int>(std::lround(ny * reach));
    EXPECT_FALSE(White(picture, px, py)) << "ink at " << reach << " pixels from the segment's axis";
    EXPECT_TRUE(White(picture, middle.x + static_cast<int>(nx * 25), middle.y + static_cast<int>(ny * 25)));

    // Each point probed just beyond its disc on the side away from the segment, where only
    // its own highlight can reach: A shows the error style, B (neither selected nor
    // highlighted) the paper.
    const int r = GetPointMarkRadius(*b, zoom);
    ASSERT_GE(r, 1);
    const auto beyond = [&](const wxPoint& p, double direction) {
        return wxPoint(p.x + static_cast<int>(std::lround(direction * (pb.x - pa.x) / length * (r + 1))),
                       p.y + static_cast<int>(std::lround(direction * (pb.y - pa.y) / length * (r + 1))));
    };
    const wxPoint beyondA = beyond(pa, -1);
    EXPECT_TRUE(Near(picture, beyondA.x, beyondA.y, conflict, 12));
    EXPECT_FALSE(Near(picture, beyondA.x, beyondA.y, selection, 12));
    const wxPoint beyondB = beyond(pb, 1);
    EXPECT_TRUE(White(picture, beyondB.x, beyondB.y));
}

TEST_F(HighlightTest, NothingIsDrawnWhileTheContextRecordsNorForAnItemWithoutHighlight)
{
    MakeFigure();
    document->SetSelection({segment}, true, true);

    // A recording context: the highlight would become a pickable shape.
    {
        wxBitmap bitmap(300, 200, 24);
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vnDC dc(&memory);
        dc.BeginRecording(kWholeItemTarget);
        view->DrawHighlights(&dc, segment, view->GetItemImage(segment));
        dc.EndRecording();
        EXPECT_TRUE(dc.recorder.GetTargetIds().empty());
        memory.SelectObject(wxNullBitmap);
        EXPECT_EQ(PaintedPixels(bitmap.ConvertToImage()), 0);
    }

    // A (highlight kind -1, unselected) and B: no highlight, nothing drawn.
    EXPECT_EQ(PaintedPixels(Highlighted({a, b})), 0);
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC memory(bitmap);
    vnDC dc(&memory);
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        int filter;
        bool drew;
    };
    for (const Case& c : std::vector<Case>{
             {"plain point, every item", a, ktDrawView::HighlightVisitor::AllItems, false},
             {"selected segment, every item", segment, ktDrawView::HighlightVisitor::AllItems, true},
             {"selected segment, selected items", segment, ktDrawView::HighlightVisitor::SelectedItems, true},
             {"selected segment, unselected items", segment, ktDrawView::HighlightVisitor::UnselectedItems, false},
         })
    {
        SCOPED_TRACE(c.name);
        ktDrawView::HighlightVisitor visitor(view, ktDrawView::HighlightVisitor::kDrawMode, &dc, c.filter);
        c.item->Accept(visitor, c.item);
        EXPECT_EQ(visitor.drew, c.drew);
    }
    // Only mode 1 draws.
    ktDrawView::HighlightVisitor idle(view, 0, &dc, ktDrawView::HighlightVisitor::AllItems);
    segment->Accept(idle, segment);
    EXPECT_FALSE(idle.drew);

    // Null context or renderer, an item never recorded: nothing, and no crash.
    view->DrawHighlights(nullptr, segment, view->GetItemImage(segment));
    view->DrawHighlights(&dc, segment, nullptr);
    view->GetShapeCache().Remove(segment);
    ktDrawView::HighlightVisitor unrecorded(view, ktDrawView::HighlightVisitor::kDrawMode, &dc,
                                            ktDrawView::HighlightVisitor::AllItems);
    segment->Accept(unrecorded, segment);
    EXPECT_FALSE(unrecorded.drew);
}

TEST_F(HighlightTest, TheItemAloneIsHighlightedWithItsOwnRendererAndAGoneItemDrawsNothing)
{
    MakeFigure();
    document->SetSelection({segment}, true, true);
    const wxImage given = Highlighted({segment});
    ASSERT_GT(PaintedPixels(given), 0);
    const wxImage own = Highlighted({segment}, true);
    ASSERT_EQ(own.GetSize(), given.GetSize());
    const std::size_t bytes = static_cast<std::size_t>(own.GetWidth()) * own.GetHeight() * 3;
    EXPECT_EQ(std::memcmp(own.GetData(), given.GetData(), bytes), 0);

    std::weak_ptr<ktItem> gone;
    {
        auto removed = std::make_shared<ktPoint>();
        gone = removed;
    }
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC dc(&memory);
    view->DrawHighlighted(&dc, gone);
    view->DrawHighlighted(nullptr, segment);
    memory.SelectObject(wxNullBitmap);
    EXPECT_EQ(PaintedPixels(bitmap.ConvertToImage()), 0);
}

// --- envelopes hidden during drags ---

TEST_F(ViewDocumentTest, ADragHidesTheEnvelopesThatAskForItAndItsEndShowsThemWithTheirTracesForgotten)
{
    ASSERT_NE(NewView(), nullptr);
    std::weak_ptr<ktItem> added;
    auto hiding = std::make_shared<ktEnvelope>();
    hiding->GetDisplayProperties().SetHideDuringDrag(true);
    document->AddItem(added, hiding);
    auto staying = std::make_shared<ktEnvelope>();
    staying->GetDisplayProperties().SetHideDuringDrag(false);
    document->AddItem(added, staying);
    ASSERT_EQ(Items(ktDoc::VisitOrder::Storage).size(), 2u);
    const auto lookup = view->GetItemLookup();
    ASSERT_TRUE(lookup);
    const auto traces = view->GetCanvas()->GetEnvelopeBuffers();
    const auto storeTraces = [&] {
        traces->Store(std::make_shared<ktImageBuffer>(), hiding);
        traces->Store(std::make_shared<ktImageBuffer>(), staying);
    };
    storeTraces();
    const bool stayingVisible = staying->IsVisible(*lookup, false);

    view->HideEnvelopesDuringDrag(true);
    EXPECT_FALSE(hiding->shown);
    EXPECT_FALSE(hiding->IsVisible(*lookup, false));
    EXPECT_TRUE(staying->shown);
    EXPECT_EQ(staying->IsVisible(*lookup, false), stayingVisible);
    EXPECT_TRUE(traces->Find(hiding)) << "the trace stays while the drag runs";

    view->HideEnvelopesDuringDrag(false);
    EXPECT_TRUE(hiding->shown);
    EXPECT_FALSE(traces->Find(hiding)) << "traced anew at the next paint";
    EXPECT_TRUE(traces->Find(staying));

    // An end without a start: shown stays shown, the trace is forgotten again.
    storeTraces();
    view->HideEnvelopesDuringDrag(false);
    EXPECT_TRUE(hiding->shown);
    EXPECT_TRUE(staying->shown);
    EXPECT_FALSE(traces->Find(hiding));
    EXPECT_TRUE(traces->Find(staying));

    // A view without a document does nothing.
    ktDrawView bare;
    bare.HideEnvelopesDuringDrag(true);
    EXPECT_TRUE(hiding->shown);
    EXPECT_FALSE(bare.GetItemLookup());
}

} // namespace file_ktDrawViewImagesTest
