#include "document/items/ktMechanicsMeasure.h"

#include "document/display/ktPropertyMask.h"
#include "document/items/KRQuantityMeasurer.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/MechanicsTypeCodes.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <vector>

namespace file_ktMechanicsMeasure {

SymExpression NumberVector(const s_vector& v)
{
    return SymExpression(SymVector(SymScalar(v.x), SymScalar(v.y)));
}

SymExpression NumberScalar(const KRReal& value)
{
    return SymExpression(SymScalar(value));
}

// The initial velocities put in place of the motion's placeholders, in a scalar or in each
// component of a vector or point.
void SubstituteMotion(MechanicsSystem& mechanics, SymExpression& expression)
{
    if (expression.IsEmpty())
        return;
    const int kind = expression.Object()->Kind();
    if (kind == SymKind::Scalar)
    {
        SymScalar scalar = expression.Object()->AsScalar();
        mechanics.SubstituteInitialVelocities(scalar);
        expression = SymExpression(scalar);
    }
    else if (kind == SymKind::Vector || kind == SymKind::Point)
    {
        const SymVector vector = expression.Object()->AsVector();
        SymScalar x = vector.GetX();
        SymScalar y = vector.GetY();
        mechanics.SubstituteInitialVelocities(x);
        mechanics.SubstituteInitialVelocities(y);
        expression = SymExpression(SymVector(x, y));
    }
}

// The exact value, with the initial velocities substituted unless raw.
void TakeExpression(ktValue& value, SymExpression expression, MechanicsSystem& mechanics, bool raw)
{
    if (!raw)
        SubstituteMotion(mechanics, expression);
    value = ktValue();
    value.Assign(expression);
}

// A stored value of the shape the output computes; anything else is dropped.
std::optional<ktValue> OfShape(const std::optional<ktValue>& stored, bool vector)
{
    if (!stored)
        return std::nullopt;
    const SymExpression expression = stored->GetExpression(0);
    if (expression.IsEmpty())
        return std::nullopt;
    const int kind = expression.Object()->Kind();
    const bool isVector = kind == SymKind::Vector || kind == SymKind::Point;
    if (kind != SymKind::Scalar && !isVector)
        return std::nullopt;
    if (isVector != vector)
        return std::nullopt;
    return stored;
}

KRGObject EngineObjectOf(const std::shared_ptr<ktItem>& item)
{
    return item ? item->GetEngineObject() : KRGObject();
}

// The real-mode display of a result: the number as a complete result under the
// generator's name and settings.
void NumberResult(ktResult& result, ktResultGenerator& generator, const SymExpression& number)
{
    result = ktResult(ktValue(number, 0), ktResultStatus::Complete);
    result.name = generator.GetName();
    generator.GetSettings(result.settings, true);
}

} // namespace file_ktMechanicsMeasure

// ---------------------------------------------------------------------------------------
// ktMechanicsMeasure

ktMechanicsMeasure::ktMechanicsMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& parent,
                                       ktValueMode mode, const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktAttachedItem>(arguments, {parent}, mode, initialValue)
{
    SetBehavior(std::make_shared<ktPointOffsetAttachment>());
}

ktMechanicsMeasure::ktMechanicsMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& first,
                                       const std::weak_ptr<ktItem>& second, ktValueMode mode,
                                       const std::optional<ktValue>& initialValue)
    : ktMeasurementOf<ktAttachedItem>(arguments, {first, second}, mode, initialValue)
{
    SetBehavior(std::make_shared<ktPointBodyAttachment>());
}

void ktMechanicsMeasure::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::NumberFormatGroup;
}

void ktMechanicsMeasure::GetValue(ktResult& result) const
{
    if (valueMode != ktValueMode::Real)
    {
        GetGenerator().GetDisplayResult(result, true);
        return;
    }
    SymExpression number;
    ComputeNumericValue(number);
    file_ktMechanicsMeasure::NumberResult(result, GetGenerator(), number);
}

void ktMechanicsMeasure::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow)
{
    (void)engine;
    if (valueMode == ktValueMode::Symbolic && (!computeNow || !context || !context->IsDynamic()))
    {
        GetGenerator().GetDisplayResult(result, true);
        return;
    }
    if (!computeNow)
    {
        GetValue(result);
        return;
    }
    ktValue value;
    bool computed = false;
    ComputeSymbolicValue(value, context, computed, true);
    result = ktResult(value, ktResultStatus::Complete);
    result.name = GetName();
}

bool ktMechanicsMeasure::UpdateResult(MechanicsSystem* mechanics)
{
    const bool fresh = IsPending();
    if (valueMode == ktValueMode::Symbolic && NeedsEvaluation())
    {
        ktValue value;
        bool computed = false;
        ComputeSymbolicValue(value, mechanics, computed, false);
        if (!computed)
            return false;
        if (fresh)
        {
            GetGenerator().Start(value, AllowsApproximation());
            ClearRecomputeMark();
        }
        else
        {
            GetGenerator().GetEvaluation().SetInput(value);
        }
        return true;
    }
    if (valueMode == ktValueMode::Real)
    {
        mechanics_ = mechanics;
        SymExpression number;
        ComputeNumericValue(number);
        GetGenerator().SetResult(ktValue(number, 0));
        ClearRecomputeMark();
    }
    return false;
}

void ktMechanicsMeasure::OnEngineResolved(MechanicsSystem* mechanics)
{
    if (!AsksForApproximation())
        return;
    MarkForRecompute();
    UpdateResult(mechanics);
}

// ---------------------------------------------------------------------------------------
// ktPinReactionMeasure

ktPinReactionMeasure::ktPinReactionMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& first,
                                           const std::weak_ptr<ktItem>& second, ktValueMode mode,
                                           const std::optional<ktValue>& initialValue)
    : ktMechanicsMeasure(arguments, first, second, mode, file_ktMechanicsMeasure::OfShape(initialValue, true))
{
}

bool ktPinReactionMeasure::GetPinObjects(KRGObject& point, KRGObject& body) const
{
    const KRGObject first = file_ktMechanicsMeasure::EngineObjectOf(LockParent(0));
    const KRGObject second = file_ktMechanicsMeasure::EngineObjectOf(LockParent(1));
    if (!first || !second)
        return false;
    // The engine answers at a point only; the pin's point may be either parent.
    const bool firstIsPoint = first->type_code() == graph_type::gpoint;
    point = firstIsPoint ? first : second;
    body = firstIsPoint ? second : first;
    return true;
}

void ktPinReactionMeasure::ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed, bool raw)
{
    value = ktValue();
    computed = false;
    KRGObject point, body;
    if (!mechanics || !GetPinObjects(point, body))
        return;
    const Reaction<SymVector> reaction = mechanics->GetPinReaction(point.Get(), body.Get());
    if (!reaction.valid)
        return;
    computed = true;
    file_ktMechanicsMeasure::TakeExpression(value, SymExpression(reaction.value), *mechanics, raw);
}

void ktPinReactionMeasure::ComputeNumericValue(SymExpression& expression) const
{
    expression = file_ktMechanicsMeasure::NumberVector(GetNumericReaction());
}

bool ktPinReactionMeasure::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    const KRGObject first = file_ktMechanicsMeasure::EngineObjectOf(LockParent(0));
    const KRGObject second = file_ktMechanicsMeasure::EngineObjectOf(LockParent(1));
    if (!first || !second)
        return false;
    return (first.Get() == a.Get() && second.Get() == b.Get()) || (first.Get() == b.Get() && second.Get() == a.Get());
}

bool ktPinReactionMeasure::HasPointParent() const
{
    return dynamic_cast<const ktPoint*>(LockParent(0).get()) != nullptr;
}

s_vector ktPinReactionMeasure::GetNumericReaction() const
{
    KRGObject point, body;
    if (!mechanics_ || !GetPinObjects(point, body))
        return s_vector(KRReal(0.0), KRReal(0.0));
    return mechanics_->GetNumericPinReaction(point.Get(), body.Get()).value;
}

// ---------------------------------------------------------------------------------------
// ktReactionForceMeasure

namespace file_ktMechanicsMeasure {

// A valued constraint or an incidence holds along one quantity; any other constraint in the
// plane.
bool HasVectorReaction(const KRGObject& constraint)
{
    return constraint && !constraint->is_quantity() && constraint->type_code() != graph_type::gincidence;
}

// The stored reaction's shape follows the constraint's kind.
std::optional<ktValue> ReactionOfShape(const std::optional<ktValue>& stored, const std::weak_ptr<ktItem>& constraint)
{
    return OfShape(stored, HasVectorReaction(EngineObjectOf(constraint.lock())));
}

} // namespace file_ktMechanicsMeasure

ktReactionForceMeasure::ktReactionForceMeasure(const ktMeasurementArguments& arguments,
                                               const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                                               const std::optional<ktValue>& initialValue)
    : ktMechanicsMeasure(arguments, constraint, mode, file_ktMechanicsMeasure::ReactionOfShape(initialValue, constraint))
{
}

bool ktReactionForceMeasure::IsVectorReaction() const
{
    return file_ktMechanicsMeasure::HasVectorReaction(GetFirstParentEngineObject());
}

void ktReactionForceMeasure::ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed, bool raw)
{
    value = ktValue();
    computed = false;
    const KRGObject constraint = GetFirstParentEngineObject();
    if (!mechanics || !constraint)
        return;
    SymExpression expression;
    if (IsVectorReaction())
    {
        const Reaction<SymVector> reaction = mechanics->GetReactionVector(constraint.Get());
        computed = reaction.valid;
        expression = SymExpression(reaction.value);
    }
    else
    {
        const Reaction<SymScalar> reaction = mechanics->GetReaction(constraint.Get());
        computed = reaction.valid;
        expression = SymExpression(reaction.value);
    }
    if (computed)
        file_ktMechanicsMeasure::TakeExpression(value, expression, *mechanics, raw);
}

void ktReactionForceMeasure::ComputeNumericValue(SymExpression& expression) const
{
    expression = IsVectorReaction() ? file_ktMechanicsMeasure::NumberVector(GetNumericReactionVector())
                                    : file_ktMechanicsMeasure::NumberScalar(GetNumericValue());
}

KRReal ktReactionForceMeasure::GetNumericValue() const
{
    const KRGObject constraint = GetFirstParentEngineObject();
    if (!mechanics_ || !constraint)
        return KRReal(0.0);
    return mechanics_->GetNumericReaction(constraint.Get()).value;
}

s_vector ktReactionForceMeasure::GetNumericReactionVector() const
{
    const KRGObject constraint = GetFirstParentEngineObject();
    if (!mechanics_ || !constraint)
        return s_vector(KRReal(0.0), KRReal(0.0));
    return mechanics_->GetNumericReactionVector(constraint.Get()).value;
}

bool ktReactionForceMeasure::SetParentHighlight(bool on)
{
    const std::shared_ptr<ktItem> constraint = LockParent(0);
    if (!constraint)
        return false;
    const bool old = constraint->emphasised;
    constraint->emphasised = on;
    return old;
}

void ktReactionForceMeasure::ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject)
{
    (void)oldObject, (void)newObject;
}

bool ktReactionForceMeasure::IsAttachedTo(const KRGObject& object) const
{
    return IsFirstParentEngineObject(object);
}

// ---------------------------------------------------------------------------------------
// ktResultantAcceleration

namespace file_ktMechanicsMeasure {

bool IsVectorConstraint(const std::shared_ptr<ktItem>& constraint)
{
    return dynamic_cast<const ktCoordinateConstraint*>(constraint.get()) ||
           dynamic_cast<const ktVectorCoefficientConstraint*>(constraint.get());
}

} // namespace file_ktMechanicsMeasure

ktResultantAcceleration::ktResultantAcceleration(const KRGObject& freeConstraint,
                                                 const ktMeasurementArguments& arguments,
                                                 const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                                                 const std::optional<ktValue>& initialValue, bool visible)
    : ktMeasurementOf<ktOnEngineObject<ktAttachedItem>>(
          arguments, {constraint}, mode,
          file_ktMechanicsMeasure::OfShape(initialValue,
                                           file_ktMechanicsMeasure::IsVectorConstraint(constraint.lock()))),
      resultFlag(visible)
{
    SetBehavior(std::make_shared<ktPointOffsetAttachment>());
    engineObject = freeConstraint;
    if (const std::shared_ptr<ktItem> parent = LockParent(0))
        parent->SetConstraintFlag(true);
}

void ktResultantAcceleration::GetValue(ktResult& result) const
{
    if (valueMode != ktValueMode::Real)
    {
        GetGenerator().GetDisplayResult(result, true);
        return;
    }
    SymExpression number;
    ComputeNumericValue(number);
    file_ktMechanicsMeasure::NumberResult(result, GetGenerator(), number);
}

void ktResultantAcceleration::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context,
                                             bool computeNow)
{
    (void)engine;
    if (valueMode == ktValueMode::Symbolic && (!computeNow || !context || !context->IsDynamic()))
    {
        GetGenerator().GetDisplayResult(result, true);
        return;
    }
    if (!computeNow)
    {
        GetValue(result);
        return;
    }
    ktValue value;
    bool computed = false;
    ComputeSymbolicValue(value, context, computed, true);
    result = ktResult(value, ktResultStatus::Complete);
    result.name = GetName();
}

KRReal ktResultantAcceleration::GetNumericValue() const
{
    FreeConstraint* free = GetFreeConstraint();
    if (!mechanics_ || !free)
        return KRReal(0.0);
    return mechanics_->GetAccelerationScalarValue(*free);
}

bool ktResultantAcceleration::UpdateResult(MechanicsSystem* mechanics)
{
    const bool fresh = IsPending();
    if (valueMode == ktValueMode::Symbolic && NeedsEvaluation())
    {
        ktValue value;
        bool computed = false;
        ComputeSymbolicValue(value, mechanics, computed, false);
        if (fresh)
        {
            GetGenerator().Start(value, AllowsApproximation());
            ClearRecomputeMark();
        }
        else
        {
            GetGenerator().GetEvaluation().SetInput(value);
        }
        return true;
    }
    if (valueMode == ktValueMode::Real)
    {
        mechanics_ = mechanics;
        SymExpression number;
        ComputeNumericValue(number);
        GetGenerator().SetResult(ktValue(number, 0));
        ClearRecomputeMark();
    }
    return false;
}

void ktResultantAcceleration::OnEngineResolved(MechanicsSystem* mechanics)
{
    if (!AsksForApproximation())
        return;
    MarkForRecompute();
    UpdateResult(mechanics);
}

void ktResultantAcceleration::ComputeSymbolicValue(ktValue& value, MechanicsSystem* mechanics, bool& computed,
                                                   bool raw)
{
    value = ktValue();
    computed = true;
    FreeConstraint* free = GetFreeConstraint();
    if (!mechanics || !free)
        return;
    const SymExpression expression =
        IsVectorResult() ? SymExpression(mechanics->GetAcceleration(*free))
                         : SymExpression(mechanics->GetAccelerationScalar(*free));
    file_ktMechanicsMeasure::TakeExpression(value, expression, *mechanics, raw);
}

void ktResultantAcceleration::ComputeNumericValue(SymExpression& expression) const
{
    if (!IsVectorResult())
    {
        expression = file_ktMechanicsMeasure::NumberScalar(GetNumericValue());
        return;
    }
    FreeConstraint* free = GetFreeConstraint();
    expression = file_ktMechanicsMeasure::NumberVector(mechanics_ && free
                                                           ? mechanics_->GetAccelerationValue(*free)
                                                           : s_vector(KRReal(0.0), KRReal(0.0)));
}

bool ktResultantAcceleration::IsVectorResult() const
{
    return file_ktMechanicsMeasure::IsVectorConstraint(LockParent(0));
}

FreeConstraint* ktResultantAcceleration::GetFreeConstraint() const
{
    if (!engineObject || engineObject->type_code() != mechanics_type::FreeConstraint)
        return nullptr;
    return static_cast<FreeConstraint*>(engineObject.Get());
}

void ktResultantAcceleration::ReleaseConstraint()
{
    if (const std::shared_ptr<ktItem> constraint = LockParent(0))
        constraint->SetConstraintFlag(false);
}

void ktResultantAcceleration::ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject)
{
    FreeConstraint* free = GetFreeConstraint();
    if (free && oldObject && free->FreeObject() == oldObject.Get())
        free->SetFreeObject(newObject);
}

bool ktResultantAcceleration::IsAttachedTo(const KRGObject& object) const
{
    return IsFirstParentEngineObject(object);
}

// ---------------------------------------------------------------------------------------
// ktVelocityAccelerationMeasure

namespace file_ktMechanicsMeasure {

bool IsPointLike(const ktItem* item)
{
    return dynamic_cast<const ktCoordinateMeasure*>(item) || dynamic_cast<const ktVectorCoefficientMeasure*>(item) ||
           dynamic_cast<const ktPoint*>(item);
}

// The object whose position (or displacement) the point-like parent measures; empty for
// any other parent.
KRGObject PointLikeObject(const std::shared_ptr<ktItem>& item)
{
    if (const auto* coefficient = dynamic_cast<const ktVectorCoefficientMeasure*>(item.get()))
    {
        const KRGObject vector = coefficient->GetVectorObject();
        return vector && vector->type_code() == graph_type::gvector ? vector : KRGObject();
    }
    if (const auto* coordinates = dynamic_cast<const ktCoordinateMeasure*>(item.get()))
        return coordinates->GetFirstParentEngineObject();
    if (dynamic_cast<const ktPoint*>(item.get()))
        return item->GetEngineObject();
    return KRGObject();
}

// The scalar quantity a parent measures, for the mechanics system's rates. Kinds: 0 none, 1
// distance, 2 angle, 3 direction (of a direction measure or a line), 4 a quantity measurer.
struct ScalarQuantity
{
    int kind = 0;
    KRGObject a, b;
    int sideA = 0, sideB = 0;
    std::unique_ptr<KRQuantityMeasurer> measurer;
};

ScalarQuantity ScalarQuantityOf(const std::shared_ptr<ktItem>& item)
{
    ScalarQuantity q;
    if (const auto* distance = dynamic_cast<const ktDistanceMeasure*>(item.get()))
    {
        q.a = distance->GetParentEngineObject(0);
        q.b = distance->GetParentEngineObject(1);
        if (q.a && q.b)
            q.kind = 1;
    }
    else if (const auto* angle = dynamic_cast<const ktAngleMeasure*>(item.get()))
    {
        const std::shared_ptr<ktLine> first = angle->GetLine(0);
        const std::shared_ptr<ktLine> second = angle->GetLine(1);
        q.a = angle->GetLineEngineObject(0);
        q.b = angle->GetLineEngineObject(1);
        if (first && second && q.a && q.b)
        {
            vnAngleQuadrant sides;
            angle->GetAngleSides(sides.firstForward, sides.secondForward);
            sides.GetLineSides(first->GetLineValue(), second->GetLineValue(), &q.sideA, &q.sideB);
            q.kind = 2;
        }
    }
    else if (const auto* direction = dynamic_cast<const ktDirectionMeasure*>(item.get()))
    {
        q.a = EngineObjectOf(direction->LockParent(0));
        q.kind = q.a ? 3 : 0;
    }
    else if (dynamic_cast<const ktLine*>(item.get()))
    {
        q.a = item->GetEngineObject();
        q.kind = q.a ? 3 : 0;
    }
    else if (const auto* area = dynamic_cast<const ktAreaMeasure*>(item.get()))
    {
        q.measurer = std::make_unique<KRAreaMeasurer>(area->GetFigureEngineObject());
        q.kind = 4;
    }
    else if (const auto* perimeter = dynamic_cast<const ktPerimeterMeasure*>(item.get()))
    {
        q.measurer = std::make_unique<KRPerimeterMeasurer>(perimeter->GetFigureEngineObject());
        q.kind = 4;
    }
    else if (const auto* radius = dynamic_cast<const ktCircleRadiusMeasure*>(item.get()))
    {
        q.measurer = std::make_unique<KRRadiusMeasurer>(EngineObjectOf(radius->LockParent(0)));
        q.kind = 4;
    }
    return q;
}

void ScalarRates(MechanicsSystem& mechanics, const ScalarQuantity& q, SymScalar& velocity, SymScalar& acceleration)
{
    switch (q.kind)
    {
    case 1:
        mechanics.GetDistanceKinematics(q.a, q.b, velocity, acceleration);
        break;
    case 2:
        mechanics.GetAngleKinematics(q.a, q.b, q.sideA, q.sideB, false, velocity, acceleration);
        break;
    case 3:
        mechanics.GetDirectionKinematics(q.a, false, velocity, acceleration);
        break;
    case 4:
    {
        std::vector<SymScalar> v, a;
        mechanics.GetRates(
            [&](std::vector<SymScalar>& quantities) {
                SymScalar quantity(0);
                q.measurer->Measure(quantity, mechanics.Engine());
                quantities = {quantity};
            },
            v, a);
        velocity = v.empty() ? SymScalar(0) : v[0];
        acceleration = a.empty() ? SymScalar(0) : a[0];
        break;
    }
    default:
        break;
    }
}

void NumericScalarRates(MechanicsSystem& mechanics, const ScalarQuantity& q, KRReal& velocity, KRReal& acceleration)
{
    switch (q.kind)
    {
    case 1:
        mechanics.GetDistanceKinematicsValue(q.a, q.b, velocity, acceleration);
        break;
    case 2:
        mechanics.GetAngleKinematicsValue(q.a, q.b, q.sideA, q.sideB, false, velocity, acceleration);
        break;
    case 3:
        // The same convention as the exact rates and as a direction measure of the line.
        mechanics.GetDirectionKinematicsValue(q.a, false, velocity, acceleration);
        break;
    case 4:
    {
        std::vector<KRReal> v, a;
        mechanics.GetNumericRates(
            [&](std::vector<SymScalar>& quantities) {
                SymScalar quantity(0);
                q.measurer->Measure(quantity, mechanics.Engine());
                quantities = {quantity};
            },
            v, a);
        if (!v.empty())
            velocity = v[0];
        if (!a.empty())
            acceleration = a[0];
        break;
    }
    default:
        break;
    }
}

} // namespace file_ktMechanicsMeasure

ktVelocityAccelerationMeasure::ktVelocityAccelerationMeasure()
    : ktItemTwoSymbolicResults(nullptr, nullptr, ktResultSettings(), ktResultSettings())
{
}

ktVelocityAccelerationMeasure::ktVelocityAccelerationMeasure(const ktMeasurementArguments& arguments,
                                                             const ktResultSettings& accelerationSettings,
                                                             const std::weak_ptr<ktItem>& measured, ktValueMode mode,
                                                             const std::optional<ktValue>& initialVelocity,
                                                             const std::optional<ktValue>& initialAcceleration)
    : ktItemTwoSymbolicResults(arguments.manager, arguments.handler, arguments.settings, accelerationSettings),
      valueMode(mode)
{
    SetParent(measured, 0);
    SetBehavior(std::make_shared<ktPointAttachment>());
    ClearRecomputeMark();
    const bool vector = file_ktMechanicsMeasure::IsPointLike(measured.lock().get());
    const std::optional<ktValue> velocity = file_ktMechanicsMeasure::OfShape(initialVelocity, vector);
    const std::optional<ktValue> acceleration = file_ktMechanicsMeasure::OfShape(initialAcceleration, vector);
    int given = 0;
    for (const auto& [value, second] : {std::pair{velocity, false}, std::pair{acceleration, true}})
    {
        if (value)
        {
            GetGenerator(second).SetResult(*value);
            ++given;
        }
    }
    if (given < 2)
        MarkForRecompute();
}

void ktVelocityAccelerationMeasure::GetResult(ktResult& result, int index) const
{
    ktResult velocity, acceleration;
    GetDisplayResults(velocity, acceleration);
    if (index == 1)
        result = acceleration;
    else if (index > 1)
        result = ktResult();
    else
        result = velocity;
}

bool ktVelocityAccelerationMeasure::GetResultSettings(ktResultSettings& settings) const
{
    GetGenerator(false).GetSettings(settings, true);
    return true;
}

bool ktVelocityAccelerationMeasure::SetResultSettings(const ktResultSettings& settings)
{
    GetGenerator(false).SetSettings(settings);
    GetGenerator(true).SetSettings(settings);
    return true;
}

bool ktVelocityAccelerationMeasure::GetResultSettings(ktResultSettings& settings, int index) const
{
    if (index != 0 && index != 1)
        return false;
    GetGenerator(index == 1).GetSettings(settings, true);
    return true;
}

bool ktVelocityAccelerationMeasure::SetResultSettings(const ktResultSettings& settings, int index)
{
    if (index != 0 && index != 1)
        return false;
    GetGenerator(index == 1).SetSettings(settings);
    return true;
}

void ktVelocityAccelerationMeasure::DisplayResult(ktResult& result, bool second, const SymExpression& number) const
{
    if (valueMode != ktValueMode::Real)
        GetGenerator(second).GetDisplayResult(result, true);
    else
        file_ktMechanicsMeasure::NumberResult(result, GetGenerator(second), number);
}

void ktVelocityAccelerationMeasure::GetDisplayResults(ktResult& velocity, ktResult& acceleration) const
{
    SymExpression v, a;
    if (valueMode == ktValueMode::Real)
        ComputeNumericValues(v, a);
    DisplayResult(velocity, false, v);
    DisplayResult(acceleration, true, a);
}

void ktVelocityAccelerationMeasure::GetNumericValues(KRReal& velocity, KRReal& acceleration) const
{
    if (!mechanics_)
        return;
    const file_ktMechanicsMeasure::ScalarQuantity q = file_ktMechanicsMeasure::ScalarQuantityOf(LockParent(0));
    file_ktMechanicsMeasure::NumericScalarRates(*mechanics_, q, velocity, acceleration);
}

bool ktVelocityAccelerationMeasure::EvaluatesInBackground() const
{
    if (valueMode != ktValueMode::Symbolic)
        return false;
    if (IsMarkedForRecompute())
        return true;
    for (const bool second : {false, true})
    {
        const int status = GetGenerator(second).GetEvaluation().GetResult().status;
        if (status != ktResultStatus::Pending && status != ktResultStatus::Complete)
            return true;
    }
    return false;
}

bool ktVelocityAccelerationMeasure::NeedsUpdate() const
{
    return EvaluatesInBackground() || !GetGenerator(false).GetEvaluation().GetInput().HasExpression() ||
           !GetGenerator(true).GetEvaluation().GetInput().HasExpression();
}

bool ktVelocityAccelerationMeasure::UpdateResults(MechanicsSystem* mechanics)
{
    mechanics_ = mechanics;
    const bool fresh = EvaluatesInBackground();
    if (valueMode == ktValueMode::Symbolic)
    {
        if (!NeedsUpdate())
            return false;
        ktValue velocity, acceleration;
        if (!ComputeSymbolicValues(mechanics, velocity, acceleration, false))
            return false;
        for (const auto& [value, second] : {std::pair{&velocity, false}, std::pair{&acceleration, true}})
        {
            if (fresh)
                GetGenerator(second).Start(*value, AllowsApproximation());
            else
                GetGenerator(second).GetEvaluation().SetInput(*value);
        }
        if (fresh)
            ClearRecomputeMark();
        return true;
    }
    SymExpression v, a;
    ComputeNumericValues(v, a);
    GetGenerator(false).SetResult(ktValue(v, 0));
    GetGenerator(true).SetResult(ktValue(a, 0));
    ClearRecomputeMark();
    return false;
}

void ktVelocityAccelerationMeasure::OnEngineResolved(MechanicsSystem* mechanics)
{
    ktResultSettings settings;
    GetGenerator(false).GetSettings(settings, false);
    if (!settings.approximation)
        return;
    MarkForRecompute();
    UpdateResults(mechanics);
}

void ktVelocityAccelerationMeasure::GetCurrentResults(MechanicsSystem* mechanics, ktResult& velocity,
                                                      ktResult& acceleration, bool fresh)
{
    if (valueMode == ktValueMode::Symbolic && (!fresh || !mechanics || !mechanics->IsDynamic()))
    {
        GetGenerator(false).GetDisplayResult(velocity, true);
        GetGenerator(true).GetDisplayResult(acceleration, true);
        return;
    }
    ktValue v, a;
    ComputeSymbolicValues(mechanics, v, a, fresh);
    velocity = ktResult(v, ktResultStatus::Complete);
    velocity.name = GetName(false);
    acceleration = ktResult(a, ktResultStatus::Complete);
    acceleration.name = GetName(true);
}

bool ktVelocityAccelerationMeasure::ComputeSymbolicValues(MechanicsSystem* mechanics, ktValue& velocity,
                                                          ktValue& acceleration, bool raw)
{
    using namespace file_ktMechanicsMeasure;
    const std::shared_ptr<ktItem> parent = LockParent(0);
    if (!parent || !mechanics)
        return false;
    SymExpression v, a;
    if (IsPointLike(parent.get()))
    {
        const KRGObject object = PointLikeObject(parent);
        if (!object)
            return false;
        SymVector vv(SymScalar(0), SymScalar(0)), av(SymScalar(0), SymScalar(0));
        mechanics->GetPointKinematics(object, vv, av);
        v = SymExpression(vv);
        a = SymExpression(av);
    }
    else
    {
        const ScalarQuantity q = ScalarQuantityOf(parent);
        if (q.kind == 0)
            return false;
        SymScalar vs(0), as(0);
        ScalarRates(*mechanics, q, vs, as);
        v = SymExpression(vs);
        a = SymExpression(as);
    }
    TakeExpression(velocity, v, *mechanics, raw);
    TakeExpression(acceleration, a, *mechanics, raw);
    return true;
}

void ktVelocityAccelerationMeasure::ComputeNumericValues(SymExpression& velocity, SymExpression& acceleration) const
{
    using namespace file_ktMechanicsMeasure;
    const std::shared_ptr<ktItem> parent = LockParent(0);
    // A coefficient measure moves as its vector does: two components, as for a point.
    if (IsPointLike(parent.get()))
    {
        s_vector v(KRReal(0.0), KRReal(0.0)), a(KRReal(0.0), KRReal(0.0));
        if (const KRGObject object = PointLikeObject(parent); mechanics_ && object)
            mechanics_->GetPointKinematicsValue(object, v, a);
        velocity = NumberVector(v);
        acceleration = NumberVector(a);
        return;
    }
    KRReal v(0.0), a(0.0);
    GetNumericValues(v, a);
    velocity = NumberScalar(v);
    acceleration = NumberScalar(a);
}

bool ktVelocityAccelerationMeasure::IsPointMeasure() const
{
    return file_ktMechanicsMeasure::IsPointLike(LockParent(0).get());
}

bool ktVelocityAccelerationMeasure::HasPointParent() const
{
    return dynamic_cast<const ktPoint*>(LockParent(0).get()) != nullptr;
}

void ktVelocityAccelerationMeasure::ReplacePoint(const KRGObject& oldObject, const KRGObject& newObject)
{
    (void)oldObject, (void)newObject;
}

bool ktVelocityAccelerationMeasure::IsAttachedTo(const std::weak_ptr<ktItem>& item) const
{
    const std::shared_ptr<ktItem> parent = LockParent(0);
    return parent && parent == item.lock();
}
