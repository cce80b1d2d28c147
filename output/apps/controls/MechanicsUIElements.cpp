#include "output/apps/controls/MechanicsUIElements.h"

#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/codegen/AppGenerators.h"

std::wstring SimulatedPositionName(const SymScalar& position)
{
    OrderedSymScalarSet variables;
    SymScalar(position).VarList(variables);
    SymScalar first;
    if (!variables.PopFront(first))
        return L"var";
    return StandaloneValueName(first);
}

MechanicsDefinedVelocityScalarUIElement::MechanicsDefinedVelocityScalarUIElement(
    const SymScalar& position, const SymScalar& velocityDefinition, const SymScalar& velocitySource,
    const SymScalar& accelerationDefinition, bool inDegrees)
    : InputScalarUIElement(velocityDefinition), positionScalar(position), accelerationVariable(accelerationDefinition),
      velocitySource(velocitySource), inDegrees(inDegrees)
{
    // The new variables take their definitions' values, which must be current.
    scalar.ReevaluateReals();
    accelerationVariable.ReevaluateReals();
    positionName = SimulatedPositionName(position);
    // The name the generated code knows the velocity by, as every control's: its variable's
    // code form ("omega" for a variable typed as the Greek letter), never the engine's text.
    velocityName = RVVariable::From(scalar.Node()) ? StandaloneValueName(scalar) : AppIdentifier(scalar.AsString(15));
    scalar = SymScalar(new RVIntermediateVariable(velocityName, scalar));
    accelerationVariable = SymScalar(new RVIntermediateVariable(L"acc_" + positionName, accelerationVariable));
}

MechanicsFreeAccelerationScalarUIElement::MechanicsFreeAccelerationScalarUIElement(const SymScalar& position,
                                                                                   const SymScalar& acceleration,
                                                                                   const std::wstring& velocityName,
                                                                                   bool inDegrees)
    : OutputScalarUIElement(acceleration), positionScalar(position), initialVelocity(0), velocityName(velocityName),
      positionName(SimulatedPositionName(position)), inDegrees(inDegrees)
{
    scalar = SymScalar(new RVIntermediateVariable(L"acc_" + positionName, acceleration));
}
