#include <gtest/gtest.h>

#include "engine/core/IndentWriter.h"
#include "engine/core/KRName.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/AppGenerators.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// The output factories of the app model: the outputs' intermediate values renamed per output,
// the second simplification, the classes chosen by the button flag, and the document's own
// expressions left as they were, names, texts and nodes, however often it is exported. The
// road of an export ends in node: the recompute function written from the model's outputs
// gives the values computed here from the same inputs.

namespace file_OutputControlsTest {

using namespace algebra_building;
using namespace outputtesting;

SymScalar Named(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

const RVIntermediateVariable& IV(const SymScalar& value)
{
    const RVIntermediateVariable* intermediate = RVIntermediateVariable::From(value.Node());
    EXPECT_NE(intermediate, nullptr) << "no intermediate value";
    static RVIntermediateVariable none;
    return intermediate ? *intermediate : none;
}

// The names of the value's intermediate values, inner ones first.
std::vector<std::wstring> IntermediateNames(const SymScalar& value)
{
    SymScalarList intermediates;
    value.IntermediateVarList(intermediates);
    std::vector<std::wstring> names;
    for (const SymScalar& intermediate : intermediates)
        names.push_back(Text(IV(intermediate).Variable()));
    return names;
}

// A document's results as the driver hands them over: each output's value wrapped in an
// intermediate value named after it, the scalar outputs P and R and the vector output Q
// sharing the figure's intermediate value t, and S, whose definition is not yet simplified.
struct Results
{
    static constexpr double kX = 1.3, kY = -0.7;
    SymScalar x = Var(L"x", kX), y = Var(L"y", kY);
    SymScalar t = Named(L"t", Evaluated(Sum({Product({x, x}), y})));
    SymScalar P = Named(L"P", Evaluated(Sum({Product({t, t}), x})));
    SymScalar R = Named(L"R", Evaluated(Sum({t, y})));
    SymScalar QX = Named(L"Q_X", Evaluated(Product({t, x})));
    SymScalar QY = Named(L"Q_Y", Evaluated(Sum({t, Product({y, Int(-1)})})));
    SymScalar S = Named(L"S", Sum({x, x}));

    void Export(AppletModel& model, bool mathematica) const
    {
        model.AddScalarOutput(P, L"p", 5, false, mathematica);
        model.AddScalarOutput(R, L"r", 5, false, mathematica);
        model.AddVectorOutput(SymVector(QX, QY), L"q", 5, false, mathematica);
        model.AddScalarOutput(S, L"s", 5, false, mathematica);
    }
};

const SymScalar& ScalarOf(const AppletModel& model, int index)
{
    return dynamic_cast<const ScalarUIElement&>(*model.outputs.At(index)).scalar;
}

const SymVector& VectorOf(const AppletModel& model, int index)
{
    return dynamic_cast<const VectorUIElement&>(*model.outputs.At(index)).vector;
}

// The recompute function of the app's outputs, as the HTML app's writer has it written.
std::wstring RecomputeText(AppletModel& model)
{
    SymScalarList values;
    model.CollectOutputExpressions(values);
    JavaScriptAppletCodeGenerator generator;
    IndentWriter w;
    generator.WriteOutputsProcedure(L"recalcGeometry", values, w);
    return w.Text();
}

TEST(OutputControlsTest, OutputsRenameTheirIntermediateValuesByTheirNumber)
{
    const Results results;
    AppletModel model;
    results.Export(model, false);
    // A mechanics output counts too.
    model.AddFreeAccelerationOutput(results.x, results.y, L"vx", false);
    model.AddScalarOutput(results.R, L"r", 5, false, false);

    struct Case
    {
        const char* name;
        SymScalar value;
        std::vector<std::wstring> intermediates;
    };
    const SymVector& q = VectorOf(model, 2);
    for (const Case& c : std::vector<Case>{{"first scalar", ScalarOf(model, 0), {L"tOUT0", L"POUT0"}},
                                           {"second scalar", ScalarOf(model, 1), {L"tOUT1", L"ROUT1"}},
                                           {"vector x", q.GetX(), {L"t_OUT2", L"Q_X_OUT2"}},
                                           {"vector y", q.GetY(), {L"t_OUT2", L"Q_Y_OUT2"}},
                                           {"after the mechanics output", ScalarOf(model, 5), {L"tOUT5", L"ROUT5"}}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntermediateNames(c.value), c.intermediates);
    }
    EXPECT_EQ(model.outputs.At(0)->elementId, L"UIOUTPOUT0");
    EXPECT_EQ(model.outputs.At(1)->elementId, L"UIOUTROUT1");
    EXPECT_EQ(model.outputs.At(2)->elementId, L"UIvecQ_X_OUT2_Q_Y_OUT2");
    EXPECT_EQ(model.outputs.At(2)->kind, ElementKind::Vector);
    // The vector is a Cartesian one, and the value both its coordinates use is still one node,
    // renamed once.
    EXPECT_EQ(q.Representation().Kind(), SymVectorKind::Cartesian);
    SymScalarList xValues, yValues;
    q.GetX().IntermediateVarList(xValues);
    q.GetY().IntermediateVarList(yValues);
    EXPECT_EQ(xValues.CopyAt(0).Node(), yValues.CopyAt(0).Node());
    // The copies are not the document's nodes.
    EXPECT_NE(ScalarOf(model, 0).Node(), results.P.Node());
    EXPECT_NE(xValues.CopyAt(0).Node(), results.t.Node());
}

TEST(OutputControlsTest, TheMathematicaNamesAreRenamedAndNothingIsSimplifiedAgain)
{
    const SymScalar x = Var(L"x", 2);
    const SymScalar theta = Named(L"\u03b8", Evaluated(Sum({Product({x, x}), Int(1)})));
    const SymScalar doubled = Named(L"D", Sum({x, x, theta}));
    struct Case
    {
        const char* name;
        bool mathematica;
        std::vector<std::wstring> intermediates;
        std::wstring definition;
    };
    // The code generators' names: the Java form spells θ out, Mathematica keeps it. Only the
    // other targets simplify the output's definition again.
    for (const Case& c : std::vector<Case>{{"Mathematica", true, {L"\u03b8OUT0", L"DOUT0"}, L"(x+x+\u03b8OUT0)"},
                                           {"the other targets", false, {L"thetaOUT0", L"DOUT0"}, L"((x*2)+thetaOUT0)"}})
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        model.AddScalarOutput(doubled, L"d", 5, false, c.mathematica);
        const SymScalar& value = ScalarOf(model, 0);
        EXPECT_EQ(IntermediateNames(value), c.intermediates);
        EXPECT_EQ(Text(IV(value).Definition()), c.definition);
        EXPECT_EQ(SymScalar(IV(value).Definition()).NumericValueAsExpression().AsString(15), L"9");
    }
    // The document's definition is not the simplified one.
    EXPECT_EQ(Text(IV(doubled).Definition()), L"(x+x+\u03b8)");
}

TEST(OutputControlsTest, AnOutputWithoutIntermediateValuesIsCopiedUnchanged)
{
    const SymScalar x = Var(L"x", 2), y = Var(L"y", 3);
    const SymScalar product = Evaluated(Product({x, y}));
    const SymScalar sum = Evaluated(Sum({x, y}));
    const std::wstring productText = Text(product);
    for (const bool mathematica : {false, true})
    {
        SCOPED_TRACE(mathematica ? "Mathematica" : "other targets");
        AppletModel model;
        model.AddScalarOutput(product, L"xy", 5, false, mathematica);
        model.AddVectorOutput(SymVector(product, sum), L"v", 5, false, mathematica);
        EXPECT_EQ(Text(ScalarOf(model, 0)), Text(product));
        EXPECT_EQ(Text(VectorOf(model, 1).GetX()), Text(product));
        EXPECT_EQ(Text(VectorOf(model, 1).GetY()), Text(sum));
        EXPECT_EQ(ScalarOf(model, 0).CachedValue().value, 6);
    }
    EXPECT_EQ(Text(product), productText);

    // An output over a plain variable is named after it.
    AppletModel model;
    model.AddScalarOutput(Var(L"d", 1), L"d", 5, false, false);
    EXPECT_EQ(model.outputs.At(0)->elementId, L"UIOUTd");
}

// A result nested deeper than the object-graph form holds cannot be copied: the output shows an
// error instead, and the document's values keep their names.
TEST(OutputControlsTest, AnOutputTooDeepToCopyBecomesAnErrorAndRenamesNothing)
{
    const SymScalar x = Var(L"x", 1);
    SymScalar value = Named(L"t0", x);
    for (int k = 1; k < 1500; ++k)
        value = Named((L"t" + std::to_wstring(k)).c_str(), Sum({value, x}));
    const SymScalar inner = IV(value).Definition();
    for (const bool mathematica : {false, true})
    {
        SCOPED_TRACE(mathematica ? "Mathematica" : "other targets");
        AppletModel model;
        model.AddScalarOutput(value, L"deep", 5, false, mathematica);
        model.AddVectorOutput(SymVector(value, x), L"deep", 5, false, mathematica);
        EXPECT_EQ(ScalarOf(model, 0).Node()->TypeCode(), RVType::Error);
        EXPECT_EQ(VectorOf(model, 1).GetX().Node()->TypeCode(), RVType::Error);
        EXPECT_EQ(VectorOf(model, 1).GetY().Node()->TypeCode(), RVType::Error);
        EXPECT_EQ(model.outputs.Count(), 2);
    }
    EXPECT_EQ(Text(IV(value).Variable()), L"t1499");
    EXPECT_EQ(IV(value).Definition().Node(), inner.Node());
}

TEST(OutputControlsTest, TheButtonFlagChoosesTheClassAndWhetherTheModelIsKept)
{
    const Results results;
    struct Case
    {
        const char* name;
        bool button;
    };
    for (const Case& c : std::vector<Case>{{"plain", false}, {"behind a button", true}})
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        model.AddScalarOutput(results.R, L"Distance", 0x24, c.button, false);
        model.AddVectorOutput(SymVector(results.QX, results.QY), L"Position", 3, c.button, false);
        const auto* scalar = dynamic_cast<TextOutputScalarUIElement*>(model.outputs.At(0));
        const auto* vector = dynamic_cast<TextOutputVectorUIElement*>(model.outputs.At(1));
        ASSERT_NE(scalar, nullptr);
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(dynamic_cast<const ButtonControlledTextOutputScalarUIElement*>(scalar) != nullptr, c.button);
        EXPECT_EQ(dynamic_cast<const ButtonControlledTextOutputVectorUIElement*>(vector) != nullptr, c.button);
        EXPECT_EQ(scalar->model, c.button ? nullptr : &model);
        EXPECT_EQ(vector->model, c.button ? nullptr : &model);
        EXPECT_EQ(scalar->label, L"Distance");
        EXPECT_EQ(scalar->numberFormat, 0x24);
        EXPECT_EQ(vector->label, L"Position");
        EXPECT_EQ(vector->numberFormat, 3);
        // A plain output records its value while the app simulates; one behind a button never.
        EXPECT_FALSE(scalar->HasDataSet());
        model.simulation = true;
        EXPECT_EQ(scalar->HasDataSet(), !c.button);
        EXPECT_EQ(vector->HasDataSet(), !c.button);
        EXPECT_EQ(model.inputs.Count(), 0);
    }
}

// What a user sees of the document's results: their texts, their C export and the very nodes
// their items hold.
struct DocumentState
{
    std::vector<std::wstring> texts;
    std::vector<const void*> nodes;

    explicit DocumentState(const Results& r)
    {
        for (const SymScalar* value : {&r.P, &r.R, &r.QX, &r.QY, &r.S})
        {
            SymScalar copy = *value;
            texts.push_back(Text(copy));
            texts.push_back(copy.AsC(L"result"));
            SymScalarList intermediates;
            copy.IntermediateVarList(intermediates);
            for (const SymScalar& intermediate : intermediates)
            {
                texts.push_back(Text(IV(intermediate).Variable()));
                nodes.push_back(intermediate.Node());
                nodes.push_back(IV(intermediate).Variable().Node());
                nodes.push_back(IV(intermediate).Definition().Node());
            }
        }
    }
    bool operator==(const DocumentState& other) const { return texts == other.texts && nodes == other.nodes; }
};

TEST(OutputControlsTest, ExportingLeavesTheDocumentsResultsAsTheyWere)
{
    const Results results;
    const DocumentState before(results);
    ASSERT_EQ(before.texts[2], L"t");
    for (const bool mathematica : {false, true})
    {
        SCOPED_TRACE(mathematica ? "Mathematica" : "other targets");
        AppletModel first, second;
        results.Export(first, mathematica);
        results.Export(second, mathematica);
        // The same outputs give the same program every time: no suffix piles up.
        const std::wstring text = RecomputeText(first);
        EXPECT_EQ(RecomputeText(second), text);
        EXPECT_EQ(text.find(L"OUT0OUT0"), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"tOUT0="), std::wstring::npos) << text;
        EXPECT_TRUE(DocumentState(results) == before);
    }
    EXPECT_EQ(Text(IV(results.t).Variable()), L"t");
}

// An export's road: the app's recompute function, written from the model's outputs and run in
// node with the app's inputs, gives every output the value computed here from those inputs.
TEST(OutputControlsTest, TheAppComputesEveryOutputsValue)
{
    const Results results;
    AppletModel model;
    results.Export(model, false);
    const double x = Results::kX, y = Results::kY, t = x * x + y;
    const std::map<std::string, double> expected{{"POUT0", t * t + x}, {"ROUT1", t + y},   {"Q_X_OUT2", t * x},
                                                 {"Q_Y_OUT2", t - y},  {"SOUT3", 2 * x}};

    std::string program = ReadTextFile(ResourceFolder() / "common.js") + "\nvar x = 1.3;\nvar y = -0.7;\n" +
                          Utf8(RecomputeText(model)) + "\nrecalcGeometry();\n";
    for (const auto& [name, value] : expected)
        program += "console.log('" + name + " ' + " + name + ".toPrecision(17));\n";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "outputs.js", program);
    ASSERT_TRUE(ToolAvailable("node"));
    const ToolResult run = RunTool({"node", "outputs.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
    std::set<std::string> seen;
    for (const std::string& line : Lines(run.output))
    {
        char name[32] = {};
        double value = 0;
        if (std::sscanf(line.c_str(), "%31s %lf", name, &value) != 2 || !expected.count(name))
            continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR(value, expected.at(name), 1e-12);
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), expected.size()) << run.output;
}
} // namespace file_OutputControlsTest
