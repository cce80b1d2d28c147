#include "engine/solver/EdgePatterns.h"

#include "engine/solver/GobList.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphObject.h"

int bound_end_count(const edge& patternEdge)
{
    int count = 0;
    if (patternEdge.first_end && patternEdge.first_end->match)
        ++count;
    if (patternEdge.second_end && patternEdge.second_end->match)
        ++count;
    return count;
}

edge* next_unbound_edge(const gob_list& pattern)
{
    edge* best = nullptr;
    int bestCount = -1;
    gob_list_iterator walk(pattern);
    while (gobject* object = walk.next_raw())
    {
        if (!object->is_edge() || object->match)
            continue;
        auto* candidate = static_cast<edge*>(object);
        const int count = bound_end_count(*candidate);
        if (count > bestCount)
        {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

namespace {

bool is_end_of(const gobject* object, const edge& e)
{
    return object && (object == e.first_end || object == e.second_end);
}

// A bound pattern end must sit on the graph edge; an unbound one needs a free graph end.
// Adds to unbound for an unbound end; false when a bound end is elsewhere.
bool end_fits(const gobject* patternEnd, const edge& graphEdge, int& unbound)
{
    if (!patternEnd)
        return true;
    if (!patternEnd->match)
    {
        ++unbound;
        return true;
    }
    return is_end_of(patternEnd->match, graphEdge);
}

} // namespace

bool can_match(const edge& graphEdge, const edge& patternEdge)
{
    if (!graphEdge.same_kind(patternEdge))
        return false;
    int unbound = 0;
    if (!end_fits(patternEdge.first_end, graphEdge, unbound) || !end_fits(patternEdge.second_end, graphEdge, unbound))
        return false;
    if (unbound == 0)
        return true;
    int free = 0;
    if (graphEdge.first_end && !graphEdge.first_end->match)
        ++free;
    if (graphEdge.second_end && !graphEdge.second_end->match)
        ++free;
    return free >= unbound;
}

bool bind_end(const edge& graphEdge, gobject& patternVertex, gob_list& record)
{
    gobject* end = graphEdge.first_end;
    if (!end || end->match || !end->same_kind(patternVertex))
    {
        end = graphEdge.second_end;
        if (!end || end->match || !end->same_kind(patternVertex))
            return false;
    }
    record.append(&patternVertex);
    patternVertex.match = end;
    end->match = &patternVertex;
    return true;
}

bool bind_pattern_edge(edge& patternEdge, edge& graphEdge, gob_list& record)
{
    graphEdge.match = &patternEdge;
    patternEdge.match = &graphEdge;
    for (gobject* end : {patternEdge.first_end, patternEdge.second_end})
    {
        if (end && !end->match && !bind_end(graphEdge, *end, record))
            return false;
    }
    return true;
}

void unbind_pattern_edge(edge& patternEdge, edge& graphEdge, gob_list& record)
{
    graphEdge.match = nullptr;
    patternEdge.match = nullptr;
    gob_list_iterator walk(record);
    while (gobject* patternVertex = walk.next())
    {
        if (patternVertex->match)
            patternVertex->match->match = nullptr;
        patternVertex->match = nullptr;
    }
}

bool match_pattern(const gob_list& graph, const gob_list& pattern)
{
    edge* p = next_unbound_edge(pattern);
    if (!p)
        return true;

    // Starting from a bound end keeps the search beside what is already matched.
    const gob_list* candidates = &graph;
    if (p->first_end && p->first_end->match)
        candidates = p->first_end->match->incidence();
    else if (p->second_end && p->second_end->match)
        candidates = p->second_end->match->incidence();
    if (!candidates)
        return false;

    // Each level walks on its own cursor: the deeper levels may walk the same incidence list.
    // Deleted edges wait in the lists until a purge but no longer constrain anything: a rule
    // built on one would bring a removed constraint back.
    gob_list_iterator walk(*candidates);
    while (gobject* object = walk.next())
    {
        if (!object->is_edge())
            continue;
        auto* g = static_cast<edge*>(object);
        // A graph edge already taken by another pattern edge would end up bound twice and
        // its first binding overwritten.
        if (g->match || !can_match(*g, *p) || p->match || (p->plan_flags & plan_flag::Known))
            continue;
        gob_list record;
        if (bind_pattern_edge(*p, *g, record) && match_pattern(graph, pattern))
            return true;
        unbind_pattern_edge(*p, *g, record);
    }
    return false;
}
