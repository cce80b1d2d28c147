// The constraints without a value on real engine objects: the midpoint and perpendicular
// bisector tests, the perpendicularity items' between-tests with a line gone, the tangency's
// curves and the point where they touch, and the parallel mark's shared tic count.

#include "ItemBuilding.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/testing/FacadeFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace file_ktConstraintItemsTest {

// ---------------------------------------------------------------------------------------
// Midpoint and perpendicular bisector

// Points A and B, the object C they define and an unrelated object D.
struct DerivedCase
{
    const char* name;
    std::function<KRGObject(const KRGObject&, const KRGObject&, const KRGObject&)> make;
    std::function<std::shared_ptr<ktItem>(const KRGObject&)> item;
    std::function<bool(const ktItem&, const KRGObject&, const KRGObject&, const KRGObject&)> isDefinedBy;
    std::function<KRGObject(const ktItem&, int)> part;
};

// The case of the constraint item Constraint over the engine's derived object Object.
template <class Constraint, class Object>
DerivedCase CaseOf(const char* name)
{
    return {name, [](const KRGObject& a, const KRGObject& b, const KRGObject& c) {
                return KRGObject(new Object(a.Get(), b.Get(), c.Get()));
            },
            [](const KRGObject& o) { return std::make_shared<Constraint>(o); },
            [](const ktItem& i, const KRGObject& a, const KRGObject& b, const KRGObject& c) {
                return static_cast<const Constraint&>(i).IsDefinedBy(a, b, c);
            },
            [](const ktItem& i, int n) {
                const auto& m = static_cast<const Constraint&>(i);
                return n == 0 ? m.GetFirstPoint() : n == 1 ? m.GetSecondPoint() : m.GetConstructedObject();
            }};
}

std::vector<DerivedCase> DerivedCases()
{
    return {
        CaseOf<ktMidpointConstraint, gmidpoint>("midpoint"),
        CaseOf<ktPerpendicularBisectorConstraint, gperpendicular_bisector>("perpendicular bisector"),
    };
}

TEST(DerivedConstraints, DefiningPointsMatchInEitherOrderAndTheThirdObjectMustBeTheirs)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(4, 0);
    const KRGObject c = MakePoint(2, 0);
    const KRGObject d = MakePoint(9, 9);
    for (const DerivedCase& family : DerivedCases())
    {
        SCOPED_TRACE(family.name);
        const std::shared_ptr<ktItem> item = family.item(family.make(a, b, c));
        struct Query
        {
            const char* name;
            KRGObject a, b, c;
            bool expected;
        };
        const Query queries[] = {
            {"given order, no third object", a, b, {}, true},
            {"swapped, no third object", b, a, {}, true},
            {"swapped, its own third object", b, a, c, true},
            {"a third object that is not its own", a, b, d, false},
            {"first point empty", {}, b, {}, false},
            {"second point empty", a, {}, {}, false},
            {"another pair", a, d, {}, false},
        };
        for (const Query& query : queries)
        {
            SCOPED_TRACE(query.name);
            EXPECT_EQ(family.isDefinedBy(*item, query.a, query.b, query.c), query.expected);
        }
        EXPECT_EQ(family.part(*item, 0), a);
        EXPECT_EQ(family.part(*item, 1), b);
        EXPECT_EQ(family.part(*item, 2), c);
    }
}

TEST(DerivedConstraints, ReferencedItemsAreFirstSecondAndConstructedWithGapsKept)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(4, 0);
    const KRGObject c = MakePoint(2, 0);
    const auto itemA = std::make_shared<ktPoint>(a);
    const auto itemC = std::make_shared<ktPoint>(c);
    MapLookup lookup;
    lookup.Register(itemA);
    lookup.Register(itemC);
    for (const DerivedCase& family : DerivedCases())
    {
        SCOPED_TRACE(family.name);
        std::vector<std::weak_ptr<ktItem>> referenced{std::weak_ptr<ktItem>()};
        family.item(family.make(a, b, c))->GetReferencedItems(referenced, lookup);
        ASSERT_EQ(referenced.size(), 3u);
        EXPECT_EQ(referenced[0].lock(), itemA);
        EXPECT_TRUE(referenced[1].expired());
        EXPECT_EQ(referenced[2].lock(), itemC);
    }
}

TEST(DerivedConstraints, WithoutTheirEngineObjectTheyDefineNothing)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(4, 0);
    MapLookup lookup;
    for (const DerivedCase& family : DerivedCases())
    {
        SCOPED_TRACE(family.name);
        for (const KRGObject& object : {KRGObject(), MakePoint(1, 1)})
        {
            SCOPED_TRACE(object ? "a point" : "missing");
            const std::shared_ptr<ktItem> item = family.item(object);
            EXPECT_FALSE(family.isDefinedBy(*item, a, b, {}));
            std::vector<std::weak_ptr<ktItem>> referenced;
            item->GetReferencedItems(referenced, lookup);
            ASSERT_EQ(referenced.size(), 3u);
            for (const auto& handle : referenced)
                EXPECT_TRUE(handle.expired());
            EXPECT_FALSE(family.part(*item, 0));
            EXPECT_FALSE(family.part(*item, 2));
        }
    }
    // Each family is the other's "another type".
    const KRGObject midpoint(new gmidpoint(a.Get(), b.Get(), MakePoint(2, 0).Get()));
    EXPECT_FALSE(ktPerpendicularBisectorConstraint(midpoint).IsDefinedBy(a, b, {}));
}

// ---------------------------------------------------------------------------------------
// Perpendicularity

struct Perpendicularity : ::testing::Test, FacadeFigure
{
    KRGObject horizontal = facade.AddSegment(Point(0, 0), Point(4, 0), true);
    KRGObject vertical = facade.AddSegment(Point(1, -1), Point(1, 3), true);
    KRGObject other = facade.AddSegment(Point(5, 5), Point(6, 7), true);
    std::shared_ptr<ktLineSegment> first = std::make_shared<ktLineSegment>(horizontal);
    std::shared_ptr<ktLineSegment> second = std::make_shared<ktLineSegment>(vertical);
};

TEST_F(Perpendicularity, BetweenTestsIgnoreOrderAndRefuseEmptyHandles)
{
    ktPerpendicularAnnotation annotation(first, second);
    ktPerpendicularConstraint constraint(facade.AddPerpendicularConstraint(horizontal, vertical), first, second);
    ASSERT_TRUE(constraint.GetEngineObject());
    const std::vector<std::pair<std::string, const std::function<bool(const KRGObject&, const KRGObject&)>>> items{
        {"annotation", [&](const KRGObject& a, const KRGObject& b) { return annotation.IsBetween(a, b); }},
        {"constraint", [&](const KRGObject& a, const KRGObject& b) { return constraint.IsBetween(a, b); }},
    };
    for (const auto& [name, isBetween] : items)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isBetween(horizontal, vertical));
        EXPECT_TRUE(isBetween(vertical, horizontal));
        EXPECT_FALSE(isBetween(horizontal, other));
        EXPECT_FALSE(isBetween(KRGObject(), vertical));
        EXPECT_FALSE(isBetween(horizontal, KRGObject()));
    }
    // An edge of another kind joins no lines.
    EXPECT_FALSE(ktPerpendicularConstraint(horizontal, first, second).IsBetween(horizontal, vertical));
}

TEST_F(Perpendicularity, AnAnnotationWhoseFirstLineWasDeletedIsBetweenNothing)
{
    ktPerpendicularAnnotation annotation(first, second);
    EXPECT_EQ(annotation.GetFirstLine(), first);
    EXPECT_EQ(annotation.GetSecondLine(), second);
    first.reset();
    EXPECT_FALSE(annotation.IsBetween(horizontal, vertical));
    EXPECT_EQ(annotation.GetFirstLine(), nullptr);
    EXPECT_TRUE(annotation.GetFirstItem().expired());
    EXPECT_EQ(annotation.GetSecondLine(), second);

    // A line handle that holds another item is no line.
    const auto point = std::make_shared<ktPoint>(Point(0, 0));
    EXPECT_EQ(ktPerpendicularAnnotation(point, second).GetFirstLine(), nullptr);
}

TEST_F(Perpendicularity, ReferToTheirLinesAndDrawSolidOnePixelWide)
{
    ktPerpendicularConstraint constraint(facade.AddPerpendicularConstraint(horizontal, vertical), first, second);
    ktPerpendicularAnnotation annotation(first, second);
    MapLookup empty;
    for (ktPerpendicular* item : {static_cast<ktPerpendicular*>(&constraint), static_cast<ktPerpendicular*>(&annotation)})
    {
        SCOPED_TRACE(std::string(item->GetTypeName().utf8_str()));
        std::vector<std::weak_ptr<ktItem>> referenced;
        item->GetReferencedItems(referenced, empty);
        ASSERT_EQ(referenced.size(), 2u);
        EXPECT_EQ(referenced[0].lock(), first);
        EXPECT_EQ(referenced[1].lock(), second);
        const ktDisplayKind kind = item->GetDisplayKind();
        EXPECT_EQ(item->GetDisplayProperties().GetLineStyle(kind), wxPENSTYLE_SOLID);
        EXPECT_EQ(item->GetDisplayProperties().GetLineWidth(kind), 1);
    }
    EXPECT_FALSE(annotation.IsSelected());
    annotation.SetSelected(true);
    EXPECT_TRUE(annotation.IsSelected());
    ktResult value(7);
    annotation.GetAnnotationResult(value);
    EXPECT_EQ(value.status, ktResult().status);
}

// ---------------------------------------------------------------------------------------
// Tangency

KRGObject Circle(double x, double y, double r)
{
    return Known(KRGObject(new gcircle(MakePoint(x, y).Get(), MakePoint(x + r, y).Get())));
}

KRGObject Tangency(const KRGObject& a, const KRGObject& b)
{
    return KRGObject(new gtangency(a.Get(), b.Get()));
}

TEST(Tangency, ContactPointOfTheCurvesItJoins)
{
    const KRGObject xAxis = MakeSegment(MakePoint(-10, 0), MakePoint(10, 0));
    // The ellipse with foci (-3, 0) and (3, 0) through (5, 0): semi-axes 5 and 4.
    const KRGObject ellipse(new gcentral_conic(MakePoint(-3, 0).Get(), MakePoint(3, 0).Get(),
                                               MakePoint(5, 0).Get(), kind_ellipse));
    const KRGObject topLine = MakeSegment(MakePoint(-10, 4), MakePoint(10, 4));
    const KRGObject rightLine = MakeSegment(MakePoint(5, -10), MakePoint(5, 10));
    struct Case
    {
        const char* name;
        KRGObject first, second;
        double x, y;
    };
    const KRGObject small = Circle(3, 0, 1);
    const KRGObject large = Circle(0, 0, 2);
    const Case cases[] = {
        {"external, larger first", large, small, 2, 0},
        {"external, larger second", small, large, 2, 0},
        {"internal", Circle(0, 0, 3), Circle(1, 0, 2), 3, 0},
        {"equal radii take the second as the larger", Circle(0, 0, 2), Circle(4, 0, 2), 2, 0},
        {"circle and axis", Circle(1, 1, 1), xAxis, 1, 0},
        {"axis and circle", xAxis, Circle(1, 1, 1), 1, 0},
        {"ellipse and the line over it", ellipse, topLine, 0, 4},
        {"line and the ellipse beside it", rightLine, ellipse, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktTangency tangency(Tangency(c.first, c.second));
        s_point contact(-99, -99);
        tangency.GetContactPoint(contact);
        EXPECT_NEAR(contact.x.value, c.x, 1e-9);
        EXPECT_NEAR(contact.y.value, c.y, 1e-9);
    }
}

TEST(Tangency, MarkGeometryHasTheGuideEndsAndTheLinesThroughTheContact)
{
    const KRGObject xAxis = MakeSegment(MakePoint(-10, 0), MakePoint(10, 0));
    const KRGObject ellipse(new gcentral_conic(MakePoint(-3, 0).Get(), MakePoint(3, 0).Get(),
                                               MakePoint(5, 0).Get(), kind_ellipse));
    const KRGObject topLine = MakeSegment(MakePoint(-10, 4), MakePoint(10, 4));
    struct Case
    {
        const char* name;
        KRGObject first, second;
        s_point contact, a, b;
        // For other pairs a is only some other point of the normal.
        bool exactA;
    };
    const Case cases[] = {
        {"larger first: a its centre", Circle(0, 0, 2), Circle(3, 0, 1), s_point(2, 0), s_point(0, 0), s_point(3, 0), true},
        {"larger second", Circle(3, 0, 1), Circle(0, 0, 2), s_point(2, 0), s_point(0, 0), s_point(3, 0), true},
        {"equal radii: a the second's centre", Circle(0, 0, 2), Circle(4, 0, 2), s_point(2, 0), s_point(4, 0),
         s_point(0, 0), true},
        {"circle and line: centre and contact", Circle(1, 1, 1), xAxis, s_point(1, 0), s_point(1, 1), s_point(1, 0), true},
        {"line and circle", xAxis, Circle(1, 1, 1), s_point(1, 0), s_point(1, 1), s_point(1, 0), true},
        {"ellipse and line: b the contact", ellipse, topLine, s_point(0, 4), s_point(0, 0), s_point(0, 4), false},
    };
    auto on = [](const s_line& line, const s_point& p) {
        return std::abs((line.normal.x * p.x + line.normal.y * p.y + line.c).value) < 1e-9;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktTangency tangency(Tangency(c.first, c.second));
        ktTangencyMarkGeometry geometry;
        ASSERT_TRUE(tangency.GetMarkGeometry(geometry));
        EXPECT_NEAR(geometry.contact.x.value, c.contact.x.value, 1e-9);
        EXPECT_NEAR(geometry.contact.y.value, c.contact.y.value, 1e-9);
        EXPECT_NEAR(geometry.b.x.value, c.b.x.value, 1e-9);
        EXPECT_NEAR(geometry.b.y.value, c.b.y.value, 1e-9);
        if (c.exactA)
        {
            EXPECT_NEAR(geometry.a.x.value, c.a.x.value, 1e-9);
            EXPECT_NEAR(geometry.a.y.value, c.a.y.value, 1e-9);
        }
        else
            EXPECT_GT(std::hypot((geometry.a - geometry.b).x.value, (geometry.a - geometry.b).y.value), 0.5);
        // Both lines pass through the contact, at right angles; the normal holds the guide.
        EXPECT_TRUE(on(geometry.tangent, geometry.contact));
        EXPECT_TRUE(on(geometry.normal, geometry.contact));
        EXPECT_TRUE(on(geometry.normal, geometry.a));
        EXPECT_NEAR(dot_product(geometry.tangent.normal, geometry.normal.normal).value, 0.0, 1e-9);
        EXPECT_NEAR(geometry.tangent.normal.length().value, 1.0, 1e-9);
        EXPECT_NEAR(geometry.normal.normal.length().value, 1.0, 1e-9);
    }
    // No curves, or a contact that cannot be found: no geometry, the record untouched.
    const KRGObject circle = Circle(0, 0, 2);
    // Two lines touch nowhere; the edge names its ends without holding them.
    const KRGObject bottom = MakeSegment(MakePoint(0, 0), MakePoint(1, 0));
    for (const KRGObject& object : {KRGObject(), MakePoint(1, 2), KRGObject(new gincidence(circle.Get(), circle.Get())),
                                    Tangency(bottom, topLine)})
    {
        const ktTangency tangency(object);
        ktTangencyMarkGeometry geometry;
        geometry.contact = s_point(7, 8);
        EXPECT_FALSE(tangency.GetMarkGeometry(geometry));
        EXPECT_EQ(geometry.contact.x.value, 7);
        EXPECT_EQ(geometry.contact.y.value, 8);
    }
}

TEST(Tangency, AnObjectOfAnotherTypeHasNoCurvesAndLeavesThePointAlone)
{
    const KRGObject a = Circle(0, 0, 2);
    const KRGObject b = Circle(3, 0, 1);
    MapLookup lookup;
    for (const KRGObject& object : {KRGObject(), MakePoint(1, 2), KRGObject(new gincidence(a.Get(), b.Get()))})
    {
        const ktTangency tangency(object);
        EXPECT_EQ(tangency.GetTangencyObject(), nullptr);
        EXPECT_FALSE(tangency.GetFirstCurve());
        EXPECT_FALSE(tangency.GetSecondCurve());
        EXPECT_FALSE(tangency.IsBetween(a, b));
        std::vector<std::weak_ptr<ktItem>> referenced{std::weak_ptr<ktItem>()};
        tangency.GetReferencedItems(referenced, lookup);
        EXPECT_TRUE(referenced.empty());
        s_point contact(7, 8);
        tangency.GetContactPoint(contact);
        EXPECT_EQ(contact.x.value, 7);
        EXPECT_EQ(contact.y.value, 8);
    }
}

TEST(Tangency, BetweenItsCurvesInEitherOrderAndReferringToTheirItems)
{
    const KRGObject a = Circle(0, 0, 2);
    const KRGObject b = Circle(3, 0, 1);
    const auto contactItem = std::make_shared<ktPoint>(MakePoint(2, 0));
    for (const KRGObject& edge : {Tangency(a, b), KRGObject(new gellipse_tangency(a.Get(), b.Get()))})
    {
        ktTangency tangency(edge, contactItem);
        EXPECT_EQ(tangency.GetTangencyObject(), edge.Get());
        EXPECT_TRUE(tangency.IsBetween(a, b));
        EXPECT_TRUE(tangency.IsBetween(b, a));
        EXPECT_FALSE(tangency.IsBetween(a, a));
        EXPECT_FALSE(tangency.IsBetween(KRGObject(), b));
        EXPECT_FALSE(tangency.GetTangentPoint());
        EXPECT_EQ(tangency.GetContactPointItem().lock(), contactItem);

        const auto itemB = std::make_shared<ktCircle>(b);
        MapLookup lookup;
        lookup.Register(itemB);
        std::vector<std::weak_ptr<ktItem>> referenced;
        tangency.GetReferencedItems(referenced, lookup);
        ASSERT_EQ(referenced.size(), 2u);
        EXPECT_TRUE(referenced[0].expired());
        EXPECT_EQ(referenced[1].lock(), itemB);
        EXPECT_EQ(tangency.GetDisplayProperties().GetLineStyle(tangency.GetDisplayKind()), wxPENSTYLE_LONG_DASH);
    }
}

// ---------------------------------------------------------------------------------------
// The parallel mark

TEST(ParallelAnnotation, NewMarksTakeTheTicCountLastGivenToAnyParallelMark)
{
    ktParallelAnnotation::LastTicCount() = 1;
    ktCongruenceAnnotation::LastTicCount() = 1;
    const ktDisplayKind kind = 25;
    ktParallelAnnotation first;
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);

    ktDisplayProperties three;
    three.SetTicCount(3);
    first.OnDisplayPropertiesChanged(three);
    ktParallelAnnotation later;
    EXPECT_EQ(later.GetDisplayProperties().GetTicCount(kind), 3);
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);
    // The congruence marks keep their own count.
    EXPECT_EQ(ktCongruenceAnnotation().GetDisplayProperties().GetTicCount(kind), 1);
    ktParallelAnnotation::LastTicCount() = 1;
}

TEST(ParallelAnnotation, MarksItsLineWithTicsAndNoTextOrValue)
{
    const auto segment = std::make_shared<ktLineSegment>();
    ktParallelAnnotation mark(segment);
    EXPECT_EQ(mark.GetMarkedItem().lock(), segment);
    ktPropertyMask added = 0, permitted = 0;
    mark.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::TicCount, DisplayFlag::TicCount);
    EXPECT_EQ(permitted & DisplayFlag::TextGroup, ktPropertyMask{0});
    ktResult value(7);
    mark.GetValue(value);
    EXPECT_EQ(value.status, ktResult().status);
    EXPECT_NE(dynamic_cast<ktAnnotation*>(&mark), nullptr);
}

}  // namespace file_ktConstraintItemsTest
