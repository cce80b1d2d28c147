#pragma once

// The plan the constraint engine makes: steps (construction) that each fix one graph object
// from objects fixed by earlier steps, held in execution order by a construction_list. The
// engine drives steps only through the operations below; the step classes themselves live
// with the constructions, which derive from construction and register a
// construction_factory for the steps that the graph's own vertex classes make.
//
// Ownership: a step holds counted references to its givens and its target and owns nothing
// else; the list owns its steps. A trial step made while planning is deleted at once.
//
// Value valid: plan_flags bit 0 together with view_flags bit 2 of the target. Only steps
// write them (the target's setters set them, invalidate clears them); the planner reads
// bit 0 to ask a step with a valid target whether it can be carried out now.

#include "engine/core/KRList.h"
#include "engine/solver/GraphObject.h"

class construction
{
public:
    // Set by pick_branch when the recorded branch or sides differ from the previous call.
    bool branch_changed = false;
    // solved before the last compute or invalidate.
    bool was_solved = true;
    bool solved = true;

    construction() = default;
    construction(const construction&) = delete;
    construction& operator=(const construction&) = delete;
    virtual ~construction() = default;

    // The planner plans the target next instead of in its category's turn.
    virtual bool has_priority() const { return false; }
    // 1 when every given the step tests has a valid value.
    virtual int ready() const { return 1; }
    virtual void invalidate();
    // Sets the target from the givens; a failure invalidates.
    virtual void compute() {}
    // Runs after compute; the symbolic steps tell their context what needs fresh values.
    virtual void notify_context() {}
    // The target's number alone, as compute sets it, with no symbolic value written and the
    // symbolic context untouched. A plain numeric step has nothing to leave out; a symbolic
    // step offers this only through SymConstruction::HasNumericPath.
    virtual void compute_numeric() { compute(); }
    // compute would succeed with the current values; the target is not touched.
    virtual bool solvable() { return true; }
    // Writes remaining_freedom into the target's degrees-of-freedom bits.
    virtual void mark_target() {}
    // Degrees of freedom the step leaves to its target: 0, 1 or 2. Relaxation takes only
    // steps that leave none unless its caller allows more.
    virtual int remaining_freedom() const { return 0; }
    // Re-binds the step to the graph and records the current figure's branch.
    virtual void pick_branch() {}
    virtual KRGObject target() const = 0;
};

// The step of an object that no constraint fixes: it keeps the target where it is.
class null_construction : public construction
{
public:
    explicit null_construction(gobject* targetObject) : target_(targetObject) {}

    // Freedom 2.
    void mark_target() override;
    int remaining_freedom() const override { return 2; }
    // Marks the target's value valid without touching it.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

private:
    KRGObject target_;
};

// A plan: steps in execution order, owned. The planner adds each step at the front. The
// passes walk on iterators of their own, so a step that walks its plan cannot cut a pass
// short.
class construction_list : public KRList
{
public:
    construction_list() = default;
    construction_list(const construction_list&) = delete;
    construction_list& operator=(const construction_list&) = delete;
    // Deletes the steps.
    ~construction_list() override;

    // Takes ownership; null is ignored.
    void prepend(construction* step);
    // The list's own cursor; a pass over the steps uses its own iterator instead.
    construction* first() { return static_cast<construction*>(KRList::First()); }
    construction* next() { return static_cast<construction*>(KRList::Next()); }
    construction* at(int index) const { return static_cast<construction*>(KRList::At(index)); }

    // Each ready step computes and notifies; each other step invalidates.
    void execute();
    // Every step is plain numeric or a symbolic step with a numbers-only path.
    bool has_numeric_path() const;
    // As execute, each ready step by compute_numeric and without notifying.
    void execute_numeric();
    // Each step clears branch_changed and picks its branch.
    void pick_branches();
    void mark_targets();
    bool any_branch_changed() const;
    // Some step has just become solvable again.
    bool any_newly_solved() const;

private:
    using KRList::Append;
    using KRList::Prepend;
    using KRList::Clear;
};

// What the distance-like steps share (ConstructionMeasures.cpp). A circ is an object whose
// current kind is a point or a circle (a point is a circle of radius 0), a line one whose
// current kind is a line or a segment. Values are read from the objects' current numbers;
// non-finite values pass through, and the steps take a non-finite centre distance as a
// failure.

// Value valid: plan_flags bit 0 (what ready tests); a null object is never valid.
bool has_valid_value(const gobject* object);
// Clears both value-valid bits (plan_flags bit 0, view_flags bit 2).
void clear_valid_value(gobject* object);
// Finite kind and a finite number.
bool is_finite_value(const KRReal& x);
bool is_circ_kind(const gobject& object);
bool is_line_kind(const gobject& object);
// A circ's radius; 0 for a point.
KRReal circ_radius(const gobject& object);

// The edge's type code is that of an incidence.
bool is_incidence(const edge& e);
// Whether the constraint measures from the vertex's circumference: only for circle-like
// vertices, always but for an incidence, and for an incidence unless the other end is a
// circ, a circle or line-like.
bool edge_from_circumference(const edge& e, const gobject& vertex);
// The constraint's value, as the steps read it for a line given.
KRReal line_edge_value(const edge& e);
// False when one centre lies strictly inside the other circle; a centre on the other's
// circumference counts as outside.
bool centres_outside_each_other(const s_circle& p, const s_circle& q);
// +1 or -1: the side of the constraint in the current figure (circ and line: +1 for a centre
// on the line's negative side; two circs: +1 when a centre lies inside the other circle; two
// lines: +1 when the first lies on the negative side of the second); -1 for any other pair.
int edge_side(const edge& e);
// The distance between the centres of the edge's ends that its value implies on the side:
// two circs and a circ with a line as below, two lines the value negated (unless side is 0),
// anything else 0.
KRReal edge_center_distance(const edge& e, int side);
// The same with `radius` standing for the target's radius, for steps that try a radius
// without writing it.
KRReal edge_center_distance(const edge& e, int side, const gobject* target, const KRReal& radius);
// Incidence: the radius of the end that is a circle; tangency |r1 - r2| inside (side > 0),
// r1 + r2 outside; distance d: |r1 - r2| - d inside, r1 + r2 + d outside.
KRReal circ_circ_center_distance(const edge& e, const gobject& p, const gobject& q, int side);
// The signed distance of the circ's centre from the line: tangency r, distance d + r, each
// negated on side +1; an incidence d.
KRReal circ_line_center_distance(const edge& e, const gobject& p, const gobject& line, int side);

class gtransform;
class gtranslation;
class greflection;
class gcentral_transform;
class edge;

// Makes the steps that the graph's own vertex classes ask for; the constructions register
// it at start-up (Registration<construction_factory>). A finder that needs a step while
// nothing is registered stops as unfinished.
class construction_factory
{
public:
    virtual ~construction_factory() = default;

    // Each operation answers a new step owned by the caller. Until the constructions provide
    // one, a call stops as unfinished.

    // The translation by the vector object's value.
    virtual construction* make_translation_v(gobject* vectorObject, gtranslation* translation);
    // The reflection in the line object.
    virtual construction* make_reflection_l(gobject* lineObject, greflection* reflection);
    // The reflection taking the source point onto the image point.
    virtual construction* make_reflection_p_p(gobject* sourcePoint, gobject* imagePoint, greflection* reflection);
    // The rotation or dilatation about the centre point object.
    virtual construction* make_central_transform_p(gobject* centrePoint, gcentral_transform* transformation);

    // The steps of the circ family (points and circles); "target" is the circ the step fixes.
    virtual construction* make_c_d(gobject* target, edge* e);
    virtual construction* make_c_radius(gobject* target, edge* radiusEdge);
    virtual construction* make_p_on_curve(gobject* target, edge* onCurveEdge);
    virtual construction* make_p_animation(gobject* target, edge* animationEdge);
    virtual construction* make_c_curve_approximation_point(gobject* target, edge* pointEdge);
    virtual construction* make_c_concentric(gobject* target, edge* concentricEdge);
    // The third edge is the circ's third open edge, null when there is none.
    virtual construction* make_c_d_d(gobject* target, edge* first, edge* second, edge* third);
    virtual construction* make_c_d_d_free_radius(gobject* target, edge* first, edge* second);
    virtual construction* make_c_d_radius(gobject* target, edge* distanceEdge, edge* radiusEdge);
    virtual construction* make_c_d_d_d(gobject* target, edge* first, edge* second, edge* third);
    virtual construction* make_c_concentric_d(gobject* target, edge* concentricEdge, edge* distanceEdge);
    virtual construction* make_c_concentric_radius(gobject* target, edge* concentricEdge, edge* radiusEdge);
    virtual construction* make_c_equation(gobject* target, edge* equationEdge);
    virtual construction* make_c_coordinates(gobject* target, edge* coordinatesEdge);
    // The corner point of an n-gon; the second edge is null for every caller so far.
    virtual construction* make_c_ngon_special_point(gobject* target, edge* cornerEdge, edge* second);
    virtual construction* make_p_vector_difference(gobject* target, edge* differenceEdge);
    // Its target is the second end of the definition edge.
    virtual construction* make_p_central_transform(gobject* transformation, gobject* target);
    // The steps of lines, segments and vectors. Where an angle or direction edge comes with
    // a distance-like edge, the angle or direction edge is passed first.
    virtual construction* make_l_d(gobject* target, edge* e);
    virtual construction* make_l_a(gobject* target, edge* angleEdge);
    virtual construction* make_l_dir(gobject* target, edge* directionEdge);
    virtual construction* make_l_parallel_d(gobject* target, edge* distanceEdge);
    virtual construction* make_l_d_d(gobject* target, edge* first, edge* second);
    virtual construction* make_l_a_d(gobject* target, edge* angleEdge, edge* distanceEdge);
    virtual construction* make_l_dir_d(gobject* target, edge* directionEdge, edge* distanceEdge);
    virtual construction* make_l_equation(gobject* target, edge* equationEdge);
    // The congruence's steps (its target is the congruence): the endpoint step sets the
    // known edge's value to the distance of p and q and the congruence's value to r; the
    // midpoint step sets it to the perpendicular bisector of a and b.
    virtual construction* make_congruence_endpoint(gobject* p, gobject* q, gobject* r, edge* knownEdge,
                                                   gobject* congruence);
    virtual construction* make_congruence_midpoint(gobject* a, gobject* b, gobject* congruence);
    // The steps of the derived vertices; the target is the third object given (the last
    // for the bisector and tangent steps).
    // Mode 1: target := midpoint of first and second; mode 0: target := 2 first - second.
    virtual construction* make_mid_point(gobject* first, gobject* second, gobject* target, int mode);
    // Mode 2 the dividing point, 1 the second end, 0 the first end; the ratio is read from
    // the relation vertex.
    virtual construction* make_proportional_point(gobject* first, gobject* second, gobject* target,
                                                  gobject* relation, int mode);
    virtual construction* make_perpendicular_bisector(gobject* a, gobject* b, gobject* line);
    // target := the mirror image of the object in the line.
    virtual construction* make_reflection(gobject* object, gobject* mirrorLine, gobject* target);
    virtual construction* make_angle_bisector_mid_line(gobject* l1, gobject* l2, int selector1, int selector2,
                                                       gobject* bisector);
    virtual construction* make_curve_tangent(gobject* curve, gobject* point, gobject* tangent);
    // Its target is the image object; the mode is the image edge's role.
    virtual construction* make_transformation_image(gobject* transformation, gobject* source, gobject* image,
                                                    int mode);
    // The steps of a curve approximation (the target): from its curve alone, through one
    // point edge, through two point edges.
    virtual construction* make_curve_approximation(gobject* approximation);
    virtual construction* make_curve_approximation_p(gobject* approximation, edge* pointEdge);
    virtual construction* make_curve_approximation_p_p(gobject* approximation, edge* firstPointEdge,
                                                       edge* secondPointEdge);
    // The steps of a regular n-gon (the target) from one corner edge or from two.
    virtual construction* make_ngon_p(gobject* ngon, edge* cornerEdge);
    virtual construction* make_ngon_p_p(gobject* ngon, edge* firstCornerEdge, edge* secondCornerEdge);
};

// The registered factory; stops as unfinished when none is registered.
construction_factory& the_construction_factory();
