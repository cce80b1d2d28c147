#include "engine/constructions/SymNullConstructions.h"
#include "engine/constructions/TransformationSteps.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include "engine/testing/DynamicType.h"

namespace file_SymTransformationsTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = std::numbers::pi;

double Number(const SymScalar& s)
{
    return Evaluated(s).CachedValue().value;
}

struct Fixture : ::testing::Test
{
    template <class T> T* Add(T* object)
    {
        engine.add(object);
        return object;
    }
    // Edges go in without the duplicate test, as the facade inserts them.
    template <class T> T* Insert(T* object)
    {
        engine.insert(object);
        return object;
    }
    gpoint* FreePoint(double x, double y)
    {
        auto* p = Add(new gpoint(s_point(x, y)));
        p->anchor_flags = 0;
        return p;
    }
    edge* Definition(gobject* transformation, gobject* defining, int dof)
    {
        auto* e = new gtransform_definition(transformation, defining);
        e->set_dof(dof);
        return Insert(e);
    }
    // The step the finder makes, owned; null when it answers false. Test mode must agree.
    std::unique_ptr<construction> Find(gobject* object)
    {
        object->recount_constraints();
        construction* probe = nullptr;
        const bool answer = object->find_construction(probe, false);
        EXPECT_EQ(probe, nullptr);
        construction* step = nullptr;
        EXPECT_EQ(object->find_construction(step, true), answer);
        EXPECT_EQ(answer, step != nullptr);
        return std::unique_ptr<construction>(step);
    }

    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    constraint_engine engine;
};

using SymTransformationsTest = Fixture;

TEST_F(SymTransformationsTest, ARotationAboutTheIntegerOriginUsesTheOriginForm)
{
    const SymScalar t = Var(L"t", kPi / 2);
    struct Case
    {
        const char* name;
        SymPoint centre;
        bool originForm;
    };
    const Case cases[] = {
        {"integers (0, 0)", SymPoint(Int(0), Int(0)), true},
        // A variable valued 0 is not the number zero: it may move away.
        {"(a, 0) with a = 0", SymPoint(Var(L"a", 0.0), Int(0)), false},
        {"(1, 2)", SymPoint(Int(1), Int(2)), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRGObject held(new SymGRotation(&algorithms, c.centre, t));
        auto& rotation = static_cast<SymGRotation&>(*held);
        const SymTransform& map = rotation.GetTransform();
        EXPECT_EQ(map.Forward(0, 2).IsZero() && map.Forward(1, 2).IsZero(), c.originForm);
        // Both forms turn (cx + 1, cy) into (cx, cy + 1).
        const double cx = Number(c.centre.GetX()), cy = Number(c.centre.GetY());
        const SymPoint image = map.Apply(SymPoint(Real(cx + 1), Real(cy)));
        EXPECT_NEAR(Number(image.GetX()), cx, 1e-12);
        EXPECT_NEAR(Number(image.GetY()), cy + 1, 1e-12);
        // The numeric map follows the angle's cached number.
        EXPECT_DOUBLE_EQ(rotation.parameter.value, kPi / 2);
        const s_point numeric = rotation.get_transform().apply_to_point(s_point(cx + 1, cy));
        EXPECT_NEAR(numeric.x.value, cx, 1e-12);
        EXPECT_NEAR(numeric.y.value, cy + 1, 1e-12);
    }
}

TEST_F(SymTransformationsTest, EachKindAnswersItsOwnTestOnly)
{
    const SymPoint origin(Int(0), Int(0));
    struct Case
    {
        const char* name;
        KRGObject object;
        bool translation, dilatation, reflection;
    };
    const Case cases[] = {
        {"rotation", KRGObject(new SymGRotation(&algorithms, origin, Int(1))), false, false, false},
        {"dilatation", KRGObject(new SymGDilatation(&algorithms, origin, Int(2))), false, true, false},
        {"translation", KRGObject(new SymGTranslation(&algorithms, SymVector(Int(1), Int(0)))), true, false, false},
        {"reflection", KRGObject(new SymGReflection(&algorithms, SymLine(Int(1), Int(0), Int(0)))), false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymGTransform* part = GetSymTransform(c.object.Get());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->IsTranslation(), c.translation);
        EXPECT_EQ(part->IsDilatation(), c.dilatation);
        EXPECT_EQ(part->IsReflection(), c.reflection);
        // The steps reach the same part.
        EXPECT_EQ(SymTransformPartOf(c.object.Get()), static_cast<const SymGTransformBase*>(part));
    }
}

TEST_F(SymTransformationsTest, TheMapsMapAsTheirKindsDo)
{
    const SymScalar k = Var(L"k", 3.0);
    KRGObject dilatation(new SymGDilatation(&algorithms, SymPoint(Int(1), Int(1)), k));
    KRGObject translation(new SymGTranslation(&algorithms, SymVector(Var(L"u", 2.0), Int(-1))));
    KRGObject reflection(new SymGReflection(&algorithms, SymLine(Int(0), Int(1), Int(-1))));  // y = 1
    struct Case
    {
        const char* name;
        gobject* object;
        double x, y;
    };
    // The image of (2, 3) under each.
    const Case cases[] = {
        {"dilatation by 3 about (1, 1)", dilatation.Get(), 4, 7},
        {"translation by (2, -1)", translation.Get(), 4, 2},
        {"reflection in y = 1", reflection.Get(), 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymTransform& map = GetSymTransform(c.object)->GetTransform();
        const SymPoint image = map.Apply(SymPoint(Int(2), Int(3)));
        EXPECT_NEAR(Number(image.GetX()), c.x, 1e-12);
        EXPECT_NEAR(Number(image.GetY()), c.y, 1e-12);
        const s_point numeric = static_cast<gtransform*>(c.object)->get_transform().apply_to_point(s_point(2, 3));
        EXPECT_NEAR(numeric.x.value, c.x, 1e-12);
        EXPECT_NEAR(numeric.y.value, c.y, 1e-12);
        const SymPoint back = map.Inverse().Apply(image);
        EXPECT_NEAR(Number(back.GetX()), 2, 1e-12);
        EXPECT_NEAR(Number(back.GetY()), 3, 1e-12);
    }
}

TEST_F(SymTransformationsTest, ATranslationRebuildsItsMapFromANewVectorOnRecompute)
{
    KRGObject held(new SymGTranslation(&algorithms, SymVector(Int(1), Int(0))));
    auto& translation = static_cast<SymGTranslation&>(*held);
    translation.SetVector(SymVector(Int(0), Int(5)));
    translation.set_vector(s_vector(0, 5));
    translation.recompute();
    const SymPoint image = translation.GetTransform().Apply(SymPoint(Int(0), Int(0)));
    EXPECT_DOUBLE_EQ(Number(image.GetY()), 5.0);
    EXPECT_DOUBLE_EQ(Number(translation.GetVector().GetY()), 5.0);
    EXPECT_DOUBLE_EQ(translation.get_transform().apply_to_point(s_point(0, 0)).y.value, 5.0);
}

// A user may type 0 for the factor: the inverse then holds the algebra's non-finite
// reciprocal, and nothing stops.
TEST_F(SymTransformationsTest, AFactorOfZeroNeverCrashes)
{
    KRGObject held(new SymGDilatation(&algorithms, SymPoint(Int(1), Int(2)), Int(0)));
    auto& dilatation = static_cast<SymGDilatation&>(*held);
    const SymTransform& map = dilatation.GetTransform();
    const SymPoint image = map.Apply(SymPoint(Int(5), Int(5)));
    EXPECT_NEAR(Number(image.GetX()), 1.0, 1e-12);
    EXPECT_NEAR(Number(image.GetY()), 2.0, 1e-12);
    EXPECT_FALSE(std::isfinite(Number(map.InverseEntry(0, 0))) &&
                 Evaluated(map.InverseEntry(0, 0)).CachedValue().kind == KRReal::Finite);
    // Below 1e-8 the measured factor gives way to the value's cached number.
    EXPECT_DOUBLE_EQ(dilatation.GetNumericValue().value, 0.0);
    dilatation.SetValue(Int(2));
    dilatation.RebuildTransform();
    EXPECT_DOUBLE_EQ(dilatation.parameter.value, 2.0);
}

TEST_F(SymTransformationsTest, TheNumericValueIsMeasuredFromTheImagePairs)
{
    const SymScalar t = Var(L"t", 0.0);
    auto* rotation = Add(new SymGRotation(&algorithms, SymPoint(Int(0), Int(0)), t));
    gpoint* source = FreePoint(1, 0);
    gpoint* image = FreePoint(0, 1);
    engine.add_image_edges(rotation, source, image, 2);
    EXPECT_NEAR(rotation->GetNumericValue().value, kPi / 2, 1e-12);

    auto* dilatation = Add(new SymGDilatation(&algorithms, SymPoint(Int(0), Int(0)), Var(L"k", 1.0)));
    gpoint* far = FreePoint(3, 0);
    engine.add_image_edges(dilatation, source, far, 2);
    EXPECT_NEAR(dilatation->GetNumericValue().value, 3.0, 1e-12);

    // Setting the value reaches the expression's variable and the numeric angle.
    rotation->SetNumericValue(KRReal(0.5));
    EXPECT_DOUBLE_EQ(t.Node()->NumericValue().value, 0.5);
    EXPECT_DOUBLE_EQ(rotation->parameter.value, 0.5);
}

TEST_F(SymTransformationsTest, ATranslationTakesTheVectorAmongItsThreeDefinitionEnds)
{
    struct Case
    {
        const char* name;
        int vectorAt;  // 0 to 2; -1 for three points
    };
    for (const Case& c : {Case{"vector first", 0}, Case{"vector in the middle", 1}, Case{"vector last", 2},
                          Case{"no vector", -1}})
    {
        SCOPED_TRACE(c.name);
        gpoint* a = FreePoint(0, 0);
        gpoint* b = FreePoint(1, 2);
        auto* vector = Add(new gvector(a, b));
        auto* translation = Add(new SymGTranslation(&algorithms, SymVector(Int(1), Int(2))));
        gpoint* third = FreePoint(5, 5);
        gobject* ends[3] = {a, b, third};
        for (int i = 0; i < 3; ++i)
            Definition(translation, i == c.vectorAt ? vector : ends[i], 1);
        const std::unique_ptr<construction> step = Find(translation);
        if (c.vectorAt < 0)
        {
            // Nothing to take the vector from: no step rather than a step without a given.
            EXPECT_EQ(step, nullptr);
            continue;
        }
        const auto* byVector = dynamic_cast<const SymConstructTranslationV*>(step.get());
        ASSERT_NE(byVector, nullptr);
        EXPECT_EQ(byVector->vector_source.Get(), vector);
        EXPECT_EQ(byVector->transformation.Get(), translation);
    }
}

TEST_F(SymTransformationsTest, FreeTransformationsAndUnmatchedCounts)
{
    auto* translation = Add(new SymGTranslation(&algorithms, SymVector(Int(1), Int(2))));
    EXPECT_NE(dynamic_cast<SymNullTranslationConstruction*>(Find(translation).get()), nullptr);
    auto* reflection = Add(new SymGReflection(&algorithms, SymLine(Int(1), Int(0), Int(0))));
    auto* rotation = Add(new SymGRotation(&algorithms, SymPoint(Int(0), Int(0)), Int(1)));
    for (gobject* object : {static_cast<gobject*>(reflection), static_cast<gobject*>(rotation)})
    {
        const std::unique_ptr<construction> step = Find(object);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(DynamicType(step), typeid(null_construction));
    }
    // One definition edge of one degree of freedom matches no rule.
    gpoint* p = FreePoint(0, 0);
    Definition(translation, p, 1);
    Definition(rotation, p, 1);
    EXPECT_EQ(Find(translation), nullptr);
    EXPECT_EQ(Find(rotation), nullptr);
}

TEST_F(SymTransformationsTest, CentralTransformationsTakeTheirCentreFromTheDefinitionEdge)
{
    gpoint* centre = FreePoint(1, 1);
    auto* rotation = Add(new SymGRotation(&algorithms, SymPoint(Int(1), Int(1)), Int(1)));
    auto* dilatation = Add(new SymGDilatation(&algorithms, SymPoint(Int(1), Int(1)), Int(2)));
    for (gobject* object : {static_cast<gobject*>(rotation), static_cast<gobject*>(dilatation)})
    {
        Definition(object, centre, 2);
        const std::unique_ptr<construction> step = Find(object);
        const auto* fromCentre = dynamic_cast<const SymConstructCentralTransformP*>(step.get());
        ASSERT_NE(fromCentre, nullptr);
        EXPECT_EQ(fromCentre->centre_point.Get(), centre);
        EXPECT_EQ(fromCentre->transformation.Get(), object);
    }
    // An image edge first is no definition.
    auto* other = Add(new SymGRotation(&algorithms, SymPoint(Int(1), Int(1)), Int(1)));
    auto* image = new gimage(other, centre, 1, 2);
    Insert(image);
    EXPECT_EQ(Find(other), nullptr);
}

TEST_F(SymTransformationsTest, AReflectionFromItsMirrorLine)
{
    auto* line = Add(new gline(s_line(1, 0, 0)));
    auto* reflection = Add(new SymGReflection(&algorithms, SymLine(Int(1), Int(0), Int(0))));
    Definition(reflection, line, 2);
    const std::unique_ptr<construction> step = Find(reflection);
    const auto* fromLine = dynamic_cast<const SymConstructReflectionL*>(step.get());
    ASSERT_NE(fromLine, nullptr);
    EXPECT_EQ(fromLine->mirror.Get(), line);
}

TEST_F(SymTransformationsTest, AReflectionOfTwoPointsTakesPFromTheFirstEdgeOnlyWhenItIsTheSource)
{
    struct Case
    {
        const char* name;
        int firstRole, secondRole;
        bool pFromFirst;
    };
    const Case cases[] = {
        {"first edge to the source", 1, 0, true},
        {"second edge to the source", 0, 1, false},
        {"neither flag set", 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* reflection = Add(new SymGReflection(&algorithms, SymLine(Int(1), Int(0), Int(0))));
        gpoint* first = FreePoint(-1, 0);
        gpoint* second = FreePoint(1, 0);
        // An incidence list puts an edge before those of its own category already there.
        Insert(new gimage(reflection, second, c.secondRole, 2));
        Insert(new gimage(reflection, first, c.firstRole, 2));
        const std::unique_ptr<construction> step = Find(reflection);
        const auto* fromPoints = dynamic_cast<const SymConstructReflectionPP*>(step.get());
        ASSERT_NE(fromPoints, nullptr);
        EXPECT_EQ(fromPoints->point_a.Get(), c.pFromFirst ? first : second);
        EXPECT_EQ(fromPoints->point_b.Get(), c.pFromFirst ? second : first);
    }
    // An image edge to a line is not a pair of points.
    auto* reflection = Add(new SymGReflection(&algorithms, SymLine(Int(1), Int(0), Int(0))));
    Insert(new gimage(reflection, FreePoint(0, 0), 1, 2));
    Insert(new gimage(reflection, Add(new gline(s_line(0, 1, 0))), 0, 2));
    EXPECT_EQ(Find(reflection), nullptr);
}

} // namespace

}  // namespace file_SymTransformationsTest
