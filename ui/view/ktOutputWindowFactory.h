#pragma once

// Where the drawing view gets its output window, the pane of results below the canvas. The
// window belongs to the dialogs' layer above the view, which registers its maker at start-up;
// tests register a double. The frame page owns the window the factory makes: the view only
// watches it (wxWeakRef), so whichever of the two goes first, nothing is deleted twice.

#include "ui/view/ktDrawView.h"
#include "document/model/ktDoc.h"

#include <memory>

class wxWindow;

class ktOutputWindowFactory
{
public:
    virtual ~ktOutputWindowFactory() = default;
    // A child of the page with the identifier, showing the results of the lookup's document
    // and calling the handler back; null when it cannot be made.
    virtual wxWindow* CreateOutputWindow(wxWindow* page, int id, std::shared_ptr<ktDoc::ItemLookup> lookup,
                                         std::shared_ptr<ktDrawView::OutputWindowHandler> handler) = 0;
    // The window's idle work (results laid out as they arrive), which the view runs from its
    // own idle handler.
    virtual void UpdateOnIdle(wxWindow& window) = 0;
    // The window's entry for result `index` of the item brought up to date: a page of its own
    // while that result goes to the output window, none otherwise. The view's paint asks for
    // every result of every item it shows.
    virtual void RefreshEntry(wxWindow& window, const std::weak_ptr<ktItem>& item, int index) = 0;
    // The captions of the item's pages follow its results' current names.
    virtual void RelabelItem(wxWindow& window, const std::weak_ptr<ktItem>& item) = 0;
    // Brings the page of that result of the item to the front; nothing when there is none.
    virtual void SelectResultPage(wxWindow& window, const std::weak_ptr<ktItem>& item, int index) = 0;
};

// Null unregisters; the caller keeps the factory alive while it is registered.
void RegisterOutputWindowFactory(ktOutputWindowFactory* factory);
// The registered factory; with none, one that makes no window (the view has no output pane).
ktOutputWindowFactory& GetOutputWindowFactory();
// Whether one is registered: a drawing view can be made only then.
bool HasOutputWindowFactory();
