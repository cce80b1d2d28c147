#pragma once

// The colours that the colour menus offer. One list for the whole run: made and loaded on
// first use, saved and freed when the application exits (Destroy), so colours added during a
// run reach the settings only at a normal exit.
//
// Settings, group "/Settings/ColorDB": "count" and one entry per colour, "color0",
// "color1", ..., each as WriteColourSetting stores a colour. The file is edited by hand: a
// missing count, or missing or non-numeric entries, give fewer colours, and an empty list
// falls back to fourteen named colours of the toolkit's colour database. Entries beyond
// "count" from an earlier, longer list stay in the file and are never read. Main thread only.

#include <wx/colour.h>

#include <cstddef>
#include <vector>

class wxBitmap;

class ktColourList
{
public:
    // The program-wide list, made and loaded on first use.
    static ktColourList* Get();
    // Saves and frees the list when it exists; the next Get loads it afresh.
    static void Destroy();

    std::size_t GetCount() const { return colours_.size(); }
    // A copy of the colour; the index must be below GetCount.
    wxColour GetColour(std::size_t index) const;
    void Add(const wxColour& colour);

    // Reads the settings over an empty list. Leaves the configuration's current path at the
    // list's group.
    void Load();
    // Writes "count" and every colour; nothing when there is no configuration.
    void Save() const;

private:
    ktColourList() = default;
    // Saves the list first.
    ~ktColourList();

    std::vector<wxColour> colours_;
};

// Clears the whole bitmap to the colour (the colour menus' swatches).
void FillBitmapWithColour(wxBitmap& bitmap, const wxColour& colour);
