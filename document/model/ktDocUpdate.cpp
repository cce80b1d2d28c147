// The members of ktDoc that suspend updates, resolve the figure and refresh what depends on
// it.

#include "document/model/ktDoc.h"

#include "document/items/ktAngle.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocVisitors.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"

std::int32_t ktDoc::EndUpdate()
{
    if (updateSuspension_ <= 0)
        return updateSuspension_;
    if (--updateSuspension_ != 0)
        return updateSuspension_;
    ResolveConstraints();
    UpdateAllViews();
    return 0;
}

void ktDoc::EndRead()
{
    if (readingCount_ <= 0)
        return;
    // Still reading, as the last change of the variables met them. The boxes first, as the
    // change itself takes them before it invalidates.
    if (readingCount_ == 1)
        FollowVariablesWithBoxesLeftByRead();
    if (readingCount_ == 1 && invalidationsAfterRead_)
    {
        invalidationsAfterRead_ = false;
        InvalidateCurveCache();
        InvalidateNumericExpressions();
    }
    --readingCount_;
}

void ktDoc::InvalidateAfterVariableChange()
{
    if (readingCount_ > 0)
    {
        invalidationsAfterRead_ = true;
        return;
    }
    InvalidateCurveCache();
    InvalidateNumericExpressions();
}

void ktDoc::ResolveConstraints()
{
    // While XML is read the figure is half built; the pending report stays for the end.
    if (readingCount_ > 0)
        return;
    // Emptied in every case below. Moved out first: dropping it may close its edit's bracket,
    // which snapshots or rolls back and so comes back here.
    std::shared_ptr<ktDocConstraintAddedReport> pending = std::move(pendingConstraintReport_);
    // A bracket marked for roll-back restores a snapshot anyway.
    Corvane* engine = rollBack_ ? nullptr : GetEngine();
    if (!engine)
        return;
    if (engine->ResolveConstraints(false) == 1)
    {
        if (pending)
            conflictReport_ = pending;
        return;
    }
    UpdateLocusParametric();
    UpdateRealEquations();
    InvalidateCurveCache();
    InvalidateNumericExpressions();
    if (engine->SymbolicResultsStale() || resultsStale_)
    {
        UpdateSymbolicResults(true);
        resultsStale_ = false;
    }
}

bool ktDoc::Recompute(bool force)
{
    if (readingCount_ > 0 || symbolicUpdatesDeferred_ || IsUnresolvable())
        return false;
    ResolveConstraints();
    return UpdateSymbolicResults(force);
}

void ktDoc::InvalidateSymbolicResults()
{
    if (readingCount_ <= 0 && !symbolicUpdatesDeferred_)
        resultsStale_ = true;
}

bool ktDoc::IsUnresolvable()
{
    if (readingCount_ > 0)
        return false;
    Corvane* engine = GetEngine();
    return engine && engine->IsUnderdetermined();
}

// A new orientation of an angle measure's lines calls for a new exact angle even when the
// variables' values reach it through no symbolic result.
void ktDoc::OnVariableValueChangedVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>&)
{
    if (item.SidesChanged())
        changed = true;
}

void ktDoc::OnVariableValuesChanged()
{
    if (updateSuspension_ >= 1)
        return;
    UpdateRealEquations();
    OnVariableValueChangedVisitor angles;
    VisitItems(angles, false);
    if (angles.changed)
        InvalidateSymbolicResults();
    UpdateLocusParametric();
    if ((engine_ && engine_->SymbolicResultsStale()) || resultsStale_)
    {
        UpdateSymbolicResults(true);
        resultsStale_ = false;
    }
}

void ktDoc::SetVariables(const VariableArray& variables)
{
    if (Corvane* engine = GetEngine())
    {
        engine->SetVariables(variables);
        if (mechanics_)
            mechanics_->UpdateNumericValues();
    }
    OnVariableValuesChanged();
}

void ktDoc::SetFunctions(const FunctionArray& functions)
{
    if (Corvane* engine = GetEngine())
        engine->SetFunctions(functions);
    OnVariableValuesChanged();
}

std::int32_t ktDoc::EndConstraintEdit()
{
    if (constraintEditNesting_ > 0)
        --constraintEditNesting_;
    return constraintEditNesting_;
}

void ktDoc::SetPendingConstraintReport(std::shared_ptr<ktDocConstraintAddedReport> report)
{
    pendingConstraintReport_ = std::move(report);
}

std::shared_ptr<ktDocConstraintAddedReport> ktDoc::TakeConflictReport()
{
    return std::move(conflictReport_);
}
