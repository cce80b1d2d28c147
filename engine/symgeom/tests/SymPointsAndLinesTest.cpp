#include "engine/symgeom/SymPointsAndLines.h"

#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymGTransform.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace file_SymPointsAndLinesTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = std::numbers::pi;

double Number(const SymScalar& s)
{
    return Evaluated(s).CachedValue().value;
}

// A translation twin as the transformation Parts build them: the graph vertex, then the
// mixin with its map.
class TestTranslation : public SymVisibleVertex<gtranslation>, public SymGTransform
{
public:
    explicit TestTranslation(const SymVector& v) : SymVisibleVertex<gtranslation>(v.ToNumeric()), SymGTransform(nullptr)
    {
        SetTransform(MakeTranslationTransform(v));
    }
    bool IsTranslation() const override { return true; }
};

struct Fixture : ::testing::Test
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};

    KRGObject Point(double x, double y) { return KRGObject(new SymGPoint(&algorithms, SymPoint(Real(x), Real(y)))); }
    static SymBasicGeomObj& Part(const KRGObject& o) { return *GetSymGeomObj(o.Get()); }
};

using SymPointsAndLinesTest = Fixture;

TEST_F(SymPointsAndLinesTest, SegmentStoresTheLineThroughItsEndsTurnedByAQuarter)
{
    const KRGObject p = Point(-1, 0), q = Point(2, 4);
    SymGSegment segment(&algorithms, p.Get(), q.Get());
    const SymLine line = segment.GetLine();

    EXPECT_EQ(segment.Kind(), graph_type::gline);
    EXPECT_EQ(segment.type_code(), graph_type::gsegment);
    EXPECT_DOUBLE_EQ(Number(line.GetA()), -4.0);
    EXPECT_DOUBLE_EQ(Number(line.GetB()), 3.0);
    EXPECT_DOUBLE_EQ(Number(line.GetC()), -4.0);

    struct Case
    {
        double t;
        double x;
        double y;
    };
    for (const Case& c : {Case{0.5, 0.5, 2.0}, Case{0.0, -1.0, 0.0}, Case{1.0, 2.0, 4.0}})
    {
        SCOPED_TRACE(c.t);
        const SymPoint at = segment.PointAtParameter(Real(c.t));
        EXPECT_DOUBLE_EQ(Number(at.GetX()), c.x);
        EXPECT_DOUBLE_EQ(Number(at.GetY()), c.y);
    }
}

TEST_F(SymPointsAndLinesTest, VectorHasItsDisplacementAndZeroLineScalars)
{
    const KRGObject p = Point(2, -1), q = Point(-1, 3);
    SymGVector vector(&algorithms, p.Get(), q.Get());

    const SymVector d = vector.GetDisplacement();
    EXPECT_DOUBLE_EQ(Number(d.GetX()), -3.0);
    EXPECT_DOUBLE_EQ(Number(d.GetY()), 4.0);
    EXPECT_EQ(vector.type_code(), graph_type::gvector);
    EXPECT_EQ(vector.Kind(), graph_type::gline);
    const SymLine stored = vector.GetLine();
    for (const SymScalar& s : {stored.GetA(), stored.GetB(), stored.GetC()})
        EXPECT_EQ(Number(s), 0.0);
}

TEST_F(SymPointsAndLinesTest, DragOffersTheMoveToAFreePointsVariables)
{
    const SymScalar x = Var(L"x", 3.0), y = Var(L"y", 5.0);
    SymGPoint point(&algorithms, SymPoint(x, y));

    point.drag_to(s_vector(1.0, 0.0));

    EXPECT_DOUBLE_EQ(x.Node()->NumericValue().value, 4.0);
    EXPECT_DOUBLE_EQ(y.Node()->NumericValue().value, 5.0);
    EXPECT_DOUBLE_EQ(point.GetPoint().GetX().CachedValue().value, 4.0);
    EXPECT_DOUBLE_EQ(point.point().x.value, 4.0);
    EXPECT_DOUBLE_EQ(point.point().y.value, 5.0);
}

TEST_F(SymPointsAndLinesTest, SetLineValueOffersTheFormsCoefficients)
{
    const s_line horizontal(0.0, 1.0, -1.0);
    struct Case
    {
        const char* name;
        SymVector normal;
        double s1;
        double s2;
    };
    const Case cases[] = {
        {"polar", SymVector(new SymPolarVector(Var(L"r", 2.0), Var(L"t", 0.3))), 1.0, kPi / 2},
        {"cartesian", SymVector(Var(L"a", 2.0), Var(L"b", 0.5)), 0.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGLine line(&algorithms, SymLine(c.normal, Var(L"c", 4.0)));
        line.SetLineValue(horizontal);

        SymScalar s1, s2;
        int form = -1;
        line.GetVector().Representation().GetComponents(s1, s2, form);
        EXPECT_NEAR(s1.CachedValue().value, c.s1, 1e-12);
        EXPECT_NEAR(s2.CachedValue().value, c.s2, 1e-12);
        EXPECT_DOUBLE_EQ(line.GetLine().GetC().CachedValue().value, -1.0);
        EXPECT_DOUBLE_EQ(s1.Node()->NumericValue().value, c.s1);
        EXPECT_DOUBLE_EQ(line.line().c.value, -1.0);
    }
}

TEST_F(SymPointsAndLinesTest, ALineOfZeroNormalOffersLengthZeroInPolarForm)
{
    SymGLine line(&algorithms, SymLine(SymVector(new SymPolarVector(Var(L"r", 2.0), Var(L"t", 1.0))), Real(0)));
    line.SetLineValue(s_line(1e-7, 0.0, 3.0));
    EXPECT_EQ(line.GetVector().GetX().CachedValue().value, 0.0);
}

TEST_F(SymPointsAndLinesTest, AFixedPointIsFixedOnlyWithConstantCoordinates)
{
    struct Case
    {
        const char* name;
        SymScalar x;
        bool fixed;
        bool expected;
    };
    const Case cases[] = {
        {"numbers, fixed", Real(1), true, true},
        {"variable, fixed", Var(L"x", 1.0), true, false},
        {"numbers, free", Real(1), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGPoint point(&algorithms, SymPoint(c.x, Real(2)));
        point.anchor_flags = c.fixed ? anchor_flag::Fixed : 0;
        EXPECT_EQ(point.IsFixed(), c.expected);
    }
}

TEST_F(SymPointsAndLinesTest, TakeNumericPositionSetsTheCoordinates)
{
    const SymScalar x = Var(L"x", 3.0);
    SymGPoint point(&algorithms, SymPoint(x, Real(1)));
    point.SetLocation(s_point(7.0, 8.0));
    point.TakeNumericPosition();
    EXPECT_DOUBLE_EQ(x.Node()->NumericValue().value, 7.0);
    EXPECT_DOUBLE_EQ(point.GetPoint().GetY().CachedValue().value, 8.0);
}

TEST_F(SymPointsAndLinesTest, ImagesFollowTheTransformationsSymbolicMap)
{
    KRGObject translation(new TestTranslation(SymVector(Real(1), Real(2))));
    auto* shift = static_cast<gtransform*>(translation.Get());

    SymGPoint point(&algorithms, SymPoint(Var(L"x", 1.0), Real(1)));
    KRGObject image(point.new_image(shift));
    auto* imagePoint = dynamic_cast<SymGPoint*>(image.Get());
    ASSERT_NE(imagePoint, nullptr);
    EXPECT_EQ(imagePoint->Algorithms(), &algorithms);
    EXPECT_DOUBLE_EQ(Number(imagePoint->GetPoint().GetX()), 2.0);
    EXPECT_DOUBLE_EQ(Number(imagePoint->GetPoint().GetY()), 3.0);
    EXPECT_DOUBLE_EQ(imagePoint->point().y.value, 3.0);

    SymGLine line(&algorithms, SymLine(Real(0), Real(1), Real(-1)));
    KRGObject lineImage(line.new_image(shift));
    auto* imageLine = dynamic_cast<SymGLine*>(lineImage.Get());
    ASSERT_NE(imageLine, nullptr);
    // y = 1 moved up by 2 is y = 3.
    const SymLine l = imageLine->GetLine();
    EXPECT_DOUBLE_EQ(Number(l.GetC()) / Number(l.GetB()), -3.0);

    // A plain numeric transformation gives the numeric image.
    KRGObject plain(new gtranslation(s_vector(1.0, 0.0)));
    KRGObject numeric(point.new_image(static_cast<gtransform*>(plain.Get())));
    EXPECT_EQ(dynamic_cast<SymGPoint*>(numeric.Get()), nullptr);
    EXPECT_DOUBLE_EQ(numeric->point().x.value, 2.0);
}

TEST_F(SymPointsAndLinesTest, SymbolicTransformMovesBothValues)
{
    SymGPoint point(&algorithms, SymPoint(Real(1), Real(1)));
    point.ApplyTransform(MakeTranslationTransform(SymVector(Real(2), Real(-1))));
    EXPECT_DOUBLE_EQ(Number(point.GetPoint().GetX()), 3.0);
    EXPECT_DOUBLE_EQ(point.point().y.value, 0.0);
}

TEST_F(SymPointsAndLinesTest, SegmentsTieTheirEndsWithSymbolicIncidences)
{
    constraint_engine engine;
    const KRGObject p = Point(0, 0), q = Point(2, 0);
    engine.add(p.Get());
    engine.add(q.Get());
    KRGObject segment(new SymGSegment(&algorithms, p.Get(), q.Get()));
    KRGObject vector(new SymGVector(&algorithms, p.Get(), q.Get()));
    engine.add(segment.Get());
    engine.add(vector.Get());
    for (const KRGObject& line : {segment, vector})
    {
        auto* s = static_cast<gsegment*>(line.Get());
        ASSERT_NE(s->first_end_edge(), nullptr);
        EXPECT_NE(dynamic_cast<SymIncidence*>(s->first_end_edge()), nullptr);
        EXPECT_NE(dynamic_cast<SymIncidence*>(s->second_end_edge()), nullptr);
        EXPECT_EQ(s->first_end_edge()->first_end, p.Get());
    }
}

TEST_F(SymPointsAndLinesTest, WithoutAlgorithmsTheTwinsMakePlainGraphObjects)
{
    const KRGObject p = Point(0, 0), q = Point(2, 0);
    SymGPoint point(&algorithms, SymPoint(Real(1), Real(1)));
    SymGSegment segment(&algorithms, p.Get(), q.Get());
    SymGVector vector(&algorithms, p.Get(), q.Get());
    SymGLine line(&algorithms, SymLine(Real(0), Real(1), Real(-1)));

    KRGObject withPoint(point.Clone()), withSegment(segment.NewWithEndpoints(q.Get(), p.Get()));
    EXPECT_NE(dynamic_cast<SymGPoint*>(withPoint.Get()), nullptr);
    EXPECT_NE(dynamic_cast<SymGSegment*>(withSegment.Get()), nullptr);

    for (SymGeomObj* twin : std::initializer_list<SymGeomObj*>{&point, &segment, &vector, &line})
        twin->SetAlgorithms(nullptr);
    KRGObject clone(point.Clone()), segmentCopy(segment.NewWithEndpoints(q.Get(), p.Get())),
        vectorCopy(vector.NewWithEndpoints(q.Get(), p.Get())), lineClone(line.Clone());
    EXPECT_EQ(dynamic_cast<SymGPoint*>(clone.Get()), nullptr);
    EXPECT_EQ(clone->type_code(), graph_type::gpoint);
    EXPECT_EQ(dynamic_cast<SymGSegment*>(segmentCopy.Get()), nullptr);
    EXPECT_EQ(segmentCopy->type_code(), graph_type::gsegment);
    EXPECT_EQ(dynamic_cast<SymGVector*>(vectorCopy.Get()), nullptr);
    EXPECT_EQ(vectorCopy->type_code(), graph_type::gvector);
    EXPECT_EQ(dynamic_cast<SymGLine*>(lineClone.Get()), nullptr);

    KRGObject translation(new TestTranslation(SymVector(Real(1), Real(2))));
    EXPECT_EQ(point.NewImagePoint(static_cast<gtransform*>(translation.Get())), nullptr);
    KRGObject image(point.new_image(static_cast<gtransform*>(translation.Get())));
    EXPECT_EQ(dynamic_cast<SymGPoint*>(image.Get()), nullptr);
    EXPECT_DOUBLE_EQ(image->point().x.value, 2.0);
}

TEST_F(SymPointsAndLinesTest, PositionsAtATrialValueReportNonFiniteCoordinates)
{
    const SymScalar t = Var(L"t", 1.0);
    const KRGObject p(new SymGPoint(&algorithms, SymPoint(t * Real(2), Real(1))));
    const KRGObject q(new SymGPoint(&algorithms, SymPoint(Real(1) / t, Real(0))));
    s_point at;
    EXPECT_TRUE(static_cast<SymGPoint*>(p.Get())->PositionAt(t, KRReal(3.0), at));
    EXPECT_DOUBLE_EQ(at.x.value, 6.0);

    SymGSegment segment(&algorithms, p.Get(), q.Get());
    s_point start, end;
    EXPECT_TRUE(segment.EndpointsAt(t, KRReal(2.0), start, end));
    EXPECT_DOUBLE_EQ(end.x.value, 0.5);
    EXPECT_FALSE(segment.EndpointsAt(t, KRReal(0.0), start, end));
    EXPECT_DOUBLE_EQ(start.x.value, 0.0);

    SymGVector vector(&algorithms, p.Get(), q.Get());
    EXPECT_TRUE(vector.EndpointsAt(t, KRReal(2.0), start, end));
    EXPECT_DOUBLE_EQ(start.x.value, 4.0);
    EXPECT_DOUBLE_EQ(end.x.value, 0.5);
    EXPECT_FALSE(vector.EndpointsAt(t, KRReal(0.0), start, end));
}

TEST_F(SymPointsAndLinesTest, ThePointViewOfAHandleEvaluatesOnlyASymbolicPoint)
{
    const SymScalar t = Var(L"t", 1.0);
    const KRGObject symbolic(new SymGPoint(&algorithms, SymPoint(t * Real(2), Real(1))));
    const KRGObject plain(new gpoint(s_point(5, 6)));
    const KRGObject line(new SymGLine(&algorithms, SymLine(Real(0), Real(1), Real(0))));
    ASSERT_NE(ToGPoint(symbolic), nullptr);
    ASSERT_NE(ToGPoint(plain), nullptr);
    EXPECT_EQ(ToGPoint(line), nullptr);
    EXPECT_EQ(ToGPoint(KRGObject()), nullptr);

    s_point at(-1, -1);
    EXPECT_TRUE(ToGPoint(symbolic)->PositionAt(t, KRReal(1.5), at));
    EXPECT_DOUBLE_EQ(at.x.value, 3.0);
    EXPECT_DOUBLE_EQ(at.y.value, 1.0);
    // A plain point has no coordinates a variable could move: no trial position.
    at = s_point(-1, -1);
    EXPECT_FALSE(ToGPoint(plain)->PositionAt(t, KRReal(1.5), at));
    EXPECT_DOUBLE_EQ(at.x.value, -1.0);
}

TEST_F(SymPointsAndLinesTest, EvaluateAtATrialValueReportsNonFiniteCoefficients)
{
    const SymScalar a = Var(L"a", 1.0);
    // a X + 2 Y - a = 0.
    SymGLine line(&algorithms, SymLine(a, Real(2), -a));
    s_line at;
    EXPECT_TRUE(line.LineAt(a, KRReal(3.0), at));
    EXPECT_DOUBLE_EQ(at.normal.x.value, 3.0);
    EXPECT_DOUBLE_EQ(at.normal.y.value, 2.0);
    EXPECT_DOUBLE_EQ(at.c.value, -3.0);

    // 1/a X + Y - 1 = 0 has no line at a = 0, yet the line is written.
    SymGLine steep(&algorithms, SymLine(Real(1) / a, Real(1), Real(-1)));
    at = s_line();
    EXPECT_FALSE(steep.LineAt(a, KRReal(0.0), at));
    EXPECT_NE(at.normal.x.kind, KRReal::Finite);
    EXPECT_DOUBLE_EQ(at.normal.y.value, 1.0);
    EXPECT_TRUE(steep.LineAt(a, KRReal(2.0), at));
    EXPECT_DOUBLE_EQ(at.normal.x.value, 0.5);
}

class RecordingVisitor : public gobjectVisitor
{
public:
    std::string seen;
    void VisitOther(gobject&) override { seen += 'o'; }
    void VisitPoint(SymGPoint&) override { seen += 'p'; }
    void VisitLine(SymGLine&) override { seen += 'l'; }
    void VisitSegment(SymGSegment&) override { seen += 's'; }
    void VisitVector(SymGVector&) override { seen += 'v'; }
};

TEST_F(SymPointsAndLinesTest, EachTwinAcceptsItsOwnVisitorEntry)
{
    const KRGObject p = Point(0, 0), q = Point(2, 0);
    SymGSegment segment(&algorithms, p.Get(), q.Get());
    SymGVector vector(&algorithms, p.Get(), q.Get());
    SymGLine line(&algorithms, SymLine());
    gpoint plain;
    RecordingVisitor visitor;
    for (gobject* object : std::initializer_list<gobject*>{p.Get(), &line, &segment, &vector, &plain})
        Accept(*object, visitor);
    EXPECT_EQ(visitor.seen, "plsvo");
}

TEST_F(SymPointsAndLinesTest, TakeValueAssignsTheSymbolicValue)
{
    SymGPoint a(&algorithms, SymPoint(Real(1), Real(2)));
    SymGPoint b(&algorithms, SymPoint(Real(5), Real(6)));
    a.take_value(b);
    EXPECT_DOUBLE_EQ(Number(a.GetPoint().GetX()), 5.0);
    EXPECT_DOUBLE_EQ(a.point().y.value, 6.0);
}

} // namespace

}  // namespace file_SymPointsAndLinesTest
