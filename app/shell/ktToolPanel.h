#pragma once

// A tool panel of the main frame: a docked pane whose buttons come from its layout resource.
// The panels that follow the drawing view's current mode or the document's variables derive
// from it and act on the records the frame hands them; a plain panel only keeps the last one,
// so that a panel built or shown later knows the state it missed.
//
// The panels share the frame's right column with the height they need; where the column is
// shorter than all of them, each gets a share and scrolls its buttons (its layout gives it a
// vertical scroll bar), so that no panel is cut off below the window.

#include "ui/view/ktViewFrame.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>

class ktToolPanel : public wxScrolled<wxPanel>
{
public:
    ktToolPanel() = default;

    // Runs once its layout has been loaded into it and its pane added.
    virtual void Build() {}

    // Keeps the record, then lets the panel act on it. The window's own repaint keeps its name.
    using wxPanel::Update;
    void Update(const ktToolPanelUpdate& update)
    {
        lastUpdate_ = update;
        ++updateCount_;
        OnToolPanelUpdate(update);
    }
    const ktToolPanelUpdate& GetLastUpdate() const { return lastUpdate_; }
    int GetUpdateCount() const { return updateCount_; }

protected:
    virtual void OnToolPanelUpdate(const ktToolPanelUpdate&) {}

private:
    ktToolPanelUpdate lastUpdate_;
    int updateCount_ = 0;
};
