#pragma once

// An output-window factory for the drawing view's tests, registered while it lives: it makes
// a plain panel for each view and counts the panels made and destroyed, so that a test sees
// a window deleted once and only once.

#include "ui/view/ktOutputWindowFactory.h"

#include <utility>
#include <vector>

class CountingOutputWindowFactory : public ktOutputWindowFactory
{
public:
    CountingOutputWindowFactory();
    CountingOutputWindowFactory(const CountingOutputWindowFactory&) = delete;
    CountingOutputWindowFactory& operator=(const CountingOutputWindowFactory&) = delete;
    ~CountingOutputWindowFactory() override;

    wxWindow* CreateOutputWindow(wxWindow* page, int id, std::shared_ptr<ktDoc::ItemLookup> lookup,
                                 std::shared_ptr<ktDrawView::OutputWindowHandler> handler) override;
    void UpdateOnIdle(wxWindow& window) override;
    void RefreshEntry(wxWindow& window, const std::weak_ptr<ktItem>& item, int index) override;
    void RelabelItem(wxWindow& window, const std::weak_ptr<ktItem>& item) override;
    void SelectResultPage(wxWindow& window, const std::weak_ptr<ktItem>& item, int index) override;

    int made = 0;
    int destroyed = 0;
    int idleUpdates = 0;
    // The view's requests of its window: entries refreshed, items relabelled, pages fronted.
    int refreshes = 0;
    int relabels = 0;
    int pageSelections = 0;
    // The pages fronted, in order: the item and the result index of each.
    std::vector<std::pair<std::weak_ptr<ktItem>, int>> fronted;
    // The handler the last window was given.
    std::shared_ptr<ktDrawView::OutputWindowHandler> handler;
};
