#include "engine/solver/CongruenceVertices.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

namespace {

bool SelectedOrDraggedInCongruenceVertices(const gobject* object)
{
    return object && (object->is_selected() || (object->view_flags & view_flag::Dragged) != 0);
}

edge* AsEdgeInCongruenceVertices(const KRGObject& handle) { return static_cast<edge*>(handle.Get()); }

// An implied edge: inserted right after it is made, so that the engine holds it.
void AddImplied(KRGObject& slot, edge* e, constraint_engine* engine)
{
    slot.Reset(e);
    engine->insert(e);
}

gobject* OtherEnd(const gsegment* segment, const gobject* end)
{
    if (!segment)
        return nullptr;
    return segment->first_end() == end ? segment->second_end() : segment->first_end();
}

} // namespace

// ---------------------------------------------------------------------------------------
// gcongruence

gcongruence::gcongruence(gsegment* firstSegment, gsegment* secondSegment)
    : first_segment_(firstSegment), second_segment_(secondSegment)
{
}

gsegment* gcongruence::first_segment() const { return static_cast<gsegment*>(first_segment_.Get()); }
gsegment* gcongruence::second_segment() const { return static_cast<gsegment*>(second_segment_.Get()); }

edge* gcongruence::new_implied_incidence(gobject* point)
{
    return new gincidence(point, this);
}

edge* gcongruence::new_implied_distance(gobject* end)
{
    return new gdistance(end, this, 0.0);
}

int gcongruence::ce_type() const { return engine_category::Congruence; }
int gcongruence::construction_type() const { return construction_category::Congruence; }

bool gcongruence::is_updated() const
{
    return first_segment() && second_segment() && first_segment()->is_updated() &&
           second_segment()->is_updated() && (view_flags & view_flag::Updated) != 0;
}

bool gcongruence::spread_deletion()
{
    if (is_marked())
        return false;
    const bool segmentMarked = (first_segment() && first_segment()->is_marked()) ||
                               (second_segment() && second_segment()->is_marked());
    if (!segmentMarked)
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

void gcongruence::spread_drag_mark()
{
    if (SelectedOrDraggedInCongruenceVertices(first_segment()) && SelectedOrDraggedInCongruenceVertices(second_segment()))
        set_view_flag(view_flag::Dragged, true);
}

void gcongruence::mark_pending()
{
    set_plan_flag(plan_flag::Marked, true);
    edge* edges[4] = {nullptr, nullptr, nullptr, nullptr};
    implied_edges(edges);
    for (edge* e : edges)
        if (e)
            e->set_plan_flag(plan_flag::Marked, true);
}

gobject* gcongruence::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* first = first_segment() ? dynamic_cast<gsegment*>(first_segment()->counterpart(target)) : nullptr;
    auto* second = second_segment() ? dynamic_cast<gsegment*>(second_segment()->counterpart(target)) : nullptr;
    gcongruence* copy = make(first, second);
    return adopt_counterpart(copy, target);
}

bool gcongruence::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count != constructible_count())
        return false;
    if (create)
        step = make_step();
    return true;
}

// ---------------------------------------------------------------------------------------
// gcongruence4

gcongruence4::gcongruence4(gsegment* firstSegment, gsegment* secondSegment) : gcongruence(firstSegment, secondSegment)
{
}

int gcongruence4::type_code() const { return graph_type::gcongruence4; }

gobject* gcongruence4::end(int index) const
{
    const gsegment* segment = index < 2 ? first_segment() : second_segment();
    if (!segment)
        return nullptr;
    return index % 2 == 0 ? segment->first_end() : segment->second_end();
}

edge* gcongruence4::end_edge(int index) const { return AsEdgeInCongruenceVertices(end_edges[index]); }

void gcongruence4::implied_edges(edge* out[4]) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = end_edge(i);
}

void gcongruence4::detach()
{
    for (KRGObject& e : end_edges)
        e.Reset();
}

void gcongruence4::attach(constraint_engine* engine)
{
    if (!engine)
        return;
    for (int i = 0; i < 4; ++i)
        if (!end_edges[i] && end(i))
            AddImplied(end_edges[i], new_implied_distance(end(i)), engine);
}

void gcongruence4::congruence_update(gobject* e)
{
    for (int i = 0; i < 4; ++i)
    {
        if (e && e == end_edges[i].Get())
        {
            // Edge i's partner end: the other end of the same segment.
            if (gobject* partner = end(i ^ 1))
                set_point(partner->point());
            return;
        }
    }
}

gobject* gcongruence4::corresponding_object(const gobject* object) const
{
    for (int i = 0; i < 4; ++i)
        if (object && end(i) == object)
            return end(i ^ 1);
    return nullptr;
}

bool gcongruence4::is_segment_pair(const gobject* a, const gobject* b) const
{
    for (int i = 0; i < 4; ++i)
        if (end(i) == a && end(i ^ 1) == b)
            return true;
    return false;
}

gcongruence* gcongruence4::make(gsegment* firstSegment, gsegment* secondSegment) const
{
    return new gcongruence4(firstSegment, secondSegment);
}

int gcongruence4::known_end_edge() const
{
    for (int i = 0; i < 3; ++i)
        if (end_edge(i) && end_edge(i)->is_known())
            return i;
    return 3;
}

construction* gcongruence4::make_step()
{
    // The known edge's end is later placed at the other segment's length from its partner
    // end, which the congruence copies.
    const int known = known_end_edge();
    const int other = known < 2 ? 2 : 0;
    return the_construction_factory().make_congruence_endpoint(end(other), end(other + 1), end(known ^ 1),
                                                               end_edge(known), this);
}

// ---------------------------------------------------------------------------------------
// gcongruence3

gcongruence3::gcongruence3(gsegment* firstSegment, gsegment* secondSegment, gobject* commonPoint)
    : gcongruence(firstSegment, secondSegment), common_point(commonPoint)
{
    first_free_end = OtherEnd(firstSegment, commonPoint);
    second_free_end = OtherEnd(secondSegment, commonPoint);
}

int gcongruence3::type_code() const { return graph_type::gcongruence3; }

edge* gcongruence3::common_edge() const { return AsEdgeInCongruenceVertices(common_edge_); }
edge* gcongruence3::first_free_edge() const { return AsEdgeInCongruenceVertices(first_free_edge_); }
edge* gcongruence3::second_free_edge() const { return AsEdgeInCongruenceVertices(second_free_edge_); }

void gcongruence3::implied_edges(edge* out[4]) const
{
    out[0] = common_edge();
    out[1] = first_free_edge();
    out[2] = second_free_edge();
    out[3] = nullptr;
}

void gcongruence3::detach()
{
    common_edge_.Reset();
    first_free_edge_.Reset();
    second_free_edge_.Reset();
}

void gcongruence3::attach(constraint_engine* engine)
{
    if (!engine)
        return;
    if (!common_edge_ && common_point)
        AddImplied(common_edge_, new_implied_incidence(common_point), engine);
    if (!first_free_edge_ && first_free_end)
        AddImplied(first_free_edge_, new_implied_distance(first_free_end), engine);
    if (!second_free_edge_ && second_free_end)
        AddImplied(second_free_edge_, new_implied_distance(second_free_end), engine);
}

void gcongruence3::congruence_update(gobject* e)
{
    if (!e)
        return;
    if ((e == first_free_edge_.Get() || e == second_free_edge_.Get()) && common_point)
    {
        set_point(common_point->point());
    }
    else if (e == common_edge_.Get() && first_free_end && second_free_end)
    {
        previous_ = current_;
        current_.set_line(perpendicular_bisector(first_free_end->point(), second_free_end->point(), line()));
        mark_value_changed();
    }
}

gobject* gcongruence3::corresponding_object(const gobject* object) const
{
    return object == common_point ? first_free_end : common_point;
}

gcongruence* gcongruence3::make(gsegment* firstSegment, gsegment* secondSegment) const
{
    gobject* common = firstSegment ? firstSegment->common_end(secondSegment) : nullptr;
    return new gcongruence3(firstSegment, secondSegment, common);
}

construction* gcongruence3::make_step()
{
    construction_factory& factory = the_construction_factory();
    if (common_edge() && common_edge()->is_known())
        return factory.make_congruence_midpoint(first_free_end, second_free_end, this);
    if (first_free_edge() && first_free_edge()->is_known())
        return factory.make_congruence_endpoint(common_point, second_free_end, common_point, first_free_edge(),
                                                this);
    return factory.make_congruence_endpoint(common_point, first_free_end, common_point, second_free_edge(), this);
}
