// Function graphs, loci, circle envelopes and traces in the document text: hand-made texts
// for the defaults and refusals, the polar angle unit, user-function parts, and the round trip
// of documents made through the edits.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/VariableArray.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktDocXmlFunctionElementsTest
{
using namespace reader_testing;
using namespace algebra_building;

std::string Stored(const wxString& name, const SymScalar& value)
{
    return StoredExpressionText(name, SymExpression(value), true);
}


// The text without the line breaks and indentation the writer puts between elements.
std::string Squeezed(const std::string& text)
{
    std::string squeezed;
    for (char c : text)
        if (c != '\n' && c != '\t')
            squeezed.push_back(c);
    return squeezed;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// A user function of the name whose body is the expression in X.
SymFunction UserFunction(const wchar_t* name, const SymScalar& body)
{
    return SymFunction(new SymGenericFunction(KRName(std::wstring(name)),
                                              SymFunction(new SymFunctionBody(body, FunctionParameter())), 1));
}

SymScalar Apply(const SymFunction& function, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(function, argument));
}

class FunctionElements : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items, ktDoc* into = nullptr)
    {
        ktDoc* target = into ? into : document;
        reader = std::make_unique<ktDocXmlParser>(target, 0);
        return ReadText(target, *reader, DocumentText(items));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> All(ktDoc* in = nullptr) const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : Items(in ? in : document))
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    // Makes the user function known to the document and its engine.
    void DefineFunction(const SymFunction& function)
    {
        FunctionArray one;
        one.Resize(1);
        one.SetFunction(0, function);
        document->SetFunctions(one);
        document->GetFunctionContainer().Refresh();
    }

    static std::string Function(const std::string& attributes, const std::string& children)
    {
        return "<function " + attributes + ">" + children + "</function>\n";
    }

    ktDoc* document = nullptr;
    std::unique_ptr<ktDocXmlParser> reader;
    const SymScalar x = Var(L"x");
    const SymScalar t = Var(L"t", 0.5);
};

TEST_F(FunctionElements, AFunctionTakesItsKindRangeAndFlagsFromTheText)
{
    const std::string cartesian = Stored("t", x) + Stored("y", x * x) + Stored("x", x);
    const std::string parametric = Stored("t", t) + Stored("y", t * t) + Stored("x", Int(2) * t);
    struct Case
    {
        const char* what;
        std::string text;
        int kind;  // -1: nothing is made
        bool restricted;
        double start, end;
        bool transform;
    };
    const Case cases[] = {
        {"equal ends: an unlimited domain",
         Function("id=\"1\" type=\"0\"", cartesian + Stored("start", Int(3)) + Stored("end", Int(3))), 0, false, 3, 3,
         false},
        {"no ends at all: both 0, unlimited", Function("id=\"1\" type=\"0\"", cartesian), 0, false, 0, 0, false},
        {"a range",
         Function("id=\"1\" type=\"0\" transform=\"1\"", cartesian + Stored("start", Int(-1)) + Stored("end", Int(2))),
         0, true, -1, 2, true},
        {"no type: Cartesian", Function("id=\"1\"", cartesian), 0, false, 0, 0, false},
        {"parametric", Function("id=\"1\" type=\"2\"", parametric + Stored("start", Int(0)) + Stored("end", Int(1))), 2,
         true, 0, 1, false},
        {"type 3", Function("id=\"1\" type=\"3\"", cartesian), -1, false, 0, 0, false},
        {"a type that is no number", Function("id=\"1\" type=\"polar\"", cartesian), 0, false, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document = FreshDocument();
        ASSERT_TRUE(Read(c.text));
        const auto functions = All<ktFunction>();
        if (c.kind < 0)
        {
            EXPECT_TRUE(functions.empty());
            EXPECT_TRUE(reader->FindItem("1").expired());
            continue;
        }
        ASSERT_EQ(functions.size(), 1u);
        EXPECT_EQ(functions[0]->GetFunctionKind(), c.kind);
        EXPECT_EQ(functions[0]->HasRestrictedDomain(), c.restricted);
        EXPECT_DOUBLE_EQ(functions[0]->domainStart.value, c.start);
        EXPECT_DOUBLE_EQ(functions[0]->domainEnd.value, c.end);
        EXPECT_EQ(functions[0]->transformedCopy, c.transform);
        EXPECT_EQ(reader->FindItem("1").lock(), functions[0]);
    }
}

TEST_F(FunctionElements, AStoredLabelPlaceIsKept)
{
    ASSERT_TRUE(Read(Function("id=\"1\" type=\"2\" x_pos=\"1.5\" y_pos=\"-2.25\"",
                              Stored("t", t) + Stored("y", t) + Stored("x", t) + Stored("start", Int(0)) +
                                  Stored("end", Int(1)))));
    const auto functions = All<ktFunction>();
    ASSERT_EQ(functions.size(), 1u);
    s_point anchor(0.0, 0.0);
    ASSERT_TRUE(functions[0]->GetLabelAnchor(anchor));
    EXPECT_DOUBLE_EQ(anchor.x.value, 1.5);
    EXPECT_DOUBLE_EQ(anchor.y.value, -2.25);
}

// The range of a polar graph means different angles in degrees and radians: the text says
// which, and the program's default unit at reading time applies only when it does not.
TEST_F(FunctionElements, APolarRangeIsReadInTheUnitItWasWrittenIn)
{
    InitDefaultDisplayProperties();
    SetDefaultAngleMode(1);
    document = FreshDocument();
    ASSERT_FALSE(document->AddFunction(t, Int(1) + t, SymScalar(), 1, KRReal(0.0), KRReal(90.0)).expired());
    const std::string text = Narrowed(WriteDocumentBytes(*document));
    EXPECT_NE(text.find("type=\"1\" transform=\"0\" angle_mode=\"1\""), std::string::npos) << text;
    // "x" and "t" are the angle, "y" the radius.
    const std::string squeezed = Squeezed(text);
    EXPECT_NE(squeezed.find(Squeezed(Stored("t", t) + Stored("y", Int(1) + t) + Stored("x", t))), std::string::npos)
        << text;

    struct Case
    {
        const char* what;
        int modeWhenRead;
        bool stripUnit;
        bool degrees;
    };
    const Case cases[] = {
        {"written in degrees, read in radians", 0, false, true},
        {"written in degrees, read in degrees", 1, false, true},
        {"an older text read in radians", 0, true, false},
        {"an older text read in degrees", 1, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string variant = text;
        if (c.stripUnit)
            variant.replace(variant.find(" angle_mode=\"1\""), 15, "");
        SetDefaultAngleMode(c.modeWhenRead);
        ktDoc* fresh = FreshDocument();
        ktDocXmlParser into(fresh, 0);
        ASSERT_TRUE(ReadText(fresh, into, variant));
        EXPECT_EQ(GetDefaultAngleMode(), c.modeWhenRead);
        const auto polar = All<ktPolarFunction>(fresh);
        ASSERT_EQ(polar.size(), 1u);
        const auto* graph = dynamic_cast<const SymGPolarFunction*>(polar[0]->GetEngineObject().Get());
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->InDegrees(), c.degrees);
        EXPECT_DOUBLE_EQ(polar[0]->domainEnd.value, 90.0);
    }
    SetDefaultAngleMode(0);
    FreeDefaultDisplayProperties();
}

TEST_F(FunctionElements, AUserFunctionAtTheTopOfYTravelsAsItsBodyAndArgument)
{
    const SymFunction f = UserFunction(L"f", Pow(FunctionParameter(), Int(2)) + Int(1));
    DefineFunction(f);
    const auto plain = document->AddFunction(x, Apply(f, x), SymScalar(), 0, KRReal(0.0), KRReal(0.0));
    const auto shifted = document->AddFunction(x, Apply(f, x) + Int(1), SymScalar(), 0, KRReal(0.0), KRReal(0.0));
    ASSERT_FALSE(plain.expired() || shifted.expired());
    const std::string text = Narrowed(WriteDocumentBytes(*document));
    // Only the application at the top of y has a part: f(x) + 1 is read from "y" alone.
    EXPECT_EQ(Count(text, "<function_generic Name=\"f\" part=\"EQY\">"), 1u) << text;
    EXPECT_EQ(Count(text, "part=\"EQX\""), 0u) << text;

    ktDoc* fresh = FreshDocument();
    ktDocXmlParser into(fresh, 0);
    ASSERT_TRUE(ReadText(fresh, into, text));
    const auto functions = All<ktCartesianFunction>(fresh);
    ASSERT_EQ(functions.size(), 2u);
    SymScalar y, v;
    ASSERT_TRUE(functions[0]->GetYExpression(y) && functions[0]->GetParameterVariable(v));
    const auto* application = FunctionApplication::From(y.Node());
    ASSERT_TRUE(application && application->Function());
    EXPECT_EQ(application->Function()->PlainName(), L"f");
    // f(3) = 3^2 + 1, worked by hand.
    EXPECT_NEAR(y.ValueAt(v, KRReal(3.0)).value, 10.0, 1e-12);
    ASSERT_TRUE(functions[1]->GetYExpression(y) && functions[1]->GetParameterVariable(v));
    EXPECT_NEAR(y.ValueAt(v, KRReal(3.0)).value, 11.0, 1e-12);
}

TEST_F(FunctionElements, UserFunctionPartsOutsideAFunctionOrThroughThemselvesAreIgnored)
{
    const SymScalar X = FunctionParameter();
    const std::string cartesian = Stored("t", x) + Stored("y", x + Int(4)) + Stored("x", x);
    const std::string stray = "<function_generic Name=\"g\" part=\"EQY\">" + Stored("EQY", X * Int(3)) +
                              Stored("x0", x) + "</function_generic>\n";
    const SymFunction g = UserFunction(L"g", X);
    const std::string selfish = "<function_generic Name=\"g\" part=\"EQY\">" + Stored("EQY", Apply(g, X) + Int(1)) +
                                Stored("x0", x) + "</function_generic>";
    ASSERT_TRUE(Read(stray + Function("id=\"1\"", cartesian) + Function("id=\"2\"", selfish + cartesian)));
    const auto functions = All<ktCartesianFunction>();
    ASSERT_EQ(functions.size(), 2u);
    for (const auto& function : functions)
    {
        SymScalar y, v;
        ASSERT_TRUE(function->GetYExpression(y) && function->GetParameterVariable(v));
        EXPECT_FALSE(y.ContainsType(RVType::FunctionApplication));
        EXPECT_NEAR(y.ValueAt(v, KRReal(1.0)).value, 5.0, 1e-12);
    }
}

TEST_F(FunctionElements, ALocusNeedsItsTracedItemWrittenBeforeIt)
{
    const std::string point = Point("1", "", 0.5, 0.5);
    const std::string parameter = Stored("t", t);
    ASSERT_TRUE(Read("<locus id=\"2\" object=\"3\" start=\"0\" end=\"1\">" + parameter + "</locus>\n" +
                     Point("3", "", 0.5, 0.5) + point + "<locus id=\"4\" object=\"1\" start=\"-1\" end=\"2\">" +
                     parameter + "</locus>\n" + "<locus id=\"5\" object=\"1\"/>\n"));
    const auto loci = All<ktLocus>();
    ASSERT_EQ(loci.size(), 1u);
    EXPECT_TRUE(reader->FindItem("2").expired());
    EXPECT_TRUE(reader->FindItem("5").expired());
    EXPECT_EQ(reader->FindItem("4").lock(), loci[0]);
    EXPECT_EQ(loci[0]->GetTracedObject().Get(), reader->FindItem("1").lock()->GetEngineObject().Get());
    EXPECT_EQ(loci[0]->variant, -1);
    EXPECT_DOUBLE_EQ(loci[0]->domainStart.value, -1.0);
    EXPECT_DOUBLE_EQ(loci[0]->domainEnd.value, 2.0);
}

TEST_F(FunctionElements, ACircleEnvelopeTakesItsSideFromTheText)
{
    const auto centre = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
    const auto rim = document->AddPoint(s_point(1.0, 0.0), KRReal(0.0));
    const auto circle = document->AddCircle(centre, rim);
    ASSERT_FALSE(circle.expired());
    const std::string text = Narrowed(WriteDocumentBytes(*document));
    const std::string items = text.substr(text.find("<!--"), text.find("<variables") - text.find("<!--"));
    const std::size_t circleAt = items.find("<circle id=\"");
    ASSERT_NE(circleAt, std::string::npos) << items;
    const std::string circleId = items.substr(circleAt + 12, items.find('"', circleAt + 12) - circleAt - 12);
    struct Case
    {
        const char* side;
        int variant;
        std::size_t loci;
    };
    const Case cases[] = {{"positive", 0, 1}, {"negative", 1, 1}, {"Positive", -1, 2}, {"", -1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.side);
        document = FreshDocument();
        const std::string side = *c.side ? std::string(" circle_envelope_position=\"") + c.side + "\"" : "";
        ASSERT_TRUE(Read(items + "<locus id=\"99\" object=\"" + circleId + "\"" + side + ">" + Stored("t", t) +
                         "</locus>\n"));
        const auto loci = All<ktLocus>();
        ASSERT_EQ(loci.size(), c.loci);
        if (c.variant >= 0)
        {
            EXPECT_EQ(loci[0]->variant, c.variant);
        }
    }
}

TEST_F(FunctionElements, ATraceNeedsItemsAndASaneStepCount)
{
    const std::string points = Point("1", "", 0.0, 0.0) + Point("2", "", 1.0, 0.0);
    const std::string items = "<envelope_item id=\"1\"/><envelope_item id=\"2\"/>";
    const std::string parameter = Stored("var", t);
    struct Case
    {
        const char* what;
        std::string attributes;
        std::string children;
        double steps;  // 0: nothing is made
    };
    const Case cases[] = {
        {"no step count: 10 steps", "", items + parameter, 10},
        {"a count of 5", " step_count=\"5\"", items + parameter, 5},
        {"no traced items", " step_count=\"5\"", parameter, 0},
        {"no parameter", " step_count=\"5\"", items, 0},
        {"a billion steps", " step_count=\"1e9\"", items + parameter, 0},
        {"no step at all", " step_count=\"0\"", items + parameter, 0},
        {"a count that is no number", " step_count=\"many\"", items + parameter, 0},
        {"an end that is no number: the default end", " end_val=\"nan\"", items + parameter, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document = FreshDocument();
        ASSERT_TRUE(Read(points + "<envelope id=\"3\" start_val=\"-2\"" + c.attributes + ">" + c.children +
                         "</envelope>\n"));
        const auto traces = All<ktEnvelope>();
        if (c.steps == 0)
        {
            EXPECT_TRUE(traces.empty());
            EXPECT_TRUE(reader->FindItem("3").expired());
            continue;
        }
        ASSERT_EQ(traces.size(), 1u);
        SymScalar variable;
        KRReal start, end, steps;
        traces[0]->GetTraceParameters(variable, start, end, steps);
        EXPECT_DOUBLE_EQ(steps.value, c.steps);
        EXPECT_DOUBLE_EQ(start.value, -2.0);
        EXPECT_DOUBLE_EQ(end.value, 1.0);
        EXPECT_EQ(traces[0]->GetTracedItems().size(), 2u);
    }
}

TEST_F(FunctionElements, ATracedItemNoElementRegisteredStaysAnEmptyPlace)
{
    ASSERT_TRUE(Read(Point("1", "", 0.0, 0.0) +
                     "<envelope id=\"3\"><envelope_item id=\"1\"/><envelope_item id=\"8\"/>" + Stored("var", t) +
                     "</envelope>\n"));
    const auto traces = All<ktEnvelope>();
    ASSERT_EQ(traces.size(), 1u);
    ASSERT_EQ(traces[0]->GetTracedItems().size(), 2u);
    EXPECT_FALSE(traces[0]->GetTracedItems()[0].expired());
    EXPECT_TRUE(traces[0]->GetTracedItems()[1].expired());
}

// --- round trips of documents made through the edits ---

TEST_F(FunctionElements, CurvesOfEveryKindMakeTheRoundTrip)
{
    const SymFunction f = UserFunction(L"f", Pow(FunctionParameter(), Int(2)) + Int(1));
    DefineFunction(f);
    const SymScalar u = Var(L"u", 0.5);
    // Made in the order the writer's passes put them, so that the items match in storage order.
    const auto point = document->AddPoint(s_point(0.5, 0.5), KRReal(0.0));
    const auto centre = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
    const auto rim = document->AddPoint(s_point(1.0, 0.0), KRReal(0.0));
    const auto circle = document->AddCircle(centre, rim);
    ASSERT_FALSE(circle.expired());
    ASSERT_FALSE(document->AddFunction(x, x * x, SymScalar(), 0, KRReal(-1.0), KRReal(2.0)).expired());
    ASSERT_FALSE(document->AddFunction(x, x + Int(3), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).expired());
    ASSERT_FALSE(document->AddFunction(t, Int(2) + t, SymScalar(), 1, KRReal(0.0), KRReal(3.0)).expired());
    ASSERT_FALSE(document->AddFunction(Int(2) * u, u * u, u, 2, KRReal(-1.0), KRReal(1.0)).expired());
    ASSERT_FALSE(document->AddFunction(x, Apply(f, x), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).expired());
    ASSERT_FALSE(document->AddFunction(x, Apply(f, x) + Int(1), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).expired());
    ASSERT_FALSE(document->AddLocus(point, t, KRReal(0.0), KRReal(1.0), false).expired());
    ASSERT_FALSE(document->AddLocus(circle, t, KRReal(0.0), KRReal(2.0), false).expired());
    const auto trace = document->AddTrace(t, KRReal(-1.0), KRReal(1.0), KRReal(7.0), {point, centre}, false);
    ASSERT_FALSE(trace.expired());
    trace.lock()->GetDisplayProperties().SetTextColour(wxColour(0x10, 0x20, 0x30));

    bool whole = false;
    WriteDocumentBytes(*document, &whole);
    EXPECT_TRUE(whole);
    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2 && trip.d3);
    ExpectSameItems(*document, *trip.d2);
    ExpectSameItems(*trip.d2, *trip.d3);
    EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
    const std::string t1 = Narrowed(trip.t1);
    EXPECT_EQ(Count(t1, "<function "), 6u) << t1;
    EXPECT_EQ(Count(t1, "<locus "), 3u) << t1;
    EXPECT_EQ(Count(t1, "<envelope_item "), 2u) << t1;
    EXPECT_EQ(Count(t1, "step_count=\"7.0000000000\""), 1u) << t1;

    // What the items carry beyond the harness's checks, item by item.
    const auto first = Items(document);
    const auto second = Items(trip.d2);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto* a = dynamic_cast<ktFunction*>(first[i].get());
        if (a)
        {
            const auto* b = dynamic_cast<ktFunction*>(second[i].get());
            ASSERT_TRUE(b);
            EXPECT_EQ(a->GetFunctionKind(), b->GetFunctionKind());
            EXPECT_DOUBLE_EQ(a->domainStart.value, b->domainStart.value);
            EXPECT_DOUBLE_EQ(a->domainEnd.value, b->domainEnd.value);
        }
        // The graphs read back are the same curves (a locus's form comes from the engine).
        if (a && !dynamic_cast<ktLocus*>(first[i].get()))
        {
            const auto* b = dynamic_cast<ktFunction*>(second[i].get());
            SymScalar xa, ya, va, xb, yb, vb;
            ASSERT_TRUE(a->GetXExpression(xa) && a->GetYExpression(ya) && a->GetParameterVariable(va));
            ASSERT_TRUE(b->GetXExpression(xb) && b->GetYExpression(yb) && b->GetParameterVariable(vb));
            for (const double at : {-0.5, 0.7})
            {
                EXPECT_NEAR(xa.ValueAt(va, KRReal(at)).value, xb.ValueAt(vb, KRReal(at)).value, 1e-12);
                EXPECT_NEAR(ya.ValueAt(va, KRReal(at)).value, yb.ValueAt(vb, KRReal(at)).value, 1e-12);
            }
        }
        if (const auto* a = dynamic_cast<ktLocus*>(first[i].get()))
        {
            EXPECT_EQ(a->variant, dynamic_cast<ktLocus*>(second[i].get())->variant);
        }
        if (const auto* a = dynamic_cast<ktEnvelope*>(first[i].get()))
        {
            SymScalar va, vb;
            KRReal sa, ea, na, sb, eb, nb;
            a->GetTraceParameters(va, sa, ea, na);
            dynamic_cast<ktEnvelope*>(second[i].get())->GetTraceParameters(vb, sb, eb, nb);
            EXPECT_EQ(Text(va), Text(vb));
            EXPECT_DOUBLE_EQ(sb.value, -1.0);
            EXPECT_DOUBLE_EQ(eb.value, 1.0);
            EXPECT_DOUBLE_EQ(nb.value, 7.0);
        }
    }
}
} // namespace file_ktDocXmlFunctionElementsTest
