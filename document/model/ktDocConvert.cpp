// The members of ktDoc that convert measurements: the conversion visitors and their shared
// steps.

#include "document/model/ktDocConvert.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"

#include <wx/intl.h>

#include <type_traits>
#include <vector>

namespace
{
// The kinds of the engine's name generators that name the new constraint values.
namespace VariableNames
{
constexpr unsigned Length = 0;
constexpr unsigned Angle = 1;
constexpr unsigned Radius = 2;
constexpr unsigned Slope = 3;
// Arrays: one name per coordinate, sharing a subscript.
constexpr unsigned Coordinates = 4;
constexpr unsigned Coefficients = 5;
} // namespace VariableNames

vnAngleQuadrant QuadrantOf(const ktAttachedItem& item)
{
    vnAngleQuadrant quadrant;
    item.GetAngleSides(quadrant.firstForward, quadrant.secondForward);
    return quadrant;
}

// The quantity's value: the constraint's value, or the measurement's latest result. A family
// without a value operation of its own gives its symbolic result as a complete one.
template <class Item>
ktResult ValueResult(const Item& item)
{
    ktResult result;
    if constexpr (requires { item.GetValue(result); })
        item.GetValue(result);
    else
        result = ktResult(ktValue(item.GetSymbolicResult(0), 0), ktResultStatus::Complete);
    return result;
}

void CopyDisplayProperties(const std::weak_ptr<ktItem>& oldItem, const std::weak_ptr<ktItem>& newItem)
{
    const auto from = oldItem.lock();
    const auto to = newItem.lock();
    if (from && to)
        to->CopyDisplayPropertiesFrom(from);
}

// The new behaviour takes over the saved one's state and is set again, so the item places
// itself anew.
void TakePlacement(ktAttachedItem& item, const std::shared_ptr<ktAttachedItemBehavior>& saved)
{
    const std::shared_ptr<ktAttachedItemBehavior> own = item.GetBehavior();
    if (!own || !saved)
        return;
    own->CopyStateFrom(saved);
    item.SetBehavior(own);
}

// Whether the item's real number is computed from its symbolic result, so a new real item
// still needs its symbolic result evaluated.
bool IsMarkedMeasure(ktItem& item)
{
    if (const auto* single = dynamic_cast<const ktItemSymbolicResult*>(&item))
        return single->IsMarkedMeasure();
    if (const auto* two = dynamic_cast<const ktItemTwoSymbolicResults*>(&item))
        return two->IsMarkedMeasure();
    return false;
}
} // namespace

// --- symbolic and real ---

ktDoc::ConvertMeasurementVisitor::ConvertMeasurementVisitor(ktDoc* document) : document(document) {}

ktDoc::ConvertMeasurementVisitor::~ConvertMeasurementVisitor() = default;

std::shared_ptr<ktAttachedItemBehavior> ktDoc::ConvertMeasurementVisitor::GetPlacement(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    const auto* attached = dynamic_cast<const ktAttachedItem*>(held.get());
    return attached ? attached->GetBehavior() : nullptr;
}

void ktDoc::ConvertMeasurementVisitor::ApplyStyleAndPlacement(const ktDisplayProperties& properties,
                                                              const std::shared_ptr<ktAttachedItemBehavior>& placement,
                                                              const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    auto* attached = dynamic_cast<ktAttachedItem*>(held.get());
    if (!attached)
        return;
    attached->SetDisplayProperties(properties);
    TakePlacement(*attached, placement);
}

bool ktDoc::ConvertMeasurementVisitor::Begin(ktItem& item, const std::weak_ptr<ktItem>& handle, bool twoResults)
{
    if (!document)
        return false;
    toReal = item.GetValueMode() == ktValueMode::Symbolic;
    bracket = std::make_shared<ktDocEditGuard>(document, toReal ? wxGetTranslation("Convert to Real")
                                                                : wxGetTranslation("Convert to Symbolic"));

    item.GetResultSettings(settings, 0);
    ktResult result;
    item.GetResult(result, 0);
    resultName = result.name;
    settings.name = resultName;
    settings.keepName = true;
    if (twoResults)
    {
        secondSettings = settings;
        item.GetResult(result, 1);
        secondResultName = result.name;
        secondSettings.name = secondResultName;
    }
    displayProperties = item.GetDisplayProperties();
    placement = GetPlacement(handle);

    // Only the visited item goes, whatever else was selected; the flag lets the resultant
    // accelerations go outright instead of being hidden. A two-result measure is the result
    // of nothing that flag governs.
    const bool wasReplacing = document->replacing;
    if (!twoResults)
        document->replacing = true;
    document->SetSelection({handle}, true, true);
    document->RemoveSelectedItems();
    document->replacing = wasReplacing;
    return true;
}

void ktDoc::ConvertMeasurementVisitor::Finish()
{
    if (!document)
        return;
    ApplyStyleAndPlacement(displayProperties, placement, newItem);
    if (const auto held = newItem.lock())
    {
        if (held->GetValueMode() == ktValueMode::Symbolic || IsMarkedMeasure(*held))
        {
            if (dynamic_cast<const ktVelocityAccelerationMeasure*>(held.get()))
                document->RecomputeResultantAccelerationsOnce();
            document->UpdateSingleSymbolicResult(newItem, false);
        }
    }
    if (bracket)
        bracket->unchanged = 0;
    document->UpdateAllViews();
}

ktValueMode ktDoc::ConvertMeasurementVisitor::NewMode() const
{
    return toReal ? ktValueMode::Real : ktValueMode::Symbolic;
}

template <class AddEdit>
void ktDoc::ConvertMeasurementVisitor::Convert(ktItem& item, const std::weak_ptr<ktItem>& handle, AddEdit add,
                                               bool twoResults)
{
    // The item set may have held the only handle; the visit still runs on the item.
    const std::shared_ptr<ktItem> keep = handle.lock();
    if (!Begin(item, handle, twoResults))
        return;
    newItem = add();
    Finish();
}

// Each visit reads its inputs into the edit's closure before Begin takes the item out.

void ktDoc::ConvertMeasurementVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, quadrant = QuadrantOf(item), first = item.GetParent(0), second = item.GetParent(1)] {
        return document->AddAngleMeasure(quadrant, first, second, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitArcDistanceMeasure(ktArcDistanceMeasure& item,
                                                               const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, arc = item.GetArc()] {
        return document->AddArcDistanceMeasure(arc, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, figure = item.GetParent(0)] {
        return document->AddAreaMeasure(figure, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item,
                                                                const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, circle = item.GetParent(0)] {
        return document->AddCircleRadiusMeasure(circle, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item,
                                                              const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, point = item.GetParent(0)] {
        return document->AddCoordinateMeasure(point, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitDirectionMeasure(ktDirectionMeasure& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, line = item.GetParent(0), kind = item.kind] {
        return document->AddDirectionMeasure(line, kind, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitDistanceMeasure(ktDistanceMeasure& item,
                                                            const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, first = item.GetParent(0), second = item.GetParent(1)] {
        return document->AddDistanceMeasure(first, second, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitEquationMeasure(ktEquationMeasure& item,
                                                            const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, parent = item.GetParent(0), form = item.form] {
        return document->AddEquationMeasure(parent, form, NewMode(), nullptr, &settings, 0, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitPerimeterMeasure(ktPerimeterMeasure& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, figure = item.GetParent(0)] {
        return document->AddPerimeterMeasure(figure, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item,
                                                               const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, first = item.GetParent(0), second = item.GetParent(1)] {
        return document->AddPinReactionMeasure(first, second, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, constraint = item.GetParent(0)] {
        return document->AddReactionForceMeasure(constraint, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitResultantAcceleration(ktResultantAcceleration& item,
                                                                  const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, constraint = item.GetParent(0)] {
        return document->AddResultantAcceleration(constraint, NewMode(), nullptr, &settings, false, true);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item,
                                                                     const std::weak_ptr<ktItem>& handle)
{
    Convert(item, handle, [this, vector = item.GetParent(0)] {
        return document->AddCoefficientMeasure(vector, NewMode(), nullptr, &settings, false);
    });
}

void ktDoc::ConvertMeasurementVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                        const std::weak_ptr<ktItem>& handle)
{
    // The acceleration keeps its name too, with the velocity's settings.
    Convert(
        item, handle,
        [this, measured = item.GetParent(0)] {
            return document->AddVelocityAccelerationMeasure(measured, NewMode(), nullptr, nullptr, &settings,
                                                            &secondSettings, false);
        },
        true);
}

// --- constraint to measurement ---

void ktDoc::AddEquivalentMeasurementVisitor::CopyStyle(const std::weak_ptr<ktItem>& oldItem,
                                                       const std::weak_ptr<ktItem>& newItem)
{
    CopyDisplayProperties(oldItem, newItem);
}

void ktDoc::AddEquivalentMeasurementVisitor::MakeResultSettings(ktResultSettings& settings, const ktResult& oldResult)
{
    settings = ktResultSettings();
    GetExpressionName(oldResult.GetValue().GetExpression(0), settings.name);
    settings.diagram = true;
    settings.showName = true;
    settings.SetShowInOutput(false);
}

template <class Constraint, class AddEdit>
void ktDoc::AddEquivalentMeasurementVisitor::Replace(Constraint& item, const std::weak_ptr<ktItem>& handle, AddEdit add)
{
    if (!document)
        return;
    ktResultSettings settings;
    MakeResultSettings(settings, ValueResult(item));
    const std::weak_ptr<ktItem> made = add(settings);
    CopyStyle(handle, made);
    document->UpdateSingleSymbolicResult(made, false);
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitAngleConstraint(ktAngleConstraint& item,
                                                                  const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddAngleMeasure(QuadrantOf(item), item.GetParent(0), item.GetParent(1), valueMode, nullptr,
                                         &settings, false);
    });
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item,
                                                                         const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddCircleRadiusMeasure(item.GetParent(0), valueMode, nullptr, &settings, false);
    });
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item,
                                                                       const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddCoordinateMeasure(item.GetParent(0), valueMode, nullptr, &settings, false);
    });
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitDirectionConstraint(ktDirectionConstraint& item,
                                                                      const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddDirectionMeasure(item.GetParent(0), item.kind, valueMode, nullptr, &settings, false);
    });
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitDistanceConstraint(ktDistanceConstraint& item,
                                                                     const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddDistanceMeasure(item.GetParent(0), item.GetParent(1), valueMode, nullptr, &settings,
                                            false);
    });
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitEquationConstraint(ktEquationConstraint& item,
                                                                     const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddEquationMeasure(item.GetParent(0), item.form, valueMode, nullptr, &settings, 0, false);
    });
}

void ktDoc::AddEquivalentMeasurementVisitor::VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                                                              const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const ktResultSettings& settings) {
        return document->AddCoefficientMeasure(item.GetParent(0), valueMode, nullptr, &settings, false);
    });
}

// --- measurement to constraint ---

void ktDoc::AddEquivalentConstraintVisitor::CopyStyle(const std::weak_ptr<ktItem>& oldItem,
                                                      const std::weak_ptr<ktItem>& newItem)
{
    CopyDisplayProperties(oldItem, newItem);
}

// A length or an equation marked as an angle would read 180 d / pi in degrees; the angle
// and direction edits mark the values that are angles.
ktValue ktDoc::AddEquivalentConstraintVisitor::FreshScalar(unsigned nameKind) const
{
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine)
        return ktValue();
    const KRName name = engine->NewVariableName(nameKind, true);
    if (name.AsString().empty())
        return ktValue();
    return ktValue(SymExpression(SymScalar(name, KRReal(0.0), false)), 0);
}

ktValue ktDoc::AddEquivalentConstraintVisitor::FreshVector(unsigned arrayKind) const
{
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine)
        return ktValue();
    std::vector<KRName> names;
    engine->NewVariableNameArray(arrayKind, names);
    if (names.size() < 2)
        return ktValue();
    const SymVector vector(SymScalar(names[0], KRReal(0.0), false), SymScalar(names[1], KRReal(0.0), false));
    return ktValue(SymExpression(vector), 0);
}

template <class AddEdit>
void ktDoc::AddEquivalentConstraintVisitor::Replace(const std::weak_ptr<ktItem>& handle, const ktValue& value,
                                                    AddEdit add)
{
    const std::weak_ptr<ktItem> made = add(value);
    CopyStyle(handle, made);
    createdConstraint = made;
}

void ktDoc::AddEquivalentConstraintVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    Replace(handle, FreshScalar(VariableNames::Angle), [&](const ktValue& value) {
        return document->AddAngleConstraint(QuadrantOf(item), item.GetParent(0), item.GetParent(1), value);
    });
}

void ktDoc::AddEquivalentConstraintVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item,
                                                                     const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    Replace(handle, FreshScalar(VariableNames::Radius),
            [&](const ktValue& value) { return document->AddCircleRadiusConstraint(item.GetParent(0), value); });
}

void ktDoc::AddEquivalentConstraintVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item,
                                                                   const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    Replace(handle, FreshVector(VariableNames::Coordinates),
            [&](const ktValue& value) { return document->AddCoordinateConstraint(item.GetParent(0), value); });
}

void ktDoc::AddEquivalentConstraintVisitor::VisitDirectionMeasure(ktDirectionMeasure& item,
                                                                  const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    // A direction is an angle and takes an angle's name; a slope a slope's.
    const unsigned kind = item.kind == ktDirectionKind::Direction ? VariableNames::Angle : VariableNames::Slope;
    Replace(handle, FreshScalar(kind), [&](const ktValue& value) {
        return document->AddDirectionConstraint(item.GetParent(0), item.kind, value);
    });
}

void ktDoc::AddEquivalentConstraintVisitor::VisitDistanceMeasure(ktDistanceMeasure& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    Replace(handle, FreshScalar(VariableNames::Length), [&](const ktValue& value) {
        return document->AddDistanceConstraint(item.GetParent(0), item.GetParent(1), value);
    });
}

void ktDoc::AddEquivalentConstraintVisitor::VisitEquationMeasure(ktEquationMeasure& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    const ktValue equation(SymExpression(document->MakeGenericEquation(GetEquationTargetKind(item.GetParent(0)))), 0);
    Replace(handle, equation, [&](const ktValue& value) {
        return document->AddEquationConstraint(item.GetParent(0), item.form, value);
    });
}

void ktDoc::AddEquivalentConstraintVisitor::VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item,
                                                                          const std::weak_ptr<ktItem>& handle)
{
    if (!document)
        return;
    Replace(handle, FreshVector(VariableNames::Coefficients),
            [&](const ktValue& value) { return document->AddCoefficientConstraint(item.GetParent(0), value); });
}

// --- constraint to annotation ---

void ktDoc::AddEquivalentAnnotationVisitor::CopyPlacement(const std::weak_ptr<ktItem>& oldItem,
                                                          const std::weak_ptr<ktItem>& newItem)
{
    const auto from = oldItem.lock();
    const auto to = newItem.lock();
    const auto* oldAttached = dynamic_cast<const ktAttachedItem*>(from.get());
    auto* newAttached = dynamic_cast<ktAttachedItem*>(to.get());
    if (oldAttached && newAttached)
        TakePlacement(*newAttached, oldAttached->GetBehavior());
}

template <class Constraint, class AddEdit>
void ktDoc::AddEquivalentAnnotationVisitor::Replace(Constraint& item, const std::weak_ptr<ktItem>& handle, AddEdit add)
{
    if (!document)
        return;
    // The value as the figure shows angles: in degrees when they are the default.
    const SymExpression value = ValueResult(item).GetValue().GetExpression(GetDefaultAngleMode() == 1 ? 1 : 0);
    KRMUIObject label;
    if (SymExpressionObject* object = value.Object())
    {
        ExpressionOutputOptions options;
        options.withDefinitions = 1;
        options.degrees = 0;
        options.numberFormat = 7;
        options.variableValues = 1;
        label = object->ToMUI(options);
    }
    CopyPlacement(handle, add(label));
}

void ktDoc::AddEquivalentAnnotationVisitor::VisitAngleConstraint(ktAngleConstraint& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const KRMUIObject& label) {
        return document->AddAngleAnnotation(QuadrantOf(item), item.GetParent(0), item.GetParent(1), label);
    });
}

void ktDoc::AddEquivalentAnnotationVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item,
                                                                        const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle,
            [&](const KRMUIObject& label) { return document->AddCircleRadiusAnnotation(item.GetParent(0), label); });
}

void ktDoc::AddEquivalentAnnotationVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item,
                                                                      const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle,
            [&](const KRMUIObject& label) { return document->AddCoordinateAnnotation(item.GetParent(0), label); });
}

void ktDoc::AddEquivalentAnnotationVisitor::VisitDirectionConstraint(ktDirectionConstraint& item,
                                                                     const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const KRMUIObject& label) {
        return document->AddDirectionAnnotation(item.GetParent(0), item.kind, label);
    });
}

void ktDoc::AddEquivalentAnnotationVisitor::VisitDistanceConstraint(ktDistanceConstraint& item,
                                                                    const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle, [&](const KRMUIObject& label) {
        return document->AddDistanceAnnotation(item.GetParent(0), item.GetParent(1), label);
    });
}

void ktDoc::AddEquivalentAnnotationVisitor::VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                                                             const std::weak_ptr<ktItem>& handle)
{
    Replace(item, handle,
            [&](const KRMUIObject& label) { return document->AddCoefficientAnnotation(item.GetParent(0), label); });
}

// --- the question ---

bool ktDoc::CanConvertConstraintToAnnotation(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    if (!held)
        return false;
    CanConvertConstraintToAnnotationVisitor visitor;
    held->Accept(visitor, item);
    return visitor.convertible;
}
