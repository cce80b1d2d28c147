#pragma once

// The angle engine: expresses the angle between two lines of a figure exactly, also where
// the figure fixes it only indirectly (parallels, perpendiculars, points on lines and
// circles, isosceles triangles, tangents, bisectors, transformations, regular polygons).
//
// It builds a second, short-lived constraint graph that knows directions only and plans it
// with the ordinary planner. Every vertex is a direction whose value is a symbolic angle in
// radians: the direction of a figure line's normal (AELine) or of the vector between two
// figure points (AESegment). Relations are edges (a fixed angle: SymAngle; a given direction:
// SymDirection; parallel or perpendicular: AESameDirection) or relation vertices tied to
// three member directions by dependency edges (AEIsosceles, AEBisector). Each eliminated
// direction gets a step that computes its angle from directions computed before it; a
// direction nothing fixes gets a fresh free symbol. The measured angle is the difference of
// the two lines' directions and counts only when no free symbol remains in it.
//
// The numeric directions of the vertices serve only to choose between solutions that differ
// by pi or pi/2; every angle assigned is symbolic.
//
// Lifetime: one engine serves one measurement (construct, build, measure, destroy). The
// engine's graph holds counted references to the figure's objects it reads; the figure is
// never changed. The symbolic context is not owned and must outlive the engine.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/SymConstruction.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymVertices.h"

#include <cstdint>

class AESegment;

// A direction of the angle graph.
class AEVertex : public vertex, public SymGeomObj, public virtual ControlledVisibilityVertex
{
public:
    // Not owned; free symbols are made in it.
    SymbolicContextBase* context;
    // The direction angle; empty until set.
    SymScalar angle;
    // The engine's list of free symbols (not owned).
    SymScalarList* free_symbols;
    // 1 when the vertex takes part in the current measurement.
    std::uint8_t measured = 0;

    AEVertex(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols);

    int type_code() const override;
    int ce_type() const override;
    // No open edge: a free symbol. One open angle, direction or same-direction edge: the
    // angle from the edge's other end or value.
    bool find_construction(construction*& step, bool create) override;

    // Sets the angle to a, or to a -+ pi when a points against the vertex's numeric direction,
    // then brings it into [0, 2pi] (2pi itself stays) in one step, however large a is.
    void set_direction(const SymScalar& a);
    // This vertex's angle minus the other's.
    SymScalar angle_difference(const AEVertex& other) const;
};

// The direction of a figure line's normal.
class AELine : public AEVertex
{
public:
    // A line-like object of the figure (gline, gsegment, gvector).
    KRGObject line;

    AELine(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, gobject* lineObject);

    int type_code() const override;
    // A member reached only through its relation takes a null step; otherwise as AEVertex.
    bool find_construction(construction*& step, bool create) override;
    // The line's normal.
    s_vector direction() const override;
};

// The direction of the vector from one figure point to another.
class AESegment : public AEVertex
{
public:
    KRGObject first_point;
    KRGObject second_point;

    AESegment(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, gobject* p, gobject* q);

    int type_code() const override;
    bool find_construction(construction*& step, bool create) override;
    // The unit vector from the first point to the second.
    s_vector direction() const override;

    // The direction seen from p: the angle when p is the first point, else the opposite one.
    SymScalar angle_from(const gobject* p) const;
    // The first point when it is one of the other's points, else the second when it is, else
    // null.
    gobject* common_end(const AESegment& other) const;
    // The two points are p and q, in either order.
    bool joins(const gobject* p, const gobject* q) const;
};

// The two equal sides and the base of an isosceles triangle: each side has the apex as one
// of its points, the base joins the sides' far ends.
class AEIsosceles : public AEVertex
{
public:
    RefCountHandle<AESegment> first_side;
    RefCountHandle<AESegment> second_side;
    RefCountHandle<AESegment> base;
    // The dependency edges to the three members, in member order; empty until attached.
    KRGObject dependencies[3];

    AEIsosceles(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, AESegment* firstSide,
                AESegment* secondSide, AESegment* baseSegment);

    int type_code() const override;
    // Adds the three dependency edges to the engine.
    void attach(constraint_engine* engine) override;
    // With at most two open edges: the step that computes the member eliminated through its
    // dependency edge (or the base) from the two others.
    bool find_construction(construction*& step, bool create) override;
    // Turns the remaining open edges round, so that no other member can be eliminated
    // through this relation once one has been.
    void edge_became_known(edge* e, constraint_engine* engine, bool record) override;
};

// A direction (the bisector) that halves the angle between two others (the lines).
class AEBisector : public AEVertex
{
public:
    RefCountHandle<AEVertex> first_line;
    RefCountHandle<AEVertex> second_line;
    RefCountHandle<AEVertex> bisector;
    KRGObject dependencies[3];
    // +1 or -1, fixed at construction from the members' numeric directions d1, d2 and db:
    // the signs of d2.db, d1.db and d1.d2.
    std::int32_t second_sign;
    std::int32_t first_sign;
    std::int32_t mutual_sign;

    AEBisector(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, AEVertex* firstLine,
               AEVertex* secondLine, AEVertex* bisectorDirection);

    int type_code() const override;
    void attach(constraint_engine* engine) override;
    bool find_construction(construction*& step, bool create) override;
    void edge_became_known(edge* e, constraint_engine* engine, bool record) override;
};

// Two directions that are parallel (kind 0: equal or opposite) or perpendicular (kind 1).
class AESameDirection : public edge, public SymEdge
{
public:
    static constexpr std::int32_t Parallel = 0;
    static constexpr std::int32_t Perpendicular = 1;

    std::int32_t kind;

    AESameDirection(gobject* first, gobject* second, std::int32_t relationKind);

    int type_code() const override;
    int ce_type() const override;
    edge* make_copy(gobject* first, gobject* second) const override;
};

// ---------------------------------------------------------------------------------------
// Plan steps. Each computes its target's angle from directions computed before it.

// A direction nothing fixes: a fresh free symbol holding its current numeric angle.
class AENullConstruction : public construction, public SymConstruction
{
public:
    explicit AENullConstruction(AEVertex* target);
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AEVertex> target_;
};

// The given direction turned by an angle edge's value.
class AEConstructFromAngle : public construction, public SymConstruction
{
public:
    AEConstructFromAngle(AEVertex* target, SymAngle* angleEdge);
    // The orientation from the edge's side bit 1 and the end the target is.
    void pick_branch() override;
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AEVertex> target_;
    KRGObject edge_;
    RefCountHandle<AEVertex> given_;
    std::int32_t orientation = 0;
};

// The direction of a line whose direction vector a direction edge requires.
class AEConstructFromDirection : public construction, public SymConstruction
{
public:
    AEConstructFromDirection(AEVertex* target, SymDirection* directionEdge);
    // The sign that keeps the target's numeric direction.
    void pick_branch() override;
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AEVertex> target_;
    KRGObject edge_;
    std::int32_t sign = 1;
};

// The given direction, turned by pi or +-pi/2 as the numeric directions agree.
class AEConstructFromSameDirection : public construction, public SymConstruction
{
public:
    AEConstructFromSameDirection(AEVertex* target, AESameDirection* sameDirection);
    void pick_branch() override;
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AEVertex> target_;
    RefCountHandle<AEVertex> given_;
    std::uint8_t perpendicular;
    std::uint8_t flip = 0;
};

// The bisector as the mean of its two lines (each turned by pi where its sign is -1).
class AEConstructBisectorMidline : public construction, public SymConstruction
{
public:
    AEConstructBisectorMidline(AEVertex* firstLine, AEVertex* secondLine, std::int32_t firstSign,
                               std::int32_t secondSign, AEVertex* target);
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AEVertex> target_;
    RefCountHandle<AEVertex> first_line_;
    RefCountHandle<AEVertex> second_line_;
    std::int32_t first_sign_;
    std::int32_t second_sign_;
};

// One line of a bisector as the mirror image of the other line in the bisector.
class AEConstructBisectorEndline : public construction, public SymConstruction
{
public:
    AEConstructBisectorEndline(AEVertex* otherLine, AEVertex* bisector, std::int32_t lineSign,
                               std::int32_t bisectorSign, AEVertex* target);
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AEVertex> target_;
    RefCountHandle<AEVertex> other_line_;
    RefCountHandle<AEVertex> bisector_;
    std::int32_t line_sign_;
    std::int32_t bisector_sign_;
};

// The base of an isosceles triangle: perpendicular to the mean of the sides at the apex.
class AEConstructIsoscelesBase : public construction, public SymConstruction
{
public:
    AEConstructIsoscelesBase(AESegment* firstSide, AESegment* secondSide, AESegment* target);
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AESegment> target_;
    RefCountHandle<AESegment> first_side_;
    RefCountHandle<AESegment> second_side_;
};

// One side of an isosceles triangle: the other side mirrored at the base's direction.
class AEConstructIsoscelesSide : public construction, public SymConstruction
{
public:
    AEConstructIsoscelesSide(AESegment* otherSide, AESegment* base, AESegment* target);
    void compute() override;
    KRGObject target() const override { return KRGObject(target_.Get()); }

private:
    RefCountHandle<AESegment> target_;
    RefCountHandle<AESegment> other_side_;
    RefCountHandle<AESegment> base_;
};

// ---------------------------------------------------------------------------------------

class angle_constraint_engine : public constraint_engine
{
public:
    // The free symbols the null steps made, in order of creation.
    SymScalarList free_symbols;
    // Not owned. Kept apart from constraint_engine::context, which stays null: this short
    // planning must not refresh the facade's context or forget its variables.
    SymbolicContextBase* context;

    explicit angle_constraint_engine(SymbolicContextBase* symbolicContext);

    // Translates the figure's graph into directions and relations (AngleEngineBuilder.cpp);
    // the figure is only read.
    void build(const gob_list& figure);

    // The angle from l1's normal to l2's normal (not reduced), when the relations fix it.
    // False when either line has no direction vertex, when planning leaves objects over, or
    // when a free symbol remains in the answer.
    bool measure(gobject* l1, gobject* l2, SymScalar& v);

    AELine* line_vertex(const gobject* lineObject);
    AESegment* segment_vertex(const gobject* p, const gobject* q);
    // The existing segment between p and q (in either order), else a new one from p to q.
    AESegment* segment_for(gobject* p, gobject* q);
    AESameDirection* add_same_direction(AEVertex* first, AEVertex* second, std::int32_t kind);
    AEIsosceles* add_isosceles(AESegment* firstSide, AESegment* secondSide, AESegment* base);
    AEBisector* add_bisector(AEVertex* firstLine, AEVertex* secondLine, AEVertex* bisector);
    // An angle edge from first to second with value v; side bit 0 adds pi, side bit 1 makes
    // the second direction the first plus v (else minus v).
    SymAngle* add_angle(AEVertex* first, AEVertex* second, const SymScalar& value, bool bit0, bool bit1);

    // Drops isosceles relations that no measured direction takes part in, least constrained
    // first, until a direction becomes ready.
    gobject* rewrite() override;
};
