#include "engine/symgeom/SymLoci.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/Construction.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/tests/ContextFigure.h"
#include "engine/symgeom/tests/CurveChecks.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace file_SymLociTest {

using namespace context_figure;
using namespace curve_checks;

namespace {

// A circle whose symbolic value the test gives (its numeric centre and rim are the cached
// values).
class GivenCircle : public gcircle, public SymGCirc
{
public:
    GivenCircle(gobject* centre, gobject* rim, const SymCircle& circle) : gcircle(centre, rim)
    {
        SymGCirc::SetCircle(circle);
    }
};

struct LocusFigure
{
    Figure figure;
    SymGeometryAlgorithms algorithms{&figure.context};
    SymScalar t = Var(L"t", 0.5);

    gobject* Point(const SymScalar& x, const SymScalar& y)
    {
        return figure.Add(new SymGPoint(&algorithms, SymPoint(x, y)));
    }
    template <class Curve, class... Arguments> Curve* Add(Arguments... arguments)
    {
        return static_cast<Curve*>(figure.Add(new Curve(&algorithms, arguments..., t, KRReal(0.0), KRReal(1.0))));
    }
    gobject* Circle(const SymScalar& cx, const SymScalar& cy, const SymScalar& r)
    {
        gobject* centre = figure.Point(0, 0);
        gobject* rim = figure.Point(1, 0);
        return figure.Add(new GivenCircle(centre, rim, SymCircle(cx, cy, r)));
    }
};

double ValueIn(SymScalar e, const SymScalar& t, double value) { return e.ValueAt(t, KRReal(value)).value; }

class KindVisitor : public gobjectVisitor
{
public:
    std::string seen;
    void VisitOther(gobject&) override { seen += 'o'; }
    void VisitParametricCurve(SymGParametricCurve&) override { seen += 'p'; }
    void VisitLocus(SymGLocus&) override { seen += 'l'; }
    void VisitEnvelope(SymGEnvelope&) override { seen += 'e'; }
};

} // namespace

TEST(SymLociTest, LocusOfAPointIsItsCoordinatesInTheParameter)
{
    LocusFigure f;
    gobject* point = f.Point(f.t, f.t * f.t);
    SymGLocus* locus = f.Add<SymGLocus>(point);
    EXPECT_EQ(locus->type_code(), graph_type::SymGLocus);
    ASSERT_TRUE(locus->Recompute());
    for (double v : {-1.0, 0.0, 2.5})
    {
        SCOPED_TRACE(v);
        EXPECT_NEAR(ValueIn(locus->GetXExpression(), f.t, v), v, kTolerance);
        EXPECT_NEAR(ValueIn(locus->GetYExpression(), f.t, v), v * v, kTolerance);
    }
    EXPECT_EQ(locus->GetParameter().Node(), f.t.Node());
    // The quantity is the parameter itself; nothing sets it through the curve.
    EXPECT_EQ(locus->GetValueRef().Node(), f.t.Node());
    locus->SetNumericValue(KRReal(7.0));
    EXPECT_EQ(locus->GetNumericValue(), KRReal(0.5));
    EXPECT_FALSE(locus->may_use(point));
    EXPECT_TRUE(locus->may_use(f.figure.Point(0, 0)));
}

TEST(SymLociTest, EnvelopeOfLinesMeetsTheirDerivativeLines)
{
    LocusFigure f;
    struct Case
    {
        const char* name;
        double c, radius;
    };
    for (const Case& c : {Case{"unit circle", -1, 1}, Case{"radius 2", -2, 2}})
    {
        SCOPED_TRACE(c.name);
        // X cos t + Y sin t + c = 0 touches the circle of radius -c at (-c cos t, -c sin t).
        gobject* line = f.figure.Add(new SymGLine(&f.algorithms, SymLine(cos(f.t), sin(f.t), SymScalar(c.c))));
        SymGEnvelope* envelope = f.Add<SymGEnvelope>(line);
        EXPECT_EQ(envelope->type_code(), graph_type::SymGEnvelope);
        ASSERT_TRUE(envelope->Recompute());
        for (double v : {0.0, 1.0, 4.0})
        {
            EXPECT_NEAR(ValueIn(envelope->GetXExpression(), f.t, v), c.radius * std::cos(v), 1e-9);
            EXPECT_NEAR(ValueIn(envelope->GetYExpression(), f.t, v), c.radius * std::sin(v), 1e-9);
        }
    }
}

TEST(SymLociTest, EnvelopeOfALineWithoutTheParameterCarriesNonFiniteValues)
{
    LocusFigure f;
    gobject* line = f.figure.Add(new SymGLine(&f.algorithms, SymLine(SymScalar(1), SymScalar(2), SymScalar(-3))));
    SymGEnvelope* envelope = f.Add<SymGEnvelope>(line);
    ASSERT_TRUE(envelope->Recompute());
    const double x = ValueIn(envelope->GetXExpression(), f.t, 0.25);
    EXPECT_FALSE(std::isfinite(x) && envelope->GetXExpression().CachedValue().kind == KRReal::Finite);
}

TEST(SymLociTest, CircleEnvelopeTakesItsBranch)
{
    LocusFigure f;
    // Centre (0, t), radius 1: the lines X = 1 and X = -1, with U = 0.
    gobject* circle = f.Circle(SymScalar(0), f.t, SymScalar(1));
    double xs[2] = {};
    int k = 0;
    for (int branch : {1, -1})
    {
        SCOPED_TRACE(branch);
        SymGCircleEnvelope* envelope = f.Add<SymGCircleEnvelope>(circle, branch);
        EXPECT_EQ(envelope->type_code(), graph_type::SymGCircleEnvelope);
        EXPECT_EQ(envelope->Branch(), branch);
        ASSERT_TRUE(envelope->Recompute());
        xs[k++] = ValueIn(envelope->GetXExpression(), f.t, 0.3);
        EXPECT_NEAR(ValueIn(envelope->GetXExpression(), f.t, -2.0), xs[k - 1], kTolerance);
        EXPECT_NEAR(ValueIn(envelope->GetYExpression(), f.t, 0.3), 0.3, kTolerance);
        SymScalarList named;
        envelope->GetXExpression().IntermediateVarList(named);
        EXPECT_EQ(named.Count(), 0) << "no distance is named when the radius is constant";
    }
    EXPECT_NEAR(std::fabs(xs[0]), 1, kTolerance);
    EXPECT_NEAR(xs[0] + xs[1], 0, kTolerance);

    // Centre (t, 0), radius t/2: X = 3t/4, |Y| = √3 t / 4, the centre's distance named.
    LocusFigure g;
    g.t = Var(L"t", 2.0);
    gobject* growing = g.Circle(g.t, SymScalar(0), g.t / SymScalar(2));
    SymGCircleEnvelope* envelope = g.Add<SymGCircleEnvelope>(growing, 1);
    ASSERT_TRUE(envelope->Recompute());
    EXPECT_NEAR(Number(envelope->GetXExpression()), 1.5, 1e-9);
    EXPECT_NEAR(std::fabs(Number(envelope->GetYExpression())), std::sqrt(3.0) / 2, 1e-9);
    SymScalarList named;
    envelope->GetXExpression().IntermediateVarList(named);
    EXPECT_GT(named.Count(), 0);
}

TEST(SymLociTest, DeletingTheTracedObjectDeletesTheCurve)
{
    LocusFigure f;
    gobject* traced = f.Point(f.t, SymScalar(1));
    gobject* other = f.Point(SymScalar(2), f.t);
    SymGLocus* locus = f.Add<SymGLocus>(traced);
    other->set_plan_flag(plan_flag::Marked, true);
    EXPECT_FALSE(locus->spread_deletion());
    EXPECT_FALSE(locus->is_marked());
    traced->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(locus->spread_deletion());
    EXPECT_TRUE(locus->is_marked());
    EXPECT_FALSE(locus->spread_deletion()) << "already marked";
}

TEST(SymLociTest, VisitorsSeeLociAndEnvelopesButNotCircleEnvelopes)
{
    LocusFigure f;
    gobject* point = f.Point(f.t, SymScalar(1));
    gobject* line = f.figure.Add(new SymGLine(&f.algorithms, SymLine(cos(f.t), sin(f.t), SymScalar(-1))));
    gobject* circle = f.Circle(SymScalar(0), f.t, SymScalar(1));
    KindVisitor visitor;
    Accept(*f.Add<SymGLocus>(point), visitor);
    Accept(*f.Add<SymGEnvelope>(line), visitor);
    Accept(*f.Add<SymGCircleEnvelope>(circle, 1), visitor);
    EXPECT_EQ(visitor.seen, "le");
}

TEST(SymLociTest, TangentAtTheTracedPointIsTakenAtTheLocusParameter)
{
    LocusFigure f;
    gobject* point = f.Point(f.t, f.t * f.t);
    SymGLocus* locus = f.Add<SymGLocus>(point);
    ASSERT_TRUE(locus->Recompute());
    SymScalar found;
    ASSERT_TRUE(f.figure.context.FindAnimationParameter(KRGObject(point), KRGObject(locus), found));
    EXPECT_EQ(found.Node(), f.t.Node());
    EXPECT_FALSE(f.figure.context.FindAnimationParameter(KRGObject(f.Point(f.t, SymScalar(0))), KRGObject(locus),
                                                         found));
    // At t = 0.5 the parabola (t, t²) has the normal (-2t, 1) = (-1, 1).
    const SymLine tangent = locus->TangentAtCurvePoint(KRGObject(point));
    EXPECT_NEAR(Number(tangent.GetA()) / Number(tangent.GetB()), -1, kTolerance);
}

TEST(SymLociTest, FoundThroughTheDependencyEdgeIntoTheCurve)
{
    LocusFigure f;
    gobject* point = f.Point(f.t, f.t * f.t);
    SymGLocus* locus = f.Add<SymGLocus>(point);
    construction* step = nullptr;
    locus->recount_constraints();
    EXPECT_FALSE(locus->find_construction(step, false)) << "no dependency";

    // The edge the wrong way round does not place the locus.
    SymGLocus* backwards = f.Add<SymGLocus>(point);
    f.figure.Add(new gdependency(backwards, point));
    backwards->recount_constraints();
    EXPECT_FALSE(backwards->find_construction(step, false));

    f.figure.Add(new gdependency(point, locus));
    locus->recount_constraints();
    ASSERT_TRUE(locus->find_construction(step, true));
    ASSERT_NE(step, nullptr);
    std::unique_ptr<construction> held(step);
    EXPECT_EQ(held->target().Get(), locus);
}

TEST(SymLociTest, ImagesFollowTheImagesOfTheTracedObjects)
{
    LocusFigure f;
    auto* shift = new SymGTranslation(&f.algorithms, SymVector(SymScalar(1), SymScalar(0)));
    f.figure.Add(shift);
    gobject* point = f.Point(f.t, f.t * f.t);
    SymGLocus* locus = f.Add<SymGLocus>(point);
    f.figure.Add(new gdependency(point, locus));
    auto* image = dynamic_cast<SymGLocus*>(locus->make_image(&f.figure.engine, shift, nullptr));
    ASSERT_NE(image, nullptr);
    gobject* imagePoint = image->TracedObject().Get();
    ASSERT_NE(imagePoint, point);
    EXPECT_NE(image->edge_of_type_to(imagePoint, graph_type::gdependency), nullptr);
    EXPECT_NE(image->edge_of_type_to(shift, graph_type::gimage), nullptr);
    EXPECT_NE(locus->edge_of_type_to(shift, graph_type::gimage), nullptr);
    EXPECT_EQ(image->RangeEnd(), KRReal(1.0));

    gobject* line = f.figure.Add(new SymGLine(&f.algorithms, SymLine(cos(f.t), sin(f.t), SymScalar(-1))));
    SymGEnvelope* envelope = f.Add<SymGEnvelope>(line);
    auto* envelopeImage = dynamic_cast<SymGEnvelope*>(envelope->make_image(&f.figure.engine, shift, nullptr));
    ASSERT_NE(envelopeImage, nullptr);
    EXPECT_NE(envelopeImage->TracedObject().Get(), line);
    EXPECT_NE(envelopeImage->edge_of_type_to(envelopeImage->TracedObject().Get(), graph_type::gdependency), nullptr);
    EXPECT_EQ(envelopeImage->edge_of_type_to(shift, graph_type::gimage), nullptr);
}

TEST(SymLociTest, AttachingMakesTheParameterAFigureVariableWithoutAVertex)
{
    LocusFigure f;
    gobject* point = f.Point(f.t, f.t * f.t);
    gobject& locus = *f.Add<SymGLocus>(point);
    VariableEngine variables;
    // The figure knows t already, as another node of that name.
    SymScalar figureT = Var(L"t", 0.5);
    variables.ConsolidateVariables(figureT);
    locus.RegisterFunctionDefinitions(variables);
    locus.AttachSymbolic(variables);
    auto& curve = static_cast<SymGLocus&>(locus);
    EXPECT_EQ(curve.GetValueRef().Node(), figureT.Node());
    EXPECT_EQ(curve.GetParameter().Node(), figureT.Node());
    EXPECT_FALSE(locus.HasExpressionVertex());
    locus.UpdateSymbolic(variables);
    locus.PushSymbolic(variables);
    locus.RequeueSymbolic(variables);
    EXPECT_EQ(curve.GetNumericValue(), KRReal(0.5));
    EXPECT_EQ(variables.objects.Count(), 0);
}

}  // namespace file_SymLociTest
