#include "document/items/ktResizeableBox.h"
#include "engine/solver/GraphObject.h"
#include "ui/view/ktItemShapeCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace file_ktItemShapeCacheTest {

std::shared_ptr<ktItem> MakeItem()
{
    return std::make_shared<ktText>(0, 0, 10, 10, KRGObject());
}

vnShapeRecorder Recorded(int id, const wxRect& rect)
{
    vnShapeRecorder shapes;
    shapes.Begin(id);
    shapes.AddRect(rect);
    shapes.End();
    return shapes;
}

vnShapeRecorder RecordedSegment(int id, int x1, int y1, int x2, int y2)
{
    vnShapeRecorder shapes;
    shapes.Begin(id);
    shapes.AddSegment(x1, y1, x2, y2, 1);
    shapes.End();
    return shapes;
}

// "a/1" for item a's target 1, sorted.
std::vector<std::string> Names(const std::vector<ktItemShapeCache::Target>& targets,
                               const std::vector<std::pair<std::shared_ptr<ktItem>, std::string>>& names)
{
    std::vector<std::string> out;
    for (const auto& target : targets)
        for (const auto& [item, name] : names)
            if (target.item.lock() == item)
                out.push_back(name + "/" + std::to_string(target.targetId));
    std::sort(out.begin(), out.end());
    return out;
}

class ShapeCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A box of 20 x 20 at (10, 10) as target 1 and its 4 x 4 handle at (40, 40) as target
        // 2; a horizontal segment from (0, 100) to (100, 100) as target 5.
        vnShapeRecorder box;
        box.Begin(1);
        box.AddRect(wxRect(10, 10, 20, 20));
        box.SetCurrentTarget(2);
        box.AddRect(wxRect(40, 40, 4, 4));
        box.End();
        cache.Set(a, box);
        cache.Set(b, RecordedSegment(5, 0, 100, 100, 100));
    }

    std::vector<std::string> Find(const wxRect& rect, int mode)
    {
        return Names(cache.FindTargetsInRect(rect, mode), {{a, "a"}, {b, "b"}});
    }

    std::shared_ptr<ktItem> a = MakeItem();
    std::shared_ptr<ktItem> b = MakeItem();
    ktItemShapeCache cache;
};

TEST_F(ShapeCacheTest, ContainmentYieldsTheTargetsWhollyInsideAndTouchYieldsThoseThatMeet)
{
    using Names = std::vector<std::string>;
    constexpr int kWidest = std::numeric_limits<int>::max();
    struct Case
    {
        const char* name;
        wxRect rect;
        int mode;
        Names expected;
    };
    const Case cases[] = {
        {"one pixel inside the box", wxRect(15, 15, 1, 1), 0, {"a/1"}},
        {"one pixel on the segment", wxRect(50, 100, 1, 1), 0, {"b/5"}},
        {"one pixel on nothing", wxRect(35, 35, 1, 1), 0, {}},
        {"a rectangle over box and handle touches both", wxRect(25, 25, 17, 17), 0, {"a/1", "a/2"}},
        {"contained: only the handle lies wholly inside", wxRect(25, 25, 20, 20), 1, {"a/2"}},
        {"contained: the whole box and handle", wxRect(5, 5, 45, 45), 1, {"a/1", "a/2"}},
        {"contained: the segment only partly", wxRect(-5, 90, 60, 20), 1, {}},
        {"touching the same rectangle meets the segment", wxRect(-5, 90, 60, 20), 0, {"b/5"}},
        {"any mode but 1 touches", wxRect(15, 15, 1, 1), 7, {"a/1"}},
        // Its far edges lie past the largest int.
        {"a rectangle as wide as the largest int touches what it covers", wxRect(5, 5, kWidest, kWidest), 0,
         {"a/1", "a/2", "b/5"}},
        {"contained: the box and handle inside it", wxRect(5, 5, kWidest, kWidest), 1, {"a/1", "a/2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.rect, c.mode), c.expected);
    }
}

TEST_F(ShapeCacheTest, AGoneItemIsNeverAnswered)
{
    a.reset();
    EXPECT_EQ(Find(wxRect(0, 0, 200, 200), 0), std::vector<std::string>{"b/5"});
    std::weak_ptr<ktItem> gone = cache.FindTargetsInRect(wxRect(0, 0, 200, 200), 0).front().item;
    vnShapeRecorder shapes;
    std::shared_ptr<ktItem> fresh = MakeItem();
    EXPECT_FALSE(cache.GetShapes(fresh, shapes)) << "an item never painted has no shapes";
    // An item that is already gone is not filed at all.
    std::weak_ptr<ktItem> dead;
    {
        auto brief = MakeItem();
        dead = brief;
    }
    const std::size_t before = cache.Size();
    cache.Set(dead, Recorded(1, wxRect(0, 0, 5, 5)));
    EXPECT_EQ(cache.Size(), before);
    EXPECT_FALSE(cache.GetShapes(dead, shapes));
}

TEST_F(ShapeCacheTest, SetReplacesRemoveDropsAndClearEmpties)
{
    vnShapeRecorder shapes;
    ASSERT_TRUE(cache.GetShapes(a, shapes));
    EXPECT_EQ(shapes.GetTargetIds(), (std::set<int>{1, 2}));

    cache.Set(a, Recorded(9, wxRect(300, 300, 10, 10)));
    EXPECT_EQ(Find(wxRect(15, 15, 1, 1), 0), std::vector<std::string>{});
    EXPECT_EQ(Find(wxRect(305, 305, 1, 1), 0), std::vector<std::string>{"a/9"});
    EXPECT_TRUE(cache.GetBounds().Contains(wxPoint(305, 305)));

    cache.Remove(a);
    EXPECT_FALSE(cache.GetShapes(a, shapes));
    EXPECT_EQ(Find(wxRect(0, 0, 400, 400), 0), std::vector<std::string>{"b/5"});

    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_TRUE(cache.FindTargetsInRect(wxRect(0, 0, 400, 400), 0).empty());
}

// Each paint empties the cache and files every item again; an entry of the paint before is
// reused for its item and never answered for an item the new paint did not file.
TEST_F(ShapeCacheTest, APaintAfterClearAnswersOnlyWhatItFiled)
{
    struct Case
    {
        const char* what;
        bool fileA;
        bool fileB;
        bool panBefore;
        std::vector<std::string> wide;
    };
    const Case cases[] = {
        {"both filed again", true, true, false, {"a/7", "b/8"}},
        {"only a filed again", true, false, false, {"a/7"}},
        {"only b filed again", false, true, false, {"b/8"}},
        {"nothing filed again", false, false, false, {}},
        {"filed again after a pan", true, true, true, {"a/7", "b/8"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktItemShapeCache paints;
        paints.Set(a, Recorded(1, wxRect(10, 10, 20, 20)));
        paints.Set(b, Recorded(5, wxRect(0, 100, 100, 1)));
        if (c.panBefore)
            paints.OffsetAll(50, 50);
        paints.Clear();
        EXPECT_EQ(paints.Size(), 0u);
        EXPECT_EQ(paints.FindShapes(a), nullptr);
        EXPECT_TRUE(paints.GetBounds().IsEmpty());
        if (c.fileA)
            paints.Set(a, Recorded(7, wxRect(200, 200, 10, 10)));
        if (c.fileB)
            paints.Set(b, Recorded(8, wxRect(300, 200, 10, 10)));
        EXPECT_EQ(paints.Size(), static_cast<std::size_t>(c.fileA) + c.fileB);
        EXPECT_EQ(Names(paints.FindTargetsInRect(wxRect(0, 0, 400, 400), 0), {{a, "a"}, {b, "b"}}), c.wide);
        // The old places hold nothing any more, the new ones exactly their own target.
        EXPECT_TRUE(paints.FindTargetsInRect(wxRect(15, 15, 1, 1), 0).empty());
        EXPECT_TRUE(paints.FindTargetsInRect(wxRect(65, 65, 1, 1), 0).empty());
        vnShapeRecorder shapes;
        EXPECT_EQ(paints.GetShapes(a, shapes), c.fileA);
        const vnShapeRecorder* inPlace = paints.FindShapes(a);
        ASSERT_EQ(inPlace != nullptr, c.fileA);
        if (c.fileA)
        {
            EXPECT_EQ(inPlace->GetTargetIds(), (std::set<int>{7}));
            EXPECT_EQ(inPlace->GetTargetBounds(7), wxRect(200, 200, 10, 10));
            EXPECT_EQ(shapes.GetTargetBounds(7), wxRect(200, 200, 10, 10));
        }
        wxRect bounds;
        EXPECT_EQ(paints.GetItemBounds(b, bounds), c.fileB);
        if (c.fileB)
            EXPECT_EQ(bounds, wxRect(300, 200, 10, 10));
        // A removed item stays away through the next paint's Clear as well.
        paints.Remove(a);
        paints.Clear();
        paints.Set(b, Recorded(8, wxRect(300, 200, 10, 10)));
        EXPECT_EQ(paints.FindShapes(a), nullptr);
        EXPECT_EQ(paints.Size(), 1u);
    }
}

TEST_F(ShapeCacheTest, APanMovesTheCachedShapesOnce)
{
    // The copy handed out shares the recorded shapes: panning the cache moves them for the
    // next pick, and only once.
    cache.OffsetAll(100, 0);
    EXPECT_EQ(Find(wxRect(115, 15, 1, 1), 0), std::vector<std::string>{"a/1"});
    EXPECT_EQ(Find(wxRect(15, 15, 1, 1), 0), std::vector<std::string>{});
    vnShapeRecorder shapes;
    ASSERT_TRUE(cache.GetShapes(a, shapes));
    EXPECT_EQ(shapes.GetTargetBounds(1).GetLeft(), 110);
}

} // namespace file_ktItemShapeCacheTest
