#include "ui/view/CursorTable.h"

#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxImageEx.h"

#include <wx/imagbmp.h>
#include <wx/log.h>

#include <memory>

namespace file_CursorTable
{
struct Entry
{
    int id;
    const char* picture;
    int hotSpotX;
    int hotSpotY;
};

// In the order they are loaded.
constexpr Entry kEntries[] = {
    {CursorTable::CopyMarquee, "CUR_copy_marquee.png", 9, 9},
    {CursorTable::DragGeometry, "CUR_drag_geometry.png", 16, 16},
    {CursorTable::DragGrid, "CUR_drag_grid.png", 16, 16},
    {CursorTable::Edit, "CUR_edit.png", 4, 13},
    {CursorTable::EditSymbolic, "CUR_edit_symbolic.png", 4, 13},
    {CursorTable::Expression, "CUR_expression.png", 9, 9},
    {CursorTable::HideShow, "CUR_hide_show.png", 4, 7},
    {CursorTable::Picture, "CUR_picture.png", 9, 9},
    {CursorTable::Plot, "CUR_plot.png", 9, 9},
    {CursorTable::ScaleSelect, "CUR_scale_select.png", 9, 9},
    {CursorTable::Table, "CUR_table.png", 9, 9},
    {CursorTable::Text, "CUR_text.png", 9, 9},
    {CursorTable::ZoomSelect, "CUR_zoom_select.png", 9, 9},
};

std::unique_ptr<CursorTable>& Instance()
{
    static std::unique_ptr<CursorTable> table;
    return table;
}

int ClampHotSpot(int hotSpot, int size)
{
    if (hotSpot >= size)
        return size - 1;
    if (hotSpot < 0)
        return size / 2;
    return hotSpot;
}
} // namespace file_CursorTable

CursorTable& CursorTable::Get()
{
    std::unique_ptr<CursorTable>& table = file_CursorTable::Instance();
    if (!table)
    {
        table.reset(new CursorTable);
        table->Fill();
    }
    return *table;
}

void CursorTable::Destroy()
{
    file_CursorTable::Instance().reset();
}

wxCursor CursorTable::GetCursor(int id) const
{
    const auto found = cursors_.find(id);
    return found != cursors_.end() ? found->second.cursor : *wxSTANDARD_CURSOR;
}

wxPoint CursorTable::GetHotSpot(int id) const
{
    const auto found = cursors_.find(id);
    return found != cursors_.end() ? found->second.hotSpot : wxDefaultPosition;
}

bool CursorTable::LoadCursor(int id, const wxString& path, int hotSpotX, int hotSpotY)
{
    wxImageFS image;
    {
        // A missing picture is no message: its users get the arrow.
        wxLogNull quiet;
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY, -1) || !image.IsOk())
            return false;
    }
    const wxPoint hotSpot(file_CursorTable::ClampHotSpot(hotSpotX, image.GetWidth()),
                          file_CursorTable::ClampHotSpot(hotSpotY, image.GetHeight()));
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotSpot.x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotSpot.y);
    wxCursor cursor(image);
    if (!cursor.IsOk())
        return false;
    cursors_[id] = Entry{cursor, hotSpot};
    return true;
}

void CursorTable::Fill()
{
    for (const file_CursorTable::Entry& entry : file_CursorTable::kEntries)
        LoadCursor(entry.id, BuildResourcePath(entry.picture), entry.hotSpotX, entry.hotSpotY);
}
