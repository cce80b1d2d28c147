#pragma once

// What a plot box and a table box ask of the window they show. The plot window and the
// table grid belong to the application layer, which implements these two interfaces and
// registers a maker for each at start-up (SetPlotWindowMaker, SetTableWindowMaker). A box
// asks the registered maker for its window when it is made; the window is a child of a
// hidden frame the box owns (ktPlotFrame, ktTableFrame), never shown, which exists only to
// parent it. The box draws the window into the view itself.
//
// With no maker registered a box holds no frame and no window: it draws nothing and answers
// from its own data (ktResizeableBox.h), so a document with plots and tables still opens and
// saves whole where the windows are not built, as in the document's own tests without a
// display.
//
// Main thread only.

#include "document/items/ktVisualOutputData.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class ktResult;
class VariableArray;
class wxDC;
class wxRect;
class wxWindow;

class ktPlot
{
public:
    virtual ~ktPlot() = default;

    virtual std::shared_ptr<ktPlotData> GetData() const = 0;
    // The plot takes the new data and recomputes itself.
    virtual void SetData(const std::shared_ptr<ktPlotData>& data) = 0;
    // Whether the plotted variable is among the variables.
    virtual bool DependsOnVariables(const VariableArray& variables) const = 0;
    // Every variable layer recomputes from the variables.
    virtual void UpdateForVariables(const VariableArray& variables) = 0;
    // The data and every variable layer take the new value of the named result.
    virtual void UpdateResult(const ktResult& result) = 0;
    virtual void RenameResult(const std::wstring& oldName, const std::wstring& newName) = 0;
    virtual void RemoveOutput(const std::wstring& outputName) = 0;
    // Re-checks the plotted results: true when the plot must be drawn again.
    virtual bool RefreshResults() = 0;
    // Whether any result is still plotted; the plot drops the results that can no longer be
    // plotted against its variable.
    virtual bool HasResults() const = 0;
    // Draws the plot into the area of the context, its fonts and pens scaled by scale.
    virtual void Draw(wxDC& dc, const wxRect& area, unsigned char alpha, double scale) = 0;
};

class ktTable
{
public:
    virtual ~ktTable() = default;

    // The grid keeps the handle (no copy) and rebuilds itself from it.
    virtual void SetData(const std::shared_ptr<ktTableData>& data) = 0;

    virtual bool DependsOnVariables(const VariableArray& variables) const = 0;
    virtual void UpdateForVariables(const VariableArray& variables) = 0;
    virtual void UpdateResult(const ktResult& result) = 0;
    virtual void RenameResult(const std::wstring& oldName, const std::wstring& newName) = 0;
    // The cells as text, one row a line, with the row and column labels.
    virtual wxString GetText() const = 0;

    // Changes between the two calls are shown once, at the end.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;

    virtual wxFont GetLabelFont() const = 0;
    virtual void SetLabelFont(const wxFont& font) = 0;
    virtual wxFont GetCellFont() const = 0;
    virtual void SetCellFont(const wxFont& font) = 0;
    virtual int GetRowLabelSize() const = 0;
    virtual void SetRowLabelSize(int width) = 0;
    virtual int GetColLabelSize() const = 0;
    virtual void SetColLabelSize(int height) = 0;
    virtual int GetNumberCols() const = 0;
    virtual int GetColSize(int col) const = 0;
    virtual void SetColSize(int col, int width) = 0;
    virtual int GetNumberRows() const = 0;
    virtual int GetRowSize(int row) const = 0;
    virtual void SetRowSize(int row, int height) = 0;

    virtual wxColour GetGridLineColour() const = 0;
    virtual void SetGridLineColour(const wxColour& colour) = 0;
    virtual wxColour GetLabelBackgroundColour() const = 0;
    virtual void SetLabelBackgroundColour(const wxColour& colour) = 0;
    virtual wxColour GetLabelTextColour() const = 0;
    virtual void SetLabelTextColour(const wxColour& colour) = 0;
    virtual wxColour GetCellBackgroundColour() const = 0;
    virtual void SetCellBackgroundColour(const wxColour& colour) = 0;
    virtual wxColour GetCellTextColour() const = 0;
    virtual void SetCellTextColour(const wxColour& colour) = 0;

    virtual void Draw(wxDC& dc, const wxRect& area) = 0;
};

// Each makes the window as a child of parent, with the window identifier and the data the box
// was made with; an empty handle when the window cannot be made.
using ktPlotWindowMaker =
    std::function<std::shared_ptr<ktPlot>(wxWindow* parent, int windowId, const std::shared_ptr<ktPlotData>& data)>;
using ktTableWindowMaker =
    std::function<std::shared_ptr<ktTable>(wxWindow* parent, int windowId, const std::shared_ptr<ktTableData>& data)>;

// An empty maker unregisters; boxes made afterwards hold no window.
void SetPlotWindowMaker(ktPlotWindowMaker maker);
void SetTableWindowMaker(ktTableWindowMaker maker);
bool HasPlotWindowMaker();
bool HasTableWindowMaker();

// The hidden frames that parent a box's window: made without a parent, with an empty title
// and the window name "frame", never shown. Each keeps its window's handle and releases it
// before the frame and its children go.
class ktPlotFrame : public wxFrame
{
public:
    ktPlotFrame(int windowId, const std::shared_ptr<ktPlotData>& data);
    ~ktPlotFrame() override;
    const std::shared_ptr<ktPlot>& GetPlot() const { return plot_; }

private:
    std::shared_ptr<ktPlot> plot_;
};

class ktTableFrame : public wxFrame
{
public:
    ktTableFrame(int windowId, const std::shared_ptr<ktTableData>& data);
    ~ktTableFrame() override;
    const std::shared_ptr<ktTable>& GetTable() const { return table_; }

private:
    std::shared_ptr<ktTable> table_;
};

// The colour with its red, green and blue and the given alpha.
wxColour ColourWithAlpha(const wxColour& colour, unsigned char alpha);
