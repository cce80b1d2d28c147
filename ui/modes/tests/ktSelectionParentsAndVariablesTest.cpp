// What the selection shows of what a selected item stands on: a polygon's perimeter
// highlights the items at the polygon's corners and the segments between them, a curve
// approximation its curve and the members of its chain; and the engine's own variables that the complete
// results of the selected measurements use are drawn on the figure while they stay selected.

#include "ModesFixture.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/model/ktDocGuards.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/SecondarySelectionParentFinder.h"
#include "ui/modes/SegmentFinder.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/modes/ktSystemVariableHandler.h"

#include <wx/dcmemory.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace file_ktSelectionParentsAndVariablesTest
{
using modes_testing::ModesTest;
using Kind = ktSystemVariableHandler::Kind;

// Every report of the engine, as it comes.
class RecordingNotifier : public AddedVariableNotifier
{
public:
    void DistanceAdded(const KRGObject& a, const KRGObject& b, const SymScalar& value) override
    {
        distances.push_back({a, b, value});
    }
    void CoordinatesAdded(const KRGObject& object, const SymVector& value) override
    {
        coordinates.push_back({object, value.GetX(), value.GetY()});
    }
    struct Distance
    {
        KRGObject a, b;
        SymScalar value;
    };
    struct Coordinates
    {
        KRGObject point;
        SymScalar x, y;
    };
    std::vector<Distance> distances;
    std::vector<Coordinates> coordinates;
};

class SelectionParentsTest : public ModesTest
{
public:
    void SetUp() override
    {
        frame->SetSize(wxSize(600, 500));
        frame->Show();
        ASSERT_NE(NewView(), nullptr);
        a = AddPoint(-2, 0);
        b = AddPoint(2, 0);
        c = AddPoint(0, 2);
        d = AddPoint(3, 3);
        ASSERT_TRUE(a && b && c && d);
        ASSERT_EQ(view->GetModeKind(), 0);
    }

    std::shared_ptr<ktDrawView::SelectMode> Mode() const
    {
        return std::dynamic_pointer_cast<ktDrawView::SelectMode>(view->GetMode());
    }

    void SelectOnly(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
        Mode()->OnSelectionChanged(document, nullptr, true);
    }

    static bool Highlighted(const std::shared_ptr<ktItem>& item)
    {
        return item->selectionIndex == ktDrawView::SelectMode::ParentHighlight;
    }

    std::shared_ptr<ktItem> a, b, c, d;
};


// A triangle a b c with its sides, and a segment from a to d outside it.
TEST_F(SelectionParentsTest, APerimeterHighlightsThePolygonsCornersAndTheSegmentsBetweenThem)
{
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    const auto ca = document->AddLineSegment(c, a).lock();
    const auto ad = document->AddLineSegment(a, d).lock();
    ASSERT_TRUE(ab && bc && ca && ad);
    const auto polygon =
        document->AddPolygon({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {a, b, c}).lock();
    ASSERT_TRUE(polygon);
    const auto perimeter = document->AddPerimeterMeasure(polygon, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(perimeter);

    SelectOnly({perimeter});
    for (const auto& item : {a, b, c, ab, bc, ca})
        EXPECT_TRUE(Highlighted(item));
    EXPECT_FALSE(Highlighted(d));
    EXPECT_FALSE(Highlighted(ad)) << "d is no corner";
    const auto& timer = Mode()->GetParentHighlightTimer();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), 3000);

    // Another item meanwhile: its own parents, the period from now.
    const auto distance = document->AddDistanceMeasure(a, d, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    SelectOnly({distance});
    EXPECT_TRUE(Highlighted(a));
    EXPECT_TRUE(Highlighted(d));
    for (const auto& item : {b, c, ab, bc, ca})
        EXPECT_FALSE(Highlighted(item));
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(SelectionParentsTest, APerimeterOfAnythingButAPolygonHighlightsItsParentsAsAnyItem)
{
    const auto circle = document->AddCircle(a, b).lock();
    ASSERT_TRUE(circle);
    const auto perimeter = document->AddPerimeterMeasure(circle, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(perimeter);
    SelectOnly({perimeter});
    EXPECT_TRUE(Highlighted(circle));
}

TEST_F(SelectionParentsTest, ACurveApproximationHighlightsItsCurveAndTheMembersOfItsChain)
{
    const auto circle = document->AddCircle(a, b).lock();
    const auto ab = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(circle && ab);
    const auto approximation = std::dynamic_pointer_cast<ktCurveApproximation>(
        document->AddCurveApproximation(circle, KRReal(0.0), KRReal(1.0), SymScalar(4), {}, {}).lock());
    ASSERT_TRUE(approximation);
    // Members as the document reader gives a stored chain: c and the segment, and one that has
    // gone meanwhile.
    approximation->pointMembers = {c, std::make_shared<ktPoint>()};
    approximation->segmentMembers = {ab};
    SelectOnly({approximation});
    EXPECT_TRUE(Highlighted(circle));
    EXPECT_TRUE(Highlighted(c));
    EXPECT_TRUE(Highlighted(ab));
    EXPECT_FALSE(Highlighted(d));

    SecondarySelectionParentFinder finder(document, approximation);
    document->VisitItems(finder, ktDoc::VisitOrder::Storage);
    const auto found = finder.GetItems();
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [&](const auto& h) { return h.lock() == c; }), 1);
    EXPECT_TRUE(std::none_of(found.begin(), found.end(), [](const auto& h) { return h.expired(); }));
}

TEST_F(SelectionParentsTest, TheSegmentFinderTakesOnlySegmentsWithBothEndsInTheSet)
{
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    // A straight item that is no segment is never taken.
    const auto line = document->AddParallelLine(ab, c).lock();
    ASSERT_TRUE(ab && bc && line);
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> ends;
        std::vector<std::shared_ptr<ktItem>> found;
    };
    const Case cases[] = {
        {"both ends of one", {a, b}, {ab}},
        {"a chain of three", {a, b, c}, {ab, bc}},
        {"one end only", {a}, {}},
        {"no ends", {}, {}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        std::set<const gobject*> ends;
        for (const auto& end : k.ends)
            ends.insert(end->GetEngineObject().Get());
        SegmentFinder finder(ends);
        document->VisitItems(finder, ktDoc::VisitOrder::Storage);
        EXPECT_EQ(finder.GetItems(), k.found);
    }
}

// The engine solves the figure symbolically once a symbolic measurement asks: one point becomes
// the origin with coordinate variables, and every other point a distance and a direction from
// it. The measurements below carry complete results as a document file stores
// them, written in those very variables.
class SystemVariablesTest : public SelectionParentsTest
{
public:
    void SetUp() override
    {
        SelectionParentsTest::SetUp();
        // The one measurement the engine refines stays pending however fast a worker would be.
        refine.BlockAt(0);
        pending = document->AddDistanceMeasure(b, c, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
        ASSERT_TRUE(pending);
        document->UpdateSymbolicResults(true);
        document->GetEngine()->ReportAddedVariables(reports);
        ASSERT_EQ(reports.coordinates.size(), 1u);
        ASSERT_EQ(reports.distances.size(), 3u);
        // The origin, and the other three points in their order.
        for (const auto& point : {a, b, c, d})
            (Object(point) == reports.coordinates.front().point.Get() ? origin : others).push_back(point);
        ASSERT_EQ(origin.size(), 1u);
        o = origin.front();
        p = others[0];
        q = others[1];
        r = others[2];
    }

    // The distance variable from a to the point.
    SymScalar DistanceTo(const std::shared_ptr<ktItem>& point) const
    {
        for (const auto& report : reports.distances)
            if (report.b.Get() == point->GetEngineObject().Get())
                return report.value;
        ADD_FAILURE() << "no distance reported";
        return SymScalar();
    }

    std::shared_ptr<ktItem> StoredDistance(const std::shared_ptr<ktItem>& p, const std::shared_ptr<ktItem>& q,
                                           const SymScalar& value)
    {
        ktDocReadGuard reading(document);
        const SymExpression stored{value};
        return document->AddDistanceMeasure(p, q, ktValueMode::Symbolic, &stored, nullptr, false).lock();
    }

    std::shared_ptr<ktItem> StoredCoordinates(const std::shared_ptr<ktItem>& point, const SymScalar& x,
                                              const SymScalar& y)
    {
        ktDocReadGuard reading(document);
        const SymExpression stored{SymVector(x, y)};
        return document->AddCoordinateMeasure(point, ktValueMode::Symbolic, &stored, nullptr, false).lock();
    }

    const std::map<std::wstring, ktSystemVariableHandler::Annotation>& Shown() const
    {
        return Mode()->GetSystemVariableHandler().GetAnnotations();
    }

    // The annotations of a kind as (first object, second object, text).
    std::set<std::tuple<const gobject*, const gobject*, wxString>> ShownOf(Kind kind) const
    {
        std::set<std::tuple<const gobject*, const gobject*, wxString>> found;
        for (const auto& [key, annotation] : Shown())
            if (annotation.kind == kind)
                found.insert({annotation.first.Get(), annotation.second.Get(), annotation.text});
        return found;
    }

    static const gobject* Object(const std::shared_ptr<ktItem>& item) { return item->GetEngineObject().Get(); }

    ControllableRefinement refine;
    RecordingNotifier reports;
    std::shared_ptr<ktItem> pending;
    std::vector<std::shared_ptr<ktItem>> origin;
    std::vector<std::shared_ptr<ktItem>> others;
    // The origin point and the three others.
    std::shared_ptr<ktItem> o, p, q, r;
};

TEST_F(SystemVariablesTest, CompleteMeasurementsShowTheEngineVariablesTheyUseUntilTheSelectionGoes)
{
    SymScalar toP = DistanceTo(p);
    SymScalar toQ = DistanceTo(q);
    const auto op = StoredDistance(o, p, toP);
    const auto oq = StoredDistance(o, q, toQ);
    ASSERT_TRUE(op && oq);
    ktResult result;
    op->GetResult(result, 0);
    ASSERT_EQ(result.status, ktResultStatus::Complete);

    SelectOnly({op});
    using Shape = std::set<std::tuple<const gobject*, const gobject*, wxString>>;
    EXPECT_EQ(ShownOf(Kind::Distance), (Shape{{Object(o), Object(p), toP.AsString(0)}}));
    EXPECT_EQ(Shown().size(), 1u);

    // Two measurements: both sets; a point beside them adds and removes nothing.
    SelectOnly({op, oq});
    const Shape both{{Object(o), Object(p), toP.AsString(0)}, {Object(o), Object(q), toQ.AsString(0)}};
    EXPECT_EQ(ShownOf(Kind::Distance), both);
    SelectOnly({op, oq, r});
    EXPECT_EQ(ShownOf(Kind::Distance), both);
    EXPECT_EQ(Shown().size(), 2u);

    // Nothing selected: every annotation goes at once.
    SelectOnly({});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SystemVariablesTest, APendingResultContributesNothing)
{
    ktResult result;
    pending->GetResult(result, 0);
    ASSERT_NE(result.status, ktResultStatus::Complete);
    SelectOnly({pending});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SystemVariablesTest, ACoordinateMeasureContributesTheVariablesOfBothCoordinates)
{
    const RecordingNotifier::Coordinates& own = reports.coordinates.front();
    struct Case
    {
        const char* name;
        SymScalar x, y;
        std::set<Kind> kinds;
    };
    const Case cases[] = {
        // The origin's own coordinates: one coordinates annotation at it.
        {"the origin's coordinates", own.x, own.y, {Kind::Coordinates}},
        // A variable in x only, and one in y only: each counts.
        {"a distance in x", DistanceTo(p), SymScalar(1), {Kind::Distance}},
        {"a distance in y", SymScalar(1), DistanceTo(q), {Kind::Distance}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const auto measure = StoredCoordinates(o, k.x, k.y);
        ASSERT_TRUE(measure);
        SelectOnly({measure});
        std::set<Kind> kinds;
        for (const auto& [key, annotation] : Shown())
            kinds.insert(annotation.kind);
        EXPECT_EQ(kinds, k.kinds);
        SelectOnly({});
        document->RemoveItem(measure);
    }
}

// As the user sees it: the selected distance's variable drawn over the figure, gone with the
// selection.
TEST_F(SystemVariablesTest, TheOverlayDrawsTheVariablesOnTheFigure)
{
    const auto op = StoredDistance(o, p, DistanceTo(p));
    ASSERT_TRUE(op);
    SelectOnly({op});
    const wxSize client = view->GetCanvasClientSize();
    wxBitmap bitmap(client.x, client.y, 24);
    // The share of 40 places along the segment from o to p, from a tenth to nine tenths of
    // the way, with ink within a pixel: a dashed line inks about half of them.
    const auto inkAlongTheSegment = [&] {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vnDC dc(&memory);
        dc.clipRect = wxRect(0, 0, client.x, client.y);
        Mode()->DrawOverlay(&dc, view->GetZoom());
        memory.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        const s_point from = Place(o);
        const s_point to = Place(p);
        int inked = 0;
        for (int i = 0; i < 40; ++i)
        {
            const double t = 0.1 + 0.8 * i / 39.0;
            const wxPoint at = Pixel(from.x.value + t * (to.x.value - from.x.value),
                                     from.y.value + t * (to.y.value - from.y.value));
            bool ink = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    ink = ink || image.GetRed(at.x + dx, at.y + dy) < 128;
            inked += ink ? 1 : 0;
        }
        const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR");
        if (folder && inked > 0)
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) || (wxImage::AddHandler(new wxPNGHandler), true))
                image.SaveFile(wxString(folder) + "/m16-system-variables.png", wxBITMAP_TYPE_PNG);
        return inked;
    };
    EXPECT_GE(inkAlongTheSegment(), 10);
    EXPECT_TRUE(Mode()->HasOverlayDrawn());
    SelectOnly({});
    EXPECT_EQ(inkAlongTheSegment(), 0);
    EXPECT_FALSE(Mode()->HasOverlayDrawn());
}
} // namespace file_ktSelectionParentsAndVariablesTest

namespace file_ktSelectionParentsAndVariablesTest
{
// The whole paint of the view, figure and mode overlay, as the window shows it: the variable's
// annotation comes in the annotations' own green, which nothing of this figure uses.
TEST_F(SystemVariablesTest, TheViewsPaintShowsTheVariablesWhileTheMeasurementIsSelected)
{
    const auto op = StoredDistance(o, p, DistanceTo(p));
    ASSERT_TRUE(op);
    const wxSize client = view->GetCanvasClientSize();
    wxBitmap bitmap(client.x, client.y, 24);
    const auto greenPixels = [&](const char* shot) {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vnDC dc(&memory);
        dc.clipRect = wxRect(0, 0, client.x, client.y);
        view->Draw(&dc);
        memory.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        int green = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) < 80 && image.GetGreen(x, y) > 90 && image.GetBlue(x, y) < 80)
                    ++green;
        const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR");
        if (folder && shot)
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) || (wxImage::AddHandler(new wxPNGHandler), true))
                image.SaveFile(wxString(folder) + "/" + shot, wxBITMAP_TYPE_PNG);
        return green;
    };
    EXPECT_EQ(greenPixels(nullptr), 0);
    SelectOnly({op});
    EXPECT_GT(greenPixels("m16-view-with-system-variable.png"), 20);
    SelectOnly({o});
    EXPECT_EQ(greenPixels(nullptr), 0);
}
} // namespace file_ktSelectionParentsAndVariablesTest
