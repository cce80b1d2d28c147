#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/MechanicsUIElements.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletModel.h"
#include "output/testing/WrittenText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The mechanics controls' fragments of the simulating HTML app: the state lines each writes
// from the index its list hands it, the declarations, the input reads and write-backs, the
// variables the writer must declare for them, and the pairing of a driven coordinate with its
// free motion; and that they own no entry of the Lua control table.

namespace file_MechanicsControlsTest
{
using namespace algebra_building;
using namespace outputtesting;

MechanicsDefinedVelocityScalarUIElement* Driven(AppletModel& model)
{
    return dynamic_cast<MechanicsDefinedVelocityScalarUIElement*>(model.inputs.At(model.inputs.Count() - 1));
}

MechanicsFreeAccelerationScalarUIElement* Free(AppletModel& model, int index)
{
    return dynamic_cast<MechanicsFreeAccelerationScalarUIElement*>(model.outputs.At(index));
}

TEST(MechanicsControlsTest, AFreeCoordinateMovesThroughItsTwoEntries)
{
    AppletModel model;
    model.AddFreeAccelerationOutput(Var(L"x", 1), Real(-9.81), L"vx", false);
    const auto* free = Free(model, 0);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetPositionName(), L"x");
    EXPECT_EQ(free->GetVelocityName(), L"vx");
    EXPECT_EQ(free->GetAccelerationName(), L"acc_x");
    const auto* acceleration = RVIntermediateVariable::From(free->scalar.Node());
    ASSERT_NE(acceleration, nullptr);
    EXPECT_EQ(Text(acceleration->Variable()), L"acc_x");

    int count = 0;
    EXPECT_EQ(Written([&](IndentWriter& w) { count = free->WriteJSStoreSimState(w, 2); }),
              L"InternalMechanicsY[2] = x;\nInternalMechanicsY[3] = vx;\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Written([&](IndentWriter& w) { free->WriteJSReadSimState(w, 2); }),
              L"x = InternalMechanicsY[2];\nvx = InternalMechanicsY[3];\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { free->WriteJSStateDerivatives(w, 2); }),
              L"InternalMechanicsDY[2] = vx;\nInternalMechanicsDY[3] = acc_x;\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { free->WriteJSTakeSimStep(w, 2); }),
              L"x = InternalMechanicsDY[2];\nvx = InternalMechanicsDY[3];\n");
    // The integer 0 in code: "0.0".
    EXPECT_EQ(Written([&](IndentWriter& w) { free->WriteJSDeclaration(w); }), L"var vx = 0.0;\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { free->WriteJSResetSimulation(w); }), L"vx = 0.0;\n");
    JavaScriptAppletCodeGenerator generator;
    EXPECT_EQ(free->GetInitialVelocityCode(generator), L"0.0");
}

// The position's rate: the velocity, or in degrees 180 v / pi of it; a coordinate whose
// position has no variable keeps its names but has nothing to move (its name is the script's
// word "var", which no line may assign).
TEST(MechanicsControlsTest, ThePositionsRateAndAPositionWithoutVariables)
{
    struct Case
    {
        const char* name;
        SymScalar position;
        bool inDegrees;
        std::wstring positionName, rate;
        int count;
    };
    const Case cases[] = {{"radians", Var(L"a", 1), false, L"a", L"w", 2},
                          {"degrees", Var(L"a", 1), true, L"a", L"(w*safePow(Math.PI,(-1.0))*180.0)", 2},
                          {"no variable", Int(4), false, L"var", L"w", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        model.AddDefinedVelocityInput(c.position, Var(L"w", 1), Var(L"w", 1), Int(0), c.inDegrees);
        model.AddFreeAccelerationOutput(c.position, Int(0), L"w", c.inDegrees);
        const auto* driven = Driven(model);
        const auto* free = Free(model, 0);
        ASSERT_NE(driven, nullptr);
        ASSERT_NE(free, nullptr);
        for (const SimulatedCoordinate* coordinate : {static_cast<const SimulatedCoordinate*>(driven),
                                                      static_cast<const SimulatedCoordinate*>(free)})
        {
            EXPECT_EQ(coordinate->GetPositionName(), c.positionName);
            EXPECT_EQ(coordinate->GetAccelerationName(), L"acc_" + c.positionName);
            EXPECT_EQ(coordinate->GetPositionRateText(), c.rate);
        }
        for (const UIElementList* list : {&model.inputs, &model.outputs})
        {
            int end = 0;
            const std::wstring text = Written([&](IndentWriter& w) { end = list->WriteJSStateDerivatives(w, 4); });
            EXPECT_EQ(end - 4, c.count);
            if (c.count)
                EXPECT_TRUE(text.starts_with(L"InternalMechanicsDY[4] = " + c.rate + L";\n")) << text;
            else
                EXPECT_EQ(text, L"");
        }
    }
}

// A velocity taken from a number or an expression is read in updateInputs and never assigned;
// one taken from a variable, plain or intermediate, gets the stepped velocity back. The
// velocity goes back as it is in degree mode too: the degrees are the position's only.
TEST(MechanicsControlsTest, TheVelocityIsReadAndWrittenBack)
{
    const SymScalar w = Var(L"w", 1), s = Var(L"s", 3);
    struct Case
    {
        const char* name;
        SymScalar source;
        std::wstring read, writeBack;
    };
    const Case cases[] = {
        {"a number", Int(3), L"w = 3.0;\n", L""},
        {"an expression", Product({Int(2), s}), L"w = (2.0*s);\n", L""},
        {"a plain variable", s, L"w = s;\n", L"s = w;\n"},
        {"an intermediate variable", SymScalar(new RVIntermediateVariable(L"u", Product({Int(2), s}))), L"w = u;\n",
         L"u = w;\n"},
    };
    for (const bool inDegrees : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (inDegrees ? " in degrees" : ""));
            AppletModel model;
            model.AddDefinedVelocityInput(Var(L"a", 0), w, c.source, Product({Int(2), s}), inDegrees);
            const auto* driven = Driven(model);
            ASSERT_NE(driven, nullptr);
            EXPECT_EQ(Written([&](IndentWriter& w) { driven->WriteJSReadInput(w); }), c.read + L"acc_a = (2.0*s);\n");
            EXPECT_EQ(Written([&](IndentWriter& w) { driven->WriteJSTakeSimStep(w, 6); }),
                      L"a = InternalMechanicsDY[6];\nw = InternalMechanicsDY[7];\nw = w;\n" + c.writeBack);
            EXPECT_EQ(Written([&](IndentWriter& w) { driven->WriteJSDeclaration(w); }),
                      L"var w = w;\nvar acc_a = (2.0*s);\n");
        }
    // A velocity defined by an expression cannot be assigned ("(2.0*s) = ..." would stop the
    // whole script): only its named source gets the velocity back.
    AppletModel model;
    model.AddDefinedVelocityInput(Var(L"a", 0), Product({Int(2), s}), s, Int(0), false);
    const auto* driven = Driven(model);
    ASSERT_NE(driven, nullptr);
    const std::wstring velocity = driven->GetVelocityName();
    EXPECT_EQ(Written([&](IndentWriter& w) { driven->WriteJSTakeSimStep(w, 0); }),
              L"a = InternalMechanicsDY[0];\n" + velocity + L" = InternalMechanicsDY[1];\ns = " + velocity + L";\n");
}

// The variables the velocity, the acceleration and the source read, each once, in canonical
// order, for the writer to declare.
TEST(MechanicsControlsTest, TheVariablesTheVelocityLinesRead)
{
    const SymScalar w = Var(L"w", 1), s = Var(L"s", 3), m = Var(L"m", 2);
    AppletModel model;
    model.AddDefinedVelocityInput(Var(L"a", 0), w, Evaluated(Sum({s, w})), Evaluated(Product({m, s})), false);
    SymScalarList dependencies;
    model.inputs.CollectJSDependencies(dependencies);
    std::vector<std::wstring> names;
    for (const SymScalar& variable : dependencies)
        names.push_back(Text(variable));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"m", L"s", L"w"}));
    // The list's nodes are the document's own variables.
    EXPECT_EQ(dependencies.Count(), 3);
}

// In the app's one table a name another variable took first is spelt otherwise; the controls
// follow the table, so the state lines name the variables the recompute function computes.
TEST(MechanicsControlsTest, NamesComeFromTheAppsTable)
{
    AppletModel model;
    const SymScalar taken = Var(L"end_2", 1), end = Var(L"end", 2), position = Var(L"p", 0);
    model.AddTextInput(taken, L"taken", KRReal(1.0), 5);
    model.AddDefinedVelocityInput(position, end, end, Int(0), false);
    const auto* driven = Driven(model);
    ASSERT_NE(driven, nullptr);
    EXPECT_EQ(driven->GetVelocityName(), model.identifiers.ValueName(end));
    EXPECT_NE(driven->GetVelocityName(), model.identifiers.ValueName(taken));
    EXPECT_EQ(Written([&](IndentWriter& w) { driven->WriteJSReadInput(w); }),
              driven->GetVelocityName() + L" = " + model.identifiers.ValueName(end) + L";\nacc_p = 0.0;\n");
}

// The pairing pass no writer runs: a driven coordinate that also moves freely gives the free
// motion its velocity and name and stops holding state of its own, while its input reads stay.
TEST(MechanicsControlsTest, MergingWithTheFreeMotionOfTheSameCoordinate)
{
    const SymScalar x = Var(L"x", 1), y = Var(L"y", 2), w = Var(L"w", 5);
    AppletModel model;
    model.AddDefinedVelocityInput(x, w, w, Int(0), false);
    model.AddFreeAccelerationOutput(y, Int(0), L"vy", false);
    model.AddFreeAccelerationOutput(x, Int(0), L"vx", false);
    auto* driven = Driven(model);
    ASSERT_NE(driven, nullptr);
    model.inputs.MergeWithFreeMotion(model.outputs);

    EXPECT_TRUE(driven->absorbed);
    EXPECT_EQ(driven->GetVelocityName(), L"vx");
    EXPECT_EQ(Free(model, 1)->initialVelocity.Node(), w.Node());
    EXPECT_EQ(Written([&](IndentWriter& w) { Free(model, 1)->WriteJSDeclaration(w); }), L"var vx = w;\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { driven->WriteJSDeclaration(w); }), L"");
    IndentWriter none;
    EXPECT_EQ(model.inputs.WriteJSStoreSimState(none, 4), 4);
    EXPECT_EQ(model.inputs.WriteJSTakeSimStep(none, 4), 4);
    EXPECT_EQ(none.Text(), L"");
    EXPECT_EQ(Written([&](IndentWriter& w) { model.inputs.WriteJSReadInput(w); }), L"vx = w;\nacc_x = 0.0;\n");
    // The unpaired free motion keeps its own.
    EXPECT_EQ(Written([&](IndentWriter& w) { Free(model, 0)->WriteJSDeclaration(w); }), L"var vy = 0.0;\n");
}

// The Lua program has no simulation: the mechanics controls own no entry of the control table,
// so an output after them still writes into its own entry.
TEST(MechanicsControlsTest, LuaOutputsAfterMechanicsKeepTheirEntries)
{
    AppletModel model;
    model.AddDefinedVelocityInput(Var(L"a", 0), Var(L"w", 1), Var(L"w", 1), Int(0), false);
    model.AddFreeAccelerationOutput(Var(L"x", 0), Int(0), L"vx", false);
    model.AddScalarOutput(Var(L"d", 1), L"d", 5, false, false);
    IndentWriter w;
    const int afterInputs = model.inputs.WriteLuaWriteOutput(w, 0);
    EXPECT_EQ(afterInputs, 0);
    EXPECT_EQ(model.outputs.WriteLuaWriteOutput(w, afterInputs), 1);
    EXPECT_EQ(w.Text(), L"controlArray[1].objValue:setText(string.format(\"%.5g\",d))\n");
}
} // namespace file_MechanicsControlsTest
