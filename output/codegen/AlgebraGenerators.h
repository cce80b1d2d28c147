#pragma once

// The computer-algebra targets: a measurement that holds intermediate values becomes a procedure
// of Maple, MuPAD, Derive, Maxima, the TI-Nspire CAS or Mathematica, whose parameters are the
// free variables (canonical order) and whose locals are the intermediate values (dependency
// order). The drivers of CodeGenerator fix the order of the parts; each class here only spells
// them.
//
//   AlgebraCodeGenerator              the texts every system shares: names through the
//   |                                 procedure's table, value parameters only, the return
//   |- MapleCodeGenerator             proc( ... ) local ...; ... end;
//   |- MupadCodeGenerator             Maple's form with begin and end_proc;
//   |- DeriveCodeGenerator            locals as extra arguments with default 0, then Prog(
//   |- MaximaCodeGenerator            name( ... ) := ( ..., result )
//   |- NSpireCodeGenerator            define ...) = Func or Prgm, ":"-prefixed statements
//   |- MathematicaCodeGenerator       Module[ {locals}, ... ]
//      |- MathematicaDynamicModuleCodeGenerator   the state of a Mathematica app
//
// Every name a procedure writes passes through one AlgebraIdentifiers table of the system
// (engine/core/CodeGenerator.h): a document's variable spelled like a protected symbol of the
// system is written with the system's suffix, alike in every line of the procedure. The names
// are claimed before anything is printed, so a renamed one never takes a name the document uses.
//
// Expression texts come from the nodes' own printers in the system's syntax: flag 1 (subscripts
// where the system has them) for a whole measurement printed alone, flag 0 inside a procedure.
// The writer's level stays 0; body lines carry the body indent IND.

#include "output/codegen/CodeGenerator.h"

class KRReal;
class RVIntermediateVariable;

class AlgebraCodeGenerator : public CodeGenerator
{
public:
    // The spelling of a node and the definition line of an intermediate value in one system.
    using NodeText = std::wstring (RValue::*)(int);
    using DefinitionText = std::wstring (RVIntermediateVariable::*)();

    // Spells every name through the given table instead of its own from now on: an app's
    // generators share the model's names, so a variable reads alike in every text of the app.
    // The table must have been made for this system (MathematicaIdentifiers) and outlive the
    // generator.
    void ShareNames(AlgebraIdentifiers& shared) { names_ = &shared; }

    // --- CodeGenerator ---
    // The elements in the system's own spelling (a name the table renamed stays renamed).
    std::wstring ListText(const SymScalarList& list) override;
    // The value parameters; outputs are never parameters of a procedure in these systems.
    void WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w) override;
    std::wstring ExpressionText(const SymScalar& scalar) override;
    void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                IndentWriter& w) override;
    void WriteReturn(const std::wstring& name, const SymScalar& scalar, IndentWriter& w) override;
    void WriteVectorReturn(const std::wstring& name, const SymVector& vector, IndentWriter& w) override;
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;

protected:
    AlgebraCodeGenerator(Syntax syntax, NodeText nodeText, DefinitionText definitionText, AlgebraIdentifiers names);

    // The node's text in the system (flag 0 inside a procedure), its names through the table.
    std::wstring Text(const SymScalar& scalar, int flag = 0);
    // The vector's coordinates between the system's list brackets, separated by ",".
    std::wstring VectorText(const SymVector& vector);
    // The intermediate value's definition line (name, the system's separator, definition).
    std::wstring DefinitionLine(const SymScalar& intermediate);
    // A caller's procedure name, through the table like every other name.
    std::wstring ProcedureName(const std::wstring& name);
    // The closing lines around a returned text (a measurement, a vector, the list of outputs).
    virtual void WriteReturnText(const std::wstring& returned, IndentWriter& w) = 0;

    // An opening that wrote the start of a parameter list without closing it marks it open; the
    // last value parameter closes it, and the body's start closes a list no parameter closed
    // (a vector procedure without parameters).
    void MarkParameterListOpen(bool open) { parameterListOpen_ = open; }
    void ParameterWritten(bool isLast);
    void CloseParameterList(IndentWriter& w);
    // What closes an empty parameter list: the text the opening writes when it has none.
    virtual std::wstring EmptyParameterListEnd() { return L")"; }
    // How many value parameters this procedure wrote so far.
    int ParametersWritten() const { return parametersWritten_; }
    // Starts the count for the procedure an opening begins.
    void ProcedureOpened() { parametersWritten_ = 0; }

    void VariablesCollected(const SymScalarList& results, const SymScalarList& parameters,
                            const SymScalarList& intermediates) override;

private:
    Syntax syntax_;
    NodeText nodeText_;
    DefinitionText definitionText_;
    AlgebraIdentifiers ownNames_;
    AlgebraIdentifiers* names_ = &ownNames_;
    bool parameterListOpen_ = false;
    int parametersWritten_ = 0;
};

class MapleCodeGenerator : public AlgebraCodeGenerator
{
public:
    MapleCodeGenerator();

    void WriteDeclarations(const SymScalarList& list, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;

protected:
    MapleCodeGenerator(Syntax syntax, NodeText nodeText, DefinitionText definitionText, AlgebraIdentifiers names);
    void WriteReturnText(const std::wstring& returned, IndentWriter& w) override;
    virtual std::wstring EndLine() { return L"end;"; }
};

// Maple's procedure with a "begin " line after the locals and "end_proc;" at the end.
class MupadCodeGenerator : public MapleCodeGenerator
{
public:
    MupadCodeGenerator();

    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;

protected:
    std::wstring EndLine() override { return L"end_proc;"; }
};

class DeriveCodeGenerator : public AlgebraCodeGenerator
{
public:
    DeriveCodeGenerator();

    void WriteDeclarations(const SymScalarList& list, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;

protected:
    void WriteReturnText(const std::wstring& returned, IndentWriter& w) override;
};

class MaximaCodeGenerator : public AlgebraCodeGenerator
{
public:
    MaximaCodeGenerator();

    // Maxima declares nothing: the statements of the body assign the intermediate values.
    void WriteDeclarations(const SymScalarList&, IndentWriter&) override {}
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;

protected:
    void WriteReturnText(const std::wstring& returned, IndentWriter& w) override;
    std::wstring EmptyParameterListEnd() override { return L") := ("; }
};

// A scalar becomes a function (") = Func" ... ":EndFunc"), a vector a program (") = Prgm" ...
// ":EndPrgm"); neither end is followed by a line break.
class NSpireCodeGenerator : public AlgebraCodeGenerator
{
public:
    NSpireCodeGenerator();

    void WriteDeclarations(const SymScalarList& list, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                IndentWriter& w) override;
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;

protected:
    void WriteReturnText(const std::wstring& returned, IndentWriter& w) override;
};

// The names table of Mathematica texts: its protected symbols and the form that spells a name
// as a Mathematica symbol ("_" as "$").
AlgebraIdentifiers MathematicaIdentifiers();

// An anonymous Mathematica procedure is a bare Module; a named one (no export asks for it) is a
// definition of the name with one pattern per parameter.
class MathematicaCodeGenerator : public AlgebraCodeGenerator
{
public:
    MathematicaCodeGenerator();

    // Written in front of the "]" that closes the Module.
    std::wstring closingIndent = L"    ";

    void WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w) override;
    // Mathematica declares its locals in the Module's list instead.
    void WriteDeclarations(const SymScalarList&, IndentWriter&) override {}
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    wchar_t ListOpenChar() override { return L'{'; }
    wchar_t ListCloseChar() override { return L'}'; }
    std::wstring ListEndText() override { return L"},"; }
    // One variable of the Module's list: the last closes the list with "},".
    virtual void WriteModuleVariable(const SymScalar& variable, IndentWriter& w, bool isLast);

protected:
    void WriteReturnText(const std::wstring& returned, IndentWriter& w) override;
    std::wstring EmptyParameterListEnd() override { return L"]:="; }

private:
    bool openingNamed_ = false;
};

// The state of a generated Mathematica app: the variable list of its DynamicModule (every free
// variable at its current value, then the intermediate values, then the computed outputs) and
// one "Dynamic@" assignment per intermediate value and per computed output that is one, so that
// Mathematica recomputes them whenever a variable of the module changes. The app writer opens
// the list ("Panel@DynamicModule[ {") and goes on after the assignments.
class MathematicaDynamicModuleCodeGenerator : public MathematicaCodeGenerator
{
public:
    void WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteModuleVariable(const SymScalar& variable, IndentWriter& w, bool isLast) override;

    // A number as Mathematica reads it: 15 significant digits, "0.0" below 1e-12 in magnitude,
    // a power of ten as "*^" (Mathematica reads "1e-05" as 1 times e minus 5), and its own words
    // for the infinities and the indeterminate value.
    static std::wstring NumberText(const KRReal& value);

private:
    // Without computed outputs the last free variable closes the list: it waits here until the
    // body's start knows whether anything follows it.
    SymScalar pendingVariable_{static_cast<RValue*>(nullptr)};
};
