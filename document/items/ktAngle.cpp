#include "document/items/ktAngle.h"

#include "document/items/ktAngleAttachment.h"
#include "document/items/ktLine.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/LineVertices.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace
{
inline constexpr ktPropertyMask kAngleProperties =
    DisplayFlag::HideSymbol | DisplayFlag::ShowArrowheads | DisplayFlag::NumberFormatGroup;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kQuarterTurn = 0.7853981633974483;

// The direction of the bisector of the angle the sides pick.
KRReal BisectorDirection(const ktAngleFrame& frame, const vnAngleQuadrant& sides)
{
    s_vector dir1, dir2;
    sides.GetDirections(frame.line1, frame.line2, dir1, dir2);
    return vector_angle(dir1 + dir2);
}

vnAngleQuadrant Swapped(const vnAngleQuadrant& sides)
{
    vnAngleQuadrant swapped;
    swapped.firstForward = sides.secondForward;
    swapped.secondForward = sides.firstForward;
    return swapped;
}

bool SameSides(const vnAngleQuadrant& a, const vnAngleQuadrant& b)
{
    return a.firstForward == b.firstForward && a.secondForward == b.secondForward;
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktAngle

ktAngle::ktAngle(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                 const std::weak_ptr<ktItem>& second)
{
    SetParent(first, 0);
    SetParent(second, 1);
    SetBehavior(std::make_shared<ktLineLineAngleAttachment>(quadrant));
}

void ktAngle::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= kAngleProperties;
}

SymExpression ktAngle::GetSymbolicResult(int index) const
{
    if (index < 0 || index >= GetSymbolicResultCount())
        return SymExpression();
    ktResult result;
    GetValue(result);
    return result.currentValue.GetExpression(0);
}

std::shared_ptr<ktLine> ktAngle::GetLine(int index) const
{
    return std::dynamic_pointer_cast<ktLine>(LockParent(index));
}

KRGObject ktAngle::GetLineEngineObject(int index) const
{
    const std::shared_ptr<ktLine> line = GetLine(index);
    return line ? line->GetEngineObject() : KRGObject();
}

bool ktAngle::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    const KRGObject first = GetLineEngineObject(0);
    const KRGObject second = GetLineEngineObject(1);
    if (!first || !second)
        return false;
    return (first == a && second == b) || (first == b && second == a);
}

vnAngleQuadrant ktAngle::GetSidesFor(const KRGObject& a, const KRGObject& b) const
{
    vnAngleQuadrant sides;
    GetAngleSides(sides.firstForward, sides.secondForward);
    const bool reversed = GetLineEngineObject(0) == b && GetLineEngineObject(1) == a && !(a == b);
    return reversed ? Swapped(sides) : sides;
}

bool ktAngle::Matches(const vnAngleQuadrant& sides, const KRGObject& a, const KRGObject& b) const
{
    return IsBetween(a, b) && SameSides(GetSidesFor(a, b), sides);
}

bool ktAngle::LinesIntersect() const
{
    const std::shared_ptr<ktLine> first = GetLine(0);
    const std::shared_ptr<ktLine> second = GetLine(1);
    return first && second && line_distance(first->GetLineValue(), second->GetLineValue()).value == 0.0;
}

ktLineLineAngleAttachment* ktAngle::GetAngleAttachment() const
{
    return dynamic_cast<ktLineLineAngleAttachment*>(GetBehavior().get());
}

KRReal ktAngle::NumericAngle() const
{
    const ktLineLineAngleAttachment* placement = GetAngleAttachment();
    ktAngleFrame frame;
    if (!placement || !placement->BuildAngleFrame(*this, frame))
        return 0.0;
    KRReal angle = vector_angle(frame.ray2) - vector_angle(frame.ray1);
    if (angle < 0.0)
        angle += kTwoPi;
    if (angle >= kTwoPi)
        angle -= kTwoPi;
    return angle;
}

bool ktAngle::GetReferenceMidpoint(s_point& midpoint) const
{
    s_point feet[2];
    for (int index = 0; index < 2; ++index)
    {
        const KRGObject object = GetLineEngineObject(index);
        const auto* line = object ? dynamic_cast<const gline*>(object.as_line()) : nullptr;
        if (!line)
            return false;
        feet[index] = line->representative_point();
    }
    midpoint = s_point((feet[0].x + feet[1].x) * KRReal(0.5), (feet[0].y + feet[1].y) * KRReal(0.5));
    return true;
}

bool ktAngle::ComputeMarkerGeometry(int index, s_point& vertex, s_vector& leg1, s_vector& leg2) const
{
    if (!GetLine(0) || !GetLine(1))
        return false;
    ktAngleFrame frame;
    bool meet = false;
    if (const ktLineLineAngleAttachment* placement = GetAngleAttachment())
        meet = placement->BuildAngleFrame(*this, frame);
    else
    {
        // Without the placement the quadrant is the default one, on the inner side.
        frame.line1 = GetLine(0)->GetLineValue();
        frame.line2 = GetLine(1)->GetLineValue();
        vnAngleQuadrant().GetOrderedDirections(frame.line1, frame.line2, frame.ray1, frame.ray2);
        meet = GetLine(0)->GetIntersection(*GetLine(1), frame.vertex);
    }
    // The frame fills its rays even when the lines do not meet.
    if (!meet && !GetReferenceMidpoint(frame.vertex))
        return false;
    vertex = frame.vertex;
    leg1 = index == 1 ? -frame.ray1 : frame.ray1;
    leg2 = index == 1 ? -frame.ray2 : frame.ray2;
    return true;
}

bool ktAngle::ComputeTurnedSides(KRReal turn, vnAngleQuadrant& sides) const
{
    const ktLineLineAngleAttachment* placement = GetAngleAttachment();
    ktAngleFrame frame;
    if (!placement || !placement->BuildAngleFrame(*this, frame))
        return false;
    sides = placement->quadrant;
    const KRReal t = NormalizeAngle(turn);
    if (fabs(t) < kQuarterTurn)
        return true;
    const KRReal target = BisectorDirection(frame, sides) + t;
    KRReal best{0.0};
    for (int index = 0; index < 4; ++index)
    {
        vnAngleQuadrant candidate;
        candidate.firstForward = (index & 1) != 0;
        candidate.secondForward = (index & 2) != 0;
        const KRReal distance = fabs(NormalizeAngle(target - BisectorDirection(frame, candidate)));
        if (index == 0 || distance < best)
        {
            best = distance;
            sides = candidate;
        }
    }
    return true;
}

bool ktAngle::StoreTurnedSides()
{
    const KRReal turn = accumulatedTurn;
    accumulatedTurn = 0.0;
    vnAngleQuadrant sides;
    if (!ComputeTurnedSides(turn, sides))
        return false;
    vnAngleQuadrant current;
    GetAngleSides(current.firstForward, current.secondForward);
    if (SameSides(sides, current))
        return false;
    SetStoredSides(sides);
    return true;
}

void ktAngle::SetStoredSides(const vnAngleQuadrant& sides)
{
    storedSides = sides;
    storedSidesSet = true;
}

bool ktAngle::GetStoredSides(vnAngleQuadrant& sides) const
{
    if (storedSidesSet)
        sides = storedSides;
    return storedSidesSet;
}

void ktAngle::ApplyStoredSides(bool apply)
{
    const bool had = storedSidesSet;
    storedSidesSet = false;
    if (!apply || !had)
        return;
    ApplyTurn(storedSides);
    InvalidateResult();
}

void ktAngle::ApplyTurn(const vnAngleQuadrant& sides)
{
    ktLineLineAngleAttachment* placement = GetAngleAttachment();
    if (!placement)
        return;
    ktAngleFrame frame;
    if (placement->BuildAngleFrame(*this, frame))
        placement->SetQuadrant(frame, sides, false);
    else
        placement->quadrant = sides;
}

void ktAngle::Drag(const s_point& from, const s_point& to, int flags)
{
    if (flags != 1)
    {
        ktAttachedItem::Drag(from, to, flags);
        return;
    }
    if (IsMarked())
    {
        secondSelected = false;
        MoveBy(to - from, 1);
        return;
    }
    const ktLineLineAngleAttachment* placement = GetAngleAttachment();
    ktAngleFrame frame;
    if (!secondSelected || !placement || !placement->BuildAngleFrame(*this, frame))
        return;
    // Direction angles jump by 2 pi where the pointer crosses the ray at angle 0; the jump
    // cancels once the turn is normalised at the end of the drag.
    const KRReal direction = vector_angle(to - frame.vertex);
    accumulatedTurn = accumulatedTurn + (direction - vector_angle(from - frame.vertex));
    lastDragDirection = direction;
    lastDragDirectionSet = true;
}

void ktAngle::Notify(int code)
{
    if (code != 1)
        return;
    if (IsMarked())
        ktAttachedItem::Notify(code);
    else if (secondSelected)
    {
        StoreTurnedSides();
        secondSelected = false;
    }
}

bool ktAngle::IsSelected() const
{
    return IsMarked() || secondSelected;
}

void ktAngle::SetSelected(bool selected)
{
    SetMarked(selected);
    secondSelected = selected;
}

void ktAngle::SetArcRadius(KRReal radius)
{
    if (ktLineLineAngleAttachment* placement = GetAngleAttachment())
        placement->arcRadius = radius;
}

void ktAngle::SetInnerAngle(bool inner)
{
    if (ktLineLineAngleAttachment* placement = GetAngleAttachment())
        placement->innerAngle = inner;
}

bool ktAngle::IsInnerAngle() const
{
    const ktLineLineAngleAttachment* placement = GetAngleAttachment();
    return !placement || placement->innerAngle;
}

// ---------------------------------------------------------------------------------------
// ktAngleAnnotation

ktAngleAnnotationStyle& LastAngleAnnotationStyle()
{
    static ktAngleAnnotationStyle style;
    return style;
}

ktAngleAnnotation::ktAngleAnnotation()
{
    valueMode = ktValueMode::Symbolic;
    TakeLastStyle();
}

ktAngleAnnotation::ktAngleAnnotation(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                     const std::weak_ptr<ktItem>& second, const KRMUIObject& label)
    : ktAngleOwnMark<ktAnnotationOf<ktAngle>>(quadrant, first, second)
{
    valueMode = ktValueMode::Symbolic;
    text = label;
    TakeLastStyle();
}

void ktAngleAnnotation::TakeLastStyle()
{
    const ktAngleAnnotationStyle& style = LastAngleAnnotationStyle();
    displayProperties.SetAngleCongruenceStyle(style.congruenceStyle);
    displayProperties.SetTicCount(style.ticCount);
    displayProperties.SetShowArrowheads(style.showArrowheads);
}

void ktAngleAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAngle::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::TicCount | DisplayFlag::AngleCongruenceStyle | DisplayFlag::ShowArrowheads;
    added &= ~DisplayFlag::NumberFormatGroup;
    permitted &= ~DisplayFlag::NumberFormatGroup;
}

void ktAngleAnnotation::OnDisplayPropertiesChanged(const ktDisplayProperties& properties)
{
    ktAnnotationOf<ktAngle>::OnDisplayPropertiesChanged(properties);
    const ktDisplayKind kind = GetDisplayKind();
    LastAngleAnnotationStyle() = {properties.GetAngleCongruenceStyle(kind), properties.GetTicCount(kind),
                                  properties.GetShowArrowheads(kind)};
}

wxString ktAngleAnnotation::GetFormulaText() const
{
    return text.Get() ? wxString(text.Get()->ToLinearText()) : wxString();
}

// ---------------------------------------------------------------------------------------
// ktAngleConstraint

ktAngleConstraint::ktAngleConstraint(const vnAngleQuadrant& quadrant, const KRGObject& constraint,
                                     const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                     const ktValue& given)
    : ktValuedConstraintOf<ktAngle, graph_type::gangle>(quadrant, first, second)
{
    valueMode = ktValueMode::Symbolic;
    Install(constraint, given);
    value.SetMode(true);
}

bool ktAngleConstraint::SetEngineObject(const KRGObject& object)
{
    if (!ktValuedConstraintOf<ktAngle, graph_type::gangle>::SetEngineObject(object))
        return false;
    value.SetMode(true);
    return true;
}

void ktAngleConstraint::SetMarked(bool marked)
{
    engineObject.SetSelected(marked);
}

bool ktAngleConstraint::IsMarked() const
{
    return engineObject.IsSelected();
}

bool ktAngleConstraint::IsConsistent() const
{
    return CompareEdgeSides() == 1;
}

bool ktAngleConstraint::QuadrantAgrees() const
{
    return CompareEdgeSides() == 0;
}

int ktAngleConstraint::CompareEdgeSides() const
{
    if (!engineObject || engineObject->type_code() != graph_type::gangle)
        return -1;
    const auto* edge = dynamic_cast<const gangle*>(engineObject.Get());
    const std::shared_ptr<ktLine> line1 = GetLine(0);
    const std::shared_ptr<ktLine> line2 = GetLine(1);
    const ktLineLineAngleAttachment* placement = GetAngleAttachment();
    ktAngleFrame frame;
    if (!edge || !line1 || !line2 || !placement || !placement->BuildAngleFrame(*this, frame))
        return -1;
    // The edge's bits belong to its own order of the lines; the item's sides follow it.
    const gobject* first = line1->GetEngineObject().Get();
    const gobject* second = line2->GetEngineObject().Get();
    if (!first || !second)
        return -1;
    s_line firstLine = frame.line1;
    s_line secondLine = frame.line2;
    vnAngleQuadrant sides = placement->quadrant;
    if (edge->first_end == second && edge->second_end == first)
    {
        std::swap(first, second);
        std::swap(firstLine, secondLine);
        sides = Swapped(sides);
    }
    else if (edge->first_end != first || edge->second_end != second)
        return -1;
    int side1 = 0;
    int side2 = 0;
    sides.GetLineSides(firstLine, secondLine, &side1, &side2);
    constexpr std::uint8_t kSideBits = gangle::Supplement | gangle::CounterClockwise;
    return ((gangle::SideBitsFor(first, second, side1, side2) ^ edge->sides()) & kSideBits) == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// ktAngleMeasure

ktAngleMeasure::ktAngleMeasure(const ktMeasurementArguments& arguments, const vnAngleQuadrant& quadrant,
                               std::initializer_list<std::weak_ptr<ktItem>> parents, ktValueMode mode,
                               const std::optional<ktValue>& initialValue)
    : ktAngleOwnMark<ktMeasurementOf<ktAngle>>(arguments, parents, mode, initialValue)
{
    ktAngle::valueMode = mode;
    GetGenerator().GetEvaluation().SetAngleMode(true);
    SetBehavior(std::make_shared<ktLineLineAngleAttachment>(quadrant));
}

void ktAngleMeasure::GetValue(ktResult& result) const
{
    ktMeasurementOf<ktAngle>::GetValue(result);
    result.currentValue.SetMode(true);
}

void ktAngleMeasure::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow)
{
    ktMeasurementOf<ktAngle>::GetExactResult(result, engine, context, computeNow);
    result.currentValue.SetMode(true);
}

bool ktAngleMeasure::CurrentSideSigns(int& first, int& second) const
{
    const std::shared_ptr<ktLine> line1 = GetLine(0);
    const std::shared_ptr<ktLine> line2 = GetLine(1);
    if (!line1 || !line2 || !line1->GetEngineObject() || !line2->GetEngineObject())
        return false;
    vnAngleQuadrant sides;
    GetAngleSides(sides.firstForward, sides.secondForward);
    sides.GetLineSides(line1->GetLineValue(), line2->GetLineValue(), &first, &second);
    return true;
}

void ktAngleMeasure::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    success = false;
    int first = 0;
    int second = 0;
    if (!engine || !CurrentSideSigns(first, second))
        return;
    value = ktValue();
    value.Assign(SymExpression(engine->MeasureAngle(GetLineEngineObject(0), GetLineEngineObject(1), first, second)));
    value.SetMode(true);
    sideSign1 = first > 0 ? 1 : -1;
    sideSign2 = second > 0 ? 1 : -1;
    success = true;
}

bool ktAngleMeasure::IsPending() const
{
    return ktMeasurementOf<ktAngle>::IsPending() || SidesChanged();
}

bool ktAngleMeasure::SidesChanged() const
{
    int first = 0;
    int second = 0;
    if (sideSign1 == 0 || !CurrentSideSigns(first, second))
        return false;
    return (first > 0 ? 1 : -1) != sideSign1 || (second > 0 ? 1 : -1) != sideSign2;
}
