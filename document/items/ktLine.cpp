#include "document/items/ktLine.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

#include <cmath>

namespace
{
bool PointOf(const gobject* object, s_point& location)
{
    if (!object)
        return false;
    location = object->point();
    return true;
}
} // namespace

gobject* ktLine::GetFirstPointObject() const
{
    return nullptr;
}

gobject* ktLine::GetSecondPointObject() const
{
    return nullptr;
}

s_line ktLine::GetLineValue() const
{
    const gobject* line = engineObject.as_line();
    return line ? line->line() : s_line();
}

s_vector ktLine::GetDirection() const
{
    const s_vector normal = GetLineValue().normal;
    return s_vector(normal.y, -normal.x);
}

bool ktLine::GetFirstPointLocation(s_point& location) const
{
    return PointOf(GetFirstPointObject(), location);
}

bool ktLine::GetSecondPointLocation(s_point& location) const
{
    return PointOf(GetSecondPointObject(), location);
}

bool ktLine::GetCommonPoint(const ktLine& other, s_point& point) const
{
    const gobject* mine[2] = {GetFirstPointObject(), GetSecondPointObject()};
    const gobject* theirs[2] = {other.GetFirstPointObject(), other.GetSecondPointObject()};
    const gobject* shared = nullptr;
    int sharedCount = 0;
    for (const gobject* object : mine)
    {
        if (object && (object == theirs[0] || object == theirs[1]))
        {
            shared = object;
            ++sharedCount;
        }
    }
    if (sharedCount != 1)
        return false;
    point = shared->point();
    return true;
}

bool ktLine::GetIntersection(const ktLine& other, s_point& point) const
{
    if (GetCommonPoint(other, point))
        return true;
    int flag = construction_flag::Found;
    const s_point meeting = intersect_lines(GetLineValue(), other.GetLineValue(), flag, s_point(0.0, 0.0));
    // The kernel takes one line in opposite orientations for two distinct parallels; two
    // segments between the same points in opposite order are still one line.
    if (flag != construction_flag::Found)
    {
        const KRReal gap = line_distance(GetLineValue(), other.GetLineValue());
        if (gap.kind != KRReal::Finite || !(std::fabs(gap.value) < 1e-12))
            return false;
    }
    point = meeting;
    return true;
}

bool ktLine::GetLocation(s_point& location) const
{
    const auto* line = dynamic_cast<const gline*>(engineObject.as_line());
    if (!line)
        return false;
    location = line->representative_point();
    return true;
}

gobject* ktLineSegment::EndOfType(int typeCode, bool first) const
{
    const gobject* object = engineObject.Get();
    if (!object || object->type_code() != typeCode)
        return nullptr;
    const auto* segment = dynamic_cast<const gsegment*>(object);
    if (!segment)
        return nullptr;
    return first ? segment->first_end() : segment->second_end();
}

gobject* ktLineSegment::GetFirstPointObject() const
{
    return EndOfType(graph_type::gsegment, true);
}

gobject* ktLineSegment::GetSecondPointObject() const
{
    return EndOfType(graph_type::gsegment, false);
}

gobject* ktVector::GetFirstPointObject() const
{
    return EndOfType(graph_type::gvector, true);
}

gobject* ktVector::GetSecondPointObject() const
{
    return EndOfType(graph_type::gvector, false);
}
