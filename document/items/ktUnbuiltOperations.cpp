// The operations the document's refreshes call on item classes whose machinery is not built
// yet: the mechanics outputs and inputs (their refresh and their
// move to a replaced engine point) and the plot and table boxes.
// Each stops the program rather than pretend to have done its work.

#include "document/items/ktFunction.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktResizeableBox.h"
#include "engine/core/Unfinished.h"

bool ktMechanicsMeasure::UpdateResult(MechanicsSystem*)
{
    Unfinished("ktMechanicsMeasure::UpdateResult");
}

void ktMechanicsMeasure::OnEngineResolved(MechanicsSystem*)
{
    Unfinished("ktMechanicsMeasure::OnEngineResolved");
}

void ktResultantAcceleration::MarkForRecompute()
{
    Unfinished("ktResultantAcceleration::MarkForRecompute");
}

bool ktResultantAcceleration::NeedsUpdate() const
{
    Unfinished("ktResultantAcceleration::NeedsUpdate");
}

bool ktResultantAcceleration::UpdateResult(MechanicsSystem*)
{
    Unfinished("ktResultantAcceleration::UpdateResult");
}

void ktResultantAcceleration::OnEngineResolved(MechanicsSystem*)
{
    Unfinished("ktResultantAcceleration::OnEngineResolved");
}

void ktVelocityAccelerationMeasure::MarkForRecompute()
{
    Unfinished("ktVelocityAccelerationMeasure::MarkForRecompute");
}

bool ktVelocityAccelerationMeasure::NeedsUpdate() const
{
    Unfinished("ktVelocityAccelerationMeasure::NeedsUpdate");
}

bool ktVelocityAccelerationMeasure::UpdateResults(MechanicsSystem*)
{
    Unfinished("ktVelocityAccelerationMeasure::UpdateResults");
}

void ktVelocityAccelerationMeasure::OnEngineResolved(MechanicsSystem*)
{
    Unfinished("ktVelocityAccelerationMeasure::OnEngineResolved");
}

bool ktPlotBox::RefreshResults()
{
    Unfinished("ktPlotBox::RefreshResults");
}

void ktPlotBox::RenameResult(const std::wstring&, const std::wstring&)
{
    Unfinished("ktPlotBox::RenameResult");
}

void ktTableBox::UpdateResult(const ktResult&)
{
    Unfinished("ktTableBox::UpdateResult");
}

void ktTableBox::RenameResult(const std::wstring&, const std::wstring&)
{
    Unfinished("ktTableBox::RenameResult");
}

void ktReactionForceMeasure::ReplacePoint(const KRGObject&, const KRGObject&)
{
    Unfinished("ktReactionForceMeasure::ReplacePoint");
}

void ktResultantAcceleration::ReplacePoint(const KRGObject&, const KRGObject&)
{
    Unfinished("ktResultantAcceleration::ReplacePoint");
}

void ktVelocityAccelerationMeasure::ReplacePoint(const KRGObject&, const KRGObject&)
{
    Unfinished("ktVelocityAccelerationMeasure::ReplacePoint");
}
