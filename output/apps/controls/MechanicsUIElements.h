#pragma once

// The coordinates a mechanics app simulates. A coordinate whose velocity is prescribed (a
// motor, a velocity applied to a point) is an input; a freely moving one, its acceleration
// given by the equations of motion, an output. Each carries its position and its velocity into
// the simulation's state, under script names made here: the position's first variable in
// canonical order ("var" when it has none), the velocity's variable and "acc_" + the
// position's name for the acceleration, each in its code form as the app generators name it.
// Once an element belongs to an app, its names come from the app's one identifier table, as
// every other text of the app does.
//
// The state: every element that takes part fills two consecutive entries of the script's
// state arrays, its position and its velocity, from the first index the list hands it, and
// answers 2. The position's rate is the velocity, converted to degrees per unit time for an
// angle shown in degrees; the velocity's rate is the acceleration variable. A position without
// a variable has nothing to move: its element keeps its names and declarations but takes no
// entries (its name "var" is a word of the script, never a variable).
//
// Only the HTML app simulates: both elements write nothing into the Lua program and own no
// entry of its control table.

#include "output/apps/model/UIElement.h"

#include <string>

class CodeGenerator;

// What both mechanics elements share: the names of the simulated coordinate and the lines
// that move it between the script's variables and a state array.
class SimulatedCoordinate
{
public:
    const std::wstring& GetPositionName() const { return positionName; }
    const std::wstring& GetVelocityName() const { return velocityName; }
    // "acc_" + the position's name, as the app's table spells that variable.
    const std::wstring& GetAccelerationName() const { return accelerationName_; }
    // The velocity's name, or for an angle shown in degrees the script's 180 v / pi of it.
    std::wstring GetPositionRateText() const;

    // A + "[i] = " + position name + ";", then the velocity at i + 1.
    void WriteJSStateToArray(IndentWriter& w, const std::wstring& arrayName, int i) const;
    // position name + " = " + A + "[i];", then the velocity from i + 1.
    void WriteJSStateFromArray(IndentWriter& w, const std::wstring& arrayName, int i) const;
    // The position's rate into A[i], the acceleration into A[i + 1].
    void WriteJSDerivativesToArray(IndentWriter& w, const std::wstring& arrayName, int i) const;

    // The coordinate is an angle shown in degrees.
    bool inDegrees;
    std::wstring positionName;
    std::wstring velocityName;

protected:
    SimulatedCoordinate(const SymScalar& position, bool inDegrees);
    ~SimulatedCoordinate() = default;

    // Whether the coordinate takes state entries (its position has a variable).
    bool Moves() const;
    // The count the four state operations answer: 2, or 0 for a coordinate that does not move.
    int WriteStateLines(IndentWriter& w, int firstIndex,
                        void (SimulatedCoordinate::*lines)(IndentWriter&, const std::wstring&, int) const,
                        const wchar_t* arrayName) const;
    // Names the position and the acceleration through the app's table (a fresh one when
    // null); answers the acceleration variable, defined by `acceleration`.
    SymScalar NameCoordinate(AppIdentifiers* identifiers, const SymScalar& acceleration);

    // The position's first variable in canonical order, when it has one.
    SymScalar positionVariable_;
    bool moves_;
    std::wstring accelerationName_;
};

class MechanicsDefinedVelocityScalarUIElement : public InputScalarUIElement, public SimulatedCoordinate
{
public:
    // The label and the element id are made from the velocity definition; the scalar then
    // becomes the velocity variable, an intermediate value named by the definition's code form.
    MechanicsDefinedVelocityScalarUIElement(const SymScalar& position, const SymScalar& velocityDefinition,
                                            const SymScalar& velocitySource,
                                            const SymScalar& accelerationDefinition, bool inDegrees);

    bool IsDefinedVelocityInput() const override { return true; }
    // The Java applet does not simulate: no read of a control it never declared, no panel row.
    void WriteJavaReadInput(const std::wstring&, IndentWriter&) const override {}
    int JavaPanelRowCount() const override { return 0; }
    void UseIdentifiers(AppIdentifiers& identifiers) override;
    // "var " + velocity + " = " + its definition, then the acceleration's; none when absorbed.
    void WriteJSDeclaration(IndentWriter& w) const override;
    // The velocity from its source, the acceleration from its definition.
    void WriteJSReadInput(IndentWriter& w) const override;
    // Pairs the element with the free motion of the same coordinate, if the list holds one.
    void MergeWithFreeMotion(UIElementList& elements) override;
    int WriteJSReadSimState(IndentWriter& w, int firstIndex) const override;
    int WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const override;
    int WriteJSStoreSimState(IndentWriter& w, int firstIndex) const override;
    // The new state, then the velocity written back to its named definition and source.
    int WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const override;
    // The variables of the velocity definition, the acceleration definition and the source.
    void CollectJSDependencies(SymScalarList& dependencies) const override;
    // No Lua control: the index stays.
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override;

    SymScalar GetVelocityDefinition() const;
    SymScalar GetAccelerationDefinition() const;

    SymScalar positionScalar;
    // An intermediate value named "acc_" + positionName, defined by the acceleration.
    SymScalar accelerationVariable;
    SymScalar velocitySource;
    // Paired with a free motion of the same coordinate, which then holds the state.
    bool absorbed = false;

private:
    // The script's text of a value of the document, through the app's table.
    std::wstring Code(const SymScalar& value) const;
    // The names and the two intermediate values, from the definitions they stand for.
    void Name(const SymScalar& velocityDefinition, const SymScalar& accelerationDefinition);
};

class MechanicsFreeAccelerationScalarUIElement : public OutputScalarUIElement, public SimulatedCoordinate
{
public:
    // The label and the element id are made from the acceleration; the scalar then becomes
    // the acceleration variable, an intermediate value named "acc_" + positionName.
    MechanicsFreeAccelerationScalarUIElement(const SymScalar& position, const SymScalar& acceleration,
                                             const std::wstring& velocityName, bool inDegrees);

    void UseIdentifiers(AppIdentifiers& identifiers) override;
    // The Java applet does not simulate: no write to a label it never declared, no panel row.
    void WriteJavaWriteOutput(const std::wstring&, IndentWriter&) const override {}
    int JavaPanelRowCount() const override { return 0; }
    // "var " + velocity + " = " + the initial velocity + ";"
    void WriteJSDeclaration(IndentWriter& w) const override;
    int WriteJSReadSimState(IndentWriter& w, int firstIndex) const override;
    int WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const override;
    int WriteJSStoreSimState(IndentWriter& w, int firstIndex) const override;
    int WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const override;
    // The velocity back to its initial value.
    void WriteJSResetSimulation(IndentWriter& w) const override;
    // No Lua control: the index stays.
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override;

    // The initial velocity in the generator's code.
    std::wstring GetInitialVelocityCode(CodeGenerator& generator) const;

    SymScalar positionScalar;
    // The velocity at the start and after a reset.
    SymScalar initialVelocity;
};

// The script name of a simulated position: its first variable in canonical order, or "var".
std::wstring SimulatedPositionName(const SymScalar& position);
