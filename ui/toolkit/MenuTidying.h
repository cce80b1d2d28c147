#pragma once

// Menus after the program has taken items out of what the layouts gave: no item left behind
// under a stale identifier, no separator left dangling.

class wxMenu;
class wxMenuBar;

// Removes and deletes the item with the identifier from whichever menu of the bar holds it
// (submenus included); false when none does.
bool RemoveMenuItem(wxMenuBar* bar, int id);

// Removes the separators at the menu's end and every separator that directly follows
// another one. Submenus are left as they are.
void TidyMenuSeparators(wxMenu* menu);
