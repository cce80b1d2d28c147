#pragma once

// The forces that act at one point: a given force vector (AppliedForce) and a point mass
// (MassObject), which puts its weight and its inertia on the point.
//
// PointForce keeps the point's position: its generalized force for q is F . dr/dq, and its
// inertia term for (qi, qj) is dr/dqi . I(qj), where the inertia vector I(qj) is
// -m' dr/dqj for a mass and zero otherwise (m' the effective mass: the entered value, or
// the value over g when masses are entered as weights).

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/ForceObject.h"

class PointForce : public ForceObject
{
public:
    int type_code() const override { return mechanics_type::PointForce; }

    SymScalar GetGeneralizedForce(const SymScalar& q, const MechanicsSettings& settings) const override;
    void StoreSymbolicGeometry() override;
    void StoreNumericGeometry() override;
    void SubstituteInGeometry(const SymScalar& variable, const SymScalar& value) override;
    SymScalar GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                             const SymScalar& qj) const override;
    // On the application point itself: the force, true; elsewhere false.
    bool GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                         SymVector& force) const override;

    virtual SymVector GetForce(const MechanicsSettings& settings) const = 0;
    virtual s_vector GetNumericForce(const MechanicsSettings& settings) const = 0;
    // Zero but for a mass.
    virtual SymVector GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const;

    const KRGObject& Point() const { return point_; }
    const SymPoint& StoredPosition() const { return position_; }
    const s_point& StoredNumericPosition() const { return numericPosition_; }

protected:
    explicit PointForce(gobject* point);
    std::array<const gobject*, 2> References() const override { return {point_.Get(), nullptr}; }

private:
    KRGObject point_;
    SymPoint position_{SymScalar(), SymScalar()};
    s_point numericPosition_{KRReal(0.0), KRReal(0.0)};
};

class AppliedForce : public PointForce
{
public:
    // The numeric force is the vector's cached value.
    AppliedForce(gobject* point, const SymVector& force);

    int type_code() const override { return mechanics_type::AppliedForce; }
    // The condition; each component gets its own value vertex (x the base's, y the second),
    // and the force is rebuilt Cartesian from the attached components; then Push.
    void Attach(VariableEngine& engine) override;
    // The condition's number; the components' numbers from their vertices when both have one,
    // else RefreshNumeric.
    void Update(VariableEngine& engine) override;
    // The condition, then x and y of the numeric force to their vertices, where present.
    void Push(VariableEngine& engine) override;
    // The condition, and the components evaluated afresh.
    void RefreshNumeric() override;

    SymVector GetForce(const MechanicsSettings& settings) const override;
    s_vector GetNumericForce(const MechanicsSettings& settings) const override;

    // The force vector's cached numbers and the numeric force become v.
    void SetNumericVector(const s_vector& v);
    const s_vector& GetNumericVector() const { return numericForce_; }
    const KRGObject& SecondValueVertex() const { return secondValueVertex_; }

private:
    SymVector force_;
    s_vector numericForce_;
    KRGObject secondValueVertex_;
};

class MassObject : public PointForce
{
public:
    MassObject(gobject* point, const SymScalar& mass, const KRReal& numericMass);

    int type_code() const override { return mechanics_type::MassObject; }
    void Attach(VariableEngine& engine) override { AttachSingleValue(engine, mass_.value); }
    SymScalar GetValue() const override { return mass_.value; }
    void SetNumericValue(const KRReal& value) override { mass_.SetNumeric(value); }
    KRReal GetNumericValue() const override { return mass_.numeric; }
    // The document's edit of the mass.
    void SetValue(const SymScalar& mass) { mass_.Replace(mass); }

    // The weight less m' times the kept position's second derivative in time.
    SymVector GetForce(const MechanicsSettings& settings) const override;
    // The numeric weight: the numeric acceleration is taken as zero.
    s_vector GetNumericForce(const MechanicsSettings& settings) const override;
    // -m' dr/dq.
    SymVector GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const override;

private:
    MechanicsValue mass_;
};
