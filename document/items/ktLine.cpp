#include "document/items/ktLine.h"

#include "engine/core/ToleranceTests.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

#include <cmath>

namespace
{
constexpr double kLineDoublePi = 6.283185307179586476925286766559;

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

void ktLine::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    permitted &= ~DisplayFlag::ShowArrowheads;
}

int ktLine::ClassifyPoint(const s_point& p, KRReal tolerance) const
{
    s_point first;
    s_point second;
    const bool hasFirst = GetFirstPointLocation(first);
    const bool hasSecond = GetSecondPointLocation(second);
    const s_vector direction = GetDirection();
    int answer = ktLinePointClass::Between;
    if (hasFirst)
    {
        const s_vector offset = p - first;
        if (offset.length() <= tolerance)
            answer = ktLinePointClass::AtFirst;
        else if (dot_product(offset, direction).value < 0.0)
            answer = ktLinePointClass::BeforeFirst;
    }
    if (hasSecond)
    {
        if ((p - second).length() <= tolerance)
            answer = ktLinePointClass::AtSecond;
        else if (dot_product(second - p, direction).value < 0.0)
            answer = ktLinePointClass::BeyondSecond;
    }
    return answer;
}

void ktLineAxis::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    permitted &= ~(DisplayFlag::ShowArrowheads | DisplayFlag::Visible);
    added |= DisplayFlag::AxisUnits | DisplayFlag::AxisLabels;
}

bool ktLineInfinite::IsEquivalentTo(const std::shared_ptr<ktItem>& other) const
{
    const auto* line = dynamic_cast<const ktLineInfinite*>(other.get());
    if (!line || line == this)
        return false;
    const s_line mine = GetLineValue();
    const s_line theirs = line->GetLineValue();
    const KRReal angle = angle_between(mine, theirs);
    if (!IsNearlyZero(angle) && !IsNearlyZero(KRReal(kLineDoublePi) - angle))
        return false;
    return IsNearlyZero(line_distance(mine, theirs));
}

void ktLineInfinite::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    permitted &= ~(DisplayFlag::ArrowPlacement | DisplayFlag::ArrowheadStyle);
}

bool ktLineInfinite::GetLabelAnchor(s_point& anchor) const
{
    if (!hasStoredPosition)
        return false;
    anchor = storedPosition;
    return true;
}

bool ktLineSegment::HasEndsOfType(int typeCode, const KRGObject& p, const KRGObject& q) const
{
    const gobject* first = EndOfType(typeCode, true);
    const gobject* second = EndOfType(typeCode, false);
    if (!first || !second)
        return false;
    const auto pointOrNull = [](const KRGObject& object) -> const gobject* {
        return object && object->type_code() == graph_type::gpoint ? object.Get() : nullptr;
    };
    const gobject* a = pointOrNull(p);
    const gobject* b = pointOrNull(q);
    return (first == a && second == b) || (first == b && second == a);
}

bool ktLineSegment::HasEndPoints(const KRGObject& p, const KRGObject& q) const
{
    return HasEndsOfType(graph_type::gsegment, p, q);
}

bool ktLineSegment::HasSameEndPointsAs(const ktItem& other) const
{
    const KRGObject object = other.GetEngineObject();
    if (!object || object->type_code() != graph_type::gsegment)
        return false;
    const auto* segment = dynamic_cast<const gsegment*>(object.Get());
    if (!segment)
        return false;
    return HasEndPoints(KRGObject(segment->first_end()), KRGObject(segment->second_end()));
}

bool ktVector::HasEndPoints(const KRGObject& p, const KRGObject& q) const
{
    return HasEndsOfType(graph_type::gvector, p, q);
}
