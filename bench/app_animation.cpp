// One animation step of the variables panel in the shown main frame, on the X server the
// benchmark runs under (cmake/with-xvfb): the variable's value set from the elapsed time, the
// figure solved again with it and the window repainted. The figure is 100 points of the
// document in a chain, each at the distance a from the one before, the first fixed. Goal:
// under 16.7 ms, so that an animation keeps the screen's frame rate.
#include "app/shell/DocumentTemplates.h"
#include "app/shell/ProgramLayouts.h"
#include "app/shell/ktFrame.h"
#include "app/shell/ktToolPanelVariables.h"
#include "bench/ProgramResourcesStart.h"
#include "bench/ToolkitBenchmark.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphFlags.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/filename.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kPoints = 100;

void BM_AnimationStep(benchmark::State& state)
{
    app_benchmark::UseProgramResources();

    std::vector<std::string> log;
    RecordingModeFactory modes(log);
    CountingOutputWindowFactory outputs;
    auto* manager = new wxDocManagerEx(0, true);
    RegisterDocumentTemplates(*manager, false);
    auto* frame = new ktFrame(manager, nullptr, "Plimsy", wxDefaultPosition, wxSize(1024, 768));
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    auto* document = dynamic_cast<ktDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW));
    if (!document)
    {
        state.SkipWithError("no document");
        return;
    }

    // The chain: each point at distance a from the one before.
    Corvane* engine = document->GetEngine();
    KRGObject previous;
    for (int k = 0; k < kPoints; ++k)
    {
        const std::shared_ptr<ktItem> point =
            document->AddPoint(s_point(k % 10 * 1.0, k / 10 * 1.0 + 0.1 * (k % 3)), KRReal(0.0)).lock();
        const KRGObject object = point ? point->GetEngineObject() : KRGObject();
        if (!object)
        {
            state.SkipWithError("a point was not made");
            return;
        }
        if (previous)
            engine->AddDistance(previous, object, algebra_building::Var(L"a", 1.0));
        else
            object->anchor_flags = anchor_flag::Fixed;
        previous = object;
    }
    engine->ResolveConstraints();
    ktVariable& a = document->GetVariableContainer().FindVariable(L"a");
    a.minimum = KRReal(0.5);
    a.maximum = KRReal(1.5);
    a.animationMode = 3;
    document->GetVariableContainer().Apply(L"a");

    auto* panel = dynamic_cast<ktToolPanelVariables*>(frame->GetToolPanel("wxID_PANEL_VARIABLES_AUI"));
    long long now = 0;
    panel->SetClock([&now] { return now; });
    ktToolPanelUpdate update;
    update.kind = ktToolPanelUpdate::VariablesChanged;
    update.argument = static_cast<const ktDoc*>(document);
    frame->UpdateToolPanel("wxID_PANEL_VARIABLES_AUI", update);
    panel->SelectVariable("a");
    panel->SetAnimationState(ktToolPanelVariables::Playing);
    for (auto _ : state)
    {
        now += 16;
        panel->AnimationStep();
        frame->Update();
    }
    state.counters["a"] = document->GetVariableContainer().FindVariable(L"a").value.CachedValue().value;
    document->Modify(false);
    manager->CloseDocuments(true);
    wxTheApp->SetTopWindow(previousTop);
    delete frame;
    delete manager;
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double step = reporter.Time("BM_AnimationStep");
        if (step >= 0)
            std::printf("one animation step of a %d-point figure %.2f ms (goal 16.7 ms)\n", kPoints, step);
        delete wxXmlResourceEx::Set(nullptr);
        FreeDefaultDisplayProperties();
    });
}
