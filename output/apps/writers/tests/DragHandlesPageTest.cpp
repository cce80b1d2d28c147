#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/HandleInputUIElements.h"
#include "output/apps/controls/TextOutputUIElements.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An HTML app with a point of two variables and a point on a segment, opened in headless
// Chromium as the export writes it and dragged with the mouse through the DevTools protocol:
// the variables follow the pointer, the segment's point stays on the segment, the outputs
// show the new values and each handle's circle sits on its recomputed point.

namespace file_DragHandlesPageTest
{
using namespace algebra_building;
using namespace outputtesting;

// Fixed bounds -5..5 both ways on a 220 x 220 canvas with its 10-pixel margin: 20 pixels a
// unit, so world points with whole coordinates fall on whole pixels.
// Q = (x, y) starts at (1, -3), dragged by its handle. The segment runs from A = (-4, -2) to
// B = (2, 1); P = A + t (B - A) = (-4 + 6 t, -2 + 3 t) starts at t = 0.5, that is (-1, -0.5),
// with t in [0, 1]. The outputs: d = x y and e = 10 t, two decimals.
std::string WritePage()
{
    AppletModel model;
    const SymScalar x = Var(L"x", 1), y = Var(L"y", -3), t = Var(L"t", 0.5);
    auto* q = new SymScalarAppletGeometryPoint(x, y);
    auto* a = new SymScalarAppletGeometryPoint(Int(-4), Int(-2));
    auto* b = new SymScalarAppletGeometryPoint(Int(2), Int(1));
    auto* p = new SymScalarAppletGeometryPoint(Int(-4) + Int(6) * t, Int(-2) + Int(3) * t);
    auto* segment = new SymScalarAppletGeometryLineSegment(a, b);
    for (AppletGeometryPoint* point : {q, a, b, p})
        point->size = KRReal(3.0);
    for (AppletGeometryObject* object : std::vector<AppletGeometryObject*>{q, a, b, p, segment})
    {
        model.objects.Add(object);
        model.drawList.push_back(object);
    }
    model.canvasWidth = 220;
    model.canvasHeight = 220;
    model.automaticBounds = false;
    model.firstBounds = s_region(KRReal(-5.0), KRReal(-5.0), KRReal(5.0), KRReal(5.0));

    model.AddDragHandleInput(SymVector(x, y), KRReal(3.0), nullptr);
    model.AddDraggablePointInput(t, KRReal(0.0), KRReal(1.0), KRReal(0.5), KRReal(3.0), p, segment, nullptr);
    auto* d = new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"d", x * y)), &model);
    d->numberFormat = 0x22;
    model.outputs.Append(d);
    auto* e = new TextOutputScalarUIElement(SymScalar(new RVIntermediateVariable(L"e", Int(10) * t)), &model);
    e->numberFormat = 0x22;
    model.outputs.Append(e);

    JavaScriptAppletWriter writer(&model, L"app", true, false);
    IndentWriter script, head, tail;
    EXPECT_TRUE(writer.WriteJavaScriptApp(script, head, tail));
    return Utf8(head.Text() + script.Text()) + ReadTextFile(ResourceFolder() / "common.js") + "\n" +
           Utf8(tail.Text());
}

// The page position of a world point, as the mouse event gives it.
std::string At(const std::string& x, const std::string& y)
{
    return "(function () { var r = commonGlobal.canvas.getBoundingClientRect(); var p = "
           "commonGlobal.world2Screen.apply(" + x + ", " + y + "); return [r.left + commonGlobal.canvas.clientLeft + "
           "p.x, r.top + commonGlobal.canvas.clientTop + p.y]; })()";
}

std::string Mouse(const char* type, const std::string& at)
{
    return std::string(R"({"mouse": ")") + type + R"(", "at": ")" + at + R"("})";
}

TEST(DragHandlesPageTest, DraggedPointsMoveTheirVariablesAndOutputs)
{
    TemporaryFolder folder;
    const std::string page = WritePage();
    WriteTextFile(folder.Path() / "app.html", page);
    // The variables to nine decimals.
    const std::string shown = "[x, y, t].map(function (v) { return +v.toFixed(9); }).concat(["
                              "document.getElementById('UIOUTd').innerText, "
                              "document.getElementById('UIOUTe').innerText])";
    // Where the handle of P is, and whether the canvas shows P's dot at its centre and P's ring
    // (the mark of a point the user drags; B, on the same spot, has none) 6 pixels to its right.
    const std::string painted =
        "(function () { var h = dragHandlesList[1], p = commonGlobal.world2Screen.apply(h.x, h.y); "
        "var ctx = commonGlobal.context, c = ctx.getImageData(Math.round(p.x), Math.round(p.y), 1, 1).data; "
        "var ring = ctx.getImageData(Math.round(p.x) + 4, Math.round(p.y), 4, 1).data; "
        "var darkest = Math.min(ring[0], ring[4], ring[8], ring[12]); "
        "return [+h.x.toFixed(9), +h.y.toFixed(9), c[0] < 128, darkest < 200]; })()";
    // The canvas at the view's corner, so that whole pixels of the canvas are whole pixels of
    // the view.
    const std::string steps = "[" + std::string(R"({"evaluate": "var s = commonGlobal.canvas.style; )") +
                              R"(s.position = 'fixed'; s.left = '0px'; s.top = '0px'; 0"},)" +
                              R"({"evaluate": ")" + shown + R"("},)" +
                              Mouse("mousePressed", At("1", "-3")) + "," + Mouse("mouseMoved", At("2", "0")) + "," +
                              Mouse("mouseMoved", At("3", "4")) + "," + Mouse("mouseReleased", At("3", "4")) + "," +
                              R"({"evaluate": ")" + shown + R"("},)" +
                              Mouse("mousePressed", At("-1", "-0.5")) + "," +
                              Mouse("mouseMoved", At("-2.5", "-1.25")) + "," + R"({"evaluate": ")" + shown + R"("},)" +
                              Mouse("mouseMoved", At("4", "4.5")) + "," + Mouse("mouseReleased", At("4", "4.5")) +
                              "," + R"({"evaluate": ")" + shown + R"("},)" + R"({"evaluate": ")" + painted + R"("},)" +
                              // A move with no handle taken changes nothing.
                              Mouse("mouseMoved", At("-3", "3")) + "," + R"({"evaluate": ")" + shown + R"("}])";
    WriteTextFile(folder.Path() / "steps.json", steps);
    ASSERT_TRUE(ToolAvailable("node"));
    ASSERT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    const ToolResult run = RunPageDriver(folder.Path(), "app.html", "steps.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Hand-worked: x y = -3, 10 t = 5 at the start. Q to (3, 4): 12. P at (-2.5, -1.25) is
    // t = 0.25 (a quarter of the way from A, 1.5 of 6 across); past B at (4, 4.5) the
    // projection is t = ((4 + 4) 6 + (4.5 + 2) 3) / 45 = 1.5 and the clamp makes it 1: P = B =
    // (2, 1), where the handle's circle is drawn.
    EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"result 0",
                                                           "result [1,-3,0.5,\"-3.00\",\"5.00\"]",
                                                           "result [3,4,0.5,\"12.00\",\"5.00\"]",
                                                           "result [3,4,0.25,\"12.00\",\"2.50\"]",
                                                           "result [3,4,1,\"12.00\",\"10.00\"]",
                                                           "result [2,1,true,true]",
                                                           "result [3,4,1,\"12.00\",\"10.00\"]"}))
        << run.output << page;
}

} // namespace file_DragHandlesPageTest
