#include "engine/constructions/NgonSteps.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/tests/CompoundFigure.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_SymNgonTest {

using namespace compound_figure;
using algebra_building::Text;

namespace {

constexpr double Sqrt3 = 1.7320508075688772;

double At(SymScalar s, const SymScalar& variable, double value)
{
    return s.ValueAt(variable, KRReal(value)).value;
}

struct NgonFixture : ::testing::Test
{
    CompoundFigure f;
    EditorDouble editor{f};
    SymScalar R = Var(L"R", 2.0);
    gobject* centre = f.Point(0, 0);
    gobject* first = f.SymbolicPoint(SymPoint(R, SymScalar(0)));

    SymGNgon* Hexagon(const SymScalar& n) { return f.Ngon(centre, first, n, editor); }
    bool Alive(const gobject* object) const { return object && !object->is_deleted(); }
};

TEST_F(NgonFixture, AHexagonHasSideRPerimeter6RAndArea3Root3Over2RSquared)
{
    SymGNgon* hexagon = Hexagon(SymScalar(6));
    for (double r : {2.0, 5.0})
    {
        SCOPED_TRACE(r);
        EXPECT_NEAR(At(hexagon->GetCircumradius(), R, r), r, 1e-12);
        EXPECT_NEAR(At(hexagon->GetSideLength(), R, r), r, 1e-12);
        EXPECT_NEAR(At(hexagon->GetPerimeter(), R, r), 6 * r, 1e-12);
        EXPECT_NEAR(At(hexagon->GetArea(), R, r), 1.5 * Sqrt3 * r * r, 1e-12);
    }
    // The numeric n-gon agrees.
    EXPECT_NEAR(hexagon->area().value, 1.5 * Sqrt3 * 4, 1e-12);
}

TEST_F(NgonFixture, VerticesTurnClockwiseAndNegativeIndicesCountFromTheEnd)
{
    first = f.Point(1, 0);
    SymGNgon* hexagon = Hexagon(SymScalar(6));
    struct Case
    {
        int index;
        double x, y;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0.5, -Sqrt3 / 2}, Case{2, -0.5, -Sqrt3 / 2}, Case{-2, -0.5, Sqrt3 / 2},
                          Case{-1, 0.5, Sqrt3 / 2}})
    {
        SCOPED_TRACE(c.index);
        const SymPoint p = hexagon->GetVertexPosition(c.index);
        EXPECT_NEAR(ValueOf(p.GetX()), c.x, 1e-12);
        EXPECT_NEAR(ValueOf(p.GetY()), c.y, 1e-12);
    }
    // The vertex points the facade placed sit there too.
    EXPECT_NEAR(hexagon->find_point(2)->point().y.value, -Sqrt3 / 2, 1e-12);
    EXPECT_EQ(hexagon->find_point(-2), nullptr) << "find_point does not normalise";
    EXPECT_EQ(hexagon->find_point(6), nullptr);
}

TEST_F(NgonFixture, AKnownDistanceBetweenConsecutiveVerticesReplacesTheSide)
{
    SymGNgon* hexagon = Hexagon(SymScalar(6));
    const SymScalar d = Var(L"d", 2.0);
    f.Distance(hexagon->find_point(2), hexagon->find_point(3), d);
    EXPECT_TRUE(Same(hexagon->GetSideLength(), d));
    EXPECT_NEAR(At(hexagon->GetPerimeter(), d, 3.0), 18.0, 1e-12);
    // The long way does not use the known distance.
    EXPECT_NEAR(At(hexagon->GetLongWayLength(nullptr, nullptr, 0, 3), R, 1.0), 3.0, 1e-12);
}

TEST_F(NgonFixture, SideLengthsAreRecordedForTheContextsLookups)
{
    SymGNgon* hexagon = Hexagon(Var(L"n", 6.0));
    hexagon->RecordSideLengths();
    SymScalar found;
    ASSERT_TRUE(f.context.FindDistance(hexagon->find_point(3), hexagon->find_point(4), found));
    EXPECT_NEAR(At(found, R, 3.0), 3.0, 1e-12);
    // An expression count stays open: no relation closes it.
    EXPECT_FALSE(f.context.FindDistance(hexagon->find_point(0), hexagon->find_point(5), found));
}

TEST_F(NgonFixture, IndicesAreValidInsideTheRealisedRange)
{
    const SymScalar n = Var(L"n", 6.0);
    SymGNgon* hexagon = Hexagon(n);
    EXPECT_TRUE(Same(hexagon->NormalizeIndex(SymScalar(2)), SymScalar(2)) || ValueOf(hexagon->NormalizeIndex(2)) == 2);
    EXPECT_NEAR(At(hexagon->NormalizeIndex(-1), n, 9.0), 8.0, 1e-12);
    struct Case
    {
        std::int32_t index;
        bool valid;
    };
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{6, false}, Case{-1, true}, Case{-6, true}, Case{-7, false},
                          Case{std::numeric_limits<std::int32_t>::min(), false}})
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(hexagon->IsValidIndex(c.index), c.valid);
    }
    EXPECT_TRUE(hexagon->IsOpen());
    EXPECT_TRUE(hexagon->IsOpenEndPair(5, 0));
    EXPECT_TRUE(hexagon->IsOpenEndPair(0, 5));
    EXPECT_FALSE(hexagon->IsOpenEndPair(0, 4));
    EXPECT_FALSE(Hexagon(SymScalar(6))->IsOpenEndPair(0, 5)) << "a plain count is closed";
}

TEST(SymNgonCount, CountsAreClampedAndNonFiniteCountsGiveThree)
{
    CompoundFigure f;
    struct Case
    {
        const char* name;
        double value;
        std::int32_t count;
    };
    for (const Case& c : {Case{"whole", 7, 7}, Case{"huge", 1e6, count_limit::Maximum},
                          Case{"infinite", std::numeric_limits<double>::infinity(), count_limit::Least},
                          Case{"below three", 1.5, count_limit::Least}})
    {
        SCOPED_TRACE(c.name);
        const SymScalar n = Var(L"n", 5.0);
        KRGObject ngon(new SymGNgon(&f.algorithms, f.Point(0, 0), f.Point(1, 0), n));
        auto* symbolic = static_cast<SymGNgon*>(ngon.Get());
        symbolic->SetCount(KRReal(c.value));
        EXPECT_EQ(symbolic->corner_count(), c.count);
        SymScalar reread = n;
        reread.ReevaluateReals();
        EXPECT_EQ(ValueOf(reread), c.count) << "the variable takes the clamped count";
        EXPECT_EQ(Text(symbolic->GetCornerCount()), L"n");
    }
    // A stored document's indices are clamped too.
    KRGObject stored(new SymGNgon(&f.algorithms, f.Point(0, 0), f.Point(1, 0), SymScalar(5), 1 << 30, -4, true));
    auto* read = static_cast<SymGNgon*>(stored.Get());
    EXPECT_EQ(read->HighestCreatedIndex(), count_limit::Maximum);
    EXPECT_EQ(read->HighestRealisedIndex(), 0);
    EXPECT_TRUE(read->HasClosingSide());
}

// ---------------------------------------------------------------------------------------
// The count synchronisation

TEST_F(NgonFixture, APlainCountShrinkingRemovesVerticesAndRecreatesTheClosingSide)
{
    SymScalar n = SymScalar(6);
    SymGNgon* hexagon = Hexagon(n);
    gobject* v4 = hexagon->find_point(4);
    gobject* v5 = hexagon->find_point(5);
    gobject* side34 = static_cast<gpoint*>(hexagon->find_point(3))->segment_to(v4);
    ASSERT_TRUE(side34 && Alive(v4) && Alive(v5));
    editor.calls.clear();

    hexagon->SetCount(KRReal(4.0));
    hexagon->SynchronizeCount(editor);

    EXPECT_EQ(editor.calls, (std::vector<std::string>{"RemoveMarkedObjects", "CloseNgon"}));
    EXPECT_FALSE(Alive(v4));
    EXPECT_FALSE(Alive(v5));
    EXPECT_FALSE(Alive(side34));
    EXPECT_TRUE(Alive(hexagon)) << "the n-gon survives its unrealised vertices";
    EXPECT_EQ(hexagon->HighestRealisedIndex(), 3);
    EXPECT_EQ(hexagon->HighestCreatedIndex(), 3);
    EXPECT_TRUE(hexagon->HasClosingSide());
    EXPECT_NE(static_cast<gpoint*>(hexagon->find_point(3))->segment_to(hexagon->find_point(0)), nullptr);
    EXPECT_NEAR(At(hexagon->GetArea(), R, 1.0), 2.0, 1e-12) << "a square of circumradius 1";
}

TEST_F(NgonFixture, AnExpressionCountOpensTheNgonAndGrowsWithoutAClosingSide)
{
    const SymScalar n = Var(L"n", 4.0);
    SymGNgon* square = Hexagon(n);
    EXPECT_FALSE(square->HasClosingSide());
    editor.calls.clear();

    square->SetCount(KRReal(3.0));
    square->SynchronizeCount(editor);
    EXPECT_TRUE(editor.calls.empty()) << "shrinking only the realised range";
    EXPECT_EQ(square->HighestRealisedIndex(), 2);
    EXPECT_EQ(square->HighestCreatedIndex(), 3);
    EXPECT_TRUE(Alive(square->find_point(3)));

    square->SetCount(KRReal(6.0));
    square->SynchronizeCount(editor);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"AddNgonPoints 4 5"}));
    EXPECT_EQ(square->HighestRealisedIndex(), 5);
    EXPECT_FALSE(square->HasClosingSide());
}

TEST_F(NgonFixture, APlainCountGrowingRemovesTheClosingSideAndClosesAgain)
{
    SymGNgon* square = Hexagon(SymScalar(4));
    gobject* closing = static_cast<gpoint*>(square->find_point(3))->segment_to(square->find_point(0));
    ASSERT_NE(closing, nullptr);
    editor.calls.clear();
    square->SetCount(KRReal(5.0));
    square->SynchronizeCount(editor);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"RemoveSegment", "AddNgonPoints 4 4", "CloseNgon"}));
    EXPECT_FALSE(Alive(closing));
    EXPECT_NE(static_cast<gpoint*>(square->find_point(4))->segment_to(square->find_point(0)), nullptr);
}

TEST_F(NgonFixture, WithoutAHandlerNoVertexIsRemoved)
{
    SymGNgon* hexagon = Hexagon(SymScalar(6));
    editor.withHandler = false;
    hexagon->SetCount(KRReal(4.0));
    hexagon->SynchronizeCount(editor);
    EXPECT_TRUE(Alive(hexagon->find_point(5)));
    EXPECT_EQ(hexagon->HighestCreatedIndex(), 5);
}

// ---------------------------------------------------------------------------------------
// Deletion, selection and the image

TEST_F(NgonFixture, TheTentativeDeletionProtocolCoversTheCentreAndTheDependents)
{
    SymGNgon* square = Hexagon(SymScalar(4));
    auto pending = [](const gobject* o) { return (o->plan_flags & plan_flag::Pending) != 0; };
    EXPECT_FALSE(square->mark_parts_pending()) << "only a marked n-gon marks";
    square->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(square->mark_parts_pending());
    EXPECT_FALSE(square->mark_parts_pending()) << "nothing new the second time";
    EXPECT_TRUE(pending(centre));
    gobject* closing = static_cast<gpoint*>(square->find_point(3))->segment_to(square->find_point(0));
    for (gobject* dependent : {square->find_point(0), square->find_point(3), closing})
        EXPECT_TRUE(pending(dependent));
    square->settle_pending();
    EXPECT_TRUE(pending(centre)) << "a marked n-gon settles nothing";
    square->set_plan_flag(plan_flag::Marked, false);
    square->settle_pending();
    EXPECT_FALSE(pending(centre));
    EXPECT_FALSE(pending(closing));

    square->set_view_flag(view_flag::Selected, true);
    square->drag_parts();
    EXPECT_TRUE(closing->view_flags & view_flag::Dragged);
}

TEST_F(NgonFixture, TheImageIsANewNgonAboutTheImagesWithItsVerticesAndClosingSide)
{
    SymGNgon* square = Hexagon(SymScalar(4));
    f.engine.compound_editor = &editor;
    KRGObject translation(new gtranslation(s_vector(10, 0)));
    editor.calls.clear();
    gobject* made = square->make_image(&f.engine, static_cast<gtransform*>(translation.Get()), &f.handler);
    auto* image = dynamic_cast<SymGNgon*>(made);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image, square);
    EXPECT_NEAR(image->centre()->point().x.value, 10.0, 1e-12);
    EXPECT_EQ(image->find_point(0), image->first_corner());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"AddNgonPoints 1 3", "CloseNgon"}));
    EXPECT_TRUE(image->HasClosingSide());
    ASSERT_EQ(f.handler.made.size(), 1u);
    EXPECT_EQ(f.handler.made[0].Get(), image);
    EXPECT_EQ(f.handler.owners[0].Get(), square);
    EXPECT_NEAR(ValueOf(image->GetArea()), ValueOf(square->GetArea()), 1e-12);
    f.engine.compound_editor = nullptr;
}

// ---------------------------------------------------------------------------------------
// The construction choice

TEST(SymNgonFinder, TheOpenEdgesChooseTheStep)
{
    struct Case
    {
        const char* name;
        std::vector<int> edges; // 0 centre, 1 corner, 2 side, 3 count
        StepCheck expected;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, IsStep<null_construction>()},
        {"centre", {0}, IsStep<SymConstructNgonCenter>()},
        {"corner", {1}, IsStep<SymConstructNgonP>()},
        {"centre and count", {0, 3}, IsStep<SymConstructNgonCenter>()},
        {"centre and corner", {0, 1}, IsStep<SymConstructNgonCenterP>()},
        {"centre and side", {0, 2}, IsStep<SymConstructNgonCenterSide>()},
        {"two corners", {1, 1}, IsStep<SymConstructNgonPP>()},
        {"two corners and count", {1, 1, 3}, IsStep<SymConstructNgonPP>()},
        {"side alone", {2}, nullptr},
        {"three corners", {1, 1, 1}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CompoundFigure f;
        gobject* centre = f.Point(0, 0);
        gobject* corner = f.Point(1, 0);
        auto* ngon = new SymGNgon(&f.algorithms, centre, corner, SymScalar(5));
        f.Add(ngon);
        int index = 0;
        for (int kind : c.edges)
        {
            if (kind == 0)
                f.Add(new gngon_center(f.Point(0, 0), ngon));
            else if (kind == 1)
                f.Add(new gngon_point(f.Point(1, 0), ngon, index++));
            else if (kind == 2)
                f.Add(new gngon_side(f.Line(1, 0, -1), ngon, 0, 1));
            else
                f.Add(new SymCount(ngon, SymScalar(5)));
        }
        ExpectFinderChooses(*ngon, c.expected);
    }
}

} // namespace

}  // namespace file_SymNgonTest
