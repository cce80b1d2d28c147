#pragma once

// The Matlab target: a measurement as a function file. The head names the results
// ("function [f_out] = f(x ,y )"); nothing is declared and the function ends with its last
// assignment. Arrays are indexed with parentheses from 1. Conditional values are arithmetic
// (a condition is 0 or 1), nested so that an alternative counts only when every condition
// before it fails. The helper functions a measurement needs (sums, integrals, user functions)
// follow the main function, since a function file runs its first function; they return their
// value in "r" and use Matlab's "for ... end" and "if ... else ... end".
//
// Only syntax that Matlab and GNU Octave both read is written: "~" for not, no "!", "#",
// "endfunction" or "++".

#include "output/codegen/CFamilyGenerators.h"

class SymVector;

class MatlabCodeGenerator : public CCodeGenerator
{
public:
    MatlabCodeGenerator();

    // --- the drivers ---
    // The scalar as the intermediate value N + "_out", returned by the function.
    int WriteScalarFunction(const std::wstring& name, const SymScalar& scalar, IndentWriter& w) override;
    // The two outputs N + "_x" and N + "_y" as the function's results.
    int WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& w) override;
    void WriteFunctionHead(const std::wstring& name, const SymScalarList& outputs, const SymScalarList& parameters,
                           const SymScalarList& intermediates, IndentWriter& w, int form) override;
    std::wstring WriteODEFunction(ODEListRValue& list, const std::wstring& functionName,
                                  const std::wstring& derivativeArrayName,
                                  const std::wstring& stateArrayName) override;

    // --- the writers of the drivers ---
    void WriteHeadOutputs(const SymScalarList& outputs, IndentWriter& w);
    void WriteHeadParameters(const SymScalarList& parameters, IndentWriter& w);
    void WriteHeadParameter(const SymScalar& parameter, IndentWriter& w, bool isLast);
    void WriteConstant(const std::wstring& name, const std::wstring& value, IndentWriter& w);
    // The free variable as a constant with its current value (8 significant digits).
    void DeclareValuedConstant(const SymScalar& variable, IndentWriter& w);
    // One row, indented one level: the array name + "=[" + the intermediate values of the
    // list joined by the separator + "];".
    void WriteResultRow(const std::wstring& arrayName, const SymScalarList& list, const std::wstring& separator,
                        IndentWriter& w);

    // --- overrides ---
    std::wstring IndexOpen() override { return L"("; }
    std::wstring IndexClose() override { return L")"; }
    int IndexBase() override { return 1; }
    void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast) override;
    void WriteFunctionBodyStart(const SymScalarList&, const SymScalarList&, IndentWriter&) override {}
    void WriteProcedureBodyStart(const SymScalarList&, const SymScalarList&, IndentWriter&) override {}
    void WriteVectorReturn(const std::wstring& name, const SymVector& vector, IndentWriter& w) override;
    void WriteReturn(const std::wstring& name, const SymScalar& scalar, IndentWriter& w) override;
    std::wstring PowerName() override { return L"power"; }
    std::wstring AbsName() override { return L"abs"; }
    std::wstring NotOperator() override { return L"~"; }
    std::wstring SelectPrefix(const std::wstring& condition, const std::wstring& value) override;
    std::wstring PiecewiseText(PiecewiseRValue& node) override;
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    std::wstring ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                const std::wstring& generalValue) override;
    bool HasInverseHyperbolic() override { return true; }
    std::wstring SignText(const std::wstring& operand) override;
    std::wstring OutParameterName(const std::wstring& output) override { return output + L"_"; }
    // A helper function's local with its value: Matlab needs the assignment, not a declaration.
    void DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w) override;
    void DeclareLocal(const std::wstring&, IndentWriter&) override {}
    void DeclarePrototype(const std::wstring&, const std::wstring&) override {}
    void BeginForLoop(const std::wstring& variable, const std::wstring& first, const std::wstring& last,
                      const std::wstring& step, IndentWriter& w) override;
    void EndForLoop(const std::wstring& variable, IndentWriter& w) override;
    void BeginIf(const std::wstring& condition, IndentWriter& w) override;
    void WriteElse(IndentWriter& w) override;
    void EndIf(IndentWriter& w) override;
    // A helper function's return: its value into "r".
    void WriteReturnAndClose(const std::wstring& functionName, const std::wstring& expression, IndentWriter& w) override;
    void WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                              const std::wstring& stateArrayName, const std::wstring& timeText,
                              IndentWriter& w) override;
    void WriteBlockOpen(IndentWriter&) override {}
    void WriteBlockClose(IndentWriter&) override {}

protected:
    // The main function first, the helper functions after it.
    std::wstring WithAuxiliaryText(IndentWriter& w) override;
    std::wstring PlusInfinity() override { return L"Inf"; }
    std::wstring MinusInfinity() override { return L"-Inf"; }
    std::wstring NotANumber() override { return L"NaN"; }
};
