#include "ui/rendering/ktPerpendicularImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "engine/geometry/NumericConstructions.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/dc.h>

#include <cmath>
#include <limits>

namespace file_ktPerpendicularImage
{
// Normals whose cross product is below this count as parallel, as the line intersection has it.
constexpr double kParallelCross = 1e-6;
// The margin is this share of the square's side.
constexpr double kMarginShare = 0.25;

bool IsFinitePoint(const s_vector& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// How far the side's line runs beyond the corner along its direction: +infinity without a
// front end, -1 when the front end does not lie ahead of the corner.
double FreeLength(const ktLineRay& side, const s_point& corner)
{
    if (!side.hasFarPoint)
        return std::numeric_limits<double>::infinity();
    const s_vector ahead = side.farPoint - corner;
    if (dot_product(ahead, side.direction) > KRReal(0.0))
        return ahead.length().value;
    return -1.0;
}

// Whether the item's line style is one the user gave it, not the one it was made with.
bool HasOwnLineStyle(ktItem& item, int plainStyle)
{
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    return properties.IsSet(DisplayFlag::LineStyle) && properties.GetLineStyle(item.GetDisplayKind()) != plainStyle;
}
} // namespace file_ktPerpendicularImage

int ktPerpendicularImage::GetPlainLineStyle() const
{
    return wxPENSTYLE_SOLID;
}

std::uint16_t ktPerpendicularImage::PackQuadrant(const vnAngleQuadrant& quadrant)
{
    return static_cast<std::uint16_t>((quadrant.firstForward ? 1u : 0u) | (quadrant.secondForward ? 0x100u : 0u));
}

vnAngleQuadrant ktPerpendicularImage::UnpackQuadrant(std::uint16_t packed)
{
    vnAngleQuadrant quadrant;
    quadrant.firstForward = (packed & 0xFFu) != 0;
    quadrant.secondForward = (packed & 0xFF00u) != 0;
    return quadrant;
}

KRReal ktPerpendicularImage::GetMarkSize(vnDC* dc, const ktZoom* zoom, ktItem& item)
{
    if (!zoom)
        return KRReal(0.0);
    return zoom->PixelsToWorldLength(2 * GetItemCharWidth(dc, zoom, item));
}

bool ktPerpendicularImage::BuildSides(const vnAngleQuadrant& quadrant, const ktLine* first, const ktLine* second,
                                      ktLineRay sides[2])
{
    ktLineRay built[2];
    if (!GetLineRays(quadrant, first, second, built))
        return false;
    for (int i = 0; i < 2; ++i)
    {
        built[i].direction.normalize();
        sides[i] = built[i];
    }
    return true;
}

double ktPerpendicularImage::ScoreQuadrant(const ktLineRay sides[2], const s_point& corner, double margin)
{
    using namespace file_ktPerpendicularImage;
    double f1 = FreeLength(sides[0], corner);
    if (f1 > 0)
        f1 -= margin;
    if (!(f1 > 0))
        return -1.0;
    double f2 = FreeLength(sides[1], corner);
    if (f2 > 0)
        f2 -= margin;
    if (!(f2 > 0))
        return -1.0;
    return std::max(f1, f2);
}

void ktPerpendicularImage::BuildExtension(const ktLineRay& side, const s_point& corner,
                                          ktPerpendicularExtension& extension)
{
    extension = ktPerpendicularExtension();
    if (!side.hasNearPoint)
        return;
    if (dot_product(corner - side.nearPoint, side.direction) < KRReal(0.0))
    {
        extension.set = true;
        extension.from = corner;
        extension.to = side.nearPoint;
    }
}

bool ktPerpendicularImage::GetLines(const std::weak_ptr<ktItem>& item, std::shared_ptr<ktLine>& first,
                                    std::shared_ptr<ktLine>& second)
{
    const std::shared_ptr<ktPerpendicular> perpendicular = std::dynamic_pointer_cast<ktPerpendicular>(item.lock());
    if (!perpendicular)
        return false;
    first = perpendicular->GetFirstLine();
    second = perpendicular->GetSecondLine();
    return true;
}

bool ktPerpendicularImage::FindCorner(const std::weak_ptr<ktItem>& item, s_point& corner)
{
    using namespace file_ktPerpendicularImage;
    std::shared_ptr<ktLine> first;
    std::shared_ptr<ktLine> second;
    if (!GetLines(item, first, second) || !first || !second)
        return false;
    // A line item over another kind of engine object (a damaged file) has no line to meet.
    if (!first->GetEngineObject().as_line() || !second->GetEngineObject().as_line())
        return false;
    const s_line l1 = first->GetLineValue();
    const s_line l2 = second->GetLineValue();
    // Also the same line twice, which the intersection would answer with a point of it.
    const KRReal cross = cross_product(l1.normal.normalized(), l2.normal.normalized());
    if (!(std::abs(cross.value) >= kParallelCross))
        return false;
    int flag = construction_flag::Found;
    const s_point meeting = intersect_lines(l1, l2, flag, s_point());
    if (flag != construction_flag::Found || !IsFinitePoint(meeting))
        return false;
    corner = meeting;
    return true;
}

bool ktPerpendicularImage::LoadQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t& quadrant)
{
    const std::shared_ptr<ktPerpendicular> perpendicular = std::dynamic_pointer_cast<ktPerpendicular>(item.lock());
    if (!perpendicular)
        return false;
    quadrant = perpendicular->markQuadrant;
    return true;
}

bool ktPerpendicularImage::StoreQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t quadrant)
{
    const std::shared_ptr<ktPerpendicular> perpendicular = std::dynamic_pointer_cast<ktPerpendicular>(item.lock());
    if (!perpendicular)
        return false;
    perpendicular->markQuadrant = quadrant;
    return true;
}

bool ktPerpendicularImage::SearchQuadrant(const std::weak_ptr<ktItem>& item, const ktLine* first,
                                          const ktLine* second, double margin, ktPerpendicularMark& mark)
{
    double best = -1.0;
    vnAngleQuadrant chosen;
    ktLineRay chosenSides[2];
    for (int k = 0; k < 4; ++k)
    {
        vnAngleQuadrant quadrant;
        quadrant.firstForward = (k & 1) != 0;
        quadrant.secondForward = ((k >> 1) & 1) != 0;
        ktLineRay sides[2];
        if (!BuildSides(quadrant, first, second, sides))
            continue;
        const double score = ScoreQuadrant(sides, mark.corner, margin);
        if (score >= 0 && score > best)
        {
            best = score;
            chosen = quadrant;
            chosenSides[0] = sides[0];
            chosenSides[1] = sides[1];
        }
    }
    if (!(best > 0))
        return false;
    StoreQuadrant(item, PackQuadrant(chosen));
    mark.sides[0] = chosenSides[0];
    mark.sides[1] = chosenSides[1];
    return true;
}

bool ktPerpendicularImage::ChooseQuadrant(const std::weak_ptr<ktItem>& item, double margin,
                                          ktPerpendicularMark& mark)
{
    std::uint16_t stored = 0;
    if (!LoadQuadrant(item, stored))
        return false;
    std::shared_ptr<ktLine> first;
    std::shared_ptr<ktLine> second;
    GetLines(item, first, second);
    ktLineRay sides[2];
    if (!BuildSides(UnpackQuadrant(stored), first.get(), second.get(), sides))
        return false;
    if (ScoreQuadrant(sides, mark.corner, margin) >= 0)
    {
        mark.sides[0] = sides[0];
        mark.sides[1] = sides[1];
        return true;
    }
    return SearchQuadrant(item, first.get(), second.get(), margin, mark);
}

void ktPerpendicularImage::BuildMark(ktZoom* /*zoom*/, KRReal size, ktPerpendicularMark& mark)
{
    const s_vector u1 = mark.sides[0].direction;
    s_vector u2 = s_vector(-u1.y, u1.x).normalized();
    if (dot_product(u2, mark.sides[1].direction) < KRReal(0.0))
        u2 = -u2;
    mark.mark[0] = s_point(mark.corner + size * u1);
    mark.mark[1] = s_point(mark.corner + size * (u1 + u2));
    mark.mark[2] = s_point(mark.corner + size * u2);
}

bool ktPerpendicularImage::ComputeMark(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                       ktPerpendicularMark& mark)
{
    using namespace file_ktPerpendicularImage;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return false;
    // The corner first: lines that do not meet need no measuring of the item's font.
    if (!FindCorner(item, mark.corner))
        return false;
    const KRReal size = GetMarkSize(dc, zoom, *held);
    if (!ChooseQuadrant(item, size.value * kMarginShare, mark))
        return false;
    for (int i = 0; i < 2; ++i)
        BuildExtension(mark.sides[i], mark.corner, mark.extensions[i]);
    BuildMark(zoom, size, mark);
    return true;
}

void ktPerpendicularImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktPerpendicularImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return;
    ktPerpendicularMark mark;
    if (!ComputeMark(dc, zoom, item, mark))
        return;
    dc->recorder.SetCurrentTarget(ktPerpendicularTarget::Mark);
    s_point q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = zoom->WorldToScreen(mark.mark[i]);
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    const ktDisplayProperties& properties = held->GetDisplayProperties();
    const ktDisplayKind kind = held->GetDisplayKind();
    dc->SetPen(CreateZoomedPen(properties, kind, zoom));
    dc->DrawSegment(q[0], q[1]);
    dc->DrawSegment(q[1], q[2]);
    dc->SetPen(wxNullPen);
    if (mark.extensions[0].set || mark.extensions[1].set)
    {
        wxPen pen = CreateZoomedPen(properties, kind, zoom);
        if (!HasOwnLineStyle(*held, GetPlainLineStyle()))
            ApplyPenStyle(pen, wxPENSTYLE_LONG_DASH);
        dc->SetPen(pen);
        for (const ktPerpendicularExtension& extension : mark.extensions)
            if (extension.set)
                dc->DrawSegment(zoom->WorldToScreen(extension.from), zoom->WorldToScreen(extension.to));
        dc->SetPen(wxNullPen);
    }
    DrawStateIcon(dc, *held, zoom->WorldToScreenPixel(mark.mark[1]));
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

void ktPerpendicularAnnotationImage::BuildMark(ktZoom* /*zoom*/, KRReal size, ktPerpendicularMark& mark)
{
    const s_vector u1 = mark.sides[0].direction;
    const s_vector u2 = mark.sides[1].direction;
    mark.mark[0] = s_point(mark.corner + size * u1);
    mark.mark[1] = s_point(mark.corner + size * (u1 + u2));
    mark.mark[2] = s_point(mark.corner + size * u2);
}

bool ktPerpendicularAnnotationImage::GetLines(const std::weak_ptr<ktItem>& item, std::shared_ptr<ktLine>& first,
                                              std::shared_ptr<ktLine>& second)
{
    const std::shared_ptr<ktPerpendicularAnnotation> annotation =
        std::dynamic_pointer_cast<ktPerpendicularAnnotation>(item.lock());
    if (!annotation)
        return false;
    first = annotation->GetFirstLine();
    second = annotation->GetSecondLine();
    return first && second;
}
