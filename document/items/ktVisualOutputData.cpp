#include "document/items/ktVisualOutputData.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"

#include <utility>

bool ktVisualOutputData::AddResult(const ktResult& result)
{
    results.push_back(result);
    return true;
}

void ktVisualOutputData::GetResultName(wxString& name, std::size_t index) const
{
    name = index < results.size() ? wxString(results[index].name.AsString()) : wxString();
}

void ktVisualOutputData::SetVariable(std::shared_ptr<const ktVariable> copy, const KRName& name)
{
    variable_ = std::move(copy);
    variableName_ = name;
}

int ktVisualOutputData::FindResult(const std::wstring& name) const
{
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].name.AsString() == name)
            return static_cast<int>(i);
    return -1;
}

void ktPlotData::Reset()
{
    Clear();
    scaleX = 1;
    scaleY = 1;
    panX = 0;
    panY = 0;
    bounds = wxRealRect(0, 0, 0, 0);
    min = 0;
    max = 10;
    const ktDisplayProperties* defaults = GetDefaultDisplayProperties(DisplayKind::Plots);
    properties = defaults ? defaults->GetPlotProperties(DisplayKind::Plots) : ktPlotProperties();
}

void ktTableData::Reset()
{
    Clear();
    min = 0;
    max = 0;
    scrollX = 0;
    scrollY = 0;
    rows = 0;
    columnWidths.clear();
    rowHeights.clear();
}

int ktTableData::GetColumnWidth(int column) const
{
    const auto found = columnWidths.find(column);
    return found == columnWidths.end() ? kDefaultColumnWidth : found->second;
}

int ktTableData::GetRowHeight(int row) const
{
    const auto found = rowHeights.find(row);
    return found == rowHeights.end() ? kDefaultRowHeight : found->second;
}
