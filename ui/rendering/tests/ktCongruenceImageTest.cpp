// The congruence tick marks on a real document with its item lookup: the ticks' places and
// sizes, a group's members under their own ids, member selection and highlight, the
// annotation's count and state icon, and the segments that get no ticks.

#include "LoggedFigure.h"
#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktCongruenceImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace file_ktCongruenceImageTest {

using rendering_testing::DumpCalls;
using rendering_testing::LoggedFigure;
using rendering_testing::LoggedLine;
using rendering_testing::ReadLoggedFigure;
using rendering_testing::RendererTest;

struct CongruenceDocument : RendererTest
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
        lookup = document->CreateItemLookup();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        dc.recorder.Begin(kWholeItemTarget);
    }
    void TearDown() override
    {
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
    std::set<int> FiledIds()
    {
        dc.recorder.End();
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    int TextHeight(ktItem& item) { return GetItemTextHeight(&dc, &zoom, item); }
};

// The ticks' centres along x of vertical strokes, each checked to be 2h long about y.
std::vector<double> VerticalTicks(const LoggedFigure& figure, double y, int h)
{
    std::vector<double> xs;
    for (const LoggedLine& l : figure.lines)
    {
        EXPECT_NEAR(l.x1, l.x2, 1);
        EXPECT_NEAR(std::abs(l.y2 - l.y1), 2 * h, 1.5);
        EXPECT_NEAR((l.y1 + l.y2) / 2.0, y, 1);
        xs.push_back((l.x1 + l.x2) / 2.0);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST_F(CongruenceDocument, TicksAreTwoTextLinesLongAndOneApartGroupedAboutThePoint)
{
    ktCongruenceAnnotationImage image;
    ktCongruenceAnnotation item;
    const int h = TextHeight(item);
    const s_point p = zoom.WorldToScreen(s_point(0, 0));
    struct Case
    {
        int n;
        std::vector<double> offsets; // in text heights along +x
    };
    for (const Case& c : std::vector<Case>{{1, {0}}, {2, {0, 1}}, {3, {-1, 0, 1}}, {4, {-1, 0, 1, 2}}, {0, {}}, {-2, {}}})
    {
        SCOPED_TRACE(c.n);
        logDC.ClearCalls();
        image.DrawTicks(&dc, &zoom, item, s_point(0, 0), s_vector(3, 0), c.n);
        const std::vector<double> xs = VerticalTicks(ReadLoggedFigure(logDC), p.y.value, h);
        ASSERT_EQ(xs.size(), c.offsets.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], p.x.value + c.offsets[i] * h, 1.5);
    }
    // A count from a document far beyond the screen draws only what reaches it.
    logDC.ClearCalls();
    image.DrawTicks(&dc, &zoom, item, s_point(0, 0), s_vector(1, 0), 2000000000);
    EXPECT_LT(ReadLoggedFigure(logDC).lines.size(), 200u);
    EXPECT_GT(ReadLoggedFigure(logDC).lines.size(), 10u);
}

TEST_F(CongruenceDocument, AGroupMarksEachMemberUnderItsOwnIdAndSelectsMembersAlone)
{
    // Groups 1 and 2 first, so that the third is numbered 3.
    ASSERT_TRUE(document->AddCongruenceConstraint(Segment(-4, -3, -3, -3), Segment(-4, -2.5, -3, -2.5), true).lock());
    ASSERT_TRUE(document->AddCongruenceConstraint(Segment(3, -3, 4, -3), Segment(3, -2.5, 4, -2.5), true).lock());
    const auto s1 = Segment(-2, 0, 0, 0);
    const auto s2 = Segment(-2, 1, 0, 1);
    const auto s3 = Segment(1, 0, 1, 2);
    const auto s4 = Segment(2, -1, 2, 1);
    ASSERT_TRUE(document->AddCongruenceConstraint(s1, s2, s3, true).lock());
    const auto group =
        std::dynamic_pointer_cast<ktCongruenceConstraint>(document->AddCongruenceConstraint(s3, s4, true).lock());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->index, 3);
    std::vector<KRGObject> members;
    group->CollectObjects(members, false);
    ASSERT_EQ(members.size(), 4u);
    ASSERT_EQ(members[0], s1->GetEngineObject());
    ASSERT_EQ(members[2], s3->GetEngineObject());

    ktCongruenceConstraintImage image;
    // Draw alone draws nothing.
    image.Draw(&dc, &zoom, group);
    EXPECT_TRUE(ReadLoggedFigure(logDC).lines.empty());
    image.DrawWithContext(&dc, &zoom, group, lookup.get());
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    SCOPED_TRACE(DumpCalls(logDC));
    EXPECT_EQ(figure.lines.size(), 12u);
    EXPECT_EQ(FiledIds(), (std::set<int>{1, 2, 3, 4}));
    // Three ticks centred on each midpoint: the middle one through it.
    const int h = TextHeight(*group);
    for (const s_point& mid : {s_point(-1, 0), s_point(-1, 1), s_point(1, 1), s_point(2, 0)})
    {
        const s_point m = zoom.WorldToScreen(mid);
        const bool through = std::any_of(figure.lines.begin(), figure.lines.end(), [&](const LoggedLine& l) {
            return std::fabs((l.x1 + l.x2) / 2.0 - m.x.value) <= 1 && std::fabs((l.y1 + l.y2) / 2.0 - m.y.value) <= 1 &&
                   std::fabs(std::hypot(l.x2 - l.x1, l.y2 - l.y1) - 2 * h) <= 1.5;
        });
        EXPECT_TRUE(through) << mid.x.value << ", " << mid.y.value;
    }

    // Picking the third member and selecting it sets member bit 2 only; only it lights up.
    const auto target = image.GetTarget(group, wxRect(), 3);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->IsSelected());
    target->SetSelected(true);
    for (int bit = 0; bit < 4; ++bit)
        EXPECT_EQ(group->IsMemberSelected(bit), bit == 2) << bit;
    EXPECT_TRUE(target->IsSelected());
    EXPECT_FALSE(target->GetEditRequest(nullptr));
    for (int id = 1; id <= 4; ++id)
    {
        int width = 0;
        wxColour colour;
        EXPECT_EQ(image.GetHighlight(group, id, &width, &colour), id == 3) << id;
    }
    // Ids below 1 select nothing.
    const auto none = image.GetTarget(group, wxRect(), 0);
    none->SetSelected(true);
    EXPECT_FALSE(none->IsSelected());
    EXPECT_FALSE(group->IsMemberSelected(-1));
}

TEST_F(CongruenceDocument, AHiddenMemberGetsNoTicksAndTheOthersKeepTheirIds)
{
    const auto s1 = Segment(-2, 0, 0, 0);
    const auto s2 = Segment(-2, 1, 0, 1);
    const auto s3 = Segment(1, 0, 1, 2);
    const auto group = std::dynamic_pointer_cast<ktCongruenceConstraint>(
        document->AddCongruenceConstraint(s1, s2, s3, true).lock());
    ASSERT_TRUE(group);
    s2->GetDisplayProperties().SetVisible(false);
    ASSERT_FALSE(s2->IsVisible(*lookup, false));
    ktCongruenceConstraintImage image;
    image.DrawWithContext(&dc, &zoom, group, lookup.get());
    EXPECT_EQ(ReadLoggedFigure(logDC).lines.size(), 2u * static_cast<std::size_t>(group->index));
    dc.recorder.End();
    EXPECT_FALSE(dc.recorder.GetTargetBounds(1).IsEmpty());
    EXPECT_TRUE(dc.recorder.GetTargetBounds(2).IsEmpty());
    EXPECT_FALSE(dc.recorder.GetTargetBounds(3).IsEmpty());
    // Without the paint's lookup no member is found.
    logDC.ClearCalls();
    dc.recorder.Begin(kWholeItemTarget);
    image.DrawWithContext(&dc, &zoom, group, nullptr);
    EXPECT_TRUE(ReadLoggedFigure(logDC).lines.empty());
}

TEST_F(CongruenceDocument, AnAnnotationMarksItsSegmentWithItsTicCount)
{
    const auto segment = Segment(-2, 0, 2, 0);
    const auto annotation =
        std::dynamic_pointer_cast<ktCongruenceAnnotation>(document->AddCongruenceAnnotation(segment).lock());
    ASSERT_TRUE(annotation);
    ktCongruenceAnnotationImage image;
    const int h = TextHeight(*annotation);
    const s_point m = zoom.WorldToScreen(s_point(0, 0));
    for (const int count : {2, 0})
    {
        SCOPED_TRACE(count);
        annotation->GetDisplayProperties().SetTicCount(count);
        logDC.ClearCalls();
        image.DrawWithContext(&dc, &zoom, annotation, lookup.get());
        const std::vector<double> xs = VerticalTicks(ReadLoggedFigure(logDC), m.y.value, h);
        ASSERT_EQ(xs.size(), static_cast<std::size_t>(count));
        if (count == 2)
        {
            EXPECT_NEAR(xs[0], m.x.value, 1.5);
            EXPECT_NEAR(xs[1], m.x.value + h, 1.5);
        }
    }
    // Its target selects the annotation itself; it is not edited in place.
    const auto target = image.GetTarget(annotation, wxRect(), 0);
    target->SetSelected(true);
    EXPECT_TRUE(annotation->IsSelected());
    EXPECT_TRUE(target->IsSelected());
    EXPECT_FALSE(target->GetEditRequest(nullptr));
    EXPECT_TRUE(image.GetHighlight(annotation, 0, nullptr, nullptr));
    EXPECT_FALSE(image.GetHighlight(segment, 0, nullptr, nullptr));
    // A gone marked segment: nothing.
    logDC.ClearCalls();
    image.DrawWithContext(&dc, &zoom, std::make_shared<ktCongruenceAnnotation>(), lookup.get());
    EXPECT_TRUE(ReadLoggedFigure(logDC).lines.empty());
}

// A congruence group of number 2 over a horizontal and a vertical segment, drawn through the
// renderer set into a 400 x 300 picture: two short strokes across each segment at its
// midpoint, one text height apart, nothing else.
TEST_F(CongruenceDocument, ARenderedGroupOfTwoSegments)
{
    ASSERT_TRUE(document->AddCongruenceConstraint(Segment(-4, -3, -3.5, -3), Segment(-4, -2.8, -3.5, -2.8), true).lock());
    const auto across = Segment(-3, 0, -1, 0);
    const auto up = Segment(1, -1, 1, 1);
    const auto group =
        std::dynamic_pointer_cast<ktCongruenceConstraint>(document->AddCongruenceConstraint(across, up, true).lock());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->index, 2);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    ktRendererSet renderers(ktRendererSetup{nullptr});
    ktItemImage* image = renderers.Find(*group);
    ASSERT_TRUE(image);
    int h = 0;
    {
        vnDC paint(&memory);
        paint.clipRect = wxRect(0, 0, 400, 300);
        image->DrawWithContext(&paint, &zoom, group, lookup.get());
        h = GetItemTextHeight(&paint, &zoom, *group);
    }
    memory.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        picture.SaveFile(wxFileName(folder, "plimsy-congruence-ticks.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }
    // Inked in the constraint's colour: anything clearly off the white paper.
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 400 && y < 300 &&
               picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 600;
    };
    const auto darkNear = [&](int x, int y) { return dark(x, y) || dark(x + 1, y) || dark(x - 1, y) || dark(x, y + 1) || dark(x, y - 1); };
    ASSERT_GE(h, 6);
    // The horizontal segment: vertical strokes at its midpoint and one text height right.
    const wxPoint m1 = zoom.WorldToScreenPixel(s_point(-2, 0));
    for (const int dx : {0, h})
    {
        EXPECT_TRUE(darkNear(m1.x + dx, m1.y - h / 2)) << dx;
        EXPECT_TRUE(darkNear(m1.x + dx, m1.y + h / 2)) << dx;
        EXPECT_FALSE(darkNear(m1.x + dx, m1.y - h - 4)) << dx;
    }
    EXPECT_FALSE(darkNear(m1.x + h / 2, m1.y - h / 2));
    EXPECT_FALSE(darkNear(m1.x - h, m1.y - h / 2));
    // The vertical segment: horizontal strokes at its midpoint and one text height up.
    const wxPoint m2 = zoom.WorldToScreenPixel(s_point(1, 0));
    for (const int dy : {0, -h})
    {
        EXPECT_TRUE(darkNear(m2.x - h / 2, m2.y + dy)) << dy;
        EXPECT_TRUE(darkNear(m2.x + h / 2, m2.y + dy)) << dy;
        EXPECT_FALSE(darkNear(m2.x + h + 4, m2.y + dy)) << dy;
    }
    EXPECT_FALSE(darkNear(m2.x + h / 2, m2.y - h / 2));
    // The segments themselves are their own items' to draw.
    EXPECT_FALSE(darkNear(m1.x - h - 5, m1.y));
}

} // namespace file_ktCongruenceImageTest
