// The command-script interpreter: what its elements build, measure, compute and print, and
// how it meets hostile scripts. Figures are checked against numbers worked out here by hand.

#include "app/shell/ktCommandParser.h"
#include "app/shell/ktScriptPrint.h"

#include "engine/facade/Corvane.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace file_ktCommandParserTest {

// The log's time stamp is off while a test runs, so that what a script prints is the line.
// Runs get time enough for the slowest build on a busy machine: only the test of the time
// limit itself depends on the clock.
class ScriptTest : public testing::Test
{
protected:
    static constexpr std::chrono::minutes kUnhurried{10};

    void SetUp() override
    {
        stamp_ = wxLog::GetTimestamp();
        wxLog::SetTimestamp(wxString());
        parser.SetRunTimeLimit(kUnhurried);
    }
    void TearDown() override { wxLog::SetTimestamp(stamp_); }

    // Runs the script, answering what it printed to the standard error stream.
    std::string Run(const std::string& script, bool* read = nullptr)
    {
        testing::internal::CaptureStderr();
        const bool ok = parser.ParseString(wxString::FromUTF8(script));
        const std::string printed = testing::internal::GetCapturedStderr();
        if (read)
            *read = ok;
        return printed;
    }

    double X(const char* name) { return parser.FindObjectOfType(name, graph_type::gpoint)->point().x.value; }
    double Y(const char* name) { return parser.FindObjectOfType(name, graph_type::gpoint)->point().y.value; }

    std::wstring Text(const char* variable)
    {
        SymScalar value;
        EXPECT_TRUE(parser.GetVariable(variable, value)) << variable;
        return value.AsString(15);
    }
    double Number(const char* variable)
    {
        SymScalar value;
        EXPECT_TRUE(parser.GetVariable(variable, value)) << variable;
        return value.CachedValue().value;
    }
    bool Has(const char* variable)
    {
        SymScalar ignored;
        return parser.GetVariable(variable, ignored);
    }

    ktCommandParser parser;

private:
    wxString stamp_;
};

std::string Script(const std::string& body)
{
    return "<script>" + body + "</script>";
}

// The examples of the script language, each a script and what must hold after it. Cases that
// look into a figure run on an engine the test opens, so it is still there after the script.
TEST_F(ScriptTest, ElementsBuildComputeAndPrint)
{
    struct Case
    {
        const char* label;
        bool openEngine;
        std::string body;
        std::string printed;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a new point's coordinates are truncated toward zero; the same name again moves it exactly", true,
         R"(<Point name="B" x="3.7" y="-1.2"/>)", "",
         [&] {
             EXPECT_EQ(X("B"), 3);
             EXPECT_EQ(Y("B"), -1);
             Run(Script(R"(<Point name="B" x="0.5" y="0.5"/>)"));
             EXPECT_EQ(X("B"), 0.5);
             EXPECT_EQ(Y("B"), 0.5);
         }},
        {"a point at 1.9, -0.5 is made at 1, 0 and moved to 2.5, -0.5", true,
         R"(<Point name="A" x="1.9" y="-0.5"/>)", "",
         [&] {
             EXPECT_EQ(X("A"), 1);
             EXPECT_EQ(Y("A"), 0);
             Run(Script(R"(<Point name="A" x="2.5" y="-0.5"/>)"));
             EXPECT_EQ(X("A"), 2.5);
             EXPECT_EQ(Y("A"), -0.5);
         }},
        {"a named value times 3, printed as an integer", false,
         R"(<SymScalar name="s" value="4"/><Mult src1="s" src2="3" dest="w"/>
            <Print format="%d" arg="w" type="int"/>)",
         "12\n", [&] { EXPECT_NE(Text("w").find(L's'), std::wstring::npos) << "the product stays symbolic"; }},
        {"1 divided by 3 stays the rational 1/3", false, R"(<Div src1="1" src2="3" dest="q"/>)", "",
         [&] { EXPECT_EQ(Text("q"), L"1/3"); }},
        {"1 plus 2 is the integer 3", false, R"(<Add src1="1" src2="2" dest="r"/>)", "",
         [&] { EXPECT_EQ(Text("r"), L"3"); }},
        {"number literals truncate toward zero", false,
         R"(<Add src1="2.7" src2="0" dest="up"/><Add src1="-2.7" src2="0" dest="down"/>)", "",
         [&] {
             EXPECT_EQ(Text("up"), L"2");
             EXPECT_EQ(Text("down"), L"(-2)");
         }},
        {"t + 1 is symbolic and prints 3 with %g", false,
         R"(<SymScalar name="t" value="2"/><Add src1="t" src2="1" dest="u"/>
            <Print format="%g" arg="u" type="double"/>)",
         "3\n", [&] { EXPECT_NE(Text("u").find(L't'), std::wstring::npos); }},
        {"a named value keeps its number exactly", false,
         R"(<SymScalar name="e" value="2.5"/><Print format="%.2f" arg="e" type="double"/>)", "2.50\n", [] {}},
        {"sub, sin, cos and sqrt", false,
         R"(<Sub src1="10" src2="3" dest="d"/><Sqrt src="16" dest="r4"/><Sin src="0" dest="s0"/>
            <Cos src="0" dest="c0"/>)",
         "",
         [&] {
             EXPECT_EQ(Text("d"), L"7");
             EXPECT_EQ(Number("r4"), 4);
             EXPECT_EQ(Number("s0"), 0);
             EXPECT_EQ(Number("c0"), 1);
         }},
        {"sin squared plus cos squared compares equal to 1 after simplification", false,
         R"(<SymScalar name="x" value="0.3"/><Sin src="x" dest="s"/><Cos src="x" dest="c"/>
            <Mult src1="s" src2="s" dest="s2"/><Mult src1="c" src2="c" dest="c2"/>
            <Add src1="s2" src2="c2" dest="one"/>
            <SimplifyExpressionComparison src1="one" src2="1" dest="same"/>
            <SimplifyExpressionComparison src1="one" src2="2" dest="other"/>
            <Print format="%d" arg="same" type="int"/><Print format="%d" arg="other" type="int"/>)",
         "1\n0\n", [] {}},
        {"the simplifier substitutes and simplifies a named value", false,
         R"(<SymScalar name="a" value="5"/><Sub src1="a" src2="a" dest="zero"/>
            <FullSubstituteAndSimplifyMorpher src="zero" dest="z"/>
            <FullSubstituteAndSimplifyMorpher src="3" dest="refused"/>)",
         "",
         [&] {
             EXPECT_EQ(Text("z"), L"0");
             EXPECT_FALSE(Has("refused")) << "the simplifier's source is a named value only";
         }},
        {"a segment named like a point is made, one named like a segment is not", true,
         R"(<Point name="P" x="0" y="0"/><Point name="Q" x="3" y="4"/>
            <Segment name="P" point1="P" point2="Q"/><Segment name="P" point1="Q" point2="P"/>
            <Segment name="s" point1="P" point2="nowhere"/>)",
         "",
         [&] {
             gobject* segment = parser.FindObjectOfType("P", graph_type::gsegment);
             ASSERT_NE(segment, nullptr);
             EXPECT_NE(parser.FindObjectOfType("P", graph_type::gpoint), nullptr);
             int segments = 0;
             for (const char* name : {"P", "s"})
                 segments += parser.FindObjectOfType(name, graph_type::gsegment) != nullptr;
             EXPECT_EQ(segments, 1);
         }},
        {"after its document closes, measuring its points does nothing", false,
         R"(<NewDocument><Point name="A" x="0" y="0"/><Point name="B" x="3" y="4"/>
            <MeasureDistance obj1="A" obj2="B" dest="inside"/></NewDocument>
            <MeasureDistance obj1="A" obj2="B" dest="after"/>
            <Distance obj1="A" obj2="B" value="2"/>)",
         "",
         [&] {
             EXPECT_EQ(Number("inside"), 5);
             EXPECT_FALSE(Has("after"));
             EXPECT_EQ(parser.EngineCount(), 0u);
         }},
        {"unknown elements are ignored, their children still read", false,
         R"(<Unknown a="1"><point name="lower case"/><Add src1="1" src2="1" dest="two"/></Unknown>)", "",
         [&] { EXPECT_EQ(Text("two"), L"2"); }},
        {"commands act on the innermost document", false,
         R"(<NewDocument><Point name="A" x="0" y="0"/>
              <NewDocument><MeasureDistance obj1="A" obj2="A" dest="inner"/></NewDocument>
              <MeasureDistance obj1="A" obj2="A" dest="outer"/></NewDocument>)",
         "",
         [&] {
             EXPECT_FALSE(Has("inner"));
             EXPECT_TRUE(Has("outer"));
         }},
        {"commands that need a document do nothing without one", false,
         R"(<Point name="A" x="1" y="1"/><ResolveConstraints/><SelectObject name="A"/>
            <MakePolygonFromSelection dest="p"/><MeasureArea obj="A" dest="area"/>)",
         "", [&] { EXPECT_FALSE(Has("area")); }},
        {"objects selected before a resolve are solved and make a polygon", false,
         R"(<NewDocument><Point name="A" x="0" y="0"/><Point name="B" x="2" y="1"/><Point name="C" x="1" y="3"/>
            <SelectObject name="A"/><SelectObject name="B"/><SelectObject name="C"/>
            <Distance obj1="A" obj2="B" value="3"/><Distance obj1="B" obj2="C" value="4"/>
            <Distance obj1="C" obj2="A" value="5"/><ResolveConstraints/>
            <MakePolygonFromSelection dest="T"/><MeasureArea obj="T" dest="area"/>
            <MeasureDistance obj1="A" obj2="B" dest="ab"/></NewDocument>)",
         "",
         [&] {
             EXPECT_NEAR(Number("ab"), 3, 1e-9);
             EXPECT_NEAR(Number("area"), 6, 1e-9);
         }},
        {"values persist from one script to the next", false, R"(<SymScalar name="kept" value="7"/>)", "",
         [&] {
             EXPECT_EQ(Run(Script(R"(<Print format="%g" arg="kept" type="double"/>)")), "7\n");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        if (c.openEngine)
            parser.PushEngine();
        bool read = false;
        EXPECT_EQ(Run(Script(c.body), &read), c.printed);
        EXPECT_TRUE(read) << parser.ErrorMessage();
        EXPECT_TRUE(parser.Refusals().empty()) << parser.Refusals().front();
        c.check();
        while (parser.EngineCount() > 0)
            parser.PopEngine();
    }
}

// What "Print" writes, and which formats it refuses (nothing printed, the reason kept).
TEST_F(ScriptTest, PrintAppliesOneCheckedConversion)
{
    Run(Script(R"(<SymScalar name="x" value="2.5"/><Div src1="1" src2="3" dest="third"/>
                  <Add src1="0" src2="0" dest="zero"/><SymScalar name="huge" value="1e300"/>)"));
    const std::string padded = std::string(61, ' ') + "2.5|";
    struct Case
    {
        const char* label;
        const char* format;
        const char* arg;
        const char* type;
        const char* printed; // null: refused
    };
    const Case cases[] = {
        {"an empty arg prints the format", "plain text", "", "", "plain text"},
        {"a doubled percent sign is one", "100%% done", "", "", "100% done"},
        {"a conversion without a value is refused", "%s", "", "", nullptr},
        {"bool of an unknown variable", "%s", "nowhere", "bool", "false"},
        {"bool of a non-zero value", "it is %s", "x", "bool", "it is true"},
        {"bool of zero", "%s", "zero", "bool", "false"},
        {"double with %g", "x = %g", "x", "double", "x = 2.5"},
        {"float with %f and a precision", "%.3f", "x", "float", "2.500"},
        {"double with %e", "%.1e", "x", "double", "2.5e+00"},
        {"a width of 64 is taken", "%64.1f|", "x", "double", padded.c_str()},
        {"int truncates toward zero", "%d", "x", "int", "2"},
        {"long with %i and flags", "[%-4i]", "x", "long", "[2   ]"},
        {"no conversion at all", "just text", "x", "int", "just text"},
        {"a text is the value in the engine's syntax", "[%s]", "third", "", "[1/3]"},
        {"a text padded to a width", "[%5s]", "third", "text", "[  1/3]"},
        {"%s with type double", "%s", "x", "double", nullptr},
        {"%n", "%n", "x", "int", nullptr},
        {"%n with a text", "%n", "x", "", nullptr},
        {"two conversions", "%d %d", "x", "int", nullptr},
        {"two conversions of text", "%s%s", "x", "", nullptr},
        {"a width beyond 64", "%65d", "x", "int", nullptr},
        {"a very long width", "%99999999999999999999d", "x", "int", nullptr},
        {"a precision beyond 64", "%.65f", "x", "double", nullptr},
        {"a length modifier", "%lld", "x", "int", nullptr},
        {"a width from the arguments", "%*d", "x", "int", nullptr},
        {"a percent sign at the end", "50%", "x", "int", nullptr},
        {"%x", "%x", "x", "int", nullptr},
        {"%d with type double", "%d", "x", "double", nullptr},
        {"%g with type int", "%g", "x", "int", nullptr},
        {"a precision on an integer", "%.2d", "x", "int", nullptr},
        {"a precision on a text", "%.2s", "third", "", nullptr},
        {"an integer beyond 64 bits", "%d", "huge", "int", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string element = "<Print format=\"" + std::string(c.format) + "\" arg=\"" + c.arg +
                                    "\" type=\"" + c.type + "\"/>";
        const std::string printed = Run(Script(element));
        if (c.printed)
        {
            EXPECT_EQ(printed, std::string(c.printed) + "\n");
            EXPECT_TRUE(parser.Refusals().empty());
        }
        else
        {
            EXPECT_EQ(printed, "");
            ASSERT_EQ(parser.Refusals().size(), 1u);
            EXPECT_TRUE(parser.Refusals().front().StartsWith("\"Print\": "));
        }
    }
}

// A triangle of sides 3, 4 and 5 and a square of side 4, drawn roughly and solved: the
// measured lengths and areas are those of the exact figures (Heron: the triangle's area is
// sqrt(6 * 3 * 2 * 1) = 6; the square's diagonal 4 sqrt 2), and named values computed from
// them print what the hand computation gives.
TEST_F(ScriptTest, AScriptBuildsSolvesAndMeasuresAFigure)
{
    bool read = false;
    const std::string printed = Run(Script(R"(
        <SymScalar name="k" value="2"/>
        <NewDocument>
          <Point name="A" x="0" y="0"/><Point name="B" x="2" y="1"/><Point name="C" x="1" y="3"/>
          <Segment name="AB" point1="A" point2="B"/><Segment name="BC" point1="B" point2="C"/>
          <Segment name="CA" point1="C" point2="A"/>
          <Distance obj1="A" obj2="B" value="3"/><Distance obj1="B" obj2="C" value="4"/>
          <Distance obj1="C" obj2="A" value="5"/>
          <ResolveConstraints/>
          <MeasureDistance obj1="A" obj2="B" dest="ab"/><MeasureDistance obj1="C" obj2="A" dest="ca"/>
          <SelectObject name="A"/><SelectObject name="B"/><SelectObject name="C"/>
          <MakePolygonFromSelection dest="T"/>
          <MeasureArea obj="T" dest="triangle"/>
          <Print format="triangle %g" arg="triangle" type="double"/>
        </NewDocument>
        <Mult src1="ab" src2="k" dest="twice"/><Add src1="twice" src2="ca" dest="sum"/>
        <Print format="2k + 5 = %g" arg="sum" type="double"/>
        <NewDocument>
          <Point name="A" x="0" y="0"/><Point name="B" x="3" y="0"/><Point name="C" x="3" y="3"/>
          <Point name="D" x="0" y="3"/>
          <Segment name="ab" point1="A" point2="B"/><Segment name="bc" point1="B" point2="C"/>
          <Segment name="cd" point1="C" point2="D"/><Segment name="da" point1="D" point2="A"/>
          <Distance obj1="A" obj2="B" value="4"/><PerpendicularConstraint obj1="ab" obj2="bc"/>
          <Distance obj1="B" obj2="C" value="4"/><PerpendicularConstraint obj1="bc" obj2="cd"/>
          <Distance obj1="C" obj2="D" value="4"/>
          <ResolveConstraints/>
          <SelectObject name="A"/><SelectObject name="B"/><SelectObject name="C"/><SelectObject name="D"/>
          <MakePolygonFromSelection dest="S"/>
          <MeasureArea obj="S" dest="square"/><MeasureDistance obj1="A" obj2="C" dest="diagonal"/>
          <Print format="square %g" arg="square" type="double"/>
          <Print format="diagonal %.6f" arg="diagonal" type="double"/>
        </NewDocument>)"),
                                   &read);
    ASSERT_TRUE(read) << parser.ErrorMessage();
    EXPECT_EQ(printed, "triangle 6\n2k + 5 = 11\nsquare 16\ndiagonal 5.656854\n");
    EXPECT_NEAR(Number("ab"), 3, 1e-9);
    EXPECT_NEAR(Number("ca"), 5, 1e-9);
    EXPECT_NEAR(Number("triangle"), 6, 1e-9);
    EXPECT_NEAR(Number("square"), 16, 1e-9);
    EXPECT_NEAR(Number("diagonal"), 4 * std::sqrt(2.0), 1e-9);
    EXPECT_NE(Text("twice").find(L'k'), std::wstring::npos) << "the named value stays a symbol";
    EXPECT_EQ(parser.EngineCount(), 0u);
}

// Outside bytes that must end in a refusal or a no-operation, never in a crash, a leak or an
// engine left open; a later script runs as if nothing had happened.
TEST_F(ScriptTest, HostileScriptsAreRefusedOrIgnored)
{
    auto repeated = [](const std::string& piece, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    struct Case
    {
        const char* label;
        std::string script;
        bool read;
        const char* reason; // a part of the error message or of a refusal; null: neither
    };
    const Case cases[] = {
        {"broken XML", "<script><Add src1=\"1\"", false, ""},
        {"not XML at all", "\x01\x02 garbage", false, ""},
        {"a document type declaration",
         "<!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><s><SymScalar name=\"v\" value=\"&x;\"/></s>",
         false, "document type"},
        {"nesting beyond the reader's cap", repeated("<a>", 1100) + repeated("</a>", 1100), false, "nests deeper"},
        {"documents nested beyond the interpreter's cap", repeated("<NewDocument>", 17) + repeated("</NewDocument>", 17),
         false, "NewDocument"},
        {"a document left open by a broken script", "<s><NewDocument><Point name=\"A\" x=\"1\" y=\"1\"/>", false, ""},
        {"more command elements than a run takes", "<s>" + repeated("<Add/>", 50001) + "</s>", false,
         "command elements"},
        {"a coordinate nan", Script(R"(<NewDocument><Point name="A" x="nan" y="0"/></NewDocument>)"), true,
         "not a finite number"},
        {"a coordinate inf", Script(R"(<NewDocument><Point name="A" x="1" y="-inf"/></NewDocument>)"), true,
         "not a finite number"},
        {"a coordinate 1e400", Script(R"(<NewDocument><Point name="A" x="1e400" y="0"/></NewDocument>)"), true,
         "not a finite number"},
        {"a coordinate beyond an integer", Script(R"(<NewDocument><Point name="A" x="1e12" y="0"/></NewDocument>)"),
         true, "fit an integer"},
        {"a value nan", Script(R"(<Add src1="nan" src2="1" dest="n"/>)"), true, "not a finite number"},
        {"a value beyond an integer", Script(R"(<Add src1="3e9" src2="1" dest="n"/>)"), true, "fit an integer"},
        {"a named value infinity", Script(R"(<SymScalar name="n" value="infinity"/>)"), true, "not a finite number"},
        {"hexadecimal, a locale's comma and two signs are no numbers",
         Script(R"(<Add src1="0x10" src2="1" dest="n"/><Add src1="1,5" src2="1" dest="n"/>
                   <Add src1="+-1" src2="1" dest="n"/><Add src1="" src2="1" dest="n"/>)"),
         true, nullptr},
        {"division by zero and the root of -1",
         Script(R"(<Div src1="1" src2="0" dest="n"/><Sqrt src="-1" dest="m"/>
                   <Print format="%g" arg="n" type="double"/><Print format="%d" arg="n" type="int"/>)"),
         true, ""},
        {"degenerate figures",
         Script(R"(<NewDocument><Point name="A" x="1" y="1"/><Segment name="s" point1="A" point2="A"/>
                   <Distance obj1="A" obj2="A" value="3"/><Distance obj1="s" obj2="s" value="-2"/>
                   <Angle obj1="s" obj2="s" value="1"/><Congruence obj1="s" obj2="s"/>
                   <Incidence obj1="A" obj2="A"/><PerpendicularConstraint obj1="A" obj2="s"/>
                   <ResolveConstraints/><MeasureDistance obj1="s" obj2="A" dest="d"/>
                   <MeasureArea obj="s" dest="area"/><MakePolygonFromSelection dest="nothing"/>
                   <SelectObject name="s"/><MakePolygonFromSelection dest="one"/></NewDocument>)"),
         true, nullptr},
        {"a script that names no object", Script(R"(<NewDocument><Distance/><Segment/><Point/><SelectObject/>
                   <MeasureDistance/><MeasureArea/></NewDocument>)"),
         true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        bool read = false;
        Run(c.script, &read);
        EXPECT_EQ(read, c.read) << parser.ErrorMessage();
        EXPECT_EQ(parser.EngineCount(), 0u);
        if (!c.read)
        {
            EXPECT_FALSE(parser.ErrorMessage().empty());
        }
        if (c.reason && *c.reason)
        {
            wxString all = parser.ErrorMessage();
            for (const wxString& refusal : parser.Refusals())
                all += L"\n" + refusal;
            EXPECT_TRUE(all.Contains(c.reason)) << all;
        }
        if (!c.reason)
        {
            EXPECT_TRUE(parser.Refusals().empty()) << parser.Refusals().front();
        }
    }
    // The interpreter still works.
    EXPECT_EQ(Run(Script(R"(<Add src1="20" src2="22" dest="fine"/><Print format="%d" arg="fine" type="int"/>)")),
              "42\n");
}

// A document holds a bounded number of the script's objects: beyond it, elements are refused.
TEST_F(ScriptTest, ADocumentHoldsABoundedNumberOfObjects)
{
    parser.PushEngine();
    std::string body;
    for (std::size_t i = 0; i <= ktCommandParser::kMaxObjectsPerEngine; ++i)
        body += "<Point name=\"p" + std::to_string(i) + "\" x=\"1\" y=\"2\"/>";
    bool read = false;
    Run(Script(body), &read);
    EXPECT_TRUE(read);
    ASSERT_FALSE(parser.Refusals().empty());
    EXPECT_TRUE(parser.Refusals().front().Contains("at most"));
    const std::string last = "p" + std::to_string(ktCommandParser::kMaxObjectsPerEngine);
    const std::string beforeLast = "p" + std::to_string(ktCommandParser::kMaxObjectsPerEngine - 1);
    EXPECT_EQ(parser.FindObject(last), nullptr);
    EXPECT_NE(parser.FindObject(beforeLast), nullptr);
    parser.PopEngine();
}

// A run is bounded in time, and in the computations that grow to the engine's limits (each
// costs as much as the engine allows before it gives up): beyond either the run ends, with
// the reason, and the next run starts afresh.
TEST_F(ScriptTest, RunsAreBoundedInTimeAndInOversizedComputations)
{
    struct Case
    {
        const char* label;
        std::string body;
        std::chrono::milliseconds limit;
        const char* reason;
    };
    std::string deep = R"(<SymScalar name="x" value="2"/>)";
    for (int i = 0; i < 5000; ++i)
        deep += R"(<Sin src="x" dest="x"/>)";
    std::string many = "<NewDocument>";
    for (int i = 0; i < 2000; ++i)
        many += "<Point name=\"p" + std::to_string(i) + "\" x=\"1\" y=\"2\"/>";
    many += "</NewDocument>";
    const Case cases[] = {
        // Time enough for the slowest build: this case is about the oversized computations.
        {"a chain nested beyond the engine's depth", deep, std::chrono::minutes(10), "grew too large"},
        {"a run past its time limit", many, std::chrono::milliseconds(1), "ran longer than 1 ms"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        parser.SetRunTimeLimit(c.limit);
        bool read = true;
        Run(Script(c.body), &read);
        EXPECT_FALSE(read);
        EXPECT_TRUE(parser.ErrorMessage().Contains(c.reason)) << parser.ErrorMessage();
        EXPECT_EQ(parser.EngineCount(), 0u);
        parser.SetRunTimeLimit(kUnhurried);
        EXPECT_EQ(Run(Script(R"(<Mult src1="6" src2="7" dest="p"/><Print format="%d" arg="p" type="int"/>)")),
                  "42\n");
    }
}

// The interpreter reads a script file as well, and a file that is no regular file is refused.
TEST_F(ScriptTest, ScriptsAreReadFromFiles)
{
    const wxString path = wxFileName::CreateTempFileName("script");
    {
        wxFile file(path, wxFile::write);
        file.Write(wxString(R"(<s><Mult src1="6" src2="7" dest="p"/><Print format="%d" arg="p" type="int"/></s>)"));
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(parser.ParseFile(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "42\n");
    wxRemoveFile(path);
    EXPECT_FALSE(parser.ParseFile("/dev/zero"));
    EXPECT_FALSE(parser.ErrorMessage().empty());
}


} // namespace file_ktCommandParserTest
