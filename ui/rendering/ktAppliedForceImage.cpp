#include "ui/rendering/ktAppliedForceImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktLine.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnPictureCache.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

namespace
{
bool IsFinite(const KRReal& r)
{
    return r.kind == KRReal::Finite && std::isfinite(r.value);
}

bool IsFinite(const s_vector& v)
{
    return IsFinite(v.x) && IsFinite(v.y);
}

// trunc(3h/2): the unit of the arrows' length.
int ArrowUnit(int textHeight)
{
    return textHeight * 3 / 2;
}

// Point sizes come from documents: held to a range in which the arrows stay drawable and
// their lengths cannot overflow.
constexpr int kLargestPointSize = 1000;

int UsablePointSize(const ktItem& item, ktDisplayProperties& properties)
{
    const int size = properties.GetPointSize(item.GetDisplayKind());
    return size < 0 ? 0 : (size > kLargestPointSize ? kLargestPointSize : size);
}

// Translation by at, after uniform scaling by length, after the rotation taking from onto to.
transform ShapeTransform(const s_point& at, double length, const s_vector& onto, const s_vector& from)
{
    return translation_transform(at) * scaling_transform(KRReal(length), KRReal(length)) *
           vector_rotation_transform(onto, from);
}

// The label's place: rectangle laid out at (0, 0), moved to the centre, the state icon beside
// it, then the text drawn there.
void DrawLabelAt(ktItemImage& image, vnDC* dc, ktItem& item, const ktResult& result, const s_point& centre,
                 vnMathStyle& style, int flags)
{
    if (!IsFinite(centre))
        return;
    wxRect rect = image.resultImage.MeasureResult(dc, result, wxPoint(0, 0), style, flags);
    // Outside the int range the text is not drawn (DrawResultAt), nor is the icon.
    constexpr double kLimit = 1e9;
    if (std::fabs(centre.x.value) > kLimit || std::fabs(centre.y.value) > kLimit)
        return;
    rect.Offset(static_cast<int>(centre.x.value), static_cast<int>(centre.y.value));
    image.LayOutStateIcon(dc, item, rect);
    image.resultImage.DrawResultAt(dc, result, centre, style, flags);
}

// Half the diagonal of the label, in whole pixels.
int HalfLabelDiagonal(ktResultImage& image, vnDC* dc, const ktResult& result, vnMathStyle& style, int flags)
{
    return RectDiagonal(image.MeasureResult(dc, result, wxPoint(0, 0), style, flags)) / 2;
}

// Keeps the context's pen and brush and sets them back at the end of a drawing.
class KeptPenAndBrush
{
public:
    explicit KeptPenAndBrush(vnDC* dc) : dc_(dc), pen_(dc->GetDC()->GetPen()), brush_(dc->GetDC()->GetBrush()) {}
    ~KeptPenAndBrush()
    {
        dc_->SetPen(pen_);
        dc_->SetBrush(brush_);
    }
    KeptPenAndBrush(const KeptPenAndBrush&) = delete;
    KeptPenAndBrush& operator=(const KeptPenAndBrush&) = delete;

private:
    vnDC* dc_;
    wxPen pen_;
    wxBrush brush_;
};

void SetItemPenAndBrush(vnDC* dc, ktItem& item, const ktZoom* zoom)
{
    ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    dc->SetPen(CreateZoomedPen(properties, kind, zoom));
    dc->SetBrush(properties.CreateBrush(kind));
}

// Builds a symbolic-value request for a living item of the class and a holder of it.
template <class Item, class Target>
std::shared_ptr<ktItemTarget> MakeValueTarget(const std::weak_ptr<ktItem>& item, const wxRect& rect)
{
    const std::shared_ptr<Item> held = std::dynamic_pointer_cast<Item>(item.lock());
    if (!held)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, rect, held->GetValueText());
    return std::make_shared<Target>(item, std::move(request));
}
} // namespace

// ---------------------------------------------------------------------------------------
// The shapes

const ktShapePolygons& GetStraightArrowShape()
{
    static const ktShapePolygons shape = {{
        {0.0, 0.0},
        {-0.4, 0.3},
        {-0.4, 0.1},
        {-1.0, 0.1},
        {-1.0, -0.1},
        {-0.4, -0.1},
        {-0.4, -0.3},
        {0.0, 0.0},
    }};
    return shape;
}

const ktShapePolygons& GetCurvedArrowShape()
{
    static const ktShapePolygons shape = [] {
        constexpr double kStep = 3.141592653589793 / 36;
        const double c = std::cos(kStep), s = std::sin(kStep);
        // The unit direction at 45 degrees, turned by 5 degrees at each step.
        const double start = std::sqrt(0.5);
        std::vector<wxRealPoint> polygon;
        polygon.emplace_back(0.55, 0.1);
        polygon.emplace_back(0.8 * start, 0.8 * start);
        std::vector<wxRealPoint> unit;
        double x = start, y = start;
        for (int i = 0; i < 28; ++i)
        {
            unit.emplace_back(x, y);
            const double nx = c * x - s * y;
            y = s * x + c * y;
            x = nx;
        }
        for (const wxRealPoint& u : unit)
            polygon.emplace_back(0.6 * u.x, 0.6 * u.y);
        for (auto u = unit.rbegin(); u != unit.rend(); ++u)
            polygon.emplace_back(0.4 * u->x, 0.4 * u->y);
        polygon.emplace_back(0.2 * start, 0.2 * start);
        polygon.emplace_back(0.55, 0.1);
        return ktShapePolygons{polygon};
    }();
    return shape;
}

// ---------------------------------------------------------------------------------------
// ktAppliedForceImage

void ktAppliedForceImage::DrawArrowShape(vnDC* dc, const transform& t)
{
    vnDrawPolygons(dc, GetStraightArrowShape(), t, true);
}

double ktAppliedForceImage::DrawArrow(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& tip,
                                      const s_vector& direction)
{
    const int h = GetItemTextHeight(dc, zoom, item);
    const double length = static_cast<double>(ArrowUnit(h)) * (UsablePointSize(item, item.GetDisplayProperties()) + 1);
    if (!dc || !dc->GetDC() || !IsFinite(tip) || !IsFinite(direction))
        return length;
    const KeptPenAndBrush kept(dc);
    SetItemPenAndBrush(dc, item, zoom);
    dc->recorder.SetCurrentTarget(ktAppliedLoadTargetId::Arrow);
    DrawArrowShape(dc, ShapeTransform(tip, length, s_vector(1.0, 0.0), direction));
    return length;
}

void ktAppliedForceImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktAppliedForce> force = std::dynamic_pointer_cast<ktAppliedForce>(item.lock());
    if (!force)
        return;

    s_vector direction;
    s_point point;
    // Where the label's offset from the anchor is measured from.
    s_point labelBase;
    if (const AppliedForce* applied = force->GetForceObject())
    {
        if (!applied->Point())
            return;
        direction = applied->GetNumericVector().normalized();
        point = applied->Point()->point();
        labelBase = point;
    }
    else if (const AppliedForceAlongVector* along = force->GetForceAlongVectorObject())
    {
        if (!along->Point())
            return;
        direction = along->GetVectorValue().normalized();
        point = along->Point()->point();
        labelBase = along->GetPictureAnchor();
    }
    else if (const FrictionForce* friction = force->GetFrictionObject())
    {
        if (!friction->Point())
            return;
        direction = -((friction->KeptVelocity().ToNumeric() * friction->GetNumericValue()).normalized());
        point = friction->Point()->point();
        labelBase = point;
    }
    else
        return;
    if (!IsFinite(direction) || !IsFinite(point))
        return;

    const KeptPenAndBrush kept(dc);
    const s_point tip = zoom->WorldToScreen(point);
    const s_vector offset = zoom->WorldVectorToScreen(force->GetAttachmentPoint(0) - labelBase);
    const double length = DrawArrow(dc, zoom, *force, tip, direction);

    // The label shows the value read afresh from the object.
    force->GetValueExpression();
    ktResult result;
    force->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*force, zoom);
    style.mode = 0;
    dc->recorder.SetCurrentTarget(ktAppliedLoadTargetId::Label);
    const int flags = GetLabelMode();
    const int k = HalfLabelDiagonal(resultImage, dc, result, style, flags);
    // The arrow's direction on the pixel grid, whose y axis points down.
    const s_vector e(direction.x, -direction.y);
    const s_point centre = tip - e * KRReal(length + k) + offset;
    DrawLabelAt(*this, dc, *force, result, centre, style, flags);
}

std::shared_ptr<ktItemTarget> ktAppliedForceImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                             const wxRect& targetRect, int targetId)
{
    (void)targetId;
    return MakeValueTarget<ktAppliedForce, ktAppliedForceTarget>(item, targetRect);
}

// ---------------------------------------------------------------------------------------
// ktAppliedTorqueImage

void ktAppliedTorqueImage::DrawTorqueShape(vnDC* dc, const transform& t)
{
    vnDrawPolygons(dc, GetCurvedArrowShape(), t, true);
}

void ktAppliedTorqueImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktAppliedTorque> torque = std::dynamic_pointer_cast<ktAppliedTorque>(item.lock());
    if (!torque || !torque->GetTorqueObject())
        return;
    const std::shared_ptr<ktItem> parent = torque->GetParent(0).lock();
    if (!parent)
        return;
    // A parent that is no line leaves the torque at the origin, turned as for (1, 0).
    s_point point(KRReal(0.0), KRReal(0.0));
    s_vector lineDirection(KRReal(0.0), KRReal(0.0));
    if (const auto* line = dynamic_cast<const ktLine*>(parent.get()))
    {
        if (!line->GetLocation(point))
            point = s_point(KRReal(0.0), KRReal(0.0));
        lineDirection = line->GetDirection();
    }
    if (!IsFinite(point) || !IsFinite(lineDirection))
        return;

    const s_point centre = zoom->WorldToScreen(point);
    const s_vector offset = zoom->WorldVectorToScreen(torque->GetAttachmentPoint(0) - point);
    const s_vector u = zoom->WorldVectorToScreen(lineDirection).normalized();
    if (!IsFinite(centre) || !IsFinite(u))
        return;
    const int h = GetItemTextHeight(dc, zoom, *torque);
    const double length =
        static_cast<double>(ArrowUnit(h)) * UsablePointSize(*torque, torque->GetDisplayProperties());
    const KeptPenAndBrush kept(dc);
    SetItemPenAndBrush(dc, *torque, zoom);
    dc->recorder.SetCurrentTarget(ktAppliedLoadTargetId::Arrow);
    const s_vector unit(1.0, 0.0);
    DrawTorqueShape(dc, ShapeTransform(centre, length, u, unit));
    DrawTorqueShape(dc, ShapeTransform(centre, length, -u, unit));

    torque->GetValueExpression();
    ktResult result;
    torque->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*torque, zoom);
    style.mode = 0;
    dc->recorder.SetCurrentTarget(ktAppliedLoadTargetId::Label);
    const int flags = GetLabelMode();
    const int k = HalfLabelDiagonal(resultImage, dc, result, style, flags);
    const s_vector normal = s_vector(-u.y, u.x).normalized();
    const s_point labelCentre = centre + normal * KRReal(length + k) + offset;
    DrawLabelAt(*this, dc, *torque, result, labelCentre, style, flags);
}

std::shared_ptr<ktItemTarget> ktAppliedTorqueImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                              const wxRect& targetRect, int targetId)
{
    (void)targetId;
    return MakeValueTarget<ktAppliedTorque, ktAppliedTorqueTarget>(item, targetRect);
}

// ---------------------------------------------------------------------------------------
// The targets

std::shared_ptr<ktEditRequest> ktAppliedForceTarget::GetEditRequest(ktDoc* document)
{
    (void)document;
    return request_;
}

std::shared_ptr<ktEditRequest> ktAppliedTorqueTarget::GetEditRequest(ktDoc* document)
{
    (void)document;
    return request_;
}
