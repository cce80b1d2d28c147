#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/UIElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace file_UIElementTest
{
using namespace algebra_building;

// An element that overrides nothing.
class PlainElement : public ScalarUIElement
{
public:
    using ScalarUIElement::ScalarUIElement;
};

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(UIElementTest, AnElementThatOverridesNothingWritesNothing)
{
    PlainElement element(Var(L"d", 1));
    IndentWriter w;
    const std::wstring prefix = L"UICanvas";
    element.WriteJavaDeclaration(w);
    element.WriteJavaConstruction(L"UICanvas", L"UIPanel", w);
    element.WriteJavaReadInput(prefix, w);
    element.WriteJavaWriteOutput(prefix, w);
    element.WriteJavaIncrement(prefix, w);
    EXPECT_FALSE(element.WriteMathematicaModuleVariable(w, true));
    element.WriteMathematicaControl(w, false);
    element.WriteMathematicaLocatorBindings(w);
    element.WriteMathematicaGraphicsLocator(w);
    element.WriteJSDeclaration(w);
    IndentWriter scratch;
    EXPECT_FALSE(element.WriteJSDragHandleEntry(scratch));
    int handleIndex = 3;
    element.WriteJSUpdateOnMouseMove(w, handleIndex);
    element.WriteJSReadInput(w);
    element.WriteJSSetHandlePosition(w, handleIndex);
    element.WriteJSWriteOutput(w);
    element.WriteJSInitialization(w);
    element.WriteJSEventHandlers(w, true);
    element.WriteHTMLRow(w);
    EXPECT_EQ(element.WriteJSReadSimState(w, 2), 0);
    EXPECT_EQ(element.WriteJSStateDerivatives(w, 2), 0);
    EXPECT_EQ(element.WriteJSStoreSimState(w, 2), 0);
    EXPECT_EQ(element.WriteJSTakeSimStep(w, 2), 0);
    SymScalarList collected;
    element.CollectJSDependencies(collected);
    element.AppendExtraVariables(collected);
    element.WriteJSResetSimulation(w);
    element.WriteJSClearDataSet(w);
    element.WriteJSDrawGraph(w);
    element.WriteLuaIncrement(w);
    int controlIndex = 4;
    element.WriteLuaReadInput(w, controlIndex);
    EXPECT_EQ(controlIndex, 4);
    element.WriteLuaWriteOutput(w, controlIndex);
    EXPECT_EQ(controlIndex, 5);
    element.WriteLuaInitialValue(w);
    element.WriteLuaEventHandlers(w, false);
    EXPECT_TRUE(element.WriteLuaControlEntry(w, true));
    EXPECT_FALSE(element.WriteLuaControlEntry(w, false));

    EXPECT_EQ(w.Text(), L"");
    EXPECT_EQ(scratch.Text(), L"");
    EXPECT_EQ(handleIndex, 3);
    EXPECT_EQ(collected.Count(), 0);
    EXPECT_FALSE(element.NeedsTimer());
    EXPECT_EQ(element.JavaPanelRowCount(), 1);
    EXPECT_EQ(element.GetHtmlId(), L"UId");
    EXPECT_FALSE(element.IsRandomInput());
    EXPECT_FALSE(element.IsDefinedVelocityInput());
}

TEST(UIElementTest, NumberFormatsGiveTheDigitsOfTheirMode)
{
    struct Case
    {
        int format;
        const char* printf;
        const char* js;
    };
    const Case cases[] = {
        {5, "%.5g", "toPrecision(5)"},
        {0x23, "%.3f", "toFixed(3)"},
        // Bits above 0x3f play no part.
        {0x63, "%.3f", "toFixed(3)"},
        {0x1f, "%.31g", "toPrecision(31)"},
        {0x20, "%.0f", "toFixed(0)"},
        // toPrecision(0) is a RangeError in the running app.
        {0, "%.0g", "toPrecision(1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        PlainElement element(Var(L"d"));
        element.numberFormat = c.format;
        EXPECT_EQ(Narrow(element.GetPrintfFormat()), c.printf);
        EXPECT_EQ(Narrow(element.GetJSNumberFormat()), c.js);
        EXPECT_EQ(element.GetDigitsText(), std::to_wstring(c.format & 0x1f));
    }
}

TEST(UIElementTest, ElementsAreNamedAfterTheirVariables)
{
    const VectorUIElement vector(SymVector(Var(L"x1"), Var(L"y1")));
    EXPECT_EQ(vector.label, L"x1, y1");
    EXPECT_EQ(vector.elementId, L"UIvecx1_y1");
    EXPECT_EQ(OutputScalarUIElement(Var(L"d")).elementId, L"UIOUTd");
    const InputScalarUIElement input(Var(L"d"));
    EXPECT_EQ(input.elementId, L"UId");
    EXPECT_EQ(input.label, L"d");

    const PlainElement subscripted(Var(L"a[1]"));
    EXPECT_EQ(subscripted.GetValueName(), L"a_1");
    EXPECT_EQ(subscripted.GetMathematicaName(), L"a$$1");
}

TEST(UIElementTest, TheJavaReadAndWriteOfScalarControls)
{
    IndentWriter w;
    InputScalarUIElement(Var(L"t")).WriteJavaReadInput(L"UICanvas", w);
    OutputScalarUIElement(Var(L"d")).WriteJavaWriteOutput(L"UICanvas", w);
    EXPECT_EQ(w.Text(), L"UICanvas.t = UIt.GetValue();\nUIOUTd.SetValue(UICanvas.d);\n");
}

// A model's controls are named through the model's table: a variable spelled like a word of
// the app languages or a name of the programs is renamed, and two variables never share a
// name, whatever order the controls come in.
TEST(UIElementTest, AModelsControlsShareItsIdentifiers)
{
    AppletModel model;
    model.inputs.Append(new InputScalarUIElement(Var(L"end")));
    model.inputs.Append(new InputScalarUIElement(Var(L"end_2")));
    model.outputs.Append(new OutputScalarUIElement(Var(L"end")));
    auto* first = static_cast<ScalarUIElement*>(model.inputs.At(0));
    auto* second = static_cast<ScalarUIElement*>(model.inputs.At(1));
    auto* output = static_cast<ScalarUIElement*>(model.outputs.At(0));
    EXPECT_NE(first->GetValueName(), L"end");
    EXPECT_NE(first->GetValueName(), second->GetValueName());
    EXPECT_EQ(output->GetValueName(), first->GetValueName());
    EXPECT_EQ(first->elementId, L"UI" + first->GetValueName());
    EXPECT_EQ(second->elementId, L"UI" + second->GetValueName());
    EXPECT_EQ(output->elementId, L"UIOUT" + first->GetValueName());
    EXPECT_EQ(model.identifiers.ValueName(Var(L"end")), first->GetValueName());
}

// ---------------------------------------------------------------------------------------
// The list's walks, over elements that record what they are asked.

struct Recorded
{
    std::string name;
    bool timer = false;
    bool handleEntry = false;
    bool random = false;
    bool velocity = false;
    bool luaEntry = false;
    bool moduleVariable = false;
    int kind = ElementKind::Scalar;
    int handles = 0;
    int simCount = 0;
};

class RecordingElement : public UIElement
{
public:
    RecordingElement(const Recorded& shape, std::vector<std::string>& asked)
        : UIElement(shape.kind), shape_(shape), asked_(asked)
    {
    }

    bool NeedsTimer() const override
    {
        asked_.push_back(shape_.name);
        return shape_.timer;
    }
    void WriteJavaDeclaration(IndentWriter& w) const override { Note(w, "javaDeclaration"); }
    void WriteJavaConstruction(const std::wstring& canvas, const std::wstring& panel, IndentWriter& w) const override
    {
        Note(w, "construction " + Narrow(canvas) + " " + Narrow(panel));
    }
    void WriteJavaReadInput(const std::wstring& prefix, IndentWriter& w) const override
    {
        Note(w, "javaRead " + Narrow(prefix));
    }
    void WriteJavaWriteOutput(const std::wstring& prefix, IndentWriter& w) const override
    {
        Note(w, "javaWrite " + Narrow(prefix));
    }
    void WriteJavaIncrement(const std::wstring& prefix, IndentWriter& w) const override
    {
        Note(w, "javaIncrement " + Narrow(prefix));
    }
    bool WriteMathematicaModuleVariable(IndentWriter& w, bool precededByVariable) const override
    {
        if (!shape_.moduleVariable)
            return false;
        if (precededByVariable)
            w.AppendRaw(L",");
        Note(w, "variable");
        return true;
    }
    void WriteMathematicaControl(IndentWriter& w, bool isLast) const override
    {
        Note(w, isLast ? "row last" : "row");
    }
    void WriteMathematicaLocatorBindings(IndentWriter& w) const override { Note(w, "bindings"); }
    void WriteMathematicaGraphicsLocator(IndentWriter& w) const override { Note(w, "locator"); }
    void WriteJSDeclaration(IndentWriter& w) const override { Note(w, "jsDeclaration"); }
    bool WriteJSDragHandleEntry(IndentWriter& scratch) const override
    {
        if (shape_.handleEntry)
            scratch.AddLine(Wide(shape_.name));
        return shape_.handleEntry;
    }
    void WriteJSUpdateOnMouseMove(IndentWriter& w, int& handleIndex) const override
    {
        Note(w, "move " + std::to_string(handleIndex));
        handleIndex += shape_.handles;
    }
    void WriteJSReadInput(IndentWriter& w) const override { Note(w, "read"); }
    void WriteJSSetHandlePosition(IndentWriter& w, int& handleIndex) const override
    {
        Note(w, "handle " + std::to_string(handleIndex));
        handleIndex += shape_.handles;
    }
    void WriteJSWriteOutput(IndentWriter& w) const override { Note(w, "output"); }
    void WriteJSInitialization(IndentWriter& w) const override { Note(w, "init"); }
    void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const override
    {
        Note(w, fullUpdate ? "handlers full" : "handlers move");
    }
    void WriteHTMLRow(IndentWriter& w) const override { Note(w, "row"); }
    int WriteJSReadSimState(IndentWriter& w, int firstIndex) const override { return Sim(w, "readSim", firstIndex); }
    int WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const override
    {
        return Sim(w, "derivatives", firstIndex);
    }
    int WriteJSStoreSimState(IndentWriter& w, int firstIndex) const override { return Sim(w, "store", firstIndex); }
    int WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const override { return Sim(w, "step", firstIndex); }
    void CollectJSDependencies(SymScalarList& dependencies) const override
    {
        dependencies.Append(Var(Wide(shape_.name).c_str()));
    }
    void WriteJSResetSimulation(IndentWriter& w) const override { Note(w, "reset"); }
    void WriteJSClearDataSet(IndentWriter& w) const override { Note(w, "clear"); }
    void WriteJSDrawGraph(IndentWriter& w) const override { Note(w, "graph"); }
    void WriteLuaIncrement(IndentWriter& w) const override { Note(w, "increment"); }
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override
    {
        Note(w, "luaRead " + std::to_string(controlIndex));
        ++controlIndex;
    }
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override
    {
        Note(w, "luaWrite " + std::to_string(controlIndex));
        UIElement::WriteLuaWriteOutput(w, controlIndex);
    }
    void WriteLuaInitialValue(IndentWriter& w) const override { Note(w, "luaInit"); }
    void WriteLuaEventHandlers(IndentWriter& w, bool fullUpdate) const override
    {
        Note(w, fullUpdate ? "luaHandlers full" : "luaHandlers move");
    }
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override
    {
        if (!shape_.luaEntry)
            return UIElement::WriteLuaControlEntry(w, precededByEntry);
        if (precededByEntry)
            w.AppendRaw(L",");
        Note(w, "entry");
        return true;
    }
    int JavaPanelRowCount() const override { return shape_.kind == ElementKind::DragHandle ? 0 : 1; }
    bool IsRandomInput() const override { return shape_.random; }
    bool IsDefinedVelocityInput() const override { return shape_.velocity; }
    // A token standing for the element's engine point; only compared.
    const gobject* DraggedPoint() const override { return reinterpret_cast<const gobject*>(&shape_); }

private:
    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    void Note(IndentWriter& w, const std::string& what) const { w.AddLine(Wide(shape_.name + " " + what)); }
    int Sim(IndentWriter& w, const std::string& what, int firstIndex) const
    {
        Note(w, what + " " + std::to_string(firstIndex));
        return shape_.simCount;
    }

    Recorded shape_;
    std::vector<std::string>& asked_;
};

struct ListFixture
{
    explicit ListFixture(const std::vector<Recorded>& shapes)
    {
        for (const Recorded& shape : shapes)
            list.Append(new RecordingElement(shape, asked));
    }
    std::vector<std::string> asked;
    UIElementList list;
};

// What one list operation writes, followed by what it answers after "=> ".
using ListWalk = std::function<std::string(const UIElementList&, IndentWriter&)>;

std::string RunWalk(const std::vector<Recorded>& shapes, const ListWalk& walk)
{
    ListFixture fixture(shapes);
    IndentWriter w;
    const std::string answer = walk(fixture.list, w);
    return Narrow(w.Text()) + (answer.empty() ? "" : "=> " + answer);
}

TEST(UIElementListTest, TheWalksKeepTheirSeparatorsIndicesAndOrder)
{
    const Recorded a{"A"}, b{"B"};
    Recorded handleA{"A"}, handleB{"B"};
    handleA.handleEntry = handleB.handleEntry = true;
    Recorded velocity{"V"};
    velocity.velocity = true;
    Recorded random{"R"};
    random.random = true;
    Recorded drag{"D"};
    drag.kind = ElementKind::DragHandle;
    drag.handles = 1;
    Recorded twoHandles{"P"};
    twoHandles.handles = 2;
    Recorded simA{"A"}, simB{"B"};
    simA.simCount = 2;
    simB.simCount = 2;
    Recorded entry{"E"};
    entry.luaEntry = true;
    Recorded variable{"M"};
    variable.moduleVariable = true;

    struct Case
    {
        const char* name;
        std::vector<Recorded> elements;
        ListWalk walk;
        std::string expected;
    };
    const auto text = [](auto write) {
        return ListWalk([write](const UIElementList& l, IndentWriter& w) {
            write(l, w);
            return std::string();
        });
    };
    const auto number = [](auto write) {
        return ListWalk([write](const UIElementList& l, IndentWriter& w) { return std::to_string(write(l, w)); });
    };
    const Case cases[] = {
        {"drag-handle entries, \", \" between them", {handleA, a, handleB},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteJSDragHandleEntry(w); }), "A\n, B\n"},
        {"one drag-handle entry, no separator", {a, handleB},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteJSDragHandleEntry(w); }), "B\n"},
        {"isLast only for the last row", {a, b},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteMathematicaControl(w); }), "A row\nB row last\n"},
        {"a single row is the last", {a},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteMathematicaControl(w); }), "A row last\n"},
        {"a prescribed velocity is read after the others", {velocity, a, b},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteJSReadInput(w); }), "A read\nB read\nV read\n"},
        {"one handle index through the mouse moves", {twoHandles, drag, a},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteJSUpdateOnMouseMove(w); }),
         "P move 0\nD move 2\nA move 3\n"},
        {"per element its handle, then its output", {twoHandles, drag},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteJSWriteOutput(w); }),
         "P handle 0\nP output\nD handle 2\nD output\n"},
        {"the Lua increments skip drag handles", {a, drag, b},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteLuaIncrement(w); }),
         "A increment\nB increment\n"},
        {"Lua reads from 0", {a, b}, number([](const UIElementList& l, IndentWriter& w) {
             return l.WriteLuaReadInput(w);
         }),
         "A luaRead 0\nB luaRead 1\n=> 2"},
        {"Lua reads from 1 after a random input's button", {a, random},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteLuaReadInput(w); }),
         "A luaRead 1\nR luaRead 2\n=> 3"},
        {"Lua writes from the given index", {a, b},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteLuaWriteOutput(w, 3); }),
         "A luaWrite 3\nB luaWrite 4\n=> 5"},
        {"simulation state: a running index", {simA, b, simB},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteJSReadSimState(w, 1); }),
         "A readSim 1\nB readSim 3\nB readSim 3\n=> 5"},
        {"simulation derivatives", {simA, simB},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteJSStateDerivatives(w, 0); }),
         "A derivatives 0\nB derivatives 2\n=> 4"},
        {"simulation store", {simA, simB},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteJSStoreSimState(w, 0); }),
         "A store 0\nB store 2\n=> 4"},
        {"simulation step", {simA, simB},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteJSTakeSimStep(w, 0); }),
         "A step 0\nB step 2\n=> 4"},
        {"module variables: \",\" before each after the first", {a, variable, b, variable},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteMathematicaModuleVariable(w); }),
         "M variable\n,M variable\n=> 1"},
        {"no module variable", {a, b},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteMathematicaModuleVariable(w); }),
         "=> 0"},
        {"Java panel rows: drag handles take none", {a, drag, b},
         number([](const UIElementList& l, IndentWriter&) { return l.CountJavaPanelRows(); }), "=> 2"},
        {"a random input", {a, random},
         number([](const UIElementList& l, IndentWriter&) { return l.HasRandomInput(); }), "=> 1"},
        {"empty: no drag-handle entry", {},
         text([](const UIElementList& l, IndentWriter& w) { l.WriteJSDragHandleEntry(w); }), ""},
        {"empty: no row", {}, text([](const UIElementList& l, IndentWriter& w) { l.WriteMathematicaControl(w); }), ""},
        {"empty: Lua reads from 0", {},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteLuaReadInput(w); }), "=> 0"},
        {"empty: the first index comes back", {},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteLuaWriteOutput(w, 7); }), "=> 7"},
        {"empty: simulation index unchanged", {},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteJSTakeSimStep(w, 6); }), "=> 6"},
        {"empty: no timer", {}, number([](const UIElementList& l, IndentWriter&) { return l.NeedsTimer(); }), "=> 0"},
        {"empty: no module variable", {},
         number([](const UIElementList& l, IndentWriter& w) { return l.WriteMathematicaModuleVariable(w); }),
         "=> 0"},
        {"empty: no random input", {},
         number([](const UIElementList& l, IndentWriter&) { return l.HasRandomInput(); }), "=> 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunWalk(c.elements, c.walk), c.expected);
    }
}

TEST(UIElementListTest, TheForwardingWalksAskEveryElementInOrder)
{
    struct Case
    {
        const char* what;
        std::function<void(const UIElementList&, IndentWriter&)> walk;
    };
    const Case cases[] = {
        {"javaDeclaration", [](const UIElementList& l, IndentWriter& w) { l.WriteJavaDeclaration(w); }},
        {"construction UICanvas UIPanel",
         [](const UIElementList& l, IndentWriter& w) { l.WriteJavaConstruction(L"UICanvas", L"UIPanel", w); }},
        {"javaRead UICanvas", [](const UIElementList& l, IndentWriter& w) { l.WriteJavaReadInput(L"UICanvas", w); }},
        {"javaWrite UICanvas", [](const UIElementList& l, IndentWriter& w) { l.WriteJavaWriteOutput(L"UICanvas", w); }},
        {"javaIncrement UICanvas",
         [](const UIElementList& l, IndentWriter& w) { l.WriteJavaIncrement(L"UICanvas", w); }},
        {"bindings", [](const UIElementList& l, IndentWriter& w) { l.WriteMathematicaLocatorBindings(w); }},
        {"locator", [](const UIElementList& l, IndentWriter& w) { l.WriteMathematicaGraphicsLocator(w); }},
        {"jsDeclaration", [](const UIElementList& l, IndentWriter& w) { l.WriteJSDeclaration(w); }},
        {"init", [](const UIElementList& l, IndentWriter& w) { l.WriteJSInitialization(w); }},
        {"handlers full", [](const UIElementList& l, IndentWriter& w) { l.WriteJSEventHandlers(w, true); }},
        {"handlers move", [](const UIElementList& l, IndentWriter& w) { l.WriteJSEventHandlers(w, false); }},
        {"row", [](const UIElementList& l, IndentWriter& w) { l.WriteHTMLRow(w); }},
        {"reset", [](const UIElementList& l, IndentWriter& w) { l.WriteJSResetSimulation(w); }},
        {"clear", [](const UIElementList& l, IndentWriter& w) { l.WriteJSClearDataSet(w); }},
        {"graph", [](const UIElementList& l, IndentWriter& w) { l.WriteJSDrawGraph(w); }},
        {"luaInit", [](const UIElementList& l, IndentWriter& w) { l.WriteLuaInitialValue(w); }},
        {"luaHandlers full", [](const UIElementList& l, IndentWriter& w) { l.WriteLuaEventHandlers(w, true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ListFixture fixture({{"A"}, {"B"}});
        IndentWriter w;
        c.walk(fixture.list, w);
        EXPECT_EQ(Narrow(w.Text()), std::string("A ") + c.what + "\nB " + c.what + "\n");
        ListFixture empty({});
        IndentWriter nothing;
        c.walk(empty.list, nothing);
        EXPECT_EQ(nothing.Text(), L"");
    }
}

TEST(UIElementListTest, TheTimerQuestionStopsAtTheFirstYes)
{
    Recorded timer{"T"};
    timer.timer = true;
    ListFixture fixture({{"A"}, timer, {"B"}});
    EXPECT_TRUE(fixture.list.NeedsTimer());
    EXPECT_EQ(fixture.asked, (std::vector<std::string>{"A", "T"}));
    ListFixture none({{"A"}, {"B"}});
    EXPECT_FALSE(none.list.NeedsTimer());
    EXPECT_EQ(none.asked, (std::vector<std::string>{"A", "B"}));
}

// The Lua writer hands one flag from the random button through the inputs to the outputs.
TEST(UIElementListTest, TheEntryFlagCarriesFromInputsToOutputs)
{
    Recorded entry{"E"};
    entry.luaEntry = true;
    ListFixture inputs({{"A"}, entry});
    ListFixture outputs({{"B"}, entry});
    IndentWriter w;
    bool precededByEntry = false;
    inputs.list.WriteLuaControlEntry(w, precededByEntry);
    EXPECT_TRUE(precededByEntry);
    outputs.list.WriteLuaControlEntry(w, precededByEntry);
    EXPECT_TRUE(precededByEntry);
    EXPECT_EQ(w.Text(), L"E entry\n,E entry\n");

    ListFixture plain({{"A"}});
    bool none = false;
    plain.list.WriteLuaControlEntry(w, none);
    EXPECT_FALSE(none);
}

TEST(UIElementListTest, DragHandlePointsAndDependenciesAreCollectedInOrder)
{
    Recorded first{"D"}, second{"E"};
    first.kind = second.kind = ElementKind::DragHandle;
    std::vector<std::string> asked;
    auto* d = new RecordingElement(first, asked);
    auto* e = new RecordingElement(second, asked);
    UIElementList list;
    list.Append(new RecordingElement({"A"}, asked));
    list.Append(d);
    list.Append(e);
    std::vector<const gobject*> points;
    list.CollectDragHandlePoints(points);
    EXPECT_EQ(points, (std::vector<const gobject*>{d->DraggedPoint(), e->DraggedPoint()}));

    SymScalarList dependencies;
    list.CollectJSDependencies(dependencies);
    ASSERT_EQ(dependencies.Count(), 3);
    EXPECT_EQ(dependencies.CopyAt(0).AsString(15), L"A");
    EXPECT_EQ(dependencies.CopyAt(2).AsString(15), L"E");
}

} // namespace file_UIElementTest
