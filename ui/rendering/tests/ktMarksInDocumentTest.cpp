// The relation marks of items made as a user makes them, in a real document: the chevrons of
// parallel groups and annotations drawn with the document's item lookup on a logging context,
// and a figure (a right angle between two segments that stop short of their corner, a parallel
// group of three, a reflection in a segment) drawn through the renderer set into a 400 x 300
// picture as the view paints, its pixels probed where the marks must be.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAxisTickPainter.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktPerpendicularImage.h"
#include "ui/rendering/ktReflectionImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktMarksInDocumentTest {

using rendering_testing::RendererTest;

constexpr int kCharWidth = 5;
constexpr int kArm = 2 * kCharWidth;

struct Stroke
{
    int x1, y1, x2, y2;
    bool operator==(const Stroke& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

void PrintTo(const Stroke& s, std::ostream* out)
{
    *out << "(" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
}

std::vector<Stroke> StrokesOf(const LoggingDC& dc)
{
    std::vector<Stroke> strokes;
    for (const wxString& call : dc.Calls())
    {
        Stroke s{};
        if (std::sscanf(call.utf8_str().data(), "DrawLine(%d, %d, %d, %d)", &s.x1, &s.y1, &s.x2, &s.y2) == 4)
            strokes.push_back(s);
    }
    return strokes;
}

// The same strokes in order, each end within a pixel: chevrons after the first advance by a
// world length, whose pixels round apart from those counted here.
bool NearlyEqual(const std::vector<Stroke>& a, const std::vector<Stroke>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x1 - b[i].x1) > 1 || std::abs(a[i].y1 - b[i].y1) > 1 || std::abs(a[i].x2 - b[i].x2) > 1 ||
            std::abs(a[i].y2 - b[i].y2) > 1)
            return false;
    return true;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

int RoundAway(double v)
{
    return static_cast<int>(std::round(v));
}

// The two arms of a chevron at the device tip pointing along the unit device direction.
std::vector<Stroke> Chevron(const s_point& tip, double dx, double dy)
{
    std::vector<Stroke> arms;
    for (const double turn : {M_PI / 6, -M_PI / 6})
    {
        const double x = -dx * std::cos(turn) + dy * std::sin(turn);
        const double y = -dx * std::sin(turn) - dy * std::cos(turn);
        arms.push_back(Stroke{RoundAway(tip.x.value), RoundAway(tip.y.value), RoundAway(tip.x.value + kArm * x),
                              RoundAway(tip.y.value + kArm * y)});
    }
    return arms;
}

struct DocumentMarks : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::shared_ptr<ktDoc::ItemLookup> lookup;
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;

    void SetUp() override
    {
        RendererTest::SetUp();
        ktParallelAnnotation::LastTicCount() = 1;
        lookup = document->CreateItemLookup();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(2, 1));
        dc.clipRect = wxRect(0, 0, 400, 300);
        logDC.SetCharWidth(kCharWidth);
        dc.recorder.Begin(kWholeItemTarget);
    }
    void TearDown() override
    {
        ktParallelAnnotation::LastTicCount() = 1;
        lookup.reset();
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktItem> Segment(double x1, double y1, double x2, double y2)
    {
        const auto a = document->AddPoint(s_point(x1, y1), KRReal(0.0));
        const auto b = document->AddPoint(s_point(x2, y2), KRReal(0.0));
        return document->AddLineSegment(a, b).lock();
    }
    // The device point of the segment's midpoint, from its end points as they stand now.
    s_point MidpointOnScreen(const std::shared_ptr<ktItem>& segment) const
    {
        const auto line = std::dynamic_pointer_cast<ktLine>(segment);
        s_point a;
        s_point b;
        EXPECT_TRUE(line->GetFirstPointLocation(a) && line->GetSecondPointLocation(b));
        return zoom.WorldToScreen(s_point((a.x + b.x) * KRReal(0.5), (a.y + b.y) * KRReal(0.5)));
    }
    std::set<int> FiledIds()
    {
        dc.recorder.End();
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
};

TEST_F(DocumentMarks, AGroupOfThreeShowsOneChevronPerLineAllPointingTheFirstLinesWay)
{
    const auto ab = Segment(0, 0, 4, 0);
    // Drawn from right to left: its engine direction is reversed.
    const auto cd = Segment(4, 1, 0, 1);
    const auto ef = Segment(0, 2, 4, 2);
    const auto group = std::dynamic_pointer_cast<ktParallelConstraint>(
        document->AddParallelConstraint(ab, cd, ef, true).lock());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->index, 1);
    ktParallelConstraintImage image;
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.ClearCalls();
    image.DrawWithContext(&dc, &zoom, group, lookup.get());
    std::vector<Stroke> expected;
    for (const auto& line : {ab, cd, ef})
        for (const Stroke& arm : Chevron(MidpointOnScreen(line), 1, 0))
            expected.push_back(arm);
    EXPECT_EQ(StrokesOf(logDC), expected) << Dump(logDC);
    EXPECT_EQ(FiledIds(), (std::set<int>{1, 2, 3}));
    // Member 2 is the reversed line: its chevron is filed under its own id.
    const wxRect second = dc.recorder.GetTargetBounds(2);
    const s_point tip = MidpointOnScreen(cd);
    EXPECT_TRUE(second.Contains(wxPoint(RoundAway(tip.x.value), RoundAway(tip.y.value))));
    EXPECT_EQ(logDC.GetPen().GetColour(), wxColour(1, 2, 3));
    // Without the paint's lookup nothing can be found and nothing is drawn.
    logDC.ClearCalls();
    image.DrawWithContext(&dc, &zoom, group, nullptr);
    image.Draw(&dc, &zoom, group);
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

TEST_F(DocumentMarks, TheSecondGroupShowsTwoChevronsPerLineTwoCharactersApart)
{
    const auto first = document->AddParallelConstraint(Segment(0, 0, 4, 0), Segment(0, 1, 4, 1), true).lock();
    // Upright lines, the first running upward: on the screen the chevrons point up.
    const auto up = Segment(6, 0, 6, 2);
    const auto down = Segment(7, 2, 7, 0);
    const auto second = std::dynamic_pointer_cast<ktParallelConstraint>(
        document->AddParallelConstraint(up, down, true).lock());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->index, 2);
    ktParallelConstraintImage image;
    logDC.ClearCalls();
    image.DrawWithContext(&dc, &zoom, second, lookup.get());
    std::vector<Stroke> expected;
    for (const auto& line : {up, down})
    {
        const s_point tip = MidpointOnScreen(line);
        for (const double step : {0.0, double(kArm)})
            for (const Stroke& arm : Chevron(s_point(tip.x, tip.y.value - step), 0, -1))
                expected.push_back(arm);
    }
    EXPECT_TRUE(NearlyEqual(StrokesOf(logDC), expected)) << Dump(logDC);
}

TEST_F(DocumentMarks, AHiddenOrDeletedMemberGetsNoChevronsTheOthersKeepTheirIds)
{
    const auto ab = Segment(0, 0, 4, 0);
    const auto cd = Segment(0, 1, 4, 1);
    const auto ef = Segment(0, 2, 4, 2);
    const auto group = document->AddParallelConstraint(ab, cd, ef, true).lock();
    ASSERT_TRUE(group);
    cd->GetDisplayProperties().SetVisible(false);
    ktParallelConstraintImage image;
    logDC.ClearCalls();
    image.DrawWithContext(&dc, &zoom, group, lookup.get());
    EXPECT_EQ(StrokesOf(logDC).size(), 4u) << Dump(logDC);
    dc.recorder.End();
    EXPECT_FALSE(dc.recorder.GetTargetBounds(1).IsEmpty());
    EXPECT_TRUE(dc.recorder.GetTargetBounds(2).IsEmpty());
    EXPECT_FALSE(dc.recorder.GetTargetBounds(3).IsEmpty());
    // A line that is gone draws nothing.
    s_vector previous(0.0, 0.0);
    logDC.ClearCalls();
    ktParallelImage::DrawParallelMark(dc, zoom, kArm, std::weak_ptr<ktItem>(), 1, previous, *lookup);
    EXPECT_TRUE(StrokesOf(logDC).empty());
    EXPECT_EQ(previous.x.value, 0.0);
}

TEST_F(DocumentMarks, AnAnnotationMarksItsLineWithItsTicCount)
{
    const auto ab = Segment(0, 0, 4, 0);
    const auto other = Segment(0, 2, 4, 2);
    const auto annotation = std::dynamic_pointer_cast<ktParallelAnnotation>(document->AddParallelAnnotation(ab).lock());
    ASSERT_TRUE(annotation);
    ktParallelAnnotationImage image;
    for (const int count : {0, 1, 3})
    {
        SCOPED_TRACE(count);
        annotation->GetDisplayProperties().SetTicCount(count);
        logDC.ClearCalls();
        image.DrawWithContext(&dc, &zoom, annotation, lookup.get());
        std::vector<Stroke> expected;
        const s_point tip = MidpointOnScreen(ab);
        for (int k = 0; k < count; ++k)
            for (const Stroke& arm : Chevron(s_point(tip.x.value + k * kArm, tip.y), 1, 0))
                expected.push_back(arm);
        EXPECT_TRUE(NearlyEqual(StrokesOf(logDC), expected)) << Dump(logDC);
    }
    (void)other;
    // Its parts select the annotation, under any id.
    const auto target = image.GetTarget(annotation, wxRect(), 0);
    ASSERT_NE(dynamic_cast<ktParallelAnnotationItemTarget*>(target.get()), nullptr);
    target->SetSelected(true);
    EXPECT_TRUE(annotation->IsSelected());
    EXPECT_TRUE(image.GetHighlight(annotation, 0, nullptr, nullptr));
}

TEST_F(DocumentMarks, AGroupsTargetsSelectTheWholeGroup)
{
    const auto group = document->AddParallelConstraint(Segment(0, 0, 4, 0), Segment(0, 1, 4, 1), true).lock();
    ASSERT_TRUE(group);
    ktParallelConstraintImage image;
    for (const int id : {1, 2})
    {
        SCOPED_TRACE(id);
        const auto target = image.GetTarget(group, wxRect(), id);
        ASSERT_NE(dynamic_cast<ktParallelConstraintItemTarget*>(target.get()), nullptr);
        EXPECT_EQ(target->targetId, id);
        target->SetSelected(true);
        EXPECT_TRUE(target->IsSelected());
        EXPECT_TRUE(group->IsSelected());
        int width = 0;
        EXPECT_TRUE(image.GetHighlight(group, id, &width, nullptr));
        target->SetSelected(false);
        EXPECT_FALSE(group->IsSelected());
    }
}

// --- the rendered figure ---

class NoTicks : public ktAxisTickPainter
{
public:
    void DrawAxisTicks(wxDC*, const ktDisplayProperties&, int, bool, int) override {}
};

struct RenderedMarks : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    ktZoom zoom;

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
    }
    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktItem> PointAt(int x, int y)
    {
        return document->AddPoint(zoom.ScreenToWorld(wxPoint(x, y)), KRReal(0.0)).lock();
    }
    std::shared_ptr<ktItem> SegmentAt(int x1, int y1, int x2, int y2)
    {
        return document->AddLineSegment(PointAt(x1, y1), PointAt(x2, y2)).lock();
    }
    std::vector<std::weak_ptr<ktItem>> ItemsInDrawingOrder()
    {
        struct Collector : ktItemVisitor
        {
            void VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle) override { items.push_back(handle); }
            std::vector<std::weak_ptr<ktItem>> items;
        } collector;
        document->VisitItems(collector, ktDoc::VisitOrder::Drawing);
        return collector.items;
    }
};

// A right angle between two segments that stop short of their corner at pixel (80, 220), a
// parallel group of three slanted segments at the top, a point reflected in a segment at the
// bottom right; points without labels so that the marks stand alone.
TEST_F(RenderedMarks, SquareExtensionsChevronsAndDiamondWhereTheyBelong)
{
    const auto horizontal = SegmentAt(140, 220, 220, 220);
    const auto vertical = SegmentAt(80, 160, 80, 60);
    ASSERT_TRUE(horizontal && vertical);
    ASSERT_TRUE(document->AddPerpendicularConstraint(horizontal, vertical).lock());
    std::vector<std::shared_ptr<ktItem>> parallels;
    for (const int x : {220, 270, 320})
        parallels.push_back(SegmentAt(x, 110, x + 60, 50));
    ASSERT_TRUE(document->AddParallelConstraint(parallels[0], parallels[1], parallels[2], true).lock());
    const auto mirror = SegmentAt(260, 200, 380, 200);
    const auto reflected = PointAt(320, 260);
    ASSERT_TRUE(mirror && reflected);
    ASSERT_TRUE(document->AddReflection({reflected}, mirror).lock());
    document->ResolveConstraints();
    const std::vector<std::weak_ptr<ktItem>> items = ItemsInDrawingOrder();
    std::shared_ptr<ktItem> perpendicular;
    for (const auto& item : items)
    {
        const auto held = item.lock();
        if (auto* label = dynamic_cast<ktLabel*>(held.get()))
            label->GetDisplayProperties().SetVisible(false);
        if (dynamic_cast<ktPerpendicularConstraint*>(held.get()))
            perpendicular = held;
    }
    ASSERT_TRUE(perpendicular);

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    NoTicks painter;
    ktRendererSet renderers(ktRendererSetup{&painter});
    const std::shared_ptr<ktDoc::ItemLookup> lookup = document->CreateItemLookup();
    std::map<const ktItem*, vnShapeRecorder> shapes;
    int charWidth = 0;
    {
        wxGCDCEx smooth(memory);
        vnDC dc(&smooth);
        dc.clipRect = wxRect(0, 0, 400, 300);
        charWidth = GetItemCharWidth(&dc, &zoom, *perpendicular);
        for (const bool drawing : {false, true})
        {
            dc.drawing = drawing;
            for (const auto& item : items)
            {
                const auto held = item.lock();
                ktItemImage* image = renderers.Find(*held);
                if (!image || !held->IsVisible(*lookup, false))
                    continue;
                dc.BeginRecording(kWholeItemTarget);
                image->DrawWithContext(&dc, &zoom, item, lookup.get());
                dc.EndRecording();
                if (!drawing)
                    shapes[held.get()] = dc.recorder;
            }
        }
    }
    memory.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    // Asked for, the picture is kept for a person to look at.
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        picture.SaveFile(wxFileName(folder, "plimsy-relation-marks.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }
    ASSERT_GE(charWidth, 3);
    const int side = 2 * charWidth;
    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 400 || y >= 300)
            return false;
        return picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 600;
    };
    auto darkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(x + dx, y + dy))
                    return true;
        return false;
    };

    // The square in the corner's upper right: its outer sides at x = 80 + side and y = 220 - side.
    EXPECT_TRUE(darkNear(80 + side, 220 - side / 2));
    EXPECT_TRUE(darkNear(80 + side / 2, 220 - side));
    EXPECT_FALSE(darkNear(80 + side / 2, 220 - side / 2));
    // The extensions from the corner to the segments' ends, dashed: inked and blank pixels
    // along each, and nothing beside them.
    struct Run
    {
        const char* name;
        int x0, y0, dx, dy, length;
    };
    for (const Run& run : {Run{"along", 80 + side + 3, 220, 1, 0, 140 - 80 - side - 6},
                           Run{"up", 80, 220 - side - 3, 0, -1, 220 - 160 - side - 6}})
    {
        SCOPED_TRACE(run.name);
        int inked = 0;
        for (int k = 0; k < run.length; ++k)
            inked += darkNear(run.x0 + k * run.dx, run.y0 + k * run.dy) ? 1 : 0;
        EXPECT_GT(inked, run.length / 3);
        EXPECT_LT(inked, run.length);
        EXPECT_FALSE(darkNear(run.x0 + run.length / 2 * run.dx + 6 * run.dy, run.y0 + run.length / 2 * run.dy + 6 * run.dx));
    }
    // One chevron at each parallel line's midpoint: ink beside the line at the arms' ends,
    // which lie behind the midpoint on either side.
    const double length = std::hypot(60.0, 60.0);
    const double ux = 60 / length, uy = -60 / length;
    for (const int x : {220, 270, 320})
    {
        SCOPED_TRACE(x);
        const double mx = x + 30, my = 80;
        for (const double turn : {M_PI / 6, -M_PI / 6})
        {
            const double ax = -ux * std::cos(turn) + uy * std::sin(turn);
            const double ay = -ux * std::sin(turn) - uy * std::cos(turn);
            const double ends = 0.8 * side;
            const bool one = darkNear(RoundAway(mx + ends * ax), RoundAway(my + ends * ay));
            const bool other = darkNear(RoundAway(mx - 2 * ux * ends + ends * ax), RoundAway(my - 2 * uy * ends + ends * ay));
            EXPECT_TRUE(one || other);
        }
        // The group's shapes hold a chevron at each midpoint.
    }
    // The diamond on the mirror's midpoint (320, 200): its corners across the mirror.
    EXPECT_TRUE(darkNear(320, 200 - side));
    EXPECT_TRUE(darkNear(320, 200 + side));
    EXPECT_TRUE(darkNear(320 - side / 2, 200 - side / 2));
    EXPECT_FALSE(darkNear(320, 200 - side - 4));
}

} // namespace file_ktMarksInDocumentTest
