#pragma once

// What the app model's tests share: points made without a figure, the lines of a section, and
// the app programs around the sections as the program writers put them (the enclosing
// functions the runtime calls), run by the apps' own interpreters.

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/testing/ToolRunner.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace app_model_testing
{
inline std::vector<std::wstring> LinesOf(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wstringstream stream(text);
    std::wstring line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// A point at two plain variables, added to the list (so named) unless the list is null.
inline SymScalarAppletGeometryPoint* NewPoint(AppletGeometryObjectList* list = nullptr)
{
    auto* point = new SymScalarAppletGeometryPoint(algebra_building::Var(L"px", 1), algebra_building::Var(L"py", 2));
    if (list)
        list->Add(point);
    return point;
}

// The names of the object's definitions, in order.
inline std::vector<std::wstring> DefinitionNames(AppletGeometryObject& object)
{
    SymScalarList definitions;
    object.CollectDefinitions(definitions);
    std::vector<std::wstring> names;
    for (const SymScalar& definition : definitions)
        names.push_back(
            RVVariable::From(RVIntermediateVariable::From(definition.Node())->Variable().Node())->Name().AsString());
    return names;
}

// The runtime's script for a table of cases: the runtime and the recording canvas, T the
// transform x' = 20 x + 200, y' = -20 y + 200, W the world box (-5, -5) to (5, 5), and
// run(name, f), which calls f with a fresh recording context and hands that context's calls to
// report(name, calls, bad), a JavaScript function of the body given, bad counting the
// arguments that are numbers but not finite.
inline std::string RuntimeCasesScript(const std::string& reportBody)
{
    using namespace outputtesting;
    return ReadTextFile(ResourceFolder() / "common.js") + "\n" + ReadTextFile(TestingFolder() / "RecordingCanvas.js") +
           "\nvar T = new TransformMatrix(20, 0, 0, -20, 200, 200);\n"
           "var W = new WorldBox(); W.extend(-5, -5); W.extend(5, 5);\n"
           "function report(name, calls, bad) {\n" +
           reportBody + "\n}" +
           "\nfunction run(name, f) {\n  var ctx = RecordingCanvas();\n  f(ctx);\n"
           "  var bad = 0;\n  ctx.calls.forEach(function (c) { c.args.forEach(function (a) {\n"
           "    if (typeof a === 'number' && !isFinite(a)) bad++; }); });\n"
           "  report(name, ctx.calls, bad);\n}\n";
}

// Each case's call (its member `call`) as run(name, function (ctx) { call; }) after
// RuntimeCasesScript(reportBody), under node.
template <class Case>
tooltesting::ToolResult RunRuntimeCases(const std::string& reportBody, const std::vector<Case>& cases,
                                        std::string Case::*call)
{
    using namespace outputtesting;
    std::string program = RuntimeCasesScript(reportBody);
    for (const Case& c : cases)
        program += "run('" + std::string(c.name) + "', function (ctx) { " + c.*call + "; });\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "cases.js", program);
    return RunTool({"node", "cases.js"}, folder.Path(), std::chrono::seconds(30));
}

// The text one operation writes into a fresh writer.
inline std::wstring Written(const std::function<void(IndentWriter&)>& write)
{
    IndentWriter w;
    write(w);
    return w.Text();
}

// An HTML app's script around the draw code: the runtime, the recording canvas, the point's
// variables and a drawShapes function, whose calls of drawPoint and drawString are recorded
// as JSON lines ("drawPoint [args]", the arguments after the transform and the contexts)
// before they run.
inline std::string JavaScriptDrawProgram(const std::string& prelude, const std::wstring& drawBody)
{
    using namespace outputtesting;
    return ReadTextFile(ResourceFolder() / "common.js") + "\n" + ReadTextFile(TestingFolder() / "RecordingCanvas.js") +
           "\n" + prelude +
           "\nfunction recorded(name, skip, f) { return function () { console.log(name + ' ' + "
           "JSON.stringify(Array.prototype.slice.call(arguments, skip))); return f.apply(null, arguments); }; }\n"
           "drawPoint = recorded('drawPoint', 2, drawPoint);\ndrawString = recorded('drawString', 3, drawString);\n"
           "function drawShapes(TranMat, InvTranMat, wrld, ctx) {\n" +
           Utf8(drawBody) +
           "}\nvar world = new WorldBox();\nvar canvas = RecordingCanvas();\n"
           "drawShapes(new TransformMatrix(1, 0, 0, 1, 0, 0), null, world, canvas);\n";
}

// The same for a Lua app: the host shim's recording context (output/testing/LuaHostShim.lua),
// which keeps every method call, and the two draw functions printing their arguments after
// ctx, one per line, before they run.
inline std::string LuaDrawProgram(const std::string& prelude, const std::wstring& drawBody)
{
    using namespace outputtesting;
    return ReadTextFile(ResourceFolder() / "common.lua") + "\n" + ReadTextFile(TestingFolder() / "LuaHostShim.lua") +
           "\n" + prelude +
           "\nlocal function recorded(name, skip, f)\n"
           "  return function(...)\n"
           "    local args = {...}\n"
           "    local parts = {}\n"
           "    for i = skip + 1, select('#', ...) do\n"
           "      local a = args[i]\n"
           "      if type(a) == 'table' then a = '{' .. table.concat(a, ',') .. '}' end\n"
           "      if type(a) == 'number' then a = string.format('%.17g', a) end\n"
           "      parts[#parts + 1] = tostring(a)\n"
           "    end\n"
           "    print(name .. ' ' .. table.concat(parts, '|'))\n"
           "    return f(...)\n"
           "  end\n"
           "end\n"
           "drawPoint = recorded('drawPoint', 2, drawPoint)\ndrawString = recorded('drawString', 3, drawString)\n"
           "local ctx = RecordingHost(hostCalls)\n"
           "function drawShapes(TranMat, InvTranMat, wrld, ctx)\n" +
           Utf8(drawBody) +
           "end\ndrawShapes(TransformMatrix(1, 0, 0, 1, 0, 0), nil, WorldBox(), ctx)\n";
}

// A Java applet class whose paint method holds the draw code, with the runtime appended, as
// the export writes it; compiled only (an applet needs a browser to run).
inline std::string JavaAppletProgram(const std::wstring& fields, const std::wstring& paintBody)
{
    using namespace outputtesting;
    return "import java.awt.*;\n\n@SuppressWarnings(\"removal\")\npublic class TestApplet extends RealCanvas\n{\n" +
           Utf8(fields) + "public void paint(Graphics TestAppletGraphics)\n{\n" + Utf8(paintBody) + "}\n}\n\n" +
           ReadTextFile(ResourceFolder() / "Utility.j") + "\n" + ReadTextFile(ResourceFolder() / "RealCanv.j");
}
} // namespace app_model_testing
