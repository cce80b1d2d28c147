#pragma once

// The forces that act at one point: a given force vector (AppliedForce), a point mass
// (MassObject), which puts its weight and its inertia on the point, a force of given size along
// a vector object of the figure (AppliedForceAlongVector), and friction against the point's
// velocity (FrictionForce).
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
    // F . (r_now - r_kept).
    KRReal GetNumericWork(const MechanicsSettings& settings) const override;
    void StoreSymbolicGeometry() override;
    void StoreNumericGeometry() override;
    void SubstituteInGeometry(const SymScalar& variable, const SymScalar& value) override;
    SymScalar GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                             const SymScalar& qj) const override;
    // On the application point itself: the force, true; elsewhere false.
    bool GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                         SymVector& force) const override;
    bool GetNumericForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                                s_vector& force) const override;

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
    // The document's edit: the force becomes the vector; each constant component also gives
    // its number to the numeric force, while one with variables leaves that number as it was.
    void SetValue(const SymVector& force);
    // The force as entered; GetForce needs no settings to give it.
    const SymVector& Force() const { return force_; }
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
    void SetMass(const SymScalar& mass) { mass_.Replace(mass); }

    // The weight less m' times the kept position's second derivative in time.
    SymVector GetForce(const MechanicsSettings& settings) const override;
    // The numeric weight: the numeric acceleration is taken as zero.
    s_vector GetNumericForce(const MechanicsSettings& settings) const override;
    // -m' dr/dq.
    SymVector GetInertiaVector(const MechanicsSettings& settings, const SymScalar& q) const override;

private:
    MechanicsValue mass_;
};

// A force of given size along a vector object, acting at the vector's end point. The direction
// is read from the vector object's stored line (whose normal is the vector turned by +90
// degrees): the unit perpendicular of the normal, negated, runs from the start to the end.
class AppliedForceAlongVector : public PointForce
{
public:
    // The vector object is a vector (or segment) vertex; the numeric magnitude is the
    // magnitude's cached number.
    AppliedForceAlongVector(gobject* vectorObject, const SymScalar& magnitude);

    int type_code() const override { return mechanics_type::AppliedForceAlongVector; }
    void Attach(VariableEngine& engine) override { AttachSingleValue(engine, magnitude_.value); }
    SymScalar GetValue() const override { return magnitude_.value; }
    void SetNumericValue(const KRReal& value) override { magnitude_.SetNumeric(value); }
    KRReal GetNumericValue() const override { return magnitude_.numeric; }
    // The document's edit of the magnitude.
    void SetValue(const SymScalar& magnitude) { magnitude_.Replace(magnitude); }

    // The point's part, then the unit direction.
    void StoreSymbolicGeometry() override;
    // The point's part, then the vector's numeric direction.
    void StoreNumericGeometry() override;
    void SubstituteInGeometry(const SymScalar& variable, const SymScalar& value) override;
    // The kept unit direction times the magnitude.
    SymVector GetForce(const MechanicsSettings& settings) const override;
    // The numeric direction normalised (a vector of no length gives (1, 0)) times the numeric
    // magnitude.
    s_vector GetNumericForce(const MechanicsSettings& settings) const override;

    // Where the force's picture goes: the midpoint of the vector's ends.
    s_point GetPictureAnchor() const;
    const SymVector& Direction() const { return direction_; }
    // The vector object's current numbers, from its start to its end; (0, 0) without both ends.
    s_vector GetVectorValue() const;

protected:
    std::array<const gobject*, 2> References() const override { return {Point().Get(), vector_.Get()}; }

private:
    MechanicsValue magnitude_;
    KRGObject vector_;
    SymVector direction_{SymScalar(0), SymScalar(0)};
    s_vector numericDirection_{KRReal(0.0), KRReal(0.0)};
};

// Friction at a point: against the point's velocity, of the size the law gives at the current
// speed. The law is an expression in the speed variable, which it refers to by the very node
// kept here.
class FrictionForce : public PointForce
{
public:
    // The numeric value is the law's cached number.
    FrictionForce(gobject* point, const SymScalar& law, const SymScalar& speed);

    int type_code() const override { return mechanics_type::FrictionForce; }
    void Attach(VariableEngine& engine) override { AttachSingleValue(engine, law_); }
    // Keeps the point's symbolic velocity (for the document; the force does not read it).
    void OnSystemRefresh(MechanicsSystem& system) override;
    SymScalar GetValue() const override { return law_; }
    void SetNumericValue(const KRReal& value) override;
    KRReal GetNumericValue() const override { return numeric_; }

    // The force at the kept position's velocity in the settings' time, evaluated.
    SymVector GetForce(const MechanicsSettings& settings) const override;
    // At rest: (0, 0) (see NumericForceAtVelocity).
    s_vector GetNumericForce(const MechanicsSettings& settings) const override;

    // (L(|v|) / |v|) (-v), not evaluated.
    SymVector ForceAtVelocity(const SymVector& velocity) const;
    // -(L(|w|) / |w|) w; a point at rest (|w| = 0) feels no friction: (0, 0), where the
    // quotient would be indeterminate and spoil every numeric reaction of the figure.
    s_vector NumericForceAtVelocity(const s_vector& velocity) const;

    const SymScalar& Law() const { return law_; }
    const SymScalar& Speed() const { return speed_; }
    const SymVector& KeptVelocity() const { return velocity_; }

private:
    SymScalar law_;
    SymScalar speed_;
    KRReal numeric_{0.0};
    SymVector velocity_{SymScalar(0), SymScalar(0)};
};
