#include "document/items/ktBoxWindows.h"

#include <utility>

namespace file_ktBoxWindows
{
ktPlotWindowMaker& PlotMaker()
{
    static ktPlotWindowMaker maker;
    return maker;
}

ktTableWindowMaker& TableMaker()
{
    static ktTableWindowMaker maker;
    return maker;
}
} // namespace file_ktBoxWindows

void SetPlotWindowMaker(ktPlotWindowMaker maker)
{
    file_ktBoxWindows::PlotMaker() = std::move(maker);
}

void SetTableWindowMaker(ktTableWindowMaker maker)
{
    file_ktBoxWindows::TableMaker() = std::move(maker);
}

bool HasPlotWindowMaker()
{
    return static_cast<bool>(file_ktBoxWindows::PlotMaker());
}

bool HasTableWindowMaker()
{
    return static_cast<bool>(file_ktBoxWindows::TableMaker());
}

ktPlotFrame::ktPlotFrame(int windowId, const std::shared_ptr<ktPlotData>& data)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame")
{
    if (const ktPlotWindowMaker& maker = file_ktBoxWindows::PlotMaker())
        plot_ = maker(this, windowId, data);
}

ktPlotFrame::~ktPlotFrame()
{
    // The window goes before the frame that parents it.
    plot_.reset();
}

ktTableFrame::ktTableFrame(int windowId, const std::shared_ptr<ktTableData>& data)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame")
{
    if (const ktTableWindowMaker& maker = file_ktBoxWindows::TableMaker())
        table_ = maker(this, windowId, data);
}

ktTableFrame::~ktTableFrame()
{
    table_.reset();
}

wxColour ColourWithAlpha(const wxColour& colour, unsigned char alpha)
{
    if (!colour.IsOk())
        return colour;
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha);
}
