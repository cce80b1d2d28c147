// The members of ktDrawView that meet the output window: the handler through which the window
// opens and closes its pane, and the view's requests of the window.

#include "ui/view/ktDrawView.h"
#include "ui/view/ktOutputWindowFactory.h"

#include "document/model/ktDoc.h"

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

void ktDrawView::OutputWindowHandler::ClearSelection()
{
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (!document)
        return;
    view->ClearSelectionAndResetMode();
    document->UpdateAllViews();
}

bool ktDrawView::IsOutputPaneShown() const
{
    return framePage_ && framePage_->IsSplit();
}

void ktDrawView::ShowOutputPane(bool show)
{
    if (!framePage_ || !outputWindow_)
        return;
    if (show)
    {
        if (framePage_->IsSplit() || !canvas_)
            return;
        // A negative position counts from the splitter's bottom edge: the pane first takes a
        // quarter of the canvas. Integer division truncates toward zero, so a canvas under 4
        // pixels gives 0, the splitter's own default.
        if (outputSash_ == 0 && canvas_)
            outputSash_ = (canvas_->GetClientSize().GetHeight() * -25) / 100;
        outputWindow_->Show();
        framePage_->SplitHorizontally(canvas_, outputWindow_, outputSash_);
        return;
    }
    if (!framePage_->IsSplit())
        return;
    // Kept, so that the pane comes back at the size the user left it.
    outputSash_ = framePage_->GetSashPosition();
    framePage_->Unsplit(outputWindow_);
    // The canvas has grown: curves sampled for the smaller area are traced again.
    if (ktDoc* document = GetDoc())
        document->InvalidateCurveCache();
}

void ktDrawView::OnViewOutput(wxCommandEvent& event)
{
    ShowOutputPane(event.IsChecked());
}

void ktDrawView::OnUpdateViewOutput(wxUpdateUIEvent& event)
{
    event.Enable(true);
    if (framePage_)
        event.Check(framePage_->IsSplit());
}
