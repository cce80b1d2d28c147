// The members of ktDrawView that complete the command table: the rows no feature group holds
// (stopping the evaluations, the axes and grid switches, the constraints' unfreeing rule, the
// figure library's save and browse entries) and the folding of a command two groups both added.

#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"

#include <cstring>

namespace file_ktDrawViewCommandRules
{
struct Row
{
    const char* command;
    int events;
    ktDrawView::CommandHandler handler;
    ktDrawView::UpdateRule update;
};

const Row kRows[] = {
    {"CALC_STOP", ktDrawView::MenuCommand, &ktDrawView::OnStopCalculation, nullptr},
    {"VIEW_AXES", ktDrawView::MenuCommand, &ktDrawView::OnToggleAxesCommand, &ktDrawView::OnUpdateAxes},
    {"VIEW_GRID", ktDrawView::MenuCommand, &ktDrawView::OnToggleGridCommand, &ktDrawView::OnUpdateGrid},
    {"VIEW_TOGGLE_GRID", ktDrawView::MenuCommand, &ktDrawView::OnCycleAxesAndGridCommand, nullptr},
    {"EDIT_UNFREE_CONSTRAINT", ktDrawView::MenuCommand, nullptr, &ktDrawView::OnUpdateUnfreeConstraint},
    {"TEST_SAVE_TO_DB", ktDrawView::MenuCommand, &ktDrawView::IgnoreEvent, nullptr},
    {"TEST_LOAD_FROM_DB", ktDrawView::MenuCommand, &ktDrawView::IgnoreEvent, nullptr},
    {"TEST_EDIT_FIGURE_CATEGORIES", ktDrawView::MenuCommand, &ktDrawView::IgnoreEvent, nullptr},
    {"FILE_SAVE_FIGURE_TO_DB", ktDrawView::MenuCommand, &ktDrawView::OnSaveFigureToLibrary,
     &ktDrawView::OnUpdateSaveFigureToLibrary},
    {"TEST_SAVE_FIGURE_TO_DB", ktDrawView::MenuCommand, &ktDrawView::OnSaveFigureToLibrary,
     &ktDrawView::OnUpdateSaveFigureToLibrary},
    {"TEST_LOAD_FIGURE_FROM_DB", ktDrawView::MenuCommand, &ktDrawView::OnBrowseFigureLibrary,
     &ktDrawView::OnUpdateFigureLibrary},
    {"TEST_LOAD_FIGURE_FROM_ORBEX", ktDrawView::MenuCommand, &ktDrawView::OnBrowseFigureGallery,
     &ktDrawView::OnUpdateFigureLibrary},
};

bool SameCommand(const ktDrawView::CommandEntry& a, const ktDrawView::CommandEntry& b)
{
    if (a.command || b.command)
        return a.command && b.command && std::strcmp(a.command, b.command) == 0;
    return a.stockId == b.stockId;
}

// Two entries of one command become one when they do not both bring a handler or both a
// rule; a real clash stays two entries, so that the table's tests show it.
void FoldDuplicates(std::vector<ktDrawView::CommandEntry>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size();)
        {
            ktDrawView::CommandEntry& first = list[i];
            const ktDrawView::CommandEntry& second = list[j];
            const bool clash = (first.handler && second.handler) || (first.update && second.update);
            if (!SameCommand(first, second) || clash)
            {
                ++j;
                continue;
            }
            if (second.handler)
            {
                first.handler = second.handler;
                first.events = second.events;
            }
            if (second.update)
                first.update = second.update;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
        }
}
} // namespace file_ktDrawViewCommandRules

void ktDrawView::AddCatalogueCommands(std::vector<CommandEntry>& list)
{
    namespace rules = file_ktDrawViewCommandRules;
    for (const rules::Row& row : rules::kRows)
    {
        CommandEntry* existing = nullptr;
        for (CommandEntry& entry : list)
            if (entry.command && std::strcmp(entry.command, row.command) == 0)
                existing = &entry;
        if (!existing)
        {
            list.push_back(CommandEntry{row.command, 0, row.events, row.handler, row.update});
            continue;
        }
        if (!existing->handler && row.handler)
        {
            existing->handler = row.handler;
            existing->events = row.events;
        }
        if (!existing->update && row.update)
            existing->update = row.update;
    }
    rules::FoldDuplicates(list);
}

void ktDrawView::OnStopCalculation(wxCommandEvent&)
{
    ktBackgroundEvaluate::CancelAll();
}

void ktDrawView::OnToggleAxesCommand(wxCommandEvent&)
{
    ToggleAxes();
}

void ktDrawView::OnToggleGridCommand(wxCommandEvent&)
{
    ToggleGrid();
}

void ktDrawView::OnCycleAxesAndGridCommand(wxCommandEvent&)
{
    CycleAxesAndGrid();
}

void ktDrawView::OnUpdateAxes(wxUpdateUIEvent& event)
{
    event.Check(GetAxesVisible());
    event.Enable(!toolsDisabled_);
}

void ktDrawView::OnUpdateGrid(wxUpdateUIEvent& event)
{
    event.Check(GetGridVisible());
    event.Enable(!toolsDisabled_);
}

void ktDrawView::OnUpdateUnfreeConstraint(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    event.Enable(document && document->GetSelectionSet().Contains(ktSelectionCode::AllUnlockedConstraints));
}

void ktDrawView::IgnoreEvent(wxCommandEvent&) {}

void ktDrawView::OnUpdateFigureLibrary(wxUpdateUIEvent& event)
{
    event.Enable(GetDoc() && GetFigureLibraryFactory());
}

void ktDrawView::OnUpdateSaveFigureToLibrary(wxUpdateUIEvent& event)
{
    const ktFigureLibraryFactory* factory = GetFigureLibraryFactory();
    event.Enable(GetDoc() && factory && factory->OffersSave());
}

// Each figure-library command runs its dialog when the library offers one; reached while its
// entry would be shown disabled, it tells the user it is not available.
void ktDrawView::OnSaveFigureToLibrary(wxCommandEvent&)
{
    ktFigureLibraryFactory* factory = GetFigureLibraryFactory();
    if (!GetDoc())
        return;
    if (const std::unique_ptr<ktFigureLibraryDialog> dialog = factory ? factory->CreateSave(*this) : nullptr)
        dialog->Run();
    else
        NotifyCommandUnavailable();
}

void ktDrawView::OnBrowseFigureLibrary(wxCommandEvent&)
{
    ktFigureLibraryFactory* factory = GetFigureLibraryFactory();
    if (!GetDoc())
        return;
    if (const std::unique_ptr<ktFigureLibraryDialog> dialog = factory ? factory->CreateBrowser(*this, false) : nullptr)
        dialog->Run();
    else
        NotifyCommandUnavailable();
}

void ktDrawView::OnBrowseFigureGallery(wxCommandEvent&)
{
    ktFigureLibraryFactory* factory = GetFigureLibraryFactory();
    if (!GetDoc())
        return;
    if (const std::unique_ptr<ktFigureLibraryDialog> dialog = factory ? factory->CreateBrowser(*this, true) : nullptr)
        dialog->Run();
    else
        NotifyCommandUnavailable();
}
