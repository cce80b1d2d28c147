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
#include <string>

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

// A unit system the settings dialog offers: its label (empty for the free choice), the
// gravity it fills in and whether masses are then entered as weights.
struct MechanicsUnitSystem
{
    const wchar_t* label;
    KRReal gravity;
    bool weights;
};

// A plain record. Filling the parameters from the document's settings belongs to the
// mechanics assembler.
struct MechanicsSettings
{
    // Codes 0 to 3 are fixed systems (SI, CGS, FPS, IPS); code 4 leaves gravity and the
    // weight convention to the user.
    static constexpr int kUnitSystemCount = 5;
    static constexpr int kFreeUnitSystem = 4;
    // The table row of the code; null for a code outside it (a code read from a file).
    static const MechanicsUnitSystem* UnitSystem(int code);


    MechanicsParameter gravity;
    MechanicsParameter time;
    MechanicsParameter angle_to_horizontal;
    // A second time scalar and the byte that chooses between the two time scalars.
    SymScalar second_time;
    std::uint8_t use_second_time = 0;
    // Nonzero: mass-like values are entered as weights.
    std::uint8_t gravitational_units = 0;
    // The base of the names of the functions the drivers introduce into the equations.
    std::wstring equation_prefix = L"ww";
    // Results are made independent deep copies once computed (MechanicsSystem::DetachResult).
    bool detach_results = false;

    // The time symbol the forces differentiate in: the second one (the offset from the
    // current time) while use_second_time is set, so that a derivative in it is the time
    // derivative at the current time.
    const SymScalar& GetTimeSymbol() const { return use_second_time ? second_time : time.symbolic_value; }
    const SymScalar& GetTimeOffsetSymbol() const { return second_time; }
    // The fixed systems fill gravity (a number) and the weight convention and answer true (the
    // dialog locks both fields); the free choice and an unknown code change nothing and answer
    // false.
    bool ApplyUnitSystem(int code);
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
