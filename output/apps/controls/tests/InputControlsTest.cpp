#include <gtest/gtest.h>

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRName.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/HandleInputUIElements.h"
#include "output/apps/controls/MechanicsUIElements.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/AppGenerators.h"

#include <cstdint>
#include <functional>
#include <vector>

// The input factories of the app model: which control each makes, what it stores in which
// field, the names the generated programs know it by, and the order of the input list.

namespace file_InputControlsTest {

using namespace algebra_building;

// A stand-in engine object: only its address is used.
const gobject* EngineKey(int i)
{
    return reinterpret_cast<const gobject*>(static_cast<std::uintptr_t>(0x2000 + 16 * i));
}

template <class Control>
Control* Last(const UIElementList& list)
{
    auto* control = dynamic_cast<Control*>(list.At(list.Count() - 1));
    EXPECT_NE(control, nullptr);
    return control;
}

// Both the kind and the value of two extended reals.
void ExpectReal(const KRReal& actual, double expected, const char* field)
{
    SCOPED_TRACE(field);
    EXPECT_EQ(actual.kind, KRReal::Finite);
    EXPECT_EQ(actual.value, expected);
}

TEST(InputControlsTest, EachInputIsKnownByItsIdTagAndLabel)
{
    const SymScalar v = Var(L"v", 2);
    struct Case
    {
        const char* name;
        std::function<void(AppletModel&)> add;
        const wchar_t* id;
        const wchar_t* htmlId;
        const wchar_t* label;
        int numberFormat;
    };
    // The factories that take a label show it; the timer and the random value keep the
    // variable's text. Only the slider's page id differs from its element id.
    const std::vector<Case> cases{
        {"slider", [&](AppletModel& m) { m.AddSliderInput(v, 0, 10, 2, L"Speed", 1, 4, 0x23); }, L"UIv", L"UIINUIv",
         L"Speed", 0x23},
        {"advance button", [&](AppletModel& m) { m.AddAdvanceButtonInput(v, 0, 10, 2, L"Next", 0); }, L"UIv", L"UIv",
         L"Next", 5},
        {"timer", [&](AppletModel& m) { m.AddTimerInput(v, 0, 10, 2, 1, 60, 3, 8); }, L"UIv", L"UIv", L"v", 3},
        {"text box", [&](AppletModel& m) { m.AddTextInput(v, L"Mass", 2.5, 4); }, L"UIv", L"UIv", L"Mass", 4},
        {"media controls", [&](AppletModel& m) { m.AddMediaControlsInput(v, 0, 10, L"Step"); }, L"UIv", L"UIv",
         L"Step", 5},
        {"random value", [&](AppletModel& m) { m.AddRandomInput(v, 0, 10, 2, 6, 1); }, L"UIv", L"UIv", L"v", 6},
        {"draggable point",
         [&](AppletModel& m) { m.AddDraggablePointInput(v, 0, 10, 2, 4, nullptr, nullptr, nullptr); }, L"UIv", L"UIv",
         L"v", 5},
    };
    AppletModel model;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.add(model);
        const UIElement* control = model.inputs.At(model.inputs.Count() - 1);
        EXPECT_EQ(control->elementId, c.id);
        EXPECT_EQ(control->GetHtmlId(), c.htmlId);
        EXPECT_EQ(control->label, c.label);
        EXPECT_EQ(control->numberFormat, c.numberFormat);
        EXPECT_EQ(control->kind, ElementKind::Scalar);
        EXPECT_NE(dynamic_cast<const InputScalarUIElement*>(control), nullptr);
        EXPECT_EQ(dynamic_cast<const ScalarUIElement*>(control)->scalar.Node(), v.Node());
    }
    // Every input in creation order, no output.
    EXPECT_EQ(model.inputs.Count(), static_cast<int>(cases.size()));
    EXPECT_EQ(model.outputs.Count(), 0);
    EXPECT_NE(dynamic_cast<SliderInputScalarUIElement*>(model.inputs.At(0)), nullptr);
    EXPECT_NE(dynamic_cast<DraggablePointProportionalScalarUIElement*>(model.inputs.At(6)), nullptr);
}

TEST(InputControlsTest, RangeInputsStoreTheirValuesInTheirOrder)
{
    // The variable's current value is 3; the factories are given other values where they
    // take one, so it shows which field comes from where.
    const SymScalar v = Var(L"v", 3);
    AppletModel model;

    model.AddSliderInput(v, KRReal(-1.5), KRReal(8), KRReal(2), L"", SliderAnimationMode::OncePingPong, 6, 5);
    const auto* slider = Last<SliderInputScalarUIElement>(model.inputs);
    ExpectReal(slider->maximum, 8, "slider maximum");
    ExpectReal(slider->minimum, -1.5, "slider minimum");
    ExpectReal(slider->value, 2, "slider value");
    EXPECT_EQ(slider->duration, 6);
    EXPECT_EQ(slider->mode, SliderAnimationMode::OncePingPong);

    // The factories store the range as given: a value outside it is the driver's affair.
    model.AddAdvanceButtonInput(v, KRReal(0), KRReal(1), KRReal(5), L"", SliderAnimationMode::Continuous);
    const auto* button = Last<AdvanceButtonUIElement>(model.inputs);
    ExpectReal(button->maximum, 1, "button maximum");
    ExpectReal(button->minimum, 0, "button minimum");
    ExpectReal(button->value, 5, "button value");
    EXPECT_EQ(button->style, SliderAnimationMode::Continuous);

    model.AddTimerInput(v, KRReal(0), KRReal(12), KRReal(4), SliderAnimationMode::ContinuousPingPong, 60, 5, 8);
    const auto* timer = Last<TimerInputScalarUIElement>(model.inputs);
    ExpectReal(timer->maximum, 12, "timer maximum");
    ExpectReal(timer->minimum, 0, "timer minimum");
    ExpectReal(timer->value, 4, "timer value");
    EXPECT_EQ(timer->period, 60);
    EXPECT_EQ(timer->sweep, SliderAnimationMode::ContinuousPingPong);
    EXPECT_EQ(timer->clockSource, 8);

    model.AddTextInput(v, L"", KRReal(2.5), 5);
    ExpectReal(Last<TextInputScalarUIElement>(model.inputs)->value, 2.5, "text value");

    // The media controls start at the variable's current value.
    model.AddMediaControlsInput(v, KRReal(1), KRReal(9), L"");
    const auto* media = Last<MediaControlsUIElement>(model.inputs);
    ExpectReal(media->maximum, 9, "media maximum");
    ExpectReal(media->minimum, 1, "media minimum");
    ExpectReal(media->value, 3, "media value");

    model.AddRandomInput(v, KRReal(0), KRReal(10), KRReal(2), 5, KRReal(1));
    const auto* random = Last<RandomInputScalarUIElement>(model.inputs);
    ExpectReal(random->maximum, 10, "random maximum");
    ExpectReal(random->minimum, 0, "random minimum");
    ExpectReal(random->value, 2, "random value");
    ExpectReal(random->step, 1, "random step");
}

TEST(InputControlsTest, ADraggablePointWidensItsRangeToItsValue)
{
    struct Case
    {
        const char* name;
        double value, minimum, maximum;
        double storedMinimum, storedMaximum;
    };
    for (const Case& c : std::vector<Case>{{"above the range: no halves", 7, 0, 5, 0, 7},
                                           {"below the range", -2, 0, 5, -2, 5},
                                           {"inside the range", 3, 0, 5, 0, 5},
                                           {"on a limit", 5, 0, 5, 0, 5}})
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        auto* dragged = new SymScalarAppletGeometryPoint(Var(L"px"), Var(L"py"));
        auto* path = new SymScalarAppletGeometryPoint(Var(L"ax"), Var(L"ay"));
        auto* second = new SymScalarAppletGeometryPoint(Var(L"bx"), Var(L"by"));
        model.objects.Add(dragged);
        model.objects.Add(path);
        model.objects.Add(second);
        const SymScalar s = Var(L"s", c.value);
        model.AddDraggablePointInput(s, KRReal(c.minimum), KRReal(c.maximum), KRReal(c.value), KRReal(3), dragged,
                                     path, second);
        EXPECT_TRUE(dragged->draggable);
        EXPECT_FALSE(path->draggable);
        EXPECT_FALSE(second->draggable);
        const auto* control = Last<DraggablePointProportionalScalarUIElement>(model.inputs);
        EXPECT_EQ(control->handlePoint, dragged);
        EXPECT_EQ(control->path, path);
        EXPECT_EQ(control->secondPoint, second);
        ExpectReal(control->pointSize, 3, "handle size");
        ExpectReal(control->value, c.value, "value");
        ExpectReal(control->minimum, c.storedMinimum, "minimum");
        ExpectReal(control->maximum, c.storedMaximum, "maximum");
        EXPECT_EQ(control->elementId, L"UIs");
    }
}

// A dragged object that is no app point is not marked, and the control keeps no handle point
// rather than a point of the wrong class.
TEST(InputControlsTest, ADraggedObjectThatIsNoPointIsNotMarked)
{
    AppletModel model;
    auto* path = new SymScalarAppletGeometryPoint(Var(L"ax"), Var(L"ay"));
    model.objects.Add(path);
    struct Shape : AppletGeometryObject
    {
        void WriteJavaScriptDraw(IndentWriter&, const std::wstring&) override {}
        void WriteLuaDraw(IndentWriter&, const std::wstring&) override {}
    };
    auto* shape = new Shape;
    model.objects.Add(shape);
    model.AddDraggablePointInput(Var(L"s", 1), KRReal(0), KRReal(2), KRReal(1), KRReal(3), shape, path, nullptr);
    const auto* control = Last<DraggablePointProportionalScalarUIElement>(model.inputs);
    EXPECT_EQ(control->handlePoint, nullptr);
    EXPECT_EQ(control->path, path);
    EXPECT_EQ(control->secondPoint, nullptr);
    EXPECT_FALSE(path->draggable);
}

TEST(InputControlsTest, AFunctionBoxIsNamedAfterItsFunction)
{
    const SymScalar x = Var(L"x", 0.5);
    const SymFunction f(new SymGenericFunction(KRName(L"f"), SymFunction(), 0));
    const SymScalar application(new FunctionApplication(f, x));
    AppletModel model;
    model.AddFunctionTextInput(application, L"f(x) =", true, 7);
    model.AddFunctionTextInput(Var(L"g"), L"g", false, 5);

    const auto* box = dynamic_cast<FunctionTextInputScalarUIElement*>(model.inputs.At(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->elementId, L"UIFf");
    EXPECT_EQ(box->GetHtmlId(), L"UIFf");
    EXPECT_EQ(box->GetValueName(), L"f");
    EXPECT_EQ(box->Application(), FunctionApplication::From(application.Node()));
    EXPECT_EQ(box->label, L"f(x) =");
    EXPECT_TRUE(box->bodyMode);
    EXPECT_EQ(box->numberFormat, 7);
    ExpectReal(box->value, 0, "value");

    // Over a plain variable the box is named as every other scalar control.
    const auto* plain = dynamic_cast<FunctionTextInputScalarUIElement*>(model.inputs.At(1));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Application(), nullptr);
    EXPECT_EQ(plain->elementId, L"UIFg");
    EXPECT_FALSE(plain->bodyMode);

    // A function name that is no identifier becomes one.
    const SymFunction odd(new SymGenericFunction(KRName(L"h\"</script>"), SymFunction(), 0));
    model.AddFunctionTextInput(SymScalar(new FunctionApplication(odd, x)), L"h", false, 5);
    const std::wstring id = model.inputs.At(2)->elementId;
    EXPECT_EQ(id.find_first_not_of(L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
              std::wstring::npos)
        << id.size();
    EXPECT_EQ(id.rfind(L"UIF", 0), 0u);
}

TEST(InputControlsTest, ADragHandleHoldsItsVectorPointAndSize)
{
    const SymScalar x = Var(L"x1", 1), y = Var(L"y1", 2);
    AppletModel model;
    model.AddDragHandleInput(SymVector(x, y), KRReal(4), EngineKey(1));
    model.AddDragHandleInput(SymVector(y, x), KRReal(2), nullptr);
    const auto* handle = dynamic_cast<DragHandleInputUIElement*>(model.inputs.At(0));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->kind, ElementKind::DragHandle);
    EXPECT_EQ(handle->elementId, L"UIvecx1_y1");
    EXPECT_EQ(handle->GetHtmlId(), L"UIvecx1_y1");
    EXPECT_EQ(handle->vector.GetX().Node(), x.Node());
    EXPECT_EQ(handle->vector.GetY().Node(), y.Node());
    EXPECT_EQ(handle->pointObject, EngineKey(1));
    ExpectReal(handle->pointSize, 4, "point size");
    EXPECT_EQ(model.inputs.At(1)->elementId, L"UIvecy1_x1");
    EXPECT_EQ(dynamic_cast<DragHandleInputUIElement*>(model.inputs.At(1))->pointObject, nullptr);
}

TEST(InputControlsTest, MechanicsControlsNameTheSimulatedCoordinate)
{
    const SymScalar b = Var(L"b", 2), a = Var(L"a", 1), w = Var(L"w", 3);
    const SymScalar position = Evaluated(Sum({b, a}));
    const SymScalar acceleration = Evaluated(Product({Int(2), b}));
    AppletModel model;
    model.AddDefinedVelocityInput(position, w, w, acceleration, true);
    model.AddFreeAccelerationOutput(position, acceleration, L"vel_a", false);
    model.AddFreeAccelerationOutput(Int(4), acceleration, L"vel", false);

    ASSERT_EQ(model.inputs.Count(), 1);
    const auto* driven = dynamic_cast<MechanicsDefinedVelocityScalarUIElement*>(model.inputs.At(0));
    ASSERT_NE(driven, nullptr);
    // The position's first variable in canonical order.
    EXPECT_EQ(driven->positionName, L"a");
    EXPECT_EQ(driven->velocityName, L"w");
    // Label and id come from the velocity, before the scalar becomes the velocity variable.
    EXPECT_EQ(driven->elementId, L"UIw");
    EXPECT_EQ(driven->label, L"w");
    EXPECT_TRUE(driven->inDegrees);
    EXPECT_FALSE(driven->absorbed);
    EXPECT_EQ(driven->positionScalar.Node(), position.Node());
    EXPECT_EQ(driven->velocitySource.Node(), w.Node());
    const auto* velocity = RVIntermediateVariable::From(driven->scalar.Node());
    ASSERT_NE(velocity, nullptr);
    EXPECT_EQ(Text(velocity->Variable()), L"w");
    EXPECT_EQ(velocity->Definition().Node(), w.Node());
    EXPECT_EQ(velocity->Variable().CachedValue().value, 3);
    const auto* accelerationVariable = RVIntermediateVariable::From(driven->accelerationVariable.Node());
    ASSERT_NE(accelerationVariable, nullptr);
    EXPECT_EQ(Text(accelerationVariable->Variable()), L"acc_a");
    EXPECT_EQ(accelerationVariable->Definition().Node(), acceleration.Node());
    EXPECT_EQ(accelerationVariable->Variable().CachedValue().value, 4);

    ASSERT_EQ(model.outputs.Count(), 2);
    const auto* free = dynamic_cast<MechanicsFreeAccelerationScalarUIElement*>(model.outputs.At(0));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->positionName, L"a");
    EXPECT_EQ(free->velocityName, L"vel_a");
    EXPECT_FALSE(free->inDegrees);
    EXPECT_TRUE(free->initialVelocity.IsZero());
    const auto* freeAcceleration = RVIntermediateVariable::From(free->scalar.Node());
    ASSERT_NE(freeAcceleration, nullptr);
    EXPECT_EQ(Text(freeAcceleration->Variable()), L"acc_a");
    EXPECT_EQ(freeAcceleration->Definition().Node(), acceleration.Node());
    // A position without a variable is "var".
    EXPECT_EQ(dynamic_cast<MechanicsFreeAccelerationScalarUIElement*>(model.outputs.At(1))->positionName, L"var");
    // The model collects the acceleration variable as the output's value.
    SymScalarList values;
    model.CollectOutputExpressions(values);
    ASSERT_EQ(values.Count(), 2);
    EXPECT_EQ(values.CopyAt(0).Node(), free->scalar.Node());
}
// A control names its variable as the generated recompute code of every app does, also when
// the name is a keyword of one app language, a runtime's name or no identifier at all: the
// control writes what the code assigns.
TEST(InputControlsTest, AControlAndEveryAppsCodeSpellAVariableAlike)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* spelled;
    };
    const Case cases[] = {
        {L"end", L"end_2"},          // Lua's keyword, kept out of every app
        {L"wrld", L"wrld_2"},        // the apps' world box
        {L"function", L"function_2"}, // JavaScript's keyword
        {L"x'", L"x_prime"},         // no identifier
        {L"\u03C9", L"omega"},      // a Greek letter, spelled out
        {L"speed", L"speed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const SymScalar variable = Var(c.name, 2);
        const TextInputScalarUIElement control(variable, KRReal(2), 5);
        EXPECT_EQ(control.GetValueName(), c.spelled);
        EXPECT_EQ(control.elementId, std::wstring(L"UI") + c.spelled);
        JavaAppletCodeGenerator java;
        JavaScriptAppletCodeGenerator script;
        LuaAppletCodeGenerator lua;
        for (CodeGenerator* generator : std::initializer_list<CodeGenerator*>{&java, &script, &lua})
            EXPECT_EQ(generator->CodeText(variable), control.GetValueName());
    }
}

// The velocity a coordinate is driven at is known to the script by its variable's code form,
// as the recompute code writes it: a Greek letter spelled out, a keyword renamed.
TEST(InputControlsTest, ADrivenVelocityIsNamedInCodeForm)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* spelled;
    };
    const Case cases[] = {{L"\u03C9", L"omega"}, {L"end", L"end_2"}, {L"w", L"w"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const SymScalar velocity = Var(c.name, 3);
        AppletModel model;
        model.AddDefinedVelocityInput(Var(L"a", 1), velocity, velocity, Int(2), false);
        const auto* driven = dynamic_cast<MechanicsDefinedVelocityScalarUIElement*>(model.inputs.At(0));
        ASSERT_NE(driven, nullptr);
        EXPECT_EQ(driven->velocityName, c.spelled);
        LuaAppletCodeGenerator lua;
        EXPECT_EQ(lua.CodeText(velocity), driven->velocityName);
    }
}
} // namespace file_InputControlsTest
