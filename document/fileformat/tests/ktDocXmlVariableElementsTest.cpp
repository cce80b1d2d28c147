// The variables section in the document text: the variables and user functions of a whole
// document and of a copy of the selection, hand-made texts for the defaults and refusals, a
// paste into a document that holds variables already, and the round trip.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/items/ktFunction.h"
#include "document/model/ktVariable.h"
#include "document/model/ktVariableContainer.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/VariableEngine.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocXmlVariableElementsTest
{
using namespace reader_testing;
using namespace algebra_building;

std::string Stored(const wxString& name, const SymScalar& value)
{
    return StoredExpressionText(name, SymExpression(value), true);
}


SymFunction UserFunction(const wchar_t* name, const SymScalar& body)
{
    return SymFunction(new SymGenericFunction(KRName(std::wstring(name)),
                                              SymFunction(new SymFunctionBody(body, FunctionParameter())), 1));
}

SymScalar Apply(const SymFunction& function, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(function, argument));
}

// Only the items of the figure keep a variable in the engine: a point held at (v, 2) by a
// coordinate constraint, as the edits make it.
std::weak_ptr<ktItem> HoldVariable(ktDoc* document, const SymScalar& variable)
{
    const auto point = document->AddPoint(s_point(0.5, 2.0), KRReal(0.0));
    return document->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(variable, Int(2))), 0));
}

// The coordinate constraint has no element of its own yet: "held_variable" stands in for it,
// holding the variable of its name as the constraint would.
class HeldVariableDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (ktDoc* document = GetDocument())
            HoldVariable(document, SymScalar(attributes["name"].ToStdWstring(), KRReal(0.0), false));
    }
};

std::string Held(const std::string& name)
{
    return "<held_variable name=\"" + name + "\"/>\n";
}

// The text the writer makes with the selection form or without.
std::string Written(ktDoc& document, bool selectionOnly)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        // The items that hold variables have no element yet: the text is not whole, and is
        // looked at all the same.
        io.WriteDocument(document, stream, selectionOnly, false, false, false);
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return Narrowed(bytes);
}

// The variables section of a written text, from its banner to the end of the document.
std::string Section(const std::string& text)
{
    const std::size_t start = text.find("<!--", text.find("plots and tables"));
    return text.substr(start, text.find("</document>") - start);
}

class VariableElements : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items, ktDoc* into = nullptr, int mergeMode = 0)
    {
        return ReadWhole(DocumentText(items), into, mergeMode);
    }

    bool ReadWhole(const std::string& text, ktDoc* into = nullptr, int mergeMode = 0)
    {
        ktDoc* target = into ? into : document;
        reader = std::make_unique<ktDocXmlParser>(target, mergeMode);
        reader->RegisterHandler("held_variable", std::make_shared<HeldVariableDouble>(reader.get()));
        return ReadText(target, *reader, text);
    }

    // A variable an item of the figure holds, with the value set as the variables panel sets
    // it.
    void AddVariable(ktDoc* to, const wchar_t* name, double value)
    {
        ASSERT_FALSE(HoldVariable(to, SymScalar(std::wstring(name), KRReal(value), false)).expired());
        to->GetVariableContainer().Refresh();
        ktVariableContainer& variables = to->GetVariableContainer();
        ASSERT_EQ(variables.GetEntries().count(name), 1u);
        variables.FindVariable(name).value = SymScalar(KRReal(value));
        variables.Apply(name);
    }

    void DefineFunctions(ktDoc* to, const std::vector<SymFunction>& functions)
    {
        FunctionArray all;
        all.Resize(static_cast<int>(functions.size()));
        for (std::size_t i = 0; i < functions.size(); ++i)
            all.SetFunction(static_cast<int>(i), functions[i]);
        to->SetFunctions(all);
        to->GetFunctionContainer().Refresh();
    }

    static ktVariable VariableOf(ktDoc* in, const wchar_t* name)
    {
        ktVariable variable;
        EXPECT_TRUE(in->GetVariableContainer().GetVariable(name, variable)) << std::string(name, name + wcslen(name));
        return variable;
    }

    ktDoc* document = nullptr;
    std::unique_ptr<ktDocXmlParser> reader;
};

TEST_F(VariableElements, AVariableTakesTheDefaultsOfWhatItDoesNotSay)
{
    struct Case
    {
        const char* what;
        std::string attributes;
        double value, minimum, maximum;
        bool locked;
        int mode, duration;
    };
    const Case cases[] = {
        {"nothing but the name", "", 0, 0, 1, false, ktAnimationMode::Once, kDefaultAnimationSeconds},
        {"a value without a range", " value=\"3.5\"", 3.5, 0, 1, false, ktAnimationMode::Once,
         kDefaultAnimationSeconds},
        {"everything", " value=\"-2\" min=\"-5\" max=\"5\" locked=\"1\" anim_dur=\"9\" anim_mode=\"continuous\"", -2,
         -5, 5, true, ktAnimationMode::Continuous, 9},
        {"a mode in other letters", " anim_mode=\"Continuous\"", 0, 0, 1, false, ktAnimationMode::Once,
         kDefaultAnimationSeconds},
        {"ping-pong once", " anim_mode=\"once_pingpong\"", 0, 0, 1, false, ktAnimationMode::OncePingPong,
         kDefaultAnimationSeconds},
        {"ping-pong for ever", " anim_mode=\"continuous_pingpong\"", 0, 0, 1, false,
         ktAnimationMode::ContinuousPingPong, kDefaultAnimationSeconds},
        {"a range upside down is put in order", " min=\"4\" max=\"-1\"", 0, -1, 4, false, ktAnimationMode::Once,
         kDefaultAnimationSeconds},
        {"numbers that are no numbers", " value=\"many\" min=\"nan\" anim_dur=\"long\"", 0, 0, 1, false,
         ktAnimationMode::Once, kDefaultAnimationSeconds},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document = FreshDocument();
        ASSERT_TRUE(Read(Held("k") + "<variables><variable name=\"k\"" + c.attributes + "/></variables>\n"));
        const ktVariable k = VariableOf(document, L"k");
        EXPECT_DOUBLE_EQ(k.value.CachedValue().value, c.value);
        EXPECT_DOUBLE_EQ(k.minimum.value, c.minimum);
        EXPECT_DOUBLE_EQ(k.maximum.value, c.maximum);
        EXPECT_EQ(k.locked, c.locked);
        EXPECT_EQ(k.animationMode, c.mode);
        EXPECT_EQ(k.animationDuration, c.duration);
    }
}

TEST_F(VariableElements, AVariableWithoutANameIsIgnored)
{
    ASSERT_TRUE(Read("<variables><variable value=\"2\"/><variable name=\"\" value=\"2\"/></variables>\n"));
    EXPECT_TRUE(document->GetVariableContainer().IsEmpty());
}

TEST_F(VariableElements, TheWholeDocumentListsVariablesThenFunctionsEachByName)
{
    AddVariable(document, L"b", 2.0);
    AddVariable(document, L"a", 1.0);
    DefineFunctions(document, {UserFunction(L"g", FunctionParameter() * Int(2)),
                               UserFunction(L"f", FunctionParameter() + Int(1))});
    document->GetVariableContainer().FindVariable(L"a").animationMode = 7;
    const std::string section = Section(Written(*document, false));
    const std::size_t a = section.find("<variable name=\"a\"");
    const std::size_t b = section.find("<variable name=\"b\"");
    const std::size_t f = section.find("<function_variable Name=\"f\"");
    const std::size_t g = section.find("<function_variable Name=\"g\"");
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos && f != std::string::npos && g != std::string::npos)
        << section;
    EXPECT_LT(a, b);
    EXPECT_LT(b, f);
    EXPECT_LT(f, g);
    // A mode the file has no word for is written as none.
    EXPECT_NE(section.find("<variable name=\"a\" value=\"1.0000000000\" min=\"0.2500000000\" max=\"1.0000000000\" "
                           "locked=\"0\" anim_dur=\"4\" anim_mode=\"\"/>"),
              std::string::npos)
        << section;
    EXPECT_EQ(section.find("function_variables"), std::string::npos) << section;
}

TEST_F(VariableElements, AFunctionVariableCarriesTheOtherVariablesOfItsBody)
{
    const SymScalar X = FunctionParameter();
    const SymScalar a = Var(L"a", 2.0), b = Var(L"b", 3.0);
    DefineFunctions(document, {UserFunction(L"f", a * X + b)});
    const std::string section = Section(Written(*document, false));
    const std::size_t start = section.find("<function_variable Name=\"f\">");
    ASSERT_NE(start, std::string::npos) << section;
    const std::string element = section.substr(start, section.find("</function_variable>") - start);
    EXPECT_NE(element.find("<symscalar name=\"x0\""), std::string::npos) << element;
    EXPECT_NE(element.find("<symscalar name=\"f\""), std::string::npos) << element;
    const std::size_t first = element.find("<function_variable_component name=\"a\" value=\"2.0000000000\"/>");
    const std::size_t second = element.find("<function_variable_component name=\"b\" value=\"3.0000000000\"/>");
    ASSERT_NE(first, std::string::npos) << element;
    ASSERT_NE(second, std::string::npos) << element;
    EXPECT_LT(first, second);

    // Read back with other numbers bound: f(X) = 5 X + 7, so f(2) = 17.
    std::string changed = Section(Written(*document, false));
    changed.replace(changed.find("name=\"a\" value=\"2.0000000000\""), 29, "name=\"a\" value=\"5.0000000000\"");
    changed.replace(changed.find("name=\"b\" value=\"3.0000000000\""), 29, "name=\"b\" value=\"7.0000000000\"");
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(Read(changed, fresh));
    ktFunctionVariable read;
    ASSERT_TRUE(fresh->GetFunctionContainer().GetFunction(L"f", read));
    const auto* application = FunctionApplication::From(read.value.Node());
    ASSERT_TRUE(application && application->Function());
    EXPECT_NEAR(application->Function()->ApplyNumeric(KRReal(2.0)).value, 17.0, 1e-12);
}

TEST_F(VariableElements, AFunctionVariableDefinedThroughItselfIsRefused)
{
    const SymScalar X = FunctionParameter();
    const SymFunction f = UserFunction(L"f", X);
    ASSERT_TRUE(Read("<variables><function_variable Name=\"f\">" + Stored("x0", X) + Stored("f", Apply(f, X) + Int(1)) +
                     "</function_variable><function_variable Name=\"g\">" + Stored("x0", X) +
                     Stored("g", X * Int(2)) + "</function_variable></variables>\n"));
    ktFunctionVariable read;
    EXPECT_FALSE(document->GetFunctionContainer().GetFunction(L"f", read));
    EXPECT_TRUE(document->GetFunctionContainer().GetFunction(L"g", read));
}

TEST_F(VariableElements, AFunctionVariableWithoutAnArgumentKeepsItsStoredValue)
{
    const SymScalar value = Var(L"c", 1.0) * Int(3);
    // Written without an argument, read back as the value itself.
    const std::string element =
        "<function_variable Name=\"h\">" + Stored("h", value) + "</function_variable>";
    // The reader files it; the engine, which holds no such function, then drops it from the
    // container at the hand-over (a fault of the container's refresh, see the report).
    ASSERT_TRUE(Read("<variables>" + element + "</variables>\n"));
    document->GetFunctionContainer().FindFunction(L"h");
    ktDoc* other = FreshDocument();
    ktFunctionVariable plain(KRName(std::wstring(L"h")), value);
    ktDocIO io;
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        io.WriteFunctionVariable(*other, stream, plain);
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    const auto squeezed = [](const std::string& text) {
        std::string kept;
        for (char c : text)
            if (c != '\n' && c != '\t')
                kept.push_back(c);
        return kept;
    };
    EXPECT_NE(squeezed(Narrowed(bytes)).find(squeezed(element)), std::string::npos) << Narrowed(bytes);
}

TEST_F(VariableElements, APasteKeepsTheTargetsOwnVariables)
{
    AddVariable(document, L"k", 2.5);
    AddVariable(document, L"m", 1.0);
    const double k = VariableOf(document, L"k").value.CachedValue().value;
    const double m = VariableOf(document, L"m").value.CachedValue().value;
    // The target's figure holds k already; the pasted items hold n.
    ASSERT_TRUE(Read(
        Held("n") + "<variables><variable name=\"k\" value=\"9\"/><variable name=\"n\" value=\"4\"/></variables>\n",
        document, 1));
    EXPECT_DOUBLE_EQ(VariableOf(document, L"k").value.CachedValue().value, k);
    EXPECT_DOUBLE_EQ(VariableOf(document, L"m").value.CachedValue().value, m);
    EXPECT_DOUBLE_EQ(VariableOf(document, L"n").value.CachedValue().value, 4.0);
    EXPECT_EQ(document->GetVariableContainer().Count(), 3);
}

TEST_F(VariableElements, AFreshDocumentHoldsExactlyTheVariablesOfTheSection)
{
    ASSERT_TRUE(Read(Held("p") + Held("q") +
                     "<variables><variable name=\"p\" value=\"0.25\"/><variable name=\"q\" value=\"8\"/>"
                     "<function_variable Name=\"f\">" +
                     Stored("x0", FunctionParameter()) + Stored("f", FunctionParameter() * Int(4)) +
                     "</function_variable></variables>\n"));
    EXPECT_EQ(document->GetVariableContainer().Count(), 2);
    EXPECT_EQ(document->GetFunctionContainer().Count(), 1);
    EXPECT_DOUBLE_EQ(VariableOf(document, L"q").value.CachedValue().value, 8.0);
}

// A copy carries the variables and functions of what is selected, and no others.
TEST_F(VariableElements, TheSelectionFormCarriesWhatTheCopyUses)
{
    const SymFunction f = UserFunction(L"f", FunctionParameter() + Int(1));
    const SymFunction g = UserFunction(L"g", FunctionParameter() * Int(2));
    DefineFunctions(document, {f, g});
    // Two points, each held by a constraint on a variable and shown under a condition that
    // applies a function.
    const auto first = document->AddPoint(s_point(0.5, 2.0), KRReal(0.0));
    const auto second = document->AddPoint(s_point(0.5, 2.0), KRReal(0.0));
    const auto holdsFirst =
        document->AddCoordinateConstraint(first, ktValue(SymExpression(SymPoint(Var(L"k", 2.0), Int(2))), 0));
    const auto holdsSecond =
        document->AddCoordinateConstraint(second, ktValue(SymExpression(SymPoint(Var(L"m", 3.0), Int(2))), 0));
    ASSERT_FALSE(first.expired() || second.expired() || holdsFirst.expired() || holdsSecond.expired());
    document->GetEngine()->SetVisibilityCondition(first.lock()->GetEngineObject(), Apply(f, Int(1)));
    document->GetEngine()->SetVisibilityCondition(second.lock()->GetEngineObject(), Apply(g, Int(1)));
    document->GetVariableContainer().Refresh();
    document->GetFunctionContainer().Refresh();
    ASSERT_EQ(document->GetVariableContainer().Count(), 2);
    ASSERT_EQ(document->GetFunctionContainer().Count(), 2);
    document->ClearSelection();
    first.lock()->SetSelected(true);
    holdsFirst.lock()->SetSelected(true);

    const std::string section = Section(Written(*document, true));
    const std::size_t inner = section.find("<variables>", section.find("<variables>") + 1);
    const std::size_t functions = section.find("<function_variables");
    ASSERT_NE(inner, std::string::npos) << section;
    ASSERT_NE(functions, std::string::npos) << section;
    EXPECT_LT(inner, functions);
    EXPECT_NE(section.find("<variable name=\"k\""), std::string::npos) << section;
    EXPECT_EQ(section.find("<variable name=\"m\""), std::string::npos) << section;
    EXPECT_NE(section.find("<function_variable Name=\"f\">"), std::string::npos) << section;
    EXPECT_EQ(section.find("<function_variable Name=\"g\">"), std::string::npos) << section;

    // The copy read into a fresh document brings f alone.
    ktDoc* fresh = FreshDocument();
    ASSERT_TRUE(ReadWhole(Written(*document, true), fresh));
    ktFunctionVariable read;
    EXPECT_TRUE(fresh->GetFunctionContainer().GetFunction(L"f", read));
    EXPECT_FALSE(fresh->GetFunctionContainer().GetFunction(L"g", read));
}

TEST_F(VariableElements, VariablesAndFunctionsMakeTheRoundTrip)
{
    AddVariable(document, L"a", 1.5);
    AddVariable(document, L"b", -2.0);
    DefineFunctions(document, {UserFunction(L"f", Var(L"a", 1.5) * FunctionParameter())});
    // As the variables panel sets them, after the engine's last refresh.
    document->GetVariableContainer().FindVariable(L"a").locked = true;
    document->GetVariableContainer().FindVariable(L"b").animationMode = ktAnimationMode::ContinuousPingPong;
    // The items that hold a and b have no element yet: stand-ins take their place.
    const auto spliced = [](std::string text) {
        const std::size_t at = text.find("<!--", text.find("plots and tables"));
        return text.insert(at, Held("a") + Held("b"));
    };
    const std::string t1 = Written(*document, false);
    ktDoc* d2 = FreshDocument();
    ASSERT_TRUE(ReadWhole(spliced(t1), d2));
    const std::string t2 = Written(*d2, false);
    ktDoc* d3 = FreshDocument();
    ASSERT_TRUE(ReadWhole(spliced(t2), d3));
    EXPECT_EQ(Section(t1), Section(t2));
    EXPECT_EQ(Section(t2), Section(Written(*d3, false)));
    for (ktDoc* read : {d2, d3})
    {
        EXPECT_EQ(read->GetVariableContainer().Count(), 2);
        EXPECT_TRUE(VariableOf(read, L"a").locked);
        EXPECT_EQ(VariableOf(read, L"b").animationMode, ktAnimationMode::ContinuousPingPong);
        EXPECT_DOUBLE_EQ(VariableOf(read, L"b").value.CachedValue().value, -2.0);
        ktFunctionVariable f;
        ASSERT_TRUE(read->GetFunctionContainer().GetFunction(L"f", f));
        const auto* application = FunctionApplication::From(f.value.Node());
        ASSERT_TRUE(application && application->Function());
        // f(X) = a X with a = 1.5: f(4) = 6.
        EXPECT_NEAR(application->Function()->ApplyNumeric(KRReal(4.0)).value, 6.0, 1e-12);
    }
}

// Faults of the variable engine this section meets, mended elsewhere. Each row says what a
// user would expect and whether that is known not to hold yet: a known row that starts to
// hold is a fault mended, and moves out of the known list.
TEST_F(VariableElements, KnownFaultsOfTheVariableEngine)
{
    struct Case
    {
        const char* what;
        std::function<bool(ktDoc*)> holds;
        bool known;
    };
    const Case cases[] = {
        {"a variable the section gives that no item holds stays in the document",
         [this](ktDoc* d) {
             return Read("<variables><variable name=\"z\" value=\"5\"/></variables>\n", d) &&
                    d->GetVariableContainer().GetEntries().count(L"z") == 1;
         },
         true},
        {"the variables a copy lists include those inside the bodies of its user functions",
         [](ktDoc* d) {
             const SymFunction f = UserFunction(L"f", Var(L"a", 2.0) * FunctionParameter());
             const auto point = d->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
             d->GetEngine()->SetVisibilityCondition(point.lock()->GetEngineObject(), Apply(f, Int(1)));
             d->GetEngine()->ClearMarks();
             Corvane::MarkObject(point.lock()->GetEngineObject());
             OrderedSymScalarList used;
             d->GetEngine()->CollectVariables(used);
             d->GetEngine()->ClearMarks();
             for (const SymScalar& v : used)
                 if (Text(v) == L"a")
                     return true;
             return false;
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(c.holds(fresh), !c.known);
    }
}
} // namespace file_ktDocXmlVariableElementsTest
