// The texts the copy and copy-as commands put on the clipboard, made for a figure document's
// measurement: the first selected item with a result in the document's order gives them; a
// pending result, or nothing selected, gives none; the C function compiles and returns the
// measured number.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/ToolRunner.h"
#include "output/Output.h"
#include "ui/output/ktExpressionTexts.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktDrawView.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace file_ExpressionTextsTest
{
class TextsDoc : public ktDoc
{
    wxDECLARE_DYNAMIC_CLASS(TextsDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(TextsDoc, ktDoc);

class ExpressionTextsTest : public testing::Test
{
protected:
    ExpressionTextsTest() : frame(new TestViewFrame), modes(frame->log)
    {
        StartOutput();
        InitDefaultDisplayProperties();
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(TextsDoc),
                          CLASSINFO(ktDrawView));
    }

    ~ExpressionTextsTest() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        FreeDefaultDisplayProperties();
    }

    void SetUp() override
    {
        document = dynamic_cast<TextsDoc*>(manager.CreateDocument("", wxDOC_NEW));
        ASSERT_NE(document, nullptr);
        a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(3.0, 4.0), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(3.0, 0.0), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b && c);
    }

    // A measurement of the distance, its result waited for as the program's loop delivers it.
    std::shared_ptr<ktItem> Distance(const std::shared_ptr<ktItem>& from, const std::shared_ptr<ktItem>& to)
    {
        return Measured(document->AddDistanceMeasure(from, to, ktValueMode::Real, nullptr, nullptr, false).lock());
    }

    // The measurement once its result has come as the program's loop delivers it.
    std::shared_ptr<ktItem> Measured(std::shared_ptr<ktItem> made)
    {
        EXPECT_TRUE(made);
        document->UpdateSymbolicResults(false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (made && std::chrono::steady_clock::now() < deadline)
        {
            ktResult result;
            made->GetResult(result, 0);
            if (result.status == ktResultStatus::Complete)
                break;
            wxTheApp->Yield(true);
        }
        return made;
    }

    void SelectOnly(const std::shared_ptr<ktItem>& item)
    {
        document->ClearSelection();
        if (item)
            item->SetSelected(true);
    }

    TestViewFrame* frame;
    RecordingModeFactory modes;
    wxDocManagerEx manager;
    TextsDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c;
    ktExpressionTexts texts;
};

TEST_F(ExpressionTextsTest, TheSelectedMeasurementGivesItsTextsAndNothingSelectedGivesNone)
{
    const auto ab = Distance(a, b);
    const auto ac = Distance(a, c);
    ASSERT_TRUE(ab && ac);
    SelectOnly(nullptr);
    EXPECT_TRUE(texts.MakeText(*document, 12).empty());
    SelectOnly(ac);
    EXPECT_NEAR(std::strtod(texts.MakeText(*document, 12).utf8_str(), nullptr), 3.0, 1e-9);
    // Both selected: the one the document holds first speaks, whichever was selected first.
    ab->SetSelected(true);
    EXPECT_NEAR(std::strtod(texts.MakeText(*document, 12).utf8_str(), nullptr), 5.0, 1e-9);
    for (const int format : {0, 1, 2, 3, 6, 7, 10, 13, 15, 19, 22})
    {
        SCOPED_TRACE(format);
        EXPECT_FALSE(texts.MakeText(*document, format).empty());
    }
    EXPECT_NE(texts.MakeText(*document, 0).Find("<math"), wxNOT_FOUND);
    EXPECT_TRUE(texts.MakeText(*document, 23).empty());
    EXPECT_TRUE(texts.MakeText(*document, -1).empty());
    // A point has no result.
    SelectOnly(a);
    EXPECT_TRUE(texts.MakeText(*document, 13).empty());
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
    const auto angle =
        Measured(document->AddAngleMeasure(inside, ac, ab, ktValueMode::Real, nullptr, nullptr, false).lock());
    ASSERT_TRUE(angle);
    SelectOnly(angle);
    const int before = GetDefaultAngleMode();
    const std::pair<int, double> cases[] = {{1, 53.13010235415598}, {0, 0.9272952180016122}};
    for (const auto& [mode, expected] : cases)
    {
        SCOPED_TRACE(mode);
        SetDefaultAngleMode(mode);
        const std::string text = texts.MakeText(*document, 12).utf8_string();
        EXPECT_NEAR(std::strtod(text.c_str(), nullptr), expected, 1e-6) << text;
        EXPECT_EQ(text.find("\u03C0"), std::string::npos) << text;
    }
    SetDefaultAngleMode(before);
}

TEST_F(ExpressionTextsTest, APendingResultGivesNoText)
{
    ktResult pending;
    pending.status = ktResultStatus::Pending;
    EXPECT_TRUE(ktExpressionTexts::ResultText(pending, 13).empty());
}

// The C text of an exact measurement, the distance held at s by a constraint, compiles in a
// function of s; called with 5 it returns 5.
TEST_F(ExpressionTextsTest, TheCFunctionCompilesAndReturnsTheMeasuredValue)
{
    ASSERT_TRUE(tooltesting::ToolAvailable("gcc"));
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
    SelectOnly(measured);
    // A measurement without intermediate variables is copied as its C expression, in the
    // names of its variables: it goes into the body of a function of s.
    const std::string expression = std::string(texts.MakeText(*document, 13).utf8_str());
    ASSERT_FALSE(expression.empty());
    EXPECT_EQ(expression.find("double "), std::string::npos) << expression;
    const std::string function = "double measured(double s)\n{\n    return " + expression + ";\n}\n";
    tooltesting::TemporaryFolder folder;
    tooltesting::WriteTextFile(folder.Path() / "measured.c",
                               "#include <math.h>\n#include <stdio.h>\n" + function +
                                   "int main(void)\n{\n    printf(\"%.17g\\n\", measured(5.0));\n    return 0;\n}\n");
    const tooltesting::ToolResult compiled =
        tooltesting::RunTool({"gcc", "-std=c99", "-Wall", "-o", "measured", "measured.c", "-lm"}, folder.Path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output << "\n" << function;
    const tooltesting::ToolResult run = tooltesting::RunTool({"./measured"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NEAR(std::strtod(run.output.c_str(), nullptr), 5.0, 1e-12) << function;
}
} // namespace file_ExpressionTextsTest
