// The texts the copy and copy-as commands put on the clipboard, made by the data-object
// factory's visitor for a figure document: the first selected item with a result in the
// document's order gives them; a pending result, or nothing selected, gives none; an
// annotation that is no expression gives its text, escaped inside markup; the angle unit
// follows the syntax; and each syntax's text is read by its own compiler, interpreter or
// algebra system where one is installed, to a value worked by hand.

#include "ExportFigureFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktEquation.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "output/export/ktDataObjectFactory.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace file_ktExpressionTextsTest
{
using ExpressionTextsTest = export_testing::FigureDocumentTest;

TEST_F(ExpressionTextsTest, TheSelectedMeasurementGivesItsTextsAndNothingSelectedGivesNone)
{
    const auto ab = Distance(a, b);
    const auto ac = Distance(a, c);
    ASSERT_TRUE(ab && ac);
    SelectOnly({});
    EXPECT_TRUE(ktDataObjectFactory::CreateExpressionText(*document, 12).empty());
    SelectOnly({ac});
    EXPECT_NEAR(std::strtod(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str(), nullptr), 3.0, 1e-9);
    // Both selected: the one the document holds first speaks, whichever was selected first.
    ab->SetSelected(true);
    EXPECT_NEAR(std::strtod(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str(), nullptr), 5.0, 1e-9);
    for (const int format : {0, 1, 2, 3, 6, 7, 10, 13, 15, 19, 22})
    {
        SCOPED_TRACE(format);
        EXPECT_FALSE(ktDataObjectFactory::CreateExpressionText(*document, format).empty());
    }
    EXPECT_NE(ktDataObjectFactory::CreateExpressionText(*document, 0).Find("<math"), wxNOT_FOUND);
    EXPECT_TRUE(ktDataObjectFactory::CreateExpressionText(*document, 23).empty());
    EXPECT_TRUE(ktDataObjectFactory::CreateExpressionText(*document, -1).empty());
    // A point has no result.
    SelectOnly({a});
    EXPECT_TRUE(ktDataObjectFactory::CreateExpressionText(*document, 13).empty());
}

TEST_F(ExpressionTextsTest, APendingResultGivesNoText)
{
    ktResult pending;
    pending.status = ktResultStatus::Pending;
    EXPECT_TRUE(ktDataObjectFactory::MathMLVisitor::ResultText(pending, 13).empty());
}

// The C text of an exact measurement, the distance held at s by a constraint, compiles in a
// function of s; called with 5 it returns 5.
TEST_F(ExpressionTextsTest, TheCFunctionCompilesAndReturnsTheMeasuredValue)
{
    ASSERT_TRUE(outputtesting::ToolAvailable("gcc"));
    const SymScalar s(std::wstring(L"s"), KRReal(5.0), false);
    ASSERT_FALSE(document->AddDistanceConstraint(a, b, ktValue(SymExpression(s), 0)).expired());
    std::shared_ptr<ktItem> measured =
        document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measured);
    document->UpdateSymbolicResults(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (ktResult result; std::chrono::steady_clock::now() < deadline; wxTheApp->Yield(true))
    {
        measured->GetResult(result, 0);
        if (result.status == ktResultStatus::Complete)
            break;
    }
    SelectOnly({measured});
    // A measurement without intermediate variables is copied as its C expression, in the
    // names of its variables: it goes into the body of a function of s.
    const std::string expression = std::string(ktDataObjectFactory::CreateExpressionText(*document, 13).utf8_str());
    ASSERT_FALSE(expression.empty());
    EXPECT_EQ(expression.find("double "), std::string::npos) << expression;
    const std::string function = "double measured(double s)\n{\n    return " + expression + ";\n}\n";
    outputtesting::TemporaryFolder folder;
    outputtesting::WriteTextFile(folder.Path() / "measured.c",
                               "#include <math.h>\n#include <stdio.h>\n" + function +
                                   "int main(void)\n{\n    printf(\"%.17g\\n\", measured(5.0));\n    return 0;\n}\n");
    const outputtesting::ToolResult compiled =
        outputtesting::RunTool({"gcc", "-std=c99", "-Wall", "-o", "measured", "measured.c", "-lm"}, folder.Path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << function;
    const outputtesting::ToolResult run = outputtesting::RunTool({"./measured"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NEAR(std::strtod(run.output.c_str(), nullptr), 5.0, 1e-12) << function;
}

// An annotation whose text is no expression is copied as that text: inside an mtext element
// for the MathML with a presentation part, escaped there, and bare for the other syntaxes.
TEST_F(ExpressionTextsTest, AnAnnotationThatIsNoExpressionIsCopiedAsItsText)
{
    const struct
    {
        const wchar_t* text;
        int syntax;
        const char* expected;
    } cases[] = {
        {L"x+", 0,
         "<math><semantics><mrow><mtext>x+</mtext></mrow><annotation-xml "
         "encoding='MathML-Content'></annotation-xml></semantics></math>"},
        {L"x+", 1, "<math></math>"},
        {L"x+", 2, "<math><mrow><mtext>x+</mtext></mrow></math>"},
        {L"x+", 13, "x+"},
        {L"x+", 22, "x+"},
        {L"x<", 2, "<math><mrow><mtext>x&lt;</mtext></mrow></math>"},
        {L"x<", 12, "x<"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.syntax << " " << std::string(c.expected));
        const auto annotation = document->AddDistanceAnnotation(a, b, KRMUIObject(std::wstring(c.text))).lock();
        ASSERT_TRUE(annotation);
        ASSERT_EQ(dynamic_cast<ktAnnotation*>(annotation.get())->GetText()->ToLinearText(), c.text);
        SelectOnly({annotation});
        EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, c.syntax).utf8_str()), c.expected);
        document->RemoveSelectedItems();
    }
    // The escaped markup is whole: the program's own MathML reader takes it back.
    KRMUIObject read;
    EXPECT_TRUE(ParseMathMLPresentation(read, L"<math><mrow><mtext>x&lt;</mtext></mrow></math>"));
}

// The result step speaks once, for a selected item, and only for a result that has a value
// (partial or complete).
TEST_F(ExpressionTextsTest, OnlyAPartialOrCompleteResultOfASelectedItemSpeaks)
{
    const ktValue two(SymExpression(SymScalar(2)), 0);
    const struct
    {
        int status;
        bool selected;
        const char* expected;
    } cases[] = {
        {ktResultStatus::None, true, ""},     {ktResultStatus::Pending, true, ""},
        {ktResultStatus::Partial, true, "2"}, {ktResultStatus::Complete, true, "2"},
        {ktResultStatus::Complete, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        SelectOnly({});
        a->SetSelected(c.selected);
        ktDataObjectFactory::MathMLVisitor visitor(*document, 12);
        visitor.ResultStep(ktResult(two, c.status), a);
        EXPECT_EQ(std::string(visitor.GetText().utf8_str()), c.expected);
    }
    // The first that speaks keeps the text.
    a->SetSelected(true);
    ktDataObjectFactory::MathMLVisitor visitor(*document, 12);
    visitor.ResultStep(ktResult(two, ktResultStatus::Complete), a);
    visitor.ResultStep(ktResult(ktValue(SymExpression(SymScalar(3)), 0), ktResultStatus::Complete), a);
    EXPECT_EQ(std::string(visitor.GetText().utf8_str()), "2");
    // An item that is gone says nothing.
    ktDataObjectFactory::MathMLVisitor late(*document, 12);
    late.ResultStep(ktResult(two, ktResultStatus::Complete), std::weak_ptr<ktItem>());
    EXPECT_TRUE(late.GetText().empty());
}

// A point gives no text; the mechanics inputs give the value they show: a spring its part's,
// a mass its own, a motor its velocity or acceleration.
TEST_F(ExpressionTextsTest, APointGivesNoTextAndMechanicsInputsTheValuesTheyShow)
{
    SelectOnly({a});
    EXPECT_EQ(ktDataObjectFactory::CreateLabelTextDataObject(*document), nullptr);
    EXPECT_EQ(ktDataObjectFactory::CreateExpressionTextDataObject(document, 12), nullptr);
    EXPECT_EQ(ktDataObjectFactory::CreateExpressionTextDataObject(nullptr, 12), nullptr);

    ktSpringDamperActuatorValues values;
    const SymScalar k(std::wstring(L"k"), KRReal(2.0), false);
    values.SetSpring(k, SymScalar(1), true);
    const auto spring = document->AddSpringDamperActuator(a, c, values).lock();
    ASSERT_TRUE(spring);
    auto* element = dynamic_cast<ktSpringDamperActuator*>(spring.get());
    ASSERT_NE(element, nullptr);
    element->typeCode = 3;
    SelectOnly({spring});
    EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str()), "k");
    EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 13).utf8_str()), "k");
    // A part the item does not show writes nothing.
    element->typeCode = 4;
    EXPECT_TRUE(ktDataObjectFactory::CreateExpressionText(*document, 12).empty());

    // A mass gives its value; a motor on a distance the velocity or the acceleration, as its
    // selector says, and nothing before one is chosen.
    const auto mass = document->AddMass(b, ktValue(SymExpression(SymScalar(7)), 0)).lock();
    ASSERT_TRUE(mass);
    SelectOnly({mass});
    EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str()), "7");
    const auto distance = document->AddDistanceConstraint(a, b, ktValue(SymExpression(SymScalar(5)), 0)).lock();
    ASSERT_TRUE(distance);
    const auto motor = document
                           ->AddVelocityAcceleration(distance, ktValue(SymExpression(SymScalar(2)), 0),
                                                     ktValue(SymExpression(SymScalar(3)), 0))
                           .lock();
    ASSERT_TRUE(motor);
    auto* motion = dynamic_cast<ktVelocityAcceleration*>(motor.get());
    ASSERT_NE(motion, nullptr);
    SelectOnly({motor});
    const std::pair<int, const char*> selectors[] = {{0, ""}, {1, "2"}, {2, "3"}, {3, ""}};
    for (const auto& [selector, expected] : selectors)
    {
        SCOPED_TRACE(selector);
        motion->lastTarget = selector;
        EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str()), expected);
    }
}

// With degrees the default angle unit, the syntaxes a reader sees (MathML, TeX, TI-Nspire and
// the program's own) write a right angle held by a constraint as 90, the programs and the
// other algebra systems its radians, pi/2.
TEST_F(ExpressionTextsTest, AnAngleIsWrittenInDegreesOnlyWhereTheSyntaxFollowsTheAngleMode)
{
    SetDefaultAngleMode(1);
    const auto d = document->AddPoint(s_point(0.0, 4.0), KRReal(0.0)).lock();
    const auto ac = document->AddLineSegment(a, c).lock();
    const auto ad = document->AddLineSegment(a, d).lock();
    ASSERT_TRUE(ac && ad);
    vnAngleQuadrant quadrant;
    quadrant.firstForward = true;
    quadrant.secondForward = true;
    // The value is given in degrees and is an angle: its radian form is derived.
    ktValue right(SymExpression(SymScalar(90)), 1);
    right.SetMode(true);
    const auto angle = document->AddAngleConstraint(quadrant, ac, ad, right).lock();
    ASSERT_TRUE(angle);
    SelectOnly({angle});
    for (int syntax = 0; syntax < ktDataObjectFactory::kSyntaxCount; ++syntax)
    {
        const std::string text(ktDataObjectFactory::CreateExpressionText(*document, syntax).utf8_str());
        SCOPED_TRACE(testing::Message() << syntax << ": " << text);
        ASSERT_FALSE(text.empty());
        const bool degrees = (syntax >= 1 && syntax <= 5) || syntax == 11 || syntax == 12;
        EXPECT_EQ(text.find("90") != std::string::npos, degrees);
    }
    EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str()), "90");
    SetDefaultAngleMode(0);
    EXPECT_EQ(ktDataObjectFactory::CreateExpressionText(*document, 12).find("90"), wxNOT_FOUND);
}

// A numeric angle is copied as the number it shows in the document's angle mode, not as its
// radians times 180/pi: the angle at A between AC and AB is arctan(4/3), 53.130102354 degrees
// and 0.927295218 radians by hand.
TEST_F(ExpressionTextsTest, ANumericAngleIsCopiedAsTheNumberItShowsInEitherAngleMode)
{
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto ac = document->AddLineSegment(a, c).lock();
    ASSERT_TRUE(ab && ac);
    vnAngleQuadrant inside;
    ASSERT_TRUE(document->ChooseAngleQuadrant(ac, ab, s_point(2.5, 1.0), inside, true));
    const auto angle = document->AddAngleMeasure(inside, ac, ab, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(angle);
    Settled(angle);
    SelectOnly({angle});
    const int before = GetDefaultAngleMode();
    const std::pair<int, double> cases[] = {{1, 53.13010235415598}, {0, 0.9272952180016122}};
    for (const auto& [mode, expected] : cases)
    {
        SCOPED_TRACE(mode);
        SetDefaultAngleMode(mode);
        const std::string text = std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str());
        EXPECT_NEAR(std::strtod(text.c_str(), nullptr), expected, 1e-6) << text;
        EXPECT_EQ(text.find("\u03C0"), std::string::npos) << text;
    }
    SetDefaultAngleMode(before);
}

// A numeric implicit equation is copied as the equation its label shows, in X and Y with
// numbers for coefficients, not reduced to one number: the circle about A through B (radius 5,
// worked by hand) gives X^2 + Y^2 - 25 = 0, up to the order of its terms.
TEST_F(ExpressionTextsTest, ANumericEquationIsCopiedAsTheEquationItShows)
{
    const auto circle = document->AddCircle(a, b).lock();
    ASSERT_TRUE(circle);
    const auto equation =
        document->AddEquationMeasure(circle, ktEquationForm::Implicit, ktValueMode::Real, nullptr, nullptr, 0, false)
            .lock();
    ASSERT_TRUE(equation);
    Settled(equation);
    SelectOnly({equation});
    const std::string text = std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str());
    EXPECT_NE(text.find("(X)^(2)"), std::string::npos) << text;
    EXPECT_NE(text.find("(Y)^(2)"), std::string::npos) << text;
    EXPECT_NE(text.find("25"), std::string::npos) << text;
    EXPECT_NE(text.find("=0"), std::string::npos) << text;
}

// One syntax's text, checked by the program that reads it: the text put in place of @TEXT@
// in a small program that prints the value at a = 3, b = 4 (or, for an algebra system, the
// value of the expression there), run with a time limit.
struct ConsumerCase
{
    int syntax;
    const char* tool;
    const char* file;
    const char* source;
    std::vector<std::vector<std::string>> commands;
};

std::string Replaced(std::string text, const std::string& placeholder, const std::string& by)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + by.size()))
        text.replace(at, placeholder.size(), by);
    return text;
}

// Where the syntax's reader is installed, the copied expression sqrt(a^2+b^2)+sin(a) gives,
// at a = 3 and b = 4, 5 + sin(3) = 5.1411200080598672 (worked by hand, sin 3 from tables).
TEST_F(ExpressionTextsTest, EachSyntaxTextIsReadByItsOwnProgram)
{
    constexpr double kExpected = 5.1411200080598672;
    const char* sympyScript = "import sys\n"
                              "from sympy import Symbol\n"
                              "from sympy.parsing.sympy_parser import parse_expr, standard_transformations, "
                              "convert_xor\n"
                              "from sympy.parsing.mathematica import parse_mathematica\n"
                              "text = open(sys.argv[2]).read().strip()\n"
                              "e = parse_mathematica(text) if sys.argv[1] == 'mathematica' else "
                              "parse_expr(text, transformations=standard_transformations + (convert_xor,))\n"
                              "print('%.17g' % float(e.subs({Symbol('a'): 3, Symbol('b'): 4})))\n";
    const std::vector<ConsumerCase> cases = {
        {13, "gcc", "copied.c",
         "#include <math.h>\n#include <stdio.h>\nstatic double value(double a, double b)\n{\n    return @TEXT@;\n}\n"
         "int main(void)\n{\n    printf(\"%.17g\\n\", value(3.0, 4.0));\n    return 0;\n}\n",
         {{"gcc", "-std=c99", "-Wall", "-Werror", "-o", "copied", "copied.c", "-lm"}, {"./copied"}}},
        {14, "g++", "copied.cpp",
         "#include <cmath>\n#include <cstdio>\nstatic double value(double a, double b)\n{\n    return @TEXT@;\n}\n"
         "int main()\n{\n    std::printf(\"%.17g\\n\", value(3.0, 4.0));\n}\n",
         {{"g++", "-std=c++17", "-Wall", "-Werror", "-o", "copied", "copied.cpp"}, {"./copied"}}},
        {15, "javac", "Copied.java",
         "public class Copied {\n    static double value(double a, double b) {\n        return @TEXT@;\n    }\n"
         "    public static void main(String[] arguments) {\n        System.out.println(value(3.0, 4.0));\n    }\n}\n",
         {{"javac", "Copied.java"}, {"java", "-cp", ".", "Copied"}}},
        {16, "node", "copied.js", "function value(a, b) {\n    return @TEXT@;\n}\nconsole.log(value(3, 4));\n",
         {{"node", "copied.js"}}},
        // ActionScript's expressions are ECMAScript's: node reads them too.
        {17, "node", "copied.js", "function value(a, b) {\n    return @TEXT@;\n}\nconsole.log(value(3, 4));\n",
         {{"node", "copied.js"}}},
        {18, "mcs", "copied.cs",
         "using System;\nclass Copied\n{\n    static double Value(double a, double b)\n    {\n        return @TEXT@;\n    }\n"
         "    static void Main()\n    {\n        Console.WriteLine(Value(3.0, 4.0).ToString(\"R\", "
         "System.Globalization.CultureInfo.InvariantCulture));\n    }\n}\n",
         {{"mcs", "-out:copied.exe", "copied.cs"}, {"mono", "copied.exe"}}},
        {19, "lua5.4", "copied.lua",
         "local function value(a, b)\n    return @TEXT@\nend\nprint(string.format(\"%.17g\", value(3, 4)))\n",
         {{"lua5.4", "copied.lua"}}},
        {22, "octave-cli", "copied.m", "a = 3;\nb = 4;\nprintf(\"%.17g\\n\", @TEXT@);\n",
         {{"octave-cli", "--no-window-system", "--quiet", "copied.m"}}},
        {10, "maxima", "copied.mac", "a: 3$\nb: 4$\nprint(float(@TEXT@))$\n",
         {{"maxima", "--very-quiet", "--batch=copied.mac"}}},
        {6, "python3", "copied.txt", "@TEXT@", {{"python3", "read.py", "mathematica", "copied.txt"}}},
        {7, "python3", "copied.txt", "@TEXT@", {{"python3", "read.py", "linear", "copied.txt"}}},
        {12, "python3", "copied.txt", "@TEXT@", {{"python3", "read.py", "linear", "copied.txt"}}},
        // Derive's, MuPAD's and TI-Nspire's texts of this expression are in the common syntax
        // of powers and function calls that sympy's reader takes too.
        {8, "python3", "copied.txt", "@TEXT@", {{"python3", "read.py", "linear", "copied.txt"}}},
        {9, "python3", "copied.txt", "@TEXT@", {{"python3", "read.py", "linear", "copied.txt"}}},
        {11, "python3", "copied.txt", "@TEXT@", {{"python3", "read.py", "linear", "copied.txt"}}},
    };
    // In radians, as the readers take sin's argument.
    SetDefaultAngleMode(0);
    const auto expression = Expression(L"sqrt(a^2+b^2)+sin(a)");
    ASSERT_TRUE(expression);
    SelectOnly({expression});
    for (const ConsumerCase& c : cases)
    {
        const std::string text(ktDataObjectFactory::CreateExpressionText(*document, c.syntax).utf8_str());
        SCOPED_TRACE(testing::Message() << "syntax " << c.syntax << ": " << text);
        ASSERT_FALSE(text.empty());
        if (!outputtesting::ToolAvailable(c.tool))
        {
            ADD_FAILURE() << c.tool << " is not installed (scripts/install-deps installs it)";
            continue;
        }
        outputtesting::TemporaryFolder folder;
        outputtesting::WriteTextFile(folder.Path() / c.file, Replaced(c.source, "@TEXT@", text));
        outputtesting::WriteTextFile(folder.Path() / "read.py", sympyScript);
        outputtesting::ToolResult run;
        for (const std::vector<std::string>& command : c.commands)
        {
            run = outputtesting::RunTool(command, folder.Path(), std::chrono::seconds(120));
            ASSERT_EQ(run.exitCode, 0) << command[0] << ":\n" << run.output;
        }
        // The last number printed: maxima and octave may say more around it.
        double printed = std::nan("");
        for (const std::string& line : outputtesting::Lines(run.output))
        {
            char* end = nullptr;
            const double value = std::strtod(line.c_str(), &end);
            if (end != line.c_str())
                printed = value;
        }
        EXPECT_NEAR(printed, kExpected, 1e-12) << run.output;
    }
}

// The syntaxes no program here reads, against their texts worked by hand for
// sqrt(a^2+b^2)+sin(a); the three MathML texts are whole XML with a math element at the root,
// as python's XML parser reads them.
TEST_F(ExpressionTextsTest, TheTextsWithoutAReaderHereAreAsWorkedByHandAndTheMathMLIsWholeXml)
{
    SetDefaultAngleMode(0);
    const auto expression = Expression(L"sqrt(a^2+b^2)+sin(a)");
    ASSERT_TRUE(expression);
    SelectOnly({expression});
    const struct
    {
        int syntax;
        const char* expected;
    } cases[] = {
        {3, "<math>\\sqrt{a^{2}+b^{2}}+\\sin(a)</math>"},
        {4, "$\\sqrt{a^{2}+b^{2}}+\\sin(a)$"},
        {5, "$$\\sqrt{a^{2}+b^{2}}+\\sin(a)$$"},
        {20, "((((a)^(2.0)+(b)^(2.0)))^(0.5)+Sin(a))"},
        {21, "(Math.Pow((Math.Pow(a,2.0)+Math.Pow(b,2.0)),0.5)+Math.Sin(a))"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.syntax);
        EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, c.syntax).utf8_str()), c.expected);
    }
    ASSERT_TRUE(outputtesting::ToolAvailable("python3"));
    outputtesting::TemporaryFolder folder;
    outputtesting::WriteTextFile(folder.Path() / "read.py",
                                 "import sys, xml.dom.minidom\n"
                                 "root = xml.dom.minidom.parse(sys.argv[1]).documentElement\n"
                                 "sys.exit(0 if root.tagName == 'math' else 1)\n");
    for (const int syntax : {0, 1, 2})
    {
        const std::string text(ktDataObjectFactory::CreateExpressionText(*document, syntax).utf8_str());
        SCOPED_TRACE(testing::Message() << syntax << ": " << text);
        outputtesting::WriteTextFile(folder.Path() / "copied.xml", text);
        const outputtesting::ToolResult read =
            outputtesting::RunTool({"python3", "read.py", "copied.xml"}, folder.Path(), std::chrono::seconds(60));
        EXPECT_EQ(read.exitCode, 0) << read.output;
    }
    // Syntax 0 carries both markups, the content one as its annotation.
    const wxString both = ktDataObjectFactory::CreateExpressionText(*document, 0);
    EXPECT_NE(both.Find("<semantics>"), wxNOT_FOUND);
    EXPECT_NE(both.Find("<annotation-xml encoding='MathML-Content'><apply>"), wxNOT_FOUND);
}

// A function's name is written as TeX's operator word or, for a name TeX lacks, upright: set
// as plain letters TeX would read "sin" as the product s*i*n. The texts are worked by hand.
const char* const kTeXOfFunctions = "$\\sin\\left (\\dfrac{a}{2}\\right )+\\cos(a)+\\operatorname{arcsinh}(b)$";

TEST_F(ExpressionTextsTest, TheTeXTextsWriteFunctionNamesAsOperators)
{
    SetDefaultAngleMode(0);
    const auto expression = Expression(L"sin(a/2)+cos(a)+arcsinh(b)");
    ASSERT_TRUE(expression);
    SelectOnly({expression});
    const std::string tex(ktDataObjectFactory::CreateExpressionText(*document, 4).utf8_str());
    EXPECT_EQ(tex, kTeXOfFunctions);
    EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 5).utf8_str()), "$" + tex + "$");
    // The program's own linear text keeps the names as it reads them.
    EXPECT_EQ(std::string(ktDataObjectFactory::CreateExpressionText(*document, 12).utf8_str()).find('\\'),
              std::string::npos);
}

// Where TeX is installed, it typesets the inline and stand-alone TeX texts without an error.
TEST_F(ExpressionTextsTest, TheTeXTextsAreTypesetByTeX)
{
    if (!outputtesting::ToolAvailable("latex"))
        GTEST_SKIP() << "latex is not installed";
    SetDefaultAngleMode(0);
    const auto expression = Expression(L"sin(a/2)+cos(a)+arcsinh(b)");
    ASSERT_TRUE(expression);
    SelectOnly({expression});
    for (const int syntax : {4, 5})
    {
        const std::string text(ktDataObjectFactory::CreateExpressionText(*document, syntax).utf8_str());
        SCOPED_TRACE(testing::Message() << syntax << ": " << text);
        outputtesting::TemporaryFolder folder;
        outputtesting::WriteTextFile(folder.Path() / "copied.tex",
                                     "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n" + text +
                                         "\n\\end{document}\n");
        const outputtesting::ToolResult run =
            outputtesting::RunTool({"latex", "-no-shell-escape", "-interaction=nonstopmode", "-halt-on-error", "copied.tex"},
                                   folder.Path(), std::chrono::seconds(120));
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}
} // namespace file_ktExpressionTextsTest
