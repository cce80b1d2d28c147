// The members of ktDrawView that meet the output window: the handler through which the window
// opens and closes its pane, and the view's requests of the window.

#include "ui/view/ktDrawView.h"
#include "ui/view/ktOutputWindowFactory.h"

#include <wx/event.h>
#include <wx/xrc/xmlres.h>

namespace file_ktDrawViewOutputPane
{
// The pane follows the "VIEW_OUTPUT" check item wherever the change comes from, so the window
// runs that command itself, synchronously: by the time the call returns the pane is as asked
// and the item's check mark agrees with it.
void RunViewOutput(ktDrawView* view, bool shown)
{
    if (!view)
        return;
    wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("VIEW_OUTPUT"));
    command.SetInt(shown ? 1 : 0);
    command.SetEventObject(view);
    view->ProcessEvent(command);
}
} // namespace file_ktDrawViewOutputPane

void ktDrawView::OutputWindowHandler::ShowPane()
{
    file_ktDrawViewOutputPane::RunViewOutput(GetView(), true);
}

void ktDrawView::OutputWindowHandler::HidePane()
{
    file_ktDrawViewOutputPane::RunViewOutput(GetView(), false);
}

void ktDrawView::RelabelOutput(const std::weak_ptr<ktItem>& item)
{
    if (outputWindow_ && HasOutputWindowFactory())
        GetOutputWindowFactory().RelabelItem(*outputWindow_, item);
}
