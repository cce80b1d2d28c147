// The members of ktDrawView that install the tools' modes, run the selection commands and
// place the points the drawing modes ask for.

#include "document/display/ktUserNotifier.h"
#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "engine/geometry/NumericRegion.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktModeFactory.h"

#include <climits>
#include <cstring>

namespace file_ktDrawViewToolCommands
{
// A command the view answers with a mode or a selection change: its handler and the events
// it is routed from.
struct ToolCommand
{
    const char* command;
    ktDrawView::CommandHandler handler;
    int events;
};

constexpr int kMenuAndButton = ktDrawView::MenuCommand | ktDrawView::ButtonCommand;

const ToolCommand kToolCommands[] = {
    {"EDIT_SELECT_MODE", &ktDrawView::OnSelectModeCommand, kMenuAndButton},
    {"EDIT_DRAG_GRID_MODE", &ktDrawView::OnDragGridModeCommand, ktDrawView::MenuCommand},
    {"VIEW_PAN_MODE", &ktDrawView::OnPanModeCommand, ktDrawView::MenuCommand},
    {"MOVE_OR_PAN_MODE", &ktDrawView::OnMoveOrPanModeCommand, ktDrawView::MenuCommand},
    {"DRAW_POINT_MODE", &ktDrawView::OnToolCommand<4>, kMenuAndButton},
    {"DRAW_LINE_SEGMENT_MODE", &ktDrawView::OnToolCommand<5>, kMenuAndButton},
    {"DRAW_LINE_INFINITE_MODE", &ktDrawView::OnToolCommand<6>, kMenuAndButton},
    {"DRAW_POLYGON_MODE", &ktDrawView::OnToolCommand<7>, kMenuAndButton},
    {"DRAW_LINE_VECTOR_MODE", &ktDrawView::OnToolCommand<8>, kMenuAndButton},
    {"DRAW_CIRCLE_MODE", &ktDrawView::OnToolCommand<9>, kMenuAndButton},
    {"DRAW_ELLIPSE_MODE", &ktDrawView::OnToolCommand<10>, kMenuAndButton},
    {"DRAW_HYPERBOLA_MODE", &ktDrawView::OnToolCommand<11>, kMenuAndButton},
    {"DRAW_PARABOLA_MODE", &ktDrawView::OnToolCommand<12>, kMenuAndButton},
    {"DRAW_CURVE_APPROXIMATION", &ktDrawView::OnToolCommand<13>, kMenuAndButton},
    {"DRAW_TEXT_MODE", &ktDrawView::OnToolCommand<23>, kMenuAndButton},
    {"DRAW_EXPRESSION_MODE", &ktDrawView::OnToolCommand<24>, kMenuAndButton},
    {"DRAW_EXPRESSION_ANNOTATION_MODE", &ktDrawView::OnToolCommand<25>, kMenuAndButton},
    {"DRAW_PICTURE_MODE", &ktDrawView::OnToolCommand<32>, kMenuAndButton},
    {"DRAW_PLOT_MODE", &ktDrawView::OnToolCommand<33>, kMenuAndButton},
    {"DRAW_TABLE_MODE", &ktDrawView::OnToolCommand<34>, kMenuAndButton},
    {"DRAW_ARC", &ktDrawView::OnToolCommand<37>, kMenuAndButton},
    {"DRAW_NGON_MODE", &ktDrawView::OnToolCommand<39>, kMenuAndButton},
    {"EDIT_SELECT_ALL", &ktDrawView::OnSelectAll, kMenuAndButton},
    {"EDIT_SELECT_ALL_POINTS", &ktDrawView::OnSelectAllPoints, kMenuAndButton},
    {"EDIT_SELECT_ALL_LABELS", &ktDrawView::OnSelectAllLabels, kMenuAndButton},
    {"EDIT_SELECT_ALL_CONSTRAINTS", &ktDrawView::OnSelectAllConstraints, kMenuAndButton},
    {"EDIT_SELECT_ALL_MEASUREMENTS", &ktDrawView::OnSelectAllMeasurements, kMenuAndButton},
    {"EDIT_SELECT_ALL_ANNOTATIONS", &ktDrawView::OnSelectAllAnnotations, kMenuAndButton},
    {"EDIT_CLEAR_SELECTION", &ktDrawView::OnClearSelection, ktDrawView::MenuCommand},
};

// Runs one of the document's selection changes the way every selection command does: in the
// selection mode, the views updated after. Nothing without a document.
template <typename Change>
void RunSelectionCommand(ktDrawView& view, Change change)
{
    ktDoc* document = view.GetDoc();
    if (!document)
        return;
    view.SetMode(GetModeFactory().CreateSelectMode(view));
    change(*document);
    document->ItemsChanged();
}
} // namespace file_ktDrawViewToolCommands

ktDrawView::CommandHandler ktDrawView::FindToolCommandHandler(const char* command, int* events)
{
    for (const auto& entry : file_ktDrawViewToolCommands::kToolCommands)
        if (command && std::strcmp(entry.command, command) == 0)
        {
            if (events)
                *events = entry.events;
            return entry.handler;
        }
    if (events)
        *events = 0;
    return nullptr;
}

void ktDrawView::InstallToolMode(int kind)
{
    std::shared_ptr<Mode> mode = GetModeFactory().CreateToolMode(*this, kind);
    if (!mode)
    {
        // Reached while its entry would be shown disabled.
        NotifyCommandUnavailable();
        return;
    }
    ClearSelectionAndResetMode();
    SetMode(std::move(mode));
}

template <int Kind>
void ktDrawView::OnToolCommand(wxCommandEvent&)
{
    InstallToolMode(Kind);
}

void ktDrawView::OnSelectModeCommand(wxCommandEvent&)
{
    ReturnToSelectMode();
}

void ktDrawView::OnDragGridModeCommand(wxCommandEvent&)
{
    // Chosen again while moving the geometry, it stays: no toggling back to selection.
    if (const std::shared_ptr<Mode> mode = GetMode(); mode && mode->GetKind() != DragGeometryKind)
        SetMode(GetModeFactory().CreateDragGridMode(*this, false, 1));
}

void ktDrawView::OnPanModeCommand(wxCommandEvent&)
{
    if (const std::shared_ptr<Mode> mode = GetMode(); mode && mode->GetKind() != PanViewKind)
        SetMode(GetModeFactory().CreateDragGridMode(*this, true, 1));
}

void ktDrawView::OnMoveOrPanModeCommand(wxCommandEvent& event)
{
    if (PrefersGeometryMove())
        OnDragGridModeCommand(event);
    else
        OnPanModeCommand(event);
}

void ktDrawView::OnSelectAll(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.SelectItems(); });
}

void ktDrawView::OnSelectAllPoints(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.SelectPoints(); });
}

void ktDrawView::OnSelectAllLabels(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.SelectLabels(); });
}

void ktDrawView::OnSelectAllConstraints(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.SelectConstraints(); });
}

void ktDrawView::OnSelectAllMeasurements(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.SelectMeasurements(); });
}

void ktDrawView::OnSelectAllAnnotations(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.SelectAnnotations(); });
}

void ktDrawView::OnClearSelection(wxCommandEvent&)
{
    file_ktDrawViewToolCommands::RunSelectionCommand(*this, [](ktDoc& document) { document.ClearSelection(); });
}

void ktDrawView::OutputWindowHandler::SelectItem(const std::weak_ptr<ktItem>& item)
{
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (!document)
        return;
    view->ClearSelectionAndResetMode();
    if (const std::shared_ptr<ktItem> held = item.lock())
    {
        held->SetSelected(true);
        if (const std::shared_ptr<Mode> mode = view->GetMode())
            mode->OnDocumentChanged();
    }
    document->UpdateAllViews();
}

s_point ktDrawView::PlacePoint(const std::vector<std::shared_ptr<ktItemTarget>>& candidates, const s_point& position,
                               const s_region& region, bool snapToFunctions)
{
    KRGObject first;
    KRGObject second;
    const int code = ClassifyPlacementTargets(candidates, first, second, region, PlaceForPoint);
    if (code == static_cast<int>(ktSnapMode::Curve) && snapToFunctions && !candidates.empty() && candidates.front())
    {
        const std::weak_ptr<ktItem> item = candidates.front()->item;
        const std::shared_ptr<ktItem> held = item.lock();
        if (held && dynamic_cast<ktFunction*>(held.get()) && dynamic_cast<ktFunctionImage*>(GetItemImage(item)))
        {
            s_point foot;
            if (FindNearestPointOnCurve(item, position, &foot, nullptr))
                return foot;
        }
    }
    const ktDoc* document = GetDoc();
    if (!document)
        return position;
    return document->GetSnappedPoint(position, static_cast<ktSnapMode>(code), first, second, region);
}

s_point ktDrawView::TracePoint(const s_point& position, const s_region& region)
{
    const ktZoom* zoom = GetZoom();
    if (!zoom)
        return position;
    // Half-size 10: the square of 20 pixels about the position. A position so far out that
    // its pixel was capped at the end of the int range has nothing drawn near it, and a square
    // about it would overflow.
    const wxPoint pixel = zoom->WorldToScreenPixel(position);
    constexpr int kFarOut = INT_MAX / 2;
    if (pixel.x > kFarOut || pixel.x < -kFarOut || pixel.y > kFarOut || pixel.y < -kFarOut)
        return PlacePoint({}, position, region, false);
    return PlacePoint(PickClosestTargets(pixel, 20, 0), position, region, false);
}

void ktDrawView::SelectUnderRegion(const std::vector<std::shared_ptr<ktItemTarget>>& candidates,
                                   const s_region& region, int mask)
{
    KRGObject first;
    KRGObject second;
    ClassifyPlacementTargets(candidates, first, second, region, mask);
    const std::shared_ptr<ktItem::ItemLookup> lookup = GetItemLookup();
    if (!lookup)
        return;
    for (const KRGObject* object : {&first, &second})
        if (object->Get())
            ktItemTarget(lookup->FindItem(object->Get()), kWholeItemTarget).SetSelected(true);
}
