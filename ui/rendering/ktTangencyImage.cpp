#include "ui/rendering/ktTangencyImage.h"

#include "document/items/ktGeometricConstraints.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/pen.h>

bool ktTangencyImage::FindCorner(const std::weak_ptr<ktItem>& item, s_point& corner)
{
    const std::shared_ptr<ktTangency> tangency = std::dynamic_pointer_cast<ktTangency>(item.lock());
    if (!tangency)
        return false;
    ktTangencyMarkGeometry geometry;
    if (!tangency->GetMarkGeometry(geometry))
        return false;
    corner = geometry.contact;
    return true;
}

bool ktTangencyImage::ComputeMark(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                  ktPerpendicularMark& mark)
{
    const std::shared_ptr<ktTangency> tangency = std::dynamic_pointer_cast<ktTangency>(item.lock());
    if (!tangency)
        return false;
    ktTangencyMarkGeometry geometry;
    // A square at the origin for curves that no longer touch anywhere would mark nothing.
    if (!tangency->GetMarkGeometry(geometry))
        return false;
    const s_point& t = geometry.contact;
    mark.corner = t;
    mark.extensions[0].set = true;
    mark.extensions[0].from = geometry.a;
    mark.extensions[0].to = geometry.b;
    const s_vector guide = geometry.a - geometry.b;
    const KRReal half = guide.length() * KRReal(0.5);
    const s_vector& n = geometry.tangent.normal;
    const s_vector u = s_vector(-n.y, n.x).normalized();
    mark.extensions[1].set = true;
    mark.extensions[1].from = s_point(t - half * u);
    mark.extensions[1].to = s_point(t + half * u);
    const s_vector alongNormal = LineDirection(geometry.normal);
    const s_vector alongTangent = LineDirection(geometry.tangent);
    for (int k = 0; k < 4; ++k)
    {
        const bool firstFlag = (k & 1) != 0;
        const bool secondFlag = ((k >> 1) & 1) != 0;
        mark.sides[0] = ktLineRay();
        mark.sides[1] = ktLineRay();
        mark.sides[0].direction = firstFlag ? alongNormal : -alongNormal;
        mark.sides[1].direction = secondFlag ? alongTangent : -alongTangent;
        if (dot_product(mark.sides[0].direction, guide) > KRReal(0.0))
            break;
    }
    BuildMark(zoom, GetMarkSize(dc, zoom, *tangency), mark);
    return true;
}

bool ktTangencyImage::StoreQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t quadrant)
{
    const std::shared_ptr<ktTangency> tangency = std::dynamic_pointer_cast<ktTangency>(item.lock());
    if (!tangency)
        return false;
    tangency->markQuadrant = quadrant;
    return true;
}

bool ktTangencyImage::LoadQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t& quadrant)
{
    const std::shared_ptr<ktTangency> tangency = std::dynamic_pointer_cast<ktTangency>(item.lock());
    if (!tangency)
        return false;
    quadrant = tangency->markQuadrant;
    return true;
}

int ktTangencyImage::GetPlainLineStyle() const
{
    return wxPENSTYLE_LONG_DASH;
}
