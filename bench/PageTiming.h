#pragma once

// The timing of an exported HTML app inside headless Chromium: the page driver opens the page
// once and evaluates one expression, which runs the work in a loop and answers the time per
// round in milliseconds; that time is the benchmark's counter. A page that does not run skips
// the benchmark with the driver's output.

#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/ToolRunner.h"

#include <benchmark/benchmark.h>

#include <string>

// The page of the model as the export writes it: head, program, runtime, tail.
inline std::string ExportedPage(AppletModel& model)
{
    using namespace outputtesting;
    JavaScriptAppletWriter writer(&model, L"app", true, false);
    IndentWriter script, head, tail;
    writer.WriteJavaScriptApp(script, head, tail);
    return Utf8(head.Text() + script.Text()) + ReadTextFile(ResourceFolder() / "common.js") + "\n" +
           Utf8(tail.Text());
}

// The page of an app of 100 points (i a, a + i), i from 0, over the variable a of its one input,
// on a 600 x 400 canvas.
inline std::string HundredPointPage(UIElement* input, const SymScalar& a)
{
    AppletModel model;
    model.inputs.Append(input);
    for (int i = 0; i < 100; ++i)
    {
        auto* point = new SymScalarAppletGeometryPoint(a * SymScalar(i), a + SymScalar(i));
        model.objects.Add(point);
        model.drawList.push_back(point);
    }
    model.canvasWidth = 600;
    model.canvasHeight = 400;
    return ExportedPage(model);
}

inline void TimeInPage(benchmark::State& state, const std::string& page, const std::string& expression,
                       const char* counter)
{
    using namespace outputtesting;
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", page);
    WriteTextFile(folder.Path() / "steps.json", "[{\"evaluate\": \"" + expression + "\"}]");
    double perRound = -1;
    for (auto _ : state)
    {
        const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
        for (const std::string& line : Lines(run.output))
            if (line.rfind("result ", 0) == 0)
                perRound = std::stod(line.substr(7));
        if (run.exitCode != 0 || perRound < 0)
            state.SkipWithError(("the page did not run: " + run.output).c_str());
    }
    state.counters[counter] = perRound;
}
