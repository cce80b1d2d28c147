#include "ui/rendering/ktIncidenceImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktIncidence.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <cmath>

namespace
{
constexpr double kSizePerChar = 3.0;
} // namespace

ktIncidenceImage::DeviceSymbol::DeviceSymbol(const std::weak_ptr<ktItem>& item, const ktZoom& zoom, int size)
{
    const std::shared_ptr<ktIncidence> incidence = std::dynamic_pointer_cast<ktIncidence>(item.lock());
    if (!incidence)
        return;
    s_point p;
    KRReal parameter;
    if (!incidence->GetPointLocation(p, parameter))
        return;
    s_line tangent;
    if (!incidence->GetTangentLine(tangent))
        return;
    const KRReal s = KRReal(static_cast<double>(size)) * zoom.GetPixelExtent().x;
    // Not greater also stops an indeterminate length.
    if (!(s > KRReal(0.0)))
        return;
    const s_vector& n = tangent.normal;
    const s_vector u = s * s_vector(-n.y, n.x);
    const s_vector v = (s * KRReal(0.5)) * n;
    world[0] = p;
    world[1] = p + u + v;
    world[2] = p + u - v;
    world[3] = p - u + v;
    world[4] = p - u - v;
    valid = true;
    for (int i = 0; i < 5; ++i)
        device[i] = zoom.WorldToScreen(world[i]);
}

void ktIncidenceImage::DeviceSymbol::VisitStrokes(LineVisitor& visitor) const
{
    if (!valid)
        return;
    visitor.VisitLine(device[1], device[2]);
    visitor.VisitLine(device[3], device[4]);
    visitor.VisitLine(device[1], device[4]);
    visitor.VisitLine(device[2], device[3]);
}

void ktIncidenceImage::DrawSymbolVisitor::VisitLine(const s_point& from, const s_point& to)
{
    if (dc_)
        dc_->DrawSegment(from, to);
}

int ktIncidenceImage::GetSymbolSize(vnDC* dc, const ktZoom* zoom, ktItem& item)
{
    return static_cast<int>(std::trunc(kSizePerChar * GetItemCharWidth(dc, zoom, item)));
}

void ktIncidenceImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    const DeviceSymbol symbol(item, *zoom, GetSymbolSize(dc, zoom, *held));
    if (!symbol.valid)
        return;
    dc->recorder.SetCurrentTarget(ktIncidenceTarget::Symbol);
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->SetPen(CreateZoomedPen(held->GetDisplayProperties(), held->GetDisplayKind(), zoom));
    DrawSymbolVisitor strokes(dc);
    symbol.VisitStrokes(strokes);
    dc->SetPen(wxNullPen);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}
