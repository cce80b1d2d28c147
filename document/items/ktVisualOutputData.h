#pragma once

// What a plot box and a table box show: their output data, held by a shared handle that the
// box, its window (when one is registered) and whoever filled it (the plot and table dialogs,
// the document reader) share. The records are plain: the fields the document text stores and
// their defaults; the plots and tables that compute from them add their own state.
//
// The variable is a copy of a document variable, held by a handle so that these records stay
// below the document model that owns variables; its name is kept beside it for the boxes,
// which stand below the model too. The document text names it.

#include "document/display/ktPlotProperties.h"
#include "document/evaluation/ktResult.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ktVariable;

class ktVisualOutputData
{
public:
    virtual ~ktVisualOutputData() = default;

    // Empties the result list.
    virtual void Clear() { results.clear(); }
    // Appends a copy; always true.
    bool AddResult(const ktResult& result);
    // The name of the index-th result; empty past the end.
    void GetResultName(wxString& name, std::size_t index) const;

    // The copy and its name, set together; empty until a variable is chosen.
    void SetVariable(std::shared_ptr<const ktVariable> copy, const KRName& name);
    const std::shared_ptr<const ktVariable>& GetVariable() const { return variable_; }
    const KRName& GetVariableName() const { return variableName_; }

    // The index of the first result of that name; -1 for none.
    int FindResult(const std::wstring& name) const;

    // The plot's layers or the table's columns, in order.
    std::vector<ktResult> results;

private:
    std::shared_ptr<const ktVariable> variable_;
    KRName variableName_;
};

class ktPlotData : public ktVisualOutputData
{
public:
    ktPlotData() { Reset(); }

    // Scale 1 and 1, pan 0 and 0, bounds 0, range 0 to 10, no results, and the plot box's
    // default plot properties.
    virtual void Reset();

    wxRealRect bounds;
    double panX = 0;
    double panY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double min = 0;
    double max = 10;
    ktPlotProperties properties;
};

class ktTableData : public ktVisualOutputData
{
public:
    // The widths and heights of columns and rows not in the maps.
    static constexpr int kDefaultColumnWidth = 80;
    static constexpr int kDefaultRowHeight = 25;
    // The largest row count and the largest column or row index a table takes from outside
    // (a document text): each row is a grid row, so an unchecked count sizes the grid at will.
    static constexpr int kMaxRows = 100000;

    ktTableData() { Reset(); }

    // Range 0 to 0, scroll position 0 and 0, no rows, no results, both maps empty.
    virtual void Reset();

    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;

    int scrollX = 0;
    int scrollY = 0;
    std::map<int, int> columnWidths;
    std::map<int, int> rowHeights;
    ktTableProperties properties;
    int rows = 0;
    double min = 0;
    double max = 0;
};
