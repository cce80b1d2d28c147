#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletModel.h"
#include "output/testing/WrittenText.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>

// The data sets of the plain text outputs while an app simulates: their lines in the script,
// their rows in the page, and none without the simulation or behind a button.

namespace file_OutputDataSetsTest
{
using namespace algebra_building;
using namespace outputtesting;

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// A model with the time t, a scalar output d = 2 a and a vector output (x, y), both plain.
struct Outputs
{
    explicit Outputs(bool simulation, int canvasWidth = 600)
    {
        model.simulation = simulation;
        model.canvasWidth = canvasWidth;
        model.canvasHeight = 400;
        model.SetTimeVariable(Var(L"t", 0));
        model.AddScalarOutput(SymScalar(new RVIntermediateVariable(L"d", Product({Int(2), Var(L"a", 1)}))),
                              L"Distance", 5, false, false);
        model.AddVectorOutput(SymVector(Var(L"x", 1), Var(L"y", 2)), L"Position", 5, false, false);
    }

    AppletModel model;
};

TEST(OutputDataSetsTest, AScalarOutputsDataSet)
{
    Outputs app(true);
    const auto* d = dynamic_cast<TextOutputScalarUIElement*>(app.model.outputs.At(0));
    ASSERT_NE(d, nullptr);
    const std::wstring id = d->elementId;
    EXPECT_EQ(d->GetDataName(), L"data" + id);
    EXPECT_EQ(d->GetTableName(), L"table" + id);
    EXPECT_EQ(d->GetGraphName(), L"graph" + id);
    EXPECT_EQ(d->GetTimeName(), L"t");
    EXPECT_EQ(Written([&](IndentWriter& w) { d->WriteJSDeclaration(w); }),
              L"var text" + id + L";\nvar data" + id + L";\nvar graph" + id + L";\nvar table" + id + L";\n");
    const std::wstring value = d->GetValueName();
    EXPECT_TRUE(Written([&](IndentWriter& w) { d->WriteJSWriteOutput(w); })
                    .ends_with(L"if (simulationOn) data" + id + L".AddData(t," + value + L");\ndata" + id +
                               L".UpdateTable(table" + id + L");\n"));
    EXPECT_EQ(Written([&](IndentWriter& w) { d->WriteJSInitialization(w); }),
              L"text" + id + L" = document.getElementById(\"" + id + L"\");\ntable" + id +
                  L" = document.getElementById(\"" + id + L"Table\");\ngraph" + id +
                  L" = document.getElementById(\"" + id + L"Graph\");\ntable" + id + L".style.display='none'\ngraph" +
                  id + L".style.display='none'\ndata" + id +
                  L"= CreateDataSet(2,1000,'interval halving',true,8,['time','Distance']);\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { d->WriteHTMLRow(w); }),
              L"<tr>\n <td>Distance</td>\n <td colspan=\"3\"> <span id=\"" + id + L"\"></span> </td>\n<td><button id='" +
                  id + L"Expand' onclick = 'innerHTML = ToggleDataDisplay(data" + id + L",graph" + id + L",table" + id +
                  L"); '>&#9660;</button></td>\n</tr>\n<tr>\n<td colspan='5'>\n<textarea id=" + id +
                  L"Table style='width:99%' rows='20' wrap='off' name='S1' cols='60'>\n</textarea></td>\n</tr>\n"
                  L"<tr>\n<td colspan='5'>\n<canvas id=" +
                  id + L"Graph  width='600' height='400' >\n</td>\n</tr>\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { d->WriteJSClearDataSet(w); }), L"data" + id + L".ClearDataSet();\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { d->WriteJSDrawGraph(w); }),
              L"data" + id + L".DrawGraph(graph" + id + L",'#0000ff',2);\n");
}

TEST(OutputDataSetsTest, AVectorOutputRecordsBothCoordinates)
{
    Outputs app(true, 500);
    const auto* q = dynamic_cast<TextOutputVectorUIElement*>(app.model.outputs.At(1));
    ASSERT_NE(q, nullptr);
    const std::wstring id = q->elementId;
    EXPECT_TRUE(Written([&](IndentWriter& w) { q->WriteJSWriteOutput(w); })
                    .ends_with(L"if (simulationOn) data" + id + L".AddData(t," + q->GetXName() + L"," + q->GetYName() +
                               L");\ndata" + id + L".UpdateTable(table" + id + L");\n"));
    EXPECT_TRUE(Written([&](IndentWriter& w) { q->WriteJSInitialization(w); })
                    .ends_with(L"data" + id + L"= CreateDataSet(3,1000,'interval halving',true,8,['time','Position','']);\n"));
    // Two thirds of 500, rounded down.
    EXPECT_TRUE(Holds(Written([&](IndentWriter& w) { q->WriteHTMLRow(w); }), L"Graph  width='500' height='333' >\n"));
}

// Without the simulation, or behind a button, an output keeps no data set: its lines are the
// plain ones and its row has the label's and the value's cells only. The inputs write nothing
// into ClearDataSets.
TEST(OutputDataSetsTest, NoDataSetWithoutTheSimulationOrBehindAButton)
{
    struct Case
    {
        const char* name;
        bool simulation, button;
    };
    for (const Case& c : {Case{"no simulation", false, false}, Case{"behind a button", true, true}})
    {
        SCOPED_TRACE(c.name);
        Outputs app(c.simulation);
        app.model.AddScalarOutput(Var(L"e", 1), L"e", 5, c.button, false);
        app.model.AddVectorOutput(SymVector(Var(L"u", 1), Var(L"v", 2)), L"uv", 5, c.button, false);
        app.model.AddTextInput(Var(L"a", 1), L"a", KRReal(1.0), 5);
        const int first = c.button ? 2 : 0;
        for (int i = first; i < first + 2; ++i)
        {
            const UIElement* output = app.model.outputs.At(i);
            std::wstring all;
            for (auto write : {&UIElement::WriteJSDeclaration, &UIElement::WriteJSWriteOutput,
                               &UIElement::WriteJSInitialization, &UIElement::WriteHTMLRow,
                               &UIElement::WriteJSClearDataSet, &UIElement::WriteJSDrawGraph})
                all += Written([&](IndentWriter& w) { (output->*write)(w); });
            for (const wchar_t* absent : {L"data", L"Table", L"Graph", L"Expand", L"simulationOn"})
                EXPECT_FALSE(Holds(all, absent)) << testing::PrintToString(std::wstring(absent)) << all;
        }
        if (!c.button)
            EXPECT_EQ(Written([&](IndentWriter& w) { app.model.outputs.At(0)->WriteHTMLRow(w); }),
                      L"<tr>\n <td>Distance</td>\n <td colspan=\"3\"> <span id=\"" +
                          app.model.outputs.At(0)->elementId + L"\"></span> </td>\n</tr>\n");
        EXPECT_EQ(Written([&](IndentWriter& w) { app.model.inputs.WriteJSClearDataSet(w); }), L"");
    }
}

// A label is the document's text: in the script's column titles it is a string literal that
// neither ends the page's script element nor the literal, and reads back as it was.
TEST(OutputDataSetsTest, AHostileLabelIsAColumnTitle)
{
    const std::wstring label = L"</script><b>'it's' \\ \"x\"\n\u00e9";
    Outputs app(true);
    app.model.outputs.At(0)->label = label;
    const std::wstring line = Written([&](IndentWriter& w) { app.model.outputs.At(0)->WriteJSInitialization(w); });
    const std::wstring create = line.substr(line.find(L"CreateDataSet("));
    EXPECT_FALSE(Holds(create, L"</")) << create;
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "title.js",
                  "function CreateDataSet(n, c, r, t, d, titles) { return titles; }\nvar titles = " +
                      Utf8(create.substr(0, create.size() - 2)) +
                      ";\nprocess.stdout.write(Buffer.from(titles[1], 'utf8').toString('hex') + ' ' + titles.length);\n");
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "title.js"}, folder.Path());
    std::string hex;
    for (const unsigned char byte : Utf8(label))
    {
        const char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    EXPECT_EQ(run.output, hex + " 2") << run.output << Utf8(create);
}
} // namespace file_OutputDataSetsTest
