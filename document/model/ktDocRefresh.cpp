// The members of ktDoc that refresh the items after the figure or its variables changed,
// re-evaluate symbolic results, and rename results in the plot and table boxes.

#include "document/model/ktDoc.h"

#include "engine/core/Unfinished.h"

bool ktDoc::UpdateSymbolicResults(bool)
{
    Unfinished("ktDoc::UpdateSymbolicResults");
}

bool ktDoc::CheckSymbolicResults()
{
    Unfinished("ktDoc::CheckSymbolicResults");
}

bool ktDoc::UpdateSelectedSymbolicResults(bool)
{
    Unfinished("ktDoc::UpdateSelectedSymbolicResults");
}

bool ktDoc::UpdateSingleSymbolicResult(const std::weak_ptr<ktItem>&, bool)
{
    Unfinished("ktDoc::UpdateSingleSymbolicResult");
}

void ktDoc::InvalidateExpressions()
{
    Unfinished("ktDoc::InvalidateExpressions");
}

void ktDoc::InvalidateNumericExpressions()
{
    Unfinished("ktDoc::InvalidateNumericExpressions");
}

void ktDoc::InvalidateCurveCache()
{
    Unfinished("ktDoc::InvalidateCurveCache");
}

void ktDoc::UpdateLocusParametric()
{
    Unfinished("ktDoc::UpdateLocusParametric");
}

void ktDoc::UpdateRealEquations()
{
    Unfinished("ktDoc::UpdateRealEquations");
}

void ktDoc::RecomputeResultantAccelerations()
{
    Unfinished("ktDoc::RecomputeResultantAccelerations");
}

void ktDoc::RecomputeResultantAccelerationsOnce()
{
    Unfinished("ktDoc::RecomputeResultantAccelerationsOnce");
}

bool ktDoc::HasDifferentialEquations()
{
    Unfinished("ktDoc::HasDifferentialEquations");
}

bool ktDoc::HasSymbolicAccelerations()
{
    Unfinished("ktDoc::HasSymbolicAccelerations");
}

void ktDoc::UpdateVariableBasedMeasurements()
{
    Unfinished("ktDoc::UpdateVariableBasedMeasurements");
}

void ktDoc::InvalidateEnvelopes()
{
    Unfinished("ktDoc::InvalidateEnvelopes");
}

void ktDoc::InvalidateHiddenEnvelopes()
{
    Unfinished("ktDoc::InvalidateHiddenEnvelopes");
}

bool ktDoc::SetItemAnnotation(const std::weak_ptr<ktItem>&, const KRMUIObject&, int)
{
    Unfinished("ktDoc::SetItemAnnotation");
}

void ktDoc::RenameResultInPlotsAndTables(const std::wstring&, const std::wstring&)
{
    Unfinished("ktDoc::RenameResultInPlotsAndTables");
}

void ktDoc::SelectItems()
{
    Unfinished("ktDoc::SelectItems");
}

void ktDoc::SelectLabels()
{
    Unfinished("ktDoc::SelectLabels");
}

void ktDoc::SelectPoints()
{
    Unfinished("ktDoc::SelectPoints");
}

void ktDoc::SelectConstraints()
{
    Unfinished("ktDoc::SelectConstraints");
}

void ktDoc::SelectMeasurements()
{
    Unfinished("ktDoc::SelectMeasurements");
}

void ktDoc::SelectAnnotations()
{
    Unfinished("ktDoc::SelectAnnotations");
}

void ktDoc::ClearHighlight()
{
    Unfinished("ktDoc::ClearHighlight");
}

void ktDoc::SetHighlight(const std::vector<std::weak_ptr<ktItem>>&, std::int32_t)
{
    Unfinished("ktDoc::SetHighlight");
}

void ktDoc::SelectionChanged()
{
    Unfinished("ktDoc::SelectionChanged");
}

void GetVariableSetFunctional::Apply(SymScalar&)
{
    Unfinished("GetVariableSetFunctional::Apply");
}

void GetVariableSetFunctional::Visit(SymScalar&)
{
    Unfinished("GetVariableSetFunctional::Visit");
}
