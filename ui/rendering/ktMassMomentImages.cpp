#include "ui/rendering/ktMassMomentImages.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsInputs.h"
#include "engine/core/SymExpression.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace file_ktMassMomentImages
{
// Point sizes come from documents: held to a range in which the symbols stay drawable and
// their sizes cannot overflow.
constexpr int kLargestPointSize = 1000;
// The label is neither measured against nor drawn beyond this many pixels from the origin.
constexpr double kPixelLimit = 1e9;
// The samples of each half of the capsule's outline.
constexpr int kCapsuleSteps = 50;

int UsablePointSize(ktItem& item)
{
    const int size = item.GetDisplayProperties().GetPointSize(item.GetDisplayKind());
    return std::clamp(size, -kLargestPointSize, kLargestPointSize);
}

bool IsFinitePoint(const s_vector& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

// The item's zoomed pen and its own brush.
void SetSymbolPenAndBrush(vnDC& dc, ktItem& item, const ktZoom* zoom)
{
    ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    dc.SetPen(CreateZoomedPen(properties, kind, zoom));
    dc.SetBrush(properties.CreateBrush(kind));
}

// Half the label's diagonal, in whole pixels: how far its centre stands off the symbol.
int HalfLabelDiagonal(ktItemImage& image, vnDC* dc, const ktResult& result, vnMathStyle& style, int flags)
{
    return RectDiagonal(image.resultImage.MeasureResult(dc, result, wxPoint(0, 0), style, flags)) / 2;
}

// The label centred on the pixel point under the label target, with the state icon beside it.
void DrawValueLabel(ktItemImage& image, vnDC* dc, ktItem& item, const ktResult& result, const s_point& centre,
                    vnMathStyle& style, int flags)
{
    if (!IsFinitePoint(centre) || std::fabs(centre.x.value) > kPixelLimit || std::fabs(centre.y.value) > kPixelLimit)
        return;
    wxRect rect = image.resultImage.MeasureResult(dc, result, wxPoint(0, 0), style, flags);
    rect.Offset(static_cast<int>(centre.x.value), static_cast<int>(centre.y.value));
    image.LayOutStateIcon(dc, item, rect);
    image.resultImage.DrawResultAt(dc, result, centre, style, flags);
}

// The request to edit the value of a living item of the class, held by a new target.
template <class Item, class Target>
std::shared_ptr<ktItemTarget> MakeValueTarget(const std::weak_ptr<ktItem>& item, const wxRect& rect)
{
    const ktItemLock<Item> held(item);
    if (!held)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, rect, held->GetValueText());
    return std::make_shared<Target>(item, std::move(request));
}

// Where a moment's capsule lies: the body's centre and its vector in world units, and whether
// the body has a length (a segment with both ends).
struct MomentBody
{
    s_point centre{0.0, 0.0};
    s_vector vector{0.0, 0.0};
    bool hasLength = false;
};

MomentBody BodyOf(const ktItem& parent)
{
    MomentBody body;
    if (const auto* segment = dynamic_cast<const ktLineSegment*>(&parent))
    {
        const gobject* first = segment->GetFirstPointObject();
        const gobject* second = segment->GetSecondPointObject();
        if (first && second)
        {
            const s_point a = first->point();
            const s_point b = second->point();
            body.centre = s_point((a.x.value + b.x.value) / 2, (a.y.value + b.y.value) / 2);
            body.vector = s_vector(b.x.value - a.x.value, b.y.value - a.y.value);
            body.hasLength = true;
        }
    }
    else if (const auto* line = dynamic_cast<const ktLine*>(&parent))
    {
        if (!line->GetLocation(body.centre))
            body.centre = s_point(0.0, 0.0);
        body.vector = line->GetDirection();
    }
    return body;
}

s_point Along(const s_point& p, double dx, double dy, double t)
{
    return s_point(p.x.value + dx * t, p.y.value + dy * t);
}
} // namespace file_ktMassMomentImages

// ---------------------------------------------------------------------------------------
// ktMassImage

void ktMassImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktMassMomentImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktMass> mass(item);
    if (!mass)
        return;
    const MassObject* object = mass->GetMassObject();
    if (!object || !object->Point())
        return;
    const ktMeasurementResult result(SymExpression(object->GetValue()), ktResultStatus::Complete);
    const s_point position = object->Point()->point();
    if (!IsFinitePoint(position))
        return;
    const s_point s = zoom->WorldToScreen(position);
    const s_vector offset = zoom->WorldVectorToScreen(mass->GetAttachmentPoint(0) - position);
    if (!IsFinitePoint(s) || !IsFinitePoint(offset))
        return;

    // The value's formula leaves its own pen and brush set; the picture puts back what it found.
    const PenAndBrushKeeper found(*dc);
    const int radius = std::abs(UsablePointSize(*mass) * GetItemCharWidth(dc, zoom, *mass));
    {
        const PenAndBrushKeeper kept(*dc);
        SetSymbolPenAndBrush(*dc, *mass, zoom);
        dc->recorder.SetCurrentTarget(ktInertiaTargetId::Symbol);
        if (radius > 0)
            dc->DrawEllipseClipped(s_point(s.x.value - radius, s.y.value - radius),
                                   s_vector(2.0 * radius, 2.0 * radius));
    }

    vnMathStyle style = MakeItemMathStyle(*mass, zoom);
    style.mode = 0;
    dc->recorder.SetCurrentTarget(ktInertiaTargetId::Label);
    const int flags = GetLabelFlags();
    const int h = HalfLabelDiagonal(*this, dc, result, style, flags);
    const s_point centre(s.x.value + offset.x.value, s.y.value + radius + h + offset.y.value);
    DrawValueLabel(*this, dc, *mass, result, centre, style, flags);
}

std::shared_ptr<ktItemTarget> ktMassImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                     int /*targetId*/)
{
    return file_ktMassMomentImages::MakeValueTarget<ktMass, ktMassTarget>(item, targetRect);
}

// ---------------------------------------------------------------------------------------
// ktMomentImage

void ktMomentImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktMassMomentImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktMoment> moment(item);
    if (!moment)
        return;
    const MomentObject* object = moment->GetMomentObject();
    if (!object)
        return;
    const std::shared_ptr<ktItem> parent = moment->GetParent(0).lock();
    if (!parent)
        return;
    const ktMeasurementResult result(SymExpression(object->GetValue()), ktResultStatus::Complete);
    const MomentBody body = BodyOf(*parent);
    if (!IsFinitePoint(body.centre) || !IsFinitePoint(body.vector))
        return;

    const s_point s = zoom->WorldToScreen(body.centre);
    const s_vector offset = zoom->WorldVectorToScreen(moment->GetAttachmentPoint(0) - body.centre);
    const s_vector mapped = zoom->WorldVectorToScreen(body.vector);
    if (!IsFinitePoint(s) || !IsFinitePoint(offset) || !IsFinitePoint(mapped))
        return;
    const double length = std::hypot(mapped.x.value, mapped.y.value);
    double dx = 1.0, dy = 0.0;
    if (length > 0 && std::isfinite(length))
    {
        dx = mapped.x.value / length;
        dy = mapped.y.value / length;
    }
    // The quarter turn of the body's direction on the pixel grid.
    const double nx = -dy, ny = dx;
    const double bodyLength = body.hasLength && std::isfinite(length) ? length : 0.0;

    const PenAndBrushKeeper found(*dc);
    const double r = std::fabs(0.7 * UsablePointSize(*moment) * GetItemCharWidth(dc, zoom, *moment));
    const double straight = bodyLength > 0 && bodyLength < 6 * r ? bodyLength : 6 * r;
    {
        const PenAndBrushKeeper kept(*dc);
        SetSymbolPenAndBrush(*dc, *moment, zoom);
        dc->recorder.SetCurrentTarget(ktInertiaTargetId::Symbol);
        if (r > 0)
        {
            const s_point a = Along(s, dx, dy, straight / 2);
            const s_point b = Along(s, dx, dy, -straight / 2);
            const s_point e1 = Along(s, dx, dy, straight / 2 + r);
            const s_point e2 = Along(s, dx, dy, -(straight / 2 + r));
            dc->DrawFilledBezier({e1, Along(e1, nx, ny, r), Along(a, nx, ny, r), Along(b, nx, ny, r),
                                  Along(e2, nx, ny, r), e2},
                                 kCapsuleSteps);
            dc->DrawFilledBezier({e2, Along(e2, nx, ny, -r), Along(b, nx, ny, -r), Along(a, nx, ny, -r),
                                  Along(e1, nx, ny, -r), e1},
                                 kCapsuleSteps);
        }
    }

    vnMathStyle style = MakeItemMathStyle(*moment, zoom);
    style.mode = 0;
    dc->recorder.SetCurrentTarget(ktInertiaTargetId::Label);
    const int flags = GetLabelFlags();
    const int h = HalfLabelDiagonal(*this, dc, result, style, flags);
    const s_point centre = Along(Along(s, nx, ny, r + h), offset.x.value, offset.y.value, 1.0);
    DrawValueLabel(*this, dc, *moment, result, centre, style, flags);
}

std::shared_ptr<ktItemTarget> ktMomentImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                       int /*targetId*/)
{
    return file_ktMassMomentImages::MakeValueTarget<ktMoment, ktMomentTarget>(item, targetRect);
}

// ---------------------------------------------------------------------------------------
// The targets

std::shared_ptr<ktEditRequest> ktMassTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}

std::shared_ptr<ktEditRequest> ktMomentTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}
