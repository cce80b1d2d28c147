#pragma once

// The program's grid, under the table items' grid: it draws itself, labels included, into any
// device context; copies its selection as tab-separated text or as an HTML table; and prints or
// previews itself page by page through wxGridPrintout, which cuts the grid into bands of
// columns and rows that fit the printable page and draws each page itself (pages run across
// first). Cell texts reach the HTML table escaped. Main thread only.

#include <wx/grid.h>
#include <wx/print.h>

#include <vector>

class wxPrintData;

class wxGridEx : public wxGrid
{
public:
    wxGridEx() = default;
    wxGridEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS, const wxString& name = wxGridNameStr)
        : wxGrid(parent, id, pos, size, style, name)
    {
    }

    // Every cell when all is set, else the selected ones, row by row: the cells of a row joined
    // by tabs, rows by line feeds; a row without a taken cell adds nothing.
    wxString GetSelectionAsText(bool all) const;
    void CopySelectionAsText();
    // An HTML table of the selection under a header row of every column label; empty without a
    // selection. Labels and values are escaped; an empty one is a non-breaking space.
    wxString GetSelectionAsHTML() const;
    void CopySelectionAsHTML();
    // Opens the print preview, or prints after the print dialog; the printer's data chosen
    // there are copied back into data.
    void Print(bool preview, wxPrintData& data);

    // Draws the grid as its window shows it, labels included, into the rectangle of the DC.
    virtual void RenderGrid(wxDC& dc, int x, int y, int width, int height);
};

class wxGridPrintout : public wxPrintout
{
public:
    // Label flags: 1 column labels on the first row of pages, 2 row labels on the first column
    // of pages, 4 column labels on every page, 8 row labels on every page, 16 all four.
    wxGridPrintout(wxGridEx* grid, int labelFlags, const wxString& title);

    void OnPreparePrinting() override;
    bool HasPage(int) override { return true; }
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    // Draws one page; false when the page lies beyond the last band of rows.
    virtual bool RenderPage(wxDC& dc, int page);

    // The first column and the first row of every band.
    const std::vector<int>& GetColumnBreaks() const { return columnBreaks_; }
    const std::vector<int>& GetRowBreaks() const { return rowBreaks_; }

private:
    void UpdateScale();

    wxGridEx* grid_;
    int labelFlags_;
    bool columnLabelsFirst_ = false;
    bool rowLabelsFirst_ = false;
    bool columnLabelsEvery_ = false;
    bool rowLabelsEvery_ = false;
    int firstPage_ = 1;
    int lastPage_ = 1;
    int selectedFrom_ = 1;
    int selectedTo_ = 1;
    int printableWidth_ = 0;
    int printableHeight_ = 0;
    std::vector<int> rowBreaks_{0};
    std::vector<int> columnBreaks_{0};
    float scale_ = 1;
    float zoom_ = 1;
    float effectiveScale_ = 1;
    int marginLeft_ = 50;
    int marginTop_ = 50;
    int marginRight_ = 50;
    int marginBottom_ = 50;
};
