// The classification of item groups into selection-type codes, and the tests the commands ask
// of it.

#include "document/model/ktSelectionType.h"

#include "document/items/ktItems.h"
#include "engine/testing/FacadeFigure.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktSelectionTypeTest {

namespace
{
using Group = std::vector<std::shared_ptr<ktItem>>;
using Codes = std::set<std::int32_t>;

ktSelectionType Classify(const Group& group)
{
    ktFindSelectionTypeVisitor visitor;
    for (const auto& item : group)
        item->Accept(visitor, item);
    ktSelectionType type;
    visitor.Classify(type);
    return type;
}

std::shared_ptr<ktItem> Point()
{
    return std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(0, 0))));
}
std::shared_ptr<ktItem> Axis()
{
    return std::make_shared<ktLineAxis>(KRGObject(), 0);
}
template <class Item>
std::shared_ptr<ktItem> Make()
{
    return std::make_shared<Item>();
}
// A box in a 10 x 10 rectangle without an engine anchor.
template <class Item, class... Data>
std::shared_ptr<ktItem> Box(Data... data)
{
    return std::make_shared<Item>(0, 0, 10, 10, KRGObject(), data...);
}
template <class Constraint>
std::shared_ptr<ktItem> Valued(bool unlocked)
{
    auto constraint = std::make_shared<Constraint>();
    constraint->SetConstraintFlag(unlocked);
    return constraint;
}

// A polygon of four points whose first and third sides run along arcs of two circles.
struct ArcSidedPolygon : FacadeFigure
{
    // An arc of the circle about the centre, with the two points joined to it as its ends.
    KRGObject ArcThrough(const KRGObject& centre, const KRGObject& first, const KRGObject& second)
    {
        bool added = false;
        const KRGObject arc = facade.AddArc(facade.AddCircle(centre, first, false), added);
        EXPECT_TRUE(added);
        EXPECT_TRUE(facade.AddCurveApproximationPoint(first, arc, 0));
        EXPECT_TRUE(facade.AddCurveApproximationPoint(second, arc, 1));
        return arc;
    }
    std::shared_ptr<ktItem> Make()
    {
        const KRGObject a = Point(1, 0), b = Point(0, 1), c = Point(-1, 0), d = Point(0, -1);
        const KRGObject first = ArcThrough(Point(0, 0), a, b);
        const KRGObject second = ArcThrough(Point(0, 0), c, d);
        auto* polygon = new SymGCurvilinearPolygon(facade.Algorithms());
        const KRGObject held = Add(polygon);
        const KRGObject sides[] = {KRGObject(polygon->make_curve_side(a.Get(), b.Get(), first.Get())),
                                   KRGObject(polygon->make_plain_side(b.Get(), c.Get())),
                                   KRGObject(polygon->make_curve_side(c.Get(), d.Get(), second.Get())),
                                   KRGObject(polygon->make_plain_side(d.Get(), a.Get()))};
        for (const KRGObject& side : sides)
            polygon->sides.append(side.Get());
        return std::make_shared<ktPolygon>(held);
    }
};
} // namespace

TEST(SelectionType, GroupsAreClassifiedIntoTheirCodes)
{
    ArcSidedPolygon arcSided;
    const struct
    {
        const char* name;
        std::function<Group()> group;
        Codes codes;
        std::int32_t arcCount = 0;
        std::int32_t ngonCount = 0;
    } cases[] = {
        {"nothing", [] { return Group{}; }, {1}},
        {"one point", [] { return Group{Point()}; }, {30, 2}},
        {"two points", [] { return Group{Point(), Point()}; }, {30, 11}},
        {"three points", [] { return Group{Point(), Point(), Point()}; }, {30, 16}},
        {"four points: no count rule beyond three items", [] { return Group{Point(), Point(), Point(), Point()}; },
         {30}},
        {"one segment", [] { return Group{Make<ktLineSegment>()}; }, {30, 25, 26, 3, 11}},
        {"one vector", [] { return Group{Make<ktVector>()}; }, {30, 25, 26, 3, 7, 11}},
        {"one infinite line", [] { return Group{Make<ktLineInfinite>()}; }, {30, 3}},
        {"one axis", [] { return Group{Axis()}; }, {30, 40, 39}},
        {"two axes", [] { return Group{Axis(), Axis()}; }, {30, 40, 39}},
        {"an axis and a line", [] { return Group{Axis(), Make<ktLine>()}; }, {30, 40, 12}},
        {"a segment and a line", [] { return Group{Make<ktLineSegment>(), Make<ktLine>()}; }, {30, 12, 29}},
        {"two segments", [] { return Group{Make<ktLineSegment>(), Make<ktVector>()}; }, {30, 25, 26, 13, 12}},
        {"three segments", [] { return Group{Make<ktLineSegment>(), Make<ktLineSegment>(), Make<ktLineSegment>()}; },
         {30, 25, 26, 18, 17}},
        {"two points and a line", [] { return Group{Point(), Make<ktLine>(), Point()}; }, {30, 29}},
        {"two points and a segment", [] { return Group{Point(), Make<ktLineSegment>(), Point()}; }, {30, 16}},
        {"a point and a segment", [] { return Group{Point(), Make<ktLineSegment>()}; }, {30, 19, 16}},
        {"a point and an axis", [] { return Group{Point(), Axis()}; }, {30, 40, 19}},
        {"a point and a circle", [] { return Group{Point(), Make<ktCircle>()}; }, {30, 20, 21}},
        {"a point and a conic", [] { return Group{Make<ktConic>(), Point()}; }, {30, 20, 22}},
        {"a point and a locus", [] { return Group{Point(), Make<ktLocus>()}; }, {30, 20}},
        {"a point and a polygon", [] { return Group{Point(), Make<ktPolygon>()}; }, {30, 23}},
        {"a line and a circle", [] { return Group{Make<ktLine>(), Make<ktCircle>()}; }, {30, 24, 27}},
        {"a line and a conic", [] { return Group{Make<ktLine>(), Make<ktConic>()}; }, {30, 24, 28}},
        {"a segment and a function", [] { return Group{Make<ktLineSegment>(), Make<ktCartesianFunction>()}; },
         {30, 24}},
        {"two circles", [] { return Group{Make<ktCircle>(), Make<ktCircle>()}; }, {30, 14}},
        {"two conics", [] { return Group{Make<ktConic>(), Make<ktConic>()}; }, {30, 15}},
        {"one circle", [] { return Group{Make<ktCircle>()}; }, {30, 4}},
        {"one conic", [] { return Group{Make<ktConic>()}; }, {30, 35, 5}},
        {"one locus", [] { return Group{Make<ktLocus>()}; }, {30, 6, 9}},
        {"one polar function", [] { return Group{Make<ktPolarFunction>()}; }, {30, 9}},
        {"one arc", [] { return Group{Make<ktArc>()}; }, {30, 10}, 1},
        {"one polygon", [] { return Group{Make<ktPolygon>()}; }, {30, 8}},
        {"a polygon with two arc sides", [&] { return Group{arcSided.Make()}; }, {30, 8}, 2},
        {"one n-gon", [] { return Group{Make<ktNgon>()}; }, {26, 35, 34}, 0, 1},
        {"one curve approximation", [] { return Group{Make<ktCurveApproximation>()}; }, {25, 35, 33}},
        {"one envelope", [] { return Group{Make<ktEnvelope>()}; }, {36}},
        {"one table", [] { return Group{Box<ktTableBox>(-1, nullptr)}; }, {32}},
        {"one plot", [] { return Group{Box<ktPlotBox>(-1, nullptr)}; }, {31}},
        {"one text", [] { return Group{Box<ktText>()}; }, {51}},
        {"one picture", [] { return Group{Box<ktPicture>()}; }, {51}},
        {"one label", [] { return Group{Make<ktLabel>()}; }, {51}},
        {"one expression", [] { return Group{Make<ktExpression>()}; }, {35}},
        {"a point and an expression", [] { return Group{Point(), Make<ktExpression>()}; }, {51}},
        {"one distance measure", [] { return Group{Make<ktDistanceMeasure>()}; }, {35, 37}},
        {"two distance measures", [] { return Group{Make<ktDistanceMeasure>(), Make<ktDistanceMeasure>()}; }, {38}},
        {"an angle and an area measure", [] { return Group{Make<ktAngleMeasure>(), Make<ktAreaMeasure>()}; }, {38}},
        {"one arc-distance measure: not a measure here", [] { return Group{Make<ktArcDistanceMeasure>()}; }, {35}},
        {"one differential equation", [] { return Group{Make<ktDifferentialEquation>()}; }, {35, 37, 47}},
        {"one function-equation measure", [] { return Group{Make<ktFunctionEquationMeasure>()}; }, {35, 37, 47}},
        {"one pin-reaction measure", [] { return Group{Make<ktPinReactionMeasure>()}; }, {35, 37, 46}},
        {"one reaction-force measure", [] { return Group{Make<ktReactionForceMeasure>()}; }, {35, 46}},
        {"one unlocked distance constraint", [] { return Group{Valued<ktDistanceConstraint>(true)}; }, {35, 50, 42}},
        {"one locked circle-radius constraint", [] { return Group{Valued<ktCircleRadiusConstraint>(false)}; },
         {35, 49, 42}},
        {"one point proportionality", [] { return Group{Make<ktPointProportional>()}; }, {35, 49, 42}},
        {"one locked coordinate constraint", [] { return Group{Valued<ktCoordinateConstraint>(false)}; },
         {35, 49, 43}},
        {"one unlocked direction constraint", [] { return Group{Valued<ktDirectionConstraint>(true)}; },
         {35, 50, 44}},
        {"two unlocked angle constraints", [] { return Group{Valued<ktAngleConstraint>(true),
                                                             Valued<ktAngleConstraint>(true)}; }, {50}},
        {"a locked and an unlocked constraint",
         [] { return Group{Valued<ktDistanceConstraint>(false), Valued<ktDistanceConstraint>(true)}; }, {51}},
        {"one incidence", [] { return Group{Make<ktIncidence>()}; }, {35, 45}},
        {"one temporary incidence", [] { return Group{Make<ktTempIncidence>()}; }, {35, 45}},
        {"one linear spring-damper-actuator", [] { return Group{Make<ktSpringDamperActuatorLinear>()}; }, {35, 41}},
        {"one parallel constraint: counted only in the total",
         [] { return Group{std::make_shared<ktParallelConstraint>(KRGObject())}; }, {35}},
        {"one distance annotation", [] { return Group{Make<ktDistanceAnnotation>()}; }, {35}},
        {"one rotation", [] { return Group{Make<ktRotation>()}; }, {35}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktSelectionType type = Classify(c.group());
        EXPECT_EQ(type.GetCodes(), c.codes);
        EXPECT_EQ(type.arcCount, c.arcCount);
        EXPECT_EQ(type.ngonCount, c.ngonCount);
        // Every code of the set is listed, and the list holds nothing else.
        EXPECT_EQ(Codes(type.GetCodeList().begin(), type.GetCodeList().end()), c.codes);
    }
}

TEST(SelectionType, TheCodeListKeepsTheOrderOfAddingAndRepeats)
{
    // The axis rule adds 40 before the one-item rules add 39 and 40 again.
    const ktSelectionType axis = Classify({Axis()});
    EXPECT_EQ(axis.GetCodeList(), (std::vector<std::int32_t>{30, 40, 39, 40}));
    EXPECT_TRUE(axis.StartsWithGeometry());

    EXPECT_EQ(Classify({Make<ktLineSegment>()}).GetCodeList(), (std::vector<std::int32_t>{30, 25, 26, 3, 11}));
    // A lone n-gon is no geometric object by the first code: the one-item rule comes first.
    const ktSelectionType ngon = Classify({Make<ktNgon>()});
    EXPECT_EQ(ngon.GetCodeList(), (std::vector<std::int32_t>{35, 26, 34}));
    EXPECT_FALSE(ngon.StartsWithGeometry());
    // Curve approximations without other geometry start with 25, which counts as geometry.
    const ktSelectionType chains = Classify({Make<ktCurveApproximation>(), Make<ktCurveApproximation>()});
    EXPECT_EQ(chains.GetCodeList(), (std::vector<std::int32_t>{25}));
    EXPECT_TRUE(chains.StartsWithGeometry());
    EXPECT_FALSE(Classify({}).StartsWithGeometry());
    EXPECT_FALSE(Classify({Make<ktDistanceMeasure>()}).StartsWithGeometry());
}

TEST(SelectionType, ClearingEmptiesTheCodesAndKeepsTheCounts)
{
    ktSelectionType type = Classify({Make<ktArc>()});
    type.Clear();
    EXPECT_TRUE(type.IsEmpty());
    EXPECT_TRUE(type.GetCodeList().empty());
    EXPECT_EQ(type.arcCount, 1);
}

TEST(SelectionType, ClassifyingAgainReplacesThePreviousAnswer)
{
    ktSelectionType type = Classify({Make<ktArc>()});
    ktFindSelectionTypeVisitor visitor;
    const auto point = Point();
    point->Accept(visitor, point);
    EXPECT_EQ(&visitor.Classify(type), &type);
    EXPECT_EQ(type.GetCodes(), (Codes{30, 2}));
    EXPECT_EQ(type.arcCount, 0);
}

TEST(SelectionType, ClassifyingArgumentsSkipsExpiredHandles)
{
    const auto a = Point();
    const auto b = Point();
    std::weak_ptr<ktItem> gone;
    {
        const auto segment = Make<ktLineSegment>();
        gone = segment;
    }
    ktSelectionType type;
    EXPECT_EQ(ClassifyItems(type, a).GetCodes(), (Codes{30, 2}));
    EXPECT_EQ(ClassifyItems(type, a, gone).GetCodes(), (Codes{30, 2}));
    EXPECT_EQ(ClassifyItems(type, gone, b).GetCodes(), (Codes{30, 2}));
    EXPECT_EQ(ClassifyItems(type, a, b).GetCodes(), (Codes{30, 11}));
    EXPECT_EQ(ClassifyItems(type, a, gone, b).GetCodes(), (Codes{30, 11}));
    EXPECT_EQ(ClassifyItems(type, a, b, a).GetCodes(), (Codes{30, 16}));
    EXPECT_EQ(ClassifyItems(type, gone).GetCodes(), (Codes{1}));
}

TEST(SelectionType, TheCommandsTestsReadTheCodes)
{
    ArcSidedPolygon arcSided;
    using Test = std::function<bool(const ktSelectionType&)>;
    const Test arcFree = SelectionIsArcFreeGeometry;
    const Test envelope = SelectionAllowsEnvelope;
    const Test velocity = SelectionAllowsVelocityAcceleration;
    const Test congruence = SelectionAllowsCongruenceAnnotation;
    const Test forceAnywhere = [](const ktSelectionType& type) { return SelectionAllowsAppliedForce(type, false); };
    const Test forceAtPoint = [](const ktSelectionType& type) { return SelectionAllowsAppliedForce(type, true); };
    const struct
    {
        const char* name;
        Test test;
        std::function<Group()> group;
        bool expected;
    } cases[] = {
        {"two points are arc-free geometry", arcFree, [] { return Group{Point(), Point()}; }, true},
        {"a polygon with arc sides is not", arcFree, [&] { return Group{arcSided.Make()}; }, false},
        {"a plain polygon is", arcFree, [] { return Group{Make<ktPolygon>()}; }, true},
        {"an arc is not", arcFree, [] { return Group{Point(), Make<ktArc>()}; }, false},
        {"an n-gon is not", arcFree, [] { return Group{Make<ktNgon>()}; }, false},
        {"a measure is not", arcFree, [] { return Group{Make<ktDistanceMeasure>()}; }, false},
        {"geometry allows an envelope", envelope, [] { return Group{Point(), Make<ktCircle>()}; }, true},
        {"an axis forbids it", envelope, [] { return Group{Axis(), Make<ktLine>()}; }, false},
        {"a text forbids it", envelope, [] { return Group{Point(), Box<ktText>()}; }, false},
        {"a measure allows velocity", velocity, [] { return Group{Make<ktAngleMeasure>()}; }, true},
        {"a vector allows velocity", velocity, [] { return Group{Make<ktVector>()}; }, true},
        {"an equation does not", velocity, [] { return Group{Make<ktDifferentialEquation>()}; }, false},
        {"a reaction does not", velocity, [] { return Group{Make<ktPinReactionMeasure>()}; }, false},
        {"one segment allows a congruence annotation", congruence, [] { return Group{Make<ktLineSegment>()}; },
         true},
        {"one infinite line does not", congruence, [] { return Group{Make<ktLineInfinite>()}; }, false},
        {"a vector takes a force", forceAnywhere, [] { return Group{Make<ktVector>()}; }, true},
        {"unless only a point may", forceAtPoint, [] { return Group{Make<ktVector>()}; }, false},
        {"a point always takes one", forceAtPoint, [] { return Group{Point()}; }, true},
        {"two points allow a distance", SelectionAllowsDistance, [] { return Group{Point(), Point()}; }, true},
        {"a point and a segment allow a distance", SelectionAllowsDistance,
         [] { return Group{Point(), Make<ktLineSegment>()}; }, true},
        {"a circle and a point do not", SelectionAllowsDistance, [] { return Group{Point(), Make<ktCircle>()}; },
         false},
        {"a line and a conic intersect", SelectionAllowsIntersection,
         [] { return Group{Make<ktLine>(), Make<ktConic>()}; }, true},
        {"a point and a circle allow tangents", SelectionAllowsTangencyGenerator,
         [] { return Group{Point(), Make<ktCircle>()}; }, true},
        {"a line and a locus allow a tangency", SelectionAllowsTangency,
         [] { return Group{Make<ktLine>(), Make<ktLocus>()}; }, true},
        {"but no tangency constraint", SelectionAllowsTangencyConstraint,
         [] { return Group{Make<ktLine>(), Make<ktLocus>()}; }, false},
        {"a conic has an area", SelectionAllowsArea, [] { return Group{Make<ktConic>()}; }, true},
        {"but no perimeter", SelectionAllowsPerimeter, [] { return Group{Make<ktConic>()}; }, false},
        {"a locked length constraint has a value", SelectionHasValuedConstraint,
         [] { return Group{Valued<ktDistanceConstraint>(false)}; }, true},
        {"an incidence allows a reaction force", SelectionAllowsReactionForce,
         [] { return Group{Make<ktIncidence>()}; }, true},
        {"a point and a polygon allow a pin reaction", SelectionAllowsPinReaction,
         [] { return Group{Point(), Make<ktPolygon>()}; }, true},
        {"a vector allows a coefficient measure", SelectionAllowsCoefficientMeasure,
         [] { return Group{Make<ktVector>()}; }, true},
        {"a segment does not", SelectionAllowsCoefficientMeasure, [] { return Group{Make<ktLineSegment>()}; }, false},
        {"a function allows an equation measure", SelectionAllowsEquationMeasure,
         [] { return Group{Make<ktParametricCurve>()}; }, true},
        {"but no equation constraint", SelectionAllowsEquationConstraint,
         [] { return Group{Make<ktParametricCurve>()}; }, false},
        {"three lines may be parallel", SelectionAllowsParallelConstraint,
         [] { return Group{Make<ktLine>(), Make<ktLine>(), Make<ktLineSegment>()}; }, true},
        {"a point may lie on a conic", SelectionAllowsIncidence, [] { return Group{Point(), Make<ktConic>()}; }, true},
        {"two points have a distance to measure", SelectionAllowsDistanceMeasure,
         [] { return Group{Point(), Point()}; }, true},
        {"a point and a segment have one", SelectionAllowsDistanceMeasure,
         [] { return Group{Point(), Make<ktLineSegment>()}; }, true},
        {"two lines have none", SelectionAllowsDistanceMeasure, [] { return Group{Make<ktLine>(), Make<ktLine>()}; },
         false},
        {"two lines take a spring", SelectionAllowsSpringDamperActuator,
         [] { return Group{Make<ktLine>(), Make<ktLine>()}; }, true},
        {"a point and a line take none", SelectionAllowsSpringDamperActuator,
         [] { return Group{Point(), Make<ktLine>()}; }, false},
        {"points and lines can be imaged", SelectionAllowsTransform,
         [] { return Group{Point(), Make<ktLine>(), Make<ktCircle>()}; }, true},
        {"a lone n-gon cannot", SelectionAllowsTransform, [] { return Group{Make<ktNgon>()}; }, false},
        {"a polygon with arc sides cannot", SelectionAllowsTransform, [&] { return Group{arcSided.Make()}; }, false},
        {"a length constraint takes a motor", SelectionAllowsVelocityAccelerationInput,
         [] { return Group{Valued<ktDistanceConstraint>(false)}; }, true},
        {"a point takes none", SelectionAllowsVelocityAccelerationInput, [] { return Group{Point()}; }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.test(Classify(c.group())), c.expected);
    }
}

} // namespace file_ktSelectionTypeTest
