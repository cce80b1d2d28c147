#include "ui/modes/ktBoxModes.h"

#include "document/display/ktUserNotifier.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktVisualOutputData.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/RubberBand.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/CursorTable.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace file_ktBoxModes
{
// -1, 0 or 1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

wxRealPoint RealPoint(const s_point& point)
{
    return wxRealPoint(point.x.value, point.y.value);
}
} // namespace file_ktBoxModes

// --- the drag ---

ktDrawView::ResizeableBoxMode::ResizeableBoxMode(ktDrawView* view, int cursorId)
    : view_(view), cursor_(CursorTable::Get().GetCursor(cursorId))
{
}

wxRect ktDrawView::ResizeableBoxMode::GetBand() const
{
    const long long dx = std::llabs(static_cast<long long>(secondCorner.x) - firstCorner.x);
    const long long dy = std::llabs(static_cast<long long>(secondCorner.y) - firstCorner.y);
    return wxRect(std::min(firstCorner.x, secondCorner.x), std::min(firstCorner.y, secondCorner.y),
                  static_cast<int>(std::min<long long>(dx + 1, INT_MAX)),
                  static_cast<int>(std::min<long long>(dy + 1, INT_MAX)));
}

void ktDrawView::ResizeableBoxMode::ConstrainToSquare(const wxMouseEvent& event)
{
    using file_ktBoxModes::Sign;
    if (!event.ShiftDown())
        return;
    const int dx = firstCorner.x - secondCorner.x;
    const int dy = firstCorner.y - secondCorner.y;
    if (dx == 0 || dy == 0)
        return;
    const int side = std::max(std::abs(dx), std::abs(dy));
    secondCorner = wxPoint(firstCorner.x - side * Sign(dx), firstCorner.y - side * Sign(dy));
}

void ktDrawView::ResizeableBoxMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!view_)
        return;
    pointer = event.GetPosition();
    if (event.LeftDown())
    {
        firstCorner = secondCorner = pointer;
        pressed_ = true;
        view_->CaptureMouse(false);
        return;
    }
    if (event.Dragging() && event.LeftIsDown())
    {
        view_->ShowPointerPosition(pointer);
        if (pointer != secondCorner)
        {
            secondCorner = pointer;
            ConstrainToSquare(event);
            view_->RefreshOverlay();
        }
        return;
    }
    if (!event.LeftUp())
        return;
    if (pointer != secondCorner)
    {
        secondCorner = pointer;
        ConstrainToSquare(event);
        view_->RefreshOverlay();
    }
    view_->ReleaseMouse(false);
    // The view holds this mode while it handles the event, so the commit's dialogs and the
    // return to selection below cannot pull it from under its own call.
    if (pressed_ && firstCorner != secondCorner)
        Commit();
    pressed_ = false;
    firstCorner = secondCorner = wxPoint(0, 0);
    view_->ReturnToSelectMode();
}

void ktDrawView::ResizeableBoxMode::DrawOverlay(vnDC* dc, ktZoom*)
{
    if (!dc || !dc->GetDC() || !pressed_)
        return;
    DrawRubberBand(*dc, GetBand());
}

bool ktDrawView::ResizeableBoxMode::GetViewRegion(wxRealRect& region) const
{
    using file_ktBoxModes::RealPoint;
    const ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (!zoom)
        return false;
    region = wxRealRect(RealPoint(zoom->ScreenToView(firstCorner)), RealPoint(zoom->ScreenToView(secondCorner)));
    return true;
}

// --- the picture ---

ktDrawView::PictureMode::PictureMode(ktDrawView* view) : ResizeableBoxMode(view, CursorTable::Picture) {}

wxString ktDrawView::PictureMode::GetStatusText()
{
    return wxGetTranslation("Inserting Picture");
}

void ktDrawView::PictureMode::Commit()
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    wxRealRect region;
    if (!document || !GetViewRegion(region))
        return;
    ktDocEditGuard step(document, wxGetTranslation("Add Picture"));
    const wxString filter = wxGetTranslation("BMP files (*.bmp)|*.bmp|") + wxGetTranslation("GIF files (*.gif)|*.gif|") +
                            wxGetTranslation("JPEG files (*.jpg)|*.jpg|") + wxGetTranslation("PCX files (*.pcx)|*.pcx|") +
                            wxGetTranslation("PNG files (*.png)|*.png|") + wxGetTranslation("TIFF files (*.tif)|*.tif|") +
                            wxGetTranslation("All files (*.*)|*.*");
    wxFileDialog dialog(view_->GetFrame(), wxGetTranslation("Select Image File"), wxString(), "*.*", filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetName("filedlg");
    dialog.SetFilterIndex(6);
    if (RunModal(dialog) == wxID_OK && !dialog.GetPath().empty())
    {
        const wxString path = dialog.GetPath();
        std::weak_ptr<ktItem> made;
        document->AddPictureFromFile(made, region, path);
        if (!made.expired())
            step.unchanged = 0;
        else
            NotifyUser(wxString::Format(wxGetTranslation("The picture \"%s\" could not be read: it is not a picture "
                                                         "file this program reads, or it is too large."),
                                        path),
                       wxGetTranslation("Select Image File"), wxOK | wxICON_ERROR);
    }
    document->UpdateAllViews();
}

// --- the plot ---

ktDrawView::PlotMode::PlotMode(ktDrawView* view) : ResizeableBoxMode(view, CursorTable::Plot) {}

wxString ktDrawView::PlotMode::GetStatusText()
{
    return wxGetTranslation("Inserting Plot");
}

void ktDrawView::PlotMode::Commit()
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    wxRealRect region;
    if (!document || !GetViewRegion(region))
        return;
    ktDocEditGuard step(document, wxGetTranslation("Add Plot"));
    auto data = std::make_shared<ktPlotData>();
    ktPlotEditDialog dialog(document, data, wxRealRect(), wxDefaultSize, wxID_ANY, wxGetTranslation("Create Plot"),
                            wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "plotDialog");
    if (RunModal(dialog) == wxID_OK)
    {
        // Without a plot window the box holds its data alone.
        std::weak_ptr<ktItem> made;
        document->AddPlotBox(made, region, data);
        if (!made.expired())
            step.unchanged = 0;
    }
    document->UpdateAllViews();
}

// --- the text ---

wxString TextBoxBody(const wxString& html)
{
    wxString body = html;
    const int open = html.Find("<body>");
    const int close = html.Find("</body>");
    if (open != wxNOT_FOUND && close != wxNOT_FOUND)
    {
        const std::size_t from = static_cast<std::size_t>(open) + 6;
        body = static_cast<std::size_t>(close) > from ? html.substr(from, static_cast<std::size_t>(close) - from)
                                                      : wxString();
    }
    body.Replace("\r\n", wxString());
    return body;
}

ktDrawView::TextMode::TextMode(ktDrawView* view) : ResizeableBoxMode(view, CursorTable::Text) {}

wxString ktDrawView::TextMode::GetStatusText()
{
    return wxGetTranslation("Inserting Text");
}

void ktDrawView::TextMode::Commit()
{
    using file_ktBoxModes::RealPoint;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    const ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (!document || !zoom)
        return;
    ktDocEditGuard step(document, wxGetTranslation("Add Text"));
    const s_point first = zoom->ScreenToView(firstCorner);
    const s_point second = zoom->ScreenToView(secondCorner);
    wxRealRect region(RealPoint(first), RealPoint(second));
    if (!(region.width < kMaxWidth && region.height < kMaxHeight))
        return;
    // The editor shows the box as it is at zoom factor 1, so a small box dragged while zoomed
    // in is enlarged in proportion. The copy has no listeners: the view is not told.
    ktZoom unit(*zoom);
    unit.SetZoomAndPan(KRReal(1.0), s_vector(KRReal(0.0), KRReal(0.0)));
    const wxPoint p = unit.ViewToScreenPixel(first);
    const wxPoint q = unit.ViewToScreenPixel(second);
    wxRect box(std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y));
    bool grown = false;
    if (box.width < kMinWidth)
    {
        box.width = kMinWidth;
        grown = true;
    }
    if (box.height < kMinHeightThreshold)
    {
        box.height = kLineHeight;
        grown = true;
    }
    if (grown)
    {
        // The box grows from its top left corner, whichever way it was dragged.
        const s_point corner = unit.ScreenToView(wxPoint(box.x + box.width - 1, box.y + box.height - 1));
        secondCorner = zoom->ViewToScreenPixel(corner);
        region = wxRealRect(wxRealPoint(region.x, region.y), RealPoint(corner));
    }
    ktTextEditor editor(nullptr, wxID_ANY, region, box, wxGetTranslation("Edit Text"), box.GetPosition(),
                        box.GetSize(), wxDEFAULT_DIALOG_STYLE, "dialogBox");
    if (RunModal(editor) != wxID_OK)
        return;
    const wxString html = editor.GetHTML();
    if (!TextBoxBody(html).empty())
    {
        std::weak_ptr<ktItem> made;
        document->AddText(made, region);
        // A step only for a text box that was made: a failed edit records nothing.
        if (const auto text = std::dynamic_pointer_cast<ktText>(made.lock()))
        {
            text->SetHTML(html);
            step.unchanged = 0;
        }
    }
    document->UpdateAllViews();
}

// --- the table ---

ktDrawView::TableMode::TableMode(ktDrawView* view) : ResizeableBoxMode(view, CursorTable::Table) {}

wxString ktDrawView::TableMode::GetStatusText()
{
    return wxGetTranslation("Inserting Table");
}

void ktDrawView::TableMode::Commit()
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    wxRealRect region;
    if (!document || !GetViewRegion(region))
        return;
    ktDocEditGuard step(document, wxGetTranslation("Add Table"));
    auto data = std::make_shared<ktTableData>();
    ktTableEditDialog dialog(document, view_->GetCanvas(), data, wxID_ANY, wxGetTranslation("Create Table"),
                             wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "EDIT_TABLE_DIALOG");
    if (RunModal(dialog) == wxID_OK)
    {
        std::weak_ptr<ktItem> made;
        document->AddTableBox(made, region, data);
        if (!made.expired())
            step.unchanged = 0;
    }
    document->UpdateAllViews();
}

void RegisterBoxModes(ktModeRegistry& registry)
{
    registry.Register(ktDrawView::PictureMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::PictureMode>(&view);
    });
    registry.Register(ktDrawView::PlotMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::PlotMode>(&view);
    });
    registry.Register(ktDrawView::TextMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::TextMode>(&view);
    });
    registry.Register(ktDrawView::TableMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::TableMode>(&view);
    });
}
