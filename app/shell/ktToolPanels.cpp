#include "app/shell/ktToolPanels.h"

#include "ui/toolkit/awxButton.h"

#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <iterator>

namespace file_ktToolPanels
{
// The drawing panel's buttons: mode kind and identifier. Select comes first, as the panel
// starts in it.
constexpr ktModeButtonPanel::ModeButton kDrawingButtons[] = {
    {0, "EDIT_SELECT_MODE"},           {4, "DRAW_POINT_MODE"},          {5, "DRAW_LINE_SEGMENT_MODE"},
    {6, "DRAW_LINE_INFINITE_MODE"},    {7, "DRAW_POLYGON_MODE"},        {8, "DRAW_LINE_VECTOR_MODE"},
    {9, "DRAW_CIRCLE_MODE"},           {10, "DRAW_ELLIPSE_MODE"},       {11, "DRAW_HYPERBOLA_MODE"},
    {12, "DRAW_PARABOLA_MODE"},        {13, "DRAW_CURVE_APPROXIMATION"}, {14, "DRAW_ENVELOPE_MODE"},
    {23, "DRAW_TEXT_MODE"},            {24, "DRAW_EXPRESSION_MODE"},    {31, "DRAW_FUNCTION"},
    {32, "DRAW_PICTURE_MODE"},         {33, "DRAW_PLOT_MODE"},          {34, "DRAW_TABLE_MODE"},
    {37, "DRAW_ARC"},                  {39, "DRAW_NGON_MODE"},
};
constexpr ktModeButtonPanel::ModeButton kAnnotationButtons[] = {
    {25, "DRAW_EXPRESSION_ANNOTATION_MODE"},
};
} // namespace file_ktToolPanels

using namespace file_ktToolPanels;

int ktModeButtonPanel::GetPressedId() const
{
    if (group_)
        for (const awxRadioButton* button : group_->GetButtons())
            if (button->IsPressed())
                return button->GetId();
    return wxID_NONE;
}

void ktModeButtonPanel::GroupButtons(const ModeButton* rows, size_t count, const char* pressed)
{
    if (!group_)
    {
        group_ = new awxRadioButtonBox(this);
        group_->Hide();
    }
    for (size_t i = 0; i < count; ++i)
        if (auto* button = dynamic_cast<awxRadioButton*>(FindWindow(wxXmlResource::GetXRCID(rows[i].id))))
            button->SetGroup(group_);
    if (pressed)
        group_->Press(wxXmlResource::GetXRCID(pressed));
}

void ktModeButtonPanel::FollowMode(const ktToolPanelUpdate& update, const ModeButton* rows, size_t count)
{
    if (!group_)
        return;
    if (update.kind == ktToolPanelUpdate::NoMode)
    {
        group_->ReleaseAll();
        return;
    }
    if (update.kind != ktToolPanelUpdate::ModeActive)
        return;
    for (size_t i = 0; i < count; ++i)
        if (rows[i].modeKind == update.ModeKind())
        {
            // A group without that button (a replaced layout left it out) keeps what it shows.
            const int id = wxXmlResource::GetXRCID(rows[i].id);
            const auto& buttons = group_->GetButtons();
            if (std::any_of(buttons.begin(), buttons.end(), [id](const awxRadioButton* b) { return b->GetId() == id; }))
                group_->Press(id);
            return;
        }
    group_->ReleaseAll();
}

void ktToolPanelDrawing::Build()
{
    GroupButtons(kDrawingButtons, std::size(kDrawingButtons), "EDIT_SELECT_MODE");
}

void ktToolPanelDrawing::OnToolPanelUpdate(const ktToolPanelUpdate& update)
{
    FollowMode(update, kDrawingButtons, std::size(kDrawingButtons));
}

void ktToolPanelAnnotation::Build()
{
    GroupButtons(kAnnotationButtons, std::size(kAnnotationButtons), nullptr);
}

void ktToolPanelAnnotation::OnToolPanelUpdate(const ktToolPanelUpdate& update)
{
    FollowMode(update, kAnnotationButtons, std::size(kAnnotationButtons));
}
