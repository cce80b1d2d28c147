#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/facade/TransformedObjectCreationHandler.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/Transformations.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymCongruences.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace file_CorvaneTransformsTest {

using namespace algebra_building;

namespace
{
constexpr double kPi = std::numbers::pi;
} // namespace

// The double and the fixture sit in the file's own namespace: the tests derived from the
// fixture are not in an anonymous one, and the combined test build warns when they derive
// from a type that is.

// Records what it is told and whether it knew the facade then.
class RecordingImages : public TransformedObjectCreationHandler
{
public:
    struct Report
    {
        gobject* image;
        gobject* owner;
        Corvane* facade;
    };
    std::vector<Report> reports;
    void created(const KRGObject& object, const KRGObject& owner) override
    {
        reports.push_back({object.Get(), owner.Get(), Facade()});
    }
};

struct Fixture : ::testing::Test
{
    Corvane facade;

    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), true); }
    // The incident edges of an object of the given type code, in incidence order.
    static std::vector<edge*> EdgesOf(const KRGObject& object, int code)
    {
        std::vector<edge*> found;
        gob_list_iterator walk(*object->incidence());
        while (gobject* e = walk.next())
            if (e->type_code() == code)
                found.push_back(static_cast<edge*>(e));
        return found;
    }
};

using CorvaneTransformsTest = Fixture;

namespace
{

TEST_F(CorvaneTransformsTest, CongruencesOfSegmentsSharingAnEndOrNot)
{
    const KRGObject a = Point(0, 0), b = Point(2, 0), c = Point(2, 3), d = Point(5, 5);
    const KRGObject ab = facade.AddSegment(a, b, true);
    const KRGObject bc = facade.AddSegment(b, c, true);
    const KRGObject cd = facade.AddSegment(c, d, true);

    const KRGObject three = facade.AddCongruence(ab, bc);
    ASSERT_TRUE(three);
    const auto* shared = dynamic_cast<const SymGCongruence3*>(three.Get());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->common_point, b.Get());
    EXPECT_EQ(shared->first_free_end, a.Get());
    EXPECT_EQ(shared->second_free_end, c.Get());
    EXPECT_EQ(shared->Algorithms(), facade.Algorithms());

    const KRGObject four = facade.AddCongruence(ab, cd);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->type_code(), graph_type::gcongruence4);
    EXPECT_NE(dynamic_cast<const SymGCongruence4*>(four.Get()), nullptr);
    EXPECT_GE(facade.GetObjectIndex(four), 0);

    // Refused: not two distinct segments.
    EXPECT_FALSE(facade.AddCongruence(ab, ab));
    EXPECT_FALSE(facade.AddCongruence(ab, a));
    EXPECT_FALSE(facade.AddCongruence(KRGObject(), cd));
}

TEST_F(CorvaneTransformsTest, ATranslationDependsOnItsVectorAndBothEnds)
{
    const KRGObject a = Point(0, 0), b = Point(2, 1), p = Point(5, 5);
    const KRGObject ab = facade.AddVector(a, b, true);
    const KRGObject translation = facade.AddTranslation(ab);
    ASSERT_TRUE(translation);
    EXPECT_EQ(translation->type_code(), graph_type::gtranslation);
    const std::vector<edge*> definitions = EdgesOf(translation, graph_type::gtransform_definition);
    ASSERT_EQ(definitions.size(), 3u);
    // Each edge goes before those already there.
    const gobject* ends[3] = {b.Get(), a.Get(), ab.Get()};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(definitions[i]->second_end, ends[i]);
        EXPECT_EQ(definitions[i]->dof(), 1);
    }

    // The plan takes the vector object's vector.
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    const s_point moved = static_cast<gtransform&>(*translation).get_transform().apply_to_point(s_point(5, 5));
    EXPECT_NEAR(moved.x.value, 7.0, 1e-12);
    EXPECT_NEAR(moved.y.value, 6.0, 1e-12);

    facade.RemoveObject(a, nullptr, true);
    EXPECT_LT(facade.GetObjectIndex(translation), 0);
    EXPECT_GE(facade.GetObjectIndex(p), 0);

    // Only a vector object gives a translation.
    EXPECT_FALSE(facade.AddTranslation(p));
    EXPECT_FALSE(facade.AddTranslation(KRGObject()));
}

TEST_F(CorvaneTransformsTest, AReflectionInALineAndTheImagesOfMarkedObjects)
{
    const KRGObject line = facade.AddLine(Int(1), Int(0), Int(-1), true);  // x = 1
    const KRGObject reflection = facade.AddReflection(line);
    ASSERT_TRUE(reflection);
    const std::vector<edge*> definitions = EdgesOf(reflection, graph_type::gtransform_definition);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[0]->second_end, line.Get());
    EXPECT_EQ(definitions[0]->dof(), 2);

    const KRGObject p = Point(3, 2), q = Point(0, 0), unmarked = Point(4, 4);
    facade.ClearMarks();
    Corvane::MarkObject(p);
    Corvane::MarkObject(q);
    RecordingImages handler;
    facade.TransformMarkedObjects(reflection, handler);
    EXPECT_EQ(handler.Facade(), nullptr);
    ASSERT_EQ(handler.reports.size(), 2u);
    EXPECT_EQ(handler.reports[0].owner, p.Get());
    EXPECT_EQ(handler.reports[1].owner, q.Get());
    for (const auto& report : handler.reports)
        EXPECT_EQ(report.facade, &facade);

    EXPECT_EQ(facade.ResolveConstraints(), 0);
    const s_point image = handler.reports[0].image->point();
    EXPECT_NEAR(image.x.value, -1.0, 1e-12);
    EXPECT_NEAR(image.y.value, 2.0, 1e-12);
    (void)unmarked;

    // Only lines and segments mirror.
    EXPECT_FALSE(facade.AddReflection(p));
}

// The first image of a point takes its name primed; a second image of the same point finds that
// name taken and is named as a new point is, so that no two points share a name.
TEST_F(CorvaneTransformsTest, ImagesOfOnePointUnderSeveralTransformationsTakeDistinctNames)
{
    const KRGObject a = Point(0, 0), b = Point(2, 0);
    ASSERT_EQ(a->name.AsString(), L"A");
    ASSERT_EQ(b->name.AsString(), L"B");
    const KRGObject line = facade.AddLine(Int(1), Int(0), Int(3), true); // x = -3
    const KRGObject centre = Point(0, 3), vector = facade.AddVector(Point(5, -2), Point(6, -1), true);
    const KRGObject maps[] = {facade.AddReflection(line), facade.AddRotation(centre, Real(std::numbers::pi / 2)),
                              facade.AddDilation(centre, Int(2)), facade.AddTranslation(vector)};
    std::vector<std::wstring> names;
    for (const KRGObject& map : maps)
    {
        ASSERT_TRUE(map);
        facade.ClearMarks();
        Corvane::MarkObject(a);
        Corvane::MarkObject(b);
        RecordingImages handler;
        facade.TransformMarkedObjects(map, handler);
        ASSERT_EQ(handler.reports.size(), 2u);
        for (const auto& report : handler.reports)
            names.push_back(report.image->name.AsString());
    }
    EXPECT_EQ(names[0], L"A'");
    EXPECT_EQ(names[1], L"B'");
    std::set<std::wstring> points;
    gob_list_iterator walk(facade.Solver().objects);
    std::size_t count = 0;
    while (gobject* object = walk.next_raw())
        if (object->type_code() == graph_type::gpoint)
        {
            points.insert(object->name.AsString());
            ++count;
        }
    EXPECT_EQ(points.size(), count) << "every point has a name of its own";
    // The later images are named as new points: single capitals after those taken.
    for (std::size_t k = 2; k < names.size(); ++k)
        EXPECT_EQ(names[k].size(), 1u) << testing::PrintToString(names[k]);
    EXPECT_EQ(facade.ResolveConstraints(), 0);
}

// Removing one end of a reflected segment: the end, the segment and their images go; the
// other end stays, used by its own image, and so does that image and the reflection.
TEST_F(CorvaneTransformsTest, RemovingAnEndOfAnImagedSegmentTakesItsImagesAndKeepsTheOtherEnd)
{
    const KRGObject a = Point(0, 0), b = Point(2, 0);
    const KRGObject ab = facade.AddSegment(a, b, true);
    const KRGObject reflection = facade.AddReflection(facade.AddLine(Int(1), Int(0), Int(3), true));
    facade.ClearMarks();
    for (const KRGObject& object : {a, b, ab})
        Corvane::MarkObject(object);
    RecordingImages handler;
    facade.TransformMarkedObjects(reflection, handler);
    facade.ClearMarks();
    std::map<gobject*, gobject*> imageOf;
    for (const auto& report : handler.reports)
        imageOf[report.owner] = report.image;
    ASSERT_EQ(imageOf.size(), 3u);
    ASSERT_EQ(facade.ResolveConstraints(), 0);

    struct Removed : KRGObjectNotificationHandler
    {
        void notify(const KRGObject& object) override { gone.insert(object.Get()); }
        std::set<gobject*> gone;
    } removed;
    facade.RemoveObject(a, &removed, true);
    for (gobject* object : {a.Get(), ab.Get(), imageOf[a.Get()], imageOf[ab.Get()]})
        EXPECT_EQ(removed.gone.count(object), 1u) << object->name.AsString();
    for (gobject* object : {b.Get(), imageOf[b.Get()], reflection.Get()})
        EXPECT_EQ(removed.gone.count(object), 0u) << object->name.AsString();
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    // The image still follows its source.
    EXPECT_NEAR(imageOf[b.Get()]->point().x.value, -8.0, 1e-9);
}

TEST_F(CorvaneTransformsTest, ImageLinksFromADocumentAreCheckedBeforeUse)
{
    const KRGObject line = facade.AddLine(Int(1), Int(0), Int(0), true);
    const KRGObject reflection = facade.AddReflection(line);
    const KRGObject p = Point(1, 1), q = Point(-1, 1);
    Corvane stranger;
    const KRGObject elsewhere = stranger.AddPoint(Real(0), Real(0), false);
    struct Case
    {
        const char* name;
        KRGObject transformation, source, image;
    };
    const Case refused[] = {
        {"no transformation", p, q, p},
        {"null source", reflection, KRGObject(), q},
        {"the same object twice", reflection, p, p},
        {"the transformation itself", reflection, reflection, q},
        {"an object of another facade", reflection, p, elsewhere},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(facade.AddTransformImage(c.transformation, c.source, c.image));
        EXPECT_TRUE(EdgesOf(reflection, graph_type::gimage).empty());
    }

    ASSERT_TRUE(facade.AddTransformImage(reflection, p, q));
    const std::vector<edge*> images = EdgesOf(reflection, graph_type::gimage);
    ASSERT_EQ(images.size(), 2u);
    const auto* toImage = static_cast<const gimage*>(images[0]);
    const auto* toSource = static_cast<const gimage*>(images[1]);
    EXPECT_EQ(toSource->second_end, p.Get());
    EXPECT_EQ(toSource->is_source, 1);
    EXPECT_EQ(toImage->second_end, q.Get());
    EXPECT_EQ(toImage->is_source, 0);
    EXPECT_EQ(toSource->pair, toImage);
    EXPECT_EQ(toImage->pair, toSource);
    EXPECT_EQ(toSource->dof(), 2);
}

TEST_F(CorvaneTransformsTest, ImagesUnderRotationsAndDilatationsCarryTheirSymbolicValues)
{
    struct Case
    {
        const char* name;
        bool rotation;
        SymScalar value;
        double x, y;  // the image of (3, 1) about (1, 1)
    };
    const Case cases[] = {
        {"rotation by pi/2", true, Pi() / Int(2), 1, 3},
        {"dilatation by 3", false, Int(3), 7, 1},
        // Typed by a user: everything lands on the centre, nothing stops.
        {"dilatation by 0", false, Int(0), 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Corvane own;
        const KRGObject centre = own.AddPoint(Int(1), Int(1), true);
        const KRGObject transformation = c.rotation ? own.AddRotation(centre, c.value) : own.AddDilation(centre, c.value);
        ASSERT_TRUE(transformation);
        const std::vector<edge*> definitions = EdgesOf(transformation, graph_type::gtransform_definition);
        ASSERT_EQ(definitions.size(), 1u);
        EXPECT_EQ(definitions[0]->second_end, centre.Get());
        EXPECT_EQ(definitions[0]->dof(), 2);

        const KRGObject p = own.AddPoint(Int(3), Int(1), true);
        own.ClearMarks();
        Corvane::MarkObject(p);
        RecordingImages handler;
        own.TransformMarkedObjects(transformation, handler);
        ASSERT_EQ(handler.reports.size(), 1u);
        own.ResolveConstraints();
        const gobject* image = handler.reports[0].image;
        EXPECT_NEAR(image->point().x.value, c.x, 1e-12);
        EXPECT_NEAR(image->point().y.value, c.y, 1e-12);
        const SymPoint symbolic = SymbolicPointOf(image);
        EXPECT_NEAR(Evaluated(symbolic.GetX()).CachedValue().value, c.x, 1e-12);
        EXPECT_NEAR(Evaluated(symbolic.GetY()).CachedValue().value, c.y, 1e-12);
    }
    // Only a point is a centre.
    Corvane own;
    const KRGObject line = own.AddLine(Int(1), Int(0), Int(0), false);
    EXPECT_FALSE(own.AddRotation(line, Int(1)));
    EXPECT_FALSE(own.AddDilation(KRGObject(), Int(1)));
}

TEST_F(CorvaneTransformsTest, ANewVariableStartsWhereTheTransformationShows)
{
    const KRGObject centre = Point(0, 0);
    struct Case
    {
        const char* name;
        bool rotation;
        const wchar_t* variable;  // null for a constant
        SymScalar value;
        double start;
    };
    const Case cases[] = {
        {"rotation by t", true, L"t", Var(L"t", 0.3), kPi / 2},
        {"dilatation by k", false, L"k", Var(L"k", 0.3), 2.0},
        {"rotation by pi/4", true, nullptr, Pi() / Int(4), kPi / 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int variablesBefore = CountVariableVertices(facade.Variables().objects);
        const KRGObject transformation =
            c.rotation ? facade.AddRotation(centre, c.value) : facade.AddDilation(centre, c.value);
        ASSERT_TRUE(transformation);
        auto& central = dynamic_cast<SymGCentralTransform&>(*transformation);
        EXPECT_EQ(transformation->HasExpressionVertex(), c.variable != nullptr);
        EXPECT_NEAR(central.GetValue().CachedValue().value, c.start, 1e-12);
        EXPECT_NEAR(static_cast<gcentral_transform&>(*transformation).parameter.value, c.start, 1e-12);
        if (c.variable)
        {
            SymScalar registered;
            ASSERT_TRUE(facade.Variables().FindVariableByText(c.variable, registered));
            EXPECT_NEAR(registered.CachedValue().value, c.start, 1e-12);
        }
        else
        {
            EXPECT_EQ(CountVariableVertices(facade.Variables().objects), variablesBefore);
        }
    }
}

TEST_F(CorvaneTransformsTest, ANewValueKeepsTheCurrentAngleInItsVariable)
{
    const KRGObject centre = Point(0, 0);
    const KRGObject rotation = facade.AddRotation(centre, Var(L"t", 0.0));
    auto& central = dynamic_cast<SymGCentralTransform&>(*rotation);
    // The figure turned to 1.2 (as an edit of the angle leaves it): the variable follows.
    central.SetNumericValue(KRReal(1.2));
    facade.InvalidateVariables();
    facade.ResolveConstraints();
    ASSERT_NEAR(central.GetValue().CachedValue().value, 1.2, 1e-12);

    facade.SetTransformValue(rotation, Var(L"s", 0.0));
    SymScalar s;
    ASSERT_TRUE(facade.Variables().FindVariableByText(L"s", s));
    EXPECT_NEAR(s.CachedValue().value, 1.2, 1e-12);
    EXPECT_EQ(Text(central.GetValue()), L"s");
    EXPECT_TRUE(rotation->HasExpressionVertex());
    EXPECT_FALSE(facade.Solver().changed);

    // A constant unties the value: the old variable's vertex no longer drives it.
    facade.SetTransformValue(rotation, Pi() / Int(3));
    EXPECT_FALSE(rotation->HasExpressionVertex());
    EXPECT_NEAR(static_cast<gcentral_transform&>(*rotation).parameter.value, kPi / 3, 1e-12);
    facade.UpdateVariables(true);
    EXPECT_NEAR(central.GetValue().CachedValue().value, kPi / 3, 1e-12);

    // A dilatation's factor may become 0: nothing stops.
    const KRGObject dilatation = facade.AddDilation(centre, Int(2));
    facade.SetTransformValue(dilatation, Int(0));
    EXPECT_DOUBLE_EQ(static_cast<gcentral_transform&>(*dilatation).parameter.value, 0.0);
}

TEST_F(CorvaneTransformsTest, ATranslationsValueIsNotChangedAndNothingResolves)
{
    const KRGObject a = Point(0, 0), b = Point(1, 1);
    const KRGObject translation = facade.AddTranslation(facade.AddVector(a, b, false));
    const KRGObject reflection = facade.AddReflection(facade.AddLine(Int(1), Int(0), Int(0), false));
    facade.ResolveConstraints();
    for (const KRGObject& object : {translation, reflection})
    {
        facade.Solver().changed = true;
        facade.SetTransformValue(object, Int(3));
        EXPECT_TRUE(facade.Solver().changed);
    }
    EXPECT_NEAR(static_cast<gtransform&>(*translation).get_transform().apply_to_point(s_point(0, 0)).x.value,
                1.0, 1e-12);
}

} // namespace

TEST_F(CorvaneTransformsTest, AFigureWithACongruenceResolves)
{
    const KRGObject a = Point(0, 0), b = Point(3, 4), c = Point(10, 0), d = Point(15, 0);
    const KRGObject ab = facade.AddSegment(a, b, true);
    const KRGObject cd = facade.AddSegment(c, d, true);
    ASSERT_TRUE(facade.AddCongruence(ab, cd));
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    EXPECT_FALSE(facade.Solver().changed);
    EXPECT_NEAR(std::hypot(d->point().x.value - c->point().x.value, d->point().y.value - c->point().y.value), 5.0,
                1e-9);
}

}  // namespace file_CorvaneTransformsTest
