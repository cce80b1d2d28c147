#pragma once

// The constraint engine: owns a constraint graph and turns it into a plan, an ordered list
// of construction steps that computes every object from the objects it depends on.
//
// Planning is by elimination: the engine takes an object that its own construction finder
// can build from its open edges (constraints not yet consumed), gives it its step, marks it
// known and consumes its open edges, which lowers the constraint counts of its neighbours
// and may make them buildable in turn. Each step goes to the front of the plan, so the plan
// runs each step after the steps of the objects it is built from. When elimination stalls
// the engine, in this order, releases anchored positions, lets its rewriter add auxiliary
// objects, consults its constraint managers and relaxes constraints marked relaxable.
// Planning never throws and always ends: every round of the loop marks an object known or
// stops, and an over-constrained, duplicated or degenerate graph only leaves objects
// unplanned (solve then answers 1 and keeps the previous plan).
//
// The engine also fits the figure to its first dimension or location, keeps a trial that
// can be rolled back, deletes objects with the parts only they use, and builds images of
// objects under transformations (ConstraintEngineFigure.cpp).
//
// The facade is a constraint_engine and other engines derive from it; one may also be held
// as a member. Main thread only; nothing here locks.

#include "engine/core/KRList.h"
#include "engine/core/NameSpace.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymbolicContextBase.h"
#include "engine/solver/Construction.h"
#include "engine/solver/EdgeReplacer.h"
#include "engine/solver/GobList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class KRObjectCreationHandler;
class CompoundObjectEditor;
struct RequeueMemo;
class gtransform;
class gmidpoint;

// Told of every transformation the engine applies to the whole figure.
class transform_event_handler
{
public:
    virtual ~transform_event_handler() = default;
    virtual void figure_transformed(const transform& t) = 0;
};

// Orders edges by ascending hardness (the list sort swaps neighbours on After), so
// relaxation tries the softest first.
class EdgeHardnessComparison : public EntityComparison
{
public:
    // Before when a is softer than b, After when harder, Equal otherwise.
    Order Compare(void* a, void* b) override;
};

class constraint_engine
{
public:
    // 1 when the last planning left objects unplanned, else 0.
    std::int32_t unsolved = 0;
    // The graph changed since the last planning.
    bool changed = false;
    // Every object of the graph, vertices and edges.
    gob_list objects;
    // objects as they were when the open trial began.
    gob_list saved_objects;
    bool trial_open = false;
    // Objects whose construction was found, waiting to be planned, by ascending category.
    sorted_by_ce_type_gob_list ready_queue;
    // The current plan.
    std::unique_ptr<construction_list> plan_;
    // The plan set aside while a trial is open.
    std::unique_ptr<construction_list> saved_plan;
    std::int32_t saved_unsolved = 0;
    // At each solve the draggable objects are anchored at their positions (true) or freed.
    bool anchor_draggables = true;
    ConstraintManagerList managers;
    // The last transformation applied to the whole figure.
    transform figure_transform;
    std::int32_t figure_moved = 1;
    std::unique_ptr<transform_event_handler> transform_handler;
    // The facade's editor of n-gon vertices and approximation samples; not owned, may be null.
    CompoundObjectEditor* compound_editor = nullptr;
    // Dimension edges inserted.
    std::int32_t dimension_count = 0;
    // Not owned; may be null.
    SymbolicContextBase* context = nullptr;
    // Not owned; may be null.
    NameSpace* names = nullptr;
    std::unique_ptr<EdgeReplacer> rewriter;

    constraint_engine();
    constraint_engine(const constraint_engine&) = delete;
    constraint_engine& operator=(const constraint_engine&) = delete;
    // Detaches and releases every object.
    virtual ~constraint_engine();

    void set_context(SymbolicContextBase* newContext) { context = newContext; }
    void set_names(NameSpace* newNames) { names = newNames; }
    void set_rewriter(std::unique_ptr<EdgeReplacer> newRewriter) { rewriter = std::move(newRewriter); }
    void set_transform_handler(std::unique_ptr<transform_event_handler> handler)
    {
        transform_handler = std::move(handler);
    }

    // Graph building. A refused object stays the caller's.
    bool add(gobject* object, bool at_front = false);
    bool can_add(gobject* e);
    void insert(gobject* object, bool at_front = false);
    gobject* find_edge(const gobject* first, const gobject* second, int ceType);
    gobject* find_equivalent(const edge& e);
    // A midpoint or proportional point of the same class on the same point and the same two
    // ends (either order): the point is placed by that relation already, whatever its ratio.
    gobject* find_equivalent_division(const gmidpoint& division);
    // An edge with the same category between the same ends (either order) is present, or the
    // object is a point division that find_equivalent_division finds. Other vertices are new.
    bool is_duplicate(gobject* object);

    // Plans when the graph changed, then executes the plan unless unsolved; answers unsolved.
    int solve();
    // As solve, for the numbers alone: when every step of the plan can set its target's number
    // without its symbolic work, the plan runs that way and the symbolic figure, the context's
    // names, relations and reports stay as the last full execution left them; otherwise this is
    // solve. For passes that move the figure and put it back before anything reads a symbolic
    // value (the numeric differences of the mechanics layer).
    int solve_numeric();
    // Plans into a fresh plan; adopts it, or keeps the old one when objects stay unplanned.
    int plan(bool force);
    // The planning loop; without record no step is kept (a solvability test).
    int plan_loop(bool record, bool force);
    void reset_planning(bool record);
    int solve_pass(bool numbersOnly);
    void set_anchors(bool on);
    void queue_all(bool force);
    bool try_queue(gobject* v, bool force);
    void plan_vertex(gobject* v, bool record);
    void mark_known(gobject* x, bool record);
    void consume_edge(gobject* v, edge* e, bool record, bool retry);
    gobject* find_release(bool relaxed, bool preferred);
    bool is_preferred(gobject* v);
    gobject* try_release(gobject* v, bool relaxed);
    virtual gobject* rewrite();
    gobject* manager_fallback(bool force);
    gobject* try_managers(gobject* v, bool force);
    gobject* relax(bool force, bool allow_kind, bool preferred);
    gobject* relax_vertex(gobject* v, bool force, bool allow_kind);
    bool constructible_without_relaxable(gobject* v);
    bool choose_relaxed_edges(gobject* v, std::vector<edge*>& chosen);
    bool relaxed_subset(gobject* v, const std::vector<edge*>& candidates, std::size_t from, int k,
                        std::vector<edge*>& chosen);

    // Figure fitting.
    void adapt_figure(gobject* object, bool inserting);
    gobject* count_anchors(int& anchors, int& dimensions);
    void rescale_figure(const KRReal& required, const KRReal& current, bool inserting);
    void translate_figure(const s_point& target, const s_point& current, bool inserting);
    // Tidies circles and segments after the plan ran.
    void after_execution();

    // Trials.
    bool begin_trial();
    bool end_trial();

    // Deletion.
    void clear();
    int mark_deleted(gobject* object);
    bool delete_selection();
    int settle_deletions();
    bool purge();
    void settle();
    void renumber_congruences();

    // Images under transformations.
    gobject* image_of(gtransform* transformation, gobject* object);
    gobject* make_image(gtransform* transformation, gobject* object, KRObjectCreationHandler* handler,
                        bool with_edges);
    void add_image_edges(gtransform* transformation, gobject* object, gobject* image, int flag);
    void make_images_of_selection(gtransform* transformation, KRObjectCreationHandler* handler);

    KRGObject replace_edge(edge* oldEdge, edge* newEdge);
    // Requeues an object the user moved or edited: releases the anchor of every object that is
    // not a point, moves the object to the end of the object list and anchors it unless it is
    // fixed, so that the next planning keeps its current value. Marks the graph changed.
    int MoveToEnd(gobject* object);
    void clear_recomputed();

private:
    // Takes the first queued object not yet known; null when the queue runs dry.
    gobject* next_queued();
    // Plans the queued objects one after the other; answers how many were planned.
    int drain(bool record);
    // Plans v when it is not yet known, then drains; answers whether anything was planned.
    bool plan_and_drain(gobject* v, bool record);
    bool unplanned_left();
    void set_edge_disabled(edge* e, gobject* v, bool disabled);
    // The open incident edges with the relaxable mark, in incidence order.
    std::vector<edge*> open_relaxable_edges(gobject* v);
    // The constraint states taken at begin_trial.
    std::vector<std::uint16_t> saved_states_;
    // The image edge pairs at begin_trial, each edge with its pair (held by saved_objects).
    std::vector<std::pair<gobject*, gobject*>> saved_pairs_;
    // What MoveToEnd remembers between calls (RequeueMemo.h); made at its first call.
    std::unique_ptr<RequeueMemo> requeue_memo_;
    // MoveToEnd's removal through the memo's index, keeping the index right.
    void remove_indexed(RequeueMemo& memo, gobject* object);
    void append_indexed(RequeueMemo& memo, gobject* object);

    // find_edge's index: every edge of the object list, deleted ones too (a state may change
    // without the list changing), under its two ends as an unordered pair, in list order.
    // insert keeps it; any other change of the list (its revision) has it rebuilt at the next
    // look-up, so it never holds an object the list let go. Without it every edge added to a
    // big figure walked the whole list to refuse a duplicate, which made reading quadratic.
    using EdgeEnds = std::pair<const gobject*, const gobject*>;
    struct EdgeEndsHash
    {
        std::size_t operator()(const EdgeEnds& ends) const noexcept
        {
            const std::size_t a = std::hash<const gobject*>()(ends.first);
            return a ^ (std::hash<const gobject*>()(ends.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
        }
    };
    static EdgeEnds ends_key(const gobject* first, const gobject* second)
    {
        return std::less<const gobject*>()(second, first) ? EdgeEnds(second, first) : EdgeEnds(first, second);
    }
    // The index brought up to the list.
    const std::unordered_map<EdgeEnds, std::vector<gobject*>, EdgeEndsHash>& edges_by_ends();
    std::unordered_map<EdgeEnds, std::vector<gobject*>, EdgeEndsHash> edges_by_ends_;
    std::uint64_t edges_by_ends_revision_ = 0;
    bool edges_by_ends_built_ = false;
};
