#pragma once

// A tool panel of the main frame: a docked pane whose buttons come from its layout resource.
// The panels that follow the drawing view's current mode or the document's variables derive
// from it and act on the records the frame hands them; a plain panel only keeps the last one,
// so that a panel built or shown later knows the state it missed.

#include "ui/view/ktViewFrame.h"

#include <wx/panel.h>

class ktToolPanel : public wxPanel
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
