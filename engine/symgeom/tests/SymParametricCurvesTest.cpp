#include "engine/algebra/SolveRequests.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymGTransform.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cxxabi.h>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>

namespace file_SymParametricCurvesTest {

using namespace algebra_building;


constexpr double kPi = 3.14159265358979323846;

// A translation twin as the transformation Parts build it: the graph vertex and the mixin
// holding the map of the vector.
class TestTranslation : public SymVisibleVertex<gtranslation>, public SymGTransform
{
public:
    TestTranslation(double dx, double dy) : SymVisibleVertex<gtranslation>(s_vector(dx, dy))
    {
        SetTransform(MakeTranslationTransform(SymVector(SymScalar(dx), SymScalar(dy))));
    }
    bool IsTranslation() const override { return true; }
};

// An edge of any construction category and freedom between two objects.
class CategoryEdge : public edge
{
public:
    CategoryEdge(gobject* first, gobject* second, int category, int dofCount) : edge(first, second), category_(category)
    {
        set_dof(dofCount);
    }
    int type_code() const override { return graph_type::gdistance; }
    int ce_type() const override { return category_; }

private:
    int category_;
};

class ParametricVisitor : public gobjectVisitor
{
public:
    void VisitParametricCurve(SymGParametricCurve&) override { ++curves; }
    int curves = 0;
};

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : type.name();
}

// A line passes through a point within the tolerance (its normal need not be unit).
::testing::AssertionResult PassesThrough(const s_line& line, double x, double y)
{
    const double n = std::hypot(line.normal.x.value, line.normal.y.value);
    const double d = (line.normal.x.value * x + line.normal.y.value * y + line.c.value) / n;
    if (n > 0 && std::fabs(d) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "distance " << d << " from (" << x << ", " << y << ")";
}

struct ParametricCurves : ::testing::Test
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    constraint_engine engine;
    SymScalar t = Var(L"t", 0.0);

    template <class T> T* Add(T* object)
    {
        engine.add(object);
        return object;
    }
    SymGParametricCurve* Curve(const SymScalar& x, const SymScalar& y, double start, double end)
    {
        return Add(new SymGParametricCurve(&algorithms, x, y, t, KRReal(start), KRReal(end)));
    }

    // The step class the finder makes, "" for none; the answer without creating agrees.
    static std::string StepOf(gobject* v)
    {
        int count = 0;
        for (edge* e = v->first_open_edge(); e; e = v->next_open_edge())
            count += e->dof();
        v->constraint_count = count;
        construction* probe = nullptr;
        const bool answer = v->find_construction(probe, false);
        EXPECT_EQ(probe, nullptr);
        construction* step = nullptr;
        EXPECT_EQ(v->find_construction(step, true), answer);
        if (!step)
            return "";
        EXPECT_EQ(step->target().Get(), v);
        const std::string name = Demangled(typeid(*step));
        delete step;
        return name;
    }
};


TEST_F(ParametricCurves, NearestPointsAreFoundOverTheRange)
{
    struct Case
    {
        const char* name;
        SymScalar x, y;
        double targetX, targetY, footX, footY;
        double parameter, otherParameter;
    };
    const Case cases[] = {
        {"circle of radius 2 seen from above", Int(2) * cos(t), Int(2) * sin(t), 0, 5, 0, 2, kPi / 2, kPi / 2},
        {"unit circle seen from the right", cos(t), sin(t), 2, 0, 1, 0, 0, 2 * kPi},
        {"parabola from below its vertex", t, t * t, 0, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymGParametricCurve* curve = Curve(c.x, c.y, c.name[0] == 'p' ? -2 : 0, c.name[0] == 'p' ? 2 : 2 * kPi);
        KRReal parameter(0.0);
        int status = 0;
        const s_point foot = curve->project_point(s_point(c.targetX, c.targetY), parameter, status);
        // Within the search's step, 1/2000 of the range.
        const double step = (curve->RangeEnd().value - curve->RangeStart().value) * 0.0005;
        EXPECT_EQ(status, 2);
        EXPECT_NEAR(foot.x.value, c.footX, 2 * step);
        EXPECT_NEAR(foot.y.value, c.footY, 2 * step);
        EXPECT_TRUE(std::fabs(parameter.value - c.parameter) < step ||
                    std::fabs(parameter.value - c.otherParameter) < step)
            << parameter.value;
        // The foot and the projection from zero answer the same point.
        const s_point again = curve->foot_point(s_point(c.targetX, c.targetY));
        EXPECT_NEAR(again.x.value, foot.x.value, 1e-9);
        EXPECT_NEAR(again.y.value, foot.y.value, 1e-9);
    }
}

TEST_F(ParametricCurves, NumericTangentsAreChordsOfAThousandthOfTheRange)
{
    struct Case
    {
        const char* name;
        SymScalar y;
        double end;
        double farX, farY;
    };
    const Case cases[] = {
        {"cubic over [0, 2]", Pow(t, Int(3)), 2, 1.002, 1.006012008},
        {"parabola over [0, 10]", t * t, 10, 1.01, 1.0201},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const s_line line = Curve(t, c.y, 0, c.end)->tangent_at_parameter(KRReal(1.0));
        EXPECT_TRUE(PassesThrough(line, 1, 1));
        EXPECT_TRUE(PassesThrough(line, c.farX, c.farY));
    }
}

// The tangent the curve vertex answers at a point is the chord at its nearest point.
TEST_F(ParametricCurves, TheVertexTangentAtAPointIsTakenAtItsNearestPoint)
{
    const s_line line = Curve(t, t * t, 0, 10)->tangent_line(s_point(1.2, 0.8));
    KRReal parameter(0.0);
    int status = 0;
    const s_point foot = Curve(t, t * t, 0, 10)->project_point(s_point(1.2, 0.8), parameter, status);
    EXPECT_TRUE(PassesThrough(line, foot.x.value, foot.y.value));
    // Slope 2x at the foot, within the chord's length of 0.01.
    EXPECT_NEAR(-line.normal.x.value / line.normal.y.value, 2 * foot.x.value, 0.011);
}

// A range of length 0 gives the searches no step: the nearest point is the curve's point at
// the range start, and the tangent the exact one.
TEST_F(ParametricCurves, ARangeOfLengthZeroAnswersWithoutAStep)
{
    SymGParametricCurve* curve = Curve(t, t * t, 1, 1);
    KRReal parameter(0.0);
    int status = 0;
    const s_point foot = curve->project_point(s_point(5, -3), parameter, status);
    EXPECT_EQ(status, 2);
    EXPECT_DOUBLE_EQ(parameter.value, 1);
    EXPECT_DOUBLE_EQ(foot.x.value, 1);
    EXPECT_DOUBLE_EQ(foot.y.value, 1);

    // The tangent of y = x² at 1 has slope 2: through (1, 1) and (2, 3).
    const s_line line = curve->tangent_at_parameter(KRReal(1.0));
    EXPECT_TRUE(PassesThrough(line, 1, 1));
    EXPECT_TRUE(PassesThrough(line, 2, 3));

    // A range without finite ends is no range to search: nothing is found, and the search
    // still ends.
    KRReal infinite(0.0);
    infinite.SetKind(KRReal::PlusInfinity);
    SymGParametricCurve* unbounded = Curve(t, t * t, 0, 1);
    unbounded->SetRange(KRReal(0.0), infinite);
    unbounded->project_point(s_point(5, -3), parameter, status);
    EXPECT_NE(status, 2);
}

// Mouse positions may be anything: every search ends and answers a point of the curve.
TEST_F(ParametricCurves, NearestPointSearchesEndForTargetsFarAwayOrNotFinite)
{
    SymGParametricCurve* curve = Curve(cos(t), sin(t), 0, 2 * kPi);
    KRReal nan(std::numeric_limits<double>::quiet_NaN());
    KRReal infinite(0.0);
    infinite.SetKind(KRReal::PlusInfinity);
    for (const s_point& target : {s_point(1e300, -1e300), s_point(nan, KRReal(0.0)), s_point(infinite, infinite)})
    {
        KRReal parameter(0.0);
        int status = 0;
        const s_point foot = curve->project_point(target, parameter, status);
        if (parameter.IsFinite())
        {
            EXPECT_NEAR(std::hypot(foot.x.value, foot.y.value), 1.0, 1e-9);
        }
    }
}

TEST_F(ParametricCurves, TheTangentAtAPointTouchesAtTheNearestCurvePoint)
{
    SymGParametricCurve* curve = Curve(t, t * t, -3, 3);
    const SymLine line = curve->TangentAtPoint(SymPoint(Real(1.0), Real(0.5)));
    // The nearest point of (1, 0.5) on y = x² lies near x = 0.885 (2x³ = 1 - ... solved
    // numerically): the line touches there, with slope 2x.
    KRReal parameter(0.0);
    int status = 0;
    const s_point foot = curve->project_point(s_point(1.0, 0.5), parameter, status);
    const double a = Evaluated(line.GetA()).CachedValue().value;
    const double b = Evaluated(line.GetB()).CachedValue().value;
    const double c = Evaluated(line.GetC()).CachedValue().value;
    EXPECT_NEAR(a * foot.x.value + b * foot.y.value + c, 0, 1e-9);
    EXPECT_NEAR(-a / b, 2 * foot.x.value, 1e-9);
}

TEST_F(ParametricCurves, ImagesMapTheExpressionsAndKeepParameterAndRange)
{
    SymGParametricCurve* curve = Curve(t, Pow(t, Int(3)), -1, 2);
    auto* translation = Add(new TestTranslation(0, -2));
    gobject* made = curve->make_image(&engine, translation, nullptr);
    auto* image = dynamic_cast<SymGParametricCurve*>(made);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type_code(), graph_type::SymGParametricCurve);
    EXPECT_EQ(image->GetParameter().Node(), t.Node());
    EXPECT_DOUBLE_EQ(image->RangeStart().value, -1);
    EXPECT_DOUBLE_EQ(image->RangeEnd().value, 2);
    for (double v : {-1.0, 0.5, 2.0})
    {
        SCOPED_TRACE(v);
        const s_point p = image->point_at_parameter(KRReal(v));
        EXPECT_NEAR(p.x.value, v, 1e-12);
        EXPECT_NEAR(p.y.value, v * v * v - 2, 1e-12);
    }
    // Joined to the transformation by an image edge, and placed by the image step.
    EXPECT_NE(image->edge_of_type_to(translation, graph_type::gimage), nullptr);
    EXPECT_NE(curve->edge_of_type_to(translation, graph_type::gimage), nullptr);
    EXPECT_EQ(StepOf(image), "SymConstructTransformationImage");

    // A transformation without a symbolic map makes no image.
    auto* plain = Add(new gtranslation(s_vector(1, 0)));
    EXPECT_EQ(curve->make_image(&engine, plain, nullptr), nullptr);
}

TEST_F(ParametricCurves, TransformWritesTheImageAndTheRangeIntoTheTarget)
{
    SymGParametricCurve* curve = Curve(cos(t), sin(t), 0, kPi);
    const SymTransform shift = MakeTranslationTransform(SymVector(Int(1), Int(0)));
    for (bool inverse : {false, true})
    {
        SCOPED_TRACE(inverse);
        SymGParametricCurve* target = Curve(Int(0), Int(0), -10, 10);
        curve->Transform(*target, shift, inverse);
        EXPECT_DOUBLE_EQ(target->RangeStart().value, 0);
        EXPECT_DOUBLE_EQ(target->RangeEnd().value, kPi);
        const s_point p = target->point_at_parameter(KRReal(0.0));
        EXPECT_NEAR(p.x.value, inverse ? 0.0 : 2.0, 1e-12);
        EXPECT_NEAR(p.y.value, 0.0, 1e-12);
    }
}

TEST_F(ParametricCurves, ParametricEquationsFreezeTheFigureUnlessKeptSymbolic)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", -1.0);
    SymGParametricCurve* curve = Curve(t, a * t + b, 0, 1);
    SymScalar x;
    SymScalar y;
    ASSERT_TRUE(curve->GetParametricEquations(x, y, false));
    OrderedSymScalarSet others;
    x.VarListExcept(others, t);
    y.VarListExcept(others, t);
    EXPECT_EQ(others.Count(), 0);
    EXPECT_EQ(Text(x), L"t");
    // The copies have a parameter node of their own.
    OrderedSymScalarSet own;
    y.VarList(own);
    ASSERT_EQ(own.Count(), 1);
    const SymScalar copied = own.CopyAt(0);
    for (double v : {-1.0, 0.0, 3.0})
        EXPECT_DOUBLE_EQ(y.ValueAt(copied, KRReal(v)).value, 2 * v - 1);

    ASSERT_TRUE(curve->GetParametricEquations(x, y, true));
    EXPECT_TRUE(y.Contains(a, false));
    EXPECT_TRUE(y.Contains(b, false));
    // Made private: the curve's own expression is a different node.
    EXPECT_NE(y.Node(), curve->GetYExpression().Node());
}

TEST_F(ParametricCurves, TheImplicitEquationIsAnImplicitizeRequestOverXYAndT)
{
    SymScalar a = Var(L"a", 3.0);
    SymGParametricCurve* curve = Curve(t, a * t * t, 0, 1);
    for (bool symbolic : {true, false})
    {
        SCOPED_TRACE(symbolic);
        SymScalar equation;
        ASSERT_TRUE(curve->GetImplicitEquation(equation, symbolic));
        auto* request = ImplicitizeRValue::From(equation.Node());
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->GetOperand3().Node(), t.Node());
        EXPECT_EQ(request->GetOperand2().Contains(a, false), symbolic);
        // The elimination meets the frozen copies' parameter as the request's own.
        SymScalar implicit;
        ASSERT_TRUE(SymParametricCurve(request->GetOperand1(), request->GetOperand2(), request->GetOperand3())
                        .Implicitize(implicit));
        EXPECT_FALSE(implicit.Contains(t, true));
        if (symbolic)
            continue;
        OrderedSymScalarSet xy;
        implicit.VarList(xy);
        ASSERT_EQ(xy.Count(), 2);
        const SymScalar variables[2] = {xy.CopyAt(0), xy.CopyAt(1)};
        ASSERT_EQ(Text(variables[0]), L"X");
        const KRReal onCurve[2] = {KRReal(2.0), KRReal(12.0)};
        const KRReal offCurve[2] = {KRReal(2.0), KRReal(11.0)};
        EXPECT_NEAR(implicit.ValueAtMany(variables, onCurve, 2).value, 0.0, 1e-12);
        EXPECT_GT(std::fabs(implicit.ValueAtMany(variables, offCurve, 2).value), 0.5);
    }
}

TEST_F(ParametricCurves, FindersByConstraintCount)
{
    SymGParametricCurve* free = Curve(t, t, 0, 1);
    EXPECT_EQ(StepOf(free), "null_construction");

    SymGParametricCurve* source = Curve(t, t, 0, 1);
    SymGParametricCurve* image = Curve(t, t, 0, 1);
    engine.add_image_edges(Add(new TestTranslation(1, 0)), source, image, 2);
    EXPECT_EQ(StepOf(image), "SymConstructTransformationImage");

    SymGParametricCurve* measured = Curve(t, t, 0, 1);
    Add(new CategoryEdge(measured, Add(new gpoint(s_point(0, 0))), engine_category::Distance, 2));
    EXPECT_EQ(StepOf(measured), "");

    // A plain parametric curve takes no equation edge; a draggable one does.
    SymGParametricCurve* plain = Curve(t, t, 0, 1);
    Add(new CategoryEdge(plain, Add(new gpoint(s_point(0, 0))), engine_category::Equation, 1));
    EXPECT_EQ(StepOf(plain), "");
    auto* draggable = Add(new SymGDraggableParametricCurve(&algorithms, t, Var(L"a", 1.0) * t, t, 0, 1));
    Add(new CategoryEdge(draggable, Add(new gpoint(s_point(0, 0))), engine_category::Equation, 1));
    EXPECT_EQ(StepOf(draggable), "SymConstructFunctionEquation");
    SymGParametricCurve* three = Curve(t, t, 0, 1);
    Add(new CategoryEdge(three, Add(new gpoint(s_point(0, 0))), engine_category::Distance, 3));
    EXPECT_EQ(StepOf(three), "");
}

TEST_F(ParametricCurves, CurveIdentity)
{
    SymGParametricCurve* curve = Curve(t, t, 0, 1);
    EXPECT_TRUE(curve->is_locus_like());
    EXPECT_EQ(curve->GetTypeCode(), graph_type::SymGParametricCurve);
    EXPECT_EQ(GetSymCurvePart(curve), curve);
    EXPECT_EQ(GetCurveOwner(GetSymCurvePart(curve)), curve);
    EXPECT_EQ(SymParametricCurvePartOf(curve), curve);
    ParametricVisitor visitor;
    Accept(*curve, visitor);
    EXPECT_EQ(visitor.curves, 1);

    // The form without expressions starts at (0, 0) until they are written.
    auto* empty = Add(new SymGParametricCurve(&algorithms, t, KRReal(0.0), KRReal(1.0)));
    const s_point origin = empty->point_at_parameter(KRReal(0.5));
    EXPECT_EQ(origin.x.value, 0);
    EXPECT_EQ(origin.y.value, 0);
    EXPECT_EQ(empty->GetParameter().Node(), t.Node());
}

}  // namespace file_SymParametricCurvesTest
