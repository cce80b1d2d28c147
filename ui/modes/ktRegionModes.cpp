#include "ui/modes/ktRegionModes.h"

#include "document/display/ktDisplayProperties.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/view/CursorTable.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace file_ktRegionModes
{
// The dashes of the crosshair: line style 101, three pixels on and three off.
constexpr int kCrosshairStyle = 101;
// The help text's place: the box (0, 0, 210, 45) shrunk by 5 on each side, and the margin of
// the shaded box around the text.
const wxRect kHelpTextRect(5, 5, 200, 35);
constexpr int kHelpTextMargin = 5;
constexpr int kHelpTextPoints = 12;
constexpr unsigned char kHelpBoxAlpha = 50;

// Both corner pixels included; a span beyond int is cut at its largest.
wxRect SpannedRect(const wxPoint& a, const wxPoint& b)
{
    const long long width = std::llabs(static_cast<long long>(b.x) - a.x) + 1;
    const long long height = std::llabs(static_cast<long long>(b.y) - a.y) + 1;
    return wxRect(std::min(a.x, b.x), std::min(a.y, b.y), static_cast<int>(std::min<long long>(width, INT_MAX)),
                  static_cast<int>(std::min<long long>(height, INT_MAX)));
}

// Hides the mode's overlay while a picture is made, however the action ends.
class OverlayHidden
{
public:
    explicit OverlayHidden(bool& shown) : shown_(shown) { shown_ = false; }
    ~OverlayHidden() { shown_ = true; }
    OverlayHidden(const OverlayHidden&) = delete;
    OverlayHidden& operator=(const OverlayHidden&) = delete;

private:
    bool& shown_;
};
} // namespace file_ktRegionModes

ktDrawView::CopyMarqueeMode::CopyMarqueeMode(ktDrawView* view) : view_(view)
{
    cursor_ = CursorTable::Get().GetCursor(CursorTable::CopyMarquee);
}

wxString ktDrawView::CopyMarqueeMode::GetStatusText()
{
    return wxGetTranslation("Create Region to Copy");
}

const wxCursor* ktDrawView::CopyMarqueeMode::GetCursor()
{
    return &cursor_;
}

void ktDrawView::CopyMarqueeMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!view_)
        return;
    pointer_ = event.GetPosition();
    view_->ShowPointerPosition(pointer_);
    if (event.LeftDown())
    {
        if (firstCornerSet_)
            FinishRegion();
        else
        {
            firstCorner_ = pointer_;
            view_->CaptureMouse(false);
            firstCornerSet_ = true;
        }
        view_->RefreshOverlay();
        return;
    }
    if (event.Dragging() && event.LeftIsDown())
    {
        secondCorner_ = pointer_;
        dragging_ = true;
        view_->RefreshOverlay();
        return;
    }
    // A release away from the press ends the region even when no motion came between them: a
    // busy program may be handed the press, the moves and the release at once, the moves merged
    // away. A release where the press was is the first of two clicks.
    const bool moved = std::abs(pointer_.x - firstCorner_.x) > 2 || std::abs(pointer_.y - firstCorner_.y) > 2;
    if (event.LeftUp() && firstCornerSet_ && (dragging_ || moved))
        FinishRegion();
    view_->RefreshOverlay();
}

void ktDrawView::CopyMarqueeMode::FinishRegion()
{
    // The mode pops itself below; the view's stack may hold the last reference.
    const std::shared_ptr<Mode> keep = view_ ? view_->GetMode() : nullptr;
    secondCorner_ = pointer_;
    if (view_)
        view_->ReleaseMouse(false);
    if (firstCorner_.x != secondCorner_.x || firstCorner_.y != secondCorner_.y)
    {
        // The captured pointer may end far outside the canvas: what lies beyond it is nothing
        // of the drawing, and a picture of it could be as large as the pointer can go.
        const wxSize client = view_ ? view_->GetCanvasClientSize() : wxSize();
        const wxRect region =
            file_ktRegionModes::SpannedRect(firstCorner_, secondCorner_).Intersect(wxRect(client));
        if (!region.IsEmpty())
        {
            const file_ktRegionModes::OverlayHidden hidden(showOverlay_);
            RunRegionAction(region);
        }
    }
    firstCorner_ = wxPoint();
    secondCorner_ = wxPoint();
    // Only the mode on top pops: an action that pushed or replaced modes keeps what it made.
    if (view_ && view_->GetMode().get() == this)
        view_->PopMode();
    dragging_ = false;
    firstCornerSet_ = false;
}

void ktDrawView::CopyMarqueeMode::RunRegionAction(const wxRect& region)
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!document || !view_->GetZoom())
        return;
    view_->CopyRegionToClipboard(region);
    document->UpdateAllViews();
}

void ktDrawView::CopyMarqueeMode::DrawOverlay(vnDC* dc, ktZoom*)
{
    if (!showOverlay_ || !dc || !dc->GetDC() || !view_)
        return;
    const PenAndBrushKeeper keeper(*dc);
    wxPen pen(*wxBLACK_PEN);
    ApplyPenStyle(pen, file_ktRegionModes::kCrosshairStyle);
    dc->GetDC()->SetPen(pen);
    dc->GetDC()->SetBrush(*wxTRANSPARENT_BRUSH);
    if (firstCornerSet_)
    {
        dc->DrawLine(firstCorner_.x, firstCorner_.y, firstCorner_.x, pointer_.y);
        dc->DrawLine(firstCorner_.x, firstCorner_.y, pointer_.x, firstCorner_.y);
    }
    const wxSize client = view_->GetCanvasClientSize();
    dc->DrawLine(pointer_.x, 0, pointer_.x, client.y);
    dc->DrawLine(0, pointer_.y, client.x, pointer_.y);
}

FileExportMode::FileExportMode(ktDrawView* view, const ktFileExportSettings& settings)
    : CopyMarqueeMode(view), settings_(settings)
{
}

wxString FileExportMode::GetStatusText()
{
    return wxGetTranslation("Create Export Region");
}

void FileExportMode::RunRegionAction(const wxRect&)
{
}

void FileExportMode::WriteRegion(const wxRect& region)
{
    written_ = GetView() && settings_.Write(*GetView(), region);
}

void FileExportMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    CopyMarqueeMode::DrawOverlay(dc, zoom);
    if (!IsOverlayShown() || !dc || !dc->GetDC())
        return;
    wxDC& target = *dc->GetDC();
    const PenAndBrushKeeper keeper(*dc);
    const wxFont previous = target.GetFont();
    wxFont font = previous.IsOk() ? previous : *wxNORMAL_FONT;
    font.SetPointSize(file_ktRegionModes::kHelpTextPoints);
    target.SetFont(font);
    const wxString help = wxGetTranslation("Draw a rectangular region around\nthe area that you want to export.");
    // The first drawing lays the text out and measures it; the box goes over it, and the text
    // again over the box where the context can blend the box's shade.
    wxRect bounds;
    target.DrawLabel(help, wxNullBitmap, file_ktRegionModes::kHelpTextRect, wxALIGN_LEFT | wxALIGN_TOP, -1, &bounds);
    bounds.Inflate(file_ktRegionModes::kHelpTextMargin);
    const wxColour grey = wxLIGHT_GREY_BRUSH->GetColour();
    target.SetBrush(wxBrush(wxColour(grey.Red(), grey.Green(), grey.Blue(), file_ktRegionModes::kHelpBoxAlpha)));
    target.SetPen(*wxBLACK_PEN);
    target.DrawRectangle(bounds);
    if (target.GetGraphicsContext())
        target.DrawLabel(help, file_ktRegionModes::kHelpTextRect, wxALIGN_LEFT | wxALIGN_TOP);
    target.SetFont(previous);
}

std::shared_ptr<FileExportMode> MakeFileExportMode(ktDrawView& view, const ktFileExportSettings& settings)
{
    switch (settings.kind)
    {
    case ktFileExportSettings::BitmapExport:
        return std::make_shared<ktDrawView::ImageExportMode>(&view, settings);
    case ktFileExportSettings::AnimationExport:
        return std::make_shared<ktDrawView::AnimationExportMode>(&view, settings);
    case ktFileExportSettings::EpsExport:
        return std::make_shared<ktDrawView::EPSExportMode>(&view, settings);
    case ktFileExportSettings::EmfExport:
        return std::make_shared<ktDrawView::EMFExportMode>(&view, settings);
    case ktFileExportSettings::SvgExport:
        return std::make_shared<ktDrawView::SVGExportMode>(&view, settings);
    case ktFileExportSettings::HtmlPageExport:
        return std::make_shared<ktDrawView::HTMLExportMode>(&view, settings);
    case ktFileExportSettings::JavaScriptAppExport:
        return std::make_shared<ktDrawView::AppletExportMode>(&view, settings);
    case ktFileExportSettings::LuaAppExport:
        return std::make_shared<ktDrawView::LuaAppletExportMode>(&view, settings);
    case ktFileExportSettings::WidgetExport:
        return std::make_shared<ktDrawView::WidgetExportMode>(&view, settings);
    }
    // A kind beyond the table writes nothing, as the base's action does.
    return std::make_shared<FileExportMode>(&view, settings);
}

void RegisterRegionModes(ktModeRegistry& registry)
{
    registry.Register(ktDrawView::CopyMarqueeMode::Kind,
                      [](ktDrawView& view, const ktModeArguments& arguments) -> std::shared_ptr<ktDrawView::Mode> {
                          if (arguments.exportSettings)
                              return MakeFileExportMode(view, *arguments.exportSettings);
                          return std::make_shared<ktDrawView::CopyMarqueeMode>(&view);
                      });
}
