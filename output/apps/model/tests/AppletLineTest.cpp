#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "engine/core/Variables.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryLine.h"

// The calls segments, vectors, infinite lines, axes and circles write in each target, their
// definitions, and where they sit in the model's bounds passes.

namespace file_AppletLineTest {

using namespace algebra_building;
using namespace app_model_testing;

namespace
{
struct Case
{
    const char* name;
    std::function<void(IndentWriter&)> write;
    std::vector<std::wstring> lines;
};

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOf(Written(c.write)), c.lines);
    }
}
} // namespace

TEST(AppletLineTest, ASegmentAndAVector)
{
    AppletGeometryObjectList list;
    AppletGeometryPoint* a = NewPoint(&list);
    AppletGeometryPoint* b = NewPoint(&list);
    auto* segment = new SymScalarAppletGeometryLineSegment(a, b);
    list.Add(segment);
    ASSERT_EQ(segment->name, L"JGOB2");
    segment->lineRed = 255;
    EXPECT_EQ(segment->arrowPlacement, 0);
    Check({
        {"JavaScript", [&](IndentWriter& w) { segment->WriteJavaScriptDraw(w, L"ctx"); },
         {L"drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, \"#ff0000\", 1, 0);"}},
        {"Lua", [&](IndentWriter& w) { segment->WriteLuaDraw(w, L"ctx"); },
         {L"drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, {255, 0, 0}, 1, 0, \"smooth\");"}},
        {"Java", [&](IndentWriter& w) { segment->WriteJavaDraw(L"G", w); },
         {L"G.setColor(new Color(255,0,0));", L"DrawLine(G , JGOB0X , JGOB0Y , JGOB1X , JGOB1Y,1 );"}},
        {"Mathematica, last", [&](IndentWriter& w) { segment->WriteMathematicaGraphics(w, true); },
         {L"RGBColor[255/255,0/255,0/255],", L"Line[{{JGOB0X , JGOB0Y},{JGOB1X , JGOB1Y }}]"}},
        {"Mathematica, not last", [&](IndentWriter& w) { segment->WriteMathematicaGraphics(w, false); },
         {L"RGBColor[255/255,0/255,0/255],", L"Line[{{JGOB0X , JGOB0Y},{JGOB1X , JGOB1Y }}],"}},
        {"trace draw as the draw", [&](IndentWriter& w) { segment->WriteJavaScriptTraceDraw(w, L"aux"); },
         {L"drawLine(TranMat, aux, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, \"#ff0000\", 1, 0);"}},
        {"no bounds, no declaration, no compute", [&](IndentWriter& w) {
             segment->WriteJavaScriptBounds(w);
             segment->WriteJavaScriptInfiniteLineBounds(w);
             segment->WriteLuaBounds(w);
             segment->WriteJavaBounds(L"App1BB", w);
             segment->WriteJavaScriptCompute(w);
         },
         {}},
    });
    EXPECT_TRUE(DefinitionNames(*segment).empty());

    // A vector: arrow 2, width and style its own; with a condition, guarded.
    segment->arrowPlacement = AppletArrow::AtEnd;
    segment->lineWidth = 3;
    segment->lineStyle = AppletStyle::FirstDashedLine;
    segment->visibilityCondition = Var(L"c", 1);
    segment->hasVisibilityCondition = true;
    Check({
        {"vector, JavaScript", [&](IndentWriter& w) { segment->WriteJavaScriptDraw(w, L"ctx"); },
         {L"if (JGOB2Vis>0) ", L"{", L"    drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, \"#ff0000\", 3, 2);",
          L"}"}},
        {"vector, Lua", [&](IndentWriter& w) { segment->WriteLuaDraw(w, L"ctx"); },
         {L"if (JGOB2Vis>0) then",
          L"    drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, {255, 0, 0}, 3, 2, \"dashed\");", L"end"}},
        {"vector, Java: no guard", [&](IndentWriter& w) { segment->WriteJavaDraw(L"G", w); },
         {L"G.setColor(new Color(255,0,0));", L"DrawLine(G , JGOB0X , JGOB0Y , JGOB1X , JGOB1Y,3 );"}},
    });
    EXPECT_EQ(DefinitionNames(*segment), (std::vector<std::wstring>{L"JGOB2Vis"}));
}

TEST(AppletLineTest, AnInfiniteLine)
{
    AppletGeometryObjectList list;
    for (int i = 0; i < 3; ++i)
        NewPoint(&list);
    auto* line = new SymScalarAppletGeometryInfiniteLine(Var(L"a", 1), Var(L"b", 2), Var(L"c", 3));
    list.Add(line);
    ASSERT_EQ(line->name, L"JGOB3");
    line->lineBlue = 255;
    line->lineWidth = 2;
    Check({
        {"JavaScript", [&](IndentWriter& w) { line->WriteJavaScriptDraw(w, L"ctx"); },
         {L"drawInfiniteLine(wrld, TranMat, ctx, JGOB3A, JGOB3B, JGOB3C, \"#0000ff\", 2);"}},
        {"JavaScript, second bounds pass", [&](IndentWriter& w) { line->WriteJavaScriptInfiniteLineBounds(w); },
         {L"iLineExtend(wrld, JGOB3A, JGOB3B, JGOB3C);"}},
        {"Lua", [&](IndentWriter& w) { line->WriteLuaDraw(w, L"ctx"); },
         {L"drawInfiniteLine(wrld, TranMat, ctx, JGOB3A, JGOB3B, JGOB3C, {0, 0, 255}, 2, \"smooth\")"}},
        {"Lua, second bounds pass", [&](IndentWriter& w) { line->WriteLuaInfiniteLineBounds(w); },
         {L"iLineExtend(wrld, JGOB3A, JGOB3B, JGOB3C)"}},
        {"Java", [&](IndentWriter& w) { line->WriteJavaDraw(L"G", w); },
         {L"G.setColor(new Color(0,0,255));", L"DrawInfiniteLine(G , JGOB3A , JGOB3B , JGOB3C);"}},
        {"Mathematica: the colour and Red only", [&](IndentWriter& w) { line->WriteMathematicaGraphics(w, false); },
         {L"RGBColor[0/255,0/255,255/255],", L"Red,"}},
        {"Mathematica, last", [&](IndentWriter& w) { line->WriteMathematicaGraphics(w, true); },
         {L"RGBColor[0/255,0/255,255/255],", L"Red"}},
        {"no ordinary bounds", [&](IndentWriter& w) {
             line->WriteJavaScriptBounds(w);
             line->WriteLuaBounds(w);
             line->WriteJavaBounds(L"App1BB", w);
         },
         {}},
    });
    EXPECT_EQ(line->GetAName(), L"JGOB3A");
    EXPECT_EQ(DefinitionNames(*line), (std::vector<std::wstring>{L"JGOB3A", L"JGOB3B", L"JGOB3C"}));
    line->visibilityCondition = Var(L"c", 1);
    line->hasVisibilityCondition = true;
    EXPECT_EQ(DefinitionNames(*line), (std::vector<std::wstring>{L"JGOB3A", L"JGOB3B", L"JGOB3C", L"JGOB3Vis"}));
    // The bounds calls have no guard; the draws have.
    EXPECT_EQ(Written([&](IndentWriter& w) { line->WriteLuaInfiniteLineBounds(w); }),
              L"iLineExtend(wrld, JGOB3A, JGOB3B, JGOB3C)\n");
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { line->WriteJavaScriptDraw(w, L"ctx"); })).size(), 4u);

    // In the model: nothing in the first bounds pass, the call in the second, whatever the
    // bounds-exclusion flag says.
    AppletModel model;
    auto* modelLine = new SymScalarAppletGeometryInfiniteLine(Int(0), Int(1), Int(0));
    model.objects.Add(modelLine);
    modelLine->boundsExclusion = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { model.WriteJavaScriptBounds(w); })),
              (std::vector<std::wstring>{L"// Bounds JGOB0", L"// ILine Bounds JGOB0",
                                         L"iLineExtend(wrld, JGOB0A, JGOB0B, JGOB0C);"}));
}

TEST(AppletLineTest, TheAxes)
{
    AppletGeometryObjectList list;
    auto* axis = new SymScalarAppletGeometryAxis();
    list.Add(axis);
    axis->lineRed = 128;
    axis->units = 2;
    axis->showLabels = true;
    axis->textGreen = 255;
    struct AxisCase
    {
        int kind;
        std::wstring js, lua;
    };
    for (const AxisCase& c : std::vector<AxisCase>{
             {0, L"drawAxis(wrld, TranMat, InvTranMat, ctx, 0, 1, 0, \"#800000\", 1, 0, 2, 1, \"#00ff00\");",
              L"drawAxis(wrld, TranMat, InvTranMat, ctx, 0, 1, 0, {128, 0, 0}, 1, 0, 2, 1, {0, 255, 0});"},
             {1, L"drawAxis(wrld, TranMat, InvTranMat, ctx, 1, 0, 0, \"#800000\", 1, 1, 2, 1, \"#00ff00\");",
              L"drawAxis(wrld, TranMat, InvTranMat, ctx, 1, 0, 0, {128, 0, 0}, 1, 1, 2, 1, {0, 255, 0});"},
             {2, L"", L""}})
    {
        SCOPED_TRACE(c.kind);
        axis->kind = c.kind;
        EXPECT_EQ(Written([&](IndentWriter& w) { axis->WriteJavaScriptDraw(w, L"ctx"); }), c.js.empty() ? L"" : c.js + L"\n");
        EXPECT_EQ(Written([&](IndentWriter& w) { axis->WriteLuaDraw(w, L"ctx"); }), c.lua.empty() ? L"" : c.lua + L"\n");
    }
    // Java and Mathematica: nothing at all, not even a colour.
    EXPECT_EQ(Written([&](IndentWriter& w) {
                  axis->WriteJavaDraw(L"G", w);
                  axis->WriteMathematicaGraphics(w, false);
                  axis->WriteJavaScriptBounds(w);
                  axis->WriteJavaScriptInfiniteLineBounds(w);
              }),
              L"");
    EXPECT_TRUE(DefinitionNames(*axis).empty());
    // A kind of neither axis with a condition: the guard lines round nothing.
    axis->visibilityCondition = Var(L"c", 1);
    axis->hasVisibilityCondition = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { axis->WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"if (JGOB0Vis>0) ", L"{", L"}"}));
    EXPECT_EQ(DefinitionNames(*axis), (std::vector<std::wstring>{L"JGOB0Vis"}));
    // The text colour from a document is clamped.
    axis->textRed = 300, axis->textBlue = -4;
    EXPECT_EQ(axis->GetTextRed(), 255);
    EXPECT_EQ(axis->GetTextGreen(), 255);
    EXPECT_EQ(axis->GetTextBlue(), 0);
}

TEST(AppletLineTest, ACircle)
{
    AppletGeometryObjectList list;
    for (int i = 0; i < 4; ++i)
        NewPoint(&list);
    auto* circle = new SymScalarAppletGeometryCircle(Var(L"x", 0), Var(L"y", 0), Var(L"r", 1));
    list.Add(circle);
    ASSERT_EQ(circle->name, L"JGOB4");
    circle->lineBlue = 255;
    circle->lineWidth = 2;
    const std::wstring outline = L"drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R, false, 0, 0, 255, 1.00, 2);";
    Check({
        {"JavaScript, unfilled", [&](IndentWriter& w) { circle->WriteJavaScriptDraw(w, L"ctx"); }, {outline}},
        {"Lua, unfilled", [&](IndentWriter& w) { circle->WriteLuaDraw(w, L"ctx"); },
         {L"drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R,false, {0, 0, 255}, {0,0,0}, 2, \"smooth\");"}},
        {"Java bounds", [&](IndentWriter& w) { circle->WriteJavaBounds(L"App1BB", w); },
         {L"App1BB.Extend(JGOB4X - JGOB4R , JGOB4Y - JGOB4R);", L"App1BB.Extend(JGOB4X + JGOB4R , JGOB4Y + JGOB4R);"}},
        {"JavaScript bounds", [&](IndentWriter& w) { circle->WriteJavaScriptBounds(w); },
         {L"wrld.extend(JGOB4X - JGOB4R, JGOB4Y - JGOB4R);", L"wrld.extend(JGOB4X + JGOB4R, JGOB4Y + JGOB4R);"}},
        {"Lua bounds", [&](IndentWriter& w) { circle->WriteLuaBounds(w); },
         {L"wrld:extend(JGOB4X - JGOB4R, JGOB4Y - JGOB4R)", L"wrld:extend(JGOB4X + JGOB4R, JGOB4Y + JGOB4R)"}},
        {"Java, unfilled: the radius in world units", [&](IndentWriter& w) { circle->WriteJavaDraw(L"G", w); },
         {L"G.setColor(new Color(0,0,255));", L"DrawCircle(G , JGOB4X , JGOB4Y , JGOB4R , 0,2, true);"}},
        {"Mathematica, last", [&](IndentWriter& w) { circle->WriteMathematicaGraphics(w, true); },
         {L"RGBColor[0/255,0/255,255/255],", L"Circle[{JGOB4X,JGOB4Y},JGOB4R]"}},
    });
    EXPECT_EQ(DefinitionNames(*circle), (std::vector<std::wstring>{L"JGOB4X", L"JGOB4Y", L"JGOB4R"}));
    EXPECT_EQ(circle->GetRadiusName(), L"JGOB4R");

    circle->fillStyle = AppletStyle::SolidFill;
    circle->fillRed = 255, circle->fillGreen = 255, circle->transparency = 40;
    Check({
        {"JavaScript, filled: the fill, then the outline", [&](IndentWriter& w) { circle->WriteJavaScriptDraw(w, L"ctx"); },
         {L"drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R, true, 255, 255, 0, 0.60, 2);", outline}},
        {"JavaScript trace: the outline only", [&](IndentWriter& w) { circle->WriteJavaScriptTraceDraw(w, L"ctx"); },
         {outline}},
        {"Lua, filled", [&](IndentWriter& w) { circle->WriteLuaDraw(w, L"ctx"); },
         {L"drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R,true, {0, 0, 255}, {255, 255, 0}, 2, \"smooth\");"}},
        {"Lua trace: as the draw, fill and all", [&](IndentWriter& w) { circle->WriteLuaTraceDraw(w, L"ctx"); },
         {L"drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R,true, {0, 0, 255}, {255, 255, 0}, 2, \"smooth\");"}},
        {"Java, filled", [&](IndentWriter& w) { circle->WriteJavaDraw(L"G", w); },
         {L"G.setColor(new Color(0,0,255));", L"DrawCircle(G , JGOB4X , JGOB4Y , JGOB4R , 1,2, true);"}},
        {"Mathematica, a disk in the line colour", [&](IndentWriter& w) { circle->WriteMathematicaGraphics(w, false); },
         {L"RGBColor[0/255,0/255,255/255],", L"Disk[{JGOB4X,JGOB4Y},JGOB4R],"}},
    });

    circle->visibilityCondition = Var(L"c", 1);
    circle->hasVisibilityCondition = true;
    EXPECT_EQ(DefinitionNames(*circle), (std::vector<std::wstring>{L"JGOB4X", L"JGOB4Y", L"JGOB4R", L"JGOB4Vis"}));
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { circle->WriteJavaScriptTraceDraw(w, L"aux"); })).size(), 4u);
    // Bounds are not guarded, and an object made only as a path still widens the bounds.
    circle->boundsExclusion = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { circle->WriteJavaScriptBounds(w); })).size(), 2u);
}

} // namespace file_AppletLineTest
