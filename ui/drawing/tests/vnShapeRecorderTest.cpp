#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/testing/LoggingDC.h"

#include "ShapeKinds.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

namespace file_vnShapeRecorderTest {

namespace
{
wxRect PickAt(int x, int y)
{
    return wxRect(x, y, 1, 1);
}

vnShapeSet Filed(const vnShapeRecorder& recorder, int id)
{
    vnShapeSet shapes;
    recorder.LoadShapes(shapes, id);
    return shapes;
}

TEST(vnShapeRecorderTest, ShapesAreFiledUnderTheTargetBeingDrawnAndAccumulate)
{
    vnShapeRecorder recorder;
    recorder.Begin(5);
    recorder.AddSegment(0, 0, 10, 0, 1);
    EXPECT_EQ(recorder.SetCurrentTarget(7), 5);
    recorder.AddCircle(50, 50, 10, 1);
    EXPECT_EQ(recorder.SetCurrentTarget(5), 7);
    recorder.AddSegment(0, 5, 10, 5, 1);
    recorder.End();
    EXPECT_EQ(recorder.GetTargetIds(), (std::set<int>{5, 7}));
    EXPECT_EQ(Filed(recorder, 5).size(), 2u);
    EXPECT_EQ(CountOf<vnShapeSet::Segment>(Filed(recorder, 5)), 2);
    EXPECT_EQ(Filed(recorder, 7).size(), 1u);
    EXPECT_EQ(CountOf<vnShapeSet::Circle>(Filed(recorder, 7)), 1);
}

TEST(vnShapeRecorderTest, NothingIsRecordedOrFiledOutsideARecording)
{
    vnShapeRecorder recorder;
    EXPECT_EQ(recorder.SetCurrentTarget(4), -1);
    recorder.AddRect(wxRect(0, 0, 10, 10));
    EXPECT_EQ(recorder.GetCurrentTarget(), -1);
    EXPECT_TRUE(recorder.GetTargetIds().empty());

    recorder.Begin(3);
    recorder.End();
    EXPECT_TRUE(recorder.GetTargetIds().empty());
    EXPECT_FALSE(recorder.HitTest(PickAt(0, 0), 3));
    EXPECT_EQ(recorder.GetTargetBounds(3), wxRect(0, 0, 0, 0));

    // A new recording throws away what the last one filed.
    recorder.Begin(1);
    recorder.AddRect(wxRect(0, 0, 10, 10));
    recorder.End();
    recorder.Begin(2);
    recorder.End();
    EXPECT_TRUE(recorder.GetTargetIds().empty());
}

TEST(vnShapeRecorderTest, ASuspendedRecordingKeepsItsShapesAndIgnoresWhatIsDrawnMeanwhile)
{
    vnShapeRecorder recorder;
    EXPECT_FALSE(recorder.SetRecording(true));
    EXPECT_TRUE(recorder.SetRecording(false));
    recorder.Begin(1);
    recorder.AddRect(wxRect(0, 0, 10, 10));
    EXPECT_TRUE(recorder.SetRecording(false));
    // Neither the pieces nor the change of target count while suspended.
    recorder.SetCurrentTarget(2);
    recorder.AddRect(wxRect(100, 100, 10, 10));
    EXPECT_EQ(recorder.GetCurrentTarget(), 1);
    EXPECT_FALSE(recorder.SetRecording(true));
    recorder.AddRect(wxRect(20, 0, 10, 10));
    recorder.End();
    EXPECT_EQ(recorder.GetTargetIds(), (std::set<int>{1}));
    EXPECT_EQ(Filed(recorder, 1).size(), 2u);
    EXPECT_EQ(recorder.GetTargetBounds(1), wxRect(0, 0, 30, 10));
    EXPECT_FALSE(recorder.HitTest(PickAt(105, 105), 1));
}

TEST(vnShapeRecorderTest, AListCollapsesToOneRectangleOfItsBounds)
{
    vnShapeRecorder recorder;
    recorder.Begin(1);
    for (int glyph = 0; glyph < 10; ++glyph)
        recorder.AddRect(wxRect(10 + 7 * glyph, 20, 6, 13));
    recorder.CollapseToBounds();
    recorder.End();
    const vnShapeSet shapes = Filed(recorder, 1);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(CountOf<vnShapeSet::SolidRect>(shapes), 1);
    EXPECT_EQ(shapes.GetBounds(), wxRect(10, 20, 69, 13));
}

// Two targets: a filled triangle (1) and a segment beside it (2).
class FinishedRecordingTest : public testing::Test
{
protected:
    FinishedRecordingTest()
    {
        const wxPoint triangle[] = {{0, 0}, {100, 0}, {0, 100}};
        recorder_.Begin(1);
        recorder_.AddSolidPolygon(3, triangle, 0, 0, 1);
        recorder_.SetCurrentTarget(2);
        recorder_.AddSegment(200, 0, 200, 50, 1);
        recorder_.End();
    }

    vnShapeRecorder recorder_;
};

TEST_F(FinishedRecordingTest, PicksFindTheirTargets)
{
    const wxRect inside = PickAt(20, 20);
    EXPECT_EQ(recorder_.GetHitTargetIds(inside), (std::set<int>{1}));
    EXPECT_EQ(recorder_.GetHitTargetIds(PickAt(200, 10)), (std::set<int>{2}));
    EXPECT_EQ(recorder_.GetHitTargetIds(wxRect(0, 0, 300, 300)), (std::set<int>{1, 2}));
    EXPECT_TRUE(recorder_.GetHitTargetIds(PickAt(150, 150)).empty());
    EXPECT_TRUE(recorder_.HitTest(inside, -1));
    EXPECT_TRUE(recorder_.HitTest(inside, 1));
    EXPECT_FALSE(recorder_.HitTest(inside, 2));
    EXPECT_FALSE(recorder_.HitTest(inside, 99));
    // The whole item answers as any hit, so the interior counts; the target's own outline
    // does not pass there.
    EXPECT_TRUE(recorder_.HitTestOutline(inside, -1));
    EXPECT_FALSE(recorder_.HitTestOutline(inside, 1));
    EXPECT_TRUE(recorder_.HitTestOutline(PickAt(50, 0), 1));
    EXPECT_FALSE(recorder_.HitTestAny(PickAt(150, 150)));
}

TEST_F(FinishedRecordingTest, BoundsCoverTheFiledTargets)
{
    EXPECT_EQ(recorder_.GetTargetBounds(1), wxRect(0, 0, 101, 101));
    EXPECT_EQ(recorder_.GetTargetBounds(2), wxRect(199, -1, 3, 53));
    EXPECT_EQ(recorder_.GetBounds(), wxRect(0, -1, 202, 102));
    EXPECT_EQ(recorder_.GetTargetBounds(42), wxRect(0, 0, 0, 0));
}

TEST_F(FinishedRecordingTest, ARecordingMovesWithAPanAndItsCopiesShareTheShapes)
{
    const vnShapeRecorder copy = recorder_;
    recorder_.OffsetAll(10, 0);
    EXPECT_TRUE(recorder_.HitTest(PickAt(210, 10), 2));
    EXPECT_FALSE(recorder_.HitTest(PickAt(200, 10), 2));
    EXPECT_EQ(recorder_.GetTargetBounds(1), wxRect(10, 0, 101, 101));
    // The copy made before the pan holds the same shapes.
    EXPECT_TRUE(copy.HitTest(PickAt(210, 10), 2));
}

TEST_F(FinishedRecordingTest, TargetsDrawAsHighlights)
{
    LoggingDC target;
    vnDC dc(&target);
    recorder_.DrawTarget(&dc, *wxRED, 2, 2);
    EXPECT_EQ(target.Calls(), (std::vector<wxString>{"SetPen(#FF0000, 5, 100)", "DrawLine(200, 0, 200, 50)"}));
    target.ClearCalls();
    recorder_.DrawTarget(&dc, *wxRED, 0, 42);
    EXPECT_TRUE(target.Calls().empty());
    recorder_.DrawTarget(&dc, *wxRED, 0, -1);
    EXPECT_EQ(target.CallsStartingWith("DrawPolygon").size(), 1u);
    EXPECT_EQ(target.CallsStartingWith("DrawLine(").size(), 1u);
}
} // namespace

}  // namespace file_vnShapeRecorderTest
