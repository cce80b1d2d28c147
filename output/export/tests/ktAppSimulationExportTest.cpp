#include "ExportFigureFixture.h"

#include "document/model/ktDocAppGenerators.h"
#include "engine/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// An HTML app exported from a document whose app settings ask for the simulation.

namespace file_ktAppSimulationExportTest
{
using namespace tooltesting;

using AppSimulationExport = export_testing::FigureDocumentTest;

// With the settings' simulation, a plain output of the document records its value against the
// simulated time: the page's script, run by node with the runtime on stand-ins for the page's
// elements, fills the output's table at every step (|ab| = 5 all along; ticks of 0.1).
TEST_F(AppSimulationExport, ASimulatingAppRecordsItsOutputsAgainstTime)
{
    Distance(a, b);
    ktResultMap measurements, expressions;
    std::map<std::wstring, ktDisplayProperties> properties;
    document->GetAllPotentialAppOutputs(measurements, expressions, properties);
    ASSERT_EQ(measurements.size(), 1u);
    document->appletSettings.SetOutputSettings(
        ktExportVariableSettings(measurements.begin()->first, L"ab", ktExportUIType::kPlainText, true, false));
    document->appletSettings.simWanted = true;
    wxString program, head, tail;
    document->GenerateJavaScriptApp(program, head, tail, true, "", false);
    ASSERT_NE(program.find("CreateDataSet(2,1000,'interval halving',true,8,['time','ab']);"), wxString::npos)
        << program;

    const std::string script =
        "var elements = {};\n"
        "var nothing = new Proxy({}, { get: function () { return function () {}; }, set: function () { return true; } });\n"
        "var display = { width: 300, height: 200, getContext: function () { return nothing; } };\n"
        "var document = { getElementById: function (id) {\n"
        "  if (!elements[id]) elements[id] = id === 'display' ? display : { style: {}, value: '' };\n"
        "  return elements[id]; } };\n" +
        Utf8(program.ToStdWstring()) + ReadTextFile(PLIMSY_RESOURCE_DIR "/common.js") +
        "\ncommonGlobal.canvas = display;\ncommonGlobal.context = nothing;\ninit();\nsimulationOn = true;\n"
        "for (var i = 0; i < 3; i++) { advanceSimulation(0.1); onAnimate(); }\n"
        "Object.keys(elements).filter(function (id) { return /Table$/.test(id); })"
        ".forEach(function (id) { console.log(JSON.stringify(elements[id].value)); });\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.js", script);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult ran = RunTool({"node", "app.js"}, folder.Path());
    EXPECT_EQ(Lines(ran.output),
              (std::vector<std::string>{
                  "\"time\\tab\\n0.10000000\\t5.0000000\\n0.20000000\\t5.0000000\\n0.30000000\\t5.0000000\""}))
        << ran.output << script;
}
} // namespace file_ktAppSimulationExportTest
