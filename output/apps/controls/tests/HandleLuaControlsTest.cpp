#include "engine/core/IndentWriter.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/HandleInputUIElements.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/testing/LuaHost.h"
#include "output/testing/WrittenText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The Lua control of a point dragged along a path: its entry of the control table with the
// move callback, its places in the read and write passes, and the folded angle run under
// lua5.1 and lua5.4.

namespace file_HandleLuaControlsTest
{
using namespace algebra_building;
using namespace outputtesting;

const double kPi = 3.141592653589793;

struct LuaPaths
{
    LuaPaths()
    {
        handle.name = L"H";
        p.name = L"P";
        q.name = L"Q";
        circle.name = L"c";
        conic.name = L"k";
    }

    std::unique_ptr<DraggablePointProportionalScalarUIElement> Element(AppletGeometryObject* path,
                                                                       AppletGeometryObject* second, double minimum,
                                                                       double maximum)
    {
        return std::make_unique<DraggablePointProportionalScalarUIElement>(
            Var(L"t"), KRReal(minimum), KRReal(minimum), KRReal(maximum), &handle, path, second, KRReal(3));
    }

    SymScalarAppletGeometryPoint handle{Var(L"hx"), Var(L"hy")};
    SymScalarAppletGeometryPoint p{Var(L"px"), Var(L"py")};
    SymScalarAppletGeometryPoint q{Var(L"qx"), Var(L"qy")};
    SymScalarAppletGeometryCircle circle{Int(0), Int(0), Int(1)};
    SymScalarAppletGeometryConic conic{Int(1), Int(2), Int(0), Int(0), Int(0), Int(-1)};
};

TEST(HandleLuaControlsTest, TheEntryFollowsAnotherWithItsMoveCallback)
{
    LuaPaths paths;
    const auto element = paths.Element(&paths.p, &paths.q, 0, 1);
    IndentWriter w;
    w.Indent();
    w.AddLine(L"{label = \"a\", value = 1, type = \"textInput\"}");
    const std::size_t before = w.Text().size();
    EXPECT_TRUE(element->WriteLuaControlEntry(w, true));
    EXPECT_EQ(w.Level(), 1);
    const std::wstring one = L"    ", two = L"        ";
    EXPECT_EQ(w.Text().substr(before),
              L"," + one + L"{ x = HX, y = HY, type = \"dragHandle\"\n" + one +
                  L",onMove = function(control,sx,sy)\n" + two + L"control:setPos(sx,sy)\n" + two +
                  L"local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n" + two +
                  L"control.x,control.y = p.x,p.y\t\n" + two +
                  L"t = parameterOnSegment(control.x , control.y , PX , PY , QX , QY );\n" + two +
                  L"if t<0.000000 then t=0.000000 end\n" + two + L"if t>1.000000 then t=1.000000 end\n" + two +
                  L"onDragHandleMove()\n" + one + L"end\n" + one + L"}\n");

    // The first entry has no comma; a path of no known kind only places the control.
    const auto nowhere = paths.Element(&paths.p, nullptr, 0, 1);
    EXPECT_EQ(Written([&](IndentWriter& out) { nowhere->WriteLuaControlEntry(out, false); }),
              L"{ x = HX, y = HY, type = \"dragHandle\"\n,onMove = function(control,sx,sy)\n"
              L"    control:setPos(sx,sy)\n    onDragHandleMove()\nend\n}\n");

    // The table with both entries compiles.
    const ToolResult luac = CheckLuaSyntax(L"controlArray = {\n" + w.Text() + L"}\n");
    EXPECT_EQ(luac.exitCode, 0) << luac.output;
}

TEST(HandleLuaControlsTest, TheControlTakesOnePlaceInEachPass)
{
    LuaPaths paths;
    const auto element = paths.Element(&paths.p, &paths.q, 0, 1);
    int index = 0;
    EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteLuaReadInput(w, index); }), L"");
    EXPECT_EQ(index, 1);
    index = 0;
    EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteLuaWriteOutput(w, index); }),
              L"controlArray[1].x = HX\ncontrolArray[1].y = HY\n");
    EXPECT_EQ(index, 1);
}

TEST(HandleLuaControlsTest, AnglesAreFoldedInLuasWords)
{
    LuaPaths paths;
    struct Case
    {
        const char* name;
        AppletGeometryObject* path;
        double minimum, maximum;
        std::wstring update;
    };
    const std::wstring position = L"local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n"
                                  L"control.x,control.y = p.x,p.y\t\n";
    const Case cases[] = {
        {"a quarter turn on a circle", &paths.circle, 0, kPi / 2,
         position + L"t = parameterOnCircle(control.x , control.y , cX , cY );\n"
                    L"if (t>-2.356194) and (t<=0.000000) then t=0.000000 \n"
                    L"elseif (t>0.000000) and (t<=1.570796) then  \nelse t=1.570796 end\n"},
        {"a conic wraps its half turn first", &paths.conic, 0, kPi / 2,
         position + L"t = parameterOnConic(control.x , control.y , kA , kB , kC , kD , kE , kF , kX , kY );\n"
                    L"if (t>math.pi) then t=t-2*math.pi end\n"
                    L"if (t>-2.356194) and (t<=0.000000) then t=0.000000 \n"
                    L"elseif (t>0.000000) and (t<=1.570796) then  \nelse t=1.570796 end\n"},
        {"across the half turn: compared with the start", &paths.circle, -0.5, 2 * kPi - 1,
         position + L"t = parameterOnCircle(control.x , control.y , cX , cY );\n"
                    L"if (t>-1.000000) and (t<=-0.750000) then t=-1.000000+2*math.pi \n"
                    L"elseif (t>-0.750000) and (t<=-0.500000) then t=-0.500000 \n"
                    L"else if t<-0.500000 then t = t + 2*math.pi end end\n"},
        {"a full turn from 2 pi: the wrap and the shift", &paths.circle, 2 * kPi, 4 * kPi,
         position + L"t = parameterOnCircle(control.x , control.y , cX , cY );\n"
                    L"if t<-0.000000 then t = t + 2*math.pi end\nt=t+6.283185\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto element = paths.Element(c.path, nullptr, c.minimum, c.maximum);
        EXPECT_EQ(Written([&](IndentWriter& w) { element->WriteLuaParameterUpdate(w); }), c.update);
    }
}

// The folded lines run: what an angle the runtime gives becomes, in each interpreter, as the
// HTML app folds it (HandleControlsTest's cases), and the start compared with, not zero.
TEST(HandleLuaControlsTest, TheFoldedAngleStaysInItsRange)
{
    LuaPaths paths;
    struct Case
    {
        double minimum, maximum, angle;
        const char* expected;
    };
    const Case cases[] = {
        {0, kPi, -3.0, "3.141593"},
        {0, kPi, -0.5, "0.000000"},
        {kPi / 2, 3 * kPi / 2, -2.5, "3.783185"},
        {kPi / 2, 3 * kPi / 2, -1.0, "4.712389"},
        {2 * kPi, 4 * kPi, -1.0, "11.566370"},
        {-0.5, 2 * kPi - 1, -0.9, "5.283185"},
        {-0.5, 2 * kPi - 1, -0.2, "-0.200000"},  // JavaScript leaves it too
        {-0.5, 2 * kPi - 1, -2.0, "4.283185"},
    };
    std::string script;
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        const auto element = paths.Element(&paths.circle, nullptr, c.minimum, c.maximum);
        IndentWriter folding;
        element->WriteLuaAngleFolding(folding);
        script += "do local t = " + std::to_string(c.angle) + "\n" + Utf8(folding.Text()) +
                  "print(string.format('%.6f', t)) end\n";
        expected.push_back(c.expected);
    }
    for (const char* interpreter : kLuaInterpreters)
    {
        const ToolResult ran = RunLuaTool(interpreter, script);
        EXPECT_EQ(Lines(ran.output), expected) << interpreter << ran.output << script;
    }
}

} // namespace file_HandleLuaControlsTest
