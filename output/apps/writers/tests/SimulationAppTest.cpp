#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A simulating HTML app as the export writes it: the mechanics controls' state lines in the
// simulation functions, the runtime's Runge-Kutta steps run under node against values computed
// independently (simulation_reference.py beside this file), and in headless Chromium the
// driver, the outputs' data sets and their expand buttons.

namespace file_SimulationAppTest
{
using namespace algebra_building;
using namespace outputtesting;

bool Holds(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// The program run by node in a folder of its own.
ToolResult RunNode(const std::string& program)
{
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "program.js", program);
    EXPECT_TRUE(ToolAvailable("node"));
    return RunTool({"node", "program.js"}, folder.Path());
}

// A simulating app with the time t and a point at (x, y) = (1, 2) moving freely: x on a unit
// spring (its acceleration -x), y falling under -9.81. With a motor, also the angle a = 0,
// shown in degrees, turned at w = 1 rad/s.
struct SimulatingApp
{
    explicit SimulatingApp(bool motor)
    {
        const SymScalar x = Var(L"x", 1), y = Var(L"y", 2);
        auto* point = new SymScalarAppletGeometryPoint(x, y);
        model.objects.Add(point);
        model.drawList.push_back(point);
        model.canvasWidth = 300;
        model.canvasHeight = 200;
        model.simulation = true;
        model.SetTimeVariable(Var(L"t", 0));
        model.AddFreeAccelerationOutput(x, Product({Int(-1), x}), L"vx", false);
        model.AddFreeAccelerationOutput(y, Real(-9.81), L"vy", false);
        if (motor)
        {
            const SymScalar a = Var(L"a", 0), w = Var(L"w", 1);
            auto* turned = new SymScalarAppletGeometryPoint(a, Int(0));
            model.objects.Add(turned);
            model.drawList.push_back(turned);
            model.AddDefinedVelocityInput(a, w, w, Int(0), true);
        }
    }

    std::wstring Write(std::wstring* head = nullptr, std::wstring* tail = nullptr)
    {
        JavaScriptAppletWriter writer(&model, L"app", true, false);
        IndentWriter script, pageHead, pageTail;
        EXPECT_TRUE(writer.WriteJavaScriptApp(script, pageHead, pageTail));
        if (head)
            *head = pageHead.Text();
        if (tail)
            *tail = pageTail.Text();
        return script.Text();
    }

    AppletModel model;
};

// The outputs' entries come first, in list order, then the inputs'; the state's size is their
// count.
TEST(SimulationAppTest, TheStateEntriesOfFreePointsAndMotors)
{
    {
        SCOPED_TRACE("one free point");
        SimulatingApp app(false);
        const std::wstring script = app.Write();
        EXPECT_TRUE(Holds(script, L"        x = InternalMechanicsY[0];\n        vx = InternalMechanicsY[1];\n"
                                  L"        y = InternalMechanicsY[2];\n        vy = InternalMechanicsY[3];\n"
                                  L"        recalcGeometry();\n"
                                  L"        InternalMechanicsDY[0] = vx;\n        InternalMechanicsDY[1] = acc_x;\n"
                                  L"        InternalMechanicsDY[2] = vy;\n        InternalMechanicsDY[3] = acc_y;\n"))
            << script;
        EXPECT_TRUE(Holds(script, L"    var InternalMechanicsY = new Array();\n    InternalMechanicsY[0] = x;\n"
                                  L"    InternalMechanicsY[1] = vx;\n    InternalMechanicsY[2] = y;\n"
                                  L"    InternalMechanicsY[3] = vy;\n    var InternalMechanicsDY = RungeKutta(4,"
                                  L"InternalMechanicsF,InternalMechanicsY,InternalMechanicsDT,RKStepInfo);\n"
                                  L"    x = InternalMechanicsDY[0];\n"))
            << script;
        // The time is declared even though no value of the figure reads it.
        EXPECT_TRUE(Holds(script, L"var t = 0.0;\n")) << script;
        EXPECT_TRUE(Holds(script, L"var vx = 0.0;\nvar vy = 0.0;\n")) << script;
        EXPECT_TRUE(Holds(script, L"    vx = 0.0;\n    vy = 0.0;\n    RKStepInfo = new RungeKuttaStepInfo(0,1,64);\n"))
            << script;
    }
    {
        SCOPED_TRACE("a free point and a motor");
        SimulatingApp app(true);
        const std::wstring script = app.Write();
        EXPECT_TRUE(Holds(script, L"        a = InternalMechanicsY[4];\n        w = InternalMechanicsY[5];\n"))
            << script;
        EXPECT_TRUE(Holds(script, L"        InternalMechanicsDY[4] = (w*safePow(Math.PI,(-1.0))*180.0);\n"
                                  L"        InternalMechanicsDY[5] = acc_a;\n"))
            << script;
        EXPECT_TRUE(Holds(script, L"RungeKutta(6,InternalMechanicsF,")) << script;
        EXPECT_TRUE(Holds(script, L"    a = InternalMechanicsDY[4];\n    w = InternalMechanicsDY[5];\n    w = w;\n"))
            << script;
        EXPECT_TRUE(Holds(script, L"function updateInputs()\n{\nw = w;\nacc_a = 0.0;\n}\n")) << script;
    }
}

// Ten steps of 0.1 under node. Reference (simulation_reference.py): the fall is exact,
// y = 2 - 4.905; the spring's method value x = 0.54030296711688416, vx = -0.84147047780027439;
// the motor turns by 180/pi = 57.295779513082321 degrees and keeps w = 1. A reset restores the
// exported state.
TEST(SimulationAppTest, TheStepsUnderNode)
{
    SimulatingApp app(true);
    const std::wstring script = app.Write();
    const std::string program =
        Utf8(script) + ReadTextFile(ResourceFolder() / "common.js") +
        "\nfunction show(when) { console.log([when, t, x, vx, y, vy, a, w].map(function (v) {"
        " return typeof v === 'number' ? v.toPrecision(17) : v; }).join(' ')); }\n"
        "computeGeometry();\nfor (var i = 0; i < 10; i++) advanceSimulation(0.1);\nshow('stepped');\n"
        "resetSimulation();\nshow('reset');\n";
    const ToolResult run = RunNode(program);
    ASSERT_EQ(run.exitCode, 0) << run.output << program;
    std::map<std::string, std::vector<double>> shown;
    for (const std::string& line : Lines(run.output))
    {
        char when[16] = {};
        std::vector<double> v(7);
        if (std::sscanf(line.c_str(), "%15s %lf %lf %lf %lf %lf %lf %lf", when, &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6]) == 8)
            shown[when] = v;
    }
    ASSERT_EQ(shown.size(), 2u) << run.output;
    const std::vector<double> stepped{1.0, 0.54030296711688416, -0.84147047780027439, 2 - 4.905, -9.81,
                                      57.295779513082321, 1.0};
    const std::vector<double> reset{0.0, 1.0, 0.0, 2.0, 0.0, 0.0, 1.0};
    const char* names[] = {"t", "x", "vx", "y", "vy", "a", "w"};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_NEAR(shown["stepped"][i], stepped[i], 1e-9);
        EXPECT_EQ(shown["reset"][i], reset[i]);
    }
}

// The runtime on its own. A data set asked for 5,000 rows keeps at most 1,000: offered 2,500
// values it halves at the 1,000th row (stride 2) and again at offer 1,998 (stride 4), ending
// with the 625 rows 0, 4, ..., 2,496; without halving it keeps the newest 1,000. A step whose
// state is never finite, however finely cut, leaves the state and the time as they were.
TEST(SimulationAppTest, TheRuntimesDataSetsAndFailedSteps)
{
    const std::string program =
        ReadTextFile(ResourceFolder() / "common.js") +
        "\nvar halved = CreateDataSet(2, 5000, 'interval halving', true, 8, ['time', 'v']);\n"
        "var rolling = CreateDataSet(2, 1000, 'oldest', false, 3, ['time', 'v']);\n"
        "for (var i = 0; i < 2500; i++) { halved.AddData(i, 2 * i); rolling.AddData(i, 2 * i); }\n"
        "var rows = halved.rows;\n"
        "console.log(rows.length, rows[1][0] - rows[0][0], rows[rows.length - 1].join(' '), halved.stride);\n"
        "console.log(rolling.rows.length, rolling.rows[0].join(' '), rolling.TableText().split('\\n')[0]);\n"
        "var table = { value: '' };\nhalved.ClearDataSet();\nhalved.AddData(0.5, 1 / 3);\nhalved.UpdateTable(table);\n"
        "console.log(JSON.stringify(table.value));\n"
        "var shown = { style: { display: 'none' } }, graph = { style: { display: 'none' } };\n"
        "console.log(ToggleDataDisplay(halved, graph, shown), shown.style.display, graph.style.display,"
        " ToggleDataDisplay(halved, graph, shown), shown.style.display);\n"
        "var info = new RungeKuttaStepInfo(0, 1, 64), calls = 0;\n"
        "var stepped = RungeKutta(1, function (t, y, dy) { calls++; dy[0] = y[0] > 1 ? NaN : 1e308 * 10; }, [1], 0.1, info);\n"
        "console.log(stepped.join(' '), info.time, info.failed, calls);\n";
    const ToolResult run = RunNode(program);
    // Cut into 1, 2, ..., 64 substeps (7 tries of 4 calls per substep: 4 * 127), then once more
    // to put the script's variables back.
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"625 4 2496 4992 4", "1000 1500 3000 1.50e+3\t3.00e+3",
                                                           "\"time\\tv\\n0.50000000\\t0.33333333\"",
                                                           "\u25b2   \u25bc none", "1 0 true 509"}))
        << run.output;
}

// The page in Chromium: the app starts simulating once loaded; with the clock stopped, three
// ticks add three rows to the output's table; the expand button shows the table and the graph
// (drawn in blue) and hides them again, its face following; a restart empties the data set.
TEST(SimulationAppTest, DataSetsInChromium)
{
    SimulatingApp app(false);
    app.model.AddScalarOutput(SymScalar(new RVIntermediateVariable(L"h", Var(L"y", 2))), L"Height </script>", 5,
                              false, false);
    std::wstring head, tail;
    const std::wstring script = app.Write(&head, &tail);
    const std::string id = Utf8(app.model.outputs.At(2)->elementId);
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html",
                  Utf8(head + script) + ReadTextFile(ResourceFolder() / "common.js") + "\n" + Utf8(tail));
    std::string steps = R"steps([
{"evaluate": "[simulationOn, simulationClock !== null]"},
{"evaluate": "stopSimulation(); restartSimulation(); simulationOn = true; for (var i = 0; i < 3; i++) simulationTick(); var table = document.getElementById('$IDTable'); table.value.split('\\n')"},
{"evaluate": "var button = document.getElementById('$IDExpand'); button.click(); [button.innerHTML, table.style.display, document.getElementById('$IDGraph').style.display]"},
{"evaluate": "var graph = document.getElementById('$IDGraph'); var d = graph.getContext('2d').getImageData(0, 0, graph.width, graph.height).data; var blue = 0; for (var i = 0; i < d.length; i += 4) if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 255 && d[i + 3] > 0) blue++; [graph.width, graph.height, blue > 50]"},
{"evaluate": "button.click(); [button.innerHTML, table.style.display, graph.style.display]"},
{"evaluate": "simulationOn = false; restartSimulation(); [table.value, y, simulationOn]"}
])steps";
    for (std::size_t at = steps.find("$ID"); at != std::string::npos; at = steps.find("$ID"))
        steps.replace(at, 3, id);
    WriteTextFile(folder.Path() / "steps.json", steps);
    ASSERT_TRUE(ToolAvailable("node"));
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Ticks of 0.02: y = 2 - 4.905 t^2 at t = 0.02, 0.04, 0.06 (exact for the method).
    EXPECT_EQ(Lines(run.output),
              (std::vector<std::string>{
                  "result [true,true]",
                  "result [\"time\\tHeight </script>\",\"0.020000000\\t1.9980380\",\"0.040000000\\t1.9921520\","
                  "\"0.060000000\\t1.9823420\"]",
                  "result [\"\u25b2\",\"\",\"\"]",
                  "result [300,200,true]",
                  "result [\"\u25bc\",\"none\",\"none\"]",
                  "result [\"time\\tHeight </script>\",2,false]"}))
        << run.output;
}
} // namespace file_SimulationAppTest
