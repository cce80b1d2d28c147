// The members of JavaScriptAppletWriter: the HTML app's script, section by section, then the
// page around it.
//
// The script: the constants, the declarations of the app's state and of its objects, the
// drag-handle list, the update functions the runtime calls when inputs change or a handle is
// dragged, recalcGeometry from the code generator, computeGeometry, setMinBounds, drawShapes,
// the simulation functions when the model simulates, and init. Every line stands at level 0
// except the bodies of the simulation functions.
//
// The page: the head ends with the line that opens the script element and the tail starts with
// the line that closes it; the export puts the script (with the runtime and any script of the
// user's) between them. The heading, header and footer are the author's markup and go in as
// they stand; the title, which the browser shows as text, the style sheet and the pictures are
// written so that none can end its element or attribute early.

#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/codegen/AppGenerators.h"
#include "output/codegen/StringLiterals.h"

#include <cwctype>
#include <initializer_list>

namespace file_JavaScriptAppletWriter
{
// Where the page finds the canvas script of old browsers and where its credit line points.
const wchar_t* const kCanvasScriptAddress = L"https://plimsy.org/appgen/excanvas.js";
const wchar_t* const kCreditAddress = L"https://plimsy.org/";

const wchar_t* const kDoUpdateArguments =
    L"(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, "
    L"commonGlobal.world2Screen, commonGlobal.screen2World);";

// One function of the script: its head, "{", the body, "}" and the line after it.
template <class Body>
void WriteFunction(IndentWriter& w, const std::wstring& head, Body&& body, const wchar_t* after = L" ")
{
    w.AddLine(head);
    w.AddLine(L"{");
    body();
    w.AddLine(L"}");
    w.AddLine(after);
}

// The same with its body one level deeper; no line after it for a null `after`.
template <class Body>
void WriteIndentedFunction(IndentWriter& w, const std::wstring& head, Body&& body, const wchar_t* after = L"  ")
{
    w.AddLine(head);
    w.AddLine(L"{");
    w.Indent();
    body();
    w.Outdent();
    w.AddLine(L"}");
    if (after)
        w.AddLine(after);
}

void AddLines(IndentWriter& w, std::initializer_list<const wchar_t*> lines)
{
    for (const wchar_t* line : lines)
        w.AddLine(line);
}

// A style sheet holding "</style" (in any case) would end its element early.
std::wstring EmbeddableStyleSheet(const std::wstring& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] != L'<' || i + 1 >= text.size() || text[i + 1] != L'/')
            continue;
        std::wstring word;
        for (std::size_t k = i + 2; k < text.size() && word.size() < 5; ++k)
            word += static_cast<wchar_t>(std::towlower(text[k]));
        if (word == L"style")
            out += L'\\';
    }
    return out;
}

// Only picture data that is base64 text goes into a data address.
bool IsBase64Text(const std::wstring& data)
{
    for (const wchar_t c : data)
        if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'+' ||
              c == L'/' || c == L'='))
            return false;
    return true;
}

std::wstring BackgroundColour(const AppletModel& model)
{
    return L"rgba(" +
           FormatRgbaComponents(model.backgroundRed, model.backgroundGreen, model.backgroundBlue,
                                model.backgroundTransparency) +
           L")";
}
} // namespace file_JavaScriptAppletWriter

using namespace file_JavaScriptAppletWriter;

JavaScriptAppletWriter::JavaScriptAppletWriter(AppletModel* model, const std::wstring& name, bool fixedAspectRatio,
                                               bool showCredit)
    : AppletWriter(model, name), fixedAspectRatio(fixedAspectRatio), showCredit(showCredit)
{
}

bool JavaScriptAppletWriter::WriteJavaScriptApp(IndentWriter& script, IndentWriter& pageHead, IndentWriter& pageTail)
{
    Prepare();
    GetInputs().CollectDragHandlePoints(draggedPoints);
    model->MarkDraggablePoints(draggedPoints);

    WriteJSVariable(FixedAspectRatioConstant(), script, false);
    WriteJSVariable(FixedBoundsConstant(), script, false);
    script.AddLine(L"var BACKGROUND_COLOR = '" + BackgroundColour(*model) + L"';");

    // The variables the mechanics inputs read are state too, declared with their values.
    SymScalarList dependencies;
    GetInputs().CollectJSDependencies(dependencies);
    // So is the time of a simulation, which the derivative function sets and the data sets
    // record against, even when no value of the figure reads it.
    if (model->simulation && RVVariable::From(model->GetTimeVariable().Node()))
        dependencies.Append(model->GetTimeVariable());
    internalInputs.AppendNewNodes(dependencies);

    WriteDeclarationSection(script);
    SymScalarList declared = internalInputs;
    declared.AppendNewNodes(internalOutputs);
    NoteDeclaredVariables(declared);

    script.AddLine(L"var dragHandlesList = new Array(");
    GetInputs().WriteJSDragHandleEntry(script);
    script.AddLine(L");");
    GetInputs().WriteJSDeclaration(script);
    script.AddLine(L" ");
    GetOutputs().WriteJSDeclaration(script);
    script.AddLine(L" ");

    WriteUpdateFunctions(script);
    WriteGeometryFunctions(script);
    if (model->simulation)
        WriteSimulationFunctions(script);
    WriteInit(script);
    WriteHtmlPage(pageHead, pageTail);
    return true;
}

void JavaScriptAppletWriter::WriteDeclarationSection(IndentWriter& script)
{
    script.AddLine(L"// Internal inputs");
    WriteJSVariables(internalInputs, script, false);
    script.AddLine(L"  ");
    script.AddLine(L"// Internal outputs");
    WriteJSVariables(internalOutputs, script, false);
    script.AddLine(L"  ");
    script.AddLine(L"// Declaration code");
    JavaScriptAppletCodeGenerator generator;
    UseAppIdentifiers(generator);
    GetInputs().WriteFunctionDefinitions(generator);
    model->WriteJavaScriptDeclarations(script, generator);
}

void JavaScriptAppletWriter::WriteUpdateFunctions(IndentWriter& script)
{
    WriteFunction(script, L"function updateInputs()", [&] { GetInputs().WriteJSReadInput(script); });
    WriteFunction(script, L"function updateInputsOnMouseMove(updateAll)",
                  [&] { GetInputs().WriteJSUpdateOnMouseMove(script); });
    WriteFunction(script, L"function updateOutputs()", [&] {
        GetInputs().WriteJSWriteOutput(script);
        GetOutputs().WriteJSWriteOutput(script);
    });
}

void JavaScriptAppletWriter::WriteGeometryFunctions(IndentWriter& script)
{
    {
        JavaScriptAppletCodeGenerator generator;
        AppendRecompute(generator, script);
    }
    WriteFunction(script, L"function computeGeometry( )", [&] {
        script.AddLine(L"recalcGeometry();");
        model->WriteJavaScriptCompute(script);
    });
    WriteFunction(script, L"function setMinBounds(wrld)", [&] {
        if (model->automaticBounds)
        {
            model->WriteJavaScriptBounds(script);
            return;
        }
        WriteFixedBounds(script, L"wrld.extend(", L");");
    });
    WriteFunction(
        script, L"function drawShapes(TranMat, InvTranMat, wrld, ctx)",
        [&] {
            model->WriteJavaScriptDraw(script);
            GetOutputs().WriteJSDrawGraph(script);
        },
        L"  ");
}

void JavaScriptAppletWriter::WriteSimulationFunctions(IndentWriter& script)
{
    WriteIndentedFunction(script, L"function advanceSimulation(InternalMechanicsDT)", [&] {
        int count = 0;
        WriteIndentedFunction(
            script, L"var InternalMechanicsF = function(InternalMechanicsT,InternalMechanicsY,InternalMechanicsDY)",
            [&] {
                // The derivative function first sets the app's time.
                const SymScalar time = model->GetTimeVariable();
                if (RVVariable::From(time.Node()))
                    script.AddLine(model->identifiers.ValueName(time) + L" = InternalMechanicsT;");
                count = GetInputs().WriteJSReadSimState(script, GetOutputs().WriteJSReadSimState(script, 0));
                script.AddLine(L"recalcGeometry();");
                GetInputs().WriteJSStateDerivatives(script, GetOutputs().WriteJSStateDerivatives(script, 0));
            },
            nullptr);
        script.AddLine(L"var InternalMechanicsY = new Array();");
        GetInputs().WriteJSStoreSimState(script, GetOutputs().WriteJSStoreSimState(script, 0));
        script.AddLine(L"var InternalMechanicsDY = RungeKutta(" + std::to_wstring(count) +
                       L",InternalMechanicsF,InternalMechanicsY,InternalMechanicsDT,RKStepInfo);");
        GetInputs().WriteJSTakeSimStep(script, GetOutputs().WriteJSTakeSimStep(script, 0));
    });
    WriteIndentedFunction(script, L"function resetSimulation()", [&] {
        WriteJSVariables(internalInputs, script, true);
        GetInputs().WriteJSResetSimulation(script);
        GetOutputs().WriteJSResetSimulation(script);
        script.AddLine(L"RKStepInfo = new RungeKuttaStepInfo(0,1,64);");
    });
    WriteIndentedFunction(script, L"function ClearDataSets()", [&] {
        GetInputs().WriteJSClearDataSet(script);
        GetOutputs().WriteJSClearDataSet(script);
    });
}

void JavaScriptAppletWriter::WriteInit(IndentWriter& script)
{
    WriteFunction(script, L"function init()", [&] {
        GetInputs().WriteJSInitialization(script);
        GetOutputs().WriteJSInitialization(script);
        if (GetInputs().NeedsTimer())
            script.AddLine(L"clockInterval = window.setInterval(\"onTime()\",100);");
        script.AddLine(std::wstring(L"doFullUpdate") + kDoUpdateArguments);
        script.AddLine(L" ");
        GetInputs().WriteJSEventHandlers(script, model->automaticBounds);
    });
}

void JavaScriptAppletWriter::WriteHtmlPage(IndentWriter& pageHead, IndentWriter& pageTail)
{
    const std::wstring width = std::to_wstring(model->GetCanvasWidth());
    const std::wstring height = std::to_wstring(model->GetCanvasHeight());

    AddLines(pageHead, {L"<!DOCTYPE html>", L"<html>", L"<head>",
                        L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>"});
    pageHead.AddLine(L"<title>" + HtmlText(model->title) + L"</title>");
    pageHead.AddLine(L"<!-- #BeginEditable \"Script\" -->");
    std::wstring style = L"<style type=\"text/css\">\n#tqInputOutput { width:" + width +
                         L"px; }\n#tqInputOutput table{ width: 100%; table-layout: fixed;}\n#display { border: 1px "
                         L"solid black; background-color: " +
                         BackgroundColour(*model) +
                         L"}\n.tqCredit { font-size: x-small; padding-top: 10px; }\n.tqInputLowerLimit {width: 33%; "
                         L"text-align: left; font-size: small; }\n.tqInputCurrentValue {width: 34%; text-align: "
                         L"center; font-size: small; }\n.tqInputUpperLimit {width: 33%; text-align: right;\tfont-size: "
                         L"small; }\n.tqInputButton { text-align: left; width: 20%; }\n</style>\n";
    if (styleSheet.empty())
        style += L"<!--link href=\"your_style_sheet.css\" rel=\"stylesheet\" type=\"text/css\"-->\n";
    else if (embedStyleSheet)
        style += L"<style type=\"text/css\">\n" + EmbeddableStyleSheet(styleSheet) + L"</style>\n";
    else
        style += L"<link href=\"" + HtmlAttributeValue(styleSheet) + L"\" rel=\"stylesheet\" type=\"text/css\">\n";
    pageHead.AddLine(style);
    pageHead.AddLine(std::wstring(L"<!--[if lt IE 9]><script type=\"text/javascript\" src=\"") + kCanvasScriptAddress +
                     L"\"></script><![endif]-->");
    pageHead.AddLine(L"<script type=\"text/javascript\">");

    AddLines(pageTail, {L"</script>", L"<!-- #EndEditable -->", L"</head>", L"<body onload=\"load()\" onresize=\"onResize()\">"});
    for (const auto& [id, data] : model->pictures)
        if (IsBase64Text(data))
            pageTail.AddLine(L"<img id=\"" + HtmlAttributeValue(id) +
                             L"\" style=\"display:none\" src=\"data:image/png;base64," + data + L"\" />");
    AddLines(pageTail, {L"<div id=\"tqWrapper\">", L"<div id=\"tqHeader\">"});
    pageTail.AddLine(L"<h1>" + model->title + L"</h1>");
    pageTail.AddLine(L"<p>" + model->header + L"</p>");
    AddLines(pageTail, {L"</div>", L"<div id=\"tqCanvas\">"});
    pageTail.AddLine(L"<canvas id=\"display\" width=\"" + width + L"\" height=\"" + height +
                     L"\" tabindex=\"1\" onkeypress=\"onKeyPressCanvas(event)\" onkeydown=\"onKeyDownCanvas(event)\" "
                     L"onkeyup=\"onKeyUpCanvas(event)\" onmousedown=\"onMouseDownCanvas(event)\" "
                     L"onmousemove=\"onMouseMoveCanvas(event)\" onmouseup=\"onMouseUpCanvas(event)\">");
    AddLines(pageTail, {L"This document requires an HTML5-compliant browser.", L"</canvas>", L"</div>",
                        L"<div id=\"tqInputOutput\">", L"<table>"});
    if (GetInputs().HasRandomInput())
        pageTail.AddLine(L"<tr><td class='tqInputButton'><button id='UIrndButton' type='button' onclick = "
                         L"'init()'><b>&#8635;</b></button></td></tr>");
    GetInputs().WriteHTMLRow(pageTail);
    GetOutputs().WriteHTMLRow(pageTail);
    AddLines(pageTail, {L"</table><br/>", L"</div>", L"<div id=\"tqFooter\">"});
    pageTail.AddLine(L"<div>" + model->footer + L"</div>");
    if (showCredit)
        pageTail.AddLine(std::wstring(L"<p class=\"tqCredit\">App generated by <a href=\"") + kCreditAddress +
                         L"\">Tarvel</a></p>");
    AddLines(pageTail, {L"</div>", L"</div>", L"</body>", L"</html>"});
}
