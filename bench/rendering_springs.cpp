// A figure of 100 springs between points, each with its spring, damper and actuator enabled,
// painted as the view paints them on a smoothed context: three pictures on three tracks, two
// cross bars and three value labels per item, every part recorded under its target. The
// pictures are the program's own from res/, parsed once by the picture cache. Goal: a paint
// under 5 ms.
//
// The pictures were made light for this: a paint strokes 300 of them, and the toolkit's
// anti-aliased scan conversion of their edges is nearly all of their cost, so each is a
// handful of short polylines (the spring 14 vertices) rather than a detailed drawing.

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktPoint.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "engine/Engine.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/solver/CircVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnPictureCache.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktSpringDamperActuatorImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include "engine/testing/MechanicsFigure.h"
#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kSprings = 100;
constexpr int kColumns = 5;
// World millimetres between the cells; a spring spans 60 of them (about 230 pixels).
constexpr double kCellWidth = 80.0;
constexpr double kCellHeight = 15.0;

// The repository's resource folder, beside this source's folder. The compiler may name this
// source relative to the build's top folder, which holds the benchmarks' folder.
class SourceResources : public ktResourceLocator
{
public:
    SourceResources()
    {
        wxFileName source(__FILE__);
        source.MakeAbsolute(GetProgramDir() + "../");
        folder_ = source.GetPath() + "/../res/";
    }
    wxString Locate(const wxString& name) const override { return folder_ + name; }

private:
    wxString folder_;
};

struct Figure
{
    std::unique_ptr<MechanicsFigure> mechanics;
    std::vector<std::shared_ptr<ktItem>> points;
    std::vector<std::shared_ptr<ktSpringDamperActuatorLinear>> springs;
};

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        made.mechanics = std::make_unique<MechanicsFigure>();
        ktSpringDamperActuatorValues values;
        values.SetDefaults(&made.mechanics->engine);
        for (int i = 0; i < kSprings; ++i)
        {
            const double x = (i % kColumns) * kCellWidth;
            const double y = -(i / kColumns) * kCellHeight;
            const KRGObject a(new gpoint(s_point(x, y)));
            const KRGObject b(new gpoint(s_point(x + 60, y + 2)));
            made.points.push_back(std::make_shared<ktPoint>(a));
            made.points.push_back(std::make_shared<ktPoint>(b));
            values.SetSpring(SymScalar(1.0 + i % 5), SymScalar(60.0), true);
            values.SetDamper(SymScalar(0.5 + i % 3), true);
            values.SetActuator(SymScalar(2.0 + i % 4), values.actuatorDistance, values.actuatorVelocity, true);
            const RefCountHandle<SpringDamperActuator> law = values.CreateEngineObject();
            const KRGObject force(new SpringDamperActuatorForceObject(a.Get(), b.Get(), law.Get()));
            made.springs.push_back(std::make_shared<ktSpringDamperActuatorLinear>(
                force, made.points[made.points.size() - 2], made.points.back(), values));
        }
        return made;
    }();
    return figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    SourceResources resources;
    ktSpringDamperActuatorImage image;

    Canvas()
        : PaintSurface(s_point(kColumns * kCellWidth / 2, -(kSprings / kColumns) * kCellHeight / 2))
    {
        RegisterResourceLocator(&resources);
        // Measuring plain segments in place of the pictures would say nothing.
        for (const char* name : {"actuator.svg", "damper.svg", "spring.svg"})
            if (!vnIsPictureLoaded(resources.Locate(name)) && !vnLoadPicture(resources.Locate(name)))
                std::fprintf(stderr, "The picture %s cannot be read.\n", name), std::abort();
    }
    ~Canvas() { RegisterResourceLocator(nullptr); }
};

void Paint(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, rendering_benchmark::kWidth, rendering_benchmark::kHeight);
    rendering_benchmark::DrawRecorded(dc, canvas.image, canvas.zoom, TheFigure().springs);
}

void PaintSprings(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["pictures"] = 3 * kSprings;
}
BENCHMARK(PaintSprings)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintSprings");
        if (paint > 0)
            std::printf("%d springs with three elements each: paint %.2f ms (goal 5 ms)\n", kSprings, paint);
    });
}
