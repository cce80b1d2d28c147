#include "ui/toolkit/wxGridEx.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>
#include <functional>

namespace
{
// Text for an HTML cell: markup characters escaped, an empty text a non-breaking space.
void AppendHtmlText(wxString& html, const wxString& text)
{
    const wxString& chars = text;
    if (chars.empty())
    {
        html += L"&nbsp;";
        return;
    }
    // Most cells hold nothing to escape and are copied whole.
    const std::size_t first = chars.find_first_of(L"&<>\"");
    if (first == wxString::npos)
    {
        html += chars;
        return;
    }
    html.append(chars, 0, first);
    for (std::size_t i = first; i < chars.size(); ++i)
    {
        switch (chars[i].GetValue())
        {
        case L'&': html += L"&amp;"; break;
        case L'<': html += L"&lt;"; break;
        case L'>': html += L"&gt;"; break;
        case L'"': html += L"&quot;"; break;
        default: html += chars[i];
        }
    }
}

void PlaceOnClipboard(const wxString& text)
{
    if (!wxTheClipboard->Open())
        return;
    auto* data = new wxDataObjectComposite;
    data->Add(new wxTextDataObject(text), true);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

// The text cut into lines at line feeds, each wrapped at blanks to width on the DC.
wxArrayString WrapText(wxDC& dc, const wxString& text, int width)
{
    wxString normal = text;
    normal.Replace("\r\n", "\n");
    normal.Replace("\r", "\n");
    wxArrayString lines;
    for (const wxString& segment : wxSplit(normal, '\n', '\0'))
    {
        wxString line;
        wxCoord lineWidth = 0;
        for (const wxString& word : wxSplit(segment, ' ', '\0'))
        {
            for (const wxString& piece : wxSplit(word, '\t', '\0'))
            {
                if (piece.empty())
                    continue;
                const wxString spaced = piece + ' ';
                const wxCoord wordWidth = dc.GetTextExtent(spaced).x;
                if (line.empty() || lineWidth + wordWidth <= width)
                {
                    line += spaced;
                    lineWidth += wordWidth;
                }
                else
                {
                    lines.Add(line);
                    line = spaced;
                    lineWidth = wordWidth;
                }
            }
        }
        lines.Add(line);
    }
    return lines;
}

// A label or cell: the box with the current pen and brush, and the text in it, wrapped and
// clipped to the box less 2 pixels on the left.
void DrawTextBox(wxDC& dc, const wxRect& box, const wxString& text, const wxFont& font, int horizontal, int vertical)
{
    dc.DrawRectangle(box);
    if (font.IsOk())
        dc.SetFont(font);
    wxRect area = box;
    area.x += 2;
    area.width -= 2;
    const wxArrayString lines = WrapText(dc, text, area.width);
    std::vector<wxSize> sizes;
    int blockHeight = 0;
    for (const wxString& line : lines)
    {
        wxSize size = dc.GetTextExtent(line);
        if (line.empty())
            size.y = dc.GetCharHeight();
        sizes.push_back(size);
        blockHeight += size.y;
    }
    int y = area.y + 1;
    if (vertical == wxALIGN_CENTRE_VERTICAL)
        y = area.y + (area.height - blockHeight) / 2;
    else if (vertical == wxALIGN_BOTTOM)
        y = area.y + area.height - blockHeight - 1;
    wxDCClipper clip(dc, area);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        int x = area.x + 1;
        if (horizontal == wxALIGN_CENTRE_HORIZONTAL)
            x = area.x + (area.width - sizes[i].x) / 2;
        else if (horizontal == wxALIGN_RIGHT)
            x = area.x + area.width - sizes[i].x - 1;
        dc.DrawText(lines[i], x, y);
        y += sizes[i].y;
    }
}

// The first index of every band: a new band starts where the running size reaches the
// printable size, and a line alone on its band is never split however large.
std::vector<int> Bands(int count, int printable, int firstStart, int laterStart, const std::function<int(int)>& size)
{
    std::vector<int> breaks{0};
    int running = firstStart;
    for (int i = 0; i < count; ++i)
    {
        running += size(i);
        if (running >= printable && i != breaks.back())
        {
            breaks.push_back(i);
            running = laterStart + size(i);
        }
    }
    return breaks;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// wxGridEx

wxString wxGridEx::GetSelectionAsText(bool all) const
{
    wxString text;
    bool firstRow = true;
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        wxString line;
        bool taken = false;
        for (int col = 0; col < GetNumberCols(); ++col)
        {
            if (!all && !IsInSelection(row, col))
                continue;
            if (taken)
                line += '\t';
            line += GetCellValue(row, col);
            taken = true;
        }
        if (!taken)
            continue;
        if (!firstRow)
            text += '\n';
        text += line;
        firstRow = false;
    }
    return text;
}

void wxGridEx::CopySelectionAsText()
{
    PlaceOnClipboard(GetSelectionAsText(false));
}

wxString wxGridEx::GetSelectionAsHTML() const
{
    if (!IsSelection())
        return wxString();
    // Built from wide pieces, which the toolkit's string takes without conversion, in room for
    // every cell's markup and a short value, so that a large copy seldom moves its text.
    wxString html;
    html.reserve(std::size_t(GetNumberCols()) * (std::size_t(GetNumberRows()) + 1) * 48 + 256);
    html += L"<html>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">\n<tr>\n";
    for (int col = 0; col < GetNumberCols(); ++col)
    {
        html += L"<th align=\"center\" valign=\"bottom\">";
        AppendHtmlText(html, GetColLabelValue(col));
        html += L"</th>\n";
    }
    html += L"</tr>\n";
    for (int row = 0; row < GetNumberRows(); ++row)
    {
        bool taken = false;
        for (int col = 0; col < GetNumberCols(); ++col)
        {
            if (!IsInSelection(row, col))
                continue;
            if (!taken)
                html += L"<tr>\n";
            taken = true;
            html += L"<td align=\"left\" valign=\"center\">";
            AppendHtmlText(html, GetCellValue(row, col));
            html += L"</td>\n";
        }
        if (taken)
            html += L"</tr>\n";
    }
    html += L"</table>\n</body>\n</html>\n";
    return html;
}

void wxGridEx::CopySelectionAsHTML()
{
    PlaceOnClipboard(GetSelectionAsHTML());
}

void wxGridEx::Print(bool preview, wxPrintData& data)
{
    auto* printout = new wxGridPrintout(this, 16, "wxGridPrintout");
    auto* second = new wxGridPrintout(this, 16, "wxGridPrintout");
    if (preview)
    {
        auto* view = new wxPrintPreview(printout, second, &data);
        if (!view->IsOk())
        {
            delete view;
            wxMessageBox(_("There was a problem previewing.\nPlease check your printer setup."), _("Previewing"),
                         wxOK);
            return;
        }
        auto* frame = new wxPreviewFrame(view, this, _("Table Print Preview"), wxPoint(10, 10), wxSize(600, 650),
                                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
        frame->Centre(wxBOTH);
        frame->Initialize();
        frame->Show();
        return;
    }
    wxPrintDialogData dialogData(data);
    wxPrintDialog dialog(this, &dialogData);
    if (dialog.ShowModal() != wxID_CANCEL)
    {
        wxPrinter printer(&dialog.GetPrintDialogData());
        if (printer.Print(this, printout, false))
            data = printer.GetPrintDialogData().GetPrintData();
        else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
            wxMessageBox(_("Printer error"), _("Printer..."), wxOK);
    }
    delete printout;
    delete second;
}

void wxGridEx::RenderGrid(wxDC& dc, int x, int y, int width, int height)
{
    const wxRegion exposed(0, 0, width, height);
    const wxArrayInt rows = CalcRowLabelsExposed(exposed, m_gridWin);
    const wxArrayInt cols = CalcColLabelsExposed(exposed, m_gridWin);
    const wxGridCellCoordsArray cells = CalcCellsExposed(exposed, m_gridWin);
    const wxRect rect(x, y, width, height);
    const int rowLabels = GetRowLabelSize();
    const int colLabels = GetColLabelSize();
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    GetViewStart(&startX, &startY);
    const int scrolledY = startY * unitY;

    const wxPoint origin = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(origin.x + rowLabels, origin.y + colLabels - scrolledY);
    dc.SetClippingRegion(rect);
    for (std::size_t i = 0; i < cells.GetCount(); ++i)
    {
        const wxGridCellCoords& cell = cells[i];
        DrawCell(dc, cell);
        dc.DestroyClippingRegion();
        dc.SetClippingRegion(rect);
        DrawCellBorder(dc, cell);
    }
    dc.DestroyClippingRegion();
    dc.SetDeviceOrigin(origin.x, origin.y);

    {
        const wxPen pen = dc.GetPen();
        const wxBrush brush = dc.GetBrush();
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.DrawRectangle(0, 0, width, colLabels);
        dc.DrawRectangle(0, 0, rowLabels, height);
        dc.SetPen(pen);
        dc.SetBrush(brush);
    }
    const wxRect rowBand(0, colLabels, rowLabels, height - colLabels);
    if (rowLabels > 0 && rect.Intersects(rowBand))
    {
        dc.SetDeviceOrigin(origin.x, origin.y + colLabels - scrolledY);
        for (int row : rows)
        {
            wxDCClipper clip(dc, wxRect(0, scrolledY, rowLabels, height - colLabels));
            DrawRowLabel(dc, row);
        }
        dc.SetDeviceOrigin(origin.x, origin.y);
    }
    const wxRect colBand(rowLabels, 0, width - rowLabels, colLabels);
    if (colLabels > 0 && rect.Intersects(colBand))
    {
        dc.SetDeviceOrigin(origin.x + rowLabels, origin.y);
        for (int col : cols)
        {
            wxDCClipper clip(dc, wxRect(0, 0, width - rowLabels, colLabels));
            DrawColLabel(dc, col);
        }
        dc.SetDeviceOrigin(origin.x, origin.y);
    }
    const wxRect corner(0, 0, rowLabels, colLabels);
    if (rect.Intersects(corner))
    {
        wxDCClipper clip(dc, rect);
        const wxPen pen = dc.GetPen();
        const wxBrush brush = dc.GetBrush();
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawRectangle(corner);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(1, 1, rowLabels - 2, 1);
        dc.DrawLine(1, 1, 1, colLabels - 1);
        dc.SetPen(pen);
        dc.SetBrush(brush);
    }
    dc.DestroyClippingRegion();
}

// ---------------------------------------------------------------------------------------------
// wxGridPrintout

wxGridPrintout::wxGridPrintout(wxGridEx* grid, int labelFlags, const wxString& title)
    : wxPrintout(title), grid_(grid), labelFlags_(labelFlags)
{
    const bool all = (labelFlags & 16) != 0;
    columnLabelsFirst_ = all || (labelFlags & 1);
    rowLabelsFirst_ = all || (labelFlags & 2);
    columnLabelsEvery_ = all || (labelFlags & 4);
    rowLabelsEvery_ = all || (labelFlags & 8);
}

void wxGridPrintout::UpdateScale()
{
    int printerX = 0, printerY = 0, screenX = 0, screenY = 0, pageWidth = 0, pageHeight = 0, dcWidth = 0,
        dcHeight = 0;
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    GetPageSizePixels(&pageWidth, &pageHeight);
    if (wxDC* dc = GetDC())
        dc->GetSize(&dcWidth, &dcHeight);
    // Without the framework's figures (a DC of no size) the page is drawn unscaled.
    scale_ = screenX > 0 && pageWidth > 0 && printerX > 0 && dcWidth > 0
                 ? float(printerX) / float(screenX) * (float(dcWidth) / float(pageWidth))
                 : 1.0f;
    effectiveScale_ = zoom_ * scale_;
    if (wxDC* dc = GetDC())
        dc->SetUserScale(effectiveScale_, effectiveScale_);
}

void wxGridPrintout::OnPreparePrinting()
{
    UpdateScale();
    int dcWidth = 0, dcHeight = 0;
    if (wxDC* dc = GetDC())
        dc->GetSize(&dcWidth, &dcHeight);
    printableWidth_ = int(dcWidth / effectiveScale_) - (marginLeft_ + marginRight_);
    printableHeight_ = int(dcHeight / effectiveScale_) - (marginTop_ + marginBottom_);
    if (!grid_)
        return;
    const int rowLabels = grid_->GetRowLabelSize();
    const int colLabels = grid_->GetColLabelSize();
    columnBreaks_ = Bands(grid_->GetNumberCols(), printableWidth_, rowLabelsFirst_ || rowLabelsEvery_ ? rowLabels : 0,
                          rowLabelsEvery_ ? rowLabels : 0, [this](int col) { return grid_->GetColSize(col); });
    rowBreaks_ = Bands(grid_->GetNumberRows(), printableHeight_,
                       columnLabelsFirst_ || columnLabelsEvery_ ? colLabels : 0, columnLabelsEvery_ ? colLabels : 0,
                       [this](int row) { return grid_->GetRowSize(row); });
    lastPage_ = int(columnBreaks_.size() * rowBreaks_.size());
}

void wxGridPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = firstPage_;
    *maxPage = lastPage_;
    *selPageFrom = selectedFrom_;
    *selPageTo = selectedTo_;
}

bool wxGridPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    UpdateScale();
    dc->SetDeviceOrigin(wxCoord(effectiveScale_ * marginLeft_), wxCoord(effectiveScale_ * marginTop_));
    return RenderPage(*dc, page);
}

bool wxGridPrintout::RenderPage(wxDC& dc, int page)
{
    if (!grid_ || page < 1)
        return false;
    const int columnBands = int(columnBreaks_.size());
    const int columnBand = (page - 1) % columnBands;
    const int rowBand = (page - 1) / columnBands;
    if (rowBand >= int(rowBreaks_.size()))
        return false;
    const int firstCol = columnBreaks_[columnBand];
    const int endCol = columnBand + 1 < columnBands ? columnBreaks_[columnBand + 1] : grid_->GetNumberCols();
    const int firstRow = rowBreaks_[rowBand];
    const int endRow = rowBand + 1 < int(rowBreaks_.size()) ? rowBreaks_[rowBand + 1] : grid_->GetNumberRows();

    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    const bool columnLabels = (rowBand == 0 && columnLabelsFirst_) || columnLabelsEvery_;
    const bool rowLabels = (columnBand == 0 && rowLabelsFirst_) || rowLabelsEvery_;
    const int rowLabelWidth = grid_->GetRowLabelSize();
    const int colLabelHeight = grid_->GetColLabelSize();
    const int left = rowLabels ? rowLabelWidth : 0;
    const int top = columnLabels ? colLabelHeight : 0;
    const wxFont labelFont = grid_->GetLabelFont();

    if (columnLabels)
    {
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        if (rowLabels)
            dc.DrawRectangle(0, 0, rowLabelWidth, colLabelHeight);
        int x = left;
        for (int col = firstCol; col < endCol; ++col)
        {
            const int width = grid_->GetColSize(col);
            DrawTextBox(dc, wxRect(x, 0, width, colLabelHeight), grid_->GetColLabelValue(col), labelFont,
                        wxALIGN_CENTRE_HORIZONTAL, wxALIGN_CENTRE_VERTICAL);
            x += width;
        }
    }
    if (rowLabels)
    {
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        int y = top;
        for (int row = firstRow; row < endRow; ++row)
        {
            const int height = grid_->GetRowSize(row);
            DrawTextBox(dc, wxRect(0, y, rowLabelWidth, height), grid_->GetRowLabelValue(row), labelFont,
                        wxALIGN_CENTRE_HORIZONTAL, wxALIGN_CENTRE_VERTICAL);
            y += height;
        }
    }
    int y = top;
    for (int row = firstRow; row < endRow; ++row)
    {
        const int height = grid_->GetRowSize(row);
        int x = left;
        for (int col = firstCol; col < endCol; ++col)
        {
            const int width = grid_->GetColSize(col);
            // The cell's frame in black over its own background colour.
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(wxBrush(grid_->GetCellBackgroundColour(row, col)));
            DrawTextBox(dc, wxRect(x, y, width, height), grid_->GetCellValue(row, col), grid_->GetCellFont(row, col),
                        wxALIGN_LEFT, wxALIGN_TOP);
            x += width;
        }
        y += height;
    }
    return true;
}
