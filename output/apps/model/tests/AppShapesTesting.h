#pragma once

// What the tests of curves, arcs and polygons share: a model's four sections and its
// recompute function written into a whole app, as the HTML and Lua writers enclose them, and
// run by the app's interpreter over a recording canvas, so that a test reads the world box
// and every drawing call the runtime made (identity transform: canvas coordinates are world
// coordinates).

#include "AppModelTesting.h"

#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "output/codegen/AppGenerators.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace app_shapes_testing
{
// The app's free variables as assignments: their cached values, or the value given by name.
inline std::string InputAssignments(CodeGenerator& generator, const SymScalarList& definitions, const char* prefix,
                                    const std::map<std::wstring, double>& values)
{
    SymScalarList parameters, intermediates;
    generator.CollectVariables(definitions, parameters, intermediates);
    std::string text;
    for (const SymScalar& v : parameters)
    {
        double value = SymScalar(v).CachedValue().value;
        if (RVVariable* variable = RVVariable::From(v.Node()))
            if (auto found = values.find(variable->Name().AsString()); found != values.end())
                value = found->second;
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", value);
        text += prefix + outputtesting::Utf8(generator.CodeText(v)) + " = " + number + "\n";
    }
    return text;
}

// The HTML app's sections of a model as the HTML writer writes them: the recompute function
// and the declarations, then, once the curves know the app's variables, the compute, both
// bounds passes and the draws.
struct JavaScriptSections
{
    explicit JavaScriptSections(AppletModel& model)
    {
        model.CollectDefinitions(definitions);
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model.WriteJavaScriptDeclarations(declarations, generator);
        SymScalarList parameters, intermediates;
        generator.CollectVariables(definitions, parameters, intermediates);
        model.objects.MarkStatic(parameters);
        model.WriteJavaScriptCompute(compute);
        model.WriteJavaScriptBounds(bounds);
        model.WriteJavaScriptDraw(draw);
    }

    // The declarations and the four functions the runtime calls.
    std::string Functions() const
    {
        using outputtesting::Utf8;
        return "// Declaration code\n" + Utf8(declarations.Text()) + Utf8(recompute.Text()) +
               "function computeGeometry( ) {\nrecalcGeometry();\n" + Utf8(compute.Text()) +
               "}\nfunction setMinBounds(wrld) {\n" + Utf8(bounds.Text()) +
               "}\nfunction drawShapes(TranMat, InvTranMat, wrld, ctx) {\n" + Utf8(draw.Text()) + "}\n";
    }

    SymScalarList definitions;
    JavaScriptAppletCodeGenerator generator;
    IndentWriter recompute, declarations, compute, bounds, draw;
};

struct AppRun
{
    int exitCode = -1;
    std::string output;
    std::string program;
    // "bounds minX minY maxX maxY", then one line per canvas call: its name and arguments.
    std::vector<std::string> lines;
};

// The HTML app's script: runtime, inputs, declarations, recompute, computeGeometry,
// setMinBounds, drawShapes; then one frame. A test's own script may run just before the
// frame is drawn and just after (its output lines follow the canvas calls).
inline AppRun RunJavaScriptApp(AppletModel& model, const std::map<std::wstring, double>& values = {},
                               const std::string& beforeDraw = {}, const std::string& afterDraw = {})
{
    using namespace outputtesting;
    JavaScriptSections sections(model);
    AppRun run;
    run.program = ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                  ReadTextFile(TestingFolder() / "RecordingCanvas.js") + "\n" +
                  InputAssignments(sections.generator, sections.definitions, "var ", values) + sections.Functions() +
                  "computeGeometry();\nvar box = new WorldBox();\nsetMinBounds(box);\n"
                  "console.log('bounds ' + [box.minX, box.minY, box.maxX, box.maxY].join(' '));\n"
                  "var canvas = RecordingCanvas();\n" + beforeDraw +
                  "\ndrawShapes(new TransformMatrix(1, 0, 0, 1, 0, 0), null, box, canvas);\n"
                  "canvas.calls.forEach(function (c) { console.log(c.name + ' ' + c.args.join(' ')); });\n" +
                  afterDraw + "\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.js", run.program);
    const ToolResult result = RunTool({"node", "app.js"}, folder.Path());
    run.exitCode = result.exitCode;
    run.output = result.output;
    run.lines = Lines(result.output);
    return run;
}

// The Lua app's program, run by the interpreter: the draw code gets a PathContext over a host
// that prints each call.
inline AppRun RunLuaApp(AppletModel& model, const char* interpreter, const std::map<std::wstring, double>& values = {},
                        const std::string& beforeDraw = {}, const std::string& afterDraw = {})
{
    using namespace outputtesting;
    SymScalarList definitions;
    model.CollectDefinitions(definitions);
    LuaAppletCodeGenerator generator;
    IndentWriter recompute, declarations, compute, bounds, draw;
    generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
    model.WriteLuaDeclarations(declarations, generator);
    SymScalarList variables;
    {
        SymScalarList parameters, intermediates;
        generator.CollectVariables(definitions, parameters, intermediates);
        variables = parameters;
    }
    model.objects.MarkStatic(variables);
    model.WriteLuaCompute(compute);
    model.WriteLuaBounds(bounds);
    model.WriteLuaDraw(draw);
    AppRun run;
    run.program = ReadTextFile(ResourceFolder() / "common.lua") + "\n" +
                  InputAssignments(generator, definitions, "", values) + "-- Declaration code\n" +
                  Utf8(declarations.Text()) + Utf8(recompute.Text()) + "\nfunction computeGeometry( )\nrecalcGeometry();\n" +
                  Utf8(compute.Text()) + "end\nfunction setMinBounds(wrld)\n" + Utf8(bounds.Text()) +
                  "end\nfunction drawShapes(TranMat, InvTranMat, wrld, ctx)\n" + Utf8(draw.Text()) +
                  "end\n"
                  "local function number(v) if type(v) == 'number' then return string.format('%.17g', v) end return tostring(v) end\n"
                  "local host = setmetatable({}, {__index = function(t, name)\n"
                  "  return function(self, ...)\n"
                  "    local parts = {name}\n"
                  "    for i = 1, select('#', ...) do\n"
                  "      local a = select(i, ...)\n"
                  "      if type(a) == 'table' then\n"
                  "        local items = {}\n"
                  "        for k = 1, #a do items[k] = number(a[k]) end\n"
                  "        a = '{' .. table.concat(items, ',') .. '}'\n"
                  "      end\n"
                  "      parts[#parts + 1] = number(a)\n"
                  "    end\n"
                  "    print(table.concat(parts, ' '))\n"
                  "  end end})\n"
                  "computeGeometry()\nlocal box = WorldBox()\nsetMinBounds(box)\n"
                  "print('bounds ' .. number(box.minX) .. ' ' .. number(box.minY) .. ' ' .. number(box.maxX) .. ' ' .. number(box.maxY))\n" +
                  beforeDraw + "\ndrawShapes(TransformMatrix(1, 0, 0, 1, 0, 0), nil, box, PathContext(host))\n" +
                  afterDraw + "\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.lua", run.program);
    const ToolResult result = RunTool({interpreter, "app.lua"}, folder.Path());
    run.exitCode = result.exitCode;
    run.output = result.output;
    run.lines = Lines(result.output);
    return run;
}

// The numbers after a call's name.
inline std::vector<double> Numbers(const std::string& line)
{
    std::istringstream stream(line);
    std::string word;
    stream >> word;
    std::vector<double> numbers;
    while (stream >> word)
        numbers.push_back(std::strtod(word.c_str(), nullptr));
    return numbers;
}

// The lines of the calls of one name.
inline std::vector<std::string> CallsOf(const AppRun& run, const std::string& name)
{
    std::vector<std::string> calls;
    for (const std::string& line : run.lines)
        if (line.rfind(name + " ", 0) == 0 || line == name)
            calls.push_back(line);
    return calls;
}
} // namespace app_shapes_testing
