#include "engine/solver/GraphRewriting.h"

#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/EdgePatterns.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"

#include <utility>

namespace {

// A pattern end and a host object can be paired: both absent, or of the same kind.
bool Pairs(const gobject* patternEnd, const gobject* hostObject)
{
    if (!patternEnd || !hostObject)
        return patternEnd == hostObject;
    return patternEnd->same_kind(*hostObject);
}

void Link(gobject* patternObject, gobject* hostObject)
{
    if (!patternObject || !hostObject)
        return;
    patternObject->match = hostObject;
    hostObject->match = patternObject;
}

} // namespace

gobject* edge_replacement_rule::partner(const KRGObject& patternObject)
{
    return patternObject ? patternObject->match : nullptr;
}

edge* edge_replacement_rule::partner_edge(const KRGObject& patternEdge)
{
    gobject* hostObject = partner(patternEdge);
    return hostObject && hostObject->is_edge() ? static_cast<edge*>(hostObject) : nullptr;
}

void edge_replacement_rule::set_removed_edge(edge* e)
{
    removed_edge.Reset(e);
}

void edge_replacement_rule::set_replacement_edge(edge* e)
{
    replacement_edge.Reset(e);
}

void edge_replacement_rule::set_distinct_pair(gobject* first, gobject* second)
{
    distinct_first.Reset(first);
    distinct_second.Reset(second);
}

void edge_replacement_rule::unlink_partners()
{
    gob_list_iterator walk(pattern.objects);
    while (gobject* object = walk.next_raw())
    {
        if (object->match && object->match->match == object)
            object->match->match = nullptr;
        object->match = nullptr;
    }
}

bool edge_replacement_rule::try_replace(constraint_engine& host, edge* hostEdge)
{
    if (!hostEdge || !removed_edge || !removed_edge->same_kind(*hostEdge))
        return false;
    gobject* first = hostEdge->first_end;
    gobject* second = hostEdge->second_end;
    if (bind_and_match(host, hostEdge, first, second) || bind_and_match(host, hostEdge, second, first))
    {
        const bool inserted = insert_replacement(host);
        if (!inserted)
            restore_matched_edge(host);
        // The links name host objects that may be gone by the next attempt: none outlives
        // this one.
        unlink_partners();
        return inserted;
    }
    unlink_partners();
    return false;
}

bool edge_replacement_rule::bind_and_match(constraint_engine& host, edge* hostEdge, gobject* firstHost,
                                           gobject* secondHost)
{
    auto* removed = static_cast<edge*>(removed_edge.Get());
    if (!Pairs(removed->first_end, firstHost) || !Pairs(removed->second_end, secondHost))
        return false;
    // Links of a pair must stay one to one, or the matcher would take one object for two.
    if (firstHost && firstHost == secondHost)
        return false;
    // The other orientation's links.
    unlink_partners();
    Link(removed, hostEdge);
    Link(removed->first_end, firstHost);
    Link(removed->second_end, secondHost);
    if (!match_pattern(host.objects, pattern.objects))
        return false;
    if (!conditions_hold())
        return false;
    remove_matched_edge(host);
    if (either_end_becomes_constructible())
        return true;
    restore_matched_edge(host);
    return false;
}

bool edge_replacement_rule::remove_matched_edge(constraint_engine& host)
{
    (void)host;
    edge* h = partner_edge(removed_edge);
    if (!h)
        return false;
    h->set_plan_flag(plan_flag::Known, true);
    for (gobject* end : {h->first_end, h->second_end})
        if (end)
            end->constraint_count -= h->dof();
    return confirm_removal();
}

bool edge_replacement_rule::restore_matched_edge(constraint_engine& host)
{
    (void)host;
    edge* h = partner_edge(removed_edge);
    if (!h)
        return true;
    h->set_plan_flag(plan_flag::Known, false);
    for (gobject* end : {h->first_end, h->second_end})
        if (end)
            end->constraint_count += h->dof();
    // The flags belong to the removed edge's ends, which meet the host edge's ends in either
    // order: each goes back to the object whose anchor it released.
    auto* removed = static_cast<edge*>(removed_edge.Get());
    const std::pair<gobject*, bool*> released[] = {{removed->first_end, &released_anchor_first},
                                                   {removed->second_end, &released_anchor_second}};
    for (const auto& [patternEnd, flag] : released)
    {
        gobject* v = patternEnd ? patternEnd->match : nullptr;
        if (*flag && v)
        {
            v->set_anchored(true);
            v->constraint_count += anchor_flag::PinnedDof;
        }
        *flag = false;
    }
    return true;
}

bool edge_replacement_rule::end_becomes_constructible(gobject* patternEnd, bool& releasedAnchor)
{
    releasedAnchor = false;
    gobject* v = patternEnd ? patternEnd->match : nullptr;
    if (!v)
        return false;
    if (v == partner(distinct_first) || v == partner(distinct_second))
        return false;
    if (v->is_anchored())
    {
        v->constraint_count -= anchor_flag::PinnedDof;
        v->set_anchored(false);
        releasedAnchor = true;
    }
    construction* step = nullptr;
    const bool found = v->find_construction(step, false);
    delete step;
    if (found)
        return true;
    if (releasedAnchor)
    {
        v->set_anchored(true);
        v->constraint_count += anchor_flag::PinnedDof;
        releasedAnchor = false;
    }
    return false;
}

bool edge_replacement_rule::either_end_becomes_constructible()
{
    auto* removed = static_cast<edge*>(removed_edge.Get());
    const bool first = end_becomes_constructible(removed->first_end, released_anchor_first);
    const bool second = end_becomes_constructible(removed->second_end, released_anchor_second);
    return first || second;
}

bool edge_replacement_rule::insert_replacement(constraint_engine& host)
{
    if (!make_replacement())
        return false;
    auto* replacement = static_cast<edge*>(replacement_edge.Get());
    if (!replacement)
        return false;
    if (!host.add(replacement))
    {
        set_replacement_edge(nullptr);
        return false;
    }
    replacement->temporary = 1;
    for (gobject* end : {replacement->first_end, replacement->second_end})
        if (end)
            end->constraint_count += replacement->dof();
    return true;
}

bool edge_replacement_rule::conditions_hold()
{
    if (!distinct_first || !distinct_second)
        return true;
    gobject* first = partner(distinct_first);
    gobject* second = partner(distinct_second);
    if (!first || !second)
        return false;
    if (first->is_known() || second->is_known())
        return false;
    return !first->is_adjacent(second);
}

// ---------------------------------------------------------------------------------------
// replace_dist_between_center_and_circumference_point

replace_dist_between_center_and_circumference_point::replace_dist_between_center_and_circumference_point()
{
    auto* c = add_pattern(new gbasic_circle());
    auto* p = add_pattern(new gpoint());
    auto* q = add_pattern(new gpoint());
    auto* d = add_pattern(new gdistance(p, q, 0.0));
    concentric.Reset(add_pattern(new gconcentric(p, c)));
    incidence.Reset(add_pattern(new gincidence(q, c)));
    circle.Reset(c);
    centre.Reset(p);
    rim_point.Reset(q);
    distance.Reset(d);
    set_removed_edge(d);
    set_distinct_pair(c, nullptr);
}

replace_dist_between_center_and_circumference_point::~replace_dist_between_center_and_circumference_point() = default;

bool replace_dist_between_center_and_circumference_point::conditions_hold()
{
    gobject* c = partner(circle);
    if (!c || c->is_known())
        return false;
    if (!c->incidence())
        return true;
    gob_list_iterator walk(*c->incidence());
    while (gobject* e = walk.next())
        if (e->type_code() == graph_type::gradius)
            return false;
    return true;
}

bool replace_dist_between_center_and_circumference_point::make_replacement()
{
    const edge* d = partner_edge(distance);
    set_replacement_edge(new gradius(partner(circle), d ? d->value() : KRReal(0.0)));
    return true;
}
