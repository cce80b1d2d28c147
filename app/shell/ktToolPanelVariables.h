#pragma once

// The variables panel: the current document's variables and user functions in two lists, the
// selected variable's value, range, lock and animation, and the player that animates it.
//
// Every typed change is one named undo step of the document; the slider while it is dragged,
// the jumps to either end and the animation itself record none. Typed numbers are read in the
// C locale and must be finite and on the figure's scale (0, or a magnitude from 1e-6 to 1e7);
// anything else puts the field back to the variable's value and leaves no step. The animation
// runs on idle events and advances by elapsed time, read from a clock that tests replace.
// Every control may be missing from a replaced layout: the panel works without it. Main
// thread only.

#include "app/shell/ktToolPanel.h"

#include <wx/bitmap.h>

#include <functional>
#include <vector>

class ktDoc;
class ktVariable;
class wxBitmapButtonEx;
class wxCommandEvent;
class wxFocusEvent;
class wxIdleEvent;
class wxListCtrl;
class wxListEvent;
class wxScrollEvent;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class ktToolPanelVariables : public ktToolPanel
{
public:
    enum AnimationState
    {
        Stopped = 0,
        Paused = 1,
        Playing = 2,
    };

    void Build() override;

    // The variable and the function whose details the panel shows; empty when none.
    const wxString& GetSelectedVariable() const { return selectedVariable_; }
    const wxString& GetSelectedFunction() const { return selectedFunction_; }
    // Selects the list row of that name, as a click on it does; false when there is none.
    bool SelectVariable(const wxString& name);
    bool SelectFunction(const wxString& name);

    // What Enter or leaving the field does: the field's text becomes the value, the minimum,
    // the maximum, the duration or the function's definition.
    void SetValueFromField();
    void SetMinimumFromField();
    void SetMaximumFromField();
    void SetDurationFromField();
    void SetFunctionFromField();

    AnimationState GetAnimationState() const { return state_; }
    void SetAnimationState(AnimationState state);
    // One animation step, as an idle event runs it while playing.
    void AnimationStep();
    // The milliseconds the animation measures with; a steady clock unless a test sets one.
    void SetClock(std::function<long long()> clock);

    // The duration pictures, one per value of the duration control from its minimum on.
    const std::vector<wxBitmap>& GetDurationPictures() const { return durationPictures_; }
    int GetDurationPictureBase() const { return durationBase_; }
    // The four animation-mode pictures.
    const std::vector<wxBitmap>& GetModePictures() const { return modePictures_; }

protected:
    void OnToolPanelUpdate(const ktToolPanelUpdate& update) override;

private:
    enum class Limit
    {
        Value,
        Minimum,
        Maximum,
    };

    void FindControls();
    void SetUpColumns();
    void BindFields();
    void LoadPictures();
    void DrawDurationPictures();

    // The frame's current document; null without one.
    ktDoc* CurrentDocument() const;
    // The stored variable of the selected name in the current document; null when none.
    ktVariable* SelectedVariable(ktDoc*& document) const;

    void RebuildLists(ktDoc& document);
    void RefreshDetails();
    void ClearDetails();
    void EnableDetails(bool enable);
    void ShowDurationPicture(int duration);

    void SetNumber(Limit which, wxTextCtrl* field, const wxString& editName);
    // Writes the three numbers back, limits ordered: widened to take the value, or the value
    // clamped into them; then hands the variable to the engine and redraws.
    void StoreNumbers(ktDoc& document, ktVariable& variable, double value, double minimum, double maximum,
                      bool widen);
    void StoreDuration(int duration);
    void SetMode(int mode);
    void ToggleLock();
    void JumpTo(bool end);

    void OnFieldEnter(wxCommandEvent& event);
    void OnFieldFocusLost(wxFocusEvent& event);
    void RunFieldSetter(int id);
    void OnSliderScroll(wxScrollEvent& event);
    void OnDurationSpin(wxSpinEvent& event);
    void OnModeSpin(wxSpinEvent& event);
    void OnCommand(wxCommandEvent& event);
    void ChooseVariableRow(long row);
    void ChooseFunctionRow(long row);
    void OnVariableSelected(wxListEvent& event);
    void OnVariableDeselected(wxListEvent& event);
    void OnFunctionSelected(wxListEvent& event);
    void OnFunctionDeselected(wxListEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxListCtrl* variables_ = nullptr;
    wxListCtrl* functions_ = nullptr;
    wxStaticText* name_ = nullptr;
    wxTextCtrl* value_ = nullptr;
    wxTextCtrl* minimum_ = nullptr;
    wxTextCtrl* maximum_ = nullptr;
    wxSlider* slider_ = nullptr;
    wxBitmapButtonEx* locked_ = nullptr;
    wxSpinCtrl* duration_ = nullptr;
    wxStaticBitmap* durationPicture_ = nullptr;
    wxSpinButton* modeSpinner_ = nullptr;
    wxStaticBitmap* modePicture_ = nullptr;
    wxBitmapButtonEx* play_ = nullptr;
    wxBitmapButtonEx* pause_ = nullptr;
    wxWindow* beginning_ = nullptr;
    wxWindow* end_ = nullptr;
    wxWindow* stop_ = nullptr;
    wxTextCtrl* functionValue_ = nullptr;

    wxString selectedVariable_;
    wxString selectedFunction_;

    std::vector<wxBitmap> modePictures_;
    std::vector<wxBitmap> durationPictures_;
    wxBitmap durationBitmap_;
    int durationBase_ = 0;

    AnimationState state_ = Stopped;
    int direction_ = 1;
    double savedValue_ = 0;
    std::function<long long()> clock_;
    long long lastStep_ = 0;
};
