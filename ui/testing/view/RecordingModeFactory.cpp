#include "ui/testing/view/RecordingModeFactory.h"

#include "document/model/ktDoc.h"
#include "ui/rendering/ktZoom.h"

#include <wx/cursor.h>

#include <algorithm>
#include <iterator>

wxString RecordingMode::GetStatusText()
{
    Record("status");
    return wxString::Format("mode %d", kind_);
}

const wxCursor* RecordingMode::GetCursor()
{
    Record("cursor");
    return kind_ == 0 ? wxSTANDARD_CURSOR : wxCROSS_CURSOR;
}

void RecordingMode::OnEnter()
{
    Record("enter");
}

void RecordingMode::OnLeave()
{
    Record("leave");
    if (onLeave)
        onLeave();
}

void RecordingMode::OnDocumentChanged()
{
    Record("reset");
}

void RecordingMode::Record(const char* what)
{
    log_.push_back(std::string(what) + " " + std::to_string(kind_));
}

RecordingModeFactory::RecordingModeFactory(std::vector<std::string>& log) : log_(log)
{
    RegisterModeFactory(this);
}

RecordingModeFactory::~RecordingModeFactory()
{
    RegisterModeFactory(nullptr);
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateSelectMode(ktDrawView&)
{
    ++selectModesMade;
    return Make(0);
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateDragFromOutsideMode(ktDrawView&)
{
    return Make(2);
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateToolMode(ktDrawView&, int kind)
{
    constexpr int kToolKinds[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 23, 24, 25, 32, 33, 34, 37, 39};
    if (std::find(std::begin(kToolKinds), std::end(kToolKinds), kind) == std::end(kToolKinds))
        return nullptr;
    log_.push_back("tool " + std::to_string(kind));
    return Make(kind);
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateZoomSelectMode(ktDrawView&, bool scale)
{
    log_.push_back(scale ? "scale select" : "zoom select");
    return Make(20);
}

std::shared_ptr<RecordingMode> RecordingModeFactory::Make(int kind)
{
    return std::make_shared<RecordingMode>(kind, log_);
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateDragGridMode(ktDrawView& view, bool pan, int button)
{
    auto mode = std::make_shared<DragGridModeDouble>(view, pan, button, log_);
    log_.push_back("drag grid " + std::to_string(mode->GetKind()) + " button " + std::to_string(button));
    lastDragGridMode = mode;
    return mode;
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateEditMode(ktDrawView&, int kind,
                                                                      std::shared_ptr<ktEditRequest> request,
                                                                      bool returnToSelect)
{
    auto mode = std::make_shared<RecordingEditMode>(kind, std::move(request), returnToSelect, log_);
    log_.push_back("edit " + std::to_string(kind));
    lastEditMode = mode;
    return mode;
}

RecordingEditMode::RecordingEditMode(int kind, std::shared_ptr<ktEditRequest> request, bool returnToSelect,
                                     std::vector<std::string>& log)
    : RecordingMode(kind, log), request(std::move(request)), returnToSelect(returnToSelect), editLog_(log)
{
}

void RecordingEditMode::OnChar(wxKeyEvent& event)
{
    chars.push_back(event.GetKeyCode());
    editLog_.push_back("char " + std::to_string(event.GetKeyCode()) + " " + std::to_string(GetKind()));
}

DragGridModeDouble::DragGridModeDouble(ktDrawView& view, bool pan, int button, std::vector<std::string>& log)
    : RecordingMode(pan ? ktDrawView::PanViewKind : ktDrawView::DragGeometryKind, log), view_(view), pan_(pan),
      button_(button)
{
}

void DragGridModeDouble::OnMouseEvent(wxMouseEvent& event)
{
    if (!event.Dragging())
        return;
    ++motions;
    const wxPoint at = event.GetPosition();
    ktZoom* zoom = view_.GetZoom();
    if (hasLast_ && zoom && at != last_)
    {
        const s_point from = zoom->ScreenToView(last_);
        const s_point to = zoom->ScreenToView(at);
        // The drawing follows the pointer either way; the first motion of a drag moves nothing.
        if (pan_)
            zoom->Pan(to - from);
        else
            zoom->ShiftModel(to - from);
        moved_ = true;
        view_.RefreshCanvas();
    }
    last_ = at;
    hasLast_ = true;
}

ExportModeDouble::ExportModeDouble(ktDrawView& view, const ktFileExportSettings& exportSettings,
                                   std::vector<std::string>& log)
    : RecordingMode(35, log), settings(exportSettings), view_(view)
{
}

bool ExportModeDouble::Pick(const wxRect& region)
{
    const bool written = settings.Write(view_, region);
    view_.PopMode();
    return written;
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateFileExportMode(ktDrawView& view,
                                                                             const ktFileExportSettings& settings)
{
    log_.push_back("export " + std::to_string(static_cast<int>(settings.kind)));
    auto mode = std::make_shared<ExportModeDouble>(view, settings, log_);
    lastExportMode = mode;
    return mode;
}

CopyMarqueeModeDouble::CopyMarqueeModeDouble(ktDrawView& view, std::vector<std::string>& log)
    : RecordingMode(35, log), view_(view)
{
}

void CopyMarqueeModeDouble::Pick(const wxRect& region)
{
    view_.CopyRegionToClipboard(region);
    if (ktDoc* document = view_.GetDoc())
        document->UpdateAllViews();
    view_.PopMode();
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateCopyMarqueeMode(ktDrawView& view)
{
    log_.push_back("copy marquee");
    auto mode = std::make_shared<CopyMarqueeModeDouble>(view, log_);
    lastCopyMarqueeMode = mode;
    return mode;
}
