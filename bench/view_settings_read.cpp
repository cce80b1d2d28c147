// Reading a view's settings out of a whole document's text, as opening a file or undoing a
// step does for every view: the reader walks all of the document's XML and applies only its
// "draw_view" element. The document: 1,700 points with their labels and 1,600 segments, 5,000
// items, written once by the document writer with the view's element and its pan and zoom.
// Goal: under 20 ms.

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>

namespace
{
struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        AddRowFigure(1700, 50, 1600, 0);
        view->SetGeometryScaleUniform(20.0);
        view->GetZoom()->SetZoomAndPan(KRReal(1.5), s_vector(3.0, -2.0));
        ktDocIO io;
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream text(memory, io.GetConverter(), false);
            wxXmlOutputStream stream(&text);
            written = io.WriteDocument(*document, stream, false, true, true, true);
        }
        bytes.resize(memory.GetSize());
        memory.CopyTo(bytes.data(), bytes.size());
    }
    bool written = false;
    std::string bytes;
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void ReadViewSettings(benchmark::State& state)
{
    Scene* ready = view_benchmark::ReadyScene<Scene>(state);
    if (!ready || !ready->written)
    {
        state.SkipWithError("no document text");
        return;
    }
    Scene& scene = *ready;
    bool read = true;
    for (auto _ : state)
    {
        scene.view->SetGeometryScaleUniform(12.7);
        read = scene.view->ReadViewSettings(scene.bytes.data(), scene.bytes.size()) && read;
    }
    if (!read || scene.view->GetZoom()->GetModelScaleX() != 20.0)
        state.SkipWithError("the settings were not read back");
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
    state.counters["kB"] = static_cast<double>(scene.bytes.size()) / 1024.0;
}
BENCHMARK(ReadViewSettings)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double read = reporter.Time("ReadViewSettings");
        if (read > 0)
            std::printf("view settings out of a %d-item document: %.2f ms (goal 20 ms)\n",
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), read);
    });
}
