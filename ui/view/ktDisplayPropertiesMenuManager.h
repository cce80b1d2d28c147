#pragma once

// The handler of the display-properties entries of the drawing's context menu: one for the
// whole run, made by the first drawing view, which is why it holds the view it serves (the
// view of the menu being shown) and whether it sits on the main frame's chain of event
// handlers, where the commands of its entries arrive. The entries belong to the dialogs'
// layer above the view, which registers the maker at start-up; with none registered there is
// no manager and the menu shows no such entries.

#include <wx/event.h>

#include <functional>
#include <memory>
#include <vector>

class ktDrawView;
class ktItem;
class wxMenu;

class ktDisplayPropertiesMenuManager : public wxEvtHandler
{
public:
    void SetView(ktDrawView* view) { view_ = view; }
    ktDrawView* GetView() const { return view_; }
    bool IsPushed() const { return pushed_; }
    void SetPushed(bool pushed) { pushed_ = pushed; }

    // Inserts the display-property submenus of the selected items into the menu at the
    // position (the number of entries before it).
    virtual void InsertEntries(wxMenu& menu, int position, const std::vector<std::weak_ptr<ktItem>>& selection) = 0;

    // The manager of the run; made by the first call of Create, null until then or when no
    // maker is registered.
    static ktDisplayPropertiesMenuManager* Get();
    // Makes the manager of the run unless there is one.
    static void Create();

private:
    ktDrawView* view_ = nullptr;
    bool pushed_ = false;
};

// Null unregisters. A maker registered after the manager was made is not used.
void RegisterDisplayPropertiesMenuManagerMaker(std::function<std::unique_ptr<ktDisplayPropertiesMenuManager>()> maker);
