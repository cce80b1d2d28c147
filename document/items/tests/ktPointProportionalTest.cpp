// The proportional point on real engine objects: its value from the edge or as given, the
// edges it takes and refuses, the identity test the finder uses, and the carrier queries the
// renderer reads, against positions worked out here.

#include "document/display/ktPropertyMask.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/FacadeFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_ktPointProportionalTest {

using algebra_building::Int;
using algebra_building::Real;
using algebra_building::Var;

std::string Text(const wxString& text)
{
    return std::string(text.utf8_str());
}

void ExpectAt(const s_vector& v, double x, double y)
{
    EXPECT_NEAR(v.x.value, x, 1e-9);
    EXPECT_NEAR(v.y.value, y, 1e-9);
}

// A (0, 0), B (4, 0) and their segment; P (1, 0) on it; the circle about C (10, 0) through
// D (12, 0) and Q (10, 2) on it.
struct ProportionalPoints : ::testing::Test, FacadeFigure
{
    KRGObject a = Point(0, 0);
    KRGObject b = Point(4, 0);
    KRGObject ab = facade.AddSegment(a, b, true);
    KRGObject p = Point(1, 0);
    KRGObject c = Point(10, 0);
    KRGObject d = Point(12, 0);
    KRGObject circle = facade.AddCircle(c, d, true);
    KRGObject q = Point(10, 2);
    std::shared_ptr<ktItem> pItem = std::make_shared<ktPoint>(p);
    std::shared_ptr<ktItem> qItem = std::make_shared<ktPoint>(q);
};

TEST_F(ProportionalPoints, TakeTheEdgesValueUnlessGivenAnExpression)
{
    const KRGObject onSegment = facade.AddPointProportional(p, ab, Real(0.25));
    ASSERT_TRUE(onSegment);
    EXPECT_EQ(onSegment->type_code(), graph_type::gproportionalpoint);
    const KRGObject onCircle = facade.AddPointProportional(q, circle, Var(L"t", 1.5));
    ASSERT_TRUE(onCircle);
    EXPECT_EQ(onCircle->type_code(), graph_type::ganimation);

    const struct
    {
        const char* name;
        KRGObject edge;
        std::shared_ptr<ktItem> point;
        KRGObject pointObject;
        KRGObject carrier;
        ktValue given;
        std::string text;
    } cases[] = {
        {"segment, no value", onSegment, pItem, p, ab, ktValue(), "0.25"},
        {"segment, a typed value", onSegment, pItem, p, ab, ktValue(SymExpression(Var(L"k", 0.25)), 0), "k"},
        {"circle, no value", onCircle, qItem, q, circle, ktValue(), "t"},
        {"circle, a typed value", onCircle, qItem, q, circle, ktValue(SymExpression(Var(L"s", 2.0)), 0), "s"},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        const ktPointProportional item(k.edge, k.point, k.pointObject, k.carrier, k.given);
        EXPECT_EQ(item.GetEngineObject(), k.edge);
        EXPECT_EQ(Text(item.GetValueText()), k.text);
        ktResult result;
        item.GetValue(result);
        EXPECT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(item.GetParent(0).lock(), k.point);
        EXPECT_NE(dynamic_cast<ktPointProportionalAttachment*>(item.GetBehavior().get()), nullptr);
        EXPECT_EQ(item.GetValueMode(), ktValueMode::Symbolic);
        EXPECT_FALSE(item.GetConstraintFlag());
        s_point location;
        EXPECT_TRUE(item.GetLocation(location));
        ExpectAt(location, k.pointObject.GetPoint().x.value, k.pointObject.GetPoint().y.value);
    }
}

TEST_F(ProportionalPoints, RefuseEveryHandleButAProportionEdge)
{
    const KRGObject edge = facade.AddPointProportional(q, circle, Real(1));
    ASSERT_TRUE(edge);
    ktPointProportional item(edge, qItem, q, circle, ktValue());
    const std::string before = Text(item.GetValueText());
    for (const KRGObject& other : {circle, q, KRGObject()})
    {
        SCOPED_TRACE(other ? other->type_code() : -1);
        EXPECT_FALSE(item.SetEngineObject(other));
        EXPECT_EQ(item.GetEngineObject(), edge);
        EXPECT_EQ(Text(item.GetValueText()), before);
    }
    const KRGObject second = facade.AddPointProportional(p, ab, Real(0.5));
    ASSERT_TRUE(second);
    EXPECT_TRUE(item.SetEngineObject(second));
    EXPECT_EQ(item.GetEngineObject(), second);
    EXPECT_EQ(Text(item.GetValueText()), "0.5");
}

TEST_F(ProportionalPoints, AreTheSameOnTheSamePointAndCarrierWhateverTheirProportions)
{
    const ktPointProportional half(KRGObject(), pItem, p, ab, ktValue(SymExpression(Real(0.5)), 0));
    const ktPointProportional third(KRGObject(), pItem, p, ab, ktValue(SymExpression(Int(1) / Int(3)), 0));
    EXPECT_TRUE(half.UsesObjects(p, ab));
    EXPECT_TRUE(third.UsesObjects(p, ab));
    // Identity, not position: another point at P's place is another point.
    EXPECT_FALSE(half.UsesObjects(Point(1, 0), ab));
    EXPECT_FALSE(half.UsesObjects(ab, p));
    EXPECT_FALSE(half.UsesObjects(p, circle));
    EXPECT_FALSE(ktPointProportional().UsesObjects(KRGObject(), KRGObject()));
}

TEST_F(ProportionalPoints, DescribeTheirCarrierForTheProportionMarks)
{
    {
        SCOPED_TRACE("circle: start and end coincide at the rightmost point");
        const ktPointProportional item(KRGObject(), qItem, q, circle, ktValue());
        ExpectAt(item.GetCarrierStart(), 12, 0);
        ExpectAt(item.GetCarrierEnd(), 12, 0);
        ExpectAt(item.GetNormalAtStart(), 1, 0);
        ExpectAt(item.GetNormalAtPoint(), 0, 1);
    }
    {
        SCOPED_TRACE("segment: its ends and its normal");
        const ktPointProportional item(KRGObject(), pItem, p, ab, ktValue());
        ExpectAt(item.GetCarrierStart(), 0, 0);
        ExpectAt(item.GetCarrierEnd(), 4, 0);
        EXPECT_NEAR(std::abs(item.GetNormalAtStart().y.value), 1, 1e-9);
        EXPECT_NEAR(item.GetNormalAtStart().x.value, 0, 1e-9);
        ExpectAt(item.GetNormalAtPoint(), item.GetNormalAtStart().x.value, item.GetNormalAtStart().y.value);
    }
    {
        SCOPED_TRACE("line y = 3: one unit along it");
        const KRGObject line = facade.AddLine(Int(0), Int(1), Int(-3), true);
        const ktPointProportional item(KRGObject(), pItem, p, line, ktValue());
        const s_point start = item.GetCarrierStart();
        const s_point end = item.GetCarrierEnd();
        EXPECT_NEAR(start.y.value, 3, 1e-9);
        EXPECT_NEAR(end.y.value, 3, 1e-9);
        EXPECT_NEAR(std::hypot(end.x.value - start.x.value, end.y.value - start.y.value), 1, 1e-9);
    }
    {
        SCOPED_TRACE("function graph y = x^2 + 1: starts at x = 0, ends at the origin");
        const SymScalar x = Var(L"X");
        const KRGObject graph = facade.AddFunction(x * x + Int(1), x, KRReal(-2), KRReal(2));
        ASSERT_TRUE(graph);
        const KRGObject on = Point(1, 2);
        const ktPointProportional item(KRGObject(), std::make_shared<ktPoint>(on), on, graph, ktValue());
        ExpectAt(item.GetCarrierStart(), 0, 1);
        ExpectAt(item.GetCarrierEnd(), 0, 0);
        // Flat at x = 0; slope 2 at x = 1, so the normal runs along (-2, 1) or against it.
        EXPECT_NEAR(std::abs(item.GetNormalAtStart().y.value), 1, 1e-6);
        const s_vector n = item.GetNormalAtPoint();
        EXPECT_NEAR(std::abs(n.x.value * 1 + n.y.value * 2), 0, 1e-4);
        EXPECT_NEAR(std::hypot(n.x.value, n.y.value), 1, 1e-9);
    }
    {
        SCOPED_TRACE("no carrier: the origin and zero normals");
        const ktPointProportional item;
        ExpectAt(item.GetCarrierStart(), 0, 0);
        ExpectAt(item.GetCarrierEnd(), 0, 0);
        ExpectAt(item.GetNormalAtStart(), 0, 0);
        ExpectAt(item.GetNormalAtPoint(), 0, 0);
        ExpectAt(item.GetPointPosition(), 0, 0);
    }
}

TEST_F(ProportionalPoints, HandTheRenderersLabelDistanceToTheirPlacement)
{
    ktPointProportional item(KRGObject(), pItem, p, ab, ktValue());
    item.SetDefaultLabelDistance(KRReal(7.0));
    const auto* placement = dynamic_cast<ktPointProportionalAttachment*>(item.GetBehavior().get());
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->defaultDistance.value, 7.0);
    // Without its own placement there is nothing to set.
    ktPointProportional bare;
    bare.SetDefaultLabelDistance(KRReal(3.0));
    EXPECT_EQ(bare.GetBehavior(), nullptr);
}

TEST_F(ProportionalPoints, OfferTheirLabelsSymbolDigitsAndPrecision)
{
    ktPropertyMask added = 0;
    ktPropertyMask permitted = 0;
    ktPointProportional().GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol | DisplayFlag::DecimalDigits | DisplayFlag::PrecisionType);
    ktPropertyMask baseAdded = 0;
    ktPropertyMask basePermitted = 0;
    ktPoint(p).GetApplicableProperties(baseAdded, basePermitted);
    EXPECT_EQ(permitted, basePermitted);
}

} // namespace file_ktPointProportionalTest
