#pragma once

// The symbolic twins of the straight objects of the figure: points, infinite lines, segments
// and vectors. Each is its graph class (same type code, same planning, same numeric value)
// that also keeps its symbolic value in its SymBasicGeomObj part and carries the visibility
// protocol (SymVisibleVertex).
//
//   SymGPoint    kind 6: (x, y); a free point's coordinates are variables, which a drag moves
//   SymGLine     kind 7: the normal (a, b) in its vector form and c of a x + b y + c = 0
//   SymGSegment  kind 7: the line through its ends, normal = the direction turned by +90°
//   SymGVector   kind 7 with every scalar 0 until a plan step writes it; its displacement
//                (end minus start) is read from the ends on demand
//
// The facade creates them with its SymGeometryAlgorithms; construction steps rewrite their
// values while the plan executes. When the facade goes first, it clears their algorithms
// pointer: a twin without one answers as its graph class (images, clones and factories then
// make plain graph objects).

#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymGeomObj.h"

class SymGeometryAlgorithms;
class SymTransform;

class SymGPoint : public SymVisibleVertex<gpoint>, public SymGCirc, public gobjectVisitable
{
public:
    // The numeric point is p's cached value (nothing is evaluated).
    SymGPoint(SymGeometryAlgorithms* algorithms, const SymPoint& p);

    // Moves the numeric point, then offers x + d.x and y + d.y to the coordinates: variables
    // that are not held follow the move.
    void drag_to(const s_vector& displacement) override;
    // The map on the symbolic point, then its numeric transform on the numeric one.
    void apply_symbolic_transform(const SymTransform& t) override;
    void ApplyTransform(const SymTransform& t) override { apply_symbolic_transform(t); }
    // The numeric value is taken as the graph class does; the symbolic value is assigned.
    void take_value(const gobject& other) override;
    // The image under the transformation's symbolic map; the numeric image without one.
    gobject* new_image(gtransform* transformation) override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitPoint(*this); }
    // The symbolic step from the open constraints (SymFinders.h).
    bool find_construction(construction*& step, bool create) override;

    // The point itself, whatever t.
    SymPoint PointAtParameter(const SymScalar& t) const override;

    // The coordinates take the numeric position's values, unconditionally.
    void TakeNumericPosition();
    // The image under the transformation object's symbolic map, unlinked; null when the
    // object is no symbolic transformation or this point has no algorithms.
    SymGPoint* NewImagePoint(gtransform* transformation) const;
    // A new point at the same symbolic position; a plain gpoint without algorithms.
    gpoint* Clone() const;
    // Fixed, and both coordinates are constants.
    bool IsFixed() const;
    // Both coordinates with the variable at the trial value; true when both are finite.
    bool PositionAt(const SymScalar& variable, const KRReal& value, s_point& position) const override;
};

class SymGLine : public SymVisibleVertex<gline>, public SymGBasicLine, public gobjectVisitable
{
public:
    SymGLine(SymGeometryAlgorithms* algorithms, const SymLine& l);

    using gline::SetLine;
    using SymGBasicLine::SetLine;

    void apply_symbolic_transform(const SymTransform& t) override;
    void take_value(const gobject& other) override;
    // The image line under the transformation's symbolic map; the numeric image without one.
    gobject* new_image(gtransform* transformation) override;
    gline* clone() const override { return Clone(); }
    void Accept(gobjectVisitor& visitor) override { visitor.VisitLine(*this); }
    // The symbolic step from the open constraints (SymFinders.h).
    bool find_construction(construction*& step, bool create) override;

    SymPoint PointAtParameter(const SymScalar& t) const override;

    // The numeric line becomes m; its coefficients are offered to the symbolic scalars: for
    // a normal stored in polar form its length and direction angle in [0, 2π), otherwise a
    // and b; c in both cases.
    void SetLineValue(const s_line& m);
    // A plain gline without algorithms.
    gline* Clone() const;
    // The numeric line of the coefficients with the variable at the trial value, written in
    // any case; true when all three are finite.
    bool LineAt(const SymScalar& variable, const KRReal& value, s_line& line) const;
};

class SymGSegment : public SymVisibleVertex<gsegment>, public SymGBasicLine, public gobjectVisitable
{
public:
    SymGSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end);

    using gline::SetLine;
    using SymGBasicLine::SetLine;

    void apply_symbolic_transform(const SymTransform& t) override;
    void take_value(const gobject& other) override;
    gsegment* make(gobject* firstEnd, gobject* secondEnd) const override { return NewWithEndpoints(firstEnd, secondEnd); }
    void Accept(gobjectVisitor& visitor) override { visitor.VisitSegment(*this); }
    // The symbolic step from the open constraints (SymFinders.h).
    bool find_construction(construction*& step, bool create) override;

    // start + t end - t start, from the ends' symbolic points.
    SymPoint PointAtParameter(const SymScalar& t) const override;

    // A segment of the same algorithms between the ends; a plain one without algorithms.
    gsegment* NewWithEndpoints(gobject* start, gobject* end) const;
    // The ends' symbolic points with the variable at the trial value, written in any case;
    // true when all four coordinates are finite.
    bool EndpointsAt(const SymScalar& variable, const KRReal& value, s_point& start, s_point& end) const;

protected:
    edge* make_end_edge(gobject* end) override;
};

class SymGVector : public SymVisibleVertex<gvector>, public SymGBasicLine, public gobjectVisitable
{
public:
    // Stores no symbolic line: the scalars stay 0 until a plan step writes them.
    SymGVector(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end);

    using gline::SetLine;
    using SymGBasicLine::SetLine;

    void apply_symbolic_transform(const SymTransform& t) override;
    void take_value(const gobject& other) override;
    gsegment* make(gobject* firstEnd, gobject* secondEnd) const override { return NewWithEndpoints(firstEnd, secondEnd); }
    void Accept(gobjectVisitor& visitor) override { visitor.VisitVector(*this); }
    // The symbolic step from the open constraints (SymFinders.h).
    bool find_construction(construction*& step, bool create) override;

    SymPoint PointAtParameter(const SymScalar& t) const override;

    // The end's symbolic point minus the start's (SymBasicGeomObj::GetVector is the stored
    // normal, which other readers need).
    SymVector GetDisplacement() const;
    gsegment* NewWithEndpoints(gobject* start, gobject* end) const;
    // The ends' symbolic points with the variable at the trial value, written in any case;
    // true when all four coordinates are finite.
    bool EndpointsAt(const SymScalar& variable, const KRReal& value, s_point& start, s_point& end) const;

protected:
    edge* make_end_edge(gobject* end) override;
};

// An object's symbolic position: its symbolic part's point, or its numeric point as numbers
// for an object without one; the origin for null.
SymPoint SymbolicPointOf(const gobject* object);
// SymbolicPointOf's coordinates with the variable at the trial value; true when both are
// finite. The point is written in any case.
bool SymbolicPointAt(const gobject* object, const SymScalar& variable, const KRReal& value, s_point& out);
// The line through p with normal (-(q.y - p.y), q.x - p.x): the direction from p to q turned
// by +90°.
SymLine SymLineThroughPoints(const SymVector& p, const SymVector& q);
