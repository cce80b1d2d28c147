// The animation export of a 1,000-item figure (400 points with their labels and 200 segments)
// in a drawing view over a 1280 x 1024 canvas: one point's x coordinate is a variable stepped
// through a continuous animation of 3 seconds at 10 frames a second, 30 frames of the whole
// canvas at the screen's resolution, each one render, into an animated GIF (goal under 3 s,
// encoding included).

#include "document/evaluation/ktValue.h"
#include "document/model/ktDoc.h"
#include "document/model/ktVariableContainer.h"
#include "engine/Engine.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 400;
constexpr int kSegments = 200;
constexpr int kFrames = 30;

struct Scene : view_benchmark::ViewScene
{
    std::vector<std::shared_ptr<ktItem>> points;
    int dpi = 0;

    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        for (int i = 0; i < kPoints; ++i)
            points.push_back(
                document->AddPoint(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)), KRReal(0.0)).lock());
        for (int i = 0; i + 1 < kPoints && i / 2 < kSegments; i += 2)
            document->AddLineSegment(points[i], points[i + 1]);
        // The first point's x is the animated variable, from -12 to 12.
        const SymPoint at(algebra_building::Var(L"u", -12.0), algebra_building::Real(-9.5));
        document->AddCoordinateConstraint(points[0], ktValue(SymExpression(at), 0));
        ktVariable& u = document->GetVariableContainer().FindVariable(L"u");
        u.minimum = KRReal(-12.0);
        u.maximum = KRReal(12.0);
        u.animationMode = 1;
        u.animationDuration = kFrames / 10;
        document->GetVariableContainer().Apply(L"u");
        // The first paint sets the transform up, as on the screen.
        view->GetCanvas()->Render(&smooth, true, true);
        // What "Use screen DPI" gives.
        dpi = wxGetDisplayPPI().x;
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void AnimationOfTheFigure(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view || scene.dpi <= 0)
    {
        state.SkipWithError("no view");
        return;
    }
    const wxString path = wxFileName::CreateTempFileName("plimsy-animation");
    bool written = true;
    for (auto _ : state)
        if (!scene.view->ExportAnimation(path, scene.dpi, 0, 10, "u", wxRect()))
        {
            written = false;
            break;
        }
    state.counters["bytes"] = static_cast<double>(wxFile(path).Length());
    state.counters["frames"] = kFrames;
    wxRemoveFile(path);
    if (!written)
        state.SkipWithError("not written");
}
BENCHMARK(AnimationOfTheFigure)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double animation = reporter.Time("AnimationOfTheFigure");
        if (animation > 0)
            std::printf("%d points and %d segments: %d frames of the %d x %d canvas into a GIF %.0f ms (goal 3000 ms)\n",
                        kPoints, kSegments, kFrames, view_benchmark::kWidth, view_benchmark::kHeight, animation);
    });
    return result;
}
