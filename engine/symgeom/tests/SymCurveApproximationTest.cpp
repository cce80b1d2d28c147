#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/tests/CompoundFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_SymCurveApproximationTest {

using namespace compound_figure;

namespace {

constexpr double PiNumber = std::numbers::pi;

double At(SymScalar s, const SymScalar& variable, double value)
{
    return s.ValueAt(variable, KRReal(value)).value;
}

struct ApproximationFixture : ::testing::Test
{
    CompoundFigure f;
    EditorDouble editor{f};
    gobject* centre = f.Point(0, 0);

    gobject* Circle(double r)
    {
        auto* circle = new SymGCircle(&f.algorithms, centre, f.Point(r, 0));
        return f.Add(circle);
    }
    gobject* PointOn(double r, double t) { return f.Point(r * std::cos(t), r * std::sin(t)); }

    // An arc of the circle of radius r about the origin from t0 to t1, its end points joined at
    // indices 0 and 1.
    SymGCurveApproximation* Arc(double r, const SymScalar& t0, const SymScalar& t1)
    {
        SymGCurveApproximation* arc = f.Approximation(Circle(r), SymScalar(2), false, true);
        arc->SetStartParameter(t0);
        arc->SetEndParameter(t1);
        f.JoinSample(PointOn(r, ValueOf(t0)), arc, 0);
        f.JoinSample(PointOn(r, ValueOf(t1)), arc, 1);
        arc->SetHighestIndices(1, 1);
        return arc;
    }

    // A chain of samples at t0 + k 2 pi / n on a circle of radius r, made as the facade makes
    // it: sample 0, then 1 .. N - 1 and, for a plain count, the final piece.
    SymGCurveApproximation* Chain(double r, const SymScalar& n, bool closed)
    {
        SymGCurveApproximation* chain = f.Approximation(Circle(r), n, closed, false);
        chain->SetStartParameter(SymScalar(0));
        chain->SetParameterStep(SymScalar(2) * Pi() / n);
        f.JoinSample(PointOn(r, 0), chain, 0);
        if (!closed)
            f.JoinSample(PointOn(r, 0), chain, -1);
        editor.AddCurveApproximationPoints(*chain, 1, chain->point_count() - 1);
        if (chain->IsPlainCount())
        {
            editor.CloseCurveApproximation(*chain);
            chain->SetClosingPieceAbsent(false);
        }
        return chain;
    }
};

TEST_F(ApproximationFixture, ArcLengthsAreExactAndAnEndBelowTheStartRunsOnThroughTwoPi)
{
    struct Case
    {
        const char* name;
        double r;
        SymScalar t0, t1;
        double length;
    };
    const SymScalar pi = Pi();
    const std::vector<Case> cases = {
        {"third of radius 3", 3, SymScalar(0), SymScalar(2) * pi / SymScalar(3), 2 * PiNumber},
        {"third across 0", 3, SymScalar(5) * pi / SymScalar(3), pi / SymScalar(3), 2 * PiNumber},
        {"quarter of radius 2", 2, SymScalar(0), pi / SymScalar(2), PiNumber},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGCurveApproximation* arc = Arc(c.r, c.t0, c.t1);
        EXPECT_NEAR(ValueOf(arc->GetLength(0, 1)), c.length, 1e-12);
        EXPECT_NEAR(ValueOf(arc->GetLength(1, 0)), c.length, 1e-12);
        EXPECT_NEAR(arc->value().value, c.length, 1e-12);
        EXPECT_FALSE(arc->GetLength(0, 1).ContainsType(RVType::Integral)) << "a circle's length is closed";
    }
}

TEST_F(ApproximationFixture, AFullCircleRunCounterClockwiseHasMinusItsAreaAsTerm)
{
    const SymScalar r = Var(L"r", 3.0);
    SymGCurveApproximation* arc = Arc(3, SymScalar(0), SymScalar(2) * Pi());
    gobject* p = arc->FindPoint(0);
    gobject* q = arc->FindPoint(1);
    EXPECT_NEAR(ValueOf(arc->GetAreaTerm(p, q, 0, 1)), -9 * PiNumber, 1e-9);
    EXPECT_NEAR(ValueOf(arc->GetAreaTerm(q, p, 1, 0)), 9 * PiNumber, 1e-9);
    (void)r;
}

TEST_F(ApproximationFixture, AnArcWhoseEndLiesBelowItsStartBoundsTheRightArea)
{
    // Half the unit circle and a 2 x 2 square on its flat side: the right half from 3 pi/2
    // on through 0 to pi/2 (given as pi/2, below the start), and the left half from pi/2 to
    // 3 pi/2. Either polygon encloses 4 + pi/2, whichever way round it runs.
    const SymScalar pi = Pi();
    struct Case
    {
        SymScalar t0, t1;
        double side;
    };
    for (const Case& c : {Case{SymScalar(3) * pi / SymScalar(2), pi / SymScalar(2), -2},
                          Case{pi / SymScalar(2), SymScalar(3) * pi / SymScalar(2), 2}})
    {
        SCOPED_TRACE(c.side);
        SymGCurveApproximation* arc = Arc(1, c.t0, c.t1);
        gobject* p = arc->FindPoint(0);
        gobject* q = arc->FindPoint(1);
        gobject* q2 = f.Point(c.side, q->point().y.value);
        gobject* p2 = f.Point(c.side, p->point().y.value);
        for (bool forwards : {true, false})
        {
            SCOPED_TRACE(forwards);
            std::vector<gobject*> chain = {p, q, q2, p2};
            if (!forwards)
                chain = {q, p, p2, q2};
            auto* polygon = new SymGCurvilinearPolygon(&f.algorithms);
            f.Add(polygon);
            std::vector<KRGObject> sides;
            sides.emplace_back(polygon->make_curve_side(chain[0], chain[1], arc));
            for (int k = 1; k < 4; ++k)
                sides.emplace_back(polygon->make_plain_side(chain[k], chain[(k + 1) % 4]));
            for (const KRGObject& side : sides)
                polygon->sides.append(side.Get());
            EXPECT_NEAR(ValueOf(polygon->GetArea()), 4 + PiNumber / 2, 1e-12);
            EXPECT_NEAR(ValueOf(polygon->GetPerimeter()), PiNumber + 6, 1e-12);
            EXPECT_EQ(polygon->CountArcPieces(), 1);
        }
    }
}

TEST_F(ApproximationFixture, AnArcOnAnotherCurveIsAnIntegral)
{
    SymGCurveApproximation* arc = f.Approximation(f.Line(0, 1, 0), SymScalar(2), false, true);
    arc->SetStartParameter(SymScalar(1));
    arc->SetEndParameter(SymScalar(4));
    const SymScalar length = arc->GetLength(0, 1);
    EXPECT_TRUE(length.ContainsType(RVType::Integral));
    EXPECT_NEAR(ValueOf(length), 3.0, 1e-9);
    EXPECT_NEAR(ValueOf(arc->GetAreaTerm(f.Point(1, 0), f.Point(4, 0), 0, 1)), 0.0, 1e-12);
}

TEST_F(ApproximationFixture, AnArcIsDrawnByParameterAndSampledByIndex)
{
    SymGCurveApproximation* arc = Arc(2, Pi() / SymScalar(2), Pi());
    const SymPoint drawn = arc->PointAtParameter(SymScalar(0));
    EXPECT_NEAR(ValueOf(drawn.GetX()), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(drawn.GetY()), 0.0, 1e-12);
    const SymPoint end = arc->SamplePoint(SymScalar(1));
    EXPECT_NEAR(ValueOf(end.GetX()), -2.0, 1e-12);
    EXPECT_NEAR(ValueOf(end.GetY()), 0.0, 1e-12);
}

TEST_F(ApproximationFixture, CountsAndStoredIndicesAreClamped)
{
    const SymScalar n = Var(L"n", 5.0);
    SymGCurveApproximation* chain = f.Approximation(Circle(1), n, true, false);
    for (const auto& [value, count] : {std::pair{1e9, count_limit::Maximum}, std::pair{std::nan(""), count_limit::Least},
                                       std::pair{2.0, count_limit::Least}, std::pair{12.5, 12}})
    {
        SCOPED_TRACE(value);
        chain->SetCount(KRReal(value));
        EXPECT_EQ(chain->point_count(), count);
    }
    KRGObject stored(new SymGCurveApproximation(&f.algorithms, Circle(1), SymScalar(4), false, false, -7, 1 << 30, false));
    auto* read = static_cast<SymGCurveApproximation*>(stored.Get());
    EXPECT_EQ(read->HighestCreatedIndex(), 0);
    EXPECT_EQ(read->HighestRealisedIndex(), 0);
    EXPECT_FALSE(read->ClosingPieceAbsent());
    EXPECT_EQ(read->CollectPoints().size(), 2u) << "sample 0 and the end point, both missing";
}

TEST_F(ApproximationFixture, NegativeIndicesCountFromTheEnd)
{
    const SymScalar n = Var(L"n", 8.0);
    SymGCurveApproximation* open = f.Approximation(Circle(1), n, false, false);
    SymGCurveApproximation* closed = f.Approximation(Circle(1), n, true, false);
    EXPECT_NEAR(At(open->NormalizeIndex(-1), n, 8), 8.0, 1e-12);
    EXPECT_NEAR(At(closed->NormalizeIndex(-1), n, 8), 7.0, 1e-12);
    EXPECT_NEAR(ValueOf(open->NormalizeIndex(3)), 3.0, 1e-12);
    open->SetHighestIndices(5, 4);
    closed->SetHighestIndices(5, 4);
    struct Case
    {
        std::int32_t index;
        bool open, closed;
    };
    for (const Case& c : {Case{0, true, true}, Case{4, true, true}, Case{5, false, false}, Case{-1, true, false},
                          Case{-2, false, false}})
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(open->accepts_index(c.index), c.open);
        EXPECT_EQ(closed->accepts_index(c.index), c.closed);
    }
    EXPECT_TRUE(open->accepts_index_pair(-1, 4));
    EXPECT_TRUE(closed->accepts_index_pair(4, 0));
    EXPECT_FALSE(open->accepts_index_pair(0, 4));
}

TEST_F(ApproximationFixture, SummedTermsRunBetweenTheTwoPoints)
{
    // Six samples a sixth of a turn apart on the unit circle: every chord is 1.
    const SymScalar n = Var(L"n", 6.0);
    SymGCurveApproximation* closed = Chain(1, n, true);
    const SymScalar forward = closed->GetLength(1, 3);
    EXPECT_TRUE(forward.ContainsType(RVType::UnevaluatedSum));
    EXPECT_NEAR(ValueOf(forward), 2.0, 1e-12);
    EXPECT_NEAR(ValueOf(closed->GetLength(3, 1)), 2.0, 1e-12);
    const double area = ValueOf(closed->GetAreaTerm(nullptr, nullptr, 1, 3));
    EXPECT_NE(area, 0.0);
    EXPECT_NEAR(ValueOf(closed->GetAreaTerm(nullptr, nullptr, 3, 1)), -area, 1e-12);
    EXPECT_NEAR(ValueOf(closed->GetLength(2, 2)), 0.0, 1e-12);

    // An open chain from point 2 to its end point (index -1, standing for 6): four pieces.
    SymGCurveApproximation* open = Chain(1, Var(L"m", 6.0), false);
    EXPECT_NEAR(ValueOf(open->GetLength(2, -1)), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(open->GetLength(-1, 2)), 4.0, 1e-12);
    EXPECT_NEAR(ValueOf(open->GetAreaTerm(nullptr, nullptr, 2, -1)),
                -ValueOf(open->GetAreaTerm(nullptr, nullptr, -1, 2)), 1e-12);
    // Both indices below 0: -3 and -1 stand for 4 and 6.
    EXPECT_NEAR(ValueOf(open->GetLength(-3, -1)), 2.0, 1e-12);
}

TEST_F(ApproximationFixture, TheMissingPartOfAnExpressionCountClosesAPolygon)
{
    // Samples 0 .. 3 of an open chain of six on the unit circle, its end point back at 0.
    SymGCurveApproximation* chain = Chain(1, Var(L"n", 6.0), false);
    chain->SetHighestIndices(5, 3);
    std::vector<gobject*> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(chain->FindPoint(i));
    auto* polygon = new SymGCurvilinearPolygon(&f.algorithms);
    f.Add(polygon);
    std::vector<KRGObject> sides;
    for (int i = 0; i < 3; ++i)
        sides.emplace_back(polygon->make_plain_side(points[i], points[i + 1]));
    sides.emplace_back(polygon->make_curve_side(points[3], chain->FindPoint(-1), chain));
    for (const KRGObject& side : sides)
        polygon->sides.append(side.Get());
    EXPECT_NEAR(ValueOf(polygon->GetPerimeter()), 6.0, 1e-12);
    EXPECT_NEAR(ValueOf(polygon->GetArea()), 1.5 * std::sqrt(3.0), 1e-12);
}

// ---------------------------------------------------------------------------------------
// Sample bookkeeping

TEST_F(ApproximationFixture, RaisingAPlainCountReplacesTheFinalPiece)
{
    SymGCurveApproximation* chain = Chain(1, SymScalar(5), true);
    gobject* finalPiece = static_cast<gpoint*>(chain->FindPoint(4))->segment_to(chain->FindPoint(0));
    ASSERT_NE(finalPiece, nullptr);
    editor.calls.clear();
    chain->SetCount(KRReal(7.0));
    chain->SynchronizeCount(editor);
    EXPECT_EQ(editor.calls,
              (std::vector<std::string>{"RemoveSegment", "AddCurveApproximationPoints 5 6", "CloseCurveApproximation"}));
    EXPECT_TRUE(finalPiece->is_deleted());
    EXPECT_EQ(chain->HighestRealisedIndex(), 6);
    EXPECT_FALSE(chain->ClosingPieceAbsent());
    EXPECT_NE(static_cast<gpoint*>(chain->FindPoint(6))->segment_to(chain->FindPoint(0)), nullptr);

    editor.calls.clear();
    chain->SetCount(KRReal(5.0));
    chain->SynchronizeCount(editor);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"RemoveMarkedObjects", "CloseCurveApproximation"}));
    EXPECT_EQ(chain->FindPoint(5), nullptr);
    EXPECT_EQ(chain->HighestCreatedIndex(), 4);
    EXPECT_FALSE(chain->is_deleted());
}

TEST_F(ApproximationFixture, AnExpressionCountHasNoFinalPiece)
{
    const SymScalar n = Var(L"n", 4.0);
    SymGCurveApproximation* chain = Chain(1, n, false);
    EXPECT_TRUE(chain->ClosingPieceAbsent());
    editor.calls.clear();
    chain->SetCount(KRReal(6.0));
    chain->SynchronizeCount(editor);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"AddCurveApproximationPoints 4 5"}));
    EXPECT_TRUE(chain->ClosingPieceAbsent());
    const std::vector<gobject*> points = chain->CollectPoints();
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.back(), chain->FindPoint(-1));
    gobject* first = nullptr;
    gobject* last = nullptr;
    bool opposite = false;
    ASSERT_TRUE(chain->GetEndIndices(first, last, opposite));
    EXPECT_EQ(first, chain->FindPoint(-1));
    EXPECT_EQ(last, chain->FindPoint(5));
    EXPECT_TRUE(opposite);
}

TEST_F(ApproximationFixture, TheDependentsFollowTheTentativeDeletion)
{
    SymGCurveApproximation* chain = Chain(1, SymScalar(4), true);
    auto pending = [](const gobject* o) { return (o->plan_flags & plan_flag::Pending) != 0; };
    chain->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(chain->mark_parts_pending());
    gobject* finalPiece = static_cast<gpoint*>(chain->FindPoint(3))->segment_to(chain->FindPoint(0));
    EXPECT_TRUE(pending(chain->FindPoint(2)));
    EXPECT_TRUE(pending(finalPiece));
    EXPECT_FALSE(pending(chain->curve())) << "the approximated curve is not marked";
    chain->set_plan_flag(plan_flag::Marked, false);
    chain->settle_pending();
    EXPECT_FALSE(pending(finalPiece));
}

TEST_F(ApproximationFixture, SharedArcsAreFoundThroughBothPoints)
{
    SymGCurveApproximation* arc = Arc(1, SymScalar(0), Pi());
    gcurve_approximation_point* a = nullptr;
    gcurve_approximation_point* b = nullptr;
    EXPECT_EQ(FindSharedArc(arc->FindPoint(0), arc->FindPoint(1), &a, &b), arc);
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(b->index(), 1);
    EXPECT_EQ(FindSharedArc(arc->FindPoint(0), f.Point(5, 5)), nullptr);
    SymGCurveApproximation* chain = Chain(1, SymScalar(4), true);
    EXPECT_EQ(FindSharedArc(chain->FindPoint(0), chain->FindPoint(1)), nullptr) << "no arc";
}

// ---------------------------------------------------------------------------------------
// The construction choice

TEST(SymCurveApproximationFinder, TheOpenEdgesChooseTheStep)
{
    struct Case
    {
        const char* name;
        bool closed;
        std::vector<int> edges; // 0 dependency, 1 point, 3 count
        StepCheck expected;
    };
    const std::vector<Case> cases = {
        {"dependency", false, {0}, IsStep<SymConstructCurveApproximation>()},
        {"dependency and count", false, {0, 3}, IsStep<SymConstructCurveApproximation>()},
        {"one point", false, {0, 1}, IsStep<SymConstructCurveApproximationP>()},
        {"one point and count", false, {0, 1, 3}, IsStep<SymConstructCurveApproximationP>()},
        {"two points", false, {0, 1, 1}, IsStep<SymConstructCurveApproximationPP>()},
        {"two points and count", false, {0, 1, 1, 3}, IsStep<SymConstructCurveApproximationPP>()},
        {"two points closed", true, {0, 1, 1}, nullptr},
        {"points only", false, {1, 1}, nullptr},
        {"three points", false, {0, 1, 1, 1}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CompoundFigure f;
        gobject* curve = f.Line(0, 1, 0);
        SymGCurveApproximation* approximation = f.Approximation(curve, SymScalar(5), c.closed, false);
        int index = 0;
        for (int kind : c.edges)
        {
            if (kind == 0)
                f.Add(new gdependency(curve, approximation));
            else if (kind == 1)
            {
                // The point is taken before the index moves on.
                f.JoinSample(f.Point(index, 0), approximation, index);
                ++index;
            }
            else
                f.Add(new SymCount(approximation, SymScalar(5)));
        }
        ExpectFinderChooses(*approximation, c.expected);
    }
}

} // namespace

}  // namespace file_SymCurveApproximationTest
