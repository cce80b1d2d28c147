#pragma once

// The code generator framework: the base of every generator that turns a measurement into the
// text of a function in a target language.
//
// Two things decide a generated text. The drivers here (WriteScalarFunction, WriteVectorFunction,
// WriteOutputsProcedure, ...) decide which operation runs when: the head with its parameters,
// the declarations, the assignments of the intermediate values in dependency order, the return.
// Each target overrides the operations to decide what text each writes. This base adds no line
// of its own: its write operations are empty or only call other operations, and its text
// operations return C-like defaults.
//
// The variable analysis (CollectVariables) only reads the measurement: it tells variables and
// intermediate values apart by their names (as the canonical order does) instead of merging the
// caller's nodes, so an export never changes the graph the caller holds and exporting twice gives
// one text. It follows the definitions of intermediate values with a stack of its own, so a chain
// of thousands of them is written whole.
//
// Every name reaches the text through the generator's CodeIdentifiers table (Identifiers()):
// the expression printer spells variables through it, and the drivers spell the function name
// through it too. A target reserves its keywords and the library names its texts call in the
// table first, so no document name can turn into one of them.
//
// A generator lives for one export, on the stack of whoever needs the text; it is never shared.

#include "engine/core/CodeGenerator.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"

#include <initializer_list>
#include <string>

class RValue;
class SymVector;

class CodeGenerator : public AbstractCodeGenerator
{
public:
    CodeGenerator();

    // --- members (the drivers and the auxiliary writers fill them) ---
    // Written in front of each parameter line.
    std::wstring parameterIndent;
    // One function application per user function already written or not to be written.
    SymScalarList writtenFunctions;
    // The auxiliary functions and the prototypes of user functions, put in front of the text.
    IndentWriter auxiliaryWriter;
    IndentWriter prototypeWriter;
    int auxiliaryCounter = 0;

    // --- virtual operations with their base behaviour ---
    virtual std::wstring ListText(const SymScalarList& list);
    virtual void WriteVectorComponents(const std::wstring& name, const SymVector& vector, IndentWriter& w);
    int WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& w) override;
    int WriteScalarFunction(const std::wstring& name, const SymScalar& scalar, IndentWriter& w) override;
    virtual std::wstring IndexOpen() { return L"["; }
    virtual std::wstring IndexClose() { return L"]"; }
    virtual int IndexBase() { return 0; }
    virtual std::wstring IndexedName(const std::wstring& name, const std::wstring& index);
    virtual void WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w);
    virtual void WriteDeclarations(const SymScalarList& list, IndentWriter& w);
    virtual void WriteProcedureHead(const std::wstring& name, const SymScalarList& outputs,
                                    const SymScalarList& parameters, const SymScalarList& intermediates,
                                    IndentWriter& w);
    virtual void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w);
    virtual void WriteAssignments(const SymScalarList& list, IndentWriter& w);
    // No base: every target that can be built writes its own.
    virtual void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) = 0;
    virtual std::wstring ExpressionText(const SymScalar& scalar);
    virtual void DeclareMeasuredVariable(const SymScalar&, IndentWriter&) {}
    virtual void DeclareValuedVariable(const SymScalar&, IndentWriter&) {}
    virtual void DeclareIntermediateVariable(const SymScalar&, IndentWriter&) {}
    virtual void WriteValueParameter(const SymScalar&, IndentWriter&, bool /*isLast*/, bool /*hasOutputs*/) {}
    virtual void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast);
    virtual void WriteArrayParameter(const std::wstring&, IndentWriter&) {}
    virtual void WriteProcedureOpening(const std::wstring&, IndentWriter&, bool /*noParameters*/, int /*form*/) {}
    virtual void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                         IndentWriter& w);
    virtual void WriteArrayProcedureHead(const std::wstring& name, const std::wstring& arrayName,
                                         const SymScalarList& outputs, const SymScalarList& parameters,
                                         const SymScalarList& intermediates, IndentWriter& w);
    virtual void WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form);
    virtual void WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters);
    virtual void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                        IndentWriter& w);
    virtual void WriteArrayProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                              IndentWriter& w);
    virtual void WriteFunctionHead(const std::wstring& name, const SymScalarList& outputs,
                                   const SymScalarList& parameters, const SymScalarList& intermediates,
                                   IndentWriter& w, int form);
    virtual void WriteVectorReturn(const std::wstring&, const SymVector&, IndentWriter&) {}
    virtual void WriteReturn(const std::wstring&, const SymScalar&, IndentWriter&) {}
    std::wstring WriteODEFunction(ODEListRValue& list, const std::wstring& functionName,
                                  const std::wstring& derivativeArrayName,
                                  const std::wstring& stateArrayName) override;
    virtual std::wstring LambdaPrefix(const std::wstring&) { return std::wstring(); }
    virtual std::wstring LambdaSuffix() { return std::wstring(); }
    virtual wchar_t ListOpenChar() { return L'['; }
    virtual wchar_t ListCloseChar() { return L']'; }
    virtual std::wstring ListEndText() { return L")"; }
    std::wstring AssignmentOperator() override { return L"="; }
    std::wstring EqualityOperator() override { return L"=="; }
    std::wstring PiText() override { return L"3.1415926535897932"; }
    std::wstring OrOperator() override { return L"||"; }
    std::wstring AndOperator() override { return L"&&"; }
    std::wstring NotOperator() override { return L"!"; }
    std::wstring Atan2Name() override { return L"atan2"; }
    virtual std::wstring PowerName() { return L"pow"; }
    std::wstring AbsName() override { return L"abs"; }
    std::wstring SelectPrefix(const std::wstring& condition, const std::wstring& value) override;
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    std::wstring ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                const std::wstring& generalValue) override;
    bool HasInverseHyperbolic() override { return false; }
    bool HasHyperbolic() override { return true; }
    bool HasArcSinArcCos() override { return true; }
    std::wstring SignText(const std::wstring& operand) override;
    std::wstring SumText(UnevaluatedSumRValue& node) override;
    std::wstring IntegralText(IntegralRValue& node) override;
    std::wstring FunctionApplicationText(FunctionApplication& node) override;
    std::wstring Atan2Call(const std::wstring& y, const std::wstring& x) override;
    std::wstring PowerCall(const std::wstring& base, const std::wstring& exponent) override;
    std::wstring PiecewiseText(PiecewiseRValue& node) override;
    int WriteAuxiliaryFunction(const std::wstring& name, const SymScalar& expression, const SymScalar& variable,
                               IndentWriter& w) override;

    // --- the variable analysis and the drivers ---
    // Fills the parameters (free variables, canonical order) and the intermediates (each after
    // the ones its definition uses) of the results; the status, 0.
    int CollectVariables(const SymScalarList& results, SymScalarList& parameters, SymScalarList& intermediates);
    // The scalar function; the parameters stay filled for the caller.
    int WriteScalarFunctionCore(const std::wstring& name, const SymScalar& scalar, SymScalarList& parameters,
                                IndentWriter& w);
    std::wstring ExportScalarFunction(const std::wstring& name, const SymScalar& scalar) final;
    std::wstring ExportVectorFunction(const std::wstring& name, const SymVector& vector) final;
    // The app procedures: the outputs computed by a procedure of that name, or the declarations
    // of the free variables and the assignments of the intermediate values alone.
    int WriteOutputsProcedure(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w);
    int WriteInlineComputation(const SymScalarList& outputs, IndentWriter& w);
    // "F__f" + the counter; the counter goes up.
    std::wstring NewAuxiliaryName();
    bool HasWrittenFunction(const std::wstring& functionName) const;
    void AddWrittenFunction(const SymScalar& application);

    // The node's text in this generator's code; empty for a handle without a node.
    std::wstring CodeText(const SymScalar& scalar);
    // The identifier a caller's function name is written as.
    std::wstring FunctionIdentifier(const std::wstring& name);

protected:
    // Claims the target's keywords and the library names its texts call, so that no name of a
    // document is written as one of them. The constructors of the targets call it.
    void ReserveWords(std::initializer_list<const wchar_t*> words);
    // The copy of a handle whose node stands for a new intermediate value name + suffix
    // defined by the handle: the outputs of a vector procedure.
    SymScalar NamedOutput(const std::wstring& name, const wchar_t* suffix, const SymScalar& definition);
    // The two outputs of a vector procedure named after the function ("f" for an anonymous
    // one), and the function's name.
    std::wstring VectorOutputs(const std::wstring& name, const SymVector& vector, SymScalar& x, SymScalar& y);
    // A vector function as a procedure: its name, its two outputs and what they need.
    struct VectorProcedure
    {
        std::wstring name;
        SymScalar x;
        SymScalar y;
        SymScalarList outputs;
        SymScalarList parameters;
        SymScalarList intermediates;
    };
    // Fills the procedure of the vector under that name; the status of the variable analysis, 0.
    int CollectVectorProcedure(const std::wstring& name, const SymVector& vector, VectorProcedure& procedure);
    // The exported text: the prototypes and auxiliary functions it calls, in front of it. The
    // writer's text is taken.
    virtual std::wstring WithAuxiliaryText(IndentWriter& w);
    // The name the drivers write a function under: a caller's empty name becomes this.
    virtual std::wstring DefaultFunctionName() { return std::wstring(); }
    // Told every name of a text before anything of it is written: the variable analysis calls
    // it with its results and the two lists it filled.
    virtual void VariablesCollected(const SymScalarList& /*results*/, const SymScalarList& /*parameters*/,
                                    const SymScalarList& /*intermediates*/)
    {
    }
};
