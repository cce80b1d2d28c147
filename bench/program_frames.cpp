// What a user feels on a big figure: the time from an input event to the finished paint, in
// the program's own frame and drawing view with the program's modes, on documents opened from
// files of 100, 1,000 and 5,000 objects (bench/program_frames/figure-N.pz, written once by
// make_figures.py beside them: cells of four labelled points, three segments, a circle, a
// distance constraint and a distance measurement). Each interaction is timed per event and
// reported as its median and 95th percentile (counters p50_ms and p95_ms):
// - the first paint after opening; opening the file; saving it;
// - a pan (one scroll step) and a zoom step (one wheel notch), each with its paint;
// - dragging a free point and dragging the whole figure (everything selected): one motion,
//   the idle step that applies it, and the paint;
// - selecting with a rubber band: one motion of the band and the paint;
// - Undo and Redo of a drag, each with its paint;
// - typing a new constraint value: the value the editor commits on Enter, and the paint.
// Goals: at 1,000 objects every per-event row under 16.7 ms at the 95th percentile and a typed
// value under 50 ms; at 5,000 under 50 ms and 150 ms; open and save of 5,000 under 1 s each.
// The paint is the canvas's own paint (Render) onto a surface of the canvas's size, as its
// paint handler makes it, so that the time does not hang on when the X server exposes.
#include "app/shell/DocumentTemplates.h"
#include "app/shell/ktFrame.h"
#include "bench/ProgramResourcesStart.h"
#include "bench/ToolkitBenchmark.h"
#include "bench/ViewScene.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "output/Output.h"
#include "output/export/Export.h"
#include "ui/modes/ktDragModes.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/output/ktOutputWindow.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using app_benchmark::UseProgramResources;

using view_benchmark::kHeight;
using view_benchmark::kWidth;

// The figure file of the size, as the generator wrote it beside this source.
wxString FigureFile(int objects)
{
    return wxString::FromUTF8(PLIMSY_BENCH_FIGURES) + wxString::Format("/figure-%d.pz", objects);
}

// The program as start-up leaves it: engine, output, export, modes, output windows, the file
// format for snapshots, opening and saving, the document templates and the main frame shown.
struct Program
{
    TemporaryConfig config;
    ktDocIO io;
    wxDocManagerEx* manager = nullptr;
    ktFrame* frame = nullptr;
    wxString folder;

    Program()
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        UseProgramResources();
        InstallXMLDOMReader();
        StartOutput();
        StartExport();
        StartModes();
        StartOutputWindows();
        RegisterSnapshotIO(&io);
        RegisterFileReader(&io);
        RegisterFileWriter(&io);
        manager = new wxDocManagerEx(0, true);
        manager->SetMaxDocsOpen(1000);
        RegisterDocumentTemplates(*manager, false);
        frame = new ktFrame(manager, nullptr, "Plimsy", wxDefaultPosition, wxSize(kWidth + 300, kHeight + 200));
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        folder = app_benchmark::MakeScratchFolder();
    }

    // Every document closed without asking, the frame and the scratch folder gone.
    void Close()
    {
        for (wxDocument* open : manager->GetDocumentsVector())
            open->Modify(false);
        manager->CloseDocuments(true);
        wxTheApp->SetTopWindow(nullptr);
        delete frame;
        delete manager;
        wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
        RegisterSnapshotIO(nullptr);
        RegisterFileReader(nullptr);
        RegisterFileWriter(nullptr);
    }

    // A copy of the figure file in the scratch folder: saving writes over it.
    wxString CopyOf(int objects, const wxString& stem) const
    {
        const wxString path = folder + "/" + stem + wxString::Format("-%d.pz", objects);
        return wxCopyFile(FigureFile(objects), path, true) ? path : wxString();
    }
};

Program& TheProgram()
{
    static Program* program = new Program;
    return *program;
}

// The times of one benchmark's events; the median and 95th percentile go to its counters.
class Samples
{
public:
    void Add(Clock::duration taken) { millis_.push_back(std::chrono::duration<double, std::milli>(taken).count()); }
    void Report(benchmark::State& state)
    {
        if (millis_.empty())
            return;
        std::sort(millis_.begin(), millis_.end());
        const auto at = [this](double share) {
            const std::size_t index = static_cast<std::size_t>(share * static_cast<double>(millis_.size() - 1) + 0.5);
            return millis_[index];
        };
        state.counters["p50_ms"] = at(0.5);
        state.counters["p95_ms"] = at(0.95);
    }

private:
    std::vector<double> millis_;
};

// One event timed as the benchmark's iteration and kept among the samples.
void TimeEvent(benchmark::State& state, Samples& samples, const std::function<void()>& event)
{
    const Clock::time_point start = Clock::now();
    event();
    const Clock::duration taken = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(taken).count());
    samples.Add(taken);
}

// A figure opened in the frame: its document, view and a paint surface of the canvas's size.
struct OpenFigure
{
    ktDoc* document = nullptr;
    ktDrawView* view = nullptr;
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    std::size_t items = 0;

    explicit OpenFigure(const wxString& path)
    {
        smooth.SetUnderlyingDC(&memory);
        document = dynamic_cast<ktDoc*>(TheProgram().manager->CreateDocument(path, wxDOC_SILENT));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        if (!view)
            return;
        view_benchmark::SizeCanvas(*view->GetCanvas(), wxSize(kWidth, kHeight));
        items = document->GetItemSet()->GetCount();
        view->ReturnToSelectMode();
    }

    ~OpenFigure()
    {
        if (!document)
            return;
        document->Modify(false);
        document->DeleteAllViews();
    }

    OpenFigure(const OpenFigure&) = delete;
    OpenFigure& operator=(const OpenFigure&) = delete;

    // The canvas's paint as its paint handler makes it.
    void Paint()
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        view->GetCanvas()->Render(&smooth, true, true);
    }

    // An event as the canvas gets it from the toolkit, then what the toolkit does before the
    // next paint: the queued events and an idle step.
    void Send(wxEvent& event)
    {
        ktCanvas* canvas = view->GetCanvas();
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    void Settle()
    {
        if (wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
        wxIdleEvent idle;
        Send(idle);
    }
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(leftDown);
        Send(event);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view->GetCanvas());
        TheProgram().frame->GetEventHandler()->ProcessEvent(event);
    }

    // The first point of cell k of the generated figure, in pixels.
    wxPoint CellPoint(int cell, int which) const
    {
        constexpr double offsets[4][2] = {{0.0, 0.0}, {2.0, 0.0}, {3.0, 1.5}, {4.0, 2.0}};
        const double x = (cell % 25) * 7.0 + offsets[which][0];
        const double y = (cell / 25) * 4.0 + offsets[which][1];
        return view->GetZoom()->WorldToScreenPixel(s_point(x, y));
    }
};

// The figure of each size opened once, the first paint done; kept to the end of the run and
// closed before the frame goes.
std::map<int, std::unique_ptr<OpenFigure>>& Figures()
{
    static std::map<int, std::unique_ptr<OpenFigure>> figures;
    return figures;
}

OpenFigure* Figure(int objects)
{
    std::unique_ptr<OpenFigure>& figure = Figures()[objects];
    if (!figure)
    {
        figure = std::make_unique<OpenFigure>(TheProgram().CopyOf(objects, "shared"));
        if (figure->view)
            figure->Paint();
    }
    return figure->view ? figure.get() : nullptr;
}

OpenFigure* Ready(benchmark::State& state)
{
    OpenFigure* figure = Figure(static_cast<int>(state.range(0)));
    if (!figure)
    {
        state.SkipWithError("the figure did not open");
        return nullptr;
    }
    // The frame's menu commands (Undo, Redo) go to the active view's document, as when the
    // user brings its page to the front.
    figure->view->Activate(true);
    return figure;
}

void Finish(benchmark::State& state, Samples& samples, const OpenFigure* figure)
{
    samples.Report(state);
    if (figure)
        state.counters["items"] = static_cast<double>(figure->items);
}

void OpenFile(benchmark::State& state)
{
    const wxString path = TheProgram().CopyOf(static_cast<int>(state.range(0)), "open");
    Samples samples;
    std::size_t items = 0;
    for (auto _ : state)
    {
        std::unique_ptr<OpenFigure> figure;
        TimeEvent(state, samples, [&] { figure = std::make_unique<OpenFigure>(path); });
        if (!figure->view)
        {
            state.SkipWithError("the figure did not open");
            break;
        }
        items = figure->items;
    }
    samples.Report(state);
    state.counters["items"] = static_cast<double>(items);
}

// The first paint after the file opened, each on a fresh open.
void FirstPaint(benchmark::State& state)
{
    const wxString path = TheProgram().CopyOf(static_cast<int>(state.range(0)), "first");
    Samples samples;
    std::size_t items = 0;
    for (auto _ : state)
    {
        OpenFigure figure(path);
        if (!figure.view)
        {
            state.SkipWithError("the figure did not open");
            break;
        }
        TimeEvent(state, samples, [&] { figure.Paint(); });
        items = figure.items;
    }
    samples.Report(state);
    state.counters["items"] = static_cast<double>(items);
}

void SaveFile(benchmark::State& state)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    const wxString path = TheProgram().folder + wxString::Format("/saved-%d.pz", static_cast<int>(state.range(0)));
    Samples samples;
    for (auto _ : state)
        TimeEvent(state, samples, [&] {
            if (!figure->document->OnSaveDocument(path))
                state.SkipWithError("the save failed");
        });
    Finish(state, samples, figure);
}

// Events of one kind sent to the canvas by turns, the even steps' and the odd ones', each
// with its paint.
void AlternatingEvents(benchmark::State& state, const std::function<std::unique_ptr<wxEvent>(bool even)>& make)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    Samples samples;
    int step = 0;
    for (auto _ : state)
        TimeEvent(state, samples, [&] {
            const std::unique_ptr<wxEvent> event = make(step++ % 2 == 0);
            figure->Send(*event);
            figure->Settle();
            figure->Paint();
        });
    Finish(state, samples, figure);
}

// One scroll step down and back up by turns.
void Pan(benchmark::State& state)
{
    AlternatingEvents(state, [](bool even) {
        return std::make_unique<wxScrollWinEvent>(even ? wxEVT_SCROLLWIN_LINEDOWN : wxEVT_SCROLLWIN_LINEUP, 0,
                                                  wxVERTICAL);
    });
}

// One wheel notch in and one out by turns, over the middle of the canvas.
void ZoomStep(benchmark::State& state)
{
    AlternatingEvents(state, [](bool even) {
        auto wheel = std::make_unique<wxMouseEvent>(wxEVT_MOUSEWHEEL);
        wheel->SetPosition(wxPoint(kWidth / 2, kHeight / 2));
        wheel->m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        wheel->m_wheelDelta = 120;
        wheel->m_wheelRotation = even ? 120 : -120;
        return wheel;
    });
}

// A press on the point and a motion past the threshold: the selection mode hands over to its
// drag mode; then motions 4 pixels right and back by turns, each with the idle step that
// applies it and the paint; the release ends the drag's one undo step.
void DragMotions(benchmark::State& state, OpenFigure& figure, const wxPoint& pointer)
{
    Samples samples;
    figure.Mouse(wxEVT_LEFT_DOWN, pointer, true);
    figure.Mouse(wxEVT_MOTION, pointer + wxPoint(4, 0), true);
    figure.Settle();
    if (!std::dynamic_pointer_cast<ktDrawView::DragMode>(figure.view->GetMode()))
    {
        state.SkipWithError("the press did not start a drag");
        figure.Mouse(wxEVT_LEFT_UP, pointer, false);
        figure.view->ReleaseMouse(true);
        figure.view->ReturnToSelectMode();
        return;
    }
    int step = 0;
    for (auto _ : state)
        TimeEvent(state, samples, [&] {
            figure.Mouse(wxEVT_MOTION, pointer + wxPoint(step++ % 2 == 0 ? 0 : 4, 0), true);
            figure.Settle();
            figure.Paint();
        });
    figure.Mouse(wxEVT_LEFT_UP, pointer, false);
    figure.Settle();
    figure.view->ReleaseMouse(true);
    figure.view->ReturnToSelectMode();
    Finish(state, samples, &figure);
}

// The cell whose fourth point (free, the rim of its cell's circle) lies nearest the middle of
// the canvas: the part of the figure a user sees after opening it.
int MiddleCell(const OpenFigure& figure)
{
    const int cells = static_cast<int>(figure.items / 10);
    const wxPoint middle(kWidth / 2, kHeight / 2);
    int best = 0;
    long nearest = -1;
    for (int cell = 0; cell < cells; ++cell)
    {
        const wxPoint at = figure.CellPoint(cell, 3) - middle;
        const long distance = static_cast<long>(at.x) * at.x + static_cast<long>(at.y) * at.y;
        if (nearest < 0 || distance < nearest)
        {
            nearest = distance;
            best = cell;
        }
    }
    return best;
}

wxPoint MiddlePoint(const OpenFigure& figure)
{
    return figure.CellPoint(MiddleCell(figure), 3);
}

void DragFreePoint(benchmark::State& state)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    figure->document->ClearSelection();
    DragMotions(state, *figure, MiddlePoint(*figure));
    figure->document->ClearSelection();
}

void DragWholeFigure(benchmark::State& state)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    figure->Command(XRCID("EDIT_SELECT_ALL"));
    figure->Settle();
    if (figure->document->GetSelectionCount() < figure->items / 2)
    {
        state.SkipWithError("select all selected too little");
        return;
    }
    DragMotions(state, *figure, MiddlePoint(*figure));
    figure->document->ClearSelection();
}

// A band from empty space left of the figure growing and shrinking over its first cells: each
// motion changes the selection live.
void RubberBand(benchmark::State& state)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    figure->document->ClearSelection();
    const int cell = MiddleCell(*figure);
    const wxPoint start = figure->CellPoint(cell, 0) - wxPoint(15, 15);
    const wxPoint far = figure->CellPoint(cell, 3);
    figure->Mouse(wxEVT_LEFT_DOWN, start, true);
    figure->Settle();
    Samples samples;
    int step = 0;
    std::size_t selected = 0;
    for (auto _ : state)
        TimeEvent(state, samples, [&] {
            figure->Mouse(wxEVT_MOTION, step++ % 2 == 0 ? far + wxPoint(10, 10) : start + wxPoint(6, 6), true);
            figure->Settle();
            figure->Paint();
            selected = std::max(selected, figure->document->GetSelectionCount());
        });
    if (selected == 0)
        state.SkipWithError("the band selected nothing");
    figure->Mouse(wxEVT_LEFT_UP, start + wxPoint(6, 6), false);
    figure->Settle();
    figure->view->ReleaseMouse(true);
    figure->document->ClearSelection();
    Finish(state, samples, figure);
}

// One drag of the free point (press, a motion, release) made untimed; then Undo and Redo of it
// by turns, each through the frame's menu command, with its paint.
void UndoRedoDrag(benchmark::State& state, bool timeUndo)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    figure->document->ClearSelection();
    const wxPoint pointer = MiddlePoint(*figure);
    figure->Mouse(wxEVT_LEFT_DOWN, pointer, true);
    figure->Mouse(wxEVT_MOTION, pointer + wxPoint(8, 4), true);
    figure->Settle();
    figure->Mouse(wxEVT_MOTION, pointer + wxPoint(12, 6), true);
    figure->Settle();
    figure->Mouse(wxEVT_LEFT_UP, pointer + wxPoint(12, 6), false);
    figure->Settle();
    figure->view->ReleaseMouse(true);
    wxCommandProcessor* processor = figure->document->GetCommandProcessor();
    if (!processor || !processor->CanUndo())
    {
        state.SkipWithError("the drag left no undo step");
        return;
    }
    Samples samples;
    const auto step = [&](int id) {
        figure->Command(id);
        figure->Settle();
        figure->Paint();
    };
    for (auto _ : state)
    {
        if (timeUndo)
        {
            TimeEvent(state, samples, [&] { step(wxID_UNDO); });
            step(wxID_REDO);
        }
        else
        {
            step(wxID_UNDO);
            TimeEvent(state, samples, [&] { step(wxID_REDO); });
        }
    }
    if (processor->CanRedo())
        state.SkipWithError("undo and redo did not pair up");
    Finish(state, samples, figure);
}

void UndoDrag(benchmark::State& state)
{
    UndoRedoDrag(state, true);
}

void RedoDrag(benchmark::State& state)
{
    UndoRedoDrag(state, false);
}

// The distance constraint of the middle cell given 2.5 and 2 by turns, as the value editor
// commits it on Enter, and the paint.
void TypeConstraintValue(benchmark::State& state)
{
    OpenFigure* figure = Ready(state);
    if (!figure)
        return;
    struct Finder : ktItemVisitor
    {
        std::vector<std::weak_ptr<ktItem>> found;
        void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
        {
            if (dynamic_cast<ktDistanceConstraint*>(&item))
                found.push_back(handle);
        }
    } finder;
    figure->document->VisitItems(finder, ktDoc::VisitOrder::Drawing);
    if (finder.found.empty())
    {
        state.SkipWithError("no distance constraint");
        return;
    }
    const std::weak_ptr<ktItem> constraint =
        finder.found[std::min<std::size_t>(finder.found.size() - 1, static_cast<std::size_t>(MiddleCell(*figure)))];
    Samples samples;
    int step = 0;
    for (auto _ : state)
        TimeEvent(state, samples, [&] {
            const ktValue value(SymExpression(SymScalar(KRReal(step++ % 2 == 0 ? 2.5 : 2.0))), 0);
            if (!figure->document->SetItemValue(constraint, value, -1, true))
                state.SkipWithError("the value was refused");
            figure->Settle();
            figure->Paint();
        });
    Finish(state, samples, figure);
}

// The sizes, with repetitions that keep a row of 5,000 objects within a minute or so.
void Sizes(benchmark::internal::Benchmark* bench, int events, int eventsAtLargest)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
    bench->Arg(100)->Iterations(events);
    bench->Arg(1000)->Iterations(events);
    bench->Arg(5000)->Iterations(eventsAtLargest);
}

constexpr int kEvents = 60;
constexpr int kEventsAtLargest = 30;
constexpr int kFiles = 8;

BENCHMARK(OpenFile)->Apply([](auto* b) { Sizes(b, kFiles, kFiles); });
BENCHMARK(FirstPaint)->Apply([](auto* b) { Sizes(b, kFiles, kFiles); });
BENCHMARK(SaveFile)->Apply([](auto* b) { Sizes(b, kFiles, kFiles); });
BENCHMARK(Pan)->Apply([](auto* b) { Sizes(b, kEvents, kEventsAtLargest); });
BENCHMARK(ZoomStep)->Apply([](auto* b) { Sizes(b, kEvents, kEventsAtLargest); });
BENCHMARK(DragFreePoint)->Apply([](auto* b) { Sizes(b, kEvents, kEventsAtLargest); });
BENCHMARK(DragWholeFigure)->Apply([](auto* b) { Sizes(b, kEvents, kEventsAtLargest); });
BENCHMARK(RubberBand)->Apply([](auto* b) { Sizes(b, kEvents, kEventsAtLargest); });
BENCHMARK(UndoDrag)->Apply([](auto* b) { Sizes(b, kEvents / 2, kEventsAtLargest / 2); });
BENCHMARK(RedoDrag)->Apply([](auto* b) { Sizes(b, kEvents / 2, kEventsAtLargest / 2); });
BENCHMARK(TypeConstraintValue)->Apply([](auto* b) { Sizes(b, kEvents / 2, kEventsAtLargest / 2); });
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    return toolkit_benchmark::Run(argc, argv, nullptr, [] {
        Figures().clear();
        TheProgram().Close();
        delete wxXmlResourceEx::Set(nullptr);
        FreeDefaultDisplayProperties();
    });
}
