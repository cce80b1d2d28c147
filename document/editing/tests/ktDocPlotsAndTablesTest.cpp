// Plot and table boxes on a real document, with recording windows in place of the plot
// window and the table grid: the boxes make their windows in hidden frames, forward results,
// renames and variables, draw scaled; results and variable changes reach them, and those
// that can no longer follow go. Then the app outputs and the attached items.

#include "EditingTesting.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocPlotsAndTablesTest {

// What a recording window saw of its hidden parent.
struct Parentage
{
    wxString name;
    wxString title;
    bool shown = true;
    bool frameWithoutParent = false;
};

Parentage ParentageOf(wxWindow* parent)
{
    Parentage seen;
    auto* frame = dynamic_cast<wxFrame*>(parent);
    if (!frame)
        return seen;
    seen.name = frame->GetName();
    seen.title = frame->GetTitle();
    seen.shown = frame->IsShown();
    seen.frameWithoutParent = frame->GetParent() == nullptr;
    return seen;
}

bool HasVariable(const VariableArray& variables, const std::wstring& name)
{
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == name)
            return true;
    return false;
}

class RecordingPlot : public ktPlot
{
public:
    RecordingPlot(wxWindow* parent, int id, std::shared_ptr<ktPlotData> plotData)
        : parentage(ParentageOf(parent)), windowId(id), data(std::move(plotData))
    {
    }

    std::shared_ptr<ktPlotData> GetData() const override { return data; }
    void SetData(const std::shared_ptr<ktPlotData>& newData) override { data = newData; }
    bool DependsOnVariables(const VariableArray& variables) const override { return HasVariable(variables, variable); }
    void UpdateForVariables(const VariableArray&) override { ++variableUpdates; }
    void UpdateResult(const ktResult& result) override { results.push_back(result.name.AsString()); }
    void RenameResult(const std::wstring& oldName, const std::wstring& newName) override
    {
        renames.push_back(oldName + L">" + newName);
    }
    void RemoveOutput(const std::wstring& name) override { removed.push_back(name); }
    bool RefreshResults() override { return true; }
    bool HasResults() const override
    {
        ++resultQuestions;
        return keepsResults;
    }
    void Draw(wxDC&, const wxRect&, unsigned char alpha, double scale) override
    {
        drawnAlpha = alpha;
        drawnScale = scale;
    }

    Parentage parentage;
    int windowId;
    std::shared_ptr<ktPlotData> data;
    std::wstring variable = L"k";
    bool keepsResults = true;
    int variableUpdates = 0;
    mutable int resultQuestions = 0;
    std::vector<std::wstring> results;
    std::vector<std::wstring> renames;
    std::vector<std::wstring> removed;
    int drawnAlpha = -1;
    double drawnScale = 0;
};

// A grid of two columns and three rows whose sizes, fonts and colours are plain fields, and
// which records them as they are when it is drawn.
class RecordingTable : public ktTable
{
public:
    struct Looks
    {
        int labelPoints = 0;
        int cellPoints = 0;
        int rowLabels = 0;
        int colLabels = 0;
        std::vector<int> widths;
        std::vector<int> heights;
        wxColour lines;
        wxColour cellText;
    };

    explicit RecordingTable(wxWindow* parent) : parentage(ParentageOf(parent)) {}

    void SetData(const std::shared_ptr<ktTableData>& data) override { given = data; }

    bool DependsOnVariables(const VariableArray& variables) const override { return HasVariable(variables, variable); }
    void UpdateForVariables(const VariableArray&) override { ++variableUpdates; }
    void UpdateResult(const ktResult& result) override { results.push_back(result.name.AsString()); }
    void RenameResult(const std::wstring& oldName, const std::wstring& newName) override
    {
        renames.push_back(oldName + L">" + newName);
    }
    wxString GetText() const override { return "x\ty\n1\t2\n"; }
    void BeginBatch() override { ++batchDepth; }
    void EndBatch() override { --batchDepth; }
    wxFont GetLabelFont() const override { return labelFont; }
    void SetLabelFont(const wxFont& font) override { labelFont = font; }
    wxFont GetCellFont() const override { return cellFont; }
    void SetCellFont(const wxFont& font) override { cellFont = font; }
    int GetRowLabelSize() const override { return rowLabels; }
    void SetRowLabelSize(int width) override { rowLabels = width; }
    int GetColLabelSize() const override { return colLabels; }
    void SetColLabelSize(int height) override { colLabels = height; }
    int GetNumberCols() const override { return static_cast<int>(widths.size()); }
    int GetColSize(int col) const override { return widths.at(static_cast<std::size_t>(col)); }
    void SetColSize(int col, int width) override { widths.at(static_cast<std::size_t>(col)) = width; }
    int GetNumberRows() const override { return static_cast<int>(heights.size()); }
    int GetRowSize(int row) const override { return heights.at(static_cast<std::size_t>(row)); }
    void SetRowSize(int row, int height) override { heights.at(static_cast<std::size_t>(row)) = height; }
    wxColour GetGridLineColour() const override { return lines; }
    void SetGridLineColour(const wxColour& colour) override { lines = colour; }
    wxColour GetLabelBackgroundColour() const override { return labelBack; }
    void SetLabelBackgroundColour(const wxColour& colour) override { labelBack = colour; }
    wxColour GetLabelTextColour() const override { return labelText; }
    void SetLabelTextColour(const wxColour& colour) override { labelText = colour; }
    wxColour GetCellBackgroundColour() const override { return cellBack; }
    void SetCellBackgroundColour(const wxColour& colour) override { cellBack = colour; }
    wxColour GetCellTextColour() const override { return cellText; }
    void SetCellTextColour(const wxColour& colour) override { cellText = colour; }
    void Draw(wxDC&, const wxRect&) override
    {
        drawnInBatch = batchDepth != 0;
        drawn = Now();
    }

    Looks Now() const
    {
        return {labelFont.GetPointSize(), cellFont.GetPointSize(), rowLabels, colLabels, widths, heights, lines,
                cellText};
    }

    Parentage parentage;
    std::shared_ptr<ktTableData> given;
    std::wstring variable = L"k";
    int variableUpdates = 0;
    std::vector<std::wstring> results;
    std::vector<std::wstring> renames;
    int batchDepth = 0;
    bool drawnInBatch = false;
    Looks drawn;
    wxFont labelFont{wxFontInfo(10)};
    wxFont cellFont{wxFontInfo(9)};
    int rowLabels = 40;
    int colLabels = 25;
    std::vector<int> widths{50, 81};
    std::vector<int> heights{20, 20, 33};
    wxColour lines{10, 20, 30};
    wxColour labelBack{200, 200, 200};
    wxColour labelText{0, 0, 0};
    wxColour cellBack{255, 255, 255};
    wxColour cellText{1, 2, 3};
};

class PlotsAndTables : public EditingFramework
{
protected:
    void SetUp() override
    {
        SetPlotWindowMaker([](wxWindow* parent, int id, const std::shared_ptr<ktPlotData>& data) {
            return std::make_shared<RecordingPlot>(parent, id, data);
        });
        SetTableWindowMaker([](wxWindow* parent, int, const std::shared_ptr<ktTableData>&) {
            return std::make_shared<RecordingTable>(parent);
        });
    }
    void TearDown() override
    {
        CloseAll();
        SetPlotWindowMaker(nullptr);
        SetTableWindowMaker(nullptr);
    }

    static std::shared_ptr<ktPlotBox> AddPlot(ktDoc* document, double x)
    {
        std::weak_ptr<ktItem> added;
        document->AddPlotBox(added, wxRealRect(x, 0, 100, 80), std::make_shared<ktPlotData>(), 5);
        return std::dynamic_pointer_cast<ktPlotBox>(added.lock());
    }
    static std::shared_ptr<ktTableBox> AddTable(ktDoc* document, double x)
    {
        std::weak_ptr<ktItem> added;
        document->AddTableBox(added, wxRealRect(x, 0, 100, 80), std::make_shared<ktTableData>(), 6);
        return std::dynamic_pointer_cast<ktTableBox>(added.lock());
    }
    static RecordingPlot& PlotOf(const std::shared_ptr<ktPlotBox>& box)
    {
        return dynamic_cast<RecordingPlot&>(*box->GetPlotWindow());
    }
    static RecordingTable& TableOf(const std::shared_ptr<ktTableBox>& box)
    {
        return dynamic_cast<RecordingTable&>(*box->GetTableWindow());
    }
    static void SetVariables(ktDoc* document, const std::vector<std::wstring>& names)
    {
        VariableArray variables;
        variables.Resize(static_cast<int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            variables.SetVariable(static_cast<int>(i), SymScalar(names[i], KRReal(1.5), false));
        document->SetVariables(variables);
    }
    // Two points whose distance is the variable k; the first point.
    static std::shared_ptr<ktItem> WithVariableK(ktDoc* document)
    {
        const auto a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        const auto b = document->AddPoint(s_point(3, 0), KRReal(0.0)).lock();
        const auto distance = document->AddDistanceConstraint(a, b, ktValue(std::wstring(L"3"), 1)).lock();
        EXPECT_TRUE(distance && document->SetItemValue(distance, ktValue(std::wstring(L"k"), 1), -1, false));
        return a;
    }
    static std::size_t ItemCount(ktDoc* document) { return document->GetItemSet()->GetCount(); }
    static bool Holds(ktDoc* document, const std::shared_ptr<ktItem>& item)
    {
        return document->GetItemSet()->GetSharedHandle(item.get()) != nullptr;
    }
};

TEST_F(PlotsAndTables, EachBoxHostsItsWindowInAHiddenFrame)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto plot = AddPlot(document, 0);
    const auto table = AddTable(document, 200);
    ASSERT_TRUE(plot && plot->GetPlotWindow());
    ASSERT_TRUE(table && table->GetTableWindow());
    for (const Parentage& seen : {PlotOf(plot).parentage, TableOf(table).parentage})
    {
        EXPECT_EQ(seen.name, "frame");
        EXPECT_TRUE(seen.title.empty());
        EXPECT_FALSE(seen.shown);
        EXPECT_TRUE(seen.frameWithoutParent);
    }
    EXPECT_EQ(PlotOf(plot).windowId, 5);
    // The plot's data is the window's.
    const auto data = std::make_shared<ktPlotData>();
    plot->SetPlot(data);
    EXPECT_EQ(PlotOf(plot).data, data);
    EXPECT_EQ(plot->GetPlot(), data);
    EXPECT_EQ(table->GetText(), "x\ty\n1\t2\n");
}

TEST_F(PlotsAndTables, RenamesAndOutputsReachTheWindows)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto plot = AddPlot(document, 0);
    const auto table = AddTable(document, 200);
    ASSERT_TRUE(plot && table);
    document->RenameResultInPlotsAndTables(L"d1", L"width");
    EXPECT_EQ(PlotOf(plot).renames, std::vector<std::wstring>{L"d1>width"});
    EXPECT_EQ(TableOf(table).renames, std::vector<std::wstring>{L"d1>width"});
    plot->RemoveOutput(L"width");
    EXPECT_EQ(PlotOf(plot).removed, std::vector<std::wstring>{L"width"});
    EXPECT_TRUE(plot->RefreshResults());
}

TEST_F(PlotsAndTables, APlotDrawsAtTheBoxScale)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto plot = AddPlot(document, 0);
    ASSERT_TRUE(plot);
    plot->scale = 1.75;
    wxBitmap bitmap(20, 20);
    wxMemoryDC dc(bitmap);
    plot->Draw(dc, wxRect(0, 0, 20, 20), 128);
    EXPECT_EQ(PlotOf(plot).drawnScale, 1.75);
    EXPECT_EQ(PlotOf(plot).drawnAlpha, 128);
}

TEST_F(PlotsAndTables, ATableDrawsScaledAndGetsItsLooksBack)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto table = AddTable(document, 0);
    ASSERT_TRUE(table);
    RecordingTable& grid = TableOf(table);
    const RecordingTable::Looks before = grid.Now();
    table->scale = 1.5;
    wxBitmap bitmap(20, 20);
    wxMemoryDC dc(bitmap);
    table->Draw(dc, wxRect(0, 0, 20, 20), 100);

    // Drawn outside a batch, every size times 1.5, truncated.
    EXPECT_FALSE(grid.drawnInBatch);
    EXPECT_EQ(grid.drawn.labelPoints, 15);
    EXPECT_EQ(grid.drawn.cellPoints, 13);
    EXPECT_EQ(grid.drawn.rowLabels, 60);
    EXPECT_EQ(grid.drawn.colLabels, 37);
    EXPECT_EQ(grid.drawn.widths, (std::vector<int>{75, 121}));
    EXPECT_EQ(grid.drawn.heights, (std::vector<int>{30, 30, 49}));
    EXPECT_EQ(grid.drawn.lines, wxColour(10, 20, 30, 100));
    EXPECT_EQ(grid.drawn.cellText, wxColour(1, 2, 3, 100));

    // Afterwards the sizes and fonts are the grid's own again; the colours keep the alpha.
    const RecordingTable::Looks after = grid.Now();
    EXPECT_EQ(grid.batchDepth, 0);
    EXPECT_EQ(after.labelPoints, before.labelPoints);
    EXPECT_EQ(after.cellPoints, before.cellPoints);
    EXPECT_EQ(after.rowLabels, before.rowLabels);
    EXPECT_EQ(after.colLabels, before.colLabels);
    EXPECT_EQ(after.widths, before.widths);
    EXPECT_EQ(after.heights, before.heights);
    EXPECT_EQ(ColourWithAlpha(wxColour(7, 8, 9), 33), wxColour(7, 8, 9, 33));
}

TEST_F(PlotsAndTables, OnlyACompleteResultUpdatesPlotsAndTables)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    ktResult measured;
    distance->GetResult(measured, 0);
    const std::wstring name = measured.name.AsString();
    ASSERT_FALSE(name.empty());
    const auto plot = AddPlot(document, 0);
    const auto table = AddTable(document, 200);
    ASSERT_TRUE(plot && table);

    const struct
    {
        const char* name;
        int status;
        std::size_t updates;
    } cases[] = {
        {"pending", ktResultStatus::Pending, 0},
        {"complete", ktResultStatus::Complete, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlotOf(plot).results.clear();
        TableOf(table).results.clear();
        PlotOf(plot).resultQuestions = 0;
        ktResultChangedEvent event(12345, c.status, ktSerializedValue());
        document->ProcessEvent(event);
        EXPECT_EQ(PlotOf(plot).results.size(), c.updates);
        EXPECT_EQ(TableOf(table).results.size(), c.updates);
        EXPECT_EQ(PlotOf(plot).resultQuestions, static_cast<int>(c.updates));
        if (c.updates)
        {
            EXPECT_EQ(PlotOf(plot).results.front(), name);
            EXPECT_EQ(TableOf(table).results.front(), name);
        }
    }
}

TEST_F(PlotsAndTables, APlotLeftWithoutResultsGoesATableStays)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto point = WithVariableK(document);
    const auto keeping = AddPlot(document, 0);
    const auto emptied = AddPlot(document, 150);
    const auto table = AddTable(document, 300);
    ASSERT_TRUE(point && keeping && emptied && table);
    PlotOf(emptied).keepsResults = false;
    ASSERT_TRUE(Holds(document, keeping));
    document->SetSelection({point, emptied}, true, true);

    const std::size_t before = ItemCount(document);
    document->UpdatePlotAndTableResults();
    EXPECT_EQ(ItemCount(document), before - 1);
    EXPECT_FALSE(Holds(document, emptied));
    EXPECT_TRUE(Holds(document, keeping));
    EXPECT_TRUE(Holds(document, table));
    // The rest of the selection is kept.
    EXPECT_TRUE(point->IsSelected());
    EXPECT_FALSE(keeping->IsSelected());
    EXPECT_FALSE(table->IsSelected());
}

TEST_F(PlotsAndTables, AVariableChangeUpdatesThePlotsAndRemovesThoseThatLostTheirVariable)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    // Two distances given by the variables k and s.
    const auto a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(3, 0), KRReal(0.0)).lock();
    const auto c = document->AddPoint(s_point(0, 4), KRReal(0.0)).lock();
    const auto byK = document->AddDistanceConstraint(a, b, ktValue(std::wstring(L"3"), 1)).lock();
    const auto byS = document->AddDistanceConstraint(a, c, ktValue(std::wstring(L"4"), 1)).lock();
    ASSERT_TRUE(byK && byS);
    ASSERT_TRUE(document->SetItemValue(byK, ktValue(std::wstring(L"k"), 1), -1, false));
    ASSERT_TRUE(document->SetItemValue(byS, ktValue(std::wstring(L"s"), 1), -1, false));

    const auto onK = AddPlot(document, 0);
    const auto onS = AddPlot(document, 150);
    const auto tableOnS = AddTable(document, 300);
    ASSERT_TRUE(onK && onS && tableOnS);
    PlotOf(onS).variable = L"s";
    TableOf(tableOnS).variable = L"s";

    // A slider moves: everything follows.
    SetVariables(document, {L"k", L"s"});
    EXPECT_GE(PlotOf(onK).variableUpdates, 1);
    EXPECT_GE(PlotOf(onS).variableUpdates, 1);
    EXPECT_GE(TableOf(tableOnS).variableUpdates, 1);
    ASSERT_TRUE(Holds(document, onS));

    // s goes with its constraint: at the next change its plot and its table go; the selected
    // point stays selected.
    document->SetSelection({byS}, true, true);
    document->RemoveSelectedItems();
    document->SetSelection({a}, true, true);
    SetVariables(document, {L"k"});
    EXPECT_FALSE(Holds(document, onS));
    EXPECT_FALSE(Holds(document, tableOnS));
    EXPECT_TRUE(Holds(document, onK));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(document->GetSelectionList().size(), 1u);
}

TEST_F(PlotsAndTables, AttachedItemsAreFoundByTheirParents)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    const std::vector<std::weak_ptr<ktItem>> onA = document->GetItemsAttachedTo(a);
    // The point's label and the measure, each having the point among its parents.
    std::vector<wxString> kinds;
    for (const auto& found : onA)
    {
        const auto attached = std::dynamic_pointer_cast<ktAttachedItem>(found.lock());
        ASSERT_TRUE(attached);
        kinds.push_back(attached->GetTypeName());
        bool hasParent = false;
        for (int i = 0; i < attached->GetParentCount(); ++i)
            hasParent = hasParent || attached->LockParent(i) == a;
        EXPECT_TRUE(hasParent);
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), distance->GetTypeName()), 1);
    EXPECT_EQ(onA.back().lock(), distance);
    EXPECT_TRUE(document->GetItemsAttachedTo(distance).empty());
    EXPECT_TRUE(document->GetItemsAttachedTo(std::weak_ptr<ktItem>()).empty());
}

TEST_F(PlotsAndTables, AppOutputsCarryTheirItemsDisplayProperties)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    distance->GetDisplayProperties().SetPinned(true);
    // A velocity/acceleration measure without result names gives neither result.
    std::weak_ptr<ktItem> unnamed;
    document->AddItem(unnamed, std::make_shared<ktVelocityAccelerationMeasure>());
    ASSERT_FALSE(unnamed.expired());

    ktResultMap measurements, expressions;
    std::map<std::wstring, ktDisplayProperties> properties;
    measurements[L"stale"] = ktResult();
    document->GetAllPotentialAppOutputs(measurements, expressions, properties);
    ktResult shown;
    distance->GetResult(shown, 0);
    const std::wstring name = shown.name.AsString();
    ASSERT_EQ(measurements.size(), 1u);
    ASSERT_EQ(measurements.count(name), 1u);
    EXPECT_EQ(measurements[name].status, ktResultStatus::Complete);
    EXPECT_TRUE(expressions.empty());
    ASSERT_EQ(properties.count(name), 1u);
    EXPECT_TRUE(properties[name].GetPinned(distance->GetDisplayKind()));
}

} // namespace file_ktDocPlotsAndTablesTest
