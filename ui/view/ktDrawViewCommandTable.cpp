// The members of ktDrawView that hold the view's one command table, bind it, and decide the
// commands' enabled and checked states.

#include "document/items/ktCongruence.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktTransform.h"
#include "document/model/ktCommandAvailability.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "ui/toolkit/awxButton.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktImageExportDialogRunner.h"
#include "ui/view/ktModeFactory.h"

#include <wx/anybutton.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <set>
#include <string>

namespace file_ktDrawViewCommandTable
{
// The tool command each mode kind checks; kinds not listed check none.
struct ModeCommand
{
    int kind;
    const char* command;
};

constexpr ModeCommand kModeCommands[] = {
    {0, "EDIT_SELECT_MODE"},
    {1, "EDIT_SELECT_MODE"},
    {3, "EDIT_DRAG_GRID_MODE"},
    {4, "DRAW_POINT_MODE"},
    {5, "DRAW_LINE_SEGMENT_MODE"},
    {6, "DRAW_LINE_INFINITE_MODE"},
    {7, "DRAW_POLYGON_MODE"},
    {8, "DRAW_LINE_VECTOR_MODE"},
    {9, "DRAW_CIRCLE_MODE"},
    {10, "DRAW_ELLIPSE_MODE"},
    {11, "DRAW_HYPERBOLA_MODE"},
    {12, "DRAW_PARABOLA_MODE"},
    {13, "DRAW_CURVE_APPROXIMATION"},
    {22, "VIEW_TOGGLE_SHOW"},
    {23, "DRAW_TEXT_MODE"},
    {24, "DRAW_EXPRESSION_MODE"},
    {25, "DRAW_EXPRESSION_ANNOTATION_MODE"},
    {30, "VIEW_PAN_MODE"},
    {32, "DRAW_PICTURE_MODE"},
    {33, "DRAW_PLOT_MODE"},
    {34, "DRAW_TABLE_MODE"},
    {37, "DRAW_ARC"},
    {39, "DRAW_NGON_MODE"},
};

const char* const kToolCommands[] = {
    "EDIT_SELECT_MODE",       "DRAW_POINT_MODE",       "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE",
    "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE",     "DRAW_NGON_MODE",         "DRAW_POLYGON_MODE",
    "DRAW_ELLIPSE_MODE",      "DRAW_PARABOLA_MODE",    "DRAW_HYPERBOLA_MODE",    "DRAW_TEXT_MODE",
    "DRAW_PICTURE_MODE",      "DRAW_PLOT_MODE",        "DRAW_TABLE_MODE",        "DRAW_EXPRESSION_MODE",
    "DRAW_EXPRESSION_ANNOTATION_MODE", "DRAW_FUNCTION", "DRAW_CURVE_APPROXIMATION", "DRAW_ARC",
    "EDIT_DRAG_GRID_MODE",    "VIEW_PAN_MODE",
};

const char* const kCopyAsCommands[] = {
    "COPY_CONTENT_MATHML", "COPY_PRESENTATION_MATHML", "COPY_TEX_WIKIPEDIA", "COPY_TEX_STANDALONE",
    "COPY_TEX_INLINE",     "COPY_DERIVE_INPUT",        "COPY_MAPLE_INPUT",   "COPY_MATHEMATICA_INPUT",
    "COPY_MUPAD_INPUT",    "COPY_MAXIMA_INPUT",        "COPY_NSPIRE_INPUT",  "COPY_STRING_INPUT",
    "COPY_C",              "COPY_CPP",                 "COPY_JAVA",          "COPY_JAVASCRIPT",
    "COPY_ACTIONSCRIPT",   "COPY_CSHARP",              "COPY_LUA",           "COPY_VBA",
    "COPY_VB_DOTNET",      "COPY_MATLAB",              "COPY_MATHEMATICA_APPLET",
};

// The entries that are always offered; the save entries are not among them: the document
// manager decides those.
const char* const kAlwaysEnabledCommands[] = {
    "FILE_EXPORT_EMF",          "FILE_EXPORT_SVG",
    "FILE_EXPORT_EPS",           "FILE_EXPORT_JAVA_APPLET",  "FILE_EXPORT_JAVASCRIPT",
    "FILE_EXPORT_LUA",           "FILE_EXPORT_WIDGET",       "FILE_EXPORT_HTML",
    "VIEW_TOGGLE_GRID",          "VIEW_TOGGLE_MARKUP",       "VIEW_ZOOM_IN",
    "VIEW_ZOOM_OUT",             "VIEW_ZOOM_FIT",            "VIEW_ZOOM_PAGE",
    "VIEW_ZOOM_SELECTION",       "GEOMETRY_SCALE_UP",        "GEOMETRY_SCALE_DOWN",
    "GEOMETRY_SCALE_FIT",        "GEOMETRY_SCALE_PAGE",      "GEOMETRY_SCALE_SELECTION",
    "EDIT_SELECT_ALL",           "EDIT_SELECT_ALL_LABELS",   "EDIT_SELECT_ALL_POINTS",
    "EDIT_SELECT_ALL_CONSTRAINTS", "EDIT_SELECT_ALL_MEASUREMENTS", "EDIT_SELECT_ALL_ANNOTATIONS",
    "EDIT_CLEAR_SELECTION",      "EDIT_COPY_DRAWING",        "EDIT_SETTINGS",
};

const int kAlwaysEnabledStockIds[] = {wxID_PRINT_SETUP, wxID_PREVIEW, wxID_PRINT, wxID_COPY, wxID_PASTE};

const char* const kCursorCommands[] = {
    "CURSOR_UP",       "CURSOR_DOWN",       "CURSOR_LEFT",       "CURSOR_RIGHT",
    "CURSOR_UP_SHIFT", "CURSOR_DOWN_SHIFT", "CURSOR_LEFT_SHIFT", "CURSOR_RIGHT_SHIFT",
};

constexpr int kLanguageEntries = 20;

// The calculations that stay disabled: their symbolic results are not offered.
const char* const kDisabledSymbolicCommands[] = {
    "CALC_ANGLE_SYMBOLIC",       "CALC_AREA_SYMBOLIC",
    "CALC_CIRCLE_RADIUS_SYMBOLIC", "CALC_COORDINATE_SYMBOLIC",
    "CALC_DIRECTION_SYMBOLIC",   "CALC_DISTANCE_SYMBOLIC",
    "CALC_EQUATION_IMPLICIT_SYMBOLIC", "CALC_EQUATION_PARAMETRIC_SYMBOLIC",
    "CALC_PERIMETER_SYMBOLIC",   "CALC_SLOPE_SYMBOLIC",
    "CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC",
};

// The item generators whose entries the selection enables: the calculations, annotations,
// constraints and constructions, the locus and the envelope.
// Only a command with a capability row: the prefix alone would give the rule to commands
// such as "CALC_CLOSE_OUTPUT_TAB", which it would then always disable.
bool FollowsAvailability(const std::string& command)
{
    if (!ktDrawView::HasCommandTest(command.c_str()))
        return false;
    for (const char* prefix : {"CALC_", "CREATE_", "CONSTRAIN_", "CONSTRUCT_"})
        if (command.rfind(prefix, 0) == 0)
            return true;
    return command == "DRAW_LOCUS" || command == "DRAW_ENVELOPE";
}

bool IsDisabledSymbolic(int id)
{
    static const std::set<int> ids = [] {
        std::set<int> made;
        for (const char* command : kDisabledSymbolicCommands)
            made.insert(wxXmlResource::GetXRCID(command));
        return made;
    }();
    return ids.count(id) != 0;
}

// The relations and transformations are never the selection a copy command is offered for.
bool IsRelation(const ktItem& item)
{
    return dynamic_cast<const ktPerpendicularConstraint*>(&item) || dynamic_cast<const ktTangency*>(&item) ||
           dynamic_cast<const ktParallelConstraint*>(&item) || dynamic_cast<const ktCongruenceConstraint*>(&item) ||
           dynamic_cast<const ktIncidence*>(&item) || dynamic_cast<const ktTransform*>(&item);
}

// Nor has an item without a result (an annotation, a mechanics input) a formula to copy: the
// copy would put nothing on the clipboard and say nothing.
bool HasNoCopyableResult(const ktItem& item)
{
    return item.GetResultCount() <= 0 || IsRelation(item);
}
} // namespace file_ktDrawViewCommandTable

void ktDrawView::MergeCommandEntry(std::vector<CommandEntry>& list, const CommandEntry& row)
{
    for (CommandEntry& entry : list)
        if ((row.command && entry.command && std::strcmp(entry.command, row.command) == 0) ||
            (!row.command && !entry.command && entry.stockId == row.stockId))
        {
            if (!entry.handler && row.handler)
            {
                entry.handler = row.handler;
                entry.events = row.events;
            }
            if (!entry.update)
                entry.update = row.update;
            return;
        }
    list.push_back(row);
}

const std::vector<ktDrawView::CommandEntry>& ktDrawView::GetCommandTable()
{
    namespace table = file_ktDrawViewCommandTable;
    static const std::vector<CommandEntry> entries = [] {
        std::vector<CommandEntry> list;
        const auto named = [&list](const char* command, int events, CommandHandler handler, UpdateRule update) {
            list.push_back(CommandEntry{command, 0, events, handler, update});
        };
        const auto stock = [&list](int id, int events, CommandHandler handler, UpdateRule update) {
            list.push_back(CommandEntry{nullptr, id, events, handler, update});
        };
        // A tool without a handler of its own yet is only enabled and checked here.
        const auto tool = [&named](const char* command, UpdateRule update) {
            int events = 0;
            CommandHandler handler = FindToolCommandHandler(command, &events);
            if (!handler)
                handler = FindZoomCommandHandler(command, &events);
            if (!handler)
                handler = FindExportCommandHandler(command, &events);
            if (!handler)
                handler = FindPrintCommandHandler(command, &events);
            named(command, events, handler, update);
        };
        for (const char* command : table::kToolCommands)
            tool(command, &ktDrawView::OnUpdateModeCommand);
        tool("MOVE_OR_PAN_MODE", &ktDrawView::OnUpdateMoveOrPan);
        for (const char* command : {"VIEW_BUTTON_ZOOM_IN", "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT",
                                    "VIEW_BUTTON_ZOOM_PAGE", "VIEW_BUTTON_ZOOM_SELECTION"})
            tool(command, &ktDrawView::OnUpdateZoomButton);
        named("EDIT_COPY_MARQUEE", 0, nullptr, &ktDrawView::OnUpdateCopyMarquee);
        for (const char* command : table::kCopyAsCommands)
            named(command, 0, nullptr, &ktDrawView::OnUpdateCopyFormat);
        named("VIEW_HIDE", MenuCommand, &ktDrawView::OnHide, &ktDrawView::OnUpdateHide);
        named("EDIT_DELETE", MenuCommand, &ktDrawView::OnDelete, &ktDrawView::OnUpdateEnabled);
        for (const char* command : table::kAlwaysEnabledCommands)
            tool(command, &ktDrawView::OnUpdateEnabled);
        // The bitmap export is offered while its dialog is there.
        tool("FILE_EXPORT_BITMAP", &ktDrawView::OnUpdateBitmapExport);
        // The animation export; when it is offered is the menu state's to say.
        tool("FILE_EXPORT_ANIM", nullptr);
        for (const int id : table::kAlwaysEnabledStockIds)
        {
            int events = 0;
            CommandHandler handler = FindPrintStockHandler(id, &events);
            stock(id, events, handler, &ktDrawView::OnUpdateEnabled);
        }
        // Cut's handler is the clipboard's row; its state is its own.
        stock(wxID_CUT, 0, nullptr, &ktDrawView::OnUpdateCut);
        stock(wxID_UNDO, MenuCommand | ButtonCommand, &ktDrawView::OnUndo, nullptr);
        for (const char* command : table::kCursorCommands)
            named(command, MenuCommand, &ktDrawView::OnCursorCommand, nullptr);
        // The language entries' names live as long as the program: the table keeps pointers.
        static std::vector<std::string> languages;
        if (languages.empty())
            for (int n = 1; n <= table::kLanguageEntries; ++n)
                languages.push_back((n < 10 ? "LANGUAGE_0" : "LANGUAGE_") + std::to_string(n));
        for (const std::string& language : languages)
            named(language.c_str(), 0, nullptr, &ktDrawView::OnUpdateEnabled);
        AddGeneratorCommands(list);
        AddMenuStateCommands(list);
        AddClipboardCommands(list);
        AddAppExportCommands(list);
        AddMechanicsCommands(list);
        AddPropertiesCommands(list);
        AddConstructCommands(list);
        AddContextMenuCommands(list);
        AddCatalogueCommands(list);
        // The generators of items the selection decides about follow the availability set.
        for (CommandEntry& entry : list)
            if (entry.command && !entry.update && table::FollowsAvailability(entry.command))
                entry.update = &ktDrawView::OnUpdateGeneratorCommand;
        return list;
    }();
    return entries;
}

int ktDrawView::GetCommandId(const CommandEntry& entry)
{
    return entry.command ? wxXmlResource::GetXRCID(entry.command) : entry.stockId;
}

void ktDrawView::BindCommandTable()
{
    for (const CommandEntry& entry : GetCommandTable())
    {
        const int id = GetCommandId(entry);
        if (entry.handler)
        {
            if (entry.events & MenuCommand)
                Bind(wxEVT_MENU, entry.handler, this, id);
            if (entry.events & ButtonCommand)
                Bind(wxEVT_BUTTON, entry.handler, this, id);
            if (entry.events & CheckBoxCommand)
                Bind(wxEVT_CHECKBOX, entry.handler, this, id);
        }
        if (entry.update)
            Bind(wxEVT_UPDATE_UI, entry.update, this, id);
    }
}

void ktDrawView::OnUpdateModeCommand(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    if (GetDoc() && IsGraphDocument() && !IsAllowedInGraphDocument(id))
    {
        event.Check(false);
        event.Enable(false);
        return;
    }
    const int kind = GetModeKind();
    int current = wxID_NONE;
    for (const file_ktDrawViewCommandTable::ModeCommand& mode : file_ktDrawViewCommandTable::kModeCommands)
        if (mode.kind == kind)
            current = wxXmlResource::GetXRCID(mode.command);
    event.Check(current != wxID_NONE && id == current);
    // A tool whose mode the program cannot make is shown disabled rather than doing nothing.
    bool makeable = true;
    for (const file_ktDrawViewCommandTable::ModeCommand& mode : file_ktDrawViewCommandTable::kModeCommands)
        if (id == wxXmlResource::GetXRCID(mode.command))
        {
            makeable = mode.kind <= 1 || GetModeFactory().CanCreateMode(mode.kind);
            break;
        }
    event.Enable(makeable);
}

void ktDrawView::OnUpdateCopyMarquee(wxUpdateUIEvent& event)
{
    wxUpdateUIEvent scratch(0);
    OnUpdateModeCommand(scratch);
    event.Enable(scratch.GetEnabled());
}

void ktDrawView::OnUpdateCopyFormat(wxUpdateUIEvent& event)
{
    bool enable = false;
    ktDoc* document = GetDoc();
    if (document && GetModeKind() == SelectModeKind &&
        document->GetSelectionSet().Contains(ktSelectionCode::OneNonGeometric))
    {
        const std::shared_ptr<ktItem> item = document->GetSingleSelectedItem().lock();
        // The app copies the whole figure: the selected item's own result does not matter.
        static const int appCopy = wxXmlResource::GetXRCID("COPY_MATHEMATICA_APPLET");
        enable = item && (event.GetId() == appCopy ? !file_ktDrawViewCommandTable::IsRelation(*item)
                                                   : !file_ktDrawViewCommandTable::HasNoCopyableResult(*item));
    }
    event.Enable(enable);
}

void ktDrawView::OnUpdateHide(wxUpdateUIEvent& event)
{
    bool enable = false;
    if (ktDoc* document = GetDoc(); document && document->GetSelectionCount() > 0)
    {
        const ktSelectionType selection = document->GetSelectionSet();
        enable = !selection.Contains(ktSelectionCode::Axes) && !selection.Contains(ktSelectionCode::HasAxis);
    }
    event.Enable(enable);
}

// The enabled rule: every entry that has no rule of its own is offered unless the tools are
// disabled while a constraint conflict is shown.
void ktDrawView::OnUpdateEnabled(wxUpdateUIEvent& event)
{
    event.Enable(!toolsDisabled_);
}

void ktDrawView::OnUpdateCut(wxUpdateUIEvent& event)
{
    const int kind = GetModeKind();
    const bool editing = kind == SymbolicEditKind || kind == LabelEditKind || kind == ExpressionEditKind ||
                         kind == AnnotationEditKind || kind == OutputNameEditKind;
    ktDoc* document = GetDoc();
    event.Enable(!toolsDisabled_ && (editing || (document && document->GetSelectionCount() > 0)));
}

void ktDrawView::OnUpdateBitmapExport(wxUpdateUIEvent& event)
{
    event.Enable(!toolsDisabled_ && HasImageExportDialogRunner());
}

void ktDrawView::OnHide(wxCommandEvent&)
{
    HideSelection();
}

bool ktDrawView::IsPanelButton(wxObject* source)
{
    return dynamic_cast<awxButton*>(source) || dynamic_cast<wxAnyButton*>(source);
}

wxString ktDrawView::GetGeneratorRefusal(int id)
{
    ktDoc* document = GetDoc();
    if (!document)
        return wxString();
    if (IsGraphDocument() && !IsAllowedInGraphDocument(id))
        return wxGetTranslation("This command is not available in a graph document.");
    if (file_ktDrawViewCommandTable::IsDisabledSymbolic(id))
        return wxGetTranslation("This calculation is offered as a number only: use its numeric entry.");
    if (GetModeKind() != SelectModeKind)
        return wxGetTranslation("This command works on the selection: finish the current tool first.");
    const int test = GetCommandTest(id);
    if (test < 0)
        return wxString();
    ktCommandAvailabilityWords words{};
    document->GetCommandAvailability(words);
    if (ktCommandTest::IsAvailable(words, test))
        return wxString();
    return document->GetSelectionCount() == 0
               ? wxGetTranslation("Nothing is selected: select the objects this command works on first.")
               : wxGetTranslation("The selection does not suit this command: select the objects it works on.");
}

void ktDrawView::OnUpdateGeneratorCommand(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    // A tool panel's button stays offered: picked, it says why the rule refuses it.
    if (IsPanelButton(event.GetEventObject()))
    {
        event.Enable(true);
        return;
    }
    int id = event.GetId();
    if (id == wxXmlResource::GetXRCID("DRAW_ENVELOPE_MODE"))
        id = wxXmlResource::GetXRCID("DRAW_ENVELOPE");
    bool enable = false;
    if (!(IsGraphDocument() && !IsAllowedInGraphDocument(id)) && GetModeKind() == SelectModeKind)
    {
        const int test = GetCommandTest(id);
        if (test >= 0)
        {
            ktCommandAvailabilityWords words{};
            document->GetCommandAvailability(words);
            enable = ktCommandTest::IsAvailable(words, test);
        }
    }
    if (file_ktDrawViewCommandTable::IsDisabledSymbolic(id))
        enable = false;
    event.Enable(enable);
}

bool ktDrawView::IsAnySubmenuCommandEnabled(wxMenu* menu, int commandId)
{
    wxMenuItem* item = menu ? menu->FindChildItem(commandId) : nullptr;
    wxMenu* submenu = item ? item->GetSubMenu() : nullptr;
    if (!submenu)
        return false;
    for (const wxMenuItem* entry : submenu->GetMenuItems())
    {
        wxUpdateUIEvent event(entry->GetId());
        OnUpdateGeneratorCommand(event);
        if (event.GetSetEnabled() && event.GetEnabled())
            return true;
    }
    return false;
}
