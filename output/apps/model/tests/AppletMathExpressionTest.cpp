#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "output/apps/model/AppletMathExpression.h"
#include "output/testing/LuaHost.h"

#include <memory>

// Typeset expressions: what they ask of the app formula layout and in which order, the code
// they write around it, and that both apps run it. The formula layout is a recording double
// here: its "layout" of a text twin measures the text as the free variable name + "0" (12
// wide), places it at name + "1" = 2 * width + 1 and draws one text call there.

namespace file_AppletMathExpressionTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;
using outputtesting::Utf8;

namespace
{
class RecordedCanvas : public AppletMathCanvas
{
public:
    RecordedCanvas(AppletFormulaLayout::Target target, IndentWriter& writer, std::wstring context,
                    std::wstring colour, std::wstring x, std::wstring y)
        : AppletMathCanvas(writer), target(target), context(std::move(context)), colour(std::move(colour)),
          x(std::move(x)), y(std::move(y))
    {
    }

    AppletFormulaLayout::Target target;
    std::wstring context, colour, x, y;
};

class RecordingFormulaLayout : public AppletFormulaLayout
{
public:
    RecordingFormulaLayout() : registered_(GetAppletFormulaLayout()) { RegisterAppletFormulaLayout(this); }
    ~RecordingFormulaLayout() override { RegisterAppletFormulaLayout(registered_); }

    std::unique_ptr<AppletMathCanvas> MakeCanvas(Target target, const std::wstring& context, IndentWriter& writer,
                                                 const std::wstring& colour, const std::wstring& x,
                                                 const std::wstring& y) override
    {
        events.push_back(L"canvas " + context + L" " + colour + L" " + x + L" " + y);
        return std::make_unique<RecordedCanvas>(target, writer, context, colour, x, y);
    }

    std::unique_ptr<Scope> MakeCurrentDisplaySystem(const std::wstring& objectName, AppletMathCanvas& canvas,
                                                    const AppletFont& font) override
    {
        events.push_back(L"display " + objectName + L" " + std::to_wstring(font.size));
        current = static_cast<RecordedCanvas*>(&canvas);
        currentName = objectName;
        return std::make_unique<Current>(*this);
    }

    void LayOut(const SymKRMUIObject&, int level) override { Record(L"layout " + std::to_wstring(level)); }

    void Place(const SymKRMUIObject&, int level, const SymScalar& x, const SymScalar& y) override
    {
        Record(L"place " + std::to_wstring(level) + L" " + SymScalar(x).AsString(15) + L" " +
               SymScalar(y).AsString(15));
    }

    void Draw(const SymKRMUIObject& layout, int level, const SymScalar&, const SymScalar&,
              SymScalarList& values) override
    {
        Record(L"draw " + std::to_wstring(level));
        if (!current)
            return;
        const auto* text = dynamic_cast<const SymMUIString*>(layout.Get());
        const std::wstring& name = currentName;
        const SymScalar width = Var((name + L"0").c_str(), 12);
        SymScalar position = Var((name + L"1").c_str(), 0);
        position = SymScalar(new RVIntermediateVariable(position, width * Int(2) + Int(1), 0));
        values.Append(position);
        const std::wstring literal = L"\"" + (text ? text->Text() : std::wstring()) + L"\"";
        const std::wstring at = current->x + L" + " + name + L"1, " + current->y;
        if (current->target == Target::JavaScript)
            current->Writer().AddLine(current->context + L".fillText(" + literal + L", " + at + L");");
        else
            current->Writer().AddLine(current->context + L":drawString(" + literal + L", " + at + L")");
    }

    std::vector<std::wstring> events;

private:
    class Current : public Scope
    {
    public:
        explicit Current(RecordingFormulaLayout& layout) : layout_(layout) {}
        ~Current() override
        {
            layout_.current = nullptr;
            layout_.events.push_back(L"end");
        }

    private:
        RecordingFormulaLayout& layout_;
    };

    void Record(const std::wstring& event) { events.push_back(event + (current ? L" current" : L"")); }

    AppletFormulaLayout* registered_;
    RecordedCanvas* current = nullptr;
    std::wstring currentName;
};

SymKRMUIObject Text(const wchar_t* text)
{
    return SymKRMUIObject(new SymMUIString(text));
}
} // namespace

TEST(AppletMathExpressionTest, TheLayoutRunsInsideItsDisplaySystemThenItsCodeIsWritten)
{
    RecordingFormulaLayout layout;
    AppletModel model;
    AppletMathExpression* expression = model.AddMathExpression(1e-13, 2.5, Text(L"x"), nullptr);
    ASSERT_EQ(expression->name, L"JGOB0");
    expression->font.size = 14;
    expression->lineRed = 255;
    expression->transparency = 50;
    const std::vector<std::wstring> lines =
        LinesOf(Written([&](IndentWriter& w) { expression->WriteJavaScriptDraw(w, L"ctx"); }));
    EXPECT_EQ(layout.events,
              (std::vector<std::wstring>{L"canvas ctx 'rgba(255, 0, 0, 0.50)' 0.000000 2.500000", L"display JGOB0 14",
                                         L"layout 0 current", L"place 0 0 0 current", L"draw 0 current", L"end"}));
    // The measurement declared, the position assigned, then the canvas's call.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(L"    var JGOB00 = 12", 0), 0u) << Utf8(lines[0]);
    EXPECT_EQ(lines[1].rfind(L"    JGOB01", 0), 0u) << Utf8(lines[1]);
    EXPECT_EQ(lines[2], L"ctx.fillText(\"x\", 0.000000 + JGOB01, 2.500000);");
    // The bounds take the anchor with up to 15 digits; nothing else is written.
    EXPECT_EQ(Written([&](IndentWriter& w) { expression->WriteJavaScriptBounds(w); }), L"wrld.extend(0.0, 2.5);\n");
    expression->anchorX = 1.0 / 3;
    EXPECT_EQ(expression->AnchorXText(), L"0.333333333333333");
    EXPECT_EQ(expression->AnchorYText(), L"2.5");
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  expression->WriteLuaBounds(w);
                  expression->WriteJavaDraw(L"G", w);
                  expression->WriteMathematicaGraphics(w, true);
                  expression->WriteJavaScriptCompute(w);
                  expression->WriteLuaCompute(w);
              }),
              L"");
    EXPECT_TRUE(DefinitionNames(*expression).empty());

    // Lua: three colour components, the same order of steps.
    layout.events.clear();
    const std::vector<std::wstring> lua =
        LinesOf(Written([&](IndentWriter& w) { expression->WriteLuaDraw(w, L"ctx"); }));
    ASSERT_FALSE(layout.events.empty());
    EXPECT_EQ(layout.events[0], L"canvas ctx {255, 0, 0} 0.333333 2.500000");
    // In a block of its own, which ends the formula's locals.
    ASSERT_EQ(lua.size(), 5u);
    EXPECT_EQ(lua[0], L"do");
    EXPECT_EQ(lua[1].rfind(L"    local JGOB00 = 12", 0), 0u) << Utf8(lua[1]);
    EXPECT_EQ(lua[3], L"ctx:drawString(\"x\", 0.333333 + JGOB01, 2.500000)");
    EXPECT_EQ(lua[4], L"end");
}

TEST(AppletMathExpressionTest, TheBuilderCopiesTheCondition)
{
    RecordingFormulaLayout layout;
    Corvane facade;
    const KRGObject shown = facade.AddPoint(Int(0), Int(0), true);
    facade.SetVisibilityCondition(shown, Var(L"c", 1));
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    AppletMathExpression* expression = model->AddMathExpression(1, 2, Text(L"y"), shown.Get());
    ASSERT_TRUE(expression->hasCondition);
    EXPECT_EQ(DefinitionNames(*expression), (std::vector<std::wstring>{L"JGOB0Vis"}));
    const std::vector<std::wstring> lines =
        LinesOf(Written([&](IndentWriter& w) { expression->WriteJavaScriptDraw(w, L"ctx"); }));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], L"if (JGOB0Vis>0) ");
    EXPECT_EQ(lines[1], L"{");
    EXPECT_EQ(lines[5], L"}");
    const std::vector<std::wstring> lua =
        LinesOf(Written([&](IndentWriter& w) { expression->WriteLuaDraw(w, L"ctx"); }));
    ASSERT_EQ(lua.size(), 7u);
    EXPECT_EQ(lua[0], L"if (JGOB0Vis>0) then");
    EXPECT_EQ(lua[1], L"    do");
    EXPECT_EQ(lua[6], L"end");
}

// The apps run the code: the text is drawn at the anchor plus 2 * 12 + 1 = 25, so at 26.5, and
// not at all while the condition is 0.
TEST(AppletMathExpressionTest, BothAppsDrawTheFormulaWhileItIsShown)
{
    for (double shown : {1.0, 0.0})
    {
        SCOPED_TRACE(shown);
        RecordingFormulaLayout layout;
        AppletModel model;
        AppletMathExpression* expression = model.AddMathExpression(1.5, 2.5, Text(L"x"), nullptr);
        expression->condition = Var(L"c", 1);
        expression->hasCondition = true;
        model.drawList.push_back(expression);
        const AppRun js = RunJavaScriptApp(model, {{L"c", shown}});
        ASSERT_EQ(js.exitCode, 0) << js.output << js.program;
        EXPECT_EQ(CallsOf(js, "fillText"),
                  shown ? std::vector<std::string>{"fillText x 26.5 2.5"} : std::vector<std::string>{})
            << js.output;
        EXPECT_EQ(CallsOf(js, "bounds"), (std::vector<std::string>{"bounds 1.5 2.5 1.5 2.5"}));
        for (const char* interpreter : {"lua5.1", "lua5.4"})
        {
            SCOPED_TRACE(interpreter);
            const AppRun lua = RunLuaApp(model, interpreter, {{L"c", shown}});
            ASSERT_EQ(lua.exitCode, 0) << lua.output << lua.program;
            EXPECT_EQ(CallsOf(lua, "drawString"),
                      shown ? std::vector<std::string>{"drawString x 26.5 2.5"} : std::vector<std::string>{})
                << lua.output;
        }
    }
}

// An app exported while no formula layout is registered draws its figure without the formula;
// the program goes on.
TEST(AppletMathExpressionTest, WithoutAFormulaLayoutNothingIsDrawn)
{
    AppletFormulaLayout* registered = GetAppletFormulaLayout();
    RegisterAppletFormulaLayout(nullptr);
    AppletMathExpression expression(0, 0, Text(L"x"));
    IndentWriter js, lua;
    expression.WriteJavaScriptDraw(js, L"ctx");
    expression.WriteLuaDraw(lua, L"ctx");
    RegisterAppletFormulaLayout(registered);
    EXPECT_EQ(js.Text().find(L"drawString"), std::wstring::npos) << js.Text();
    EXPECT_EQ(lua.Text().find(L"drawString"), std::wstring::npos) << lua.Text();
}


// --- the registered formula layout, run by the apps ---

namespace
{
SymKRMUIObject RowOf(const std::vector<SymKRMUIObject>& children)
{
    auto* row = new SymMUILinearObject();
    SymKRMUIObject handle(row);
    for (const SymKRMUIObject& child : children)
        row->Add(child);
    return handle;
}

SymKRMUIObject Grid(int rows, int columns)
{
    auto* array = new SymMUIArray(rows, columns);
    SymKRMUIObject handle(array);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            array->SetCell(i, j, Text((std::to_wstring(i) + L"," + std::to_wstring(j)).c_str()));
    return handle;
}

// The Lua runs measure through the host shim's fixed metrics (7 pixels a character, 12 high).
std::string LuaShim()
{
    return outputtesting::ReadTextFile(outputtesting::TestingFolder() / "LuaHostShim.lua");
}
} // namespace

// a + b at (1.5, 2.5): three texts on one line, each after the one before, 7 pixels a character
// in both apps' stand-ins (the recording canvas, the host shim).
TEST(AppletMathExpressionTest, BothAppsDrawATypesetRowWhereItsTextsMeasure)
{
    ASSERT_NE(GetAppletFormulaLayout(), nullptr);
    AppletModel model;
    AppletMathExpression* expression =
        model.AddMathExpression(1.5, 2.5, RowOf({Text(L"a"), Text(L"+"), Text(L"b")}), nullptr);
    model.drawList.push_back(expression);
    const AppRun js = RunJavaScriptApp(model);
    ASSERT_EQ(js.exitCode, 0) << js.output << js.program;
    EXPECT_EQ(CallsOf(js, "fillText"),
              (std::vector<std::string>{"fillText a 1.5 2.5", "fillText + 8.5 2.5", "fillText b 15.5 2.5"}))
        << js.program;
    // Measured and drawn in the formula's font (the default one), and in no other.
    const std::vector<std::string> fonts = CallsOf(js, "set font");
    EXPECT_GE(fonts.size(), 3u);
    for (const std::string& font : fonts)
        EXPECT_EQ(font, "set font 400 16px sans-serif");
    for (const char* interpreter : outputtesting::kLuaInterpreters)
    {
        SCOPED_TRACE(interpreter);
        const AppRun lua = RunLuaApp(model, interpreter, {}, LuaShim());
        ASSERT_EQ(lua.exitCode, 0) << lua.output << lua.program;
        EXPECT_EQ(CallsOf(lua, "drawString"), (std::vector<std::string>{"drawString a 1.5 2.5 top",
                                                                        "drawString + 8.5 2.5 top",
                                                                        "drawString b 15.5 2.5 top"}))
            << lua.program;
    }
}

// Texts from a document reach the apps as they were typed, whatever quotes or markup they hold.
TEST(AppletMathExpressionTest, AFormulasTextIsDrawnAsTyped)
{
    AppletModel model;
    const std::wstring typed = L"it's \\ \"q\" </script>";
    model.drawList.push_back(model.AddMathExpression(0, 0, Text(typed.c_str()), nullptr));
    const AppRun js = RunJavaScriptApp(model);
    ASSERT_EQ(js.exitCode, 0) << js.output << js.program;
    EXPECT_EQ(CallsOf(js, "fillText"), (std::vector<std::string>{"fillText " + Utf8(typed) + " 0 0"}));
    const AppRun lua = RunLuaApp(model, "lua5.1", {}, LuaShim());
    ASSERT_EQ(lua.exitCode, 0) << lua.output << lua.program;
    EXPECT_EQ(CallsOf(lua, "drawString"), (std::vector<std::string>{"drawString " + Utf8(typed) + " 0 0 top"}));
}

// x0 / x1, then that over x2, and so on: n fractions, n + 1 texts.
SymKRMUIObject NestedFractions(int n)
{
    SymKRMUIObject formula = Text(L"x0");
    for (int k = 1; k <= n; ++k)
        formula = SymKRMUIObject(new SymMUIDivide(formula, Text((L"x" + std::to_wstring(k)).c_str())));
    return formula;
}

// Lua holds at most 200 locals in a function: a 12 x 12 array, three 6 x 6 ones in the one
// drawing function, and 20 nested fractions in a sum, still load and draw every text.
TEST(AppletMathExpressionTest, LargeFormulasLoadAndDrawInLua)
{
    struct Case
    {
        const char* name;
        std::vector<int> sizes;
    };
    const auto fractionsInASum = [] {
        return SymKRMUIObject(new SymMUISummation(Text(L"n"), Text(L"i"), NestedFractions(20)));
    };
    for (const Case& c : std::vector<Case>{{"12 x 12", {12}}, {"three 6 x 6", {6, 6, 6}}, {"20 fractions", {0}}})
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        std::size_t cells = 0;
        for (std::size_t k = 0; k < c.sizes.size(); ++k)
        {
            const int n = c.sizes[k];
            // Size 0: the fractions, their 21 texts, the two limits and the sign.
            model.drawList.push_back(
                model.AddMathExpression(static_cast<double>(k), 0, n > 0 ? Grid(n, n) : fractionsInASum(), nullptr));
            cells += n > 0 ? static_cast<std::size_t>(n * n) : 24u;
        }
        const AppRun lua = RunLuaApp(model, "lua5.1", {}, LuaShim());
        ASSERT_EQ(lua.exitCode, 0) << lua.output;
        EXPECT_EQ(CallsOf(lua, "drawString").size(), cells);
        EXPECT_EQ(outputtesting::RunLuaTool("luac5.1", lua.program, "-p").exitCode, 0);
    }
}


namespace
{
struct DrawnText
{
    std::string text;
    double x, y;
};

// Each drawn text with its corner: "fillText t x y" in the page, "drawString t x y top" in Lua.
std::vector<DrawnText> DrawnTexts(const AppRun& run, const std::string& call)
{
    std::vector<DrawnText> texts;
    for (const std::string& line : CallsOf(run, call))
    {
        std::istringstream words(line);
        std::string name;
        DrawnText drawn;
        words >> name >> drawn.text >> drawn.x >> drawn.y;
        texts.push_back(drawn);
    }
    return texts;
}

void ExpectTexts(const std::vector<DrawnText>& drawn, const std::vector<DrawnText>& expected)
{
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_EQ(drawn[i].text, expected[i].text) << i;
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-9) << drawn[i].text;
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-9) << drawn[i].text;
    }
}

SymKRMUIObject Over(const SymKRMUIObject& numerator, const SymKRMUIObject& denominator)
{
    return SymKRMUIObject(new SymMUIDivide(numerator, denominator));
}

const char* const kSigma = "\xCE\xA3";
} // namespace

// Worked out by hand; app_formula_reference.py beside this file repeats the sums. The page's stand-in
// measures 7 pixels a character, size * 3 / 2 high (16 at the base size, 12 one level up); the
// Lua host's 7 a byte (the sign is two) and 12 high. A Lua app knows no text's height when it
// is written: the tall summand's top is chosen when it runs, so nothing stands above the box.
TEST(AppletMathExpressionTest, BothAppsDrawRootsAndSumsWhereTheirPartsMeasure)
{
    ASSERT_NE(GetAppletFormulaLayout(), nullptr);
    struct Case
    {
        const char* name;
        SymKRMUIObject twin;
        std::vector<DrawnText> page, lua;
        std::size_t lines;
    };
    const std::vector<Case> cases{
        // The content 0.875 X widths right, 0.1 X heights down; the sign's four strokes.
        {"square root", SymKRMUIObject(new SymMUISqrt(Text(L"x"))), {{"x", 6.125, 1.6}}, {{"x", 6.125, 1.2}}, 4},
        // (a/b)/c beside the sign stands 19.2 (page) and 11.4 (Lua) above the sign's middle:
        // everything else moves down by as much; the two fraction bars are the lines.
        {"sum of a tall summand",
         SymKRMUIObject(new SymMUISummation(Text(L"n"), Text(L"i"), Over(Over(Text(L"a"), Text(L"b")), Text(L"c")))),
         {{"n", 0, 19.2}, {"i", 0, 47.2}, {kSigma, 0, 31.2}, {"a", 15, 0}, {"b", 15, 20.8}, {"c", 15, 41.6}},
         {{"n", 3.5, 11.4}, {"i", 3.5, 35.4}, {kSigma, 0, 23.4}, {"a", 20, 0}, {"b", 20, 15.6}, {"c", 20, 31.2}},
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppletModel model;
        model.drawList.push_back(model.AddMathExpression(0, 0, c.twin, nullptr));
        const AppRun js = RunJavaScriptApp(model);
        ASSERT_EQ(js.exitCode, 0) << js.output << js.program;
        ExpectTexts(DrawnTexts(js, "fillText"), c.page);
        EXPECT_EQ(CallsOf(js, "moveTo").size(), c.lines) << js.output;
        for (const char* interpreter : outputtesting::kLuaInterpreters)
        {
            SCOPED_TRACE(interpreter);
            const AppRun lua = RunLuaApp(model, interpreter, {}, LuaShim());
            ASSERT_EQ(lua.exitCode, 0) << lua.output << lua.program;
            ExpectTexts(DrawnTexts(lua, "drawString"), c.lua);
            EXPECT_EQ(CallsOf(lua, "drawLine").size(), c.lines) << lua.output;
        }
    }
}

// Choosing the widest of a column or the highest of a row keeps each step's choice under a
// name: the code of a row of 20 cells is about twice that of 10, not 2^10 times.
TEST(AppletMathExpressionTest, TheCodeOfAWideArrayGrowsWithItsCells)
{
    const auto codeSize = [](int columns) {
        AppletModel model;
        auto* array = new SymMUIArray(2, columns);
        const SymKRMUIObject grid(array);
        for (int j = 0; j < columns; ++j)
            array->SetCell(1, j, Text(j % 2 ? L"T" : L"a"));
        AppletMathExpression* expression = model.AddMathExpression(0, 0, grid, nullptr);
        return Written([&](IndentWriter& w) { expression->WriteJavaScriptDraw(w, L"ctx"); }).size();
    };
    const std::size_t ten = codeSize(10), twenty = codeSize(20);
    EXPECT_LT(twenty, 3 * ten) << ten << " " << twenty;
}

} // namespace file_AppletMathExpressionTest
