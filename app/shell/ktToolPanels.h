#pragma once

// The tool panels that show which interaction mode is active: the drawing panel, whose twenty
// mode buttons form one group, and the annotation panel with its one expression-annotation
// button. A button of the group is pressed while its mode is the view's; the view tells the
// panels through the frame (ktToolPanelUpdate: no mode, or the kind of the mode that became
// active).

#include "app/shell/ktToolPanel.h"

class awxRadioButtonBox;

// The mode buttons of a panel, as one group: the panel's children with the given identifiers
// (missing ones are skipped), and which mode kind presses which.
class ktModeButtonPanel : public ktToolPanel
{
public:
    struct ModeButton
    {
        int modeKind;
        const char* id;
    };

    awxRadioButtonBox* GetGroup() const { return group_; }
    // The pressed button's identifier; wxID_NONE when none is pressed.
    int GetPressedId() const;

protected:
    // Groups the panel's buttons of the rows; presses the one given (none for nullptr).
    void GroupButtons(const ModeButton* rows, size_t count, const char* pressed);
    // No mode releases every button; an active mode presses its row's button, or releases
    // every button when the kind has no row (a row whose button is missing changes nothing).
    void FollowMode(const ktToolPanelUpdate& update, const ModeButton* rows, size_t count);

private:
    awxRadioButtonBox* group_ = nullptr;
};

class ktToolPanelDrawing : public ktModeButtonPanel
{
public:
    void Build() override;

protected:
    void OnToolPanelUpdate(const ktToolPanelUpdate& update) override;
};

class ktToolPanelAnnotation : public ktModeButtonPanel
{
public:
    void Build() override;

protected:
    void OnToolPanelUpdate(const ktToolPanelUpdate& update) override;
};
