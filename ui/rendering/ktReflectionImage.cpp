#include "ui/rendering/ktReflectionImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktTransform.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/dc.h>

void ktReflectionImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktReflection> reflection = std::dynamic_pointer_cast<ktReflection>(item.lock());
    if (!reflection)
        return;
    const std::shared_ptr<ktItem> mirror = reflection->GetParent(0).lock();
    if (!mirror)
        return;
    s_point p;
    s_vector d;
    if (!GetLineMarkPlace(mirror->GetEngineObject(), p, d))
        return;
    const s_vector n = s_vector(-d.y, d.x).normalized();
    const KRReal length = zoom->PixelsToWorldLength(2 * GetItemCharWidth(dc, zoom, *reflection));
    const s_point a = zoom->WorldToScreen(s_point(p - length * d));
    const s_point b = zoom->WorldToScreen(s_point(p + length * d));
    const s_point c = zoom->WorldToScreen(s_point(p - length * n));
    const s_point e = zoom->WorldToScreen(s_point(p + length * n));
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->recorder.SetCurrentTarget(ktReflectionTarget::Diamond);
    dc->SetPen(CreateZoomedPen(reflection->GetDisplayProperties(), reflection->GetDisplayKind(), zoom));
    dc->DrawSegment(c, a);
    dc->DrawSegment(b, c);
    dc->DrawSegment(e, a);
    dc->DrawSegment(b, e);
    dc->SetPen(wxNullPen);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}
