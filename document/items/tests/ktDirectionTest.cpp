// The direction items: the numeric slope and direction angle of the parent line (vertical
// lines included), angles for a direction and plain numbers for a slope, the constraint's
// value and its refusal of other objects, the vertex drag that outlives the label's
// selection, the slide and the arc's frame, and the exact values from the real facade.

#include "ValuedItemTesting.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktPointAttachment.h"
#include "engine/core/SymAngleValue.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <cmath>
#include <numbers>

namespace file_ktDirectionTest {

using namespace algebra_building;

constexpr double kPi = std::numbers::pi;

struct Direction : ValuedItems
{
    std::shared_ptr<ktDirectionMeasure> Measure(const std::weak_ptr<ktItem>& line, ktDirectionKind kind,
                                                ktValueMode mode = ktValueMode::Real)
    {
        return std::make_shared<ktDirectionMeasure>(Arguments(L"m"), std::initializer_list<std::weak_ptr<ktItem>>{line},
                                                    kind, mode);
    }
};

KRReal Numeric(const ktDirection& item, bool* answered = nullptr)
{
    KRReal value(-99.0);
    const bool ok = item.GetNumericValue(value);
    if (answered)
        *answered = ok;
    return value;
}

TEST_F(Direction, TheSlopeAndTheDirectionAngleOfTheLine)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        double x2, y2;
        double slope;
        int slopeKind;
        double angle;
    };
    const Case cases[] = {
        {"rising", 2, 1, 0.5, KRReal::Finite, std::atan2(1.0, 2.0)},
        {"falling to the left", -2, 1, -0.5, KRReal::Finite, kPi - std::atan2(1.0, 2.0)},
        {"vertical upwards", 0, 3, inf, KRReal::PlusInfinity, kPi / 2},
        {"vertical downwards", 0, -3, -inf, KRReal::MinusInfinity, 3 * kPi / 2},
        {"horizontal to the left", -2, 0, 0.0, KRReal::Finite, kPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto line = SegmentItem(0, 0, c.x2, c.y2);
        const KRReal slope = Numeric(*Measure(line, ktDirectionKind::Slope));
        EXPECT_EQ(slope.kind, c.slopeKind);
        if (c.slopeKind == KRReal::Finite)
        {
            EXPECT_NEAR(slope.value, c.slope, 1e-12);
        }
        EXPECT_NEAR(Numeric(*Measure(line, ktDirectionKind::Direction)).value, c.angle, 1e-12);
    }

    // No line, or a kind that is neither: nothing is computed.
    bool answered = true;
    EXPECT_EQ(Numeric(*Measure(PointItem(1, 1), ktDirectionKind::Slope), &answered), KRReal(-99.0));
    EXPECT_FALSE(answered);
    EXPECT_EQ(Numeric(*Measure(std::weak_ptr<ktItem>(), ktDirectionKind::Direction), &answered), KRReal(-99.0));
    EXPECT_FALSE(answered);
    EXPECT_EQ(Numeric(*Measure(SegmentItem(0, 0, 1, 1), static_cast<ktDirectionKind>(7)), &answered), KRReal(-99.0));
    EXPECT_TRUE(answered);
    // The measure's own numeric value starts from 0.
    EXPECT_EQ(Measure(PointItem(1, 1), ktDirectionKind::Slope)->GetNumericValue(), KRReal(0.0));
}

TEST_F(Direction, ADirectionsResultsAreAnglesAndASlopesAreNot)
{
    const auto line = SegmentItem(0, 0, 0, 3);
    const auto rising = SegmentItem(0, 0, 1, 1);
    const auto direction = Measure(line, ktDirectionKind::Direction);
    const ktResult angle = ValueOf(*direction);
    EXPECT_EQ(angle.status, ktResultStatus::Complete);
    EXPECT_NEAR(Number(angle.currentValue, 0), kPi / 2, 1e-12);
    EXPECT_NEAR(Number(angle.currentValue, 1), 90.0, 1e-9);
    EXPECT_EQ(angle.name.AsString(), direction->GetName().AsString());

    const ktResult slope = ValueOf(*Measure(rising, ktDirectionKind::Slope));
    EXPECT_NEAR(Number(slope.currentValue, 0), 1.0, 1e-12);
    EXPECT_NEAR(Number(slope.currentValue, 1), 1.0, 1e-12);

    // The exact result computed at once is marked the same way.
    Corvane facade;
    const KRGObject a = facade.AddPoint(Real(0), Real(0), true);
    const KRGObject b = facade.AddPoint(Real(1), Real(1), true);
    const auto diagonal = std::make_shared<ktLineSegment>(facade.AddSegment(a, b, true));
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    ktResult exact;
    Measure(diagonal, ktDirectionKind::Direction)->GetExactResult(exact, &facade, nullptr, true);
    EXPECT_NEAR(Number(exact.currentValue, 1), 45.0, 1e-9);
    Measure(diagonal, ktDirectionKind::Slope)->GetExactResult(exact, &facade, nullptr, true);
    EXPECT_NEAR(Number(exact.currentValue, 1), 1.0, 1e-9);
}

TEST_F(Direction, AConstraintKeepsAGivenValueAsAnAngleAndRefusesOtherObjects)
{
    const auto line = SegmentItem(0, 0, 1, 1);
    const KRGObject engineLine = line->GetEngineObject();
    const KRGObject edge(new SymDirection(engineLine.Get(), SymAngleValue(Real(0.5), 0)));

    ktDirectionConstraint fromEngine(edge, line, ktDirectionKind::Direction);
    EXPECT_EQ(fromEngine.GetEngineObject(), edge);
    EXPECT_NEAR(Number(ValueOf(fromEngine).currentValue, 0), 0.5, 1e-12);
    EXPECT_NEAR(Number(ValueOf(fromEngine).currentValue, 1), 0.5 * 180 / kPi, 1e-9);
    EXPECT_EQ(fromEngine.GetValueMode(), ktValueMode::Symbolic);

    const ktValue given(SymExpression(Real(1.0)), 0);
    ktDirectionConstraint withValue(edge, line, ktDirectionKind::Direction, given);
    EXPECT_NEAR(Number(ValueOf(withValue).currentValue, 0), 1.0, 1e-12);
    EXPECT_NEAR(Number(ValueOf(withValue).currentValue, 1), 180 / kPi, 1e-9);

    const KRGObject slopeEdge(new SymDirection(engineLine.Get(), Real(2.0), s_vector(1, 2)));
    ktDirectionConstraint slope(slopeEdge, line, ktDirectionKind::Slope);
    EXPECT_NEAR(Number(ValueOf(slope).currentValue, 1), 2.0, 1e-12);
    EXPECT_EQ(slope.GetTypeName(), "slope");

    // Handles from a file or an edit: one of another type is refused with false, and the
    // constraint keeps its edge and value (the document files the item by the answer).
    const KRGObject point = MakePoint(0, 0), other = MakePoint(1, 0);
    const KRGObject others[] = {KRGObject(), point, KRGObject(new SymDistance(point.Get(), other.Get(), Int(3), true))};
    for (const KRGObject& refused : others)
    {
        SCOPED_TRACE(refused ? refused->type_code() : -1);
        EXPECT_FALSE(fromEngine.SetEngineObject(refused));
        EXPECT_EQ(fromEngine.GetEngineObject(), edge);
        EXPECT_NEAR(Number(ValueOf(fromEngine).currentValue, 0), 0.5, 1e-12);
    }
    EXPECT_TRUE(fromEngine.SetEngineObject(slopeEdge));
    EXPECT_EQ(fromEngine.GetEngineObject(), slopeEdge);

    // The constraint's own selection is its edge's mark.
    withValue.SetSelected(true);
    EXPECT_TRUE(edge.IsSelected());
    EXPECT_TRUE(withValue.IsOwnSelected());
}

TEST_F(Direction, WithOnlyTheVertexFlagLeftADragSlidesTheVertexAlongTheLine)
{
    const auto line = SegmentItem(0, 0, 4, 0);
    ktDirectionAnnotation annotation(line, ktDirectionKind::Direction, KRMUIObject(std::wstring(L"d")));
    ASSERT_NE(annotation.GetLineAngleAttachment(), nullptr);
    annotation.SetSelected(true);
    EXPECT_TRUE(annotation.vertexDrag);
    EXPECT_TRUE(annotation.IsSelected());

    // The label alone is deselected; the held vertex keeps the item selected.
    annotation.SetOwnSelected(false);
    EXPECT_TRUE(annotation.IsSelected());
    const s_point label = annotation.GetAttachmentPoint(0);
    annotation.Drag(s_point(1, 0), s_point(2.5, 7), 1);
    EXPECT_NEAR(annotation.GetSlide().value, 1.5, 1e-12);
    ExpectNear(annotation.GetAttachmentPoint(0), label.x.value + 1.5, label.y.value);
    // Another drag mode does nothing.
    annotation.Drag(s_point(0, 0), s_point(3, 0), 0);
    EXPECT_NEAR(annotation.GetSlide().value, 1.5, 1e-12);

    // Selected itself, a drag moves the label and lets go of the vertex.
    annotation.SetOwnSelected(true);
    annotation.Drag(s_point(0, 0), s_point(0, 2), 1);
    EXPECT_FALSE(annotation.vertexDrag);
    EXPECT_NEAR(annotation.GetSlide().value, 1.5, 1e-12);
    EXPECT_NE(annotation.GetAttachmentPoint(0).y.value, label.y.value);
    // The move let go of the clamp; only the item's own selection re-attaches it.
    ktLineAngleAttachment* placement = annotation.GetLineAngleAttachment();
    EXPECT_FALSE(placement->clampRadius);
    annotation.SetOwnSelected(false);
    annotation.Notify(1);
    EXPECT_FALSE(placement->clampRadius);
    annotation.SetOwnSelected(true);
    annotation.Notify(1);
    EXPECT_TRUE(placement->clampRadius);

    annotation.SetSelected(false);
    EXPECT_FALSE(annotation.IsSelected());
    annotation.Drag(s_point(0, 0), s_point(3, 0), 1);
    EXPECT_NEAR(annotation.GetSlide().value, 1.5, 1e-12);
}

TEST_F(Direction, TheSlideAndTheArcFrameNeedTheLineAnglePlacement)
{
    const auto line = SegmentItem(0, 0, 4, 0);
    ktDirectionAnnotation annotation(line, ktDirectionKind::Slope, KRMUIObject());
    EXPECT_EQ(annotation.GetLineAngleAttachment()->kind, 1);
    EXPECT_EQ(ktDirectionAnnotation(line, ktDirectionKind::Direction, KRMUIObject()).GetLineAngleAttachment()->kind,
              0);

    annotation.SetSlide(2.0);
    EXPECT_EQ(annotation.GetSlide(), KRReal(2.0));
    ktDirectionFrame frame;
    ASSERT_TRUE(annotation.GetAngleFrame(frame));
    ExpectNear(frame.vertex, 4, 0);
    EXPECT_NEAR(frame.secondRay.x.value, 1, 1e-12);

    // Sliding the vertex to a point moves it by the point's offset from the label along the line.
    const s_point label = annotation.GetAttachmentPoint(0);
    annotation.SlideVertexTo(s_point(label.x.value - 1, label.y.value + 5));
    EXPECT_NEAR(annotation.GetSlide().value, 1.0, 1e-12);

    // Without its line there is no frame; with another placement, no slide either.
    ktDirectionAnnotation orphan(std::weak_ptr<ktItem>(), ktDirectionKind::Direction, KRMUIObject());
    EXPECT_FALSE(orphan.GetAngleFrame(frame));
    annotation.SetBehavior(std::make_shared<ktPointAttachment>());
    EXPECT_EQ(annotation.GetLineAngleAttachment(), nullptr);
    EXPECT_EQ(annotation.GetSlide(), KRReal(0.0));
    annotation.SetSlide(5.0);
    annotation.SlideVertexTo(s_point(9, 9));
    EXPECT_EQ(annotation.GetSlide(), KRReal(0.0));
    EXPECT_FALSE(annotation.GetAngleFrame(frame));
}

TEST_F(Direction, TheImageHandsTheMarkerRadiusToTheLineAnglePlacementAndTheLabelSizeToTheItem)
{
    const auto line = SegmentItem(0, 0, 4, 0);
    ktDirectionAnnotation annotation(line, ktDirectionKind::Direction, KRMUIObject());
    ASSERT_NE(annotation.GetLineAngleAttachment(), nullptr);
    annotation.SetMarkerRadius(KRReal(2.5));
    EXPECT_EQ(annotation.GetLineAngleAttachment()->arcRadius, KRReal(2.5));

    annotation.SetLabelSize(s_vector(3.0, 0.75));
    EXPECT_EQ(annotation.GetOffset().x, KRReal(3.0));
    EXPECT_EQ(annotation.GetOffset().y, KRReal(0.75));

    // Another placement has no radius to take; the label size is the item's own.
    const auto other = std::make_shared<ktPointAttachment>();
    annotation.SetBehavior(other);
    annotation.SetMarkerRadius(KRReal(7.0));
    EXPECT_EQ(annotation.GetLineAngleAttachment(), nullptr);
    EXPECT_EQ(annotation.GetBehavior(), other);
    annotation.SetLabelSize(s_vector(1.0, 2.0));
    EXPECT_EQ(annotation.GetOffset().y, KRReal(2.0));
}

TEST_F(Direction, TheKindsAnswerTheirNamesModesAndProperties)
{
    const auto line = SegmentItem(0, 0, 1, 0);
    ktDirectionAnnotation annotation(line, ktDirectionKind::Slope, KRMUIObject(std::wstring(L"k")));
    EXPECT_EQ(annotation.GetTypeName(), "slope");
    EXPECT_EQ(annotation.GetLabelText(), "k");
    EXPECT_EQ(annotation.GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(ValueOf(annotation).status, ktResultStatus::None);
    EXPECT_TRUE(annotation.IsOnEngineObject(line->GetEngineObject()));
    EXPECT_FALSE(annotation.IsOnEngineObject(KRGObject()));
    EXPECT_EQ(annotation.GetFirstParentEngineObject(), line->GetEngineObject());

    ktPropertyMask added = 0, permitted = 0;
    annotation.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol);
    const auto measure = Measure(line, ktDirectionKind::Direction, ktValueMode::Symbolic);
    measure->GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol | DisplayFlag::NumberFormatGroup);
    EXPECT_EQ(measure->GetTypeName(), "direction");
    EXPECT_EQ(measure->GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(Measure(line, ktDirectionKind::Direction)->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(ktSystemVariableDirection().GetValueMode(), ktValueMode::Real);
    EXPECT_TRUE(measure->GetGenerator().GetEvaluation().GetAngleMode());
    EXPECT_FALSE(Measure(line, ktDirectionKind::Slope)->GetGenerator().GetEvaluation().GetAngleMode());
}

// The real facade measures the line; the measurement's worker refines the answer.
TEST_F(Direction, TheExactSlopeAndDirectionComeFromTheFacade)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    Corvane facade;
    const KRGObject a = facade.AddPoint(Real(1), Real(1), true);
    const KRGObject b = facade.AddPoint(Real(3), Real(2), true);
    auto line = std::make_shared<ktLineSegment>(facade.AddSegment(a, b, true));
    ASSERT_EQ(facade.ResolveConstraints(), 0);

    struct Case
    {
        ktDirectionKind kind;
        double expected;
    };
    std::vector<std::shared_ptr<ktDirectionMeasure>> measures;
    for (const Case c : {Case{ktDirectionKind::Slope, 0.5}, Case{ktDirectionKind::Direction, std::atan2(1.0, 2.0)}})
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto measure = measures.emplace_back(Measure(line, c.kind, ktValueMode::Symbolic));
        ktValue exact;
        bool success = false;
        measure->ComputeExpression(exact, &facade, success);
        ASSERT_TRUE(success);
        EXPECT_NEAR(Number(exact, 0), c.expected, 1e-9) << Text(exact);
        ASSERT_TRUE(measure->Evaluate(&facade));
    }
    ASSERT_TRUE(handler->WaitForAnswers(2));
    // The answers were refined from the exact values; a direction's stays an angle.
    EXPECT_EQ(ValueOf(*measures[0]).status, ktResultStatus::Complete);
    EXPECT_NEAR(Number(ValueOf(*measures[1]).firstValue, 1), std::atan2(1.0, 2.0) * 180 / kPi, 1e-9);

    // A kind that is neither computes nothing but succeeds; no engine or no line, no success.
    ktValue exact(SymExpression(Int(7)), 0);
    bool success = false;
    Measure(line, static_cast<ktDirectionKind>(5), ktValueMode::Symbolic)->ComputeExpression(exact, &facade, success);
    EXPECT_TRUE(success);
    EXPECT_FALSE(exact.HasExpression());
    Measure(line, ktDirectionKind::Slope, ktValueMode::Symbolic)->ComputeExpression(exact, nullptr, success);
    EXPECT_FALSE(success);
    const auto measure = Measure(line, ktDirectionKind::Slope, ktValueMode::Symbolic);
    line.reset();
    measure->ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
}

}  // namespace file_ktDirectionTest
