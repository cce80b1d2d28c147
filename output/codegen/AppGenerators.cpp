#include "output/codegen/AppGenerators.h"

#include "engine/core/KRReal.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/Variables.h"

#include <vector>

namespace
{
// The output's assignment of its definition as it stands (an output that is no intermediate
// value has none and writes nothing).
std::wstring OutputAssignment(const SymScalar& output, AbstractCodeGenerator& generator)
{
    auto* node = dynamic_cast<RVIntermediateVariable*>(output.Node());
    return node ? node->CodeDefinition(generator) : std::wstring();
}

void WriteOutputAssignments(const SymScalarList& outputs, AbstractCodeGenerator& generator, const wchar_t* end,
                            IndentWriter& w)
{
    for (const SymScalar& output : outputs)
    {
        const std::wstring assignment = OutputAssignment(output, generator);
        if (!assignment.empty())
            w.AddLine(IND + assignment + end);
    }
}
// The names an app's own code shares its scope with: the runtime's functions and words, the
// parameters of the enclosing functions the app's sections are written into, and those
// functions (not the recompute function: its name is the one the generator writes). A document's variable of such a name is renamed, so it cannot replace a runtime
// function ("drawPoint = 3" would stop every point from drawing).
std::vector<const wchar_t*> AppRuntimeNames()
{
    return {L"safePow", L"infinity", L"indeterminate", L"Point", L"lerp", L"TransformMatrix", L"worldToCanvas",
            L"WorldBox", L"finitePoint", L"drawPoint", L"drawString", L"TranMat", L"InvTranMat", L"wrld", L"ctx",
            L"computeGeometry", L"setMinBounds", L"drawShapes",
            L"ComputeGeometry", L"ResetBounds", L"RealCanvas", L"Utility", L"DoubleBoundingBox", L"DoublePoint",
            L"DoubleTransform", L"DrawCircle", L"DrawString", L"DrawLine", L"Color",
            L"drawCurve", L"drawFunction", L"addCurveBounds", L"addFunctionBounds", L"curveSampleCount",
            L"sampleCurve", L"strokeSamples", L"visibleWidth", L"pathPoint", L"submitBeginPath", L"submitMoveTo",
            L"submitLineTo", L"submitPolyLine", L"submitPolyLineReverse", L"submitFill", L"submitStroke",
            L"PathContext", L"DrawPolygon",
            L"finiteValues", L"worldScale", L"drawingBox", L"lineAcross", L"drawArrowHead", L"drawLine",
            L"drawInfiniteLine", L"iLineExtend", L"niceStep", L"axisLabel", L"drawAxis", L"rgbaColour", L"drawCircle",
            L"conicPieces", L"drawConic", L"DrawInfiniteLine",
            L"clampOpacity", L"submitCreateAux", L"submitDrawAux", L"mirrors", L"drawPicture", L"document",
            L"drawForceArrow", L"glyphRadius", L"drawTurningArrow", L"drawAppliedTorque",
            L"drawInfiniteLineAppliedTorque", L"drawMass", L"drawSDA", L"createAuxiliaryContext",
            L"drawAuxiliaryContext", L"sliderVariable", L"placeThumb", L"correctSlider", L"rangeVal", L"onAnimate",
            L"ReplaceInfixPower", L"readNumber", L"readFunction", L"RealTextField", L"RealLabel",
            L"nearestParameter", L"projectionSampleCount", L"cubicRoots", L"DraggableHandle", L"DraggableHandleList",
            L"rungeKuttaStep", L"finiteState", L"simulationStep", L"simulationTickMilliseconds",
            L"simulationClock", L"simulationTick", L"startSimulation", L"stopSimulation", L"restartSimulation",
            L"DataSet", L"formulaPoint", L"formulaBracketBox", L"screenTextWidths", L"strokeSegment"};
}

// The names the app programs fix for themselves and the names through which they and their
// runtimes meet (the functions each runtime calls, the globals it reads, the helpers the
// programs call, the parameters of the functions they define, the math aliases of the Lua
// program and the Java applet's fixed fields and classes). A document's variable of such a
// name would redefine one of them. The recompute function is not among them: the generator
// writes its name through the same table.
std::vector<const wchar_t*> AppProgramNames()
{
    return {L"FIXED_ASPECT_RATIO", L"FIXED_BOUNDS", L"BACKGROUND_COLOR", L"DELTA_MULTIPLIER", L"dragHandlesList",
            L"controlArray", L"RKStepInfo", L"clockInterval", L"updateInputs", L"updateInputsOnMouseMove",
            L"updateAll", L"updateOutputs", L"advanceSimulation", L"resetSimulation",
            L"ClearDataSets", L"init", L"addControls", L"load", L"onResize", L"onKeyPressCanvas",
            L"onKeyDownCanvas", L"onKeyUpCanvas", L"onMouseDownCanvas", L"onMouseMoveCanvas", L"onMouseUpCanvas",
            L"commonGlobal", L"doFullUpdate", L"doMoveUpdate", L"onTime", L"RungeKutta", L"RungeKuttaStepInfo",
            L"extend", L"ReplaceInfixPower", L"rangeVal", L"correctSlider", L"onAnimate", L"Circle",
            L"parameterOnCircle", L"parameterOnLine", L"parameterOnConic", L"parameterOnCurve",
            L"parameterOnSegment", L"parameterOnFunction", L"canvasMargin", L"worldToScreen", L"usableWorld", L"redraw",
            L"canvasPosition", L"CreateDataSet", L"AddData", L"UpdateTable",
            L"ClearDataSet", L"DrawGraph", L"ToggleDataDisplay", L"simulationOn", L"drawScreenStringOffset",
            L"drawScreenLineOffset", L"drawParenthesisOffset", L"drawCurlyBracketOffset", L"screenTextWidth",
            L"screenTextHeight", L"onDragHandleMove", L"transformCoord", L"platform", L"InternalMechanicsDT",
            L"loadstring", L"startApp", L"paintApp", L"createControls", L"controlBuilders", L"TextValue",
            L"onControlChanged", L"onControlPressed", L"onDragHandleDragged", L"controlScreenPosition",
            L"inverseTransform", L"projectionSampleCount",
            L"InternalMechanicsF", L"InternalMechanicsT", L"InternalMechanicsY", L"InternalMechanicsDY",
            L"UpdateInputs", L"UpdateOutputs", L"paint", L"resize", L"DraggableHandleList",
            L"DraggableHandle", L"AnimateScrollbar", L"RealTextField", L"RealLabel", L"SetSlackBounds",
            L"UIPanel", L"UICanvas", L"UIhandles", L"handles", L"Graphics", L"Label", L"Panel", L"GridLayout",
            L"BorderLayout", L"Applet", L"Integer", L"asin", L"acos", L"atan", L"pow", L"abs", L"math",
            L"string", L"table", L"print", L"type", L"pairs", L"ipairs", L"tostring", L"tonumber", L"select",
            L"setmetatable", L"getmetatable", L"unpack", L"require", L"os", L"io", L"error", L"assert", L"pcall"};
}

// The globals of a browser page. A script's global variable of such a name is the window's own
// property: assigning "location" leaves the page, "name" keeps only a text, "top" cannot be
// assigned at all.
std::vector<const wchar_t*> BrowserGlobalNames()
{
    return {L"window", L"document", L"location", L"navigator", L"history", L"screen", L"console", L"name",
            L"status", L"self", L"top", L"parent", L"frames", L"opener", L"origin", L"closed", L"length",
            L"event", L"external", L"globalThis", L"alert", L"confirm", L"prompt", L"open", L"close", L"focus",
            L"blur", L"stop", L"find", L"setInterval", L"setTimeout", L"clearInterval", L"clearTimeout",
            L"isNaN", L"isFinite", L"parseInt", L"parseFloat", L"escape", L"unescape", L"Object", L"Boolean",
            L"Date", L"JSON", L"RegExp", L"Error", L"Function", L"Symbol", L"Promise", L"Map", L"Set", L"Image",
            L"Option", L"Audio", L"performance", L"crypto", L"localStorage", L"sessionStorage", L"fetch"};
}

// The runtimes' words for the values that are not finite (decision of the app texts: never the
// C library's "inf" or "nan", nor a large finite stand-in).
std::wstring AppNonFiniteText(const KRReal& value)
{
    if (value.kind == KRReal::PlusInfinity)
        return L"infinity";
    if (value.kind == KRReal::MinusInfinity)
        return L"(-infinity)";
    return L"indeterminate";
}
} // namespace

void ExcludeAppWords(CodeIdentifiers& identifiers)
{
    for (const auto* words : {&CReservedWords(), &JavaReservedWords(), &LuaReservedWords()})
        for (const wchar_t* word : *words)
            identifiers.Exclude(word);
    for (const auto& names : {AppRuntimeNames(), AppProgramNames(), BrowserGlobalNames()})
        for (const wchar_t* word : names)
            identifiers.Exclude(word);
}

std::wstring AppIdentifier(const std::wstring& spelling)
{
    CodeIdentifiers identifiers;
    ExcludeAppWords(identifiers);
    return identifiers.Identifier(spelling);
}

// ---------------------------------------------------------------------------------------
// JavaAppletCodeGenerator

JavaAppletCodeGenerator::JavaAppletCodeGenerator()
{
    SetSafePower(true);
    ExcludeAppWords(Identifiers());
}

std::wstring JavaAppletCodeGenerator::NonFiniteText(const KRReal& value)
{
    return AppNonFiniteText(value);
}

void JavaAppletCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    // A value exported as a function would be a method nested in the recompute method, which
    // Java does not allow; the applet draws nothing that calls one (it draws no arcs).
    SymScalarList assigned;
    for (const SymScalar& output : outputs)
        if (!dynamic_cast<RVIntermediateVariableForFunctionExport*>(output.Node()))
            assigned.Append(output);
    WriteOutputAssignments(assigned, *this, L";", w);
    w.AddLine(L"}");
}

void JavaAppletCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    if (dynamic_cast<RVIntermediateVariableForFunctionExport*>(intermediate.Node()))
        return;
    JavaCodeGenerator::WriteAssignment(intermediate, w);
}

void JavaAppletCodeGenerator::WriteParameterListClose(IndentWriter& w)
{
    w.AddLine(L")");
}

// ---------------------------------------------------------------------------------------
// JavaScriptAppletCodeGenerator

JavaScriptAppletCodeGenerator::JavaScriptAppletCodeGenerator()
{
    SetSafePower(true);
    ExcludeAppWords(Identifiers());
}

std::wstring JavaScriptAppletCodeGenerator::NonFiniteText(const KRReal& value)
{
    return AppNonFiniteText(value);
}

void JavaScriptAppletCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs,
                                                      IndentWriter& w)
{
    WriteOutputAssignments(outputs, *this, L";", w);
    w.AddLine(L"}");
}

void JavaScriptAppletCodeGenerator::WriteParameterListClose(IndentWriter& w)
{
    w.AddLine(L")");
}

// ---------------------------------------------------------------------------------------
// LuaAppletCodeGenerator

std::wstring LuaAppletCodeGenerator::NonFiniteText(const KRReal& value)
{
    return AppNonFiniteText(value);
}

LuaAppletCodeGenerator::LuaAppletCodeGenerator()
{
    SetMathLibraryPrefix(true);
    ExcludeAppWords(Identifiers());
}

void LuaAppletCodeGenerator::WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs,
                                                IndentWriter& w)
{
    if (inAuxiliaryFunction)
    {
        CodeGenerator::WriteParameterList(parameters, outputs, w);
        return;
    }
    // Without parameters the opening closed the list itself: a second ")" would not parse.
    CloseOpenParameterList(w);
}

void LuaAppletCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                                     IndentWriter& w)
{
    if (inAuxiliaryFunction)
    {
        LuaCodeGenerator::WriteProcedureBodyStart(outputs, intermediates, w);
        return;
    }
    CodeGenerator::WriteProcedureBodyStart(outputs, intermediates, w);
}

void LuaAppletCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    WriteOutputAssignments(outputs, *this, L"", w);
    w.AddLine(L"end");
}

void LuaAppletCodeGenerator::WriteParameterListClose(IndentWriter& w)
{
    w.AddLine(L")");
}

// ---------------------------------------------------------------------------------------
// JavaScriptNoMathCodeGenerator

JavaScriptNoMathCodeGenerator::JavaScriptNoMathCodeGenerator() = default;

std::wstring JavaScriptNoMathCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return CodeGenerator::UnaryFunctionName(node);
}
