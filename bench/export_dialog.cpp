// Building the export settings dialog's pages for a large figure: 500 variables and 500
// measured outputs, each a row with its sub-rows, appended to the dialog's frozen grid. Set
// against the same rows appended to a bare property grid of the same size, the printed share
// is what the dialog adds to the grid's own cost (the document's queries, the stored choices,
// the row classes). The dialog opens once per export: the goal is under 1 s.

#include "document/model/ktAppletSettings.h"
#include "document/model/ktDoc.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "output/export/ktExportDialog.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ExportVariables.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/dialog.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kVariables = 500;
constexpr int kOutputs = 500;

struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        export_benchmark::AddCoordinateVariables(*document, kVariables);
        // A chain of points, each measured from the one before.
        std::weak_ptr<ktItem> last = document->AddPoint(s_point(0, 5), KRReal(0.0));
        for (int k = 1; k <= kOutputs; ++k)
        {
            const std::weak_ptr<ktItem> next = document->AddPoint(s_point(k, 5 + k % 3), KRReal(0.0));
            document->AddDistanceMeasure(last.lock(), next.lock(), ktValueMode::Real, nullptr, nullptr, false);
            last = next;
        }
    }
};

// The base sequence's pages, without a settings page of its own.
class PagesDialog : public ktExportDialog
{
public:
    using ktExportDialog::ktExportDialog;
    wxString GetDialogTitle() const override { return "Export"; }
    wxString GetSettingsKeyPrefix() const override { return "JavaDialog"; }

    // The rows the dialog shows: categories, rows and sub-rows.
    int Build()
    {
        grid_->Freeze();
        BuildInputsPage();
        BuildOutputsPage();
        grid_->Thaw();
        int rows = 0;
        for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            ++rows;
        return rows;
    }
};

void BuildExportDialogPages(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    int rows = 0;
    for (auto _ : state)
    {
        ktAppletSettings settings;
        PagesDialog dialog(scene->frame, *scene->view, settings, "Export");
        rows = dialog.Build();
    }
    // 2 categories, 500 variables with 4 sub-rows each, 500 outputs with 3 each.
    if (rows != 2 + 5 * kVariables + 4 * kOutputs)
        state.SkipWithError("the figure did not give 500 variables and 500 outputs");
    state.counters["rows"] = rows;
}
BENCHMARK(BuildExportDialogPages)->Unit(benchmark::kMillisecond);

// The same rows as plain toolkit properties in a bare grid of the dialog's size.
void BuildBareGridRows(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    const wxPGChoices& uiTypes = ktExportDialog::VariableChoices(false);
    const wxPGChoices& timers = ktExportDialog::TimerStyleChoices();
    wxPGChoices outputTypes;
    outputTypes.Add("Plain Text", 11);
    outputTypes.Add("Show/Hide Button", 12);
    // The choices are shared, as the dialog's rows share theirs.
    const auto row = [](wxPropertyGrid& grid, const wxString& name, bool timer, wxPGChoices types,
                        wxPGChoices timerList) {
        wxPGProperty* parent = grid.Append(new wxStringProperty(name, name));
        wxPGProperty* show = grid.AppendIn(parent, new wxBoolProperty("Show in Export", wxPG_LABEL, true));
        show->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        grid.AppendIn(parent, new wxStringProperty("Label", wxPG_LABEL, name));
        grid.AppendIn(parent, new wxEnumProperty("UI Type", wxPG_LABEL, types, types.GetValue(0)));
        if (timer)
            grid.AppendIn(parent, new wxEnumProperty("Timer Style", wxPG_LABEL, timerList, timerList.GetValue(0)));
    };
    for (auto _ : state)
    {
        wxDialog dialog(scene->frame, wxID_ANY, "Export");
        auto* grid = new wxPropertyGrid(&dialog, wxID_ANY, wxDefaultPosition, wxSize(400, 400), 0, "wxPropertyGrid");
        grid->Freeze();
        grid->Append(new wxPropertyCategory("Inputs"));
        for (int k = 0; k < kVariables; ++k)
            row(*grid, wxString::Format("v%d", k), true, uiTypes, timers);
        grid->Append(new wxPropertyCategory("Outputs"));
        for (int k = 0; k < kOutputs; ++k)
            row(*grid, wxString::Format("d%d", k), false, outputTypes, timers);
        grid->Thaw();
    }
}
BENCHMARK(BuildBareGridRows)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double dialog = reporter.Time("BuildExportDialogPages");
        const double bare = reporter.Time("BuildBareGridRows");
        if (dialog > 0)
            std::printf("export dialog pages, %d variables and %d outputs: %.1f ms (goal 1000 ms)\n", kVariables,
                        kOutputs, dialog);
        if (dialog > 0 && bare > 0)
            std::printf("the same rows in a bare grid: %.1f ms; the dialog takes %.2f times as long\n", bare,
                        dialog / bare);
    });
}
