// The members of AppletModel that make the app's controls (declared with the model in
// output/apps/model/AppletModel.h, defined here beside the control classes).
//
// Outputs. The driver hands over the document's own result wrapped in an intermediate value
// named after the output; the generated program needs the output's intermediate values under
// names of their own ("OUT" + the output's number after each, "_OUT" + it for a vector's), so
// that two outputs never define one name twice. The renaming walks rewrite intermediate values
// in place, and the document's results share theirs with every expression built on them, so
// the walks run on a deep copy that shares no node with the document (through the object-graph
// form; outputs hold no function-export values, which that form leaves out). A copy that cannot
// be made becomes an error leaf, never the document's own graph. A vector's two coordinates are
// copied as one graph and renamed by one walk, so a value both use stays one node with one
// name. The model's outputs hold the copies: exporting again renames fresh copies, and the
// document's texts and its other exports stay as they were.

#include "engine/core/AlgebraCancel.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Simplification.h"
#include "engine/core/SymExpression.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/simplify/IntermediateVariables.h"
#include "output/apps/controls/HandleInputUIElements.h"
#include "output/apps/controls/MechanicsUIElements.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"

#include <initializer_list>

namespace file_AppletModelControls {

// Both coordinates replaced by one deep copy of the two; false, and error leaves, when the
// graph cannot be written or read back.
bool DeepCopyTogether(SymScalar& x, SymScalar& y)
{
    const SymExpression both{SymVector(x, y)};
    RefCountHandle<KRBufObject> buffer;
    try
    {
        buffer = both.WriteToBuffer();
    }
    catch (const AlgebraException&)
    {
        // Nested too deep for the form: no copy.
    }
    SymExpression copy;
    const SymVector* vector = nullptr;
    if (buffer && copy.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength())))
        vector = dynamic_cast<const SymVector*>(copy.Object());
    if (!vector)
    {
        x = SymScalar(new RVError());
        y = SymScalar(new RVError());
        return false;
    }
    x = vector->GetX();
    y = vector->GetY();
    return true;
}

// One walk over all the values, so a node they share is renamed once.
void AppendToIntermediateNames(std::initializer_list<SymScalar*> values, const std::wstring& suffix,
                               bool mathematica)
{
    if (mathematica)
    {
        AppendToMathematicaIVNameFunctional walk(suffix);
        for (SymScalar* value : values)
            walk.Apply(*value);
    }
    else
    {
        AppendToJavaIVNameFunctional walk(suffix);
        for (SymScalar* value : values)
            walk.Apply(*value);
    }
}

// The definition of the output's wrapping intermediate value simplified again and stored back:
// the partial stage 1 (small-definition and cost thresholds 2) under assumptions. A value
// that is not wrapped stays as it is.
void SimplifyDefinitionAgain(const SymScalar& output)
{
    RVIntermediateVariable* wrapper = output.Node() ? RVIntermediateVariable::From(output.Node()) : nullptr;
    if (!wrapper)
        return;
    SimplifyOptions options;
    options.smallSize = 2;
    options.maxCost = 2;
    options.full = 0;
    options.flags = 1;
    options.mode = 1;
    const SymExpression simplified = SymExpression(wrapper->Definition()).Simplify(options);
    if (const SymScalar* definition = ScalarIn(simplified))
        wrapper->SetDefinition(*definition);
}

} // namespace file_AppletModelControls

using namespace file_AppletModelControls;

void AppletModel::AddSliderInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                                 const KRReal& value, const std::wstring& label, int mode, int duration,
                                 int numberFormat)
{
    auto* slider = new SliderInputScalarUIElement(variable, minimum, maximum, value, mode, duration, numberFormat);
    slider->label = label;
    inputs.Append(slider);
}

void AppletModel::AddAdvanceButtonInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                                        const KRReal& value, const std::wstring& label, int mode)
{
    auto* button = new AdvanceButtonUIElement(variable, minimum, maximum, value, mode);
    button->label = label;
    inputs.Append(button);
}

void AppletModel::AddTimerInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                                const KRReal& value, int mode, int duration, int numberFormat, int timerStyle)
{
    inputs.Append(
        new TimerInputScalarUIElement(variable, minimum, maximum, value, mode, duration, numberFormat, timerStyle));
}

void AppletModel::AddTextInput(const SymScalar& variable, const std::wstring& label, const KRReal& value,
                               int numberFormat)
{
    auto* text = new TextInputScalarUIElement(variable, value, numberFormat);
    text->label = label;
    inputs.Append(text);
}

void AppletModel::AddMediaControlsInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                                        const std::wstring& label)
{
    auto* media = new MediaControlsUIElement(variable, minimum, maximum);
    media->label = label;
    inputs.Append(media);
}

void AppletModel::AddRandomInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                                 const KRReal& value, int numberFormat, const KRReal& step)
{
    inputs.Append(new RandomInputScalarUIElement(variable, minimum, maximum, value, numberFormat, step));
}

void AppletModel::AddDraggablePointInput(const SymScalar& variable, KRReal minimum, KRReal maximum,
                                         const KRReal& value, const KRReal& handleSize, AppletGeometryObject* point,
                                         AppletGeometryObject* path, AppletGeometryObject* secondPoint)
{
    if (auto* appPoint = dynamic_cast<AppletGeometryPoint*>(point))
        appPoint->draggable = true;
    // The handle's range must hold the point's value; no margin is added.
    if (value < minimum)
        minimum = value;
    if (maximum < value)
        maximum = value;
    inputs.Append(new DraggablePointProportionalScalarUIElement(variable, value, minimum, maximum, point, path,
                                                                secondPoint, handleSize));
}

void AppletModel::AddFunctionTextInput(const SymScalar& function, const std::wstring& label, bool multiline,
                                       int numberFormat)
{
    auto* box = new FunctionTextInputScalarUIElement(function, multiline, numberFormat);
    box->label = label;
    inputs.Append(box);
}

void AppletModel::AddDragHandleInput(const SymVector& coordinates, const KRReal& handleSize,
                                     const gobject* enginePoint)
{
    inputs.Append(new DragHandleInputUIElement(coordinates, handleSize, enginePoint));
}

void AppletModel::AddDefinedVelocityInput(const SymScalar& position, const SymScalar& velocity,
                                          const SymScalar& velocitySource, const SymScalar& acceleration,
                                          bool inDegrees)
{
    inputs.Append(new MechanicsDefinedVelocityScalarUIElement(position, velocity, velocitySource, acceleration,
                                                              inDegrees));
}

void AppletModel::AddFreeAccelerationOutput(const SymScalar& position, const SymScalar& acceleration,
                                            const std::wstring& velocityName, bool inDegrees)
{
    outputs.Append(new MechanicsFreeAccelerationScalarUIElement(position, acceleration, velocityName, inDegrees));
}

void AppletModel::AddScalarOutput(const SymScalar& expression, const std::wstring& label, int numberFormat,
                                  bool button, bool mathematica)
{
    SymScalar value = expression;
    value.DeepCopy();
    AppendToIntermediateNames({&value}, L"OUT" + std::to_wstring(outputs.Count()), mathematica);
    if (!mathematica)
        SimplifyDefinitionAgain(value);
    TextOutputScalarUIElement* output =
        button ? new ButtonControlledTextOutputScalarUIElement(value) : new TextOutputScalarUIElement(value, this);
    output->numberFormat = numberFormat;
    output->label = label;
    outputs.Append(output);
}

void AppletModel::AddVectorOutput(const SymVector& vector, const std::wstring& label, int numberFormat, bool button,
                                  bool mathematica)
{
    SymScalar x = vector.GetX(), y = vector.GetY();
    DeepCopyTogether(x, y);
    AppendToIntermediateNames({&x, &y}, L"_OUT" + std::to_wstring(outputs.Count()), mathematica);
    if (!mathematica)
    {
        SimplifyDefinitionAgain(x);
        SimplifyDefinitionAgain(y);
    }
    const SymVector value(new SymCartesianVector(x, y));
    TextOutputVectorUIElement* output = button ? new ButtonControlledTextOutputVectorUIElement(value, numberFormat)
                                               : new TextOutputVectorUIElement(value, numberFormat, this);
    output->label = label;
    outputs.Append(output);
}
