// A new user's first minutes with the figure: points picked with clicks, Shift and Ctrl, the
// selection dragged and nudged with the arrows, the picture moved and panned with the tools
// from the menu, and every change taken back with Undo. The places are checked against the
// transform's scale worked out by hand: 96 dpi, 12.7 mm to a world unit, so 48 pixels.

#include "ModesFixture.h"

#include "ui/modes/ktSelectMode.h"

#include <algorithm>
#include <set>

namespace file_ktModesUserTest
{
using modes_testing::ModesTest;

class ModesUserTest : public ModesTest
{
public:
    void Click(wxPoint at, bool control = false, bool shift = false)
    {
        Mouse(wxEVT_LEFT_DOWN, at, true, false, control, shift);
        Mouse(wxEVT_LEFT_UP, at, false, false, control, shift);
    }

    // The points' places, rounded to 1e-6, in any order.
    std::multiset<std::pair<long long, long long>> Places() const
    {
        std::multiset<std::pair<long long, long long>> places;
        for (const auto& point : Points())
            places.insert({std::llround(Place(point).x.value * 1e6), std::llround(Place(point).y.value * 1e6)});
        return places;
    }

    static std::multiset<std::pair<long long, long long>> Expected(
        std::initializer_list<std::pair<double, double>> points)
    {
        std::multiset<std::pair<long long, long long>> places;
        for (const auto& [x, y] : points)
            places.insert({std::llround(x * 1e6), std::llround(y * 1e6)});
        return places;
    }
};

TEST_F(ModesUserTest, SelectDragNudgeMoveAndPanThenUndoItAll)
{
    frame->SetSize(wxSize(600, 500));
    frame->Show();
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    ASSERT_TRUE(a && b);
    Record();
    const std::size_t start = History();

    // Click, Shift adds, Ctrl takes out and puts back.
    Click(Pixel(-2, 0));
    EXPECT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{a});
    Click(Pixel(2, 0), false, true);
    EXPECT_EQ(Selected().size(), 2u);
    Click(Pixel(-2, 0), true);
    EXPECT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{b});
    Click(Pixel(-2, 0), true);
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(History(), start) << "selecting is no step";

    // Both dragged one unit right and one up: 48 pixels each way.
    const wxPoint p = Pixel(-2, 0);
    LeftDrag(p, {p + wxPoint(10, -10), p + wxPoint(48, -48)});
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Places(), Expected({{-1, 1}, {3, 1}}));
    EXPECT_EQ(LastStepName(), "Drag");

    // Two nudges to the right with Shift: 10 pixels.
    Key(wxEVT_KEY_DOWN, WXK_RIGHT, false, true);
    Key(wxEVT_KEY_DOWN, WXK_RIGHT, false, true);
    Key(wxEVT_KEY_UP, WXK_RIGHT, false, true);
    EXPECT_EQ(Places(), Expected({{-1 + 10 / 48.0, 1}, {3 + 10 / 48.0, 1}}));
    EXPECT_EQ(LastStepName(), "Drag Selection");

    // The move tool from the menu shifts the picture with the pointer, one step; the pan tool
    // shifts it as well, no step.
    const wxPoint origin = Pixel(0, 0);
    ASSERT_TRUE(Menu("EDIT_DRAG_GRID_MODE"));
    ASSERT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
    LeftDrag(wxPoint(100, 100), {wxPoint(100, 100), wxPoint(120, 100)});
    EXPECT_EQ(Pixel(0, 0), origin + wxPoint(20, 0));
    EXPECT_EQ(LastStepName(), "Move Geometry");
    const std::size_t moved = History();
    ASSERT_TRUE(Menu("VIEW_PAN_MODE"));
    ASSERT_EQ(view->GetModeKind(), ktDrawView::PanViewKind);
    LeftDrag(wxPoint(100, 100), {wxPoint(100, 100), wxPoint(100, 110)});
    EXPECT_EQ(Pixel(0, 0), origin + wxPoint(20, 10));
    EXPECT_EQ(History(), moved);
    // The figure itself never moved in the world.
    EXPECT_EQ(Places(), Expected({{-1 + 10 / 48.0, 1}, {3 + 10 / 48.0, 1}}));
    ASSERT_TRUE(Menu("EDIT_SELECT_MODE"));
    EXPECT_EQ(view->GetModeKind(), 0);

    // Undo, step by step, back to where the points were put.
    wxCommandProcessor* history = document->GetCommandProcessor();
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(Places(), Expected({{-1 + 10 / 48.0, 1}, {3 + 10 / 48.0, 1}}));
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(Places(), Expected({{-1, 1}, {3, 1}}));
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(Places(), Expected({{-2, 0}, {2, 0}}));
    view->ReleaseMouse(true);
}

TEST_F(ModesUserTest, TheMoveToolWithNoModeAtAllDoesNothing)
{
    ASSERT_NE(NewView(), nullptr);
    view->PopAllModes();
    ASSERT_EQ(view->GetModeKind(), -1);
    Menu("EDIT_DRAG_GRID_MODE");
    EXPECT_EQ(view->GetModeKind(), -1);
    view->ReturnToSelectMode();
    EXPECT_EQ(view->GetModeKind(), 0);
}
} // namespace file_ktModesUserTest
