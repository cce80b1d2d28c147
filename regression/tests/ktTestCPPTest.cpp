#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/testing/ToolRunner.h"
#include "regression/ktTestCPP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace file_ktTestCPPTest
{
using tooltesting::ReadTextFile;
using tooltesting::TemporaryFolder;
using tooltesting::WriteTextFile;

const std::filesystem::path kCases = std::filesystem::path(PLIMSY_TEST_DATA) / "cases";
const std::filesystem::path kStubs = std::filesystem::path(PLIMSY_TEST_DATA) / "stubs";

wxString PathText(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

// A distance measure with its two operands and its expected value.
std::string DistanceMeasure(const std::string& id, const std::string& value)
{
    return "<distance_measure id=\"" + id + "\"><parent id=\"1\"/><parent id=\"2\"/><symscalar name=\"value\">"
           "<![CDATA[<math><cn>" + value + "</cn></math>]]></symscalar></distance_measure>";
}

class ktTestCPPTest : public testing::Test
{
protected:
    // The values' MathML is read through the XML layer, as in the program.
    void SetUp() override { InstallXMLDOMReader(); }

    // Writes each text as a case file and the program made of them all; answers its text.
    std::string Generate(const std::vector<std::string>& cases)
    {
        std::vector<std::filesystem::path> paths;
        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            paths.push_back(folder.Path() / ("case" + std::to_string(i) + ".xml"));
            WriteTextFile(paths.back(), cases[i]);
        }
        return GenerateFrom(paths);
    }
    std::string GenerateFrom(const std::vector<std::filesystem::path>& paths)
    {
        ktTestCPP writer;
        EXPECT_TRUE(writer.OpenOutput(PathText(output), false));
        writer.WriteFileHeader();
        for (const auto& path : paths)
            writer.ReadTestFile(PathText(path));
        writer.WriteMain();
        wxString message;
        EXPECT_TRUE(writer.CloseOutput(message)) << message;
        return ReadTextFile(output);
    }
    // The output's lines, each checked to end CR LF.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size())
        {
            const std::size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a last line without CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(start, end - start));
            EXPECT_EQ(lines.back().find('\n'), std::string::npos) << lines.back();
            EXPECT_EQ(lines.back().find('\r'), std::string::npos) << lines.back();
            start = end + 2;
        }
        return lines;
    }
    static std::ptrdiff_t Find(const std::vector<std::string>& lines, const std::string& line)
    {
        const auto at = std::find(lines.begin(), lines.end(), line);
        return at == lines.end() ? -1 : at - lines.begin();
    }
    static int Count(const std::vector<std::string>& lines, const std::string& line)
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // g++ on the program, against the declared interface of the engine and its support.
    void ExpectCompiles(const std::string& text)
    {
        if (!tooltesting::ToolAvailable("g++"))
            GTEST_SKIP() << "g++ is not installed";
        const auto source = folder.Path() / "generated.cpp";
        WriteTextFile(source, text);
        const auto result = tooltesting::RunTool(
            {"g++", "-std=c++17", "-fsyntax-only", "-Wno-unused", "-I", kStubs.string(), source.string()}, folder.Path());
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0) << result.output << text;
    }

    TemporaryFolder folder;
    std::filesystem::path output = folder.Path() / "out.cpp";
};

// The examples a developer reads first: a case's function, a point, a measurement checked.
TEST_F(ktTestCPPTest, ACaseBecomesAFunctionThatBuildsMeasuresAndValidates)
{
    const auto lines = Lines(Generate({"<document name=\"Angle test (2).xml\"><point id=\"1\" name=\"P\" x=\"0\" "
                                       "y=\"1.5\"/><point id=\"2\" name=\"Q\" x=\"3\" y=\"5.5\"/>" +
                                       DistanceMeasure("7", "5") + "</document>"}));
    const std::ptrdiff_t head = Find(lines, "void Angle_test_2()");
    ASSERT_GE(head, 0);
    EXPECT_EQ(lines[head + 1], "{");
    EXPECT_EQ(lines[head + 2], "\tCorvane engine;");
    EXPECT_EQ(lines[head + 3], "\tFullSubstituteAndSimplifyMorpher mm;");
    EXPECT_EQ(lines[head + 4], "\tbool success;");
    EXPECT_EQ(lines[head + 5], "");
    EXPECT_EQ(lines[head + 6], "\tFunctionHeaderMessage(\"Angle_test_2\");");
    EXPECT_EQ(lines[head + 7], "");
    const std::ptrdiff_t point = Find(lines, "\t// Add point");
    ASSERT_GE(point, 0);
    EXPECT_EQ(lines[point + 1], "\tKRGObject obj1=engine.AddPoint(KRReal(0), KRReal(1.5));");
    EXPECT_EQ(lines[point + 2], "\tobj1->name(\"P\");");
    EXPECT_EQ(lines[point + 3], "");
    const std::ptrdiff_t resolve = Find(lines, "\t// Resolve constraints");
    const std::ptrdiff_t measure = Find(lines, "\t// Measure distance");
    ASSERT_GE(resolve, 0);
    EXPECT_EQ(measure, resolve + 4);
    EXPECT_EQ(lines[resolve + 1], "\tgraph_result result=engine.ResolveConstraints();");
    EXPECT_EQ(lines[measure + 1], "\tSymScalar ss7=engine.MeasureDistance(obj1, obj2);");
    EXPECT_EQ(lines[measure + 2], "\tss7=mm.Apply(ss7);");
    const std::ptrdiff_t validate = Find(lines, "\t// Validate measurements");
    ASSERT_GT(validate, measure);
    EXPECT_EQ(lines[validate + 1], "\tsuccess=ValidateMeasurement(engine, ss7, \"5\");");
    EXPECT_EQ(lines[validate + 2], "\tif(!success)");
    EXPECT_EQ(lines[validate + 3],
              "\t\tMeasurementErrorMessage(\"ss7\", ss7.AsString(TEST_COMPARISON_REAL_DIGITS).Text(), \"5\");");
    EXPECT_EQ(lines[validate + 4], "");
    EXPECT_EQ(lines[validate + 5], "\tFunctionFooterMessage();");
    EXPECT_EQ(lines[validate + 6], "}");
    EXPECT_EQ(lines[validate + 7], "");
    EXPECT_EQ(lines.back(), "}");
    EXPECT_EQ(lines[lines.size() - 2], "\treturn 0;");
    EXPECT_EQ(lines[lines.size() - 3], "\tAngle_test_2();");
    EXPECT_EQ(lines[lines.size() - 4], "{");
    EXPECT_EQ(lines[lines.size() - 5], "int main(int argc, char **argv)");
}

TEST_F(ktTestCPPTest, TheHeaderNamesTheProgramAndEngineVersions)
{
    const auto lines = Lines(Generate({}));
    ASSERT_GE(lines.size(), 9u);
    const auto matches = [](const std::string& line, const char* pattern) {
        return std::regex_match(line, std::regex(pattern));
    };
    EXPECT_TRUE(matches(lines[0], "// Test file generated [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"))
        << lines[0];
    EXPECT_TRUE(matches(lines[1], "// .* version [0-9]+\\.[0-9]+\\.[0-9]+")) << lines[1];
    EXPECT_TRUE(matches(lines[2], "// Geometry engine version [0-9]+\\.[0-9]+\\.[0-9]+")) << lines[2];
    const std::vector<std::string> includes(lines.begin() + 3, lines.begin() + 9);
    EXPECT_EQ(includes, (std::vector<std::string>{"", "#include \"Corvane.h\"", "#include \"SupportFunctions.h\"",
                                                  "#include \"simplify.h\"", "#include \"vnAngleQuadrant.h\"", ""}));
}

TEST_F(ktTestCPPTest, TestFunctionNamesAreIdentifiers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Angle test (2).xml", "Angle_test_2"}, {"a.b.c", "a"},         {"plain", "plain"},
        {"2nd case.xml", "_2nd_case"},          {"", "_"},              {"main.xml", "_main"},
        {"x-y+z\xc3\xa9.xml", "x_y_z_"},        {"int", "_int"},        {"1);system(\"x\");//", "_1_system_x____"},
    };
    for (const auto& [name, function] : cases)
        EXPECT_EQ(ktTestCPP::TestFunctionName(wxString::FromUTF8(name)), function) << name;
}

TEST_F(ktTestCPPTest, MainCallsTheFunctionsInNameOrder)
{
    const auto lines = Lines(Generate({"<document name=\"b\"/>", "<document name=\"A\"/>", "<document name=\"b\"/>"}));
    const std::ptrdiff_t main = Find(lines, "int main(int argc, char **argv)");
    ASSERT_GE(main, 0);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + main + 2, lines.end()),
              (std::vector<std::string>{"\tA();", "\tb();", "\tb();", "\treturn 0;", "}"}));
}

// The resolve block stands once per function, before its first measurement, or before the
// footer when the case measures nothing; validations are sorted by variable, the later of one
// variable winning.
TEST_F(ktTestCPPTest, ResolveAndValidationBlocksStandWhereTheCaseNeedsThem)
{
    const std::string points = "<point id=\"1\" name=\"A\" x=\"0\" y=\"0\"/><point id=\"2\" name=\"B\" x=\"1\" y=\"0\"/>";
    const std::string constraint = "<distance_constraint id=\"3\"><parent id=\"1\"/><parent id=\"2\"/>"
                                   "<symscalar name=\"value\"><![CDATA[<math><cn>1</cn></math>]]></symscalar>"
                                   "</distance_constraint>";
    {
        const auto lines = Lines(Generate({"<document name=\"c\">" + points + constraint + "</document>"}));
        const std::ptrdiff_t resolve = Find(lines, "\t// Resolve constraints");
        ASSERT_GE(resolve, 0);
        EXPECT_EQ(lines[resolve + 4], "\tFunctionFooterMessage();");
        EXPECT_EQ(Find(lines, "\t// Validate measurements"), -1);
        EXPECT_GE(Find(lines, "\tSymScalar ss3=CreateSymScalar(\"1\");"), 0);
        EXPECT_GE(Find(lines, "\t\tConstraintErrorMessage(\"Distance\");"), 0);
    }
    const auto lines = Lines(Generate({"<document name=\"m\">" + points + DistanceMeasure("9", "4") + constraint +
                                       DistanceMeasure("10", "7") + DistanceMeasure("9", "5") + "</document>"}));
    EXPECT_EQ(Count(lines, "\t// Resolve constraints"), 1);
    EXPECT_LT(Find(lines, "\t// Resolve constraints"), Find(lines, "\t// Measure distance"));
    EXPECT_LT(Find(lines, "\t// Measure distance"), Find(lines, "\t// Add distance constraint"));
    const std::ptrdiff_t validate = Find(lines, "\t// Validate measurements");
    ASSERT_GE(validate, 0);
    EXPECT_EQ(lines[validate + 1], "\tsuccess=ValidateMeasurement(engine, ss10, \"7\");");
    EXPECT_EQ(lines[validate + 4], "\tsuccess=ValidateMeasurement(engine, ss9, \"5\");");
    EXPECT_EQ(lines[validate + 7], "");
}

// What the reader makes of elements in odd places, odd values and the quadrant.
TEST_F(ktTestCPPTest, TheReaderTakesOperandsValuesAndQuadrantsAsTheFileGivesThem)
{
    const std::string angle = "<angle_measure id=\"%ID\" quadrant=\"%Q\"><parent id=\"4\"/><parent id=\"5\"/>"
                              "</angle_measure>";
    const auto angleWith = [&](const std::string& id, const std::string& quadrant) {
        std::string text = angle;
        text.replace(text.find("%ID"), 3, id);
        text.replace(text.find("%Q"), 2, quadrant);
        return text;
    };
    const auto lines = Lines(Generate(
        {"<document name=\"r\">" + angleWith("1", "") + angleWith("2", "3") + angleWith("3", "2x") +
         angleWith("4", "99999999999") +
         "<parent id=\"1\"/><parent id=\"2\"/><distance_constraint id=\"5\"></distance_constraint>"
         "<distance_measure id=\"6\"><parent id=\"1\"/><parent id=\"2\"/></distance_measure>"
         "<Point id=\"7\" name=\"hidden\" x=\"1\" y=\"1\"/>"
         "<radius_measure id=\"8\"><parent id=\"1\"/><symscalar name=\"value\"><![CDATA[<math><cn>3</cn></math>]]>"
         "</symscalar><symscalar name=\"value\">not mathml</symscalar></radius_measure>"
         "</document>"}));
    EXPECT_GE(Find(lines, "\tq1.SetIndex(0);"), 0);
    EXPECT_GE(Find(lines, "\tq2.SetIndex(3);"), 0);
    EXPECT_GE(Find(lines, "\tq3.SetIndex(3);"), 0);
    EXPECT_GE(Find(lines, "\tq4.SetIndex(3);"), 0);
    EXPECT_GE(Find(lines, "\tq1.GetLineSides(obj4->as_line(), obj5->as_line(), q1_1, q1_2);"), 0);
    EXPECT_GE(Find(lines, "\tKRGObject obj5=engine.AddDistance(obj, obj, ss5, success);"), 0);
    EXPECT_GE(Find(lines, "\tSymScalar ss5=CreateSymScalar(\"0\");"), 0);
    EXPECT_GE(Find(lines, "\tsuccess=ValidateMeasurement(engine, ss6, \"0\");"), 0);
    EXPECT_GE(Find(lines, "\tsuccess=ValidateMeasurement(engine, ss8, \"3\");"), 0);
    EXPECT_EQ(Find(lines, "\tobj7->name(\"hidden\");"), -1);
}

// A broken case gives what came before its error; the next file is read all the same and the
// program is complete.
TEST_F(ktTestCPPTest, AFileNotWellFormedContributesItsBeginning)
{
    const std::string text = Generate({"<document name=\"broken\"><point id=\"1\" name=\"P\" x=\"1\" y=\"2\"/><oops",
                                       "<document name=\"whole\"><point id=\"1\" name=\"Q\" x=\"1\" y=\"2\"/></document>"});
    const auto lines = Lines(text);
    EXPECT_GE(Find(lines, "void broken()"), 0);
    EXPECT_GE(Find(lines, "\tobj1->name(\"P\");"), 0);
    EXPECT_GE(Find(lines, "void whole()"), 0);
    EXPECT_EQ(lines.back(), "}");
    EXPECT_GE(Find(lines, "\twhole();"), 0);
}

// Nothing a case holds reaches the program's text but as identifiers of its own forms, numbers
// and escaped literals.
TEST_F(ktTestCPPTest, AHostileCaseGivesAProgramThatCompilesAndCallsNothingItBrings)
{
    const std::string text =
        Generate({"<document name='1);system(\"a\");//.xml'>"
                  "<point id='1);system(\"x\");//' name='P\"); exit(1); //\\' x='1);system(\"z\")' y='1e5'/>"
                  "<point id='2' name='line&#10;break' x='-.5' y='+3.'/>"
                  "<line_segment id='3 }' pt1='1);system(\"x\");//' pt2='2'/>"
                  "<distance_measure id='4'><parent id='1);system(\"x\");//'/><parent id='2'/>"
                  "<symscalar name='value'><![CDATA[<math><ci>a\"b</ci></math>]]></symscalar></distance_measure>"
                  "</document>"});
    EXPECT_EQ(text.find("system("), std::string::npos) << text;
    const auto lines = Lines(text);
    EXPECT_GE(Find(lines, "\t// The x coordinate was not a number"), 0);
    EXPECT_GE(Find(lines, "\tKRGObject obj1__system__x_____=engine.AddPoint(KRReal(0), KRReal(1e5));"), 0);
    EXPECT_GE(Find(lines, "\tobj1__system__x_____->name(\"P\\\"); exit(1); //\\\\\");"), 0);
    EXPECT_GE(Find(lines, "\tobj2->name(\"line\\012break\");"), 0);
    EXPECT_GE(Find(lines, "\tKRGObject obj2=engine.AddPoint(KRReal(-.5), KRReal(+3.));"), 0);
    ExpectCompiles(text);
}

TEST_F(ktTestCPPTest, TheFixtureCasesGiveAProgramThatCompiles)
{
    const std::string text = GenerateFrom({kCases / "Angle test (2).xml", kCases / "circles.xml"});
    const auto lines = Lines(text);
    EXPECT_GE(Find(lines, "void circles()"), 0);
    EXPECT_EQ(Find(lines, "\tAngle_test_2();") + 1, Find(lines, "\tcircles();"));
    EXPECT_GE(Find(lines, "\tKRGObject obj6=engine.AddAngle(obj4, obj5, ss6, success, q6_1, q6_2);"), 0);
    EXPECT_GE(Find(lines, "\tKRGObject obj17=engine.AddLocus(obj2, ss17);"), 0);
    EXPECT_GE(Find(lines, "\tengine.MeasureCoordinates(obj2, ss19_x, ss19_y);"), 0);
    EXPECT_GE(Find(lines, "\tsuccess=engine.ImplicitCurveEquation(obj11, ss20);"), 0);
    ExpectCompiles(text);
}

// The run replaces an existing program whole, and a file it cannot write is reported with its
// name.
TEST_F(ktTestCPPTest, AnExistingOutputIsReplacedAndAnUnwritableOneReported)
{
    WriteTextFile(output, "old text that is longer than anything\r\n");
    const auto lines = Lines(Generate({"<document name=\"n\"/>"}));
    EXPECT_EQ(Find(lines, "old text that is longer than anything"), -1);
    EXPECT_EQ(lines.back(), "}");

    ktTestCPP missingFolder;
    EXPECT_FALSE(missingFolder.OpenOutput(PathText(folder.Path() / "no such folder" / "out.cpp"), false));

    // A folder where the program should go: opened, but the rename onto it fails.
    const auto blocked = folder.Path() / "blocked.cpp";
    std::filesystem::create_directory(blocked);
    WriteTextFile(blocked / "inside.txt", "kept");
    ktTestCPP writer;
    ASSERT_TRUE(writer.OpenOutput(PathText(blocked), false));
    writer.WriteMain();
    wxString message;
    EXPECT_FALSE(writer.CloseOutput(message));
    EXPECT_TRUE(message.Contains("blocked.cpp")) << message;
    EXPECT_EQ(ReadTextFile(blocked / "inside.txt"), "kept");
}
} // namespace file_ktTestCPPTest
