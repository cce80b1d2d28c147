#pragma once

// Two small tools of the draw view.
//
// The expression tools place a new free expression (kind 24) or annotation expression (kind
// 25) where the user clicks: the click, in view units so that the item keeps its place on the
// page whatever the zoom and pan, goes to an item generator; the dispatcher makes the item as
// one step and opens its expression editor over a fresh selection mode, so that once the
// expression is typed the view is back in selection.
//
// The hide/show tool (kind 22) is pushed over the current mode by "VIEW_TOGGLE_SHOW" and
// popped by it again, so the mode below keeps its construction in progress. While it is
// current the view draws hidden items faded and picks them too; hovering highlights what a
// click would do (7: it hides the item, 20: it shows it), and a click hides a visible item or
// shows a hidden one together with the items it was built from, as one step. An item whose
// visibility follows a condition gets the visibility dialog instead; what the dialog changes
// is one step "Set Visibility Condition", so a changed condition is saved and undone like any
// other edit. Main thread only.

#include "ui/view/ktDrawView.h"

#include <wx/cursor.h>

#include <memory>

class ktModeRegistry;

class ktDrawView::ExpressionMode : public ktDrawView::Mode
{
public:
    static constexpr int ExpressionKind = 24;
    static constexpr int AnnotationKind = 25;

    ExpressionMode(ktDrawView* view, bool annotation);

    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return annotation_ ? AnnotationKind : ExpressionKind; }
    const wxCursor* GetCursor() override { return &cursor_; }

private:
    ktDrawView* view_;
    bool annotation_;
    wxCursor cursor_;
};

class ktDrawView::HideShowMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 22;
    // The highlights of hovering: a click hides the item, a click shows it.
    static constexpr std::int32_t HideHighlight = 7;
    static constexpr std::int32_t ShowHighlight = 20;

    explicit HideShowMode(ktDrawView* view);
    ~HideShowMode() override;
    HideShowMode(const HideShowMode&) = delete;
    HideShowMode& operator=(const HideShowMode&) = delete;

    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override { return &cursor_; }

    // The click's action on the item; nothing for an item that is gone.
    void ToggleItem(const std::weak_ptr<ktItem>& item);

private:
    // The visibility dialog of an item with a condition; OK applies what changed as one step.
    void EditCondition(const std::shared_ptr<ktItem>& item);

    ktDrawView* view_;
    wxCursor cursor_;
};

// Rows for kinds 22, 24 and 25.
void RegisterExpressionModes(ktModeRegistry& registry);
