#pragma once

// The common base of every mechanics element of a figure (masses, forces, torques, the laws
// of springs, dampers and actuators, and the drivers and free coordinates built on it).
//
// A mechanics object is a graph object with a visibility condition, but never a vertex or an
// edge of the geometric plan: the document's mechanics system holds it and drives it through
// the operations below. Its symbolic protocol is the graph's (attach, update, push), under
// the mechanics names Attach, Update and Push.
//
// Values. An object's defining value (a mass, a torque, a damping coefficient ...) is a user
// or document expression. When it has free variables the variable engine carries it as an
// expression vertex (the value vertex), whose number the engine keeps current and hands back
// on Update; a value without free variables gets no vertex and is evaluated directly by
// RefreshNumeric. MechanicsValue is the expression with its numeric copy; AttachValue is the
// one attachment every value goes through.
//
// Nothing is reported: huge or non-finite values follow the KRReal rules.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/mechanics/MechanicsTypeCodes.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymGeomObj.h"

class Corvane;
struct MechanicsSettings;
class MechanicsSystem;
class SymScalarList;
class SymVector;
class VariableEngine;
class VariableReplacements;
class s_vector;

// A defining value and its numeric copy.
struct MechanicsValue
{
    SymScalar value;
    KRReal numeric{0.0};

    MechanicsValue() = default;
    MechanicsValue(const SymScalar& v, const KRReal& n) : value(v), numeric(n) {}

    // The scalar's cached value (a variable leaf's value too) and the copy become v.
    void SetNumeric(const KRReal& v);
    // The value is replaced; a constant replacement also gives its cached number to the
    // copy at once, while one with variables leaves the copy until the next update.
    void Replace(const SymScalar& replacement);
    // The value's number, computed afresh from its node.
    KRReal Evaluate() const;
};

class MechanicsObject : public SymVisibleVertex<gobject>
{
public:
    int type_code() const override { return mechanics_type::MechanicsObject; }
    bool is_mechanics() const override { return true; }
    // The graph's symbolic protocol reaches the mechanics operations.
    void AttachSymbolic(VariableEngine& engine) final { Attach(engine); }
    void UpdateSymbolic(VariableEngine& engine) final { Update(engine); }
    void PushSymbolic(VariableEngine& engine) final { Push(engine); }

    // Called once, when the system registers the object.
    virtual void Attach(VariableEngine& engine) = 0;
    // The condition's number; then the value's number from its vertex, or RefreshNumeric
    // when it has none.
    virtual void Update(VariableEngine& engine);
    // Pins the condition's vertex and hands GetNumericValue to the value vertex.
    virtual void Push(VariableEngine& engine);

    // Drivers (motors, applied velocities) and free coordinates answer these.
    virtual bool ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration);
    virtual bool RestoreSymbolicMotion(MechanicsSystem& system);
    virtual bool ApplyNumericStep(MechanicsSystem& system, bool flag);
    virtual bool RestoreNumericStep(MechanicsSystem& system);
    virtual void SaveNumericState() {}
    virtual void RestoreNumericState() {}
    virtual void OnSystemRefresh(MechanicsSystem& system);
    // Evaluates the condition, then GetValue, whose number goes to SetNumericValue.
    virtual void RefreshNumeric();
    // The defining value; the integer 0 when the object has no single scalar value.
    virtual SymScalar GetValue() const { return SymScalar(); }
    virtual void SetNumericValue(const KRReal& value) { (void)value; }
    virtual KRReal GetNumericValue() const { return KRReal(0.0); }
    // The force the object puts on the point, unless the body (null: none) holds its other
    // end; false when it puts none there.
    virtual bool GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                                 SymVector& force) const;
    virtual bool GetNumericForceAtPoint(const MechanicsSettings& settings, const gobject* point,
                                        const gobject* body, s_vector& force) const;
    virtual bool SubstituteInitialVelocity(MechanicsSystem& system, SymScalar& expression);
    // Every equation of the list with the object's replacements (below) put in, in one pass.
    void SubstituteFunctions(MechanicsSystem& system, SymScalarList& functions);
    // Adds what the object's time functions replace in the equations of motion: the system
    // collects every driver's and rewrites the equations once.
    virtual void AddFunctionReplacements(VariableReplacements& replacements) const;
    // Appends the object's equations of motion and initial conditions, reading its
    // accelerations from the solutions at the index on; answers how many solutions it used.
    virtual int BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index,
                               SymScalarList& equations, SymScalarList& initialConditions);
    // Draws the names of the functions the object introduces (the facade's kind 26).
    virtual void AssignFunctionNames(Corvane& engine);
    virtual bool PrescribesMotion() const { return false; }
    // The object a driver (motor, applied velocity, free coordinate) drives; null otherwise.
    virtual const gobject* DrivenObject() const { return nullptr; }

    const KRGObject& ValueVertex() const { return valueVertex_; }

protected:
    MechanicsObject() = default;

    // Makes the value use the engine's variables and gives it an expression vertex there,
    // held in the handle; the handle is emptied when the value has no free variables.
    static void AttachValue(VariableEngine& engine, SymScalar& value, KRGObject& vertex);
    // The deletion cascade of every driver: marks itself, and answers true, when its driven
    // object carries the deletion mark.
    bool SpreadDeletionFromDrivenObject();
    // The attachment of an object with one defining value: the condition, the value (its
    // vertex becomes the value vertex), then Push.
    void AttachSingleValue(VariableEngine& engine, SymScalar& value);
    KRGObject& MutableValueVertex() { return valueVertex_; }

private:
    KRGObject valueVertex_;
};
