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
class SymBasicGeomObjBase;
class SymGBasicEllipseBase;
class SymTransform;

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

    // --- the transformation and image steps ---
    // Until the context gives them, a call stops as unfinished.
    // Replaces every entry of the map's two matrices that qualifies for a name (anything but
    // the numbers 0 and 1) by an intermediate variable standing for it.
    virtual void IntroduceTransformVariables(SymTransform& transform);
    // Re-derives a point's (or circle's) symbolic centre after an image was written from it:
    // from its coordinates constraint when it has one, else its coordinates get names.
    virtual void NameImagePoint(const KRGObject& point);

    // --- the circ steps from a coordinates or a circle-equation constraint ---
    // Until the context gives them, a call stops as unfinished.
    // The symbolic point a coordinates constraint requires.
    virtual SymPoint EdgeCoordinates(const edge& e);
    // The symbolic circle a circle-equation constraint requires.
    virtual SymCircle EdgeCircle(const edge& e);
    // The symbolic distance of the centres of two circs: the recorded one (found := true),
    // else computed, named and recorded (found := false).
    virtual SymScalar CenterDistance(const gobject* a, const gobject* b, bool& found);
    // Records the direction angle from a to b, turned to the figure's numeric direction.
    virtual void RecordDirectionOriented(const KRGObject& a, const KRGObject& b, const SymScalar& angle);
    // Records the angle as the direction from a to b.
    virtual void RecordDirection(const KRGObject& a, const KRGObject& b, const SymScalar& angle);
    // Names the point's coordinates by intermediate variables (a coordinate that is the
    // number 0 or 1 keeps its value); the flag goes to the variables.
    virtual void IntroducePointVariables(SymPoint& point, int flag);
};

// The context as a step context; stops loudly for null or for a context of another kind.
SymbolicStepContext& StepContextOf(SymbolicContextBase* context);
