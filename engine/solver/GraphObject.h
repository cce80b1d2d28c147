#pragma once

// The constraint graph's objects. Every geometric object of a figure is a vertex and every
// constraint between objects an edge; both derive from gobject, which carries what the
// planner needs of any object: a reference count, the incidence list, the count of
// constraint degrees of freedom resting on it, the flag words, a lifecycle state and a name,
// and the virtual operations through which the planner, the symbolic layer, the mechanics
// and the document talk to an object without knowing its class.
//
// Ownership: graph objects are counted (RefCountObject, not atomic; main thread only) and
// shared between lists; the engine's object list keeps every object of a graph alive. An
// edge holds its ends by plain pointer: an end leaves the graph only together with its
// edges. An object's incidence list holds counted references to its edges.
//
// Deleted objects (state 1) stay in every list until a purge, and every traversal here
// skips them. Walks that call out to other objects use their own gob_list_iterator, never
// a list's internal cursor, so a callee that walks the same list cannot cut them short.

#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/RefCount.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/GraphFlags.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

class s_region;
class transform;
class edge;
class gob_list;
class sorted_by_ce_type_gob_list;
class constraint_engine;
class construction;
class gtransform;
class KRObjectCreationHandler;
class SymScalar;
class SymScalarFunctional;
class SymScalarList;
class SymTransform;
class VariableEngine;

class gobject : public RefCountObject
{
public:
    // Planning and deletion flags (GraphFlags.h plan_flag).
    std::uint16_t plan_flags = plan_flag::Initial;
    // Low three bits: the state (object_state); the other bits are not used by the solver.
    std::uint16_t status = object_state::Present;
    std::uint16_t view_flags = view_flag::Initial;
    AnchorFlags anchor_flags;
    // view_flags in the low half, anchor_flags in the high half, as save_flags took them.
    std::uint32_t saved_flags = 0;
    // Degrees of freedom the constraints put on the object: the dof of its incident edges
    // not yet consumed by planning, plus 2 while fixed or anchored.
    std::int32_t constraint_count = 0;
    KRName name;
    // The copy of this object in another graph (not owned), cached by counterpart().
    gobject* counterpart_ = nullptr;
    // The partner in the other graph while a pattern match runs (not owned).
    gobject* match = nullptr;
    // 1 when put into the graph for one planning pass only.
    std::uint8_t temporary = 0;

    gobject();
    gobject(const gobject&) = delete;
    gobject& operator=(const gobject&) = delete;
    // Releases the incidence list with its references.
    ~gobject() override;

    // Flags and state.
    int state() const { return status & object_state::Mask; }
    void set_state(int newState);
    bool is_deleted() const { return state() == object_state::Deleted; }
    bool is_known() const { return (plan_flags & plan_flag::Known) != 0; }
    bool is_marked() const { return (plan_flags & plan_flag::Marked) != 0; }
    bool is_fixed() const { return (anchor_flags & anchor_flag::Fixed) != 0; }
    bool is_anchored() const { return (anchor_flags & anchor_flag::Anchored) != 0; }
    void set_anchored(bool on)
    {
        anchor_flags = static_cast<std::uint16_t>(on ? anchor_flags | anchor_flag::Anchored
                                                     : anchor_flags & ~anchor_flag::Anchored);
    }
    // The degrees of freedom an edge removes (plan_flags bits 2 to 5).
    int dof() const { return (plan_flags & plan_flag::DofMask) >> plan_flag::DofShift; }
    void set_dof(int count);
    void set_plan_flag(std::uint16_t bits, bool on);
    void set_view_flag(std::uint16_t bits, bool on);

    // The incidence list: edges in ascending engine category; null until the first edge.
    sorted_by_ce_type_gob_list* incidence() const { return incidence_.get(); }
    void attach_edge(edge* e);
    void detach_edge(edge* e);
    // The incident edges, skipping deleted ones, through the incidence list's own cursor:
    // one such walk per object at a time. Walks that call out use gob_list_iterator.
    edge* first_edge();
    edge* next_edge();
    // The same, also skipping known (consumed) edges.
    edge* first_open_edge();
    edge* next_open_edge();

    // The first incident edge whose other end is the object; null when none.
    edge* edge_to(const gobject* object) const;
    edge* edge_of_type_to(const gobject* object, int typeCode) const;
    bool is_adjacent(const gobject* object) const;
    // The first other end, over the incident edges, with that type code.
    gobject* neighbour_of_type(int typeCode) const;
    // An incidence (type 40) or tangency (type 41) edge leads to the object.
    bool is_incident_to(const gobject* object) const;
    bool is_tangent_to(const gobject* object) const;
    // An incident image edge (type 61) has its direction flag clear.
    bool has_image_edge() const;
    bool lies_on(const gobject* object) const;
    // Over the incidence and on-curve edges: the first recomputed other end to which the
    // object is joined by such an edge too.
    gobject* common_recomputed_carrier(const gobject* object) const;
    // Both line-like, and their angle is fixed or two common incident objects bind them.
    bool lines_bound_together(const gobject* other) const;
    // constraint_count := the dof of every incident edge, plus 2 when fixed or anchored.
    void recount_constraints();
    void set_name(const KRName& newName) { name = newName; }
    // Copies the display attributes an image takes from its source.
    void copy_view_attributes(const gobject& other);
    // A counterpart starts with this object's planning, status, view and anchor words.
    void copy_words_to(gobject& copy) const;
    // The common end of counterpart: the new copy takes this object's words, enters the
    // target list and is cached as this object's counterpart.
    gobject* adopt_counterpart(gobject* copy, gob_list& target);
    void save_flags();
    void swap_saved_flags();
    // Through an animation edge to the object, the point at the edge's parameter;
    // otherwise the projection of the object's point onto this object.
    s_point point_for(const gobject* object, KRReal& parameter) const;

    // The object's class and categories (GraphTypeCodes.h, GraphCategories.h).
    virtual int current_type() const { return type_code(); }
    virtual int type_code() const;
    virtual int ce_type() const;
    virtual int construction_type() const { return ce_type(); }

    virtual bool is_updated() const { return (view_flags & view_flag::Updated) != 0; }
    // 1 while fewer than five degrees of freedom rest on the object, else -1.
    virtual int freedom_status() const;
    virtual bool same_kind(const gobject& other) const { return other.type_code() == type_code(); }
    virtual void drag_to(const s_vector& displacement) { (void)displacement; }
    virtual bool can_add() const { return true; }
    virtual bool is_selected() const { return (view_flags & view_flag::Selected) != 0; }
    virtual bool is_quantity() const { return false; }
    virtual bool is_edge() const { return false; }
    virtual bool is_line_like() const { return false; }
    virtual bool is_mechanics() const { return false; }
    virtual bool is_locus_like() const { return false; }
    virtual bool is_dimension() const { return false; }
    virtual bool is_satisfied(const KRReal& tolerance) const
    {
        (void)tolerance;
        return true;
    }

    // Deletion passes; the answer says whether anything changed.
    virtual bool spread_deletion() { return false; }
    virtual void spread_drag_mark() {}
    virtual bool mark_parts_pending() { return false; }
    virtual void settle_pending() {}
    virtual void mark_pending() {}
    virtual void clear_parts_pending() {}
    virtual void drag_parts() {}
    // While this object is selected, the given parts (null ones skipped) are dragged with it.
    void drag_along(std::initializer_list<gobject*> parts);

    // Value-carrying classes save their value here (and save_flags).
    virtual void save_state() {}
    virtual int restore_state() { return 0; }
    virtual void set_value(const KRReal& value) { (void)value; }
    virtual void take_value(const gobject& other) { (void)other; }
    virtual bool same_value(const gobject& other) const
    {
        (void)other;
        return false;
    }

    // Joining and leaving a graph.
    virtual void attach(constraint_engine* engine) { (void)engine; }
    virtual void reattach() {}
    virtual void detach() {}
    virtual void congruence_update(gobject* object) { (void)object; }

    // The copy of this object in the target graph, made once per target and cached.
    virtual gobject* counterpart(gob_list& target);
    virtual void forget_counterpart() { counterpart_ = nullptr; }

    // Planning.
    virtual bool find_construction(construction*& step, bool create)
    {
        (void)create;
        step = nullptr;
        return false;
    }
    virtual void edge_became_known(edge* e, constraint_engine* engine, bool record)
    {
        (void)e, (void)engine, (void)record;
    }
    // Clears the known, queued, evaluated and relaxed marks, then recounts.
    virtual void reset_planning();
    virtual int prepare_planning(constraint_engine* engine, bool record)
    {
        (void)engine, (void)record;
        return 0;
    }
    virtual bool may_use(const gobject* object) const
    {
        (void)object;
        return true;
    }
    virtual bool has_part(const gobject* object) const
    {
        (void)object;
        return false;
    }
    virtual bool coincides_with(const gobject* object) const
    {
        (void)object;
        return false;
    }

    // Numeric readings. The base answers fixed shapes: direction (1, 0), the origin, the
    // line x = 0, the unit circle.
    virtual KRReal quantity() const { return KRReal(0.0); }
    virtual KRReal radius() const { return circle().radius; }
    virtual s_vector direction() const { return s_vector(1.0, 0.0); }
    virtual s_point point() const { return s_point(0.0, 0.0); }
    virtual s_line line() const { return s_line(); }
    virtual s_circle circle() const { return s_circle(); }
    virtual s_point point_at_parameter(const KRReal& t) const
    {
        (void)t;
        return s_point(0.0, 0.0);
    }
    // The foot of the point on this object; the base answers its own point, status 2, and
    // leaves the parameter alone.
    virtual s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const;

    // Transforms and images.
    virtual void transform_value(const transform& t) { (void)t; }
    virtual void apply_symbolic_transform(const SymTransform& transformation) { (void)transformation; }
    virtual void apply_transform(const transform& t) { transform_value(t); }
    virtual gobject* make_image(constraint_engine* engine, gtransform* transformation,
                                KRObjectCreationHandler* handler)
    {
        (void)engine, (void)transformation, (void)handler;
        return nullptr;
    }
    // The common end of making an image: the new image (owned from here on) takes this
    // object's view attributes and enters the engine; a refused image (a duplicate) is freed.
    // With image edges the plan recomputes the image from this object through the
    // transformation, for images that have no parts to carry them. The handler hears of the
    // image last. Answers the image, or null when refused.
    gobject* adopt_image(gobject* image, constraint_engine* engine, gtransform* transformation,
                         KRObjectCreationHandler* handler, bool imageEdges);
    virtual void set_image_value(const gobject& source, const transform& t, int flag)
    {
        (void)source, (void)t, (void)flag;
    }
    virtual gobject* new_image(gtransform* transformation)
    {
        (void)transformation;
        return nullptr;
    }
    virtual bool bounding_region(s_region& region) const
    {
        (void)region;
        return false;
    }
    virtual bool extend_region(const s_region& region) const
    {
        (void)region;
        return false;
    }

    virtual std::wstring name_text() const { return name.AsString(); }
    virtual std::wstring description() const { return std::wstring(); }
    // Same engine category, and this object is not fixed.
    virtual bool same_category_free(const gobject& other) const;

    // The symbolic protocol of the symbolic and mechanics objects, driven by the facade with
    // its variable engine: register function definitions and attach (when the variables are
    // registered), update (when their values are refreshed), requeue then push (after the
    // user moved or edited the object). The symbolic twins keep their visibility condition
    // and their expression values through them; a plain graph object does nothing, has no
    // expression vertex and is always visible.
    virtual void RegisterFunctionDefinitions(VariableEngine& engine) { (void)engine; }
    virtual void AttachSymbolic(VariableEngine& engine) { (void)engine; }
    virtual void UpdateSymbolic(VariableEngine& engine) { (void)engine; }
    virtual void PushSymbolic(VariableEngine& engine) { (void)engine; }
    virtual void RequeueSymbolic(VariableEngine& engine) { (void)engine; }
    // Appends to the list the variable values that would make the object visible.
    virtual void SolveVisibility(SymScalarList& assignments) { (void)assignments; }
    virtual bool HasExpressionVertex() const { return false; }
    // Lets the functional inspect or rewrite the object's expressions in place.
    virtual void VisitSymbolic(SymScalarFunctional& functional) { (void)functional; }
    // The numeric value takes the cached numbers of the symbolic value.
    virtual void ApplySymbolicValue() {}
    virtual void SetVisibilityCondition(const SymScalar& condition) { (void)condition; }
    virtual void ClearVisibilityCondition() {}
    virtual bool IsVisible() const { return true; }

private:
    std::unique_ptr<sorted_by_ce_type_gob_list> incidence_;
};

// Marks a class as an object rather than a constraint.
class vertex : public gobject
{
public:
    // An incident edge whose known flag is clear leads to the object.
    bool is_linked_to(const gobject* object) const;
};

class edge : public gobject
{
public:
    // Not counted: see the ownership note at the top.
    gobject* first_end = nullptr;
    // Null for one-ended edges.
    gobject* second_end = nullptr;
    KRReal edge_value;
    // The relaxation order key.
    std::int32_t hardness = 0;

    edge();
    edge(gobject* first, gobject* second);

    // The second end when the object is the first end, otherwise the first end.
    gobject* other_end(const gobject* end) const { return end == first_end ? second_end : first_end; }
    // Enters the incidence lists of both ends.
    void attach_to_ends();

    bool is_edge() const override { return true; }
    // An end marked for deletion marks the edge; true when that changed the edge.
    bool spread_deletion() override;
    void spread_drag_mark() override;
    void settle_pending() override;
    void mark_pending() override;
    void detach() override;
    void attach(constraint_engine* engine) override;
    void reattach() override;
    // The copy between the counterparts of the ends, with this edge's words, added to the
    // target and cached.
    gobject* counterpart(gob_list& target) override;

    // A new edge of the same class and value between the given ends; null for classes that
    // are not copied.
    virtual edge* make_copy(gobject* first, gobject* second) const
    {
        (void)first, (void)second;
        return nullptr;
    }
    // The edge's quantity.
    virtual KRReal value() const { return KRReal(0.0); }
    // Whether the value is fixed numerically (read by anchor counting and figure fitting).
    virtual bool has_fixed_value() const { return false; }
};

// The counted handle on one graph object; empty allowed. The typed views answer the object
// when its type code is in the view's set, else null.
class KRGObject : public RefCountHandle<gobject>
{
public:
    using RefCountHandle<gobject>::RefCountHandle;
    KRGObject() = default;
    KRGObject(const RefCountHandle<gobject>& handle) : RefCountHandle<gobject>(handle) {}

    // Type codes 7, 11, 12 and 14.
    gobject* as_line() const;
    // 11 and 14.
    gobject* as_segment() const;
    // 5.
    gobject* as_circle() const;
    // 18, 19 and 22 to 26.
    gobject* as_curve() const;
    // 19 and 22 to 26.
    gobject* as_parametric() const;
    // 22 to 24.
    gobject* as_locus() const;
    // The origin for an empty handle.
    s_point GetPoint() const;
    s_line GetLine() const;
    bool IsSelected() const;
    void SetSelected(bool selected);
};
