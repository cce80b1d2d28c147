// An envelope of 200 values of its parameter over 5 traced points, each held at (u, k) for
// k = 0..4 by a coordinate constraint on the document variable u, in a drawing view over a
// 1280 x 1024 canvas. The first paint of the envelope traces it twice (measure, then draw
// into its image); later paints only lay the stored image over the canvas. Goals: the first
// paint under 200 ms, a repaint from the stored image under 1 ms.

#include "document/evaluation/ktValue.h"
#include "document/items/ktEnvelope.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kTracedPoints = 5;
constexpr double kValues = 200.0;

struct Scene : view_benchmark::ViewScene
{
    std::shared_ptr<ktEnvelope> envelope;
    std::shared_ptr<vnDC> context;

    Scene()
    {
        if (!view)
            return;
        std::vector<std::weak_ptr<ktItem>> traced;
        for (int k = 0; k < kTracedPoints; ++k)
        {
            const std::weak_ptr<ktItem> point = document->AddPoint(s_point(0.0, k), KRReal(0.0));
            const SymPoint at(algebra_building::Var(L"u", 0.0), algebra_building::Real(k));
            document->AddCoordinateConstraint(point, ktValue(SymExpression(at), 0));
            traced.push_back(point);
        }
        envelope = std::make_shared<ktEnvelope>(algebra_building::Var(L"u"), KRReal(-10.0), KRReal(10.0),
                                                KRReal(kValues), traced, KRGObject());
        std::weak_ptr<ktItem> added;
        document->AddItem(added, envelope);
        context = view->GetCanvas()->CreateDrawingContext(&smooth, true, true);
        context->clipRect = wxRect(0, 0, view_benchmark::kWidth, view_benchmark::kHeight);
        Paint();
    }

    // The envelope's visit in one pass of a paint.
    void VisitEnvelope(bool recordPass)
    {
        ktDrawView::DrawVisitor visitor(view, context.get(), recordPass, false);
        envelope->Accept(visitor, envelope);
    }
};

void EnvelopeFirstPaint(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    const int before = scene->view->GetEnvelopeSweepCount();
    for (auto _ : state)
    {
        scene->view->GetCanvas()->GetEnvelopeBuffers()->Drop(scene->envelope);
        scene->VisitEnvelope(true);
        scene->VisitEnvelope(false);
    }
    if (scene->view->GetEnvelopeSweepCount() == before)
        state.SkipWithError("the envelope was not traced");
}
BENCHMARK(EnvelopeFirstPaint)->Unit(benchmark::kMillisecond);

void EnvelopeRepaintFromImage(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    scene->VisitEnvelope(true);
    const int before = scene->view->GetEnvelopeSweepCount();
    for (auto _ : state)
    {
        scene->VisitEnvelope(true);
        scene->VisitEnvelope(false);
    }
    if (scene->view->GetEnvelopeSweepCount() != before)
        state.SkipWithError("the stored image was not reused");
}
BENCHMARK(EnvelopeRepaintFromImage)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double first = reporter.Time("EnvelopeFirstPaint");
        const double again = reporter.Time("EnvelopeRepaintFromImage");
        if (first > 0 && again > 0)
            std::printf("an envelope of %d values over %d points: first paint %.2f ms (goal 200 ms), a repaint from "
                        "its image %.3f ms (goal 1 ms)\n",
                        static_cast<int>(kValues), kTracedPoints, first, again);
    });
}
