#pragma once

// The output window: the notebook below a drawing view's canvas that shows results too big for
// the figure, or that the user sent there, one page per result. Each page shows the result's
// name with its exact expression and, below, its number.
//
// The view drives it: every paint refreshes the entry of each result of each item it shows
// (RefreshEntry), which adds the result's page while the result's settings send it to the
// output window (ktResultSettings::ShowInOutput) and removes it once they no longer do; the
// idle update drops the pages of items that have gone and lays out the pages whose results
// changed. The window calls back through the view's handler: it opens the pane when a page
// arrives in an empty notebook and closes it when the last page goes, and it selects a page's
// item when the user picks the page or clicks into it while the item is not selected.
//
// A page the user closes stays closed while its result's output settings stay as they were:
// the next paint must not bring it back at once, but turning the output off and on again, or
// a result that becomes too big, shows it again. Main thread only.

#include "document/evaluation/ktResult.h"
#include "ui/toolkit/wxAuiNotebookEx.h"
#include "ui/view/ktOutputWindowFactory.h"

#include <wx/scrolwin.h>

#include <memory>
#include <vector>

class ktItem;

// One result's page: it keeps a copy of the result it last showed.
class ktResultPage : public wxScrolledWindow
{
public:
    ktResultPage(wxWindow* parent, const std::weak_ptr<ktItem>& item, int index);

    const std::weak_ptr<ktItem>& GetItem() const { return item_; }
    int GetIndex() const { return index_; }
    const ktResult& GetResult() const { return result_; }
    bool Shows(const std::weak_ptr<ktItem>& item, int index) const;

    // Keeps the result; false when it shows the same already (same value, status, name, text
    // and settings, in the same angle mode), so that a paint that changed nothing costs no
    // repaint.
    bool SetResult(const ktResult& result);
    // The caption of the page's tab: the result's name, else the item's kind.
    wxString GetCaption() const;
    // The exact expression in the algebra input syntax, or the result's message; empty while
    // no value has come.
    wxString GetExpressionText() const;
    // The expression's number, empty when it has none (a pending result, a list).
    wxString GetNumberText() const;

    // The result's picture and number laid out again: the scrolled area fits them.
    void LayOutResult(bool force);
    bool NeedsLayOut() const { return stale_; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    std::weak_ptr<ktItem> item_;
    int index_;
    ktResult result_;
    // The program's angle mode the result was kept in; none before the first.
    int angleMode_ = -1;
    bool stale_ = true;
};

class ktOutputWindow : public wxAuiNotebookEx
{
public:
    ktOutputWindow(wxWindow* parent, int id, std::shared_ptr<ktDoc::ItemLookup> lookup);

    void SetHandler(std::shared_ptr<ktDrawView::OutputWindowHandler> handler) { handler_ = std::move(handler); }

    void RefreshEntry(const std::weak_ptr<ktItem>& item, int index);
    void UpdateOnIdle();
    void RelabelItem(const std::weak_ptr<ktItem>& item);
    void SelectResultPage(const std::weak_ptr<ktItem>& item, int index);

    // The page showing that result of the item, or null.
    ktResultPage* FindResultPage(const std::weak_ptr<ktItem>& item, int index) const;
    ktResultPage* GetResultPage(size_t page) const;

    // What a page asks of its window when the user clicks into it.
    void AskForItem(const ktResultPage& page);

private:
    struct ClosedEntry
    {
        std::weak_ptr<ktItem> item;
        int index;
        // The settings that sent the result here when the user closed its page.
        bool output;
        bool outputIfTooBig;
        bool tooBig;
    };

    void AddResultPage(const std::weak_ptr<ktItem>& item, int index, const ktResult& result);
    // Deletes the page; closes the pane when that empties the notebook.
    void RemoveResultPage(size_t page);
    std::vector<ClosedEntry>::iterator FindClosed(const std::weak_ptr<ktItem>& item, int index);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);

    // The document's lookup the view made the window with; the pages reach their items
    // through their own handles, so nothing asks it yet.
    std::shared_ptr<ktDoc::ItemLookup> lookup_;
    std::shared_ptr<ktDrawView::OutputWindowHandler> handler_;
    std::vector<ClosedEntry> closed_;
    // Set while the window changes its own selection, which is not the user's pick.
    bool changingSelection_ = false;
};

// The maker the view gets its output windows from.
class ktOutputWindowMaker : public ktOutputWindowFactory
{
public:
    wxWindow* CreateOutputWindow(wxWindow* page, int id, std::shared_ptr<ktDoc::ItemLookup> lookup,
                                 std::shared_ptr<ktDrawView::OutputWindowHandler> handler) override;
    void UpdateOnIdle(wxWindow& window) override;
    void RefreshEntry(wxWindow& window, const std::weak_ptr<ktItem>& item, int index) override;
    void RelabelItem(wxWindow& window, const std::weak_ptr<ktItem>& item) override;
    void SelectResultPage(wxWindow& window, const std::weak_ptr<ktItem>& item, int index) override;
};

// Registers the program's one maker with the view; a second call changes nothing.
void StartOutputWindows();
