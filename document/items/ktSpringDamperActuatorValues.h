#pragma once

// The values of a spring-damper-actuator as the value dialog, the items, the adding edit and
// the document file pass them on: three enable flags and six scalars. A plain record, copied
// by value; the scalars share their expression nodes with whoever gave them.
//
// A disabled part keeps its values: the engine object built from the block carries all three
// parts and only the flags decide which of them act, so enabling a part again later brings
// its values back.
//
// The actuator's force may use two variables of its own, the current distance "_d" and
// velocity "_v" of the element. Those two are no quantities of the figure the user may
// adjust, so they carry the variable's exclusion mark; the mark is part of the variable
// node and so travels with its serialisation.

#include "engine/core/RefCount.h"
#include "engine/core/SymScalar.h"

class Corvane;
class SpringDamperActuator;

class ktSpringDamperActuatorValues
{
public:
    void SetSpring(const SymScalar& constant, const SymScalar& length, bool enabled);
    bool GetSpring(SymScalar& constant, SymScalar& length) const;
    void SetDamper(const SymScalar& coefficient, bool enabled);
    bool GetDamper(SymScalar& coefficient) const;
    // A distance or velocity that is a lone variable takes the exclusion mark.
    void SetActuator(const SymScalar& force, const SymScalar& distance, const SymScalar& velocity, bool enabled);
    bool GetActuator(SymScalar& force, SymScalar& distance, SymScalar& velocity) const;

    // Fresh variables of value 1 named by the facade's generators (the distance and velocity
    // of the actuator: "_d" and "_v" at 0). Without a facade the block keeps what it held.
    void SetDefaultSpring(Corvane* engine, bool enabled);
    void SetDefaultDamper(Corvane* engine, bool enabled);
    void SetDefaultActuator(Corvane* engine, bool enabled);
    // All three, disabled.
    void SetDefaults(Corvane* engine);

    // A new engine law holding all three parts, enabled as the flags say; the block may go
    // afterwards.
    RefCountHandle<SpringDamperActuator> CreateEngineObject() const;

    bool springEnabled = false;
    bool damperEnabled = false;
    bool actuatorEnabled = false;
    SymScalar springConstant;
    SymScalar springLength;
    SymScalar damperCoefficient;
    SymScalar actuatorForce;
    SymScalar actuatorDistance;
    SymScalar actuatorVelocity;
};
