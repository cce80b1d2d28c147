// What opening and saving a document file cost on a 1,000-item figure (points, segments
// between neighbours, circles): opening a .pz (inflate, angle-mode pre-read, read, resolve;
// the background evaluation of results is not part of it), goal under 250 ms; saving it (write
// the text, compress, write beside the file, rename over it), goal under 50 ms.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

namespace
{
ktDocIO& FileIO()
{
    static ktDocIO io;
    return io;
}

// Half points on a grid, the rest a third circles and two thirds segments; the edits record
// nothing worth reading back.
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
    RegisterSnapshotIO(&FileIO());
    RegisterFileReader(&FileIO());
    RegisterFileWriter(&FileIO());
}

// A file name in the temporary folder, removed at the end of the benchmark.
struct TemporaryFile
{
    TemporaryFile()
    {
        const wxString stem = wxFileName::CreateTempFileName("plimsy-bench-file");
        wxRemoveFile(stem);
        path = stem + ".pz";
    }
    ~TemporaryFile() { wxRemoveFile(path); }
    wxString path;
};

void BM_OpenAThousandItemFile(benchmark::State& state)
{
    StartDocumentEditsOnce();
    TemporaryFile file;
    std::size_t saved = 0;
    {
        ktDoc figure;
        BuildFigure(figure, static_cast<int>(state.range(0)));
        // The points' labels are items too.
        saved = figure.GetItemSet()->GetCount();
        wxString message;
        if (!FileIO().SaveFile(figure, file.path, message))
        {
            state.SkipWithError("the figure was not saved");
            return;
        }
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        state.ResumeTiming();
        const bool opened = document->OnOpenDocument(file.path);
        state.PauseTiming();
        if (!opened || document->GetItemSet()->GetCount() != saved)
        {
            state.SkipWithError("the figure did not open whole");
            break;
        }
        document.reset();
        state.ResumeTiming();
    }
}

void BM_SaveAThousandItemFile(benchmark::State& state)
{
    StartDocumentEditsOnce();
    TemporaryFile file;
    ktDoc figure;
    BuildFigure(figure, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!figure.OnSaveDocument(file.path))
        {
            state.SkipWithError("the figure was not saved");
            break;
        }
}
} // namespace

BENCHMARK(BM_OpenAThousandItemFile)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveAThousandItemFile)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
