#pragma once

// The forces between two objects: along the line of two points (TwoPointForce, whose
// geometry is their distance d) and between two lines (TwoLineTorque, whose geometry is the
// angle from the first line's direction to the second's). Either gives, for a coordinate q,
// the generalized force F dg/dq, and has no inertia.
//
// The spring-damper-actuator elements are these with a law (SpringDamperActuator.h): the
// force is the law at the kept geometry and its rate in time; the numeric force is the law
// at the kept numeric geometry with rate 0 (the numeric side treats the figure as at rest).

#include "engine/core/KRReal.h"
#include "engine/core/RefCount.h"
#include "engine/core/SymScalar.h"
#include "engine/mechanics/ForceObject.h"
#include "engine/mechanics/SpringDamperActuator.h"

// Two referenced objects and one scalar of geometry between them.
class TwoObjectForce : public ForceObject
{
public:
    SymScalar GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const override;
    // F times the change of the geometry since the kept one.
    KRReal GetNumericWork(const MechanicsSettings& settings) const override;
    void StoreSymbolicGeometry() override { geometry_ = CurrentGeometry(); }
    void StoreNumericGeometry() override { numericGeometry_ = CurrentNumericGeometry(); }
    void SubstituteInGeometry(const SymScalar& variable, const SymScalar& value) override;

    virtual SymScalar GetForce(const MechanicsSettings& settings) const = 0;
    virtual KRReal GetNumericForce(const MechanicsSettings& settings) const = 0;

    const KRGObject& First() const { return first_; }
    const KRGObject& Second() const { return second_; }
    const SymScalar& StoredGeometry() const { return geometry_; }
    const KRReal& StoredNumericGeometry() const { return numericGeometry_; }

protected:
    TwoObjectForce(gobject* first, gobject* second) : first_(first), second_(second) {}
    std::array<const gobject*, 2> References() const override { return {first_.Get(), second_.Get()}; }
    // The geometry of the figure as it is now; the integer 0 without symbolic ends.
    virtual SymScalar CurrentGeometry() const = 0;
    virtual KRReal CurrentNumericGeometry() const = 0;
    // The change from the kept numeric geometry to the current one.
    virtual KRReal NumericGeometryStep() const { return CurrentNumericGeometry() - numericGeometry_; }

private:
    KRGObject first_;
    KRGObject second_;
    SymScalar geometry_;
    KRReal numericGeometry_{0.0};
};

class TwoPointForce : public TwoObjectForce
{
public:
    int type_code() const override { return mechanics_type::TwoPointForce; }
    // At either end, unless the body holds the other end: the force along the unit vector
    // from the other end, so that a positive force pushes the ends apart.
    bool GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                         SymVector& force) const override;
    // The same with the numeric positions and force.
    bool GetNumericForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                                s_vector& force) const override;

protected:
    using TwoObjectForce::TwoObjectForce;
    // The other end when the point is one of the ends and the body does not hold the other
    // end; else null.
    const gobject* OtherEndOutside(const gobject* point, const gobject* body) const;
    // The distance from the second point to the first.
    SymScalar CurrentGeometry() const override;
    KRReal CurrentNumericGeometry() const override;
};

class TwoLineTorque : public TwoObjectForce
{
public:
    int type_code() const override { return mechanics_type::TwoLineTorque; }

protected:
    using TwoObjectForce::TwoObjectForce;
    // From the first line's direction to the second's: for two polar directions their
    // angles' difference brought into [0, 2 pi), else atan2 of cross and dot.
    SymScalar CurrentGeometry() const override;
    KRReal CurrentNumericGeometry() const override;
    // By the shorter turn.
    KRReal NumericGeometryStep() const override;
};

// A two-object force whose force is a spring-damper-actuator law.
template <class Geometry>
class LawForce : public Geometry
{
public:
    // The condition's step, then the law's.
    void Attach(VariableEngine& engine) override
    {
        this->AttachCondition(engine);
        law_->Attach(engine);
    }
    void Update(VariableEngine& engine) override
    {
        this->UpdateCondition(engine);
        law_->Update(engine);
    }
    void Push(VariableEngine& engine) override
    {
        this->PushCondition(engine);
        law_->Push(engine);
    }
    void RefreshNumeric() override
    {
        this->EvaluateCondition();
        law_->RefreshNumeric();
    }
    // The law at the kept geometry and its derivative in the settings' time.
    SymScalar GetForce(const MechanicsSettings& settings) const override;
    KRReal GetNumericForce(const MechanicsSettings& settings) const override
    {
        (void)settings;
        return law_->GetNumericForce(this->StoredNumericGeometry(), KRReal(0.0));
    }

    SpringDamperActuator& Law() const { return *law_; }
    // A whole new law in place of the old one, which is released; the force object stays, so
    // every handle to it stays valid. The new law is not attached to the variable engine: its
    // values are evaluated directly until the system is built again. Null is ignored.
    void ReplaceLaw(SpringDamperActuator* law)
    {
        if (law)
            law_ = RefCountHandle<SpringDamperActuator>(law);
    }

protected:
    // The law is not null.
    LawForce(gobject* first, gobject* second, SpringDamperActuator* law) : Geometry(first, second), law_(law) {}

private:
    RefCountHandle<SpringDamperActuator> law_;
};

class SpringDamperActuatorForceObject : public LawForce<TwoPointForce>
{
public:
    SpringDamperActuatorForceObject(gobject* firstPoint, gobject* secondPoint, SpringDamperActuator* law)
        : LawForce(firstPoint, secondPoint, law)
    {
    }
    int type_code() const override { return mechanics_type::SpringDamperActuatorForceObject; }
};

class RotationalSpringDamperActuatorForceObject : public LawForce<TwoLineTorque>
{
public:
    RotationalSpringDamperActuatorForceObject(gobject* firstLine, gobject* secondLine, SpringDamperActuator* law)
        : LawForce(firstLine, secondLine, law)
    {
    }
    int type_code() const override { return mechanics_type::RotationalSpringDamperActuatorForceObject; }
};

extern template class LawForce<TwoPointForce>;
extern template class LawForce<TwoLineTorque>;
