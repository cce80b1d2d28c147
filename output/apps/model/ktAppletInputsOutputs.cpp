// The members of the app generation driver that choose the app's controls: which variables
// become inputs and which results outputs, in which order and with which values.
//
// The input records of the JavaScript and Lua targets carry indices and engine objects that the
// export dialog sets and the document file does not keep: an index may point past the arrays,
// and an object may be gone once undo has rebuilt the engine. An index is checked against its
// array and an object is compared with the engine objects of the document's items before it is
// followed; a record failing either makes no control.

#include "output/apps/model/ktAppletGeneratorVisitor.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/model/ktDoc.h"
#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/VariableArray.h"
#include "engine/symgeom/SymbolicContext.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletModel.h"

#include <set>

namespace
{
bool InArray(int index, int count)
{
    return index >= 0 && index < count;
}

// The kind of math values, whose number format the controls show.
constexpr ktDisplayKind kMathValueKind = 16;
// The fixed choices of the Java applet and Mathematica targets.
constexpr int kFixedSliderMode = 1;
constexpr int kFixedSliderDuration = 4;
constexpr int kFixedNumberFormat = 5;

// The engine objects of the document's items, compared by address only.
struct LiveEngineObjects : ktItemVisitor
{
    std::set<const gobject*> objects;
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
    {
        if (const gobject* object = item.GetEngineObject().Get())
            objects.insert(object);
    }
};

SymScalar Intermediate(const std::wstring& name, const SymScalar& definition, Corvane& engine)
{
    SymScalar variable(new RVIntermediateVariable(name, definition));
    engine.ConsolidateVariables(variable);
    return variable;
}
} // namespace

void ApplyAppRangeRule(KRReal& minimum, KRReal& maximum, const KRReal& value)
{
    const KRReal half = fabs(value * KRReal(0.5));
    if (minimum > value)
        minimum = value - half;
    if (maximum < value)
        maximum = value + half;
    if (minimum == maximum)
        maximum = minimum + KRReal(1.0);
}

int AppAnimationModeCode(int animationMode)
{
    switch (animationMode)
    {
    case 1: return 1;
    case 2: return 2;
    case 3: return 0;
    default: return 3;
    }
}

void ktAppletGeneratorVisitor::AddOutputs()
{
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine || !model)
        return;
    ktResultMap first, second;
    std::map<std::wstring, ktDisplayProperties> properties;
    document->GetAllPotentialAppOutputs(first, second, properties);
    engine->Context().UpdateNumericValues();
    for (const ktResultMap* outputs : {&first, &second})
        for (const auto& [name, result] : *outputs)
        {
            const auto found = properties.find(name);
            AddOutput(name, result, found != properties.end() ? found->second : ktDisplayProperties());
        }
}

void ktAppletGeneratorVisitor::AddOutput(const std::wstring& name, const ktResult& result,
                                         const ktDisplayProperties& properties)
{
    Corvane* engine = document ? document->GetEngine() : nullptr;
    ktExportVariableSettings record;
    if (!engine || !model || !settings.FindOutputSettings(name, record) || !record.shown)
        return;
    const std::wstring label = record.label.ToStdWstring();
    const int format = properties.GetNumberFormat(kMathValueKind);
    const bool button = record.uiType == ktExportUIType::kShowHideButton;
    const bool mathematica = targetCode == 1;
    const ktValue value = result.GetValue();
    const SymExpression expression = value.GetExpression(0);
    if (expression.IsEmpty())
        return;
    const int kind = expression.Object()->Kind();
    if (kind == SymKind::Scalar)
    {
        SymScalar definition = expression.Object()->AsScalar();
        if (value.GetMode() == 1 && GetDefaultAngleMode() == 1)
            definition = RadiansToDegrees(definition);
        model->AddScalarOutput(Intermediate(name, definition, *engine), label, format, button, mathematica);
    }
    else if (kind == SymKind::Vector || kind == SymKind::Point)
    {
        // The coordinates' names are built on the output's name as code spells it: a name
        // with a subscript would swallow a suffix added to its own text.
        const std::wstring spelled = KRName(name).Name().AsC();
        const SymVector vector = expression.Object()->AsVector();
        const SymVector outputs(Intermediate(spelled + L"_X", vector.GetX(), *engine),
                                Intermediate(spelled + L"_Y", vector.GetY(), *engine));
        model->AddVectorOutput(outputs, label, format, button, mathematica);
    }
}

void ktAppletGeneratorVisitor::AddVariableInputs()
{
    if (!document || !model)
        return;
    VariableArray variables;
    document->GetEngineVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
    {
        const auto found = settings.inputs.find(wxString(variables.GetName(i).AsString()));
        if (found == settings.inputs.end() || !found->second.shown)
            continue;
        const ktExportVariableSettings& record = found->second;
        const std::wstring label = record.label.ToStdWstring();
        const SymScalar symbol = variables.GetVariable(i);
        const KRReal value = symbol.CachedValue();
        KRReal minimum(0.0), maximum(0.0);
        switch (record.uiType)
        {
        case ktExportUIType::kSlider:
            variables.GetRange(i, minimum, maximum);
            ApplyAppRangeRule(minimum, maximum, value);
            model->AddSliderInput(symbol, minimum, maximum, value, label, kFixedSliderMode, kFixedSliderDuration,
                                  kFixedNumberFormat);
            break;
        case ktExportUIType::kAdvanceButton:
            variables.GetRange(i, minimum, maximum);
            ApplyAppRangeRule(minimum, maximum, value);
            model->AddAdvanceButtonInput(symbol, minimum, maximum, value, label, kFixedSliderMode);
            break;
        case ktExportUIType::kTextBox: model->AddTextInput(symbol, label, value, kFixedNumberFormat); break;
        default: break;
        }
    }
}

void ktJavaScriptGeneratorVisitor::AddVariableInputs()
{
    if (!document || !model)
        return;
    VariableArray variables;
    document->GetEngineVariables(variables);
    for (const auto& [key, record] : settings.inputs)
    {
        if (!record.shown || !InArray(record.variableIndex, variables.Count()))
            continue;
        const std::wstring label = record.label.ToStdWstring();
        const SymScalar symbol = variables.GetVariable(record.variableIndex);
        // A name the document does not hold gives a control over a default variable.
        ktVariable variable;
        document->GetVariableContainer().GetVariable(variables.GetName(record.variableIndex).AsString(), variable);
        const KRReal value = variable.value.CachedValue();
        KRReal minimum = variable.minimum, maximum = variable.maximum;
        const int mode = AppAnimationModeCode(variable.animationMode);
        const int format = variable.displayProperties.GetNumberFormat(kMathValueKind);
        switch (record.uiType)
        {
        case ktExportUIType::kSlider:
            ApplyAppRangeRule(minimum, maximum, value);
            model->AddSliderInput(symbol, minimum, maximum, value, label, mode, variable.animationDuration, format);
            break;
        case ktExportUIType::kAdvanceButton:
            ApplyAppRangeRule(minimum, maximum, value);
            model->AddAdvanceButtonInput(symbol, minimum, maximum, value, label, mode);
            break;
        case ktExportUIType::kTimer:
            ApplyAppRangeRule(minimum, maximum, value);
            model->AddTimerInput(symbol, minimum, maximum, value, mode, variable.animationDuration, format,
                                 record.timerStyle);
            break;
        case ktExportUIType::kTextBox: model->AddTextInput(symbol, label, value, format); break;
        case ktExportUIType::kMediaControls: model->AddMediaControlsInput(symbol, minimum, maximum, label); break;
        case ktExportUIType::kRandom:
            model->AddRandomInput(symbol, minimum, maximum, value, format, KRReal(1.0));
            break;
        case ktExportUIType::kDragHandle:
        {
            LiveEngineObjects live;
            document->VisitItems(live, true);
            if (!InArray(record.secondVariableIndex, variables.Count()) || !live.objects.count(record.point))
                break;
            model->AddDragHandleInput(SymVector(symbol, variables.GetVariable(record.secondVariableIndex)),
                                      record.handleSize, record.point);
            break;
        }
        case ktExportUIType::kDraggableAlongCurve: AddDraggablePoint(record, symbol, minimum, maximum, value); break;
        default: break;
        }
    }
}

void ktJavaScriptGeneratorVisitor::AddDraggablePoint(const ktExportVariableSettings& record, const SymScalar& symbol,
                                                     const KRReal& minimum, const KRReal& maximum,
                                                     const KRReal& value)
{
    LiveEngineObjects live;
    document->VisitItems(live, true);
    const auto isLive = [&](const gobject* object) { return object && live.objects.count(object) > 0; };
    if (!isLive(record.point) || !isLive(record.path))
        return;
    AppletGeometryObject* point = model->objects.FindByEngineObject(record.point);
    AppletGeometryObject* path = model->objects.FindByEngineObject(record.path);
    AppletGeometryObject* secondPoint = nullptr;
    if (isLive(record.secondPoint))
    {
        secondPoint = model->objects.FindByEngineObject(record.secondPoint);
        if (!secondPoint && record.secondPoint->type_code() == 6)
            secondPoint = model->AddPoint(record.secondPoint);
    }
    if (!point)
        return;
    if (!path)
    {
        switch (const int code = record.path->type_code())
        {
        case 5: path = model->AddCircle(record.path, true); break;
        case 7: path = model->AddInfiniteLine(record.path, true); break;
        case 14:
            if (SymScalarAppletGeometryLineSegment* segment = model->AddLineSegment(record.path, true))
            {
                segment->arrowPlacement = AppletArrow::AtEnd;
                path = segment;
            }
            break;
        case 27: path = model->AddConic(record.path, true); break;
        default:
            if (code == 18 || code == 19 || (code >= 22 && code <= 26))
                path = model->AddCurve(record.path, true);
            break;
        }
    }
    if (!path)
        return;
    if (auto* conic = dynamic_cast<SymScalarAppletGeometryConic*>(path))
        conic->declareParametricForm = true;
    model->AddDraggablePointInput(symbol, minimum, maximum, value, record.handleSize, point, path, secondPoint);
}

void ktJavaScriptGeneratorVisitor::AddFunctionInputs()
{
    if (!document || !model)
        return;
    FunctionArray functions;
    document->GetEngineFunctions(functions);
    for (const auto& [key, record] : settings.inputs)
    {
        if (!record.shown || (record.uiType != ktExportUIType::kFunctionTextBox &&
                              record.uiType != ktExportUIType::kFunctionMultilineTextBox))
            continue;
        if (!InArray(record.variableIndex, functions.Count()))
            continue;
        ktFunctionVariable function;
        document->GetFunctionContainer().GetFunction(functions.GetName(record.variableIndex).AsString(), function);
        model->AddFunctionTextInput(function.value, record.label.ToStdWstring(),
                                    record.uiType == ktExportUIType::kFunctionMultilineTextBox,
                                    function.displayProperties.GetNumberFormat(kMathValueKind));
    }
}
