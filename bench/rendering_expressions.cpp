// A figure of 100 expression items painted as the view paints them, with recording on as the
// pick walk records: each label ("e_i = x_i + i = value", the expression part shown) at its
// view position, every fourth one selected with its pin beside it, half of them pinned. Goal:
// a paint under 16.7 ms (one frame at 60 Hz). The pins are read from an archive of their own,
// as the program's resource archive holds them.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktExpression.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktExpressionImages.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace file_rendering_expressions
{
constexpr int kExpressions = 100;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kPinSide = 16;

// A program directory whose "res.zip" holds two plain pin pictures.
wxString WritePinArchive()
{
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    const wxString directory = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_bench_pins");
    wxRemoveFile(directory);
    wxMkdir(directory);
    wxFileOutputStream file(directory + "/" + kResourceArchiveName);
    wxZipOutputStream archive(file);
    for (const char* name : {"detach.png", "detach_floating.png"})
    {
        wxImage image(kPinSide, kPinSide);
        image.SetRGB(wxRect(0, 0, kPinSide, kPinSide), 40, 90, 200);
        wxMemoryOutputStream png;
        image.SaveFile(png, wxBITMAP_TYPE_PNG);
        archive.PutNextEntry(name);
        wxMemoryInputStream bytes(png);
        archive.Write(bytes);
    }
    archive.Close();
    return directory;
}

struct Figure
{
    Figure()
    {
        // A message box at shut-down would wait for a click nobody gives.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        StartEngine();
        InitDefaultDisplayProperties();
        directory = WritePinArchive();
        SetUseResourceArchive(true);
        SetProgramDir(directory + "/");
        image = std::make_unique<ktExpressionImage>();
        zoom.SetResolution(96, 96);
        for (int i = 0; i < kExpressions; ++i)
        {
            const std::wstring n = std::to_wstring(i + 1);
            ktResultSettings settings;
            settings.name = KRName(L"e", n);
            const SymExpression stored = ktValue(L"sqrt(" + n + L")+" + n, 0).GetExpression(0);
            // Ten columns of ten rows, in view millimetres.
            const s_point at(12.0 + (i % 10) * 40.0, 8.0 + (i / 10) * 30.0);
            // Put in the figure as a file puts them, without an undo step.
            const ktMeasurementArguments arguments{document->GetResultManager(), document->GetBackgroundHandler(),
                                                   settings};
            const auto item = std::make_shared<ktExpression>(at.x.value, at.y.value,
                                                             KRMUIObject(L"x_" + n + L"+" + n), arguments,
                                                             ktValueMode::Symbolic, KRGObject(), ktValue(stored, 0));
            document->GetItemSet()->Add(item);
            ktDisplayProperties properties = item->GetDisplayProperties();
            properties.SetHideSymbol(false);
            properties.SetPinned(i % 2 == 0);
            item->SetDisplayProperties(properties);
            item->SetSelected(i % 4 == 0);
            items.push_back(item);
        }
    }
    ~Figure()
    {
        ResetProgramDir();
        wxRemoveFile(directory + "/" + kResourceArchiveName);
        wxRmdir(directory);
    }

    wxString directory;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::unique_ptr<ktExpressionImage> image;
    ktZoom zoom;
    std::vector<std::shared_ptr<ktExpression>> items;
};

// Made at the first paint and dropped while the toolkit is still up.
std::unique_ptr<Figure>& FigureHolder()
{
    static std::unique_ptr<Figure> figure;
    return figure;
}

Figure& TheFigure()
{
    if (!FigureHolder())
        FigureHolder() = std::make_unique<Figure>();
    return *FigureHolder();
}

struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    std::shared_ptr<ktValueBufferSet> buffers = std::make_shared<ktValueBufferSet>();

    Canvas() { smooth.SetUnderlyingDC(&memory); }
};

void Paint(Canvas& canvas)
{
    Figure& figure = TheFigure();
    vnDC dc(&canvas.smooth);
    dc.SetValueBuffers(canvas.buffers);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    for (const auto& item : figure.items)
    {
        dc.BeginRecording(kWholeItemTarget);
        figure.image->Draw(&dc, &figure.zoom, item);
        dc.EndRecording();
    }
}

void PaintExpressions(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["expressions"] = kExpressions;
}
BENCHMARK(PaintExpressions)->Unit(benchmark::kMillisecond);
} // namespace file_rendering_expressions

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        file_rendering_expressions::FigureHolder().reset();
        const double paint = reporter.Time("PaintExpressions");
        if (paint > 0)
            std::printf("%d expressions: paint %.2f ms (goal 16.7 ms)\n", file_rendering_expressions::kExpressions,
                        paint);
    });
}
