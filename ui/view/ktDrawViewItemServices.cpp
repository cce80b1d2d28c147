// The members of ktDrawView that serve one item at a time: the provisional incidences of a
// point being placed, the label of a new point, the details editor of a box and the redraw of
// a single item; and the scan of what hangs on a point before it is spread around it.

#include "document/items/ktCoordinate.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <cmath>
#include <memory>

namespace file_ktDrawViewItemServices
{
// How far a new label sits from its point, in label diagonals, and where its box is held.
constexpr double kLabelDistance = 0.75;
constexpr double kHalfSize = 0.5;

// Drawing switched off for the recording and back on however it ends.
class DrawingOff
{
public:
    explicit DrawingOff(vnDC& dc) : dc_(dc) { dc_.drawing = false; }
    ~DrawingOff() { dc_.drawing = true; }
    DrawingOff(const DrawingOff&) = delete;
    DrawingOff& operator=(const DrawingOff&) = delete;

private:
    vnDC& dc_;
};
} // namespace file_ktDrawViewItemServices

// --- provisional incidences ---

ktDrawView::DrawIncidenceToSelectedVisitor::DrawIncidenceToSelectedVisitor(ktDrawView* view, vnDC* context,
                                                                           ktItemImage* incidenceImage,
                                                                           std::weak_ptr<ktItem> point,
                                                                           const s_line& line)
    : view(view), context(context), incidenceImage(incidenceImage), point(std::move(point)), line(line)
{
}

void ktDrawView::DrawIncidenceToSelectedVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    ktDoc* document = view ? view->GetDoc() : nullptr;
    ktZoom* zoom = view ? view->GetZoom() : nullptr;
    if (!document || !zoom || !context || !incidenceImage)
        return;
    if (handle.expired() || point.expired() || !item.IsSelected())
        return;
    const std::shared_ptr<ktTempIncidence> incidence = document->CreateTempIncidence(point, handle, line);
    if (!incidence)
        return;
    incidenceImage->Draw(context, zoom, incidence);
    ++drawn;
}

void ktDrawView::DrawIncidenceToSelected(vnDC* context, const std::weak_ptr<ktItem>& point, const s_line& line)
{
    ktDoc* document = GetDoc();
    if (!document || !GetZoom())
        return;
    DrawIncidenceToSelectedVisitor visitor(this, context, GetRenderers().FindClass(typeid(ktIncidence)), point,
                                           line);
    document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
}

// --- the label of a new point ---

void ktDrawView::PlaceNewPointLabel(const std::weak_ptr<ktItem>& point, const s_point& position)
{
    using namespace file_ktDrawViewItemServices;
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return;
    const std::shared_ptr<ktLabel> label = document->FindLabelForPoint(point).lock();
    if (!label || !canvas_)
        return;
    const wxSize client = canvas_->GetClientSize();
    const s_point centre = zoom->ScreenToWorld(wxPoint(client.x / 2, client.y / 2));
    double ux = (position.x - centre.x).value;
    double uy = (position.y - centre.y).value;
    const double length = std::hypot(ux, uy);
    // A point under the centre has no direction of its own: its label goes to the right.
    if (!(length > 0.0) || !std::isfinite(length))
    {
        ux = 1.0;
        uy = 0.0;
    }
    else
    {
        ux /= length;
        uy /= length;
    }
    const std::shared_ptr<vnDC> context = CreateClientDC(false, false);
    if (!context || !context->GetDC())
        return;
    context->SetFont(GetZoomedTextFont(*label, zoom));
    wxCoord width = 0;
    wxCoord height = 0;
    context->GetMultiLineTextExtent(label->GetLabelText(), &width, &height);
    const s_vector size = zoom->PixelVectorToWorld(wxPoint(width, height));
    const double sx = size.x.value;
    const double sy = size.y.value;
    const double reach = kLabelDistance * std::hypot(sx, sy);
    // The label's box is held at its top-left corner: its centre lands reach away from the
    // point, away from the window's centre.
    const s_point at(KRReal(position.x.value + ux * reach - kHalfSize * sx),
                     KRReal(position.y.value + uy * reach - kHalfSize * sy));
    label->DragAttachment(at, 0);
}

// --- the details editor ---

bool ktDrawView::OpenDetailsEditor(const DetailsTarget& target, ktDoc* document, ktZoom* zoom)
{
    for (const std::weak_ptr<ktItem>* item : {&target.tableBox, &target.plotBox, &target.textItem})
    {
        if (item->expired())
            continue;
        ktItemImage* image = GetItemImage(*item);
        const std::shared_ptr<ktItemTarget> whole = image ? image->GetTarget(*item, wxRect(), -1) : nullptr;
        if (whole)
            whole->Activate(document, zoom);
        return true;
    }
    return false;
}

// --- one item redrawn ---

void ktDrawView::RedrawItem(vnDC* context, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDrawViewItemServices;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!context || !held)
        return;
    GetShapeCache().Remove(item);
    {
        const DrawingOff off(*context);
        DrawVisitor record(this, context, true, false);
        held->Accept(record, item);
    }
    HighlightVisitor highlight(this, HighlightVisitor::kDrawMode, context, HighlightVisitor::AllItems);
    held->Accept(highlight, item);
    DrawVisitor draw(this, context, false, false);
    held->Accept(draw, item);
}

// --- what hangs on a point ---

bool PointDistributeScanVisitor::HangsOnPoint(const ktItem& item) const
{
    const auto* attached = dynamic_cast<const ktAttachedItem*>(&item);
    const std::shared_ptr<ktItem> scanned = point.lock();
    return attached && scanned && attached->LockParent(0) == scanned;
}

void PointDistributeScanVisitor::Append(const ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (HangsOnPoint(item))
        annotations.push_back(handle);
}

void PointDistributeScanVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>&)
{
    if (!HangsOnPoint(item))
        return;
    labelFound = true;
    labelPosition = item.GetAttachmentPoint(0);
}

void PointDistributeScanVisitor::VisitCoordinateAnnotation(ktCoordinateAnnotation& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    Append(item, handle);
}

void PointDistributeScanVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item,
                                                           const std::weak_ptr<ktItem>& handle)
{
    Append(item, handle);
}

void PointDistributeScanVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    Append(item, handle);
}

void PointDistributeScanVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item,
                                                         const std::weak_ptr<ktItem>& handle)
{
    Append(item, handle);
}

void PointDistributeScanVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                  const std::weak_ptr<ktItem>& handle)
{
    Append(item, handle);
}
