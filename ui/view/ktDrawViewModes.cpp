// The members of ktDrawView that keep the stack of interaction modes and announce a switch.

#include "document/model/ktDoc.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktModeFactory.h"
#include "ui/view/ktViewFrame.h"

#include <wx/cursor.h>

namespace
{
// The tool panels that mark the button of the current mode.
const char* const kModePanels[] = {"wxID_PANEL_DRAWING_PZ_AUI", "wxID_PANEL_ANNOTATIONS_AUI"};
} // namespace

std::shared_ptr<ktDrawView::Mode> ktDrawView::GetMode() const
{
    return modes_.empty() ? nullptr : modes_.front();
}

int ktDrawView::GetModeKind() const
{
    return modes_.empty() ? -1 : modes_.front()->GetKind();
}

void ktDrawView::PushMode(std::shared_ptr<Mode> mode)
{
    if (!mode)
        return;
    std::shared_ptr<Mode> old = GetMode();
    modes_.push_front(std::move(mode));
    OnModeChanged(old);
}

void ktDrawView::PopMode()
{
    if (modes_.empty())
        return;
    // Held until the notification ends: the mode's OnLeave still runs on it.
    std::shared_ptr<Mode> old = modes_.front();
    modes_.pop_front();
    OnModeChanged(old);
}

void ktDrawView::PopAllModes()
{
    while (!modes_.empty())
        PopMode();
    TellToolPanels(ktToolPanelUpdate::NoMode, 0);
}

void ktDrawView::SetMode(std::shared_ptr<Mode> mode)
{
    if (!mode)
        return;
    // Picking the tool that is on already turns it off; the selection mode is the one mode
    // that stays itself (asking for it again must not build a second one).
    if (std::shared_ptr<Mode> current = GetMode();
        current && current->GetKind() == mode->GetKind() && mode->GetKind() != SelectModeKind)
        if (std::shared_ptr<Mode> select = GetModeFactory().CreateSelectMode(*this))
            mode = std::move(select);
    PopAllModes();
    PushMode(std::move(mode));
}

void ktDrawView::ReturnToSelectMode()
{
    SetMode(GetModeFactory().CreateSelectMode(*this));
}

void ktDrawView::ClearSelectionAndResetMode()
{
    if (ktDoc* document = GetDoc())
        document->ClearSelection();
    if (std::shared_ptr<Mode> mode = GetMode())
        mode->OnDocumentChanged();
}

void ktDrawView::OnModeChanged(const std::shared_ptr<Mode>& oldMode)
{
    if (oldMode)
        oldMode->OnLeave();
    ReleaseMouse(false);
    UpdateStatusText();
    UpdateCursor();
    if (std::shared_ptr<Mode> mode = GetMode())
    {
        mode->OnEnter();
        TellToolPanels(ktToolPanelUpdate::ModeActive, mode->GetKind());
    }
    ClearModifiers();
    RefreshCanvas();
}

void ktDrawView::TellToolPanels(int kind, int modeKind)
{
    ktViewFrame* frame = GetMainFrame();
    if (!frame)
        return;
    ktToolPanelUpdate update;
    update.kind = kind;
    if (kind == ktToolPanelUpdate::ModeActive)
        update.argument = modeKind;
    for (const char* panel : kModePanels)
        frame->UpdateToolPanel(panel, update);
}

void ktDrawView::UpdateCursor()
{
    std::shared_ptr<Mode> mode = GetMode();
    if (!mode || !canvas_)
        return;
    if (const wxCursor* cursor = mode->GetCursor())
        canvas_->SetCursor(*cursor);
}

void ktDrawView::UpdateStatusText()
{
    if (std::shared_ptr<Mode> mode = GetMode())
        SetStatusText(mode->GetStatusText());
}

void ktDrawView::ClearModifiers()
{
    altDown_ = false;
    controlDown_ = false;
    shiftDown_ = false;
}
