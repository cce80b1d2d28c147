// The output data of plot and table boxes: the values a new record starts from, the default
// sizes of columns and rows, the names of its results; and what a box without a window
// answers from its data, which the document asks to decide whether the box stays.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktVisualOutputData.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/VariableArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_ktVisualOutputDataTest
{
ktResult Named(const wchar_t* name, int number)
{
    ktResult result(ktValue(SymExpression(SymScalar(number)), 0), ktResultStatus::Complete);
    result.name = KRName(std::wstring(name));
    return result;
}

std::vector<std::wstring> Names(const ktVisualOutputData& data)
{
    std::vector<std::wstring> names;
    for (const ktResult& result : data.results)
        names.push_back(result.name.AsString());
    return names;
}

VariableArray VariablesNamed(const std::vector<const wchar_t*>& names)
{
    VariableArray variables;
    variables.Resize(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        variables.SetVariable(static_cast<int>(i), SymScalar(std::wstring(names[i]), KRReal(1.0), false));
    return variables;
}

TEST(VisualOutputData, ANewPlotStartsFromTheResetValuesAndThePlotBoxDefaults)
{
    AllocateDefaultDisplayProperties();
    ktPlotProperties style;
    style.title = "default title";
    style.axesWidth = 4;
    ktDisplayProperties::SetDefaultPlotProperties(style, DisplayKind::Plots);
    ktPlotData plot;
    EXPECT_DOUBLE_EQ(plot.scaleX, 1);
    EXPECT_DOUBLE_EQ(plot.scaleY, 1);
    EXPECT_DOUBLE_EQ(plot.panX, 0);
    EXPECT_DOUBLE_EQ(plot.panY, 0);
    EXPECT_DOUBLE_EQ(plot.bounds.x, 0);
    EXPECT_DOUBLE_EQ(plot.bounds.width, 0);
    EXPECT_DOUBLE_EQ(plot.min, 0);
    EXPECT_DOUBLE_EQ(plot.max, 10);
    EXPECT_EQ(plot.properties.title, "default title");
    EXPECT_EQ(plot.properties.axesWidth, 4);
    // Reset puts everything back, the results gone.
    plot.AddResult(Named(L"a", 1));
    plot.max = 3;
    plot.scaleX = 7;
    plot.Reset();
    EXPECT_TRUE(plot.results.empty());
    EXPECT_DOUBLE_EQ(plot.max, 10);
    EXPECT_DOUBLE_EQ(plot.scaleX, 1);
    FreeDefaultDisplayProperties();
}

TEST(VisualOutputData, ATableStartsEmptyAndSizesWhatItDoesNotHoldByDefault)
{
    ktTableData table;
    EXPECT_EQ(table.rows, 0);
    EXPECT_EQ(table.scrollX, 0);
    EXPECT_EQ(table.scrollY, 0);
    EXPECT_DOUBLE_EQ(table.min, 0);
    EXPECT_DOUBLE_EQ(table.max, 0);
    table.columnWidths[2] = 140;
    table.rowHeights[0] = 31;
    EXPECT_EQ(table.GetColumnWidth(2), 140);
    EXPECT_EQ(table.GetColumnWidth(1), 80);
    EXPECT_EQ(table.GetColumnWidth(-1), 80);
    EXPECT_EQ(table.GetRowHeight(0), 31);
    EXPECT_EQ(table.GetRowHeight(5), 25);
    table.rows = 9;
    table.AddResult(Named(L"a", 1));
    table.Reset();
    EXPECT_EQ(table.rows, 0);
    EXPECT_TRUE(table.results.empty());
    EXPECT_TRUE(table.columnWidths.empty());
    EXPECT_TRUE(table.rowHeights.empty());
}

TEST(VisualOutputData, ResultNamesByIndexAreEmptyPastTheEnd)
{
    ktTableData table;
    EXPECT_TRUE(table.AddResult(Named(L"first", 1)));
    EXPECT_TRUE(table.AddResult(Named(L"second", 2)));
    wxString name = "stale";
    table.GetResultName(name, 1);
    EXPECT_EQ(name, "second");
    table.GetResultName(name, 2);
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(table.FindResult(L"first"), 0);
    EXPECT_EQ(table.FindResult(L"third"), -1);
}

TEST(VisualOutputData, PlotLayersOutsideTheTenReadAsAThinUnsetPen)
{
    ktPlotProperties style;
    style.SetLayerColour(3, wxColour(1, 2, 3), 5, 101);
    style.SetLayerColour(10, wxColour(9, 9, 9), 7, 102);
    EXPECT_EQ(style.GetLayerColour(3), wxColour(1, 2, 3));
    EXPECT_EQ(style.GetLayerLineThickness(3), 5);
    EXPECT_EQ(style.GetLayerLineStyle(3), 101);
    for (int layer : {10, -1, 99})
    {
        SCOPED_TRACE(layer);
        EXPECT_FALSE(style.GetLayerColour(layer).IsOk());
        EXPECT_EQ(style.GetLayerLineThickness(layer), 2);
        EXPECT_EQ(style.GetLayerLineStyle(layer), 100);
    }
    // The titles count in the comparison; two unset title fonts are the same.
    ktPlotProperties other = style;
    EXPECT_TRUE(other == style);
    other.title = "t";
    EXPECT_FALSE(other == style);
    other = style;
    other.titleFont = wxFont(wxFontInfo(12));
    EXPECT_FALSE(other == style);
}

// Without a window the box's data is all there is: the document asks the box whether it
// follows the variables and holds results, and removes it otherwise.
TEST(VisualOutputData, AnUnwindowedPlotAnswersFromItsData)
{
    ASSERT_FALSE(HasPlotWindowMaker());
    auto data = std::make_shared<ktPlotData>();
    data->SetVariable(nullptr, KRName(std::wstring(L"k")));
    data->AddResult(Named(L"a", 1));
    data->AddResult(Named(L"b", 2));
    ktPlotBox plot(0, 0, 10, 10, KRGObject(), 3, data);
    EXPECT_TRUE(plot.DependsOnVariables(VariablesNamed({L"j", L"k"})));
    EXPECT_FALSE(plot.DependsOnVariables(VariablesNamed({L"j"})));
    EXPECT_TRUE(plot.HasResults());
    EXPECT_FALSE(plot.RefreshResults());

    plot.UpdateResult(Named(L"b", 7));
    ASSERT_EQ(data->results.size(), 2u);
    EXPECT_EQ(data->results[1].currentValue.GetExpression(0).AsString(0), L"7");
    EXPECT_EQ(data->results[0].currentValue.GetExpression(0).AsString(0), L"1");

    plot.RenameResult(L"a", L"alpha");
    EXPECT_EQ(Names(*data), (std::vector<std::wstring>{L"alpha", L"b"}));
    plot.RemoveOutput(L"b");
    plot.RemoveOutput(L"alpha");
    EXPECT_FALSE(plot.HasResults());
}

TEST(VisualOutputData, AnUnwindowedTableAnswersFromItsDataAndTakesNewData)
{
    ASSERT_FALSE(HasTableWindowMaker());
    auto data = std::make_shared<ktTableData>();
    data->SetVariable(nullptr, KRName(std::wstring(L"k")));
    data->AddResult(Named(L"a", 1));
    ktTableBox table(0, 0, 10, 10, KRGObject(), 4, data);
    EXPECT_TRUE(table.DependsOnVariables(VariablesNamed({L"k"})));
    EXPECT_FALSE(table.DependsOnVariables(VariablesNamed({})));
    table.RenameResult(L"a", L"b");
    EXPECT_EQ(Names(*data), (std::vector<std::wstring>{L"b"}));
    auto other = std::make_shared<ktTableData>();
    table.SetTableData(other);
    EXPECT_EQ(table.GetVisualOutputData(), other);
}
} // namespace file_ktVisualOutputDataTest
