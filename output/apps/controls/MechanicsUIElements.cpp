#include "output/apps/controls/MechanicsUIElements.h"

#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/codegen/AppGenerators.h"

#include <initializer_list>

namespace file_MechanicsUIElements
{
const wchar_t* const kStateArray = L"InternalMechanicsY";
const wchar_t* const kDerivativeArray = L"InternalMechanicsDY";

// The position's first variable in canonical order into `first`; false when it has none.
bool FirstVariable(const SymScalar& position, SymScalar& first)
{
    OrderedSymScalarSet variables;
    SymScalar(position).VarList(variables);
    return variables.PopFront(first);
}

bool IsNamedVariable(const SymScalar& value)
{
    return value.Node() && value.Node()->IsAnyVariable();
}

// A value's text in app code: written by the JavaScript generator with the app flags, its
// names spelled through the app's table when the element belongs to one.
std::wstring AppCode(const SymScalar& value, AppIdentifiers* identifiers)
{
    JavaScriptAppletCodeGenerator generator;
    if (identifiers)
        generator.ShareIdentifiers(identifiers->code);
    return generator.CodeText(value);
}

std::wstring Index(int i)
{
    return L"[" + std::to_wstring(i) + L"]";
}
} // namespace file_MechanicsUIElements

using namespace file_MechanicsUIElements;

std::wstring SimulatedPositionName(const SymScalar& position)
{
    SymScalar first;
    return FirstVariable(position, first) ? StandaloneValueName(first) : L"var";
}

// ---------------------------------------------------------------------------------------
// The coordinate and its state lines

SimulatedCoordinate::SimulatedCoordinate(const SymScalar& position, bool inDegrees)
    : inDegrees(inDegrees), moves_(FirstVariable(position, positionVariable_))
{
}

SymScalar SimulatedCoordinate::NameCoordinate(AppIdentifiers* identifiers, const SymScalar& acceleration)
{
    positionName = !moves_      ? std::wstring(L"var")
                   : identifiers ? identifiers->ValueName(positionVariable_)
                                 : StandaloneValueName(positionVariable_);
    SymScalar variable(new RVIntermediateVariable(L"acc_" + positionName, acceleration));
    // The app's table spells the variable "acc_" + the position's name unless a name of the
    // document took that spelling first.
    accelerationName_ = identifiers ? identifiers->ValueName(variable) : L"acc_" + positionName;
    return variable;
}

bool SimulatedCoordinate::Moves() const
{
    return moves_;
}

std::wstring SimulatedCoordinate::GetPositionRateText() const
{
    if (!inDegrees)
        return velocityName;
    // The velocity's name is already the script's: a table of its own keeps it as it is.
    const SymScalar velocity(velocityName, KRReal(0.0), false);
    return AppCode(RadiansToDegrees(velocity), nullptr);
}

void SimulatedCoordinate::WriteJSStateToArray(IndentWriter& w, const std::wstring& arrayName, int i) const
{
    w.AddLine(arrayName + Index(i) + L" = " + positionName + L";");
    w.AddLine(arrayName + Index(i + 1) + L" = " + velocityName + L";");
}

void SimulatedCoordinate::WriteJSStateFromArray(IndentWriter& w, const std::wstring& arrayName, int i) const
{
    w.AddLine(positionName + L" = " + arrayName + Index(i) + L";");
    w.AddLine(velocityName + L" = " + arrayName + Index(i + 1) + L";");
}

void SimulatedCoordinate::WriteJSDerivativesToArray(IndentWriter& w, const std::wstring& arrayName, int i) const
{
    w.AddLine(arrayName + Index(i) + L" = " + GetPositionRateText() + L";");
    w.AddLine(arrayName + Index(i + 1) + L" = " + accelerationName_ + L";");
}

int SimulatedCoordinate::WriteStateLines(IndentWriter& w, int firstIndex,
                                         void (SimulatedCoordinate::*lines)(IndentWriter&, const std::wstring&, int)
                                             const,
                                         const wchar_t* arrayName) const
{
    if (!Moves())
        return 0;
    (this->*lines)(w, arrayName, firstIndex);
    return 2;
}

// ---------------------------------------------------------------------------------------
// A prescribed velocity

MechanicsDefinedVelocityScalarUIElement::MechanicsDefinedVelocityScalarUIElement(
    const SymScalar& position, const SymScalar& velocityDefinition, const SymScalar& velocitySource,
    const SymScalar& accelerationDefinition, bool inDegrees)
    : InputScalarUIElement(velocityDefinition), SimulatedCoordinate(position, inDegrees), positionScalar(position),
      accelerationVariable(accelerationDefinition), velocitySource(velocitySource)
{
    // The new variables take their definitions' values, which must be current.
    scalar.ReevaluateReals();
    accelerationVariable.ReevaluateReals();
    Name(scalar, accelerationVariable);
}

void MechanicsDefinedVelocityScalarUIElement::Name(const SymScalar& velocityDefinition,
                                                   const SymScalar& accelerationDefinition)
{
    accelerationVariable = NameCoordinate(identifiers_, accelerationDefinition);
    // The name the generated code knows the velocity by, as every control's: its variable's
    // code form ("omega" for a variable typed as the Greek letter), never the engine's text.
    if (IsNamedVariable(velocityDefinition))
        velocityName = identifiers_ ? identifiers_->ValueName(velocityDefinition) : StandaloneValueName(velocityDefinition);
    else
    {
        const std::wstring text = SymScalar(velocityDefinition).AsString(15);
        velocityName = identifiers_ ? identifiers_->code.Identifier(text) : AppIdentifier(text);
    }
    scalar = SymScalar(new RVIntermediateVariable(velocityName, velocityDefinition));
}

void MechanicsDefinedVelocityScalarUIElement::UseIdentifiers(AppIdentifiers& identifiers)
{
    // Named before the element id is: the id's lookup of the velocity variable, whose name is
    // a spelling already, must not take that spelling from the document's variable.
    identifiers_ = &identifiers;
    Name(GetVelocityDefinition(), GetAccelerationDefinition());
    InputScalarUIElement::UseIdentifiers(identifiers);
}

SymScalar MechanicsDefinedVelocityScalarUIElement::GetVelocityDefinition() const
{
    return RVIntermediateVariable::From(scalar.Node())->Definition();
}

SymScalar MechanicsDefinedVelocityScalarUIElement::GetAccelerationDefinition() const
{
    return RVIntermediateVariable::From(accelerationVariable.Node())->Definition();
}

std::wstring MechanicsDefinedVelocityScalarUIElement::Code(const SymScalar& value) const
{
    return AppCode(value, identifiers_);
}

void MechanicsDefinedVelocityScalarUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    if (absorbed)
        return;
    w.AddLine(L"var " + velocityName + L" = " + Code(GetVelocityDefinition()) + L";");
    w.AddLine(L"var " + GetAccelerationName() + L" = " + Code(GetAccelerationDefinition()) + L";");
}

void MechanicsDefinedVelocityScalarUIElement::WriteJSReadInput(IndentWriter& w) const
{
    w.AddLine(velocityName + L" = " + Code(velocitySource) + L";");
    w.AddLine(GetAccelerationName() + L" = " + Code(GetAccelerationDefinition()) + L";");
}

void MechanicsDefinedVelocityScalarUIElement::MergeWithFreeMotion(UIElementList& elements)
{
    KRListIterator it(elements);
    for (void* e = it.First(); e; e = it.Next())
    {
        auto* free = dynamic_cast<MechanicsFreeAccelerationScalarUIElement*>(static_cast<UIElement*>(e));
        CanonicalComparison canonical;
        if (!free || free->positionScalar.Compare(positionScalar, canonical) != Order::Equal)
            continue;
        absorbed = true;
        free->initialVelocity = GetVelocityDefinition();
        velocityName = free->velocityName;
    }
}

int MechanicsDefinedVelocityScalarUIElement::WriteJSReadSimState(IndentWriter& w, int firstIndex) const
{
    return absorbed ? 0 : WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSStateFromArray, kStateArray);
}

int MechanicsDefinedVelocityScalarUIElement::WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const
{
    return absorbed ? 0
                    : WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSDerivativesToArray, kDerivativeArray);
}

int MechanicsDefinedVelocityScalarUIElement::WriteJSStoreSimState(IndentWriter& w, int firstIndex) const
{
    return absorbed ? 0 : WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSStateToArray, kStateArray);
}

int MechanicsDefinedVelocityScalarUIElement::WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const
{
    const int count =
        absorbed ? 0 : WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSStateFromArray, kDerivativeArray);
    if (count == 0)
        return 0;
    // The velocity itself goes back, never its rate in degrees: the definition is the velocity
    // (converting it would grow it by 180/pi at every step). Only a named variable can be
    // assigned; a number or an expression is read again by updateInputs.
    const SymScalar definition = GetVelocityDefinition();
    if (IsNamedVariable(definition))
        w.AddLine(Code(definition) + L" = " + velocityName + L";");
    if (IsNamedVariable(velocitySource))
        w.AddLine(Code(velocitySource) + L" = " + velocityName + L";");
    return count;
}

void MechanicsDefinedVelocityScalarUIElement::CollectJSDependencies(SymScalarList& dependencies) const
{
    OrderedSymScalarSet variables;
    for (const SymScalar& value : {GetVelocityDefinition(), GetAccelerationDefinition(), velocitySource})
        SymScalar(value).VarList(variables);
    for (const SymScalar& variable : variables)
        dependencies.Append(variable);
}

void MechanicsDefinedVelocityScalarUIElement::WriteLuaWriteOutput(IndentWriter&, int&) const {}

// ---------------------------------------------------------------------------------------
// A free motion

MechanicsFreeAccelerationScalarUIElement::MechanicsFreeAccelerationScalarUIElement(const SymScalar& position,
                                                                                   const SymScalar& acceleration,
                                                                                   const std::wstring& velocityName,
                                                                                   bool inDegrees)
    : OutputScalarUIElement(acceleration), SimulatedCoordinate(position, inDegrees), positionScalar(position),
      initialVelocity(0)
{
    this->velocityName = velocityName;
    scalar = NameCoordinate(nullptr, acceleration);
}

void MechanicsFreeAccelerationScalarUIElement::UseIdentifiers(AppIdentifiers& identifiers)
{
    identifiers_ = &identifiers;
    scalar = NameCoordinate(identifiers_, RVIntermediateVariable::From(scalar.Node())->Definition());
    OutputScalarUIElement::UseIdentifiers(identifiers);
}

std::wstring MechanicsFreeAccelerationScalarUIElement::GetInitialVelocityCode(CodeGenerator& generator) const
{
    return generator.CodeText(initialVelocity);
}

void MechanicsFreeAccelerationScalarUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    w.AddLine(L"var " + velocityName + L" = " + AppCode(initialVelocity, identifiers_) + L";");
}

void MechanicsFreeAccelerationScalarUIElement::WriteJSResetSimulation(IndentWriter& w) const
{
    w.AddLine(velocityName + L" = " + AppCode(initialVelocity, identifiers_) + L";");
}

int MechanicsFreeAccelerationScalarUIElement::WriteJSReadSimState(IndentWriter& w, int firstIndex) const
{
    return WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSStateFromArray, kStateArray);
}

int MechanicsFreeAccelerationScalarUIElement::WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const
{
    return WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSDerivativesToArray, kDerivativeArray);
}

int MechanicsFreeAccelerationScalarUIElement::WriteJSStoreSimState(IndentWriter& w, int firstIndex) const
{
    return WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSStateToArray, kStateArray);
}

int MechanicsFreeAccelerationScalarUIElement::WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const
{
    return WriteStateLines(w, firstIndex, &SimulatedCoordinate::WriteJSStateFromArray, kDerivativeArray);
}

void MechanicsFreeAccelerationScalarUIElement::WriteLuaWriteOutput(IndentWriter&, int&) const {}
