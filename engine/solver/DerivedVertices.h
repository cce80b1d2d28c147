#pragma once

// Derived vertices: one object fixed by two others in a set way (a midpoint, a point
// dividing a segment in a ratio, a perpendicular or angle bisector, a tangent at a point
// of a curve). The relation is a vertex with three parts, each joined to it by a
// dependency edge of two degrees of freedom; when the planner has taken exactly one part,
// the vertex gives the step that computes that part from the other two, so the relation
// runs in any direction.
//
// gintersection only records which point the document named as the meeting point of two
// objects; it takes part in deletion and copying, not in planning.

#include "engine/core/KRReal.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>

class constraint_engine;
class gob_list;

// What the five derived classes share: the parts, their dependency edges, deletion,
// copying and the finder's choice of the part to compute.
class gderived_vertex : public vertex
{
public:
    gderived_vertex(gobject* firstPart, gobject* secondPart, gobject* derivedPart);

    int ce_type() const override;
    int construction_type() const override;
    // Deleted with any of its parts.
    bool spread_deletion() override;
    void spread_drag_mark() override;
    void detach() override;
    void mark_pending() override;
    gobject* counterpart(gob_list& target) override;
    // The three dependency edges, in part order.
    void attach(constraint_engine* engine) override;
    // At count 4 (exactly one part taken), the step computing the taken part.
    bool find_construction(construction*& step, bool create) override;

    gobject* first_part() const { return first_.Get(); }
    gobject* second_part() const { return second_.Get(); }
    gobject* derived_part() const { return derived_.Get(); }
    edge* first_dependency() const;
    edge* second_dependency() const;
    edge* derived_dependency() const;

protected:
    // Which part the step computes: 2 the derived part, 1 the second, 0 the first.
    virtual construction* make_step(int part) = 0;
    // A new object of the same class (and extra fields) on the given parts.
    virtual gderived_vertex* make_copy(gobject* firstPart, gobject* secondPart, gobject* derivedPart) const = 0;
    // Called by attach before the dependency edges are made.
    virtual void prepare_parts(constraint_engine* engine) { (void)engine; }

    KRGObject first_;
    KRGObject second_;
    KRGObject derived_;
    KRGObject first_dependency_;
    KRGObject second_dependency_;
    KRGObject derived_dependency_;
};

class gmidpoint : public gderived_vertex
{
public:
    gmidpoint(gobject* a, gobject* b, gobject* m);
    int type_code() const override;
    // The two parts other than the edge's first end both lie on the edge's second end.
    bool others_lie_on(const edge* incidenceEdge) const;

protected:
    construction* make_step(int part) override;
    gderived_vertex* make_copy(gobject* a, gobject* b, gobject* m) const override;
};

class gproportionalpoint : public gmidpoint
{
public:
    gproportionalpoint(gobject* a, gobject* b, gobject* p, const KRReal& ratioValue);
    int type_code() const override;

    KRReal ratio;

protected:
    construction* make_step(int part) override;
    gderived_vertex* make_copy(gobject* a, gobject* b, gobject* p) const override;
};

class gperpendicular_bisector : public gderived_vertex
{
public:
    // A null line is made at attach.
    gperpendicular_bisector(gobject* a, gobject* b, gobject* line);
    int type_code() const override;

protected:
    construction* make_step(int part) override;
    gderived_vertex* make_copy(gobject* a, gobject* b, gobject* line) const override;
    void prepare_parts(constraint_engine* engine) override;
};

class gangle_bisector : public gderived_vertex
{
public:
    // A null line is made at attach; the selectors choose the bisector.
    gangle_bisector(gobject* l1, gobject* l2, gobject* line, std::int32_t s1, std::int32_t s2);
    int type_code() const override;

    std::int32_t selector1;
    std::int32_t selector2;

protected:
    construction* make_step(int part) override;
    gderived_vertex* make_copy(gobject* l1, gobject* l2, gobject* line) const override;
    void prepare_parts(constraint_engine* engine) override;
};

class gcurve_tangent : public gderived_vertex
{
public:
    gcurve_tangent(gobject* curve, gobject* point, gobject* tangent);
    int type_code() const override;
    // Also takes the dependency edges and the tangent line.
    bool spread_deletion() override;
    // Curve and tangent selected or dragged: this and the point are dragged along.
    void spread_drag_mark() override;
    construction* make_tangent_step();

protected:
    construction* make_step(int part) override;
    gderived_vertex* make_copy(gobject* c, gobject* p, gobject* t) const override;
};

class gintersection : public vertex
{
public:
    gintersection(gobject* first, gobject* second, gobject* point);

    int type_code() const override;
    int ce_type() const override;
    bool spread_deletion() override;
    void spread_drag_mark() override;
    void mark_pending() override;
    gobject* counterpart(gob_list& target) override;

    // Its point when the two objects are its own, in either order; else null.
    gobject* point_of(const gobject* a, const gobject* b) const;
    // The object is one of its three; the handle is released.
    bool involves(const gobject* object, KRGObject& handle) const;
    // Each of its three references that designates the old object designates the new one.
    void replace_object(const gobject* oldObject, gobject* newObject);

private:
    KRGObject first_;
    KRGObject second_;
    KRGObject point_;
};
