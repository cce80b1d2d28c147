// The members of gpoint that find what two points share, by which polygon corners are ordered.

#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cstdint>
#include <vector>

namespace {

bool IsLineOrSegmentInPointAdjacency(const gobject* object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    return code == graph_type::gline || code == graph_type::gsegment;
}

bool HasIncidenceTo(const gobject& point, const gobject* line)
{
    for (edge* e : IncidentEdges(point))
        if (e->type_code() == graph_type::gincidence && e->first_end == &point && e->second_end == line)
            return true;
    return false;
}

// A midpoint relation may name, through documents, points whose own relations lead back to
// it; the search of the ends' common line stops at this depth.
constexpr int kMaxMidpointDepth = 8;

gobject* CommonLine(const gpoint& p, const gpoint& q, int depth)
{
    for (edge* e : IncidentEdges(p))
    {
        if (e->type_code() == graph_type::gincidence && e->first_end == &p && IsLineOrSegmentInPointAdjacency(e->second_end))
        {
            if (HasIncidenceTo(q, e->second_end))
                return e->second_end;
            continue;
        }
        if (e->type_code() != graph_type::gdependency)
            continue;
        gobject* other = e->other_end(&p);
        if (!other || other->type_code() != graph_type::gmidpoint)
            continue;
        auto* relation = dynamic_cast<gmidpoint*>(other);
        if (!relation || depth >= kMaxMidpointDepth)
            return nullptr;
        gobject* m = relation->derived_part();
        if (m != &p && m != &q)
            return nullptr;
        auto* a = dynamic_cast<gpoint*>(relation->first_part());
        auto* b = dynamic_cast<gpoint*>(relation->second_part());
        return a && b ? CommonLine(*a, *b, depth + 1) : nullptr;
    }
    return nullptr;
}

} // namespace

gobject* gpoint::adjacent_to(const gpoint* other) const
{
    if (!other)
        return nullptr;
    if (gobject* line = common_line(other))
        return line;
    if (gobject* curve = common_curve_approximation(other))
        return curve;
    return common_ngon(other);
}

gobject* gpoint::common_line(const gpoint* other) const
{
    return other ? CommonLine(*this, *other, 0) : nullptr;
}

gobject* gpoint::common_curve_approximation(const gpoint* other) const
{
    if (!other)
        return nullptr;
    for (edge* mine : IncidentEdges(*this))
    {
        auto* approximation = dynamic_cast<gcurve_approximation*>(mine->other_end(this));
        if (!approximation)
            continue;
        for (edge* theirs : IncidentEdges(*other))
        {
            if (theirs->other_end(other) != approximation)
                continue;
            if (approximation->polygon_side())
                return approximation;
            auto* i = dynamic_cast<gcurve_approximation_point*>(mine);
            auto* j = dynamic_cast<gcurve_approximation_point*>(theirs);
            if (!i || !j)
                continue;
            const std::int64_t a = i->index();
            const std::int64_t b = j->index();
            if (a - b == 1 || b - a == 1)
            {
                // The first and the last point of an open approximation are not neighbours.
                const bool firstAndLast = (a == 0 && b == -1) || (a == -1 && b == 0);
                if (firstAndLast && !approximation->closed())
                    return nullptr;
                return approximation;
            }
            if (approximation->accepts_index_pair(i->index(), j->index()))
                return approximation;
        }
    }
    return nullptr;
}

gobject* gpoint::common_ngon(const gpoint* other) const
{
    if (!other)
        return nullptr;
    gobject* mine = neighbour_of_type(graph_type::gngon);
    return mine && mine == other->neighbour_of_type(graph_type::gngon) ? mine : nullptr;
}
