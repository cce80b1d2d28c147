// The plot and table elements in the document text: the round trip of plot and table boxes
// with their data and their property groups, with and without windows to show them; hand-made
// texts with unknown variables, missing results, default sizes, layer ids, flags and the
// numbers that size a grid; the binding of layers and columns to measurements and expressions,
// also through a paste that renames; and the property groups of a settings element.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktVisualOutputData.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktVariable.h"
#include "document/model/ktVariableContainer.h"
#include "document/testing/BoxWindowDoubles.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/toolkit/RealGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocXmlPlotTableElementsTest
{
using namespace reader_testing;

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

std::vector<std::string> ResultNames(const ktVisualOutputData& data)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < data.results.size(); ++i)
    {
        wxString name;
        data.GetResultName(name, i);
        names.push_back(Narrow(name));
    }
    return names;
}

// The numbers of a value's form 0: one for a scalar, two for a vector or a point.
std::vector<double> Numbers(const ktValue& value)
{
    const SymExpression form = value.GetExpression(0);
    if (form.IsEmpty())
        return {};
    if (const SymScalar* scalar = ScalarIn(form))
        return {scalar->Node()->NumericValue().value};
    if (const auto* vector = dynamic_cast<const SymVector*>(form.Object()))
        return {vector->GetX().Node()->NumericValue().value, vector->GetY().Node()->NumericValue().value};
    return {};
}

int KindOf(const ktValue& value)
{
    const SymExpression form = value.GetExpression(0);
    return form.IsEmpty() ? SymKind::Empty : form.Object()->Kind();
}

// Only the items of the figure keep a variable in the engine, and those that do (the valued
// constraints) have no element here: "held_variable" stands in for one, holding the variable
// of its name through a coordinate constraint on a point of its own, as the edits make it.
std::weak_ptr<ktItem> HoldVariable(ktDoc* document, const wchar_t* name)
{
    const auto point = document->AddPoint(s_point(0.5, 2.0), KRReal(0.0));
    const SymScalar variable(std::wstring(name), KRReal(2.0), false);
    return document->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(variable, SymScalar(2))), 0));
}

class HeldVariableDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (ktDoc* document = GetDocument())
            HoldVariable(document, attributes["name"].wc_str());
    }
};

const std::string kHeldK = "<held_variable name=\"k\"/>\n";

// Reads the text with the stand-in registered.
bool ReadWithHeld(ktDoc* into, std::unique_ptr<ktDocXmlParser>& reader, const std::string& text, int mergeMode)
{
    reader = std::make_unique<ktDocXmlParser>(into, mergeMode);
    reader->RegisterHandler("held_variable", std::make_shared<HeldVariableDouble>(reader.get()));
    return ReadText(into, *reader, text);
}

// The plots and tables section of a document text, without the boxes' ids, which count the
// items before them.
std::string BoxSection(const std::string& text)
{
    const std::size_t start = text.find("plots and tables");
    const std::size_t end = text.find("<variables", start);
    if (start == std::string::npos)
        return std::string();
    static const std::regex id("<(plot|table) id=\"[0-9]+\"");
    return std::regex_replace(text.substr(start, end - start), id, "<$1 id=\"\"");
}

// The text without its layout.
std::string Flat(const std::string& text)
{
    std::string flat;
    for (const char c : text)
        if (c != '\n' && c != '\t')
            flat.push_back(c);
    return flat;
}

// Windows that show nothing and keep the data they are given, as the application's plot and
// grid keep the handle.
class KeepingPlot : public QuietPlotWindow
{
public:
    using QuietPlotWindow::QuietPlotWindow;
};

class KeepingTable : public QuietTableWindow
{
public:
    explicit KeepingTable(std::shared_ptr<ktTableData> given) : data(std::move(given)) {}
    void SetData(const std::shared_ptr<ktTableData>& given) override { data = given; }

    std::shared_ptr<ktTableData> data;
};

// Registers the keeping windows for its lifetime.
struct KeepingWindows
{
    KeepingWindows()
    {
        SetPlotWindowMaker([](wxWindow*, int, const std::shared_ptr<ktPlotData>& data) {
            return std::make_shared<KeepingPlot>(data);
        });
        SetTableWindowMaker([](wxWindow*, int, const std::shared_ptr<ktTableData>& data) {
            return std::make_shared<KeepingTable>(data);
        });
    }
    ~KeepingWindows()
    {
        SetPlotWindowMaker(nullptr);
        SetTableWindowMaker(nullptr);
    }
};

// A figure with the variable k (a function y = k x holds it), the distance d = 5 of the
// points (0, 0) and (3, 4), and the coordinates of the point (3, 4).
class PlotTableFigure : public FigureRoundTrip
{
protected:
    void SetUp() override
    {
        FigureRoundTrip::SetUp();
        ASSERT_NO_FATAL_FAILURE(BuildFigure(document));
    }

    void BuildFigure(ktDoc* into)
    {
        ASSERT_FALSE(HoldVariable(into, L"k").expired());
        into->GetVariableContainer().Refresh();
        ktVariable k;
        ASSERT_TRUE(into->GetVariableContainer().GetVariable(L"k", k));
        const auto a = into->AddPoint(s_point(0, 0), KRReal(0.0));
        const auto b = into->AddPoint(s_point(3, 4), KRReal(0.0));
        const auto distance = into->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false);
        ASSERT_FALSE(distance.expired());
        Named(distance, "d");
        const auto coordinates = into->AddCoordinateMeasure(b, ktValueMode::Real, nullptr, nullptr, false);
        ASSERT_FALSE(coordinates.expired());
        Named(coordinates, "c");
    }

    static void Named(const std::weak_ptr<ktItem>& item, const char* name)
    {
        auto* result = dynamic_cast<ktItemSymbolicResult*>(item.lock().get());
        ASSERT_NE(result, nullptr);
        result->SetName(name);
        ASSERT_EQ(result->GetNameString(), name);
    }

    std::shared_ptr<const ktVariable> Variable(ktDoc* in, const wchar_t* name)
    {
        auto variable = std::make_shared<ktVariable>();
        EXPECT_TRUE(in->GetVariableContainer().GetVariable(name, *variable));
        return variable;
    }

    ktResult Result(ktDoc* in, const char* name)
    {
        ktResult result;
        EXPECT_TRUE(in->FindMeasurementResult(name, result)) << name;
        return result;
    }

    std::shared_ptr<ktPlotBox> AddPlot(ktDoc* in, const std::shared_ptr<ktPlotData>& data)
    {
        std::weak_ptr<ktItem> made;
        in->AddPlotBox(made, wxRealRect(10, 20, 200, 150), data);
        return std::dynamic_pointer_cast<ktPlotBox>(made.lock());
    }

    std::shared_ptr<ktTableBox> AddTable(ktDoc* in, const std::shared_ptr<ktTableData>& data)
    {
        std::weak_ptr<ktItem> made;
        in->AddTableBox(made, wxRealRect(-40, 5.5, 120, 90), data);
        return std::dynamic_pointer_cast<ktTableBox>(made.lock());
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> All(ktDoc* in)
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : Items(in))
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    // The items after the stand-in that holds k, then the figure's variables section once
    // FigureText has taken it.
    bool Read(ktDoc* into, const std::string& items, int mergeMode = 0)
    {
        return ReadWithHeld(into, reader, DocumentText(kHeldK + items + variables_), mergeMode);
    }

    // The figure's own items as text, for the hand-made texts that add boxes to them; its
    // variables section comes after them, as the writer puts it.
    std::string FigureText()
    {
        const std::string text = Narrowed(WriteDocumentBytes(*document));
        const std::size_t start = text.find("<!--");
        const std::size_t end = text.find("<variables");
        items_ = text.substr(start, end - start);
        const std::size_t close = text.find("</variables>");
        variables_ = text.substr(end, close + 13 - end);
        return items_;
    }
    std::string items_;
    std::string variables_;

    static void ExpectSamePlots(ktDoc& first, ktDoc& second)
    {
        const auto a = All<ktPlotBox>(&first);
        const auto b = All<ktPlotBox>(&second);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(a[i]->x, b[i]->x);
            EXPECT_DOUBLE_EQ(a[i]->y, b[i]->y);
            EXPECT_DOUBLE_EQ(a[i]->width, b[i]->width);
            EXPECT_DOUBLE_EQ(a[i]->height, b[i]->height);
            const auto p = a[i]->GetPlot();
            const auto q = b[i]->GetPlot();
            ASSERT_TRUE(p && q);
            EXPECT_EQ(p->GetVariableName(), q->GetVariableName());
            EXPECT_TRUE(q->GetVariable());
            EXPECT_DOUBLE_EQ(p->min, q->min);
            EXPECT_DOUBLE_EQ(p->max, q->max);
            EXPECT_DOUBLE_EQ(p->scaleX, q->scaleX);
            EXPECT_DOUBLE_EQ(p->scaleY, q->scaleY);
            EXPECT_DOUBLE_EQ(p->panX, q->panX);
            EXPECT_DOUBLE_EQ(p->panY, q->panY);
            EXPECT_DOUBLE_EQ(p->bounds.x, q->bounds.x);
            EXPECT_DOUBLE_EQ(p->bounds.y, q->bounds.y);
            EXPECT_DOUBLE_EQ(p->bounds.width, q->bounds.width);
            EXPECT_DOUBLE_EQ(p->bounds.height, q->bounds.height);
            EXPECT_EQ(ResultNames(*p), ResultNames(*q));
            EXPECT_TRUE(a[i]->GetDisplayProperties().GetPlotProperties(a[i]->GetDisplayKind()) ==
                        b[i]->GetDisplayProperties().GetPlotProperties(b[i]->GetDisplayKind()));
            EXPECT_TRUE(q->properties == b[i]->GetDisplayProperties().GetPlotProperties(b[i]->GetDisplayKind()));
        }
    }

    static void ExpectSameTables(ktDoc& first, ktDoc& second)
    {
        const auto a = All<ktTableBox>(&first);
        const auto b = All<ktTableBox>(&second);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(a[i]->x, b[i]->x);
            EXPECT_DOUBLE_EQ(a[i]->y, b[i]->y);
            EXPECT_DOUBLE_EQ(a[i]->width, b[i]->width);
            EXPECT_DOUBLE_EQ(a[i]->height, b[i]->height);
            const auto p = a[i]->GetVisualOutputData();
            const auto q = b[i]->GetVisualOutputData();
            ASSERT_TRUE(p && q);
            EXPECT_EQ(p->GetVariableName(), q->GetVariableName());
            EXPECT_DOUBLE_EQ(p->min, q->min);
            EXPECT_DOUBLE_EQ(p->max, q->max);
            EXPECT_EQ(p->rows, q->rows);
            EXPECT_EQ(p->scrollX, q->scrollX);
            EXPECT_EQ(p->scrollY, q->scrollY);
            EXPECT_EQ(p->columnWidths, q->columnWidths);
            EXPECT_EQ(p->rowHeights, q->rowHeights);
            EXPECT_EQ(ResultNames(*p), ResultNames(*q));
            EXPECT_TRUE(a[i]->GetDisplayProperties().GetTableProperties(a[i]->GetDisplayKind()) ==
                        b[i]->GetDisplayProperties().GetTableProperties(b[i]->GetDisplayKind()));
        }
    }

    std::unique_ptr<ktDocXmlParser> reader;
};

// The plot and the table the round trips carry, with everything the text stores set away
// from its default.
class PlotTableRoundTrip : public PlotTableFigure
{
protected:
    void AddBoxes()
    {
        auto plot = std::make_shared<ktPlotData>();
        plot->SetVariable(Variable(document, L"k"), KRName(std::wstring(L"k")));
        plot->min = -2.5;
        plot->max = 7.25;
        plot->scaleX = 1.5;
        plot->scaleY = 0.25;
        plot->panX = 12;
        plot->panY = -3;
        plot->bounds = wxRealRect(1, 2, 30, 40);
        plot->AddResult(Result(document, "d"));
        plot->AddResult(Result(document, "c"));
        const auto plotBox = AddPlot(document, plot);
        ASSERT_TRUE(plotBox);
        ktPlotProperties style;
        style.title = "growth";
        style.titleColour = wxColour(0x12, 0x34, 0x56);
        style.titleFont = wxFont(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold());
        style.axesColour = wxColour(0xaa, 0xbb, 0xcc);
        style.axesStyle = 102;
        style.axesWidth = 3;
        style.SetLayerColour(0, wxColour(255, 0, 0), 4, 101);
        style.SetLayerColour(9, wxColour(0, 0, 255), 2, 100);
        ktDisplayProperties plotRecord = plotBox->GetDisplayProperties();
        plotRecord.SetPlotProperties(style);
        plotBox->SetDisplayProperties(plotRecord);

        auto table = std::make_shared<ktTableData>();
        table->SetVariable(Variable(document, L"k"), KRName(std::wstring(L"k")));
        table->min = 0;
        table->max = 4;
        table->rows = 5;
        table->scrollX = 7;
        table->scrollY = 11;
        table->columnWidths[1] = 140;
        table->rowHeights[0] = 30;
        table->rowHeights[3] = 18;
        table->AddResult(Result(document, "d"));
        table->AddResult(Result(document, "c"));
        const auto tableBox = AddTable(document, table);
        ASSERT_TRUE(tableBox);
        ktTableProperties grid;
        grid.showLabels = false;
        grid.horizontalAlignment = 2;
        grid.verticalAlignment = 1;
        grid.title = "values";
        grid.textColour = wxColour(1, 2, 3);
        ktDisplayProperties tableRecord = tableBox->GetDisplayProperties();
        tableRecord.SetTableProperties(grid);
        tableBox->SetDisplayProperties(tableRecord);
    }

    // The harness's trip, with the stand-in that holds k put before the items of each text.
    void CheckTrip()
    {
        const auto spliced = [](const std::string& bytes) {
            std::string text = Narrowed(bytes);
            return text.insert(text.find("<!--"), kHeldK);
        };
        const std::string t1 = Narrowed(WriteDocumentBytes(*document));
        ktDoc* d2 = FreshDocument();
        std::unique_ptr<ktDocXmlParser> second;
        ASSERT_TRUE(ReadWithHeld(d2, second, spliced(WriteDocumentBytes(*document)), 0));
        const std::string t2 = Narrowed(WriteDocumentBytes(*d2));
        ktDoc* d3 = FreshDocument();
        std::unique_ptr<ktDocXmlParser> third;
        ASSERT_TRUE(ReadWithHeld(d3, third, spliced(WriteDocumentBytes(*d2)), 0));
        const std::string t3 = Narrowed(WriteDocumentBytes(*d3));
        ExpectSamePlots(*document, *d2);
        ExpectSamePlots(*d2, *d3);
        ExpectSameTables(*document, *d2);
        ExpectSameTables(*d2, *d3);
        EXPECT_EQ(BoxSection(t1), BoxSection(t2));
        EXPECT_EQ(BoxSection(t2), BoxSection(t3));
        const std::string& text = t1;
        EXPECT_EQ(Count(text, "<plot_layer layer_exp="), 2u) << text;
        EXPECT_EQ(Count(text, "<plot_layer_properties "), 10u) << text;
        EXPECT_EQ(Count(text, "<table_column "), 2u) << text;
        // Only the column and rows away from 80 and 25, rows within the count.
        EXPECT_EQ(Count(text, " width=\"140\""), 1u) << text;
        EXPECT_EQ(Count(text, "<table_row "), 2u) << text;
        EXPECT_NE(text.find("<table_row index=\"3\" height=\"18\"/>"), std::string::npos) << text;
        EXPECT_NE(text.find("title_font_size=\"14\""), std::string::npos) << text;
        EXPECT_NE(text.find("show_labels=\"0\""), std::string::npos) << text;
        // The table's title font was never chosen: not written.
        EXPECT_EQ(Count(text, "title_font_size"), 1u) << text;
    }
};

TEST_F(PlotTableRoundTrip, BoxesWithoutWindowsKeepTheirDataThroughTheText)
{
    ASSERT_FALSE(HasPlotWindowMaker());
    ASSERT_NO_FATAL_FAILURE(AddBoxes());
    ASSERT_NO_FATAL_FAILURE(CheckTrip());
}

TEST_F(PlotTableRoundTrip, BoxesWithWindowsKeepTheirDataThroughTheText)
{
    KeepingWindows windows;
    ASSERT_NO_FATAL_FAILURE(AddBoxes());
    ASSERT_TRUE(All<ktPlotBox>(document)[0]->GetPlotWindow());
    ASSERT_NO_FATAL_FAILURE(CheckTrip());
}

TEST_F(PlotTableRoundTrip, BoxesLeaveTheTextWhole)
{
    ktDoc* plain = FreshDocument();
    std::weak_ptr<ktItem> made;
    plain->AddPlotBox(made, wxRealRect(0, 0, 50, 50), std::make_shared<ktPlotData>());
    plain->AddTableBox(made, wxRealRect(60, 0, 50, 50), std::make_shared<ktTableData>());
    bool written = false;
    const std::string text = Narrowed(WriteDocumentBytes(*plain, &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(Count(text, "<plot "), 1u) << text;
    EXPECT_EQ(Count(text, "<table "), 1u) << text;
}

TEST_F(PlotTableRoundTrip, TheWrittenElementsHoldTheValuesSet)
{
    ASSERT_NO_FATAL_FAILURE(AddBoxes());
    const std::string text = Flat(Narrowed(WriteDocumentBytes(*document)));
    // Worked from the values set above, in the written order.
    EXPECT_NE(text.find("<plot id=\"") , std::string::npos) << text;
    EXPECT_NE(text.find(" x=\"10.0000000000\" y=\"20.0000000000\" width=\"200.0000000000\" "
                        "height=\"150.0000000000\" x_scale=\"1.5000000000\" y_scale=\"0.2500000000\" "
                        "x_pan=\"12.0000000000\" y_pan=\"-3.0000000000\" var=\"k\" min=\"-2.5000000000\" "
                        "max=\"7.2500000000\" boundary_x=\"1.0000000000\" boundary_y=\"2.0000000000\" "
                        "boundary_width=\"30.0000000000\" boundary_height=\"40.0000000000\">"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<plot_layer layer_exp=\"d\"/><plot_layer layer_exp=\"c\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("var=\"k\" max=\"4.0000000000\" min=\"0.0000000000\" rows=\"5\" scroll_x=\"7\" "
                        "scroll_y=\"11\">"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<table_column name=\"d\" index=\"0\"/><table_column name=\"c\" index=\"1\" width=\"140\"/>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<plot_properties axes_color=\"aabbcc\" axes_font_color=\"000000\" axes_style=\"102\" "
                        "axes_width=\"3\" title=\"growth\" title_color=\"123456\" title_font_size=\"14\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<plot_layer_properties id=\"0\" layer_color=\"ff0000\" layer_style=\"101\" "
                        "layer_width=\"4\"/>"),
              std::string::npos)
        << text;
    // The boxes come last, after the results they name.
    EXPECT_LT(text.find("distance_measure"), text.find("<plot "));
    EXPECT_LT(text.find("<plot "), text.find("<table "));
}

TEST_F(PlotTableRoundTrip, AnUnwindowedBoxStaysWhenResultsArrive)
{
    ASSERT_NO_FATAL_FAILURE(AddBoxes());
    // A finished result reaches every box; one that answered "no results" would be removed.
    document->UpdatePlotAndTableResults();
    EXPECT_EQ(All<ktPlotBox>(document).size(), 1u);
    EXPECT_EQ(All<ktTableBox>(document).size(), 1u);
    // A renaming reaches the data itself.
    document->RenameResultInPlotsAndTables(L"d", L"length");
    EXPECT_EQ(ResultNames(*All<ktPlotBox>(document)[0]->GetPlot()), (std::vector<std::string>{"length", "c"}));
    EXPECT_EQ(ResultNames(*All<ktTableBox>(document)[0]->GetVisualOutputData()),
              (std::vector<std::string>{"length", "c"}));
}

// --- hand-made texts ---

std::string PlotElement(const std::string& id, const std::string& attributes, const std::string& children)
{
    return "<plot id=\"" + id + "\" x=\"0\" y=\"0\" width=\"100\" height=\"80\" " + attributes + ">" + children +
           "</plot>\n";
}

std::string TableElement(const std::string& id, const std::string& attributes, const std::string& children)
{
    return "<table id=\"" + id + "\" x=\"0\" y=\"0\" width=\"100\" height=\"80\" " + attributes + ">" + children +
           "</table>\n";
}

std::string Layer(const std::string& name)
{
    return "<plot_layer layer_exp=\"" + name + "\"/>";
}

using PlotTableText = PlotTableFigure;

TEST_F(PlotTableText, TwoPlotsHaveIndependentData)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure +
                                PlotElement("50", "var=\"k\" min=\"1\" max=\"2\" x_scale=\"3\" x_pan=\"4\"", Layer("d")) +
                                PlotElement("51", "var=\"k\" min=\"-5\" max=\"9\" y_scale=\"6\" y_pan=\"7\"",
                                            Layer("c") + Layer("d"))));
    const auto plots = All<ktPlotBox>(fresh);
    ASSERT_EQ(plots.size(), 2u);
    const auto first = plots[0]->GetPlot();
    const auto second = plots[1]->GetPlot();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_DOUBLE_EQ(first->min, 1);
    EXPECT_DOUBLE_EQ(first->max, 2);
    EXPECT_DOUBLE_EQ(first->scaleX, 3);
    EXPECT_DOUBLE_EQ(first->scaleY, 1);
    EXPECT_DOUBLE_EQ(first->panX, 4);
    EXPECT_DOUBLE_EQ(first->panY, 0);
    EXPECT_EQ(ResultNames(*first), (std::vector<std::string>{"d"}));
    EXPECT_DOUBLE_EQ(second->min, -5);
    EXPECT_DOUBLE_EQ(second->max, 9);
    EXPECT_DOUBLE_EQ(second->scaleX, 1);
    EXPECT_DOUBLE_EQ(second->scaleY, 6);
    EXPECT_DOUBLE_EQ(second->panY, 7);
    EXPECT_EQ(ResultNames(*second), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(reader->FindItem("50").lock(), plots[0]);
    EXPECT_EQ(reader->FindItem("51").lock(), plots[1]);
}

TEST_F(PlotTableText, ABoxWhoseVariableIsUnknownBuildsNothingAndItsChildrenChangeNothing)
{
    const std::string figure = FigureText();
    const std::string groups = "<line_properties color=\"ff0000\"/><plot_properties title=\"lost\"/>"
                               "<table_properties title=\"lost\"/>";
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure + PlotElement("50", "var=\"q\"", Layer("d") + groups) +
                                TableElement("51", "var=\"\" rows=\"3\"",
                                             "<table_column name=\"d\" index=\"0\" width=\"99\"/>" + groups)));
    EXPECT_TRUE(All<ktPlotBox>(fresh).empty());
    EXPECT_TRUE(All<ktTableBox>(fresh).empty());
    EXPECT_TRUE(reader->FindItem("50").expired());
    for (const auto& item : Items(fresh))
    {
        SCOPED_TRACE(DynamicType(item).name());
        EXPECT_FALSE(item->GetDisplayProperties().IsSet(DisplayFlag::LineColour));
        EXPECT_FALSE(item->GetDisplayProperties().IsSet(DisplayFlag::PlotProperties));
        EXPECT_FALSE(item->GetDisplayProperties().IsSet(DisplayFlag::TableProperties));
    }
}

// Boxes read before the constraints that hold their variable: a constraint of another
// variable read between them changes the variables while the box's own is not there yet. The
// boxes follow the variables once the text is read, when their variable is there.
TEST_F(PlotTableText, BoxesReadBeforeTheConstraintsOfTheirVariableStay)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    const std::string boxes =
        PlotElement("50", "var=\"k\" min=\"1\" max=\"2\"", Layer("d")) +
        TableElement("51", "var=\"k\" min=\"0\" max=\"3\" rows=\"4\"", "<table_column name=\"c\" index=\"0\"/>");
    ASSERT_TRUE(ReadWithHeld(fresh, reader,
                             DocumentText(figure + boxes + "<held_variable name=\"j\"/>\n" + kHeldK + variables_), 0));
    const auto plots = All<ktPlotBox>(fresh);
    const auto tables = All<ktTableBox>(fresh);
    ASSERT_EQ(plots.size(), 1u);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(plots[0]->GetPlot()->GetVariableName().AsString(), L"k");
    EXPECT_TRUE(plots[0]->GetPlot()->GetVariable());
    EXPECT_EQ(ResultNames(*plots[0]->GetPlot()), (std::vector<std::string>{"d"}));
    EXPECT_EQ(tables[0]->GetVisualOutputData()->GetVariableName().AsString(), L"k");
    EXPECT_TRUE(tables[0]->GetVisualOutputData()->GetVariable());
    EXPECT_EQ(reader->FindItem("50").lock(), plots[0]);
    EXPECT_EQ(reader->FindItem("51").lock(), tables[0]);
    // Both variables reached the document.
    ktVariable held;
    EXPECT_TRUE(fresh->GetVariableContainer().GetVariable(L"j", held));
    EXPECT_TRUE(fresh->GetVariableContainer().GetVariable(L"k", held));
}

TEST_F(PlotTableText, AMissingColumnMovesTheLaterOnesUpWhileWidthsKeepTheirIndex)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure + TableElement("60", "var=\"k\" min=\"0\" max=\"3\" rows=\"4\"",
                                                  "<table_column name=\"d\" index=\"0\" width=\"90\"/>"
                                                  "<table_column name=\"nothing\" index=\"1\" width=\"120\"/>"
                                                  "<table_column name=\"c\" index=\"2\" width=\"150\"/>"
                                                  "<table_column name=\"d\" index=\"3\" width=\"80\"/>"
                                                  "<table_row index=\"1\" height=\"25\"/>"
                                                  "<table_row index=\"2\" height=\"40\"/>"
                                                  "<table_row index=\"3\"/>")));
    const auto tables = All<ktTableBox>(fresh);
    ASSERT_EQ(tables.size(), 1u);
    const auto data = tables[0]->GetVisualOutputData();
    EXPECT_EQ(ResultNames(*data), (std::vector<std::string>{"d", "c", "d"}));
    EXPECT_EQ(data->columnWidths, (std::map<int, int>{{0, 90}, {1, 120}, {2, 150}}));
    EXPECT_EQ(data->GetColumnWidth(3), 80);
    EXPECT_EQ(data->rowHeights, (std::map<int, int>{{2, 40}}));
    EXPECT_EQ(data->GetRowHeight(1), 25);
    EXPECT_EQ(data->GetRowHeight(3), 25);
    EXPECT_EQ(data->rows, 4);
}

TEST_F(PlotTableText, NumbersThatSizeTheGridAreRefusedBeyondTheCap)
{
    struct Case
    {
        const char* name;
        std::string rows;
        std::string column;
        std::string row;
        int expectedRows;
        std::map<int, int> widths;
        std::map<int, int> heights;
    };
    const std::vector<Case> cases = {
        {"within", "100000", "<table_column name=\"d\" index=\"100000\" width=\"60\"/>",
         "<table_row index=\"99999\" height=\"30\"/>", 100000, {{100000, 60}}, {{99999, 30}}},
        {"largest int", "2147483647", "<table_column name=\"d\" index=\"1000000000\" width=\"60\"/>",
         "<table_row index=\"1000000000\" height=\"30\"/>", 0, {}, {}},
        {"negative", "-1", "<table_column name=\"d\" index=\"-1\" width=\"60\"/>",
         "<table_row index=\"-1\" height=\"30\"/>", 0, {}, {}},
        {"not numbers", "many", "<table_column name=\"d\" index=\"x\" width=\"60\"/>",
         "<table_row index=\"2\" height=\"tall\"/>", 0, {}, {}},
        {"sizes out of range", "3", "<table_column name=\"d\" index=\"1\" width=\"-5\"/>",
         "<table_row index=\"2\" height=\"1000000000\"/>", 3, {}, {}},
    };
    const std::string figure = FigureText();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* fresh = FreshDocument();
        ASSERT_TRUE(Read(fresh, figure + TableElement("60", "var=\"k\" rows=\"" + c.rows + "\"", c.column + c.row)));
        const auto tables = All<ktTableBox>(fresh);
        ASSERT_EQ(tables.size(), 1u);
        const auto data = tables[0]->GetVisualOutputData();
        EXPECT_EQ(data->rows, c.expectedRows);
        EXPECT_EQ(data->columnWidths, c.widths);
        EXPECT_EQ(data->rowHeights, c.heights);
        EXPECT_EQ(ResultNames(*data), (std::vector<std::string>{"d"}));
    }
}

TEST_F(PlotTableText, TheOrderOfMaxAndMinDoesNotMatter)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure + TableElement("60", "var=\"k\" min=\"-1\" max=\"6\" rows=\"2\"", "") +
                                TableElement("61", "var=\"k\" max=\"6\" min=\"-1\" rows=\"2\"", "")));
    const auto tables = All<ktTableBox>(fresh);
    ASSERT_EQ(tables.size(), 2u);
    for (const auto& table : tables)
    {
        EXPECT_DOUBLE_EQ(table->GetVisualOutputData()->min, -1);
        EXPECT_DOUBLE_EQ(table->GetVisualOutputData()->max, 6);
    }
}

TEST_F(PlotTableText, BoundsAreTakenOnlyWhenAllFourAreThere)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure +
                                PlotElement("50", "var=\"k\" boundary_x=\"1\" boundary_y=\"2\" boundary_width=\"3\" "
                                                  "boundary_height=\"4\"",
                                            "") +
                                PlotElement("51", "var=\"k\" boundary_x=\"1\" boundary_y=\"2\" boundary_width=\"3\"",
                                            "") +
                                PlotElement("52", "var=\"k\" boundary_x=\"1\" boundary_y=\"2\" boundary_width=\"3\" "
                                                  "boundary_height=\"\"",
                                            "")));
    const auto plots = All<ktPlotBox>(fresh);
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_DOUBLE_EQ(plots[0]->GetPlot()->bounds.height, 4);
    EXPECT_DOUBLE_EQ(plots[0]->GetPlot()->bounds.x, 1);
    for (int i : {1, 2})
    {
        EXPECT_DOUBLE_EQ(plots[i]->GetPlot()->bounds.x, 0);
        EXPECT_DOUBLE_EQ(plots[i]->GetPlot()->bounds.width, 0);
    }
}

TEST_F(PlotTableText, ALayerIdNamesALayerOnlyAsOneDigit)
{
    struct Case
    {
        const char* id;
        int layer;
    };
    const std::vector<Case> cases = {{"3", 3}, {"0", 0}, {"9", 9}, {"10", -1}, {"03", -1},
                                     {"-1", -1}, {"9 ", -1}, {"", -1}};
    const std::string figure = FigureText();
    const ktPlotProperties defaults;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("id \"") + c.id + "\"");
        ktDoc* fresh = FreshDocument();
        ASSERT_TRUE(Read(fresh, figure + PlotElement("50", "var=\"k\"",
                                                     std::string("<plot_properties><plot_layer_properties id=\"") +
                                                         c.id +
                                                         "\" layer_color=\"00ff00\" layer_width=\"6\" "
                                                         "layer_style=\"102\"/></plot_properties>")));
        const auto plots = All<ktPlotBox>(fresh);
        ASSERT_EQ(plots.size(), 1u);
        const ktPlotProperties read = plots[0]->GetDisplayProperties().GetPlotProperties(plots[0]->GetDisplayKind());
        EXPECT_TRUE(plots[0]->GetDisplayProperties().IsSet(DisplayFlag::PlotProperties));
        for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
        {
            SCOPED_TRACE(layer);
            const bool set = layer == c.layer;
            EXPECT_EQ(read.GetLayerColour(layer), set ? wxColour(0, 255, 0) : defaults.GetLayerColour(layer));
            EXPECT_EQ(read.GetLayerLineThickness(layer), set ? 6 : defaults.GetLayerLineThickness(layer));
            EXPECT_EQ(read.GetLayerLineStyle(layer), set ? 102 : defaults.GetLayerLineStyle(layer));
        }
        // The plot's data takes the box's properties at the end.
        EXPECT_TRUE(plots[0]->GetPlot()->properties == read);
    }
}

TEST_F(PlotTableText, OfTwoLayerGroupsWithOneIdTheLaterCounts)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure + PlotElement("50", "var=\"k\"",
                                                 "<plot_properties>"
                                                 "<plot_layer_properties id=\"4\" layer_color=\"00ff00\" "
                                                 "layer_width=\"6\" layer_style=\"102\"/>"
                                                 "<plot_layer_properties id=\"4\" layer_color=\"0000ff\" "
                                                 "layer_width=\"8\" layer_style=\"101\"/>"
                                                 "</plot_properties>")));
    const auto plots = All<ktPlotBox>(fresh);
    ASSERT_EQ(plots.size(), 1u);
    const ktPlotProperties read = plots[0]->GetDisplayProperties().GetPlotProperties(plots[0]->GetDisplayKind());
    EXPECT_EQ(read.GetLayerColour(4), wxColour(0, 0, 255));
    EXPECT_EQ(read.GetLayerLineThickness(4), 8);
    EXPECT_EQ(read.GetLayerLineStyle(4), 101);
}

TEST_F(PlotTableText, ShowLabelsIsSetOnlyByOne)
{
    struct Case
    {
        const char* text;
        bool shown;
    };
    const std::vector<Case> cases = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}};
    const std::string figure = FigureText();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ktDoc* fresh = FreshDocument();
        ASSERT_TRUE(Read(fresh, figure + TableElement("60", "var=\"k\"",
                                                      std::string("<table_properties show_labels=\"") + c.text +
                                                          "\" horz_alignment=\"2\" vert_alignment=\"3\"/>")));
        const auto tables = All<ktTableBox>(fresh);
        ASSERT_EQ(tables.size(), 1u);
        const ktTableProperties read =
            tables[0]->GetDisplayProperties().GetTableProperties(tables[0]->GetDisplayKind());
        EXPECT_EQ(read.showLabels, c.shown);
        EXPECT_EQ(read.horizontalAlignment, 2);
        EXPECT_EQ(read.verticalAlignment, 3);
        EXPECT_TRUE(tables[0]->GetVisualOutputData()->properties == read);
    }
}

TEST_F(PlotTableText, TheTitleFontNeedsItsSize)
{
    struct Case
    {
        const char* name;
        std::string attributes;
        bool set;
    };
    const std::vector<Case> cases = {
        {"no size", "title_font_family=\"74\" title_font_weight=\"92\" title_font_name=\"\"", false},
        {"empty size", "title_font_size=\"\" title_font_family=\"74\"", false},
        {"with size", "title_font_size=\"16\" title_font_family=\"74\" title_font_weight=\"92\"", true},
    };
    const std::string figure = FigureText();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* fresh = FreshDocument();
        ASSERT_TRUE(Read(fresh, figure + PlotElement("50", "var=\"k\"", "<plot_properties title=\"t\" " +
                                                                            c.attributes + "/>") +
                                    TableElement("60", "var=\"k\"", "<table_properties " + c.attributes + "/>")));
        const auto plots = All<ktPlotBox>(fresh);
        const auto tables = All<ktTableBox>(fresh);
        ASSERT_EQ(plots.size(), 1u);
        ASSERT_EQ(tables.size(), 1u);
        const wxFont plotTitle = plots[0]->GetDisplayProperties().GetPlotProperties(DisplayKind::Plots).titleFont;
        const wxFont tableTitle = tables[0]->GetDisplayProperties().GetTableProperties(DisplayKind::Table).titleFont;
        EXPECT_EQ(plotTitle.IsOk(), c.set);
        EXPECT_EQ(tableTitle.IsOk(), c.set);
        if (c.set)
        {
            EXPECT_EQ(plotTitle.GetPointSize(), 16);
            EXPECT_EQ(plotTitle.GetWeight(), wxFONTWEIGHT_BOLD);
        }
        EXPECT_EQ(plots[0]->GetDisplayProperties().GetPlotProperties(DisplayKind::Plots).title, "t");
    }
}

TEST_F(PlotTableText, AVectorColumnIsConsolidatedWhileAPlotLayerKeepsTheValue)
{
    const std::string figure = FigureText();
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, figure + PlotElement("50", "var=\"k\"", Layer("c") + Layer("d")) +
                                TableElement("60", "var=\"k\"",
                                             "<table_column name=\"c\" index=\"0\"/><table_column name=\"d\" "
                                             "index=\"1\"/>")));
    const auto plots = All<ktPlotBox>(fresh);
    const auto tables = All<ktTableBox>(fresh);
    ASSERT_EQ(plots.size(), 1u);
    ASSERT_EQ(tables.size(), 1u);
    const auto plot = plots[0]->GetPlot();
    const auto table = tables[0]->GetVisualOutputData();
    ASSERT_EQ(plot->results.size(), 2u);
    ASSERT_EQ(table->results.size(), 2u);
    ktResult measured;
    ASSERT_TRUE(fresh->FindMeasurementResult("c", measured));
    // The coordinates of (3, 4): the plot keeps the point as the measurement gives it, the
    // table the vector of its coordinates.
    EXPECT_EQ(KindOf(plot->results[0].currentValue), KindOf(measured.currentValue));
    EXPECT_EQ(KindOf(table->results[0].currentValue), SymKind::Vector);
    const std::vector<double> expected = {3.0, 4.0};
    const std::vector<double> cell = Numbers(table->results[0].currentValue);
    ASSERT_EQ(cell.size(), 2u);
    EXPECT_NEAR(cell[0], expected[0], 1e-9);
    EXPECT_NEAR(cell[1], expected[1], 1e-9);
    // The distance of (0, 0) and (3, 4) is 5, a scalar in both.
    ASSERT_EQ(Numbers(table->results[1].currentValue).size(), 1u);
    EXPECT_NEAR(Numbers(table->results[1].currentValue)[0], 5.0, 1e-9);
    EXPECT_NEAR(Numbers(plot->results[1].currentValue)[0], 5.0, 1e-9);
    // The measurement's own value is not touched by the table's copy.
    ktResult after;
    ASSERT_TRUE(fresh->FindMeasurementResult("c", after));
    EXPECT_EQ(KindOf(after.currentValue), KindOf(measured.currentValue));
}

TEST_F(PlotTableText, APasteBindsTheResultsItRenamed)
{
    // The target already has a distance of its own named d, of the points (0, 0) and (0, 1).
    ktDoc* target = FreshDocument();
    ASSERT_FALSE(HoldVariable(target, L"k").expired());
    target->GetVariableContainer().Refresh();
    const auto a = target->AddPoint(s_point(0, 0), KRReal(0.0));
    const auto b = target->AddPoint(s_point(0, 1), KRReal(0.0));
    const auto own = target->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false);
    ASSERT_NO_FATAL_FAILURE(Named(own, "d"));

    const std::string pasted = FigureText() + PlotElement("50", "var=\"k\"", Layer("d")) +
                               TableElement("60", "var=\"k\"", "<table_column name=\"d\" index=\"0\"/>");
    ASSERT_TRUE(Read(target, pasted, 1));
    const auto plots = All<ktPlotBox>(target);
    const auto tables = All<ktTableBox>(target);
    ASSERT_EQ(plots.size(), 1u);
    ASSERT_EQ(tables.size(), 1u);
    const auto names = ResultNames(*plots[0]->GetPlot());
    ASSERT_EQ(names.size(), 1u);
    // The pasted distance took another name; the plot follows it, and shows 5, not 1.
    EXPECT_NE(names[0], "d");
    EXPECT_NEAR(Numbers(plots[0]->GetPlot()->results[0].currentValue)[0], 5.0, 1e-9);
    EXPECT_EQ(ResultNames(*tables[0]->GetVisualOutputData()), names);
    EXPECT_EQ(Narrow(reader->GetPastedResultName("d")), names[0]);
}

TEST_F(PlotTableText, GroupsInsideSettingsFillThatKindsRecord)
{
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(fresh, "<settings index=\"31\"><plot_properties title=\"kept\" axes_width=\"4\">"
                            "<plot_layer_properties id=\"2\" layer_color=\"010203\" layer_width=\"5\" "
                            "layer_style=\"101\"/></plot_properties></settings>\n"
                            "<settings index=\"32\"><table_properties title=\"grid\" show_labels=\"0\"/></settings>\n"));
    const ktDisplayProperties plots = reader->GetDefaultDisplayProperties(DisplayKind::Plots);
    ASSERT_TRUE(plots.IsSet(DisplayFlag::PlotProperties));
    const ktPlotProperties plot = plots.GetPlotProperties(DisplayKind::Plots);
    EXPECT_EQ(plot.title, "kept");
    EXPECT_EQ(plot.axesWidth, 4);
    EXPECT_EQ(plot.GetLayerColour(2), wxColour(1, 2, 3));
    EXPECT_EQ(plot.GetLayerLineThickness(2), 5);
    const ktDisplayProperties tables = reader->GetDefaultDisplayProperties(DisplayKind::Table);
    ASSERT_TRUE(tables.IsSet(DisplayFlag::TableProperties));
    EXPECT_EQ(tables.GetTableProperties(DisplayKind::Table).title, "grid");
    EXPECT_FALSE(tables.GetTableProperties(DisplayKind::Table).showLabels);
}

} // namespace file_ktDocXmlPlotTableElementsTest
