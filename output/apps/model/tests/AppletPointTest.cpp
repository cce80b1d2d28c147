#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/StringLiterals.h"

#include <cmath>
#include <cstdio>
#include <limits>

// The app points' code in the four targets, the object base's texts (colours, line styles,
// condition wrappers, definitions) and the faults mended here: labels are each target's
// string literal, checked by the targets' own interpreters and compiler, and values that are
// not finite are written as the runtimes' words.

namespace file_AppletPointTest {

using namespace app_model_testing;
using namespace outputtesting;

namespace
{
// JGOB0, size 4, colour (255, 0, 0).
SymScalarAppletGeometryPoint* RedPoint(AppletGeometryObjectList& list)
{
    SymScalarAppletGeometryPoint* point = NewPoint(&list);
    point->size = KRReal(4.0);
    point->lineRed = 255;
    return point;
}

// A text as JSON.stringify writes it: the quote, the backslash and control characters escaped,
// everything else as UTF-8.
std::string Json(const std::wstring& text)
{
    std::string out = "\"";
    for (wchar_t c : text)
    {
        if (c == L'"' || c == L'\\')
            out += std::string("\\") + static_cast<char>(c);
        else if (c == L'\n')
            out += "\\n";
        else if (c == L'\r')
            out += "\\r";
        else if (c == L'\t')
            out += "\\t";
        else if (c < 0x20)
        {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        }
        else
            out += Utf8(std::wstring(1, c));
    }
    return out + "\"";
}

std::string ReadsUnchanged(const std::string& output, const std::string& name)
{
    for (const std::string& line : Lines(output))
        if (line.rfind(name + " ", 0) == 0)
            return line.substr(name.size() + 1);
    return "(no " + name + " call)";
}
} // namespace

TEST(AppletPointTest, ThePointsCallsInEachTarget)
{
    AppletGeometryObjectList list;
    SymScalarAppletGeometryPoint* point = RedPoint(list);
    ASSERT_EQ(point->name, L"JGOB0");
    struct Case
    {
        const char* name;
        bool draggable;
        std::function<void(IndentWriter&)> write;
        std::vector<std::wstring> lines;
    };
    const std::vector<Case> cases = {
        {"JavaScript draw", false, [&](IndentWriter& w) { point->WriteJavaScriptDraw(w, L"ctx"); },
         {L"drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 4.400000, \"#ff0000\", false);"}},
        {"JavaScript draw, draggable", true, [&](IndentWriter& w) { point->WriteJavaScriptDraw(w, L"ctx"); },
         {L"drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 4.400000, \"#ff0000\", true);"}},
        {"JavaScript trace draw, draggable", true, [&](IndentWriter& w) { point->WriteJavaScriptTraceDraw(w, L"aux"); },
         {L"drawPoint(TranMat, aux, JGOB0X, JGOB0Y, 4.400000, \"#ff0000\", false);"}},
        {"JavaScript bounds", false, [&](IndentWriter& w) { point->WriteJavaScriptBounds(w); },
         {L"wrld.extend(JGOB0X, JGOB0Y);"}},
        {"Lua draw", false, [&](IndentWriter& w) { point->WriteLuaDraw(w, L"ctx"); },
         {L"drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000, {255, 0, 0}, false)"}},
        {"Lua draw, draggable", true, [&](IndentWriter& w) { point->WriteLuaDraw(w, L"ctx"); },
         {L"drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000, {255, 0, 0}, true)"}},
        {"Lua trace draw: no blank before the colour", true, [&](IndentWriter& w) { point->WriteLuaTraceDraw(w, L"aux"); },
         {L"drawPoint(TranMat, aux, JGOB0X, JGOB0Y, 1.000000,{255, 0, 0}, false)"}},
        {"Lua bounds", false, [&](IndentWriter& w) { point->WriteLuaBounds(w); }, {L"wrld:extend(JGOB0X, JGOB0Y)"}},
        {"Java draw", true, [&](IndentWriter& w) { point->WriteJavaDraw(L"G", w); },
         {L"G.setColor(new Color(255,0,0));", L"DrawCircle(G , JGOB0X , JGOB0Y , 4.000000 , 1,1);"}},
        {"Java bounds", false, [&](IndentWriter& w) { point->WriteJavaBounds(L"box", w); },
         {L"box.Extend(JGOB0X , JGOB0Y);"}},
        {"Mathematica, last", false, [&](IndentWriter& w) { point->WriteMathematicaGraphics(w, true); },
         {L"RGBColor[255/255,0/255,0/255],", L"Point[{JGOB0X , JGOB0Y}]"}},
        {"Mathematica, not last", false, [&](IndentWriter& w) { point->WriteMathematicaGraphics(w, false); },
         {L"RGBColor[255/255,0/255,0/255],", L"Point[{JGOB0X , JGOB0Y}],"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        point->draggable = c.draggable;
        EXPECT_EQ(LinesOf(Written(c.write)), c.lines);
    }
}

TEST(AppletPointTest, ALabelledPoint)
{
    AppletGeometryObjectList list;
    SymScalarAppletGeometryPoint* point = RedPoint(list);
    point->lineRed = 10, point->lineGreen = 20, point->lineBlue = 30;
    point->labelText = L"P";
    point->showLabel = true;
    point->labelGreen = 0;
    EXPECT_EQ(point->GetLabelRed(), 10);
    EXPECT_EQ(point->GetLabelGreen(), 0);
    EXPECT_EQ(point->GetLabelBlue(), 30);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{
                  L"drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 4.400000, \"#0a141e\", false);",
                  L"drawString(wrld, TranMat, ctx, JGOB0X , JGOB0Y , \"P\", 4.400000, \"#0a001e\", '400 16px sans-serif');"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteLuaDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000, {10, 20, 30}, false)",
                                         L"drawString(wrld, TranMat, ctx, JGOB0X , JGOB0Y , \"P\", 1.000000, {10, 0, 30})"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteJavaDraw(L"G", w); })),
              (std::vector<std::wstring>{L"G.setColor(new Color(10,0,30));", L"DrawString(G , JGOB0X , JGOB0Y , \"P\");",
                                         L"G.setColor(new Color(10,20,30));",
                                         L"DrawCircle(G , JGOB0X , JGOB0Y , 4.000000 , 1,1);"}));
    // In Mathematica the label takes the dot's place.
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteMathematicaGraphics(w, true); })),
              (std::vector<std::wstring>{L"RGBColor[10/255,20/255,30/255],", L"Text[\"P\" , {JGOB0X,JGOB0Y},{1,1}]"}));
}

TEST(AppletPointTest, ColourAndStyleTexts)
{
    EXPECT_EQ(FormatHtmlColour(255, 0, 16), L"#ff0010");
    EXPECT_EQ(FormatLuaColour(255, 0, 16), L"{255, 0, 16}");
    EXPECT_EQ(FormatRgbaComponents(255, 0, 16, 25), L"255, 0, 16, 0.75");
    EXPECT_EQ(FormatRgbaComponents(0, 0, 0, 0), L"0, 0, 0, 1.00");
    EXPECT_EQ(FormatRgbaComponents(0, 0, 0, 100), L"0, 0, 0, 0.00");
    EXPECT_EQ(FormatHtmlColour(0, 0, 0), L"#000000");

    AppletGeometryObjectList list;
    SymScalarAppletGeometryPoint* point = NewPoint(&list);
    point->lineRed = 255, point->lineGreen = 0, point->lineBlue = 16;
    EXPECT_EQ(Written([&](IndentWriter& w) { point->WriteJavaColour(L"g", w); }), L"g.setColor(new Color(255,0,16));\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { point->WriteMathematicaColour(w); }), L"RGBColor[255/255,0/255,16/255],\n");

    for (const auto& [style, text] : std::vector<std::pair<int, std::wstring>>{
             {100, L"\"smooth\""}, {101, L"\"dotted\""}, {102, L"\"dashed\""}, {104, L"\"dashed\""},
             {105, L"\"dashed\""}, {106, L"\"smooth\""}, {-3, L"\"smooth\""}})
    {
        point->lineStyle = style;
        EXPECT_EQ(point->GetLineStyleText(), text) << style;
    }
    EXPECT_FALSE(point->HasFill());
    point->fillStyle = 100;
    EXPECT_TRUE(point->HasFill());
    EXPECT_EQ(point->GetVisibilityVariableName(), L"JGOB0Vis");
}

// A document's colours are untrusted: out of range they are clamped, so every colour text
// keeps its form (a 300 would make "#12c..." with four digits for one component).
TEST(AppletPointTest, ColoursFromADocumentAreClampedToTheirRange)
{
    EXPECT_EQ(FormatHtmlColour(300, -5, 16), L"#ff0010");
    EXPECT_EQ(FormatLuaColour(300, -5, 1000000), L"{255, 0, 255}");
    EXPECT_EQ(FormatRgbaComponents(256, 0, 0, 250), L"255, 0, 0, 0.00");
    EXPECT_EQ(FormatRgbaComponents(0, 0, 0, -50), L"0, 0, 0, 1.00");
    AppletGeometryObjectList list;
    SymScalarAppletGeometryPoint* point = NewPoint(&list);
    point->lineRed = 300, point->lineGreen = -1, point->lineBlue = 999;
    point->labelRed = -1, point->labelGreen = 400, point->labelBlue = -7;
    point->fillRed = -2;
    EXPECT_EQ(Written([&](IndentWriter& w) { point->WriteJavaColour(L"g", w); }), L"g.setColor(new Color(255,0,255));\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { point->WriteMathematicaColour(w); }), L"RGBColor[255/255,0/255,255/255],\n");
    EXPECT_EQ(point->GetFillRed(), 0);
    EXPECT_EQ(point->GetLabelRed(), 255);
    EXPECT_EQ(point->GetLabelGreen(), 255);
    EXPECT_EQ(point->GetLabelBlue(), 0);
}

TEST(AppletPointTest, ConditionWrappersBracketTheDrawsOneLevelDeeper)
{
    AppletGeometryObjectList list;
    for (int i = 0; i < 7; ++i)
        NewPoint(&list);
    SymScalarAppletGeometryPoint* point = NewPoint(&list);
    ASSERT_EQ(point->name, L"JGOB7");
    // Without a condition: no wrapper.
    EXPECT_EQ(Written([&](IndentWriter& w) { point->BeginJavaScriptCondition(w); point->EndLuaCondition(w); }), L"");
    point->condition = algebra_building::Var(L"c", 1);
    point->hasCondition = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"if (JGOB7Vis>0) ", L"{",
                                         L"    drawPoint(TranMat, ctx, JGOB7X, JGOB7Y, 0.000000, \"#000000\", false);",
                                         L"}"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteLuaDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"if (JGOB7Vis>0) then",
                                         L"    drawPoint(TranMat, ctx, JGOB7X, JGOB7Y, 1.000000, {0, 0, 0}, false)",
                                         L"end"}));
    // The trace draws have no wrapper.
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteJavaScriptTraceDraw(w, L"aux"); })).size(), 1u);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { point->WriteLuaTraceDraw(w, L"aux"); })).size(), 1u);
    // An end wrapper at level 0 stays at 0 and still closes.
    IndentWriter w;
    point->EndJavaScriptCondition(w);
    point->EndLuaCondition(w);
    EXPECT_EQ(w.Level(), 0);
    EXPECT_EQ(w.Text(), L"}\nend\n");
}

TEST(AppletPointTest, DefinitionsXThenYThenTheCondition)
{
    AppletGeometryObjectList list;
    SymScalarAppletGeometryPoint* point = NewPoint(&list);
    point->condition = algebra_building::Var(L"c", 1);
    point->hasCondition = true;
    SymScalar t = algebra_building::Var(L"t", 0.5);
    auto* function = new SymScalarAppletGeometryPointFunction(t * algebra_building::Int(2), t, t);
    list.Add(function);
    SymScalarList definitions;
    point->CollectDefinitions(definitions);
    function->CollectDefinitions(definitions);
    ASSERT_EQ(definitions.Count(), 5);
    const wchar_t* names[] = {L"JGOB0X", L"JGOB0Y", L"JGOB0Vis", L"JGOB1X", L"JGOB1Y"};
    int i = 0;
    for (const SymScalar& definition : definitions)
    {
        SCOPED_TRACE(i);
        RVIntermediateVariable* value = RVIntermediateVariable::From(definition.Node());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(RVVariable::From(value->Variable().Node())->Name().AsString(), names[i]);
        // A point function's coordinates are function-export values; the others plain ones.
        EXPECT_EQ(dynamic_cast<RVIntermediateVariableForFunctionExport*>(value) != nullptr, i >= 3);
        ++i;
    }
    // A point function writes its JavaScript bounds but no Lua bounds.
    EXPECT_EQ(Written([&](IndentWriter& w) { function->WriteJavaScriptBounds(w); }), L"wrld.extend(JGOB1X, JGOB1Y);\n");
    EXPECT_EQ(Written([&](IndentWriter& w) { function->WriteLuaBounds(w); }), L"");
    EXPECT_TRUE(point->HasVisibilityCondition());
    EXPECT_TRUE(function->HasVisibilityCondition() == false);
}

TEST(AppletPointTest, AFontsCssText)
{
    struct Case
    {
        const char* name;
        AppletFont font;
        std::wstring css;
    };
    AppletFont boldItalicSerif;
    boldItalicSerif.weight = 2, boldItalicSerif.italic = 1, boldItalicSerif.family = 2, boldItalicSerif.size = 8;
    AppletFont lightMono;
    lightMono.weight = 1, lightMono.family = 5, lightMono.size = 5;
    AppletFont noFamily;
    noFamily.family = 6;
    AppletFont huge;
    huge.size = std::numeric_limits<int>::max();
    for (const Case& c : std::vector<Case>{{"default", AppletFont(), L"'400 16px sans-serif'"},
                                           {"bold italic serif", boldItalicSerif, L"'700 italic 12px serif'"},
                                           {"light monospace", lightMono, L"'300 7px monospace'"},
                                           {"no family", noFamily, L"'400 16px '"},
                                           {"a size from a bad file", huge, L"'400 3221225470px sans-serif'"}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatCssFont(c.font), c.css);
        EXPECT_EQ(c.font.CSSFont(), c.css);
    }
}

// Values that are not finite are written as the words the runtimes define, and the programs
// run: the runtime's draw leaves such a point out.
TEST(AppletPointTest, ANonFiniteSizeIsWrittenAsTheRuntimesWord)
{
    EXPECT_EQ(FormatAppReal(1.5), L"1.500000");
    EXPECT_EQ(FormatAppReal(-0.25), L"-0.250000");
    EXPECT_EQ(FormatAppReal(HUGE_VAL), L"infinity");
    EXPECT_EQ(FormatAppReal(-HUGE_VAL), L"-infinity");
    EXPECT_EQ(FormatAppReal(std::nan("")), L"indeterminate");
    KRReal minusInfinity;
    minusInfinity.SetKind(KRReal::MinusInfinity);
    EXPECT_EQ(FormatAppReal(AppDouble(minusInfinity)), L"-infinity");

    AppletGeometryObjectList list;
    SymScalarAppletGeometryPoint* a = NewPoint(&list);
    SymScalarAppletGeometryPoint* b = NewPoint(&list);
    // The C library's infinity in a finite kind, and the indeterminate kind, whose value is
    // only a marker.
    a->size = KRReal(HUGE_VAL);
    b->size.SetKind(KRReal::Indeterminate);
    std::wstring js, java;
    for (SymScalarAppletGeometryPoint* p : {a, b})
    {
        js += Written([&](IndentWriter& w) { p->WriteJavaScriptDraw(w, L"ctx"); });
        java += Written([&](IndentWriter& w) { p->WriteJavaDraw(L"TestAppletGraphics", w); });
    }
    for (const std::wstring* text : {&js, &java})
    {
        EXPECT_EQ(text->find(L"inf,"), std::wstring::npos) << Utf8(*text);
        EXPECT_EQ(text->find(L"nan"), std::wstring::npos) << Utf8(*text);
    }
    EXPECT_NE(js.find(L", infinity, \"#000000\""), std::wstring::npos) << Utf8(js);
    EXPECT_NE(js.find(L", indeterminate, \"#000000\""), std::wstring::npos) << Utf8(js);
    EXPECT_NE(java.find(L" , infinity , 1,1);"), std::wstring::npos) << Utf8(java);

    TemporaryFolder folder;
    ASSERT_TRUE(ToolAvailable("node"));
    const std::string program = JavaScriptDrawProgram("var JGOB0X = 1, JGOB0Y = 2, JGOB1X = 3, JGOB1Y = 4;", js);
    WriteTextFile(folder.Path() / "app.js", program);
    const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"drawPoint [1,2,null,\"#000000\",false]",
                                                           "drawPoint [3,4,null,\"#000000\",false]"}));

    ASSERT_TRUE(ToolAvailable("javac"));
    WriteTextFile(folder.Path() / "TestApplet.java",
                  JavaAppletProgram(L"double JGOB0X, JGOB0Y, JGOB1X, JGOB1Y;\n", java));
    const ToolResult compiled = RunTool({"javac", "-Xlint:-removal", "TestApplet.java"}, folder.Path());
    EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
}

// A label is a document's text: between the quotes of each target it is that target's string
// literal, so a quote cannot end it, "</script>" cannot end the page's script and Mathematica
// evaluates nothing of it; the runtimes receive it unchanged.
TEST(AppletPointTest, ALabelIsAStringLiteralOfEachTarget)
{
    const std::vector<std::wstring> labels = {L"a\"b</script>", L"back\\slash \\u0041 \\n", L"two\nlines\r\ttab",
                                              L"caf\u00e9 \u03b8 \U0001D465"};
    // The applet's draws of every label, compiled together at the end.
    std::wstring javaPaint;
    for (const std::wstring& label : labels)
    {
        SCOPED_TRACE(Utf8(label));
        AppletGeometryObjectList list;
        SymScalarAppletGeometryPoint* point = NewPoint(&list);
        point->labelText = label;
        point->showLabel = true;
        TemporaryFolder folder;

        const std::wstring js = Written([&](IndentWriter& w) { point->WriteJavaScriptDraw(w, L"ctx"); });
        EXPECT_EQ(js.find(L"</"), std::wstring::npos) << Utf8(js);
        const std::string jsProgram = JavaScriptDrawProgram("var JGOB0X = 1, JGOB0Y = 2;", js);
        WriteTextFile(folder.Path() / "app.js", jsProgram);
        ASSERT_TRUE(ToolAvailable("node"));
        const ToolResult node = RunTool({"node", "app.js"}, folder.Path());
        ASSERT_EQ(node.exitCode, 0) << node.output << "\n" << jsProgram;
        // drawString's third argument after the contexts is the label, as node's JSON has it.
        const std::string drawn = ReadsUnchanged(node.output, "drawString");
        EXPECT_EQ(drawn.rfind("[1,2," + Json(label) + ",", 0), 0u) << drawn;

        const std::wstring lua = Written([&](IndentWriter& w) { point->WriteLuaDraw(w, L"ctx"); });
        const std::string luaProgram = LuaDrawProgram("JGOB0X, JGOB0Y = 1, 2", lua);
        WriteTextFile(folder.Path() / "app.lua", luaProgram);
        for (const char* interpreter : {"lua5.1", "lua5.4"})
        {
            SCOPED_TRACE(interpreter);
            const ToolResult run = RunTool({interpreter, "app.lua"}, folder.Path());
            ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << luaProgram;
            // The label is printed between "|" separators, line ends and all.
            EXPECT_NE(run.output.find("drawString 1|2|" + Utf8(label) + "|1|{0,0,0}"), std::string::npos)
                << run.output;
        }

        const std::wstring java = Written([&](IndentWriter& w) { point->WriteJavaDraw(L"TestAppletGraphics", w); });
        for (wchar_t c : java)
            EXPECT_LT(static_cast<unsigned>(c), 0x80u) << "the applet's source stays ASCII";
        javaPaint += java;

        const std::wstring mathematica = Written([&](IndentWriter& w) { point->WriteMathematicaGraphics(w, true); });
        const std::wstring text = LinesOf(mathematica).at(1);
        EXPECT_EQ(text, L"Text[" + MathematicaStringLiteral(label) + L" , {JGOB0X,JGOB0Y},{1,1}]");
        // Unescaped quotes: exactly the two that open and close the literal.
        int quotes = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == L'"' && (i == 0 || text[i - 1] != L'\\' || (i >= 2 && text[i - 2] == L'\\')))
                ++quotes;
        EXPECT_EQ(quotes, 2) << Utf8(text);
    }
    TemporaryFolder folder;
    ASSERT_TRUE(ToolAvailable("javac"));
    WriteTextFile(folder.Path() / "TestApplet.java", JavaAppletProgram(L"double JGOB0X, JGOB0Y;\n", javaPaint));
    const ToolResult javac = RunTool({"javac", "-Xlint:-removal", "TestApplet.java"}, folder.Path());
    EXPECT_EQ(javac.exitCode, 0) << javac.output << Utf8(javaPaint);

    // Every "<" of a JavaScript literal is an escape: inside the page's script element no
    // "</script", "<!--" or "<script" can then change how the page is read.
    EXPECT_EQ(JavaScriptStringLiteral(L"a\"b</script>"), L"\"a\\\"b\\u003c/script>\"");
    EXPECT_EQ(JavaScriptStringLiteral(L"<!--<script>"), L"\"\\u003c!--\\u003cscript>\"");
    EXPECT_EQ(LuaStringLiteral(L"a\"b</script>"), L"\"a\\\"b</script>\"");
    EXPECT_EQ(JavaStringLiteral(L"a\"b</script>"), L"\"a\\\"b</script>\"");
    EXPECT_EQ(MathematicaStringLiteral(L"a\"b</script>"), L"\"a\\\"b</script>\"");
}

} // namespace file_AppletPointTest
