// The page of expressions written from a figure with two measurements and an expression into a
// temporary folder: what the page holds, which files lie beside it, and, loaded in jsdom with
// its script running, what a click on a cell shows.

#include "output/export/ktHtmlExpressionPage.h"

#include "document/evaluation/ktResult.h"
#include "engine/testing/ToolRunner.h"
#include "output/export/tests/ExportFigureFixture.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/ffile.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace file_ktHtmlExpressionPageTest
{
using tooltesting::RunTool;
using tooltesting::TemporaryFolder;
using tooltesting::ToolAvailable;

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

// What the page shows after one click (html_page_clicks.js).
struct Shown
{
    std::string received;
    std::string text;
    std::string html;
    std::string rowClass;
    std::string cellClass;
    std::string hidden;
};

// Loads the page in jsdom, clicks the steps' cells in order and answers what each showed;
// empty, with the failure said, when node did not run.
std::vector<Shown> Click(const std::filesystem::path& page, const std::vector<std::string>& steps)
{
    std::vector<std::string> arguments{"env", "NODE_PATH=/usr/share/nodejs", "node",
                                       PLIMSY_RESOURCE_DIR "/../output/export/tests/data/html_page_clicks.js",
                                       page.string()};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    const tooltesting::ToolResult ran = RunTool(arguments, page.parent_path());
    if (ran.exitCode != 0)
    {
        ADD_FAILURE() << "node with jsdom did not run: " << ran.output;
        return {};
    }
    std::vector<Shown> shown;
    std::vector<std::string> fields;
    std::string field;
    for (const char c : ran.output)
        if (c == '\x1f')
        {
            fields.push_back(field);
            field.clear();
        }
        else if (c == '\x1e')
        {
            if (fields.size() == 6)
                shown.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
            fields.clear();
        }
        else
            field += c;
    EXPECT_EQ(shown.size(), steps.size()) << ran.output;
    return shown;
}

// The picture file a result's row gets when it is the first of its name.
std::string PictureFile(const wxString& resultName)
{
    std::set<wxString> taken;
    return (ktHtmlExpressionPage::CheckedImageName(resultName, taken) + ".png").ToStdString();
}

class HtmlExpressionPageTest : public export_testing::FigureDocumentTest
{
protected:
    HtmlExpressionPageTest()
    {
        SetUseResourceArchive(false);
        SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
    }
    ~HtmlExpressionPageTest() override
    {
        SetUseResourceArchive(true);
        ResetProgramDir();
    }

    void SetUp() override
    {
        FigureDocumentTest::SetUp();
        ASSERT_TRUE(Distance(a, b));
        ASSERT_TRUE(Distance(a, c));
        ASSERT_TRUE(Expression(L"2+3"));
        ktResultMap expressions;
        document->CollectResultsByName(measurements, expressions);
        ASSERT_EQ(measurements.size(), 2u);
        ASSERT_EQ(expressions.size(), 1u);
        for (const auto& [name, result] : measurements)
            measurementNames.push_back(name);
        expressionName = expressions.begin()->first;
        settings.outputFile = wxFileName(wxString::FromUTF8(folder.Path().string()), "expr.html");
        settings.title = "Figure";
    }

    // The settings showing the result under the label.
    void Show(const wxString& name, const wxString& label, bool shown = true)
    {
        settings.SetOutputSettings(ktExportVariableSettings(name, label, 0, shown, false));
    }

    bool Write() { return ktHtmlExpressionPage(*ViewOf(document), settings, wxRect(0, 0, 120, 80)).Write(); }

    std::filesystem::path Page() const { return folder.Path() / "expr.html"; }
    std::filesystem::path Images() const { return folder.Path() / "expr_images"; }

    TemporaryFolder folder;
    ktHtmlSettings settings;
    ktResultMap measurements;
    std::vector<wxString> measurementNames;
    wxString expressionName;
};

// Two forms chosen, one measurement shown under a label: the table's header counts the forms,
// the row its cells and the picture cell, and the folder beside the page holds the screenshot,
// the row's picture and the icons of the forms and of the picture cell.
TEST_F(HtmlExpressionPageTest, APageOfTwoFormsHoldsItsRowAndThePicturesBesideIt)
{
    for (auto& [form, shown] : settings.outputForms)
        shown = form == "MathML" || form == "text";
    Show(measurementNames[0], "Dist");
    Show(measurementNames[1], "Hidden", false);
    ASSERT_TRUE(Write());

    const std::string page = ReadBytes(Page());
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    EXPECT_EQ(page.rfind("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>"
                         "<title>Figure</title><script>\n\tfunction expand(src, id, str, clickedRow, mathml_type) \n",
                         0),
              0u);
    EXPECT_NE(page.find("<tr><th>Name</th><th colspan=\"2\">Input</th></tr>"), std::string::npos);
    EXPECT_NE(page.find("id=\"prerow0\""), std::string::npos);
    EXPECT_EQ(page.find("id=\"prerow1\""), std::string::npos) << "a result not shown has no row";
    EXPECT_NE(page.find("<td width=\"800\" colspan=\"4\"><input type=\"hidden\" id=\"row0_hidden\"/>"),
              std::string::npos);
    EXPECT_NE(page.find("<td width=\"100\" class=\"name\">Dist</td>"), std::string::npos);
    EXPECT_NE(page.find(">Content</a>"), std::string::npos);
    EXPECT_EQ(page.find("Maple Input"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");

    const std::regex source("src=\"([^\"]*)\"");
    const std::string body = page.substr(page.find("<body>"));
    int sources = 0;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), source); it != std::sregex_iterator(); ++it, ++sources)
        EXPECT_EQ((*it)[1].str().rfind("./expr_images/", 0), 0u) << (*it)[1].str();
    EXPECT_EQ(sources, 4) << "screenshot, two form icons, the picture cell's icon, and none else";

    const std::string picture = PictureFile(measurementNames[0]);
    EXPECT_NE(page.find("onclick='expand(\"image0\", \"row0\", \"./expr_images/" + picture + "\", \"prerow0\""),
              std::string::npos);
    EXPECT_EQ(FilesIn(Images()),
              (std::set<std::string>{"screenshot.png", picture, "mathML.png", "text.png", "image.png"}));
    EXPECT_EQ(ReadBytes(Images() / "text.png"), ReadBytes(PLIMSY_RESOURCE_DIR "/html/text.png"));
    for (const std::string& file : {std::string("screenshot.png"), picture})
    {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8((Images() / file).string()), wxBITMAP_TYPE_PNG)) << file;
        EXPECT_GT(image.GetWidth(), 10) << file;
    }
}

// No result shown: the page keeps its head, title, header, screenshot, footer, the heading of
// the expressions and a table of its header row alone; the header's stored line break becomes
// "<br/>" and the footer's markup stays.
TEST_F(HtmlExpressionPageTest, WithNothingShownThePageKeepsItsFrameAndAnEmptyTable)
{
    settings.header = "one\\ntwo";
    settings.footer = "<p>end</p>\\n";
    ASSERT_TRUE(Write());
    const std::string page = ReadBytes(Page());
    for (const char* part : {"<title>Figure</title>", "<div class=\"Heading\">Figure</div><div>one<br/>two</div>",
                             "<img src=\"./expr_images/screenshot.png\" /></div>\n<div><p>end</p></div>",
                             "<div class=\"Heading\">Expressions</div><table width=\"800\" cellpadding=\"0\" "
                             "cellspacing=\"0\">\n<tr><th>Name</th><th colspan=\"8\">Input</th></tr>\n</table>\n"
                             "</body></html>\n"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(FilesIn(Images()), std::set<std::string>{"screenshot.png"});
}

// Rows are numbered across the measurements and then the expressions; a title and a label with
// markup stay text; a second write replaces every file.
TEST_F(HtmlExpressionPageTest, RowsRunOnIntoTheExpressionsTextsStayTextAndASecondWriteReplacesEverything)
{
    settings.title = "<i>T</i> & 'q'";
    Show(measurementNames[1], "<script>alert(1)</script>");
    Show(expressionName, "Sum");
    ASSERT_TRUE(Write());
    std::string page = ReadBytes(Page());
    EXPECT_NE(page.find("<title>&lt;i&gt;T&lt;/i&gt; &amp; &#039;q&#039;</title>"), std::string::npos);
    EXPECT_NE(page.find("<div class=\"Heading\">&lt;i&gt;T&lt;/i&gt; &amp; &#039;q&#039;</div>"), std::string::npos);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_NE(page.find("class=\"name\">&lt;script&gt;alert(1)&lt;/script&gt;</td>"), std::string::npos);
    const std::size_t first = page.find("id=\"prerow0\"");
    const std::size_t second = page.find("id=\"prerow1\"");
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, page.find("class=\"name\">&lt;script"));
    EXPECT_LT(page.find("class=\"name\">&lt;script"), second);
    EXPECT_LT(second, page.find("class=\"name\">Sum</td>"));

    const std::string written = page;
    for (const std::string& file : FilesIn(Images()))
        tooltesting::WriteTextFile(Images() / file, "stale");
    tooltesting::WriteTextFile(Page(), "stale");
    ASSERT_TRUE(Write());
    EXPECT_EQ(ReadBytes(Page()), written);
    for (const std::string& file : FilesIn(Images()))
        EXPECT_NE(ReadBytes(Images() / file), "stale") << file;
}

// In a browser engine: a click on a form cell shows the expression's text under the row and
// marks the cell, a second click hides it, and the picture cell shows the row's picture.
TEST_F(HtmlExpressionPageTest, ClickingACellShowsItsTextUnderTheRowAndClickingAgainHidesIt)
{
    ASSERT_TRUE(ToolAvailable("node"));
    Show(measurementNames[0], "Dist");
    ASSERT_TRUE(Write());
    const std::string linear =
        wxString(measurements.at(measurementNames[0].ToStdWstring()).GetValue().GetExpression(0).AsString(15))
            .ToStdString();
    ASSERT_FALSE(linear.empty());
    const std::vector<Shown> shown =
        Click(Page(), {"text0@row0", "text0@row0", "Maple0@row0", "image0@row0", "MathML0@row0#1"});
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].received, linear);
    EXPECT_EQ(shown[0].text, linear);
    EXPECT_EQ(shown[0].rowClass, "code");
    EXPECT_EQ(shown[0].cellClass, "selectedExpression");
    EXPECT_EQ(shown[0].hidden, "text00");
    EXPECT_EQ(shown[1].text, "");
    EXPECT_EQ(shown[1].rowClass, "NoExpression");
    EXPECT_EQ(shown[1].cellClass, "unSelected");
    EXPECT_FALSE(shown[2].text.empty());
    EXPECT_EQ(shown[3].html, "<img src=\"./expr_images/" + PictureFile(measurementNames[0]) + "\">");
    EXPECT_NE(shown[4].text.find("<math"), std::string::npos) << "the presentation MathML as text";
    EXPECT_EQ(shown[4].hidden, "MathML01");
}

// Texts as the script receives them through EscapeForScript inside the page's onclick
// attribute, backslashes, line breaks and entity text included, exactly.
TEST_F(HtmlExpressionPageTest, AFormTextReachesTheScriptExactly)
{
    ASSERT_TRUE(ToolAvailable("node"));
    const std::vector<std::string> texts{"a\"b'c<d>", "back\\slash", "line\nbreak\r", "&quot;x&amp;", "a+b*c, d"};
    wxString html = "<html><head><script>function expand(src, id, str, clickedRow, mathml_type) {}</script></head><body>";
    std::vector<std::string> steps;
    for (std::size_t k = 0; k < texts.size(); ++k)
    {
        const wxString cell = wxString::Format("t%d", static_cast<int>(k));
        html << "<div id=\"" << cell << "\"><a href=\"javascript:void 0;\" onclick='expand(\"" << cell
             << "\", \"row\", \"" << ktHtmlExpressionPage::EscapeForScript(wxString::FromUTF8(texts[k]))
             << "\", \"pre\", \"0\");'>x</a></div>";
        steps.push_back(cell.ToStdString() + "@row");
    }
    html << "</body></html>";
    const std::filesystem::path page = folder.Path() / "texts.html";
    tooltesting::WriteTextFile(page, html.ToStdString(wxConvUTF8));
    const std::vector<Shown> shown = Click(page, steps);
    ASSERT_EQ(shown.size(), texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(shown[k].received, texts[k]) << k;
}

TEST(HtmlExpressionPageTexts, EscapesAndLineBreaks)
{
    struct Case
    {
        const char* what;
        wxString (*operation)(const wxString&);
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"script: the four of the page", &ktHtmlExpressionPage::EscapeForScript, "a\"b'c<d>", "a\\\"b&#039;c&lt;d&gt;"},
        {"script: ampersand first", &ktHtmlExpressionPage::EscapeForScript, "&lt;", "&amp;lt;"},
        {"script: backslash and breaks", &ktHtmlExpressionPage::EscapeForScript, "\\\n\r", "\\\\\\n\\r"},
        {"html: plain text's breaks", &ktHtmlExpressionPage::TextToHtml, "a\\nb", "a<br/>b"},
        {"html: markup loses them", &ktHtmlExpressionPage::TextToHtml, "<b>x</b>\\ny", "<b>x</b>y"},
        {"html: nothing to do", &ktHtmlExpressionPage::TextToHtml, "<b>x", "<b>x"},
        {"text: markup and quotes", &ktHtmlExpressionPage::EscapeText, "<i a=\"1\">&'", "&lt;i a=&quot;1&quot;&gt;&amp;&#039;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.operation(c.text), c.expected);
    }
}

// Result names become file names inside the picture folder, each once in a page.
TEST(HtmlExpressionPageTexts, ResultNamesBecomePlainFileNamesEachUsedOnce)
{
    std::set<wxString> taken{"screenshot", "image"};
    const std::pair<const char*, const char*> cases[] = {
        {"a/b", "a_b"},   {"a_b", "a_b_2"}, {"a/b", "a_b_3"},          {"../up", "_._up"},  {".hidden", "_hidden"},
        {"", "_"},        {"x\"y", "x_y"},  {"screenshot", "screenshot_2"}, {"image", "image_2"}, {"d-1.5", "d-1.5"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ktHtmlExpressionPage::CheckedImageName(wxString::FromUTF8(name), taken), expected) << name;
    EXPECT_EQ(ktHtmlExpressionPage::CheckedImageName(L"\u03b1\u00b2", taken), "__");
}
} // namespace file_ktHtmlExpressionPageTest
