#pragma once

// Plot and grid windows that show nothing: every operation of the interfaces answers its
// empty value. A double derives from one and overrides only what its test looks at. The
// plot keeps the data it is given, as the application's plot keeps its handle.

#include "document/items/ktBoxWindows.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <utility>

class QuietPlotWindow : public ktPlot
{
public:
    explicit QuietPlotWindow(std::shared_ptr<ktPlotData> given = nullptr) : data(std::move(given)) {}
    std::shared_ptr<ktPlotData> GetData() const override { return data; }
    void SetData(const std::shared_ptr<ktPlotData>& given) override { data = given; }
    bool DependsOnVariables(const VariableArray&) const override { return true; }
    void UpdateForVariables(const VariableArray&) override {}
    void UpdateResult(const ktResult&) override {}
    void RenameResult(const std::wstring&, const std::wstring&) override {}
    void RemoveOutput(const std::wstring&) override {}
    bool RefreshResults() override { return false; }
    bool HasResults() const override { return true; }
    void Draw(wxDC&, const wxRect&, unsigned char, double) override {}

    std::shared_ptr<ktPlotData> data;
};

class QuietTableWindow : public ktTable
{
public:
    void SetData(const std::shared_ptr<ktTableData>&) override {}
    bool DependsOnVariables(const VariableArray&) const override { return true; }
    void UpdateForVariables(const VariableArray&) override {}
    void UpdateResult(const ktResult&) override {}
    void RenameResult(const std::wstring&, const std::wstring&) override {}
    wxString GetText() const override { return wxString(); }
    void BeginBatch() override {}
    void EndBatch() override {}
    wxFont GetLabelFont() const override { return wxFont(); }
    void SetLabelFont(const wxFont&) override {}
    wxFont GetCellFont() const override { return wxFont(); }
    void SetCellFont(const wxFont&) override {}
    int GetRowLabelSize() const override { return 0; }
    void SetRowLabelSize(int) override {}
    int GetColLabelSize() const override { return 0; }
    void SetColLabelSize(int) override {}
    int GetNumberCols() const override { return 0; }
    int GetColSize(int) const override { return 0; }
    void SetColSize(int, int) override {}
    int GetNumberRows() const override { return 0; }
    int GetRowSize(int) const override { return 0; }
    void SetRowSize(int, int) override {}
    wxColour GetGridLineColour() const override { return wxColour(); }
    void SetGridLineColour(const wxColour&) override {}
    wxColour GetLabelBackgroundColour() const override { return wxColour(); }
    void SetLabelBackgroundColour(const wxColour&) override {}
    wxColour GetLabelTextColour() const override { return wxColour(); }
    void SetLabelTextColour(const wxColour&) override {}
    wxColour GetCellBackgroundColour() const override { return wxColour(); }
    void SetCellBackgroundColour(const wxColour&) override {}
    wxColour GetCellTextColour() const override { return wxColour(); }
    void SetCellTextColour(const wxColour&) override {}
    void Draw(wxDC&, const wxRect&) override {}
};
