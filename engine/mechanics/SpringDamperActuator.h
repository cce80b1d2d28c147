#pragma once

// The force law of a spring-damper-actuator element: an optional spring, damper and
// actuator, each a mechanics object that owns the symbolic and numeric values of its part.
//
// The law turns a geometry d (the distance of two points, or the angle between two lines)
// and its rate d' into a force (or torque): the sum of the present parts' terms,
//   spring    -k (d - L0)
//   damper    -c d'
//   actuator  f with its distance variable x set to d and its velocity variable v to d'.
// A positive value pushes the two ends apart, so a stretched spring (d > L0) pulls.
//
// The law objects are not registered with the system: the force object that holds the law
// forwards attach, update, push and refresh to it.

#include "engine/core/KRReal.h"
#include "engine/core/RefCount.h"
#include "engine/core/SymScalar.h"
#include "engine/mechanics/MechanicsObject.h"

#include <array>

class Spring : public MechanicsObject
{
public:
    Spring(const SymScalar& naturalLength, const KRReal& numericNaturalLength, const SymScalar& stiffness,
           const KRReal& numericStiffness);

    int type_code() const override { return mechanics_type::Spring; }
    // The condition; k's vertex as the value vertex, L0's as the second; then Push.
    void Attach(VariableEngine& engine) override;
    // The condition's number; numeric k and L0 from their vertices, where present.
    void Update(VariableEngine& engine) override;
    void Push(VariableEngine& engine) override;
    // The condition, and k and L0 evaluated afresh.
    void RefreshNumeric() override;

    SymScalar GetForce(const SymScalar& d) const;
    KRReal GetNumericForce(const KRReal& d) const;

    void SetStiffness(const SymScalar& k) { stiffness_.Replace(k); }
    void SetNaturalLength(const SymScalar& length) { naturalLength_.Replace(length); }
    const MechanicsValue& Stiffness() const { return stiffness_; }
    const MechanicsValue& NaturalLength() const { return naturalLength_; }
    const KRGObject& SecondValueVertex() const { return secondValueVertex_; }

private:
    MechanicsValue naturalLength_;
    MechanicsValue stiffness_;
    KRGObject secondValueVertex_;
};

class Damper : public MechanicsObject
{
public:
    Damper(const SymScalar& coefficient, const KRReal& numericCoefficient);

    int type_code() const override { return mechanics_type::Damper; }
    void Attach(VariableEngine& engine) override { AttachSingleValue(engine, coefficient_.value); }
    SymScalar GetValue() const override { return coefficient_.value; }
    void SetNumericValue(const KRReal& value) override { coefficient_.SetNumeric(value); }
    KRReal GetNumericValue() const override { return coefficient_.numeric; }

    SymScalar GetForce(const SymScalar& rate) const;
    KRReal GetNumericForce(const KRReal& rate) const;

    void SetDampingCoefficient(const SymScalar& c) { coefficient_.Replace(c); }

private:
    MechanicsValue coefficient_;
};

class Actuator : public MechanicsObject
{
public:
    // Every x and v in f is made to use these very variable instances.
    Actuator(const SymScalar& force, const KRReal& numericForce, const SymScalar& distanceVariable,
             const SymScalar& velocityVariable);

    int type_code() const override { return mechanics_type::Actuator; }
    void Attach(VariableEngine& engine) override { AttachSingleValue(engine, force_.value); }
    SymScalar GetValue() const override { return force_.value; }
    void SetNumericValue(const KRReal& value) override { force_.SetNumeric(value); }
    KRReal GetNumericValue() const override { return force_.numeric; }

    // f with x := d and v := rate, evaluated.
    SymScalar GetForce(const SymScalar& d, const SymScalar& rate) const;
    // f with x := the number d, evaluated, then its value at v = rate.
    KRReal GetNumericForce(const KRReal& d, const KRReal& rate) const;

    void SetForce(const SymScalar& f) { force_.Replace(f); }
    void SetDistanceVariable(const SymScalar& x) { distance_ = x; }
    void SetVelocityVariable(const SymScalar& v) { velocity_ = v; }
    const MechanicsValue& Force() const { return force_; }
    const SymScalar& DistanceVariable() const { return distance_; }
    const SymScalar& VelocityVariable() const { return velocity_; }

private:
    MechanicsValue force_;
    SymScalar distance_;
    SymScalar velocity_;
};

class SpringDamperActuator : public MechanicsObject
{
public:
    // Each part may be null.
    SpringDamperActuator(Spring* spring, Damper* damper, Actuator* actuator);

    int type_code() const override { return mechanics_type::SpringDamperActuator; }
    // Each: the condition's step, then the same operation on the spring, the damper and the
    // actuator, in that order, where present.
    void Attach(VariableEngine& engine) override;
    void Update(VariableEngine& engine) override;
    void Push(VariableEngine& engine) override;
    void RefreshNumeric() override;

    // The sum of the present parts' terms, from the integer 0.
    SymScalar GetForce(const SymScalar& d, const SymScalar& rate) const;
    // RefreshNumeric, then the sum of the present parts' numeric terms, from 0.
    KRReal GetNumericForce(const KRReal& d, const KRReal& rate);

    // The document's edit of the element's values: each applies only where its part exists.
    void SetSpringConstant(const SymScalar& k);
    void SetSpringLength(const SymScalar& length);
    void SetDamping(const SymScalar& c);
    void SetActuatorForce(const SymScalar& f);
    void SetActuatorDistance(const SymScalar& x);
    void SetActuatorVelocity(const SymScalar& v);

    bool HasSpring() const { return hasSpring_; }
    bool HasDamper() const { return hasDamper_; }
    bool HasActuator() const { return hasActuator_; }
    // Which parts act: a document keeps a disabled part with its values, so that enabling it
    // again brings them back. A part that is missing stays off whatever is asked.
    void SetEnabled(bool spring, bool damper, bool actuator);
    // The part whether it acts or not; null when missing.
    Spring* GetSpring() const { return spring_.Get(); }
    Damper* GetDamper() const { return damper_.Get(); }
    Actuator* GetActuator() const { return actuator_.Get(); }

private:
    // The present parts in their order; null for a missing one.
    std::array<MechanicsObject*, 3> Parts() const;

    RefCountHandle<Spring> spring_;
    RefCountHandle<Damper> damper_;
    RefCountHandle<Actuator> actuator_;
    bool hasSpring_;
    bool hasDamper_;
    bool hasActuator_;
};
