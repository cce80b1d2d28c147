// The members of constraint_engine that fit the figure, run trials, delete objects and
// build images under transformations.

#include "engine/core/Unfinished.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/RequeueMemo.h"
#include "engine/solver/Transformations.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

bool IsCongruence(const gobject& object)
{
    return object.type_code() == graph_type::gcongruence3 || object.type_code() == graph_type::gcongruence4;
}

std::vector<KRGObject> AllObjects(const gob_list& list)
{
    std::vector<KRGObject> held;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next_raw())
        held.emplace_back(object);
    return held;
}

// Whether more than `most` of the objects are dimensions, counted as count_anchors counts
// them; the walk stops at the first one past that. Cheap beside count_anchors, which asks
// every point whether lines hold it.
bool MoreDimensionsThan(const gob_list& list, int most)
{
    int dimensions = 0;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
    {
        const int code = object->type_code();
        if (code == graph_type::gpoint || code == graph_type::gcoordinates || code == graph_type::gline_equation ||
            code == graph_type::gcircle_equation)
            continue;
        if (object->is_dimension() && ++dimensions > most)
            return true;
    }
    return false;
}

// The foot of the origin on the line, whatever the length of its normal.
s_point FootPoint(s_line line)
{
    line.normalize();
    return line.GetFootPoint();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Figure fitting

void constraint_engine::adapt_figure(gobject* object, bool inserting)
{
    if (!object || !object->is_edge())
        return;
    auto* e = static_cast<edge*>(object);
    switch (object->type_code())
    {
    case graph_type::gdistance:
        if (e->is_dimension())
            rescale_figure(e->value(), static_cast<gdistance*>(e)->measured(), inserting);
        break;
    case graph_type::gradius:
        if (e->is_dimension() && e->first_end)
            rescale_figure(e->value(), e->first_end->radius(), inserting);
        break;
    case graph_type::gcoordinates:
        if (e->has_fixed_value() && e->first_end)
            translate_figure(s_point(e->direction()), e->first_end->point(), inserting);
        break;
    case graph_type::gline_equation:
        if (e->has_fixed_value() && e->first_end)
            translate_figure(FootPoint(e->line()), FootPoint(e->first_end->line()), inserting);
        break;
    case graph_type::gcircle_equation:
        if (e->has_fixed_value() && e->first_end)
            translate_figure(e->circle().center, e->first_end->circle().center, inserting);
        break;
    default:
        break;
    }
}

gobject* constraint_engine::count_anchors(int& anchors, int& dimensions)
{
    anchors = 0;
    dimensions = 0;
    gobject* anchor = nullptr;
    bool looseCoordinates = false;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        const int code = object->type_code();
        if (code == graph_type::gpoint)
        {
            // A point on two lines whose equations are firm is as good as fixed.
            const gpoint* point = dynamic_cast<const gpoint*>(object);
            if (object->is_fixed() || (point && point->held_by_line_equations()))
            {
                ++anchors;
                anchor = object;
            }
            else if (!anchor)
            {
                anchor = object;
            }
        }
        else if (code == graph_type::gcoordinates)
        {
            auto* e = static_cast<edge*>(object);
            if (e->has_fixed_value())
            {
                ++anchors;
                anchor = e->first_end;
            }
            else if (anchors == 0 && !looseCoordinates)
            {
                looseCoordinates = true;
                anchor = e->first_end;
            }
        }
        else if (code == graph_type::gline_equation)
        {
            if (static_cast<edge*>(object)->has_fixed_value())
                ++anchors;
        }
        else if (code == graph_type::gcircle_equation)
        {
            auto* e = static_cast<edge*>(object);
            if (e->has_fixed_value())
            {
                ++anchors;
                anchor = e->first_end;
            }
        }
        else if (object->is_dimension())
        {
            ++dimensions;
        }
    }
    return anchor;
}

void constraint_engine::rescale_figure(const KRReal& required, const KRReal& current, bool inserting)
{
    // Only the first dimension scales the figure: past it there is nothing to count, and a
    // file read adds its dimensions one by one to a figure of thousands of objects.
    if (MoreDimensionsThan(objects, inserting ? 0 : 1))
    {
        if (inserting)
            ++dimension_count;
        return;
    }
    int anchors = 0;
    int dimensions = 0;
    gobject* anchor = count_anchors(anchors, dimensions);
    const bool first = inserting ? dimensions == 0 : dimensions == 1;
    if (first && anchors <= 1)
    {
        const KRReal requiredSize = fabs(required);
        const KRReal currentSize = fabs(current);
        // A signed requirement (a point on the other side of a line) asks for a size, not
        // for a half turn of the figure: only magnitudes set the factor.
        if (requiredSize >= KRReal(graph_tolerance::Dimension) && currentSize >= KRReal(graph_tolerance::Dimension))
        {
            const KRReal q = requiredSize * currentSize.Reciprocal();
            figure_moved = 1;
            if (fabs(q - KRReal(1.0)) >= KRReal(graph_tolerance::Dimension))
            {
                const s_point centre = anchor ? anchor->point() : s_point(0.0, 0.0);
                figure_transform = translation_transform(centre) *
                                   (uniform_scaling_transform(q) * translation_transform(-centre));
                objects.apply_transform_all(figure_transform);
                if (transform_handler)
                    transform_handler->figure_transformed(figure_transform);
            }
        }
    }
    if (inserting)
        ++dimension_count;
}

void constraint_engine::translate_figure(const s_point& target, const s_point& current, bool inserting)
{
    int anchors = 0;
    int dimensions = 0;
    count_anchors(anchors, dimensions);
    if (anchors != (inserting ? 0 : 1))
        return;
    const s_vector d = target - current;
    if (!(d.length() >= KRReal(graph_tolerance::Dimension)))
        return;
    figure_transform = translation_transform(d);
    objects.apply_transform_all(figure_transform);
    if (transform_handler)
        transform_handler->figure_transformed(figure_transform);
    figure_moved = 1;
}

namespace {

// A step that moved the circle leaves its rim point where it was; it goes back onto the
// circumference along its old direction from the centre, so that the circle drawn through
// its parts matches the circle computed.
void keep_rim_point_on(gcircle& circle)
{
    auto* rim = dynamic_cast<gpoint*>(circle.through_point());
    if (!rim || rim->is_updated())
        return;
    const s_point p = rim->point();
    const s_circle c = circle.circle();
    if (!p.x.IsFinite() || !p.y.IsFinite() || !c.radius.IsFinite())
        return;
    rim->SetLocation(c.center + c.radius * (p - c.center).normalized());
    rim->set_view_flag(view_flag::Updated, false);
}

// A step may turn the segment's line over; the ends follow the line's orientation, which
// is the one the steps that read the segment rely on.
void keep_segment_orientation(gsegment& segment)
{
    const s_vector d = segment.direction();
    const s_vector unitNormal = s_vector(-d.y, d.x).normalized();
    const s_vector n = segment.line().normal;
    if ((n.x * unitNormal.x + n.y * unitNormal.y).IsNegative())
        segment.swap_ends();
}

} // namespace

void constraint_engine::after_execution()
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        const int code = object->type_code();
        if (code == graph_type::gcircle && object->is_updated())
            keep_rim_point_on(*static_cast<gcircle*>(object));
        else if (code == graph_type::gsegment && object->is_updated())
            keep_segment_orientation(*static_cast<gsegment*>(object));
    }
}

// ---------------------------------------------------------------------------------------
// Trials

bool constraint_engine::begin_trial()
{
    if (trial_open)
        return false;
    reset_planning(false);
    trial_open = true;
    objects.copy_into(saved_objects);
    saved_states_.clear();
    gob_list_iterator walk(saved_objects);
    saved_pairs_.clear();
    while (gobject* object = walk.next_raw())
    {
        saved_states_.push_back(object->status);
        if (object->type_code() == graph_type::gimage)
            if (gimage* pair = static_cast<gimage*>(object)->pair)
                saved_pairs_.emplace_back(object, pair);
    }
    saved_plan = std::exchange(plan_, std::make_unique<construction_list>());
    saved_unsolved = unsolved;
    return true;
}

bool constraint_engine::end_trial()
{
    if (!trial_open)
        return false;
    reset_planning(false);
    trial_open = false;
    // Objects added in the trial leave the incidence lists of the older ones before they
    // are released; objects purged in the trial take their places there again.
    std::unordered_map<gobject*, std::uint16_t> saved;
    {
        gob_list_iterator walk(saved_objects);
        std::size_t k = 0;
        while (gobject* object = walk.next_raw())
            saved.emplace(object, k < saved_states_.size() ? saved_states_[k++] : object->status);
    }
    std::unordered_set<gobject*> present;
    for (const KRGObject& object : AllObjects(objects))
    {
        present.insert(object.Get());
        if (!saved.count(object.Get()))
            object->detach();
    }
    for (const KRGObject& object : AllObjects(saved_objects))
    {
        if (present.count(object.Get()))
            continue;
        object->status = saved[object.Get()];
        object->reattach();
        // The purge handed its name back to the name space; reserved again, it cannot be
        // given to a new object beside the restored one.
        if (names)
            names->Reserve(object->name, nullptr);
    }
    // A purge detaches image edges, which breaks their pairs; the trial's pairs come back
    // with them (saved_objects holds both edges of each until here).
    for (const auto& [first, second] : saved_pairs_)
    {
        auto* edge = static_cast<gimage*>(first);
        if (!edge->pair)
            edge->set_pair(static_cast<gimage*>(second));
    }
    saved_pairs_.clear();
    saved_objects.copy_into(objects);
    saved_objects.clear();
    saved_states_.clear();
    plan_ = saved_plan ? std::move(saved_plan) : std::make_unique<construction_list>();
    unsolved = saved_unsolved;
    return true;
}

// ---------------------------------------------------------------------------------------
// Deletion

void constraint_engine::clear()
{
    for (const KRGObject& object : AllObjects(objects))
        object->detach();
    objects.clear();
    dimension_count = 0;
    figure_moved = 0;
}

namespace {

void ClearDeletionMarks(const gob_list& list)
{
    gob_list_iterator walk(list);
    while (gobject* object = walk.next_raw())
        object->set_plan_flag(plan_flag::Marked | plan_flag::Pending, false);
}

} // namespace

int constraint_engine::mark_deleted(gobject* object)
{
    ClearDeletionMarks(objects);
    if (object)
        object->set_plan_flag(plan_flag::Marked, true);
    return settle_deletions();
}

bool constraint_engine::delete_selection()
{
    ClearDeletionMarks(objects);
    bool any = false;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        if (object->is_selected())
        {
            object->set_plan_flag(plan_flag::Marked, true);
            any = true;
        }
    }
    settle_deletions();
    return any;
}

int constraint_engine::settle_deletions()
{
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        // Every object is asked in each pass, so both run in full before the test.
        for (;;)
        {
            const bool spread = objects.any_spread_deletion();
            const bool parts = objects.any_mark_parts_pending();
            if (!spread && !parts)
                break;
        }
        objects.settle_pending_all();
        objects.apply_deletion();
    }
    changed = true;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next_raw())
        if (IsCongruence(*object) && object->is_marked())
            return object->type_code();
    return 0;
}

bool constraint_engine::purge()
{
    return objects.purge(names);
}

void constraint_engine::settle()
{
    objects.settle_all();
}

void constraint_engine::renumber_congruences()
{
    std::vector<gcongruence*> congruences;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        const int code = object->type_code();
        if (code == graph_type::gsegment)
            static_cast<gsegment*>(object)->congruence_group = 0;
        else if (code == graph_type::gcongruence3 || code == graph_type::gcongruence4)
            congruences.push_back(static_cast<gcongruence*>(object));
    }
    std::int32_t next = 0;
    for (gcongruence* k : congruences)
    {
        ++next;
        for (gsegment* side : {k->first_segment(), k->second_segment()})
            if (side)
                side->congruence_group = next;
    }
    // Joined groups take the smaller number until every chain agrees; each round lowers
    // some number, so this ends.
    bool changed = true;
    while (changed)
    {
        changed = false;
        for (gcongruence* k : congruences)
        {
            gsegment* a = k->first_segment();
            gsegment* b = k->second_segment();
            if (!a || !b || a->congruence_group == b->congruence_group)
                continue;
            const std::int32_t smaller = std::min(a->congruence_group, b->congruence_group);
            a->congruence_group = smaller;
            b->congruence_group = smaller;
            changed = true;
        }
    }
    // Compact to 1..k in the order of the old numbers; group 0 stays 0.
    std::vector<gsegment*> segments;
    gob_list_iterator again(objects);
    while (gobject* object = again.next())
        if (object->type_code() == graph_type::gsegment)
            segments.push_back(static_cast<gsegment*>(object));
    std::vector<std::int32_t> used;
    for (gsegment* s : segments)
        if (s->congruence_group != 0)
            used.push_back(s->congruence_group);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (gsegment* s : segments)
    {
        if (s->congruence_group == 0)
            continue;
        const auto at = std::lower_bound(used.begin(), used.end(), s->congruence_group);
        s->congruence_group = static_cast<std::int32_t>(at - used.begin()) + 1;
    }
}

// ---------------------------------------------------------------------------------------
// Images

gobject* constraint_engine::image_of(gtransform* transformation, gobject* object)
{
    if (!transformation || !object)
        return nullptr;
    if (object == transformation->defining_object())
        return object;
    const bool reflection = transformation->type_code() == graph_type::greflection;
    if (!object->incidence())
        return nullptr;
    gob_list_iterator walk(*object->incidence());
    while (gobject* found = walk.next())
    {
        if (found->type_code() != graph_type::gimage)
            continue;
        auto* e = static_cast<gimage*>(found);
        if (e->other_end(object) != transformation)
            continue;
        if (!e->is_source && !reflection)
            continue;
        if (e->pair)
            return e->pair->second_end;
    }
    return nullptr;
}

gobject* constraint_engine::make_image(gtransform* transformation, gobject* object, KRObjectCreationHandler* handler,
                                       bool with_edges)
{
    if (gobject* existing = image_of(transformation, object))
        return existing;
    if (!transformation || !object)
        return nullptr;
    gobject* image = object->new_image(transformation);
    if (!image)
        return nullptr;
    image->set_name(object->name.Primed());
    return object->adopt_image(image, this, transformation, handler, with_edges);
}

void constraint_engine::add_image_edges(gtransform* transformation, gobject* object, gobject* image, int flag)
{
    const int dof = object->type_code() == graph_type::gcentral_conic ? 0 : flag;
    auto* toSource = new gimage(transformation, object, 1, dof);
    KRGObject holdSource(toSource);
    auto* toImage = new gimage(transformation, image, 0, dof);
    KRGObject holdImage(toImage);
    insert(toSource, true);
    insert(toImage, true);
    toSource->set_pair(toImage);
    toImage->set_pair(toSource);
}

void constraint_engine::make_images_of_selection(gtransform* transformation, KRObjectCreationHandler* handler)
{
    std::vector<KRGObject> selected;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (object->is_selected())
            selected.emplace_back(object);
    for (const KRGObject& object : selected)
        object->make_image(this, transformation, handler);
}

KRGObject constraint_engine::replace_edge(edge* oldEdge, edge* newEdge)
{
    if (!oldEdge || !newEdge)
        return KRGObject();
    KRGObject keep(oldEdge);
    if (oldEdge->first_end && oldEdge->first_end->incidence())
        oldEdge->first_end->incidence()->replace(oldEdge, newEdge);
    if (oldEdge->second_end && oldEdge->second_end->incidence())
        oldEdge->second_end->incidence()->replace(oldEdge, newEdge);
    // The standing plan names the old edge: a numbers-only pass over it would solve a figure
    // that no longer exists.
    changed = true;
    return objects.replace(oldEdge, newEdge);
}

namespace {

// The requeue's step for one object of the list: a held object that is not a point is
// released. Deleted objects are passed by as every walk does; answers true when such a one
// stays held.
bool release_unless_point(gobject& other, bool& changed)
{
    if (!other.is_anchored() || other.type_code() == graph_type::gpoint)
        return false;
    if (other.is_deleted())
        return true;
    other.set_anchored(false);
    changed = true;
    return false;
}

} // namespace

int constraint_engine::MoveToEnd(gobject* object)
{
    if (!requeue_memo_)
        requeue_memo_ = std::make_unique<RequeueMemo>();
    RequeueMemo& memo = *requeue_memo_;
    // Nothing entered, left or moved in the list and nothing was anchored since the last
    // requeue: only its object, still the last one, can be held.
    const bool unchanged =
        memo.valid && memo.revision == objects.Revision() && memo.anchorings == anchoring_count();
    bool deletedHeld = false;
    if (unchanged)
    {
        if (KRListNode* last = objects.LastNode())
            deletedHeld = release_unless_point(*gob_list::object_of(last), changed);
    }
    else
    {
        memo.indexed = false;
        memo.predecessors.clear();
        gob_list_iterator walk(objects);
        while (gobject* other = walk.next_raw())
            deletedHeld = release_unless_point(*other, changed) || deletedHeld;
    }
    memo.valid = false;
    if (object)
    {
        KRGObject keep(object);
        // The index pays once the list stayed the same over two requeues (a drag).
        if (unchanged && !memo.indexed)
        {
            memo.indexed = true;
            KRListNode* previous = objects.LastNode();
            for (int k = 0; k < objects.Count() && memo.indexed; ++k, previous = previous->next)
                memo.indexed = memo.predecessors.emplace(gob_list::object_of(previous->next), previous).second;
            if (!memo.indexed)
                memo.predecessors.clear();
        }
        if (memo.indexed)
        {
            remove_indexed(memo, object);
            append_indexed(memo, object);
        }
        else
        {
            objects.remove(object);
            objects.append(object);
        }
        if (!object->is_fixed())
            object->set_anchored(true);
        changed = true;
    }
    memo.valid = !deletedHeld;
    memo.revision = objects.Revision();
    memo.anchorings = anchoring_count();
    return 0;
}

void constraint_engine::remove_indexed(RequeueMemo& memo, gobject* object)
{
    const auto found = memo.predecessors.find(object);
    if (found == memo.predecessors.end())
        return;
    KRListNode* predecessor = found->second;
    KRListNode* successor = predecessor->next->next;
    memo.predecessors.erase(found);
    if (successor != predecessor->next)
        memo.predecessors[gob_list::object_of(successor)] = predecessor;
    objects.remove_after(predecessor);
}

void constraint_engine::append_indexed(RequeueMemo& memo, gobject* object)
{
    KRListNode* previousLast = objects.LastNode();
    objects.append(object);
    KRListNode* added = objects.LastNode();
    memo.predecessors[object] = previousLast ? previousLast : added;
    if (added->next != added)
        memo.predecessors[gob_list::object_of(added->next)] = added;
}
