#pragma once

// The parameters dialog of a spring-damper-actuator: made over a value block and a title, run
// through the dialog seam (RunModal, ModalDialogs.h), it holds the block the user edits. Its
// three switches are the block's enable flags; afterwards the caller asks how many are on and
// reads the edited block back. The renderers' body target and the mechanics commands use it.
//
// Shown for real it is a property grid over the three switches and the six values as typed
// text; OK takes the block only when every retyped value reads as an expression (else the
// user is told which did not, and the dialog stays). Tests run it through a registered
// ktModalRunner, which edits the held block as a user would. Main thread only.

#include "document/items/ktSpringDamperActuatorValues.h"

#include <wx/dialog.h>

class ktSpringDamperActuatorDialog : public wxDialog
{
public:
    ktSpringDamperActuatorDialog(wxWindow* parent, const ktSpringDamperActuatorValues& values, const wxString& title);

    int ShowModal() override;

    // How many of the spring, damper and actuator switches are on (0 to 3).
    int GetEnabledCount() const;
    // The edited block, switches and all six values.
    void GetValues(ktSpringDamperActuatorValues& values) const { values = values_; }
    // What the dialog's controls edit.
    ktSpringDamperActuatorValues& EditedValues() { return values_; }

private:
    ktSpringDamperActuatorValues values_;
};
