// What the undo history costs on a 1,000-item figure (points, segments between neighbours,
// circles): the snapshot one committed edit stores (the whole document written and packed),
// goal under 20 ms; one Undo (inflate, check, read back, recompute), goal under 50 ms, so a user
// feels it as instant. The memory 1,000 such steps hold is reported as a counter (bytes per
// step and for 1,000 steps), since between uses a step keeps only its packed text.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocXmlCommand.h"

#include <memory>
#include <vector>

namespace
{
ktDocIO& SnapshotIO()
{
    static ktDocIO io;
    RegisterSnapshotIO(&io);
    return io;
}

// Half points on a grid, the rest a third circles and two thirds segments. The edits record
// nothing worth reading back, so building is not timed by a thousand snapshots.
void BuildFigure(ktDoc& document, int items)
{
    static EmptyEditSnapshots quiet;
    RegisterSnapshotIO(&quiet);
    const int points = items / 2;
    const int circles = (items - points) / 3;
    const int segments = items - points - circles;
    std::vector<std::weak_ptr<ktItem>> made;
    made.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        made.push_back(document.AddPoint(s_point(i % 40 + 0.25, i / 40 + 0.5), KRReal(0.0)));
    const auto at = [&made](int i) { return made[static_cast<std::size_t>(i % static_cast<int>(made.size()))]; };
    for (int i = 0; i < segments; ++i)
        document.AddLineSegment(at(i), at(i + 1));
    for (int i = 0; i < circles; ++i)
        document.AddCircle(at(2 * i), at(2 * i + 3));
    SnapshotIO();
}

void BM_SnapshotOfACommittedEdit(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ktDoc document;
    BuildFigure(document, static_cast<int>(state.range(0)));
    ktDocIO& io = SnapshotIO();
    std::size_t packed = 0;
    for (auto _ : state)
    {
        ktDocXmlCommand command(&document, true, "Add Point");
        if (!io.WriteSnapshot(document, command))
            state.SkipWithError("the document was not written");
        packed = command.GetPackedLength();
        benchmark::DoNotOptimize(packed);
    }
    state.counters["packed_bytes_per_step"] = static_cast<double>(packed);
    state.counters["MB_for_1000_steps"] = static_cast<double>(packed) * 1000.0 / (1024.0 * 1024.0);
}

void BM_UndoToAStoredState(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ktDoc document;
    BuildFigure(document, static_cast<int>(state.range(0)));
    ktDocIO& io = SnapshotIO();
    ktDocXmlCommand command(&document, true, "Add Point");
    if (!io.WriteSnapshot(document, command))
        state.SkipWithError("the document was not written");
    for (auto _ : state)
        if (!command.Restore())
            state.SkipWithError("the state was not restored");
}
} // namespace

BENCHMARK(BM_SnapshotOfACommittedEdit)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoToAStoredState)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
