#pragma once

// The coordinates a mechanics app simulates. A coordinate whose velocity is prescribed (a
// motor, a velocity applied to a point) is an input; a freely moving one, its acceleration
// given by the equations of motion, an output. Each carries its position and its velocity into
// the simulation's state, under script names made here: the position's first variable in
// canonical order ("var" when it has none), the velocity's variable and "acc_" + the
// position's name for the acceleration, each in its code form as the app generators name it.

#include "output/apps/model/UIElement.h"

#include <string>

class MechanicsDefinedVelocityScalarUIElement : public InputScalarUIElement
{
public:
    // The label and the element id are made from the velocity definition; the scalar then
    // becomes the velocity variable, an intermediate value named by the definition's text.
    MechanicsDefinedVelocityScalarUIElement(const SymScalar& position, const SymScalar& velocityDefinition,
                                            const SymScalar& velocitySource,
                                            const SymScalar& accelerationDefinition, bool inDegrees);

    bool IsDefinedVelocityInput() const override { return true; }

    SymScalar positionScalar;
    // An intermediate value named "acc_" + positionName, defined by the acceleration.
    SymScalar accelerationVariable;
    SymScalar velocitySource;
    bool absorbed = false;
    // The coordinate is an angle shown in degrees.
    bool inDegrees;
    std::wstring positionName;
    std::wstring velocityName;
};

class MechanicsFreeAccelerationScalarUIElement : public OutputScalarUIElement
{
public:
    // The label and the element id are made from the acceleration; the scalar then becomes
    // the acceleration variable, an intermediate value named "acc_" + positionName.
    MechanicsFreeAccelerationScalarUIElement(const SymScalar& position, const SymScalar& acceleration,
                                             const std::wstring& velocityName, bool inDegrees);

    SymScalar positionScalar;
    // The velocity at the start and after a reset.
    SymScalar initialVelocity;
    std::wstring velocityName;
    std::wstring positionName;
    bool inDegrees;
};

// The script name of a simulated position: its first variable in canonical order, or "var".
std::wstring SimulatedPositionName(const SymScalar& position);
