#pragma once

// The mechanics settings record and the operations that bring gravity and the unit
// convention into the force terms of the mechanics objects.
//
// Conventions:
// - The figure's plane is tilted by angle_to_horizontal (radians) against the horizontal;
//   gravity acts in the plane with magnitude g sin(angle), toward negative y. An upright
//   plane (pi/2) feels full gravity, a horizontal one (0) none.
// - With gravitational_units set, mass-like values (a point mass, a moment of inertia) are
//   entered as weights: their weight needs no factor g and their inertial value is the
//   entered value over g. Otherwise entered values are masses.
//
// The symbolic operations read each parameter's symbolic_value; the numeric ones read the
// cached value inside symbolic_value (made current by ReevaluateReals), never numeric_value.
// Nothing is reported: degenerate values follow the KRReal and SymScalar rules.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>

class VariableEngine;

// One parameter of the settings.
struct MechanicsParameter
{
    // The parameter as an expression (a variable, a number or a formula).
    SymScalar symbolic_value;
    // The value the variable engine computed; written only by UpdateNumericValues.
    KRReal numeric_value;
    // The variable engine's vertex whose expression computes the parameter; empty when none.
    KRGObject expression_vertex;
};

// A plain record. Filling the parameters from the document's settings belongs to the
// mechanics assembler.
struct MechanicsSettings
{
    MechanicsParameter gravity;
    MechanicsParameter time;
    MechanicsParameter angle_to_horizontal;
    // A second time scalar and the byte that chooses between the two time scalars.
    SymScalar second_time;
    std::uint8_t use_second_time = 0;
    // Nonzero: mass-like values are entered as weights.
    std::uint8_t gravitational_units = 0;

    // The time symbol the forces differentiate in: the second one while use_second_time is set.
    const SymScalar& GetTimeSymbol() const { return use_second_time ? second_time : time.symbolic_value; }
    // The weight of a body whose entered mass-like value is v: (0, F sin(angle)) with F = -v
    // in gravitational units, else (-v) g. A literal zero angle gives integer zeros.
    SymVector WeightVector(SymScalar v) const;
    // The numeric twin, without the zero short cut.
    s_vector NumericWeightVector(KRReal v) const;
    // v / g in gravitational units, else v itself.
    SymScalar InertialValue(SymScalar v) const;
    // v times the reciprocal of g in gravitational units, else v.
    KRReal NumericInertialValue(KRReal v) const;
    // numeric_value := the engine's value of each attached expression vertex.
    void UpdateNumericValues(const VariableEngine& engine);
    // Recomputes the cached values of gravity, time and angle_to_horizontal, in that order.
    void ReevaluateReals();
};
