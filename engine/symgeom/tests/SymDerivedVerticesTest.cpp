#include "engine/constructions/BisectorSteps.h"
#include "engine/constructions/DivisionPointSteps.h"
#include "engine/constructions/ImageSteps.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableVertices.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>

namespace file_SymDerivedVerticesTest {

using namespace algebra_building;

namespace {

class SymDerivedVertices : public testing::Test
{
protected:
    gpoint* Point(double x, double y)
    {
        auto* p = new gpoint(s_point(x, y));
        engine.insert(p);
        return p;
    }
    gline* Line(double a, double b, double c)
    {
        auto* l = new gline(s_line(a, b, c));
        engine.insert(l);
        return l;
    }
    template <class T>
    T* Insert(T* object)
    {
        engine.insert(object);
        return object;
    }
    // The finder's answer and step with the given dependency edge planned (null: none).
    std::unique_ptr<construction> Find(gderived_vertex& v, edge* planned, bool& found)
    {
        v.constraint_count = 4;
        for (edge* e : {v.first_dependency(), v.second_dependency(), v.derived_dependency()})
            e->set_plan_flag(plan_flag::Known, e == planned);
        construction* step = nullptr;
        found = v.find_construction(step, true);
        return std::unique_ptr<construction>(step);
    }

    constraint_engine engine;
};

TEST_F(SymDerivedVertices, TheRatioOfAProportionalPointIsItsProjectionParameter)
{
    struct Case
    {
        const char* name;
        s_point a, b, p;
        double ratio;
    };
    const Case cases[] = {
        {"on the far side", s_point(1, 1), s_point(5, 1), s_point(4, 7), 0.75},
        {"above the first quarter", s_point(0, 0), s_point(4, 0), s_point(1, 3), 0.25},
        {"coincident ends", s_point(2, 2), s_point(2, 2), s_point(4, 7), 0.0},
        {"beyond the second end", s_point(0, 0), s_point(2, 0), s_point(3, 1), 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* v = Insert(new SymGProportionalpoint(nullptr, Point(c.a.x.value, c.a.y.value),
                                                   Point(c.b.x.value, c.b.y.value), Point(c.p.x.value, c.p.y.value),
                                                   KRReal(0.5), Var(L"k", 0.5)));
        EXPECT_NEAR(v->GetNumericRatio().value, c.ratio, 1e-12);
        EXPECT_NEAR(v->GetNumericValue().value, c.ratio, 1e-12);
    }
}

TEST_F(SymDerivedVertices, TheRatioIsAQuantityOfTheVariableEngine)
{
    auto* v = Insert(new SymGProportionalpoint(nullptr, Point(1, 1), Point(5, 1), Point(4, 7), KRReal(0.5),
                                               Var(L"k", 0.5)));
    gobject& object = *v;
    EXPECT_TRUE(object.is_quantity());
    EXPECT_FALSE(gproportionalpoint(nullptr, nullptr, nullptr, KRReal(0.0)).is_quantity());

    VariableEngine variables;
    object.AttachSymbolic(variables);
    ASSERT_TRUE(object.HasExpressionVertex());
    auto* vertex = dynamic_cast<gexpression*>(v->ExpressionVertex().Get());
    ASSERT_NE(vertex, nullptr);
    EXPECT_NEAR(vertex->expression.CachedValue().value, 0.75, 1e-12);  // pushed from the figure

    vertex->expression.SetCachedValue(KRReal(0.4));
    object.UpdateSymbolic(variables);
    EXPECT_EQ(v->ratio, KRReal(0.4));
    EXPECT_EQ(v->GetValueRef().CachedValue(), KRReal(0.4));

    v->SetNumericRatio(KRReal(0.9));
    EXPECT_EQ(v->ratio, KRReal(0.9));
    v->SetValue(Int(2));
    EXPECT_EQ(Text(v->GetValue()), L"2");

    // A constant ratio costs the variable engine nothing.
    auto* constant = Insert(new SymGProportionalpoint(nullptr, Point(0, 0), Point(1, 0), Point(2, 0), KRReal(2.0),
                                                      Int(2)));
    const int before = variables.objects.Count();
    constant->AttachSymbolic(variables);
    EXPECT_FALSE(constant->HasExpressionVertex());
    EXPECT_EQ(variables.objects.Count(), before);
}

TEST_F(SymDerivedVertices, TheMidpointFinderAnswersAtCountFourAndMakesTheSymbolicStep)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(2, 0);
    gpoint* m = Point(1, 0);
    auto* v = Insert(new SymGMidpoint(nullptr, a, b, m));
    ASSERT_NE(v->derived_dependency(), nullptr);

    construction* step = nullptr;
    v->constraint_count = 2;
    EXPECT_FALSE(v->find_construction(step, true));
    EXPECT_EQ(step, nullptr);
    v->constraint_count = 4;
    EXPECT_TRUE(v->find_construction(step, false));
    EXPECT_EQ(step, nullptr);

    struct Case
    {
        const char* name;
        edge* planned;
        gobject *first, *second, *target;
        int mode;
    };
    const Case cases[] = {
        {"middle point planned", v->derived_dependency(), a, b, m, 1},
        {"second end planned", v->second_dependency(), m, a, b, 0},
        {"first end planned", v->first_dependency(), m, b, a, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool found = false;
        const std::unique_ptr<construction> made = Find(*v, c.planned, found);
        EXPECT_TRUE(found);
        auto* midpoint = dynamic_cast<SymConstructMidpoint*>(made.get());
        ASSERT_NE(midpoint, nullptr);
        EXPECT_EQ(midpoint->first.Get(), c.first);
        EXPECT_EQ(midpoint->second.Get(), c.second);
        EXPECT_EQ(midpoint->target().Get(), c.target);
        EXPECT_EQ(midpoint->target_is_midpoint, c.mode);
    }
}

TEST_F(SymDerivedVertices, TheProportionalPointFinderPassesItselfAndTheRole)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(4, 0);
    gpoint* p = Point(1, 0);
    auto* v = Insert(new SymGProportionalpoint(nullptr, a, b, p, KRReal(0.25), Rational(1, 4)));
    struct Case
    {
        const char* name;
        edge* planned;
        gobject *first, *second, *target;
        int role;
    };
    const Case cases[] = {
        {"the point at the ratio planned", v->derived_dependency(), a, b, p, 2},
        {"second end planned", v->second_dependency(), p, a, b, 1},
        {"first end planned", v->first_dependency(), p, b, a, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool found = false;
        const std::unique_ptr<construction> made = Find(*v, c.planned, found);
        auto* step = dynamic_cast<SymConstructProportionalpoint*>(made.get());
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->first.Get(), c.first);
        EXPECT_EQ(step->second.Get(), c.second);
        EXPECT_EQ(step->target().Get(), c.target);
        EXPECT_EQ(step->proportion_vertex.Get(), v);
        EXPECT_EQ(step->target_role, c.role);
    }
}

TEST_F(SymDerivedVertices, APerpendicularBisectorWithoutALineMakesASymbolicLineOfNumbers)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(4, 2);
    auto* v = Insert(new SymGPerpendicularBisector(nullptr, a, b, nullptr));
    auto* line = dynamic_cast<SymGLine*>(v->derived_part());
    ASSERT_NE(line, nullptr);
    EXPECT_GE(engine.objects.index_of(line), 0);
    const SymLine l = line->GetLine();
    for (const SymScalar& coefficient : {l.GetA(), l.GetB(), l.GetC()})
    {
        ASSERT_NE(coefficient.Node(), nullptr);
        EXPECT_EQ(coefficient.Node()->TypeCode(), RVType::Real);
    }
    // The line is the numeric bisector: the midpoint (2, 1) lies on it, along the normal AB.
    const s_line numeric = line->line();
    EXPECT_NEAR((numeric.normal.x * KRReal(2.0) + numeric.normal.y * KRReal(1.0) + numeric.c).value, 0.0, 1e-9);
    EXPECT_NEAR(l.GetA().CachedValue().value, numeric.normal.x.value, 1e-12);
    ASSERT_NE(v->derived_dependency(), nullptr);
    EXPECT_EQ(v->derived_dependency()->second_end, line);

    struct Case
    {
        const char* name;
        edge* planned;
        bool bisector;
        gobject *source, *mirror, *target;
    };
    const Case cases[] = {
        {"line planned", v->derived_dependency(), true, nullptr, nullptr, line},
        {"second point planned", v->second_dependency(), false, a, line, b},
        {"first point planned", v->first_dependency(), false, b, line, a},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool found = false;
        const std::unique_ptr<construction> made = Find(*v, c.planned, found);
        EXPECT_TRUE(found);
        if (c.bisector)
        {
            auto* step = dynamic_cast<SymConstructPerpendicularBisector*>(made.get());
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->target().Get(), c.target);
            continue;
        }
        auto* step = dynamic_cast<SymConstructReflection*>(made.get());
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->source.Get(), c.source);
        EXPECT_EQ(step->mirror.Get(), c.mirror);
        EXPECT_EQ(step->target().Get(), c.target);
    }
}

TEST_F(SymDerivedVertices, TheAngleBisectorMakesItsLineAndPassesBothOrientationWords)
{
    gline* l1 = Line(0, 1, 0);
    gline* l2 = Line(1, 0, 0);
    auto* v = Insert(new SymGAngleBisector(nullptr, l1, l2, nullptr, -1, 1));
    auto* line = dynamic_cast<SymGLine*>(v->derived_part());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLine().GetC().Node()->TypeCode(), RVType::Real);

    bool found = false;
    std::unique_ptr<construction> made = Find(*v, v->derived_dependency(), found);
    auto* mid = dynamic_cast<SymConstructAngleBisectorMidLine*>(made.get());
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->line1.Get(), l1);
    EXPECT_EQ(mid->line2.Get(), l2);
    EXPECT_EQ(mid->orientation1, -1);
    EXPECT_EQ(mid->orientation2, 1);
    EXPECT_EQ(mid->target().Get(), line);

    made = Find(*v, v->second_dependency(), found);
    auto* reflection = dynamic_cast<SymConstructReflection*>(made.get());
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->source.Get(), l1);
    EXPECT_EQ(reflection->target().Get(), l2);

    // A bisector given its line keeps it.
    gline* given = Line(1, 1, 0);
    auto* kept = Insert(new SymGAngleBisector(nullptr, l1, l2, given, 1, 1));
    EXPECT_EQ(kept->derived_part(), given);
}

} // namespace

}  // namespace file_SymDerivedVerticesTest
