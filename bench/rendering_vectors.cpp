// One paint of 300 vectors, 50 rotations and 50 translations as the view paints them: each item
// through its image under its whole-item target, on a real document with a real view transform
// over a smoothed memory context. Goal: a paint under 5 ms.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRotationTranslationImages.h"
#include "ui/rendering/ktVectorImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kVectors = 300;
constexpr int kRotations = 50;
constexpr int kTranslations = 50;
constexpr int kColumns = 20;
// In world units at 96 / 25.4 pixels each: cells of 80 x 80 pixels, vectors about 60 long.
constexpr double kCell = 80 / (96 / 25.4);
constexpr double kHalf = 30 / (96 / 25.4);

struct Figure
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::vector<std::shared_ptr<ktItem>> vectors, rotations, translations;

    Figure()
    {
        for (int i = 0; i < kVectors; ++i)
        {
            const s_point centre((i % kColumns - kColumns / 2 + 0.5) * kCell,
                                 (i / kColumns - kVectors / kColumns / 2 + 0.5) * kCell);
            // Level, upright and slanted in turn.
            const s_vector half = i % 3 == 0 ? s_vector(kHalf, 0)
                                  : i % 3 == 1 ? s_vector(0, kHalf)
                                               : s_vector(kHalf * 0.6, kHalf * 0.8);
            const auto tail = document->AddPoint(centre - half, KRReal(0.0));
            const auto head = document->AddPoint(centre + half, KRReal(0.0));
            const auto vector = document->AddVector(tail, head).lock();
            vectors.push_back(vector);
            if (i < kTranslations)
                translations.push_back(document->AddTranslation({}, vector).lock());
            if (i < kRotations)
                rotations.push_back(
                    document->AddRotation({}, tail, ktValue(SymExpression(SymScalar(1)), 0)).lock());
        }
    }
    ~Figure()
    {
        vectors.clear();
        rotations.clear();
        translations.clear();
        document.reset();
    }
};

Figure& TheFigure()
{
    static Figure* figure = [] {
        StartEngine();
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
        InitDefaultDisplayProperties();
        return new Figure;
    }();
    return *figure;
}

void PaintVectorsAndTransforms(benchmark::State& state)
{
    Figure& figure = TheFigure();
    rendering_benchmark::PaintSurface canvas(s_point(0, 0));
    ktVectorImage vectorImage;
    ktRotationImage rotationImage;
    ktTranslationImage translationImage;
    const auto paint = [&] {
        vnDC dc(&canvas.smooth);
        dc.clipRect = wxRect(0, 0, kWidth, kHeight);
        rendering_benchmark::DrawRecorded(dc, vectorImage, canvas.zoom, figure.vectors);
        rendering_benchmark::DrawRecorded(dc, rotationImage, canvas.zoom, figure.rotations);
        rendering_benchmark::DrawRecorded(dc, translationImage, canvas.zoom, figure.translations);
    };
    paint();
    for (auto _ : state)
        paint();
    state.counters["items"] = static_cast<double>(figure.vectors.size() + figure.rotations.size() +
                                                  figure.translations.size());
}
BENCHMARK(PaintVectorsAndTransforms)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintVectorsAndTransforms");
        if (paint > 0)
            std::printf("%d vectors, %d rotations and %d translations: paint %.3f ms (goal 5 ms)\n", kVectors,
                        kRotations, kTranslations, paint);
        // The document and its workers go while the toolkit is up.
        delete &TheFigure();
    });
    return result;
}
