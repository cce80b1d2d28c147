#pragma once

// The mouse cursors of the interaction modes: one process-wide table from a small cursor id
// to a cursor made from our own PNG pictures among the program's resources. The application
// builds it at start-up (Get) and destroys it at exit (Destroy); it is never reloaded in
// between. A picture that is missing or does not decode leaves its id out of the table, and
// whoever asks for that id gets the standard arrow: the resource archive is replaceable, so
// its pictures are untrusted. Main thread only.

#include <wx/cursor.h>
#include <wx/string.h>

#include <unordered_map>

class CursorTable
{
public:
    // The ids the modes ask for.
    enum Id
    {
        DragGeometry = 0,
        DragGrid = 1,
        Edit = 2,
        EditSymbolic = 3,
        Expression = 4,
        Picture = 5,
        Plot = 6,
        ScaleSelect = 7,
        Table = 8,
        Text = 9,
        ZoomSelect = 10,
        CopyMarquee = 11,
        HideShow = 12,
    };

    // The table, built and filled from the resources on first use.
    static CursorTable& Get();
    // Drops the table; the next Get builds it again from the resources.
    static void Destroy();

    // The cursor under the id; the standard arrow when the table has none.
    wxCursor GetCursor(int id) const;
    // Loads the picture at the path (a file or a virtual file system location, format told
    // from its bytes) as the cursor of the id, with the hot spot clamped into the picture: a
    // coordinate past the far edge becomes the last pixel, a negative one the middle. False,
    // storing nothing, when the picture does not load.
    bool LoadCursor(int id, const wxString& path, int hotSpotX, int hotSpotY);
    // Loads the thirteen pictures of the modes from the resources.
    void Fill();
    bool Has(int id) const { return cursors_.count(id) != 0; }
    // The hot spot the id's cursor was made with, (-1, -1) without one: the toolkit does not
    // tell it back on every platform.
    wxPoint GetHotSpot(int id) const;

private:
    struct Entry
    {
        wxCursor cursor;
        wxPoint hotSpot;
    };

    CursorTable() = default;

    std::unordered_map<int, Entry> cursors_;
};
