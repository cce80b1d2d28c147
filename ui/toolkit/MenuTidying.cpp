#include "ui/toolkit/MenuTidying.h"

#include <wx/menu.h>

bool RemoveMenuItem(wxMenuBar* bar, int id)
{
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar ? bar->FindItem(id, &menu) : nullptr;
    if (!item || !menu)
        return false;
    menu->Destroy(item);
    return true;
}

void TidyMenuSeparators(wxMenu* menu)
{
    if (!menu)
        return;
    bool afterSeparator = false;
    for (size_t position = 0; position < menu->GetMenuItemCount();)
    {
        wxMenuItem* item = menu->FindItemByPosition(position);
        if (item->IsSeparator() && afterSeparator)
        {
            menu->Destroy(item);
            continue;
        }
        afterSeparator = item->IsSeparator();
        ++position;
    }
    while (menu->GetMenuItemCount() > 0)
    {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (!last->IsSeparator())
            break;
        menu->Destroy(last);
    }
}
