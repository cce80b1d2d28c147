#pragma once

// The torques that act on one line: a given torque (AppliedTorque) and a moment of inertia
// (MomentObject), which resists the line's angular acceleration.
//
// LineTorque keeps the line's direction angle, in [0, 2 pi): its generalized force for q is
// T dtheta/dq, and its inertia term for (qi, qj) is I(qj) dtheta/dqi, where I(qj) is
// -I' dtheta/dqj for a moment of inertia and zero otherwise.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/mechanics/ForceObject.h"

class LineTorque : public ForceObject
{
public:
    int type_code() const override { return mechanics_type::LineTorque; }

    SymScalar GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const override;
    // T times the line's turn since the kept angle.
    KRReal GetNumericWork(const MechanicsSettings& settings) const override;
    void StoreSymbolicGeometry() override;
    void StoreNumericGeometry() override;
    void SubstituteInGeometry(const SymScalar& variable, const SymScalar& value) override;
    SymScalar GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                             const SymScalar& qj) const override;

    virtual SymScalar GetForce(const MechanicsSettings& settings) const = 0;
    virtual KRReal GetNumericForce(const MechanicsSettings& settings) const = 0;
    // Zero but for a moment of inertia.
    virtual SymScalar GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const;

    const KRGObject& Line() const { return line_; }
    const SymScalar& StoredAngle() const { return angle_; }
    const KRReal& StoredNumericAngle() const { return numericAngle_; }

protected:
    explicit LineTorque(gobject* line);
    std::array<const gobject*, 2> References() const override { return {line_.Get(), nullptr}; }

private:
    KRGObject line_;
    SymScalar angle_;
    KRReal numericAngle_{0.0};
};

// The value interface shared by the torque and the moment.
class ValuedLineTorque : public LineTorque
{
public:
    void Attach(VariableEngine& engine) override { AttachSingleValue(engine, value_.value); }
    SymScalar GetValue() const override { return value_.value; }
    void SetNumericValue(const KRReal& value) override { value_.SetNumeric(value); }
    KRReal GetNumericValue() const override { return value_.numeric; }

protected:
    ValuedLineTorque(gobject* line, const SymScalar& value, const KRReal& numericValue)
        : LineTorque(line), value_(value, numericValue)
    {
    }
    const MechanicsValue& Value() const { return value_; }
    // The document's edit of the torque or moment, through the subclass's own setter.
    void ReplaceValue(const SymScalar& value) { value_.Replace(value); }

private:
    MechanicsValue value_;
};

class AppliedTorque : public ValuedLineTorque
{
public:
    AppliedTorque(gobject* line, const SymScalar& torque, const KRReal& numericTorque)
        : ValuedLineTorque(line, torque, numericTorque)
    {
    }

    int type_code() const override { return mechanics_type::AppliedTorque; }
    // The document's edit of the torque.
    void SetTorque(const SymScalar& torque) { ReplaceValue(torque); }
    SymScalar GetForce(const MechanicsSettings& settings) const override;
    KRReal GetNumericForce(const MechanicsSettings& settings) const override;
};

class MomentObject : public ValuedLineTorque
{
public:
    MomentObject(gobject* line, const SymScalar& moment, const KRReal& numericMoment)
        : ValuedLineTorque(line, moment, numericMoment)
    {
    }

    int type_code() const override { return mechanics_type::MomentObject; }
    // The document's edit of the moment.
    void SetMoment(const SymScalar& moment) { ReplaceValue(moment); }
    // -I' times the kept angle's second derivative in time.
    SymScalar GetForce(const MechanicsSettings& settings) const override;
    // -I' times a numeric angular acceleration taken as zero.
    KRReal GetNumericForce(const MechanicsSettings& settings) const override;
    // -I' dtheta/dq.
    SymScalar GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const override;
};

// The direction angle of a symbolic line's stored vector, in [0, 2 pi); the integer 0 for
// anything else.
SymScalar CurrentLineAngle(const gobject* line);
