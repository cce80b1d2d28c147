// The members of ktDoc that refresh the items after the figure or its variables changed,
// re-evaluate symbolic results, and rename results in the plot and table boxes; and the
// refresh visitors they run.

#include "document/model/ktDoc.h"

#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/items/ktExpression.h"
#include "document/model/ktDocSelectionList.h"
#include "document/model/ktDocVisitors.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/solver/VariableArray.h"
#include "engine/symgeom/SymbolicContext.h"

#include <type_traits>

// --- measurements ---

void ktDocMeasurementVisitor::VisitMeasurement(ktItem&, ktItemSymbolicResult&)
{
}

void ktDocMeasurementVisitor::VisitMechanicsMeasure(ktMechanicsMeasure&)
{
}

#define KT_MEASUREMENT_VISIT(Class)                                                                 \
    void ktDocMeasurementVisitor::Visit##Class(kt##Class& item, const std::weak_ptr<ktItem>&) { VisitMeasurement(item, item); }

KT_MEASUREMENT_VISIT(AngleMeasure)
KT_MEASUREMENT_VISIT(ArcDistanceMeasure)
KT_MEASUREMENT_VISIT(AreaMeasure)
KT_MEASUREMENT_VISIT(PerimeterMeasure)
KT_MEASUREMENT_VISIT(CircleRadiusMeasure)
KT_MEASUREMENT_VISIT(DistanceMeasure)
KT_MEASUREMENT_VISIT(CoordinateMeasure)
KT_MEASUREMENT_VISIT(VectorCoefficientMeasure)
KT_MEASUREMENT_VISIT(DirectionMeasure)
KT_MEASUREMENT_VISIT(EquationMeasure)

void ktDocMeasurementVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>&)
{
    VisitMechanicsMeasure(item);
}

void ktDocMeasurementVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>&)
{
    VisitMechanicsMeasure(item);
}

// --- the symbolic-result refresh ---

template <class Item>
bool ktDoc::UpdateSymbolicResultsVisitor::Needs(Item& item, std::int32_t pass)
{
    if (!document_ || !(passMask_ & pass))
        return false;
    if (mode_ == Forced)
        item.MarkForRecompute();
    if constexpr (std::is_base_of_v<ktItemSymbolicResult, Item>)
    {
        if (!item.NeedsEvaluation())
            return false;
    }
    else if (!item.NeedsUpdate())
    {
        return false;
    }
    changed_ = true;
    return mode_ != CheckOnly;
}

// The expressions' visit (ktDocExpressions.cpp) takes the same steps.
template bool ktDoc::UpdateSymbolicResultsVisitor::Needs<ktExpression>(ktExpression&, std::int32_t);

template <class Item>
void ktDoc::UpdateSymbolicResultsVisitor::Evaluate(Item& item)
{
    if (!Needs(item, MeasurementPass))
        return;
    Corvane* engine = document_->GetEngine();
    item.Evaluate(engine);
    // The evaluation may have moved the context's current point or scalars.
    if (engine)
        engine->Context().UpdateNumericValues();
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitMeasurement(ktItem&, ktItemSymbolicResult& result)
{
    Evaluate(result);
}

// --- measures with an evaluation of their own ---

void ktDoc::UpdateSymbolicResultsVisitor::VisitArcDistanceMeasure(ktArcDistanceMeasure& item,
                                                                  const std::weak_ptr<ktItem>&)
{
    Evaluate(item);
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>&)
{
    Evaluate(item);
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>&)
{
    Evaluate(item);
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>&)
{
    Evaluate(item);
}

// --- end of measures with an evaluation of their own ---

void ktDoc::UpdateSymbolicResultsVisitor::VisitDifferentialEquation(ktDifferentialEquation& item,
                                                                     const std::weak_ptr<ktItem>&)
{
    if (Needs(item, MeasurementPass))
        item.UpdateFromMechanics(document_->GetMechanicsSystem());
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitMechanicsMeasure(ktMechanicsMeasure& item)
{
    if (Needs(item, MeasurementPass))
        item.UpdateResult(document_->GetMechanicsSystem());
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitResultantAcceleration(ktResultantAcceleration& item,
                                                                     const std::weak_ptr<ktItem>&)
{
    if (Needs(item, MeasurementPass))
        item.UpdateResult(document_->GetMechanicsSystem());
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                           const std::weak_ptr<ktItem>&)
{
    if (Needs(item, MeasurementPass))
        item.UpdateResults(document_->GetMechanicsSystem());
}

bool ktDoc::UpdateSymbolicResults(bool forced)
{
    if (readingCount_ > 0 || symbolicUpdatesDeferred_)
        return false;
    MarkCircularReferences(*this);
    const std::int32_t mode = forced ? UpdateSymbolicResultsVisitor::Forced : UpdateSymbolicResultsVisitor::Normal;
    // One refresh changes nothing between its reactions: they share one numeric preparation.
    MechanicsSystem::NumericReactionRound reactions(GetMechanicsSystem());
    // Nor the graph's objects: the reference frame is counted once for all the results.
    SymbolicContext::CountRound counting(engine_ ? &engine_->Context() : nullptr);
    UpdateSymbolicResultsVisitor measurements(this, mode, UpdateSymbolicResultsVisitor::MeasurementPass);
    WalkAll(measurements);
    // The expressions second, so they see the measurement results of this refresh.
    UpdateSymbolicResultsVisitor expressions(this, mode, UpdateSymbolicResultsVisitor::ExpressionPass);
    {
        const std::shared_ptr<ResultLookup> lookup = BeginResultLookup();
        WalkAll(expressions);
    }
    return measurements.Changed() || expressions.Changed();
}

bool ktDoc::CheckSymbolicResults()
{
    if (readingCount_ > 0)
        return false;
    UpdateSymbolicResultsVisitor check(this, UpdateSymbolicResultsVisitor::CheckOnly,
                                       UpdateSymbolicResultsVisitor::MeasurementPass |
                                           UpdateSymbolicResultsVisitor::ExpressionPass);
    WalkAll(check);
    return check.Changed();
}

bool ktDoc::UpdateSelectedSymbolicResults(bool forced)
{
    if (!selectionList_)
        return false;
    const std::int32_t mode = forced ? UpdateSymbolicResultsVisitor::Forced : UpdateSymbolicResultsVisitor::Normal;
    MechanicsSystem::NumericReactionRound reactions(GetMechanicsSystem());
    UpdateSymbolicResultsVisitor measurements(this, mode, UpdateSymbolicResultsVisitor::MeasurementPass);
    selectionList_->Visit(measurements);
    UpdateSymbolicResultsVisitor expressions(this, mode, UpdateSymbolicResultsVisitor::ExpressionPass);
    selectionList_->Visit(expressions);
    // The refresh may have changed what the selected items report.
    selectionList_->MarkStale();
    return measurements.Changed() || expressions.Changed();
}

bool ktDoc::UpdateSingleSymbolicResult(const std::weak_ptr<ktItem>& item, bool force)
{
    UpdateSymbolicResultsVisitor visitor(this, force ? UpdateSymbolicResultsVisitor::Forced
                                                     : UpdateSymbolicResultsVisitor::Normal,
                                         UpdateSymbolicResultsVisitor::MeasurementPass |
                                             UpdateSymbolicResultsVisitor::ExpressionPass);
    const auto held = item.lock();
    if (!held)
        return false;
    if (dynamic_cast<ktResultantAcceleration*>(held.get()))
    {
        if (MechanicsSystem* mechanics = GetMechanicsSystem())
            mechanics->hasSymbolicAccelerations = HasSymbolicAccelerations();
    }
    held->Accept(visitor, item);
    return visitor.Changed();
}

// --- the one-walk refreshes ---

void ktDoc::InvalidateExpressions()
{
    InvalidateExpressionsVisitor visitor(this);
    WalkAll(visitor);
}

void ktDoc::InvalidateNumericExpressions()
{
    InvalidateNumericExpressionsVisitor visitor(this);
    WalkAll(visitor);
}

#define KT_CACHE_VISIT(Class)                                                                       \
    void ktDoc::InvalidateCurveCacheVisitor::Visit##Class(kt##Class& item, const std::weak_ptr<ktItem>&) \
    {                                                                                               \
        item.InvalidateCache();                                                                     \
    }

KT_CACHE_VISIT(Arc)
KT_CACHE_VISIT(Function)
KT_CACHE_VISIT(CartesianFunction)
KT_CACHE_VISIT(ParametricCurve)
KT_CACHE_VISIT(PolarFunction)
KT_CACHE_VISIT(Locus)

void ktDoc::InvalidateCurveCache()
{
    InvalidateCurveCacheVisitor visitor;
    WalkAll(visitor);
}

void ktDoc::UpdateLocusParametricVisitor::VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>&)
{
    item.UpdateParametricForm(engine_);
}

void ktDoc::UpdateLocusParametric()
{
    UpdateLocusParametricVisitor visitor(GetEngine());
    WalkAll(visitor);
}

void ktDoc::UpdateRealEquationsVisitor::VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>&)
{
    item.RecomputeRealValue(engine_);
}

void ktDoc::UpdateRealEquations()
{
    UpdateRealEquationsVisitor visitor(GetEngine());
    WalkAll(visitor);
}

void ktDoc::RecomputeResultantAccelerationsVisitor::VisitResultantAcceleration(ktResultantAcceleration& item,
                                                                               const std::weak_ptr<ktItem>& handle)
{
    UpdateSymbolicResultsVisitor refresh(document_, UpdateSymbolicResultsVisitor::Normal,
                                         UpdateSymbolicResultsVisitor::MeasurementPass |
                                             UpdateSymbolicResultsVisitor::ExpressionPass);
    item.Accept(refresh, handle);
}

void ktDoc::RecomputeResultantAccelerations()
{
    RecomputeResultantAccelerationsVisitor visitor(this);
    WalkAll(visitor);
}

void ktDoc::RecomputeResultantAccelerationsOnce()
{
    MechanicsSystem* mechanics = GetMechanicsSystem();
    if (!mechanics || mechanics->accelerationsComputed)
        return;
    mechanics->accelerationsComputed = true;
    RecomputeResultantAccelerations();
}

bool ktDoc::HasDifferentialEquations()
{
    FindDifferentialEquationsVisitor visitor;
    WalkAll(visitor);
    return visitor.found;
}

void ktDoc::HaveSymbolicAccelerationsVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                               const std::weak_ptr<ktItem>&)
{
    if (item.GetValueMode() == ktValueMode::Symbolic)
        found = true;
}

bool ktDoc::HasSymbolicAccelerations()
{
    HaveSymbolicAccelerationsVisitor visitor;
    WalkAll(visitor);
    return visitor.found;
}

// --- the variable-based refresh ---

void UpdateVariableBasedMeasurementsVisitor::VisitMeasurement(ktItem&, ktItemSymbolicResult& result)
{
    result.RefreshIfApproximating(document_ ? document_->GetEngine() : nullptr);
}

void UpdateVariableBasedMeasurementsVisitor::VisitMechanicsMeasure(ktMechanicsMeasure& item)
{
    item.OnEngineResolved(document_ ? document_->GetMechanicsSystem() : nullptr);
}

void UpdateVariableBasedMeasurementsVisitor::VisitResultantAcceleration(ktResultantAcceleration& item,
                                                                        const std::weak_ptr<ktItem>&)
{
    item.OnEngineResolved(document_ ? document_->GetMechanicsSystem() : nullptr);
}

void UpdateVariableBasedMeasurementsVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                              const std::weak_ptr<ktItem>&)
{
    item.OnEngineResolved(document_ ? document_->GetMechanicsSystem() : nullptr);
}

void ktDoc::UpdateVariableBasedMeasurements()
{
    if (readingCount_ > 0)
        return;
    VariableArray variables;
    GetEngineVariables(variables);
    UpdateVariableBasedMeasurementsVisitor visitor(variables, this);
    MechanicsSystem::NumericReactionRound reactions(GetMechanicsSystem());
    WalkAll(visitor);
}

// --- envelopes ---

void EnvelopeInvalidatorVisitor::VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle)
{
    if (hiddenOnly_ && item.GetDisplayProperties().GetVisible(item.GetDisplayKind()))
        return;
    item.NotifyListeners(handle);
}

void ktDoc::InvalidateEnvelopes()
{
    EnvelopeInvalidatorVisitor visitor(false);
    WalkAll(visitor);
}

void ktDoc::InvalidateHiddenEnvelopes()
{
    EnvelopeInvalidatorVisitor visitor(true);
    WalkAll(visitor);
}

// --- plot and table boxes ---

namespace
{
class RenameResultVisitor : public ktItemVisitor
{
public:
    RenameResultVisitor(const std::wstring& oldName, const std::wstring& newName) : old_(oldName), new_(newName) {}
    void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>&) override { item.RenameResult(old_, new_); }
    void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>&) override { item.RenameResult(old_, new_); }

private:
    const std::wstring& old_;
    const std::wstring& new_;
};
} // namespace

void ktDoc::RenameResultInPlotsAndTables(const std::wstring& oldName, const std::wstring& newName)
{
    RenameResultVisitor visitor(oldName, newName);
    WalkAll(visitor);
}

// --- variables of an expression ---

void GetVariableSetFunctional::Apply(SymScalar& handle)
{
    Visit(handle);
    handle.Traverse(*this);
}

void GetVariableSetFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (node && node->TypeCode() == RVType::Variable)
        names_.insert(static_cast<RVVariable*>(node)->Name().AsString());
}
