// The operations the document's refreshes call on item classes whose machinery is not built
// yet: the mechanics outputs and inputs (their refresh and their
// move to a replaced engine point) and the plot and table boxes.
// Each stops the program rather than pretend to have done its work.

#include "document/items/ktFunction.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktResizeableBox.h"
#include "engine/core/Unfinished.h"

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

