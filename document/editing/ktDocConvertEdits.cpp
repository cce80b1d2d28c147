// The members of ktDoc that move a quantity between its roles: a valued constraint becomes the
// annotation or the measurement of its quantity, a symbolic measurement the constraint of its
// quantity, a constraint is relaxed (taken out, a valued one leaving its measurement behind),
// constraints are freed to accelerate, and a measurement switches between symbolic and real
// with the items attached to it following.
//
// Every conversion takes the old item out first and builds its twin with the ordinary adding
// edit inside its own bracket, so the whole conversion is one step under its own name; the
// visitors of ktDocConvert.h read the old item, which the edit keeps alive, after its removal.
// Because the removal cannot wait for the twin, each edit first makes sure a twin exists for
// the item's class: an item without one is refused before anything changes.

#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocConvert.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"

#include <wx/intl.h>

#include <vector>

namespace file_ktDocConvertEdits
{
// Whether the visited item has a twin in the other role that an adding edit can make.
class TwinVisitor : public ktItemVisitor
{
public:
    // --- constraints with a measurement of their quantity ---
    void VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>&) override { measurement = true; }
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint&, const std::weak_ptr<ktItem>&) override
    {
        measurement = true;
    }
    void VisitCoordinateConstraint(ktCoordinateConstraint&, const std::weak_ptr<ktItem>&) override
    {
        measurement = true;
    }
    void VisitDirectionConstraint(ktDirectionConstraint&, const std::weak_ptr<ktItem>&) override
    {
        measurement = true;
    }
    void VisitDistanceConstraint(ktDistanceConstraint&, const std::weak_ptr<ktItem>&) override { measurement = true; }
    void VisitEquationConstraint(ktEquationConstraint&, const std::weak_ptr<ktItem>&) override { measurement = true; }
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint&, const std::weak_ptr<ktItem>&) override
    {
        measurement = true;
    }

    // --- measurements with a constraint of their quantity ---
    void VisitAngleMeasure(ktAngleMeasure&, const std::weak_ptr<ktItem>&) override { constraint = true; }
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure&, const std::weak_ptr<ktItem>&) override { constraint = true; }
    void VisitCoordinateMeasure(ktCoordinateMeasure&, const std::weak_ptr<ktItem>&) override { constraint = true; }
    void VisitDirectionMeasure(ktDirectionMeasure&, const std::weak_ptr<ktItem>&) override { constraint = true; }
    void VisitDistanceMeasure(ktDistanceMeasure&, const std::weak_ptr<ktItem>&) override { constraint = true; }
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure&, const std::weak_ptr<ktItem>&) override
    {
        constraint = true;
    }
    // Only an implicit equation of a circle, a straight item or a central conic has a general
    // equation to constrain it with; a parametric form or a function's curve has none.
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        const ktEquationTargetKind target = GetEquationTargetKind(item.GetParent(0));
        constraint = item.form == ktEquationForm::Implicit &&
                     (target == ktEquationTargetKind::Circle || target == ktEquationTargetKind::Line ||
                      target == ktEquationTargetKind::CentralConic);
    }

    bool measurement = false;
    bool constraint = false;
};

TwinVisitor TwinOf(const std::shared_ptr<ktItem>& item)
{
    TwinVisitor visitor;
    item->Accept(visitor, item);
    return visitor;
}

// The old item alone is selected and removed; the caller's handle keeps it readable.
void RemoveForReplacement(ktDoc& document, const std::shared_ptr<ktItem>& item)
{
    document.ClearSelection();
    item->SetSelected(true);
    document.RemoveSelectedItems();
}

// A variable valued as given: the equation's unknowns X and Y, and its coefficients.
SymScalar Variable(const KRName& name, double value = 0.0)
{
    return SymScalar(name, KRReal(value), false);
}

// Fresh coefficient names of the array kind; empty without an engine or when the kind gives
// fewer than wanted.
std::vector<SymScalar> Coefficients(Corvane* engine, unsigned arrayKind, std::size_t wanted,
                                    const std::vector<double>& values = {})
{
    std::vector<KRName> names;
    if (engine)
        engine->NewVariableNameArray(arrayKind, names);
    if (names.size() < wanted)
        return {};
    std::vector<SymScalar> coefficients;
    for (std::size_t i = 0; i < wanted; ++i)
        coefficients.push_back(Variable(names[i], i < values.size() ? values[i] : 0.0));
    return coefficients;
}

// The engine's array kinds of the coefficient names.
constexpr unsigned HomogeneousLineNames = 6;
constexpr unsigned CircleNames = 7;
constexpr unsigned ConicNames = 8;
constexpr unsigned SlopeInterceptNames = 10;
// The line-equation style that writes y = m x + b.
constexpr int SlopeInterceptStyle = 1;
} // namespace file_ktDocConvertEdits

bool ktDoc::ConvertConstraintToAnnotation(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDocConvertEdits;
    if (!CanConvertConstraintToAnnotation(item))
        return false;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return false;
    ktDocEditGuard bracket(this, wxGetTranslation("Convert Constraint to Annotation"));
    ktDocResolveConstraints suspension(this);
    RemoveForReplacement(*this, held);
    AddEquivalentAnnotationVisitor visitor(this);
    held->Accept(visitor, held);
    bracket.unchanged = 0;
    return true;
}

bool ktDoc::ConvertConstraintToMeasurement(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDocConvertEdits;
    const std::shared_ptr<ktItem> held = item.lock();
    // A function-equation constraint or a proportional point is valued but has no measurement
    // of its quantity: taking it out would lose it.
    if (!held || !held->IsValuedConstraint() || !TwinOf(held).measurement)
        return false;
    ktDocEditGuard bracket(this, wxGetTranslation("Convert Constraint to Measurement"));
    RemoveForReplacement(*this, held);
    // Only now: the removal's own resolution gives the constraint's variable up, so that the
    // measurement can take its name.
    ktDocResolveConstraints suspension(this);
    AddEquivalentMeasurementVisitor visitor(this, ktValueMode::Real);
    held->Accept(visitor, held);
    bracket.unchanged = 0;
    return true;
}

void ktDoc::RelaxItem(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDocConvertEdits;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    ktDocEditGuard bracket(this, wxGetTranslation("Relax item"));
    RemoveForReplacement(*this, held);
    // After the removal's resolution, as in ConvertConstraintToMeasurement.
    ktDocResolveConstraints suspension(this);
    // A geometric constraint (parallel, incident, tangent ...) has no quantity to keep.
    if (held->IsValuedConstraint())
    {
        AddEquivalentMeasurementVisitor visitor(this, ktValueMode::Real);
        held->Accept(visitor, held);
    }
    bracket.unchanged = 0;
}

void ktDoc::RelaxItems(std::vector<std::weak_ptr<ktItem>> items)
{
    // No suspension around the list: each relaxed constraint's variable must be given up by a
    // resolution before its measurement is named after it.
    ktDocEditGuard bracket(this, wxGetTranslation("Relax item"));
    bool relaxed = false;
    for (const std::weak_ptr<ktItem>& item : items)
    {
        if (item.expired())
            continue;
        RelaxItem(item);
        relaxed = true;
    }
    // The inner steps only mark the outer one: without this the removals would join whatever
    // step is recorded next, and undoing that would silently undo them too.
    if (relaxed)
        bracket.unchanged = 0;
}

bool ktDoc::ConvertMeasurementToConstraint(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDocConvertEdits;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || documentKind == 1 || !held->HasSymbolicResult())
        return false;
    // Area, perimeter, arc distance and the mechanics outputs have no constraint: taking them
    // out would only lose them.
    if (!TwinOf(held).constraint)
        return false;
    ktDocConstraintEditGuard bracket(this, wxGetTranslation("Convert Measurement to Constraint"));
    RemoveForReplacement(*this, held);
    AddEquivalentConstraintVisitor visitor(this);
    held->Accept(visitor, held);
    const std::weak_ptr<ktItem> created = visitor.GetResult();
    if (created.expired())
    {
        // The engine refused the constraint after the measurement had gone: the removal is
        // recorded, so that undo brings the measurement back.
        if (bracket.GetBracket())
            bracket.GetBracket()->unchanged = 0;
        return false;
    }
    bracket.SetAddedItem(created);
    return true;
}

void ktDoc::FreeConstraints()
{
    ktDocEditGuard bracket(this, wxGetTranslation("Free Constraints"));
    // Each release clears the selection: the list is read once, before the first.
    const std::vector<std::weak_ptr<ktItem>> selection = GetSelectionList();
    bool freed = false;
    for (const std::weak_ptr<ktItem>& item : selection)
    {
        if (!AddResultantAcceleration(item, ktValueMode::Real, nullptr, nullptr, false, false).expired())
            freed = true;
    }
    // A selection without a constraint to free records nothing.
    if (freed)
        bracket.unchanged = 0;
    ClearSelection();
}

void ktDoc::ConvertMeasurementKeepingAttachments(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    const std::vector<std::weak_ptr<ktItem>> attached = GetItemsAttachedTo(held);
    // The visitor's step nests in one of the same name that also suspends resolution, so the
    // removal and the adding edit resolve the figure once between them, not each on its own.
    ktDocEditGuard bracket(this, held->GetValueMode() == ktValueMode::Symbolic ? wxGetTranslation("Convert to Real")
                                                                             : wxGetTranslation("Convert to Symbolic"));
    ktDocResolveConstraints suspension(this);
    // The visitor holds the conversion's step until it goes, so the refresh and the new
    // parents below belong to the same step.
    ConvertMeasurementVisitor conversion(this);
    held->Accept(conversion, held);
    // A class the visitor does not convert opened no step of its own, and this one records
    // nothing either.
    if (conversion.bracket)
        bracket.unchanged = 0;
    // The expressions that use the measurement's result read it anew.
    UpdateExpressions(true);
    const std::shared_ptr<ktItem> replacement = conversion.GetResult().lock();
    if (!replacement)
        return;
    ItemSet* items = GetItemSet();
    for (const std::weak_ptr<ktItem>& handle : attached)
    {
        const std::shared_ptr<ktItem> each = handle.lock();
        auto* attachedItem = dynamic_cast<ktAttachedItem*>(each.get());
        if (!attachedItem)
            continue;
        for (int i = 0; i < attachedItem->GetParentCount(); ++i)
            if (attachedItem->LockParent(i) == held)
                attachedItem->SetParent(replacement, i);
        // Still in the item set: moved, not added again, so that it is drawn after the new
        // measurement and once only.
        if (items && items->GetSharedHandle(each.get()))
            items->GetDrawOrder().BringToFront(each);
    }
}

SymScalar ktDoc::MakeGenericEquation(ktEquationTargetKind targetKind)
{
    using namespace file_ktDocConvertEdits;
    Corvane* engine = GetEngine();
    const SymScalar x = Variable(KRName(std::wstring(L"X")));
    const SymScalar y = Variable(KRName(std::wstring(L"Y")));
    const SymScalar two(2);
    SymScalar left;
    SymScalar right(0);
    switch (targetKind)
    {
    case ktEquationTargetKind::Circle:
    {
        const std::vector<SymScalar> c = Coefficients(engine, CircleNames, 3);
        if (c.empty())
            return SymScalar(0);
        left = pow(x, two) + pow(y, two) + c[0] * x + c[1] * y + c[2];
        break;
    }
    case ktEquationTargetKind::Line:
    {
        if (ktDisplayProperties().GetLineEquationStyle(DisplayKind::Calculation) == SlopeInterceptStyle)
        {
            const std::vector<SymScalar> c = Coefficients(engine, SlopeInterceptNames, 2);
            if (c.empty())
                return SymScalar(0);
            left = y;
            right = c[0] * x + c[1];
        }
        else
        {
            const std::vector<SymScalar> c = Coefficients(engine, HomogeneousLineNames, 3);
            if (c.empty())
                return SymScalar(0);
            left = c[0] * x + c[1] * y + c[2];
        }
        break;
    }
    case ktEquationTargetKind::CentralConic:
    {
        // Starts as the unit circle, so the constrained conic begins in a shape that exists.
        const std::vector<SymScalar> c = Coefficients(engine, ConicNames, 6, {1, 0, 1, 0, 0, -1});
        if (c.empty())
            return SymScalar(0);
        left = c[0] * pow(x, two) + two * c[1] * x * y + c[2] * pow(y, two) + two * c[3] * x + two * c[4] * y + c[5];
        break;
    }
    default:
        return SymScalar(0);
    }
    return SymScalar(new EqualRValue(left, right, false, true));
}
