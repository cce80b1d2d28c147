#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/facade/Corvane.h"
#include "output/apps/model/AppletGeometryPicture.h"

#include <memory>

// Pictures: drawn by the HTML app only, from the page's image element, over the rectangle fixed
// at export; the model names them and keeps their data.

namespace file_AppletPictureTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;

TEST(AppletPictureTest, TheDrawAndTheBounds)
{
    SymScalarAppletGeometryPicture picture(L"tqImage_0", 1, 4, 3, 2);
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) {
                  picture.WriteJavaScriptDraw(w, L"ctx");
                  picture.WriteJavaScriptBounds(w);
              })),
              (std::vector<std::wstring>{L"drawPicture(TranMat, ctx, document.getElementById(\"tqImage_0\"), 1.000000, "
                                         L"4.000000, 3.000000, 2.000000, 1.000000, 0);",
                                         L"wrld.extend(1.000000, 4.000000);", L"wrld.extend(3.000000, 2.000000);"}));
    // Lua, the Java applet and Mathematica: nothing without a condition.
    const auto others = [&](IndentWriter& w) {
        picture.WriteLuaDraw(w, L"ctx");
        picture.WriteLuaBounds(w);
        picture.WriteJavaDraw(L"G", w);
        picture.WriteJavaBounds(L"B", w);
        picture.WriteMathematicaGraphics(w, true);
    };
    EXPECT_EQ(Written(others), L"");

    picture.transparency = 30;
    picture.angle = -45;
    picture.name = L"JGOB3";
    picture.condition = Var(L"c", 1);
    picture.hasCondition = true;
    EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { picture.WriteJavaScriptDraw(w, L"ctx"); })),
              (std::vector<std::wstring>{L"if (JGOB3Vis>0) ", L"{",
                                         L"    drawPicture(TranMat, ctx, document.getElementById(\"tqImage_0\"), "
                                         L"1.000000, 4.000000, 3.000000, 2.000000, 0.700000, -45);",
                                         L"}"}));
    EXPECT_EQ(LinesOf(Written(others)), (std::vector<std::wstring>{L"if (JGOB3Vis>0) then", L"end"}));
    EXPECT_EQ(DefinitionNames(picture), (std::vector<std::wstring>{L"JGOB3Vis"}));
}

TEST(AppletPictureTest, TheModelNamesThePicturesAndKeepsTheirData)
{
    Corvane facade;
    const KRGObject shown = facade.AddPoint(Int(0), Int(0), true);
    facade.SetVisibilityCondition(shown, Var(L"c", 1));
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    SymScalarAppletGeometryPicture* first =
        model->AddPicture(L"iVBORw0KGgo=", s_region(KRReal(1), KRReal(2), KRReal(3), KRReal(4)), nullptr);
    SymScalarAppletGeometryPicture* second =
        model->AddPicture(L"R0lGODlh", s_region(KRReal(-1), KRReal(-2), KRReal(0), KRReal(0)), shown.Get());
    EXPECT_EQ(first->identifier, L"tqImage_0");
    EXPECT_EQ(second->identifier, L"tqImage_1");
    EXPECT_EQ(first->name, L"JGOB0");
    EXPECT_EQ(second->name, L"JGOB1");
    EXPECT_EQ(model->pictureCount, 2);
    EXPECT_EQ(model->pictures, (std::map<std::wstring, std::wstring>{{L"tqImage_0", L"iVBORw0KGgo="},
                                                                     {L"tqImage_1", L"R0lGODlh"}}));
    EXPECT_EQ(std::vector<double>({first->left, first->top, first->right, first->bottom}),
              (std::vector<double>{1, 4, 3, 2}));
    EXPECT_FALSE(first->hasCondition);
    EXPECT_TRUE(second->hasCondition);
}

// Node draws the page's element over the rectangle's canvas place, turned about its centre:
// with the identity transform, (1, 4) to (3, 2) is a 2 by 2 square about (2, 3), drawn at
// (-1, -1) after the translation; 30 degrees turn by pi / 6.
TEST(AppletPictureTest, NodeDrawsThePagesImage)
{
    AppletModel model;
    SymScalarAppletGeometryPicture* picture =
        model.AddPicture(L"data", s_region(KRReal(1), KRReal(2), KRReal(3), KRReal(4)), nullptr);
    picture->angle = 30;
    picture->transparency = 30;
    model.drawList.push_back(picture);
    SymScalarAppletGeometryPicture* missing =
        model.AddPicture(L"data", s_region(KRReal(1), KRReal(2), KRReal(3), KRReal(4)), nullptr);
    model.drawList.push_back(missing);
    const AppRun run = RunJavaScriptApp(
        model, {},
        "var document = { getElementById: function (id) {\n"
        "  return id === 'tqImage_0' ? { toString: function () { return 'image:' + id; } } : null; } };");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.program;
    EXPECT_EQ(CallsOf(run, "bounds"), (std::vector<std::string>{"bounds 1 2 3 4"}));
    EXPECT_EQ(CallsOf(run, "drawImage"), (std::vector<std::string>{"drawImage image:tqImage_0 -1 -1 2 2"}));
    EXPECT_EQ(CallsOf(run, "translate"), (std::vector<std::string>{"translate 2 3"}));
    const std::vector<std::string> turns = CallsOf(run, "rotate");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(Numbers(turns[0])[0], 0.52359877559829882, 1e-15);
    EXPECT_EQ(CallsOf(run, "set globalAlpha"), (std::vector<std::string>{"set globalAlpha 0.7"}));
}

} // namespace file_AppletPictureTest
