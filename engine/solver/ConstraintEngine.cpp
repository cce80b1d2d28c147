// The members of constraint_engine that build the graph, plan and solve.

#include "engine/solver/ConstraintEngine.h"

#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/RequeueMemo.h"

#include <utility>

namespace {

// Releases an anchor for a tentative use and puts it back unless kept.
class AnchorRelease
{
public:
    explicit AnchorRelease(gobject& v) : v_(v), released_(v.is_anchored())
    {
        if (released_)
        {
            v_.set_anchored(false);
            v_.constraint_count -= anchor_flag::PinnedDof;
        }
    }
    void restore()
    {
        if (released_)
        {
            v_.set_anchored(true);
            v_.constraint_count += anchor_flag::PinnedDof;
            released_ = false;
        }
    }

private:
    gobject& v_;
    bool released_;
};

bool IsChanged(const gobject& v)
{
    return (v.plan_flags & plan_flag::Changed) != 0;
}

bool IsQueued(const gobject& v)
{
    return (v.plan_flags & plan_flag::Queued) != 0;
}

// The non-deleted objects of a list, gathered before a walk that may change the list.
std::vector<KRGObject> Snapshot(const gob_list& list)
{
    std::vector<KRGObject> held;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
        held.emplace_back(object);
    return held;
}

// A constraint on the object beyond being a part of the segment, circle or conic the edge
// leads to (an end, the rim point, the centre, a focus): the user asked something of this
// object itself.
bool CarriesOwnConstraint(gobject& v)
{
    if (!v.incidence())
        return false;
    gob_list_iterator walk(*v.incidence());
    while (gobject* object = walk.next())
    {
        const auto* e = static_cast<const edge*>(object);
        const gobject* other = e->other_end(&v);
        if (other && other->has_part(&v))
            continue;
        if (e->type_code() == graph_type::gconcentric)
            if (const auto* circle = dynamic_cast<const gcircle*>(other); circle && circle->centre() == &v)
                continue;
        // A focus (or a parabola's vertex) defines its conic as a centre defines its circle:
        // a point then put onto the conic is what moves, not the conic's defining points.
        if (e->type_code() == graph_type::gconic_focus)
            continue;
        return true;
    }
    return false;
}

// A point a circle passes through by definition and nothing else constrains. Released before
// the other such points, it is computed on its circle after the circle: the circle's centre
// stays a free point and the point's place on the rim its free parameter. Released after, the
// rim point stays free instead and the circle is found from it, so a closed form keeps the
// drawn distance from the rim point to another circle, and goes wrong once the radii change.
bool IsOnlyOnItsCircle(gobject& v)
{
    if (!v.incidence() || v.type_code() != graph_type::gpoint)
        return false;
    gob_list_iterator walk(*v.incidence());
    while (gobject* object = walk.next())
    {
        const auto* circle = dynamic_cast<const gcircle*>(static_cast<const edge*>(object)->other_end(&v));
        if (circle && circle->through_point() == &v)
            return true;
    }
    return false;
}

// The point a midpoint, a proportional point or another derived vertex was made to stand for:
// the user built it from the vertex's other parts, so it is the one to move, not them.
bool IsDerivedPart(gobject& v)
{
    if (!v.incidence())
        return false;
    gob_list_iterator walk(*v.incidence());
    while (gobject* object = walk.next())
    {
        // The category, not a cast: the planner asks this of every object at every release.
        const gobject* other = static_cast<const edge*>(object)->other_end(&v);
        if (other && other->construction_type() == construction_category::Derived &&
            static_cast<const gderived_vertex*>(other)->derived_part() == &v)
            return true;
    }
    return false;
}

// The finder's answer without a step.
bool Buildable(gobject& v)
{
    construction* step = nullptr;
    const bool found = v.find_construction(step, false);
    delete step;
    return found;
}

std::unique_ptr<construction> MakeStep(gobject& v)
{
    construction* step = nullptr;
    v.find_construction(step, true);
    return std::unique_ptr<construction>(step);
}

// The anchor releases of one planning run, answered as constraint_engine::find_release(false,
// true) answers them, without walking the whole object list at every release: a figure of
// free points releases each of its points in turn, and a walk per release made planning
// quadratic in the figure. The objects that may be released (anchored, not fixed, not known)
// are gathered once, in list order, with what the passes ask of their incident edges; known
// and deleted objects never come back within a run, so each list skips its planned head.
// Whatever may add objects or anchors (the rewriter, the managers, relaxation) or a change in
// the number of objects calls for gathering again.
class ReleaseCandidateCache
{
public:
    void Invalidate() { built_ = false; }

    gobject* Find(constraint_engine& engine)
    {
        if (!built_ || count_ != engine.objects.Count())
            Build(engine);
        // The passes of find_release: strict and preferred, strict, relaxed and preferred,
        // relaxed; within the strict pass the derived parts first, then the objects the user
        // constrained themselves, then the points only on their circle, then the others that
        // only carry a segment or circle.
        if (gobject* v = TryAll(engine, preferred_, false))
            return v;
        if (gobject* v = TryAll(engine, derived_, false))
            return v;
        if (gobject* v = TryAll(engine, own_, false))
            return v;
        if (gobject* v = TryAll(engine, rims_, false))
            return v;
        if (gobject* v = TryAll(engine, partsOnly_, false))
            return v;
        if (gobject* v = TryAll(engine, preferred_, true))
            return v;
        return TryAll(engine, all_, true);
    }

private:
    struct List
    {
        std::vector<KRGObject> objects;
        std::size_t head = 0;
    };

    static bool Gone(const gobject& v) { return v.is_deleted() || v.is_known(); }
    static bool Releasable(const gobject& v) { return !Gone(v) && v.is_anchored() && !v.is_fixed(); }

    void Build(constraint_engine& engine)
    {
        for (List* list : {&all_, &preferred_, &derived_, &own_, &rims_, &partsOnly_})
            *list = List();
        gob_list_iterator walk(engine.objects);
        while (gobject* v = walk.next())
        {
            if (!Releasable(*v))
                continue;
            const KRGObject held(v);
            all_.objects.push_back(held);
            if (engine.is_preferred(v))
                preferred_.objects.push_back(held);
            if (IsDerivedPart(*v))
                derived_.objects.push_back(held);
            (CarriesOwnConstraint(*v) ? own_ : IsOnlyOnItsCircle(*v) ? rims_ : partsOnly_).objects.push_back(held);
        }
        count_ = engine.objects.Count();
        built_ = true;
    }

    static gobject* TryAll(constraint_engine& engine, List& list, bool relaxed)
    {
        while (list.head < list.objects.size() && Gone(*list.objects[list.head]))
            ++list.head;
        for (std::size_t i = list.head; i < list.objects.size(); ++i)
        {
            gobject* v = list.objects[i].Get();
            if (Releasable(*v))
                if (gobject* released = engine.try_release(v, relaxed))
                    return released;
        }
        return nullptr;
    }

    bool built_ = false;
    int count_ = 0;
    List all_, preferred_, derived_, own_, rims_, partsOnly_;
};

} // namespace

// ---------------------------------------------------------------------------------------
// EdgeHardnessComparison

Order EdgeHardnessComparison::Compare(void* a, void* b)
{
    const auto* first = static_cast<const edge*>(static_cast<gobject*>(a));
    const auto* second = static_cast<const edge*>(static_cast<gobject*>(b));
    if (first->hardness < second->hardness)
        return Order::Before;
    if (first->hardness > second->hardness)
        return Order::After;
    return Order::Equal;
}

// ---------------------------------------------------------------------------------------
// Construction and graph building

constraint_engine::constraint_engine() : plan_(std::make_unique<construction_list>()) {}

constraint_engine::~constraint_engine()
{
    clear();
    saved_objects.clear();
    ready_queue.clear();
}

bool constraint_engine::add(gobject* object, bool at_front)
{
    if (!object || is_duplicate(object) || !object->can_add())
        return false;
    insert(object, at_front);
    return true;
}

bool constraint_engine::can_add(gobject* e)
{
    return e && !is_duplicate(e) && e->can_add();
}

void constraint_engine::insert(gobject* object, bool at_front)
{
    if (!object)
        return;
    object->set_state(object_state::Present);
    adapt_figure(object, true);
    const bool indexed = edges_by_ends_built_ && edges_by_ends_revision_ == objects.Revision();
    if (at_front)
        objects.prepend(object);
    else
        objects.append(object);
    if (indexed)
    {
        if (object->is_edge())
        {
            const auto* e = static_cast<const edge*>(object);
            std::vector<gobject*>& between = edges_by_ends_[ends_key(e->first_end, e->second_end)];
            between.insert(at_front ? between.begin() : between.end(), object);
        }
        edges_by_ends_revision_ = objects.Revision();
    }
    object->attach(this);
    changed = true;
    const int code = object->type_code();
    if (code == graph_type::gcongruence3 || code == graph_type::gcongruence4)
        renumber_congruences();
}

const std::unordered_map<constraint_engine::EdgeEnds, std::vector<gobject*>, constraint_engine::EdgeEndsHash>&
constraint_engine::edges_by_ends()
{
    if (edges_by_ends_built_ && edges_by_ends_revision_ == objects.Revision())
        return edges_by_ends_;
    edges_by_ends_.clear();
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next_raw())
    {
        if (!object->is_edge())
            continue;
        const auto* e = static_cast<const edge*>(object);
        edges_by_ends_[ends_key(e->first_end, e->second_end)].push_back(object);
    }
    edges_by_ends_revision_ = objects.Revision();
    edges_by_ends_built_ = true;
    return edges_by_ends_;
}

gobject* constraint_engine::find_edge(const gobject* first, const gobject* second, int ceType)
{
    const auto& index = edges_by_ends();
    const auto found = index.find(ends_key(first, second));
    if (found == index.end())
        return nullptr;
    // The ends are checked again: the index is keyed by the ends an edge had when it was
    // indexed.
    for (gobject* object : found->second)
    {
        if (object->is_deleted() || object->ce_type() != ceType)
            continue;
        const auto* e = static_cast<const edge*>(object);
        if ((e->first_end == first && e->second_end == second) || (e->first_end == second && e->second_end == first))
            return object;
    }
    return nullptr;
}

gobject* constraint_engine::find_equivalent(const edge& e)
{
    return find_edge(e.first_end, e.second_end, e.ce_type());
}

gobject* constraint_engine::find_equivalent_division(const gmidpoint& division)
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        if (object->type_code() != division.type_code())
            continue;
        const auto* other = static_cast<const gmidpoint*>(object);
        if (other->derived_part() != division.derived_part())
            continue;
        if ((other->first_part() == division.first_part() && other->second_part() == division.second_part()) ||
            (other->first_part() == division.second_part() && other->second_part() == division.first_part()))
            return object;
    }
    return nullptr;
}

bool constraint_engine::is_duplicate(gobject* object)
{
    if (!object)
        return false;
    if (object->is_edge())
        return find_equivalent(*static_cast<edge*>(object)) != nullptr;
    const int code = object->type_code();
    return (code == graph_type::gmidpoint || code == graph_type::gproportionalpoint) &&
           find_equivalent_division(*static_cast<gmidpoint*>(object)) != nullptr;
}

// ---------------------------------------------------------------------------------------
// Solving

int constraint_engine::solve()
{
    return solve_pass(false);
}

int constraint_engine::solve_numeric()
{
    return solve_pass(true);
}

int constraint_engine::solve_pass(bool numbersOnly)
{
    if (changed)
    {
        reset_planning(true);
        set_anchors(anchor_draggables);
        plan(false);
        numbersOnly = numbersOnly && unsolved == 0 && plan_->has_numeric_path();
        // The reports of the last full execution stay with the figure it made.
        if (context && !numbersOnly)
            context->ClearAddedVariables();
        changed = false;
    }
    else
    {
        numbersOnly = numbersOnly && unsolved == 0 && plan_->has_numeric_path();
    }
    if (unsolved == 0)
    {
        plan_->pick_branches();
        if (numbersOnly)
        {
            plan_->execute_numeric();
        }
        else
        {
            if (context)
                context->Refresh();
            clear_recomputed();
            plan_->execute();
        }
        after_execution();
    }
    return unsolved;
}

int constraint_engine::plan(bool force)
{
    std::unique_ptr<construction_list> kept = std::exchange(plan_, std::make_unique<construction_list>());
    const int result = plan_loop(true, force);
    if (result == 1)
        plan_ = std::move(kept);
    else
        plan_->mark_targets();
    unsolved = result;
    return result;
}

void constraint_engine::reset_planning(bool record)
{
    ready_queue.clear();
    std::vector<KRGObject> temporaries;
    {
        gob_list_iterator walk(objects);
        while (gobject* object = walk.next_raw())
            if (object->temporary)
                temporaries.emplace_back(object);
    }
    for (KRGObject& object : temporaries)
    {
        object->detach();
        objects.remove(object.Get());
    }
    const std::vector<KRGObject> held = Snapshot(objects);
    for (const KRGObject& object : held)
        object->reset_planning();
    managers.notify_restart();
    for (const KRGObject& object : held)
        object->prepare_planning(this, record);
}

void constraint_engine::set_anchors(bool on)
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if ((object->anchor_flags & anchor_flag::Draggable) && !object->is_fixed())
            object->set_anchored(on);
}

gobject* constraint_engine::next_queued()
{
    KRGObject taken;
    while (ready_queue.pop_first_into(taken))
    {
        if (!taken->is_known() && !taken->is_deleted())
            return taken.Get();  // objects keeps it alive
    }
    return nullptr;
}

int constraint_engine::drain(bool record)
{
    int planned = 0;
    while (gobject* v = next_queued())
    {
        plan_vertex(v, record);
        ++planned;
    }
    return planned;
}

bool constraint_engine::plan_and_drain(gobject* v, bool record)
{
    if (!v || v->is_known())
        return false;
    plan_vertex(v, record);
    drain(record);
    return true;
}

bool constraint_engine::unplanned_left()
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (!object->is_known())
            return true;
    return false;
}

int constraint_engine::plan_loop(bool record, bool force)
{
    reset_planning(record);
    queue_all(force);
    drain(record);
    // Every round plans at least one object not known before, so the loop ends.
    ReleaseCandidateCache releases;
    for (;;)
    {
        if (plan_and_drain(releases.Find(*this), record))
            continue;
        // The fallbacks below may add objects or anchors: the releases are gathered again.
        releases.Invalidate();
        queue_all(true);
        if (plan_and_drain(next_queued(), record))
            continue;
        if (plan_and_drain(rewrite(), record))
            continue;
        if (manager_fallback(false) && plan_and_drain(next_queued(), record))
            continue;
        if (relax(false, false, true) && plan_and_drain(next_queued(), record))
            continue;
        break;
    }
    ready_queue.clear();
    return unplanned_left() ? 1 : 0;
}

void constraint_engine::queue_all(bool force)
{
    const std::vector<KRGObject> held = Snapshot(objects);
    for (const KRGObject& object : held)
        if (!object->is_deleted() && !object->is_known())
            try_queue(object.Get(), force);
}

bool constraint_engine::try_queue(gobject* v, bool force)
{
    if (!v || v->is_anchored())
        return false;
    std::unique_ptr<construction> step = MakeStep(*v);
    if (!step)
        return false;
    step->pick_branch();
    if (!force && IsChanged(*v) && !step->solvable())
        return false;
    if (step->has_priority())
        ready_queue.prepend(v);
    else
        ready_queue.append(v);
    v->set_plan_flag(plan_flag::Queued, true);
    return true;
}

void constraint_engine::plan_vertex(gobject* v, bool record)
{
    if (record)
        plan_->prepend(MakeStep(*v).release());
    mark_known(v, record);
}

void constraint_engine::mark_known(gobject* x, bool record)
{
    KRGObject keep(x);
    x->set_plan_flag(plan_flag::Known, true);
    if (x->is_edge())
    {
        auto* e = static_cast<edge*>(x);
        if (e->first_end && !e->first_end->is_known())
            consume_edge(e->first_end, e, record, true);
        if (e->second_end && !e->second_end->is_known())
            consume_edge(e->second_end, e, record, true);
    }
    if (!x->incidence())
        return;
    std::vector<KRGObject> open;
    {
        gob_list_iterator walk(*x->incidence());
        while (gobject* e = walk.next_open())
            open.emplace_back(e);
    }
    for (const KRGObject& e : open)
        if (!e->is_known() && !e->is_deleted())
            mark_known(e.Get(), record);
}

void constraint_engine::consume_edge(gobject* v, edge* e, bool record, bool retry)
{
    v->constraint_count -= e->dof();
    v->edge_became_known(e, this, record);
    if (retry && !v->is_known() && !IsQueued(*v))
        try_queue(v, false);
}

// ---------------------------------------------------------------------------------------
// Anchor release

gobject* constraint_engine::find_release(bool relaxed, bool preferred)
{
    // The passes strict and preferred, strict, relaxed and preferred, relaxed; a failed
    // attempt leaves no trace, so a pass repeated on the same state finds nothing new.
    const std::pair<bool, bool> passes[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& [passRelaxed, passPreferred] : passes)
    {
        if (passRelaxed < relaxed || (passRelaxed == relaxed && passPreferred > preferred))
            continue;
        // The object released first is the one planned first, so the one computed last: the
        // one that moves. In the strict pass the objects the user constrained themselves go
        // before those that only carry a segment or circle, so that a point placed freely
        // stays where it was drawn and the point constrained onto something moves.
        std::vector<gobject*> rims, later;
        const std::vector<KRGObject> held = Snapshot(objects);
        if (!passRelaxed && !passPreferred)
            for (const KRGObject& v : held)
                if (!v->is_deleted() && !v->is_known() && v->is_anchored() && !v->is_fixed() && IsDerivedPart(*v))
                    if (gobject* released = try_release(v.Get(), false))
                        return released;
        for (const KRGObject& v : held)
        {
            if (v->is_deleted() || v->is_known() || !v->is_anchored() || v->is_fixed())
                continue;
            if (passPreferred && !is_preferred(v.Get()))
                continue;
            if (!passRelaxed && !passPreferred && !CarriesOwnConstraint(*v))
            {
                (IsOnlyOnItsCircle(*v) ? rims : later).push_back(v.Get());
                continue;
            }
            if (gobject* released = try_release(v.Get(), passRelaxed))
                return released;
        }
        // held keeps these alive, and a failed release leaves no trace.
        for (const std::vector<gobject*>* list : {&rims, &later})
            for (gobject* v : *list)
                if (gobject* released = try_release(v, passRelaxed))
                    return released;
    }
    return nullptr;
}

bool constraint_engine::is_preferred(gobject* v)
{
    if (!v || v->type_code() != graph_type::gpoint || !v->incidence())
        return false;
    gob_list_iterator walk(*v->incidence());
    gobject* first = walk.next();
    gobject* second = first ? walk.next() : nullptr;
    if (!second)
        return false;
    gobject* a = static_cast<edge*>(first)->other_end(v);
    gobject* b = static_cast<edge*>(second)->other_end(v);
    return a && b && a->is_tangent_to(b);
}

gobject* constraint_engine::try_release(gobject* v, bool relaxed)
{
    AnchorRelease anchor(*v);
    if (std::unique_ptr<construction> step = MakeStep(*v))
    {
        step->pick_branch();
        if (relaxed || !IsChanged(*v) || step->solvable())
            return v;
    }
    anchor.restore();
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Rewriting and managers

gobject* constraint_engine::rewrite()
{
    if (!rewriter || !rewriter->replace(*this))
        return nullptr;
    queue_all(true);
    return next_queued();
}

gobject* constraint_engine::manager_fallback(bool force)
{
    for (const bool passForce : {false, true})
    {
        if (passForce < force)
            continue;
        const std::vector<KRGObject> held = Snapshot(objects);
        for (const KRGObject& v : held)
        {
            if (v->is_deleted() || v->is_known() || v->is_edge())
                continue;
            if (gobject* found = try_managers(v.Get(), passForce))
                return found;
        }
    }
    return nullptr;
}

gobject* constraint_engine::try_managers(gobject* v, bool force)
{
    AnchorRelease anchor(*v);
    if (!managers.any_claims(*v))
    {
        anchor.restore();
        return nullptr;
    }
    if (std::unique_ptr<construction> step = MakeStep(*v))
    {
        step->pick_branch();
        if (force || !IsChanged(*v) || step->solvable())
        {
            step.reset();
            managers.notify_accepted(this);
            return v;
        }
    }
    managers.notify_rejected();
    anchor.restore();
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Relaxation

gobject* constraint_engine::relax(bool force, bool allow_kind, bool preferred)
{
    // The passes (force, allow_kind, candidates) in their order of first use; the repeats
    // of the full order meet the same state and find nothing new.
    struct Pass
    {
        bool force;
        bool allowKind;
        bool preferred;
    };
    static constexpr Pass passes[] = {
        {false, false, true}, {false, false, false}, {false, true, false}, {true, true, false}};
    bool started = false;
    for (const Pass& pass : passes)
    {
        started = started || (pass.force == force && pass.allowKind == allow_kind && pass.preferred == preferred);
        if (!started)
            continue;
        const std::vector<KRGObject> held = Snapshot(objects);
        for (const KRGObject& v : held)
        {
            if (v->is_deleted() || v->is_known())
                continue;
            if (pass.preferred && !is_preferred(v.Get()))
                continue;
            if (gobject* relaxed = relax_vertex(v.Get(), pass.force, pass.allowKind))
                return relaxed;
        }
    }
    return nullptr;
}

void constraint_engine::set_edge_disabled(edge* e, gobject* v, bool disabled)
{
    e->set_plan_flag(plan_flag::Known, disabled);
    v->constraint_count += disabled ? -e->dof() : e->dof();
}

std::vector<edge*> constraint_engine::open_relaxable_edges(gobject* v)
{
    std::vector<edge*> found;
    if (!v->incidence())
        return found;
    gob_list_iterator walk(*v->incidence());
    while (gobject* e = walk.next_open())
        if (e->plan_flags & plan_flag::Relaxable)
            found.push_back(static_cast<edge*>(e));
    return found;
}

bool constraint_engine::constructible_without_relaxable(gobject* v)
{
    if (v->is_edge())
        return false;
    const std::vector<edge*> relaxable = open_relaxable_edges(v);
    for (edge* e : relaxable)
        set_edge_disabled(e, v, true);
    const bool buildable = Buildable(*v);
    for (edge* e : relaxable)
        set_edge_disabled(e, v, false);
    return buildable;
}

gobject* constraint_engine::relax_vertex(gobject* v, bool force, bool allow_kind)
{
    AnchorRelease anchor(*v);
    if (!constructible_without_relaxable(v))
    {
        anchor.restore();
        return nullptr;
    }
    std::vector<edge*> chosen;
    bool accepted = false;
    if (choose_relaxed_edges(v, chosen))
    {
        if (std::unique_ptr<construction> step = MakeStep(*v))
        {
            accepted = allow_kind || step->remaining_freedom() == 0;
            if (accepted)
            {
                step->pick_branch();
                accepted = force || !IsChanged(*v) || step->solvable();
            }
        }
    }
    for (edge* e : chosen)
        set_edge_disabled(e, v, false);
    if (!accepted)
    {
        anchor.restore();
        return nullptr;
    }
    for (edge* e : chosen)
    {
        mark_known(e, false);
        e->set_plan_flag(plan_flag::Relaxed, true);
    }
    return v;
}

bool constraint_engine::choose_relaxed_edges(gobject* v, std::vector<edge*>& chosen)
{
    std::vector<edge*> candidates = open_relaxable_edges(v);
    // Neighbour exchanges on After, as the list sort makes them: equal hardness keeps the
    // incidence order.
    EdgeHardnessComparison softer;
    for (std::size_t pass = 0; pass + 1 < candidates.size(); ++pass)
        for (std::size_t k = 0; k + 1 < candidates.size() - pass; ++k)
            if (softer.Compare(candidates[k], candidates[k + 1]) == Order::After)
                std::swap(candidates[k], candidates[k + 1]);
    for (std::size_t k = 1; k <= candidates.size(); ++k)
        if (relaxed_subset(v, candidates, 0, static_cast<int>(k), chosen))
            return true;
    return false;
}

bool constraint_engine::relaxed_subset(gobject* v, const std::vector<edge*>& candidates, std::size_t from, int k,
                                       std::vector<edge*>& chosen)
{
    const int count = static_cast<int>(candidates.size() - from);
    if (k == 0)
        return Buildable(*v);
    if (k > count)
        return false;
    if (k == count)
    {
        for (std::size_t i = from; i < candidates.size(); ++i)
            set_edge_disabled(candidates[i], v, true);
        if (Buildable(*v))
        {
            chosen.insert(chosen.end(), candidates.begin() + static_cast<std::ptrdiff_t>(from), candidates.end());
            return true;
        }
        for (std::size_t i = from; i < candidates.size(); ++i)
            set_edge_disabled(candidates[i], v, false);
        return false;
    }
    for (std::size_t i = from; i <= candidates.size() - static_cast<std::size_t>(k); ++i)
    {
        set_edge_disabled(candidates[i], v, true);
        if (relaxed_subset(v, candidates, i + 1, k - 1, chosen))
        {
            chosen.push_back(candidates[i]);
            return true;
        }
        set_edge_disabled(candidates[i], v, false);
    }
    return false;
}

void constraint_engine::clear_recomputed()
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next_raw())
        object->set_plan_flag(plan_flag::Recomputed, false);
}
