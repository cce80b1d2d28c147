#pragma once

// What the symbolic construction steps ask of the engine's symbolic context beyond naming
// values and making free variables (SymbolicContextBase): the lookups that find the symbolic
// value holder of a graph object or the symbolic value of a constraint, the operations that
// need the graph (a free point's variables, a relaxed constraint to re-evaluate) and the
// store of reports on added variables. The facade's context implements it; the steps stand
// below the facade and the symbolic objects, so they see only this interface.
//
// A step holds the context as a SymbolicContextBase (through the algorithms object) and
// reaches this interface by one checked cast, StepContextOf; a context that is not a step
// context there is a wiring fault and stops loudly.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/geometry/SymbolicContextBase.h"
#include "engine/solver/GraphObject.h"

class AddedVariableNotifier;
class SymCircle;
class SymEllipse;
class SymLine;
class SymBasicGeomObjBase;
class SymGBasicEllipseBase;
class SymTransform;
class SymGCurveBase;
class SymVector;

class SymbolicStepContext : public SymbolicContextBase
{
public:
    // The symbolic value holder of a point, circle, line, segment or vector object (chosen
    // by its type code), or null.
    virtual SymBasicGeomObjBase* GetSymGeomObj(const gobject* object) = 0;
    // The symbolic conic of a conic object, or null.
    virtual SymGBasicEllipseBase* GetSymEllipsePart(const gobject* object) = 0;
    // The symbolic value of a quantitative constraint (distance, angle, direction); the
    // number 0 for any other.
    virtual SymScalar EdgeValue(const edge& e) = 0;
    // The symbolic direction vector a direction or vector-difference constraint requires;
    // (0, 0) for any other.
    virtual SymVector GetSymDirection(const edge& e) = 0;
    // A symbolic distance known between the two objects (a constraint or a recorded relation)
    // into `value`; false, `value` untouched, when none is known. The context's lookup of
    // known relations answers it; this base has none and stops loudly.
    virtual bool FindDistance(const gobject* a, const gobject* b, SymScalar& value);

    // Gives a free point its symbolic value (new free variables at its position) and records
    // what they stand for.
    virtual void AssignPointVariables(const KRGObject& point) = 0;
    // Records that the distance between a and b is the value (a relation kept outside the
    // graph, which later lookups find).
    virtual void AddDistanceRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value) = 0;
    // Queues the constraint for re-evaluation of its symbolic value; the context becomes
    // dirty.
    virtual void NoteStaleEdge(edge* e) = 0;
    // The context's store of reports on the variables it added (StoreAddedVariablesNotifier).
    virtual AddedVariableNotifier& AddedVariableStore() = 0;

    // --- the regular-polygon and curve-approximation steps ---
    // Gives the object a symbolic value of new free variables at its current position and
    // marks it evaluated (plan flag Evaluated).
    virtual void MakeObjectFree(const KRGObject& object);
    // A parameter known for the point on the curve, else the curve's own symbolic parameter
    // of the point, else a new free parameter at the point's numeric parameter. Until the
    // context gives it, a call stops as unfinished.
    virtual SymScalar CurveParameterOfPoint(const KRGObject& point, const KRGObject& curve);

    // --- the transformation and image steps ---
    // Until the context gives them, a call stops as unfinished.
    // Replaces every entry of the map's two matrices that qualifies for a name (anything but
    // the numbers 0 and 1) by an intermediate variable standing for it.
    virtual void IntroduceTransformVariables(SymTransform& transform);
    // Re-derives a point's (or circle's) symbolic centre after an image was written from it:
    // from its coordinates constraint when it has one, else its coordinates get names.
    virtual void NameImagePoint(const KRGObject& point);

    // ---- What the division-point, congruence, vector-difference, curve-point and
    // curve-tangent steps ask. The symbolic objects and relations behind these come later
    // than the steps: until the context implements one, a call stops loudly.

    // A new free parameter with a fresh name from the phi generator, valued at the number.
    virtual SymScalar NewPhiVariable(const KRReal& value);
    // The symbolic proportion of a proportional-point vertex.
    virtual SymScalar ProportionValue(const gobject& proportionalPoint);
    // The symbolic parameter of an animation constraint.
    virtual SymScalar AnimationParameter(const edge& animation);
    // A distance constraint's symbolic value := the value, then its value-changed operation.
    virtual void SetDistanceValue(edge& distance, const SymScalar& value);
    // The symbolic curve part of a curve object (type codes 2, 5, 18, 19, 22 to 27), or null.
    virtual SymGCurveBase* GetSymCurvePart(const gobject* object);
    // The locus's own parameter for its tracing point, else the parameter of an animation
    // constraint between the point and the curve; false when neither exists.
    virtual bool FindAnimationParameter(const KRGObject& point, const KRGObject& curve, SymScalar& parameter);
    // Whether the symbolic curve-tangent step leaves the tangents of loci alone.
    virtual bool SkipsLocusTangents() const;

    // --- for the circ steps at two distances ---
    // The facade's context implements these with its naming and its relation lookups; here
    // each stops loudly until it does.
    // The value, or an intermediate distance variable with a fresh name standing for it (the
    // numbers 0 and 1 are never named).
    virtual SymScalar IntroduceDistanceVariable(const SymScalar& value, int namingFlag);
    // Names both coordinates of the vector in place (a fresh pair of names either way).
    virtual void IntroduceVectorVariables(SymVector& vector, int namingFlag);
    // A new free radius, marked positive, valued at the number.
    virtual SymScalar NewRadiusVariable(const KRReal& value);
    // The distance between the centres of a and b (a congruence standing for its anchor), from
    // a known relation (`found` true) or named from their symbolic values (`found` false).
    virtual SymScalar DistanceBetween(const gobject* a, const gobject* b, bool& found);
    // The signed distance of a's centre from the line, likewise.
    virtual SymScalar DistanceToLine(const gobject* a, const gobject* line, bool& found);
    // The angle, turned by pi when its numeric direction points away from the numeric
    // direction from `from` to `to` (circs stand for their centres).
    virtual SymScalar OrientAngle(const SymScalar& angle, const gobject* from, const gobject* to);
    // Records the direction from p to q as the angle (turned by pi when it points back).
    virtual void RecordDirection(const KRGObject& p, const KRGObject& q, const SymScalar& angle);
    // Records the direction from p to q when the figure lets the context work it out.
    virtual void InferDirection(const KRGObject& p, const KRGObject& q);
    // The directions from a three-point congruence's first point to its other two.
    virtual void InferCongruenceDirections(const KRGObject& congruence);
    // The direction from the circle's centre to p, from the normal of a line it touches.
    virtual void InferTangentDirections(const KRGObject& p, const KRGObject& circle, const KRGObject& line);

    // --- the circ from three distances and the line at two distances ---
    // The constraint of that type code among a's incident constraints whose other end is b,
    // or null; it reads only the graph.
    static edge* FindIncidentEdge(gobject* a, const gobject* b, int typeCode);
    // The direction angle from p to q that the context knows (a direction or angle
    // constraint or relation, or both points' coordinates); false, `angle` untouched, when
    // none. Until the context gives these, a call stops as unfinished.
    virtual bool FindDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle);
    // The object's coordinates when it has a coordinates constraint.
    virtual bool FindCoordinates(const gobject* object, SymVector& coordinates) const;
    // The symbolic line of an existing line object through both objects.
    virtual bool FindLineThrough(const gobject* a, const gobject* b, SymLine& line) const;

    // --- the circ steps from a coordinates or a circle-equation constraint ---
    // Until the context gives them, a call stops as unfinished.
    // The symbolic point a coordinates constraint requires.
    virtual SymPoint EdgeCoordinates(const edge& e);
    // The symbolic circle a circle-equation constraint requires.
    virtual SymCircle EdgeCircle(const edge& e);

    // --- the conic steps ---
    // The symbolic conic an ellipse-equation constraint requires. Until the context gives
    // it, a call stops as unfinished.
    virtual SymEllipse EdgeConic(const edge& e);

    // --- the conic tangency steps: touch points and chords of contact ---
    // Records that a and b meet in the result object (a point, or the line joining two touch
    // points); the context holds all three until it next refreshes. Until the context gives
    // them, a call stops as unfinished.
    virtual void AddIntersectionRelation(const KRGObject& a, const KRGObject& b, const KRGObject& result);
    // The result object recorded for a and b, in either order; null when none.
    virtual gobject* FindIntersectionResult(const gobject* a, const gobject* b) const;
    // Every intersection record refers to `replacement` wherever it referred to `old`.
    virtual void ReplaceInIntersections(const gobject* old, gobject* replacement);
    // New symbolic point and line objects outside the graph, holding the value (their numeric
    // value its cached one), for the records above.
    virtual KRGObject NewPointObject(SymGeometryAlgorithms* algorithms, const SymPoint& p);
    virtual KRGObject NewLineObject(SymGeometryAlgorithms* algorithms, const SymLine& l);
};

// The context as a step context; stops loudly for null or for a context of another kind.
SymbolicStepContext& StepContextOf(SymbolicContextBase* context);
