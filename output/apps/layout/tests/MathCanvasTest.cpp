// The math canvases: the drawing lines of both app languages, the font words, the measured text
// sizes and their names, and texts from documents written so that no text breaks the program.

#include <gtest/gtest.h>

#include "engine/core/IndentWriter.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/layout/MathCanvas.h"
#include "output/testing/LuaHost.h"

#include <algorithm>
#include <string>
#include <vector>

namespace file_MathCanvasTest {

using namespace algebra_building;
using namespace outputtesting;

namespace {

const std::wstring kJsColour = L"'rgba(1, 2, 3, 1.00)'";
const std::wstring kLuaColour = L"{1, 2, 3}";

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::wstring DefinitionOf(const SymScalar& size)
{
    const auto* variable = dynamic_cast<RVStringDimensionVariable*>(size.Node());
    return variable != nullptr ? variable->Text() : L"<no variable>";
}

struct Canvases
{
    IndentWriter jsLines, luaLines;
    JavaScriptMathCanvas js{L"ctx", jsLines, kJsColour, L"1.500000", L"2.500000"};
    LuaMathCanvas lua{L"ctx", luaLines, kLuaColour, L"1.500000", L"2.500000"};
};

} // namespace

TEST(MathCanvasTest, TextsAndLinesAreWrittenInEachLanguage)
{
    Canvases c;
    const SymScalar x = Var(L"u", 3);
    const SymScalar y = Var(L"v", 4);
    c.js.DrawText(L"x", 11, x, y);
    c.js.DrawLine(x, y, Int(5), Int(6));
    c.lua.DrawText(L"x", 11, x, y);
    c.lua.DrawLine(x, y, Int(5), Int(6));
    c.lua.DrawText(nullptr, 11, x, y);
    EXPECT_EQ(c.jsLines.Text(),
              L"drawScreenStringOffset(TranMat,ctx,1.500000,2.500000,u,v,'x',"
              L"'rgba(1, 2, 3, 1.00)','400 16px sans-serif');\n"
              L"drawScreenLineOffset(TranMat,ctx,1.500000,2.500000,u,v,5,6,'rgba(1, 2, 3, 1.00)',1);\n");
    EXPECT_EQ(c.luaLines.Text(),
              L"drawScreenStringOffset(TranMat,ctx,1.500000,2.500000,u,v,'x',{1, 2, 3},\"sansserif\",\"r\",11);\n"
              L"drawScreenLineOffset(TranMat,ctx,1.500000,2.500000,u,v,5.0,6.0,{1, 2, 3},1,\"smooth\")\n"
              L"drawScreenStringOffset(TranMat,ctx,1.500000,2.500000,u,v,'',{1, 2, 3},\"sansserif\",\"r\",11);\n");
    EXPECT_EQ(c.js.GetColour(), kJsColour);
    EXPECT_EQ(c.lua.GetColour(), kLuaColour);
}

// Brackets: the same line in both languages; the corner order gives the side, the left brace
// takes the left parenthesis's order, and a right brace is never written.
TEST(MathCanvasTest, BracketLinesGiveTheirSideByTheOrderOfTheCorners)
{
    Canvases c;
    const SymScalar x = Var(L"u", 3), y = Var(L"v", 4), w = Int(2), h = Int(10);
    for (MathCanvas* canvas : {static_cast<MathCanvas*>(&c.js), static_cast<MathCanvas*>(&c.lua)})
    {
        canvas->DrawLeftParenthesis(x, y, w, h);
        canvas->DrawRightParenthesis(x, y, w, h);
        canvas->DrawLeftBrace(x, y, w, h);
        canvas->DrawRightBrace(x, y, w, h);
    }
    const std::wstring head = L"(TranMat,ctx,1.500000,2.500000,";
    const std::wstring tail = L",1);\n";
    const std::wstring expected = L"drawParenthesisOffset" + head + L"(u+2),(v+10),u,v," + L"'rgba(1, 2, 3, 1.00)'" + tail +
                                  L"drawParenthesisOffset" + head + L"u,v,(u+2),(v+10)," + L"'rgba(1, 2, 3, 1.00)'" + tail +
                                  L"drawCurlyBracketOffset" + head + L"(u+2),(v+10),u,v," + L"'rgba(1, 2, 3, 1.00)'" + tail;
    EXPECT_EQ(c.jsLines.Text(), expected);
    std::wstring lua = expected;
    for (std::size_t at = lua.find(kJsColour); at != std::wstring::npos; at = lua.find(kJsColour))
        lua.replace(at, kJsColour.size(), kLuaColour);
    EXPECT_EQ(c.luaLines.Text(), lua);
}

TEST(MathCanvasTest, FontWordsFollowTheFontAndOutOfRangeFieldsGiveEmptyOrNormalWords)
{
    struct Case
    {
        const char* name;
        int family, italic, weight, size;
        std::wstring css, lua;
    };
    const std::vector<Case> cases{
        {"default", 0, 0, 0, 11, L"'400 16px sans-serif'", L"\"sansserif\",\"r\",11"},
        {"light", 0, 0, 1, 11, L"'300 16px sans-serif'", L"\"sansserif\",\"r\",11"},
        {"light italic", 0, 1, 1, 11, L"'300 italic 16px sans-serif'", L"\"sansserif\",\"i\",11"},
        {"bold italic monospace", 5, 1, 2, 11, L"'700 italic 16px monospace'", L"\"sansserif\",\"bi\",11"},
        {"light serif at 8", 2, 0, 1, 8, L"'300 12px serif'", L"\"serif\",\"r\",8"},
        {"fantasy bold", 1, 0, 2, 5, L"'700 7px fantasy'", L"\"serif\",\"b\",5"},
        {"family 6", 6, 0, 0, 11, L"'400 16px '", L"nil,\"r\",11"},
        {"family -1, weight 7, italic 2", -1, 2, 7, 11, L"'400 16px '", L"nil,\"r\",11"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        Canvases c;
        c.js.font.family = c.lua.font.family = k.family;
        c.js.font.italic = c.lua.font.italic = k.italic;
        c.js.font.weight = c.lua.font.weight = k.weight;
        EXPECT_EQ(c.js.CSSFont(k.size), k.css);
        EXPECT_EQ(c.lua.LuaFontArguments(k.size), k.lua);
    }
    EXPECT_EQ(LuaFamily(6), L"");
    EXPECT_EQ(CSSFamily(6), L"");
}

// JavaScript measures a width only (its height is the CSS size, 3/2 of the font size); Lua
// measures both, each under the next name.
TEST(MathCanvasTest, MeasuringTakesOneNameInJavaScriptAndTwoInLua)
{
    Canvases c;
    SimpleNameGenerator jsNames(L"F"), luaNames(L"G");
    for (const auto& [size, height] : std::vector<std::pair<int, int>>{{11, 16}, {8, 12}, {5, 7}})
    {
        SCOPED_TRACE(size);
        const SymScalar h = c.js.TextHeight(L"x", size, jsNames);
        ASSERT_NE(h.Node(), nullptr);
        EXPECT_TRUE(h.Node()->IsNumber());
        EXPECT_EQ(h.Node()->NumericValue().value, height);
    }
    const SymScalar width = c.js.TextWidth(L"ab", 11, jsNames);
    EXPECT_EQ(Text(width), L"F0");
    EXPECT_EQ(DefinitionOf(width), L"screenTextWidth(ctx,'ab','400 16px sans-serif')");
    EXPECT_EQ(width.Node()->NumericValue().value, 0);

    const SymScalar luaWidth = c.lua.TextWidth(L"ab", 8, luaNames);
    const SymScalar luaHeight = c.lua.TextHeight(L"ab", 8, luaNames);
    EXPECT_EQ(Text(luaWidth), L"G0");
    EXPECT_EQ(Text(luaHeight), L"G1");
    EXPECT_EQ(DefinitionOf(luaWidth), L"platform.withGC(screenTextWidth,\"ab\",\"sansserif\",\"r\",8)");
    EXPECT_EQ(DefinitionOf(luaHeight), L"platform.withGC(screenTextHeight,'ab',\"sansserif\",\"r\",8)");
}

// A document's text with an apostrophe, a backslash, a line end, a double quote and the end of
// a script element: every line and definition still parses, and the apostrophe keeps its
// backslash.
TEST(MathCanvasTest, TextsFromDocumentsCannotBreakTheProgram)
{
    const std::wstring hostile = L"it's \\ a\nb \"q\" </script>";
    Canvases c;
    SimpleNameGenerator names(L"F");
    c.js.DrawText(hostile.c_str(), 11, Int(0), Int(0));
    c.lua.DrawText(hostile.c_str(), 11, Int(0), Int(0));
    const std::wstring js = L"var F0 = " + DefinitionOf(c.js.TextWidth(hostile, 11, names)) + L";\n" + c.jsLines.Text();
    const std::wstring lua = L"local G0 = " + DefinitionOf(c.lua.TextWidth(hostile, 11, names)) + L"\nlocal G1 = " +
                             DefinitionOf(c.lua.TextHeight(hostile, 11, names)) + L"\n" + c.luaLines.Text();
    EXPECT_NE(js.find(L"'it\\'s"), std::wstring::npos) << Utf8(js);
    EXPECT_NE(lua.find(L"'it\\'s"), std::wstring::npos) << Utf8(lua);
    EXPECT_EQ(js.find(L"</script"), std::wstring::npos);
    EXPECT_EQ(std::count(js.begin(), js.end(), L'\n'), 2) << Utf8(js);
    EXPECT_EQ(std::count(lua.begin(), lua.end(), L'\n'), 3) << Utf8(lua);

    ASSERT_TRUE(ToolAvailable("node"));
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "formula.js", Utf8(L"function f(TranMat, ctx) {\n" + js + L"}\n"));
    const ToolResult node = RunTool({"node", "--check", "formula.js"}, folder.Path());
    EXPECT_EQ(node.exitCode, 0) << node.output;
    const ToolResult luac = CheckLuaSyntax(L"function f(TranMat, ctx)\n" + lua + L"end\n");
    EXPECT_EQ(luac.exitCode, 0) << luac.output;
}

} // namespace file_MathCanvasTest
