#pragma once

// The Visual Basic targets: VB.NET (VBCodeGenerator) and Visual Basic for Applications
// (VBACodeGenerator). Expressions print as in the C family; statements, declarations, heads,
// loops and conditionals are VB's: every value a Double, Function/Sub ... End Function/End Sub,
// "Dim" locals, "If ... Then ... End If", "For ... Next", and "Iif(" for conditional values.
// VBA lacks some of VB.NET's expressions: no Math class, powers with "^", no hyperbolic or
// arcsine names (the nodes' formulas), no ceiling and no two-argument arctangent (a helper
// function written once in front of the text).

#include "output/codegen/CFamilyGenerators.h"

class VBCodeGenerator : public CCodeGenerator
{
public:
    VBCodeGenerator();

    std::wstring IndexOpen() override { return L"("; }
    std::wstring IndexClose() override { return L")"; }
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                IndentWriter& w) override;
    std::wstring PiText() override { return L"Math.Pi"; }
    std::wstring EqualityOperator() override { return L"="; }
    std::wstring OrOperator() override { return L"Or"; }
    std::wstring AndOperator() override { return L"And"; }
    std::wstring NotOperator() override { return L"Not"; }
    std::wstring Atan2Name() override { return L"Math.Atan2"; }
    std::wstring PowerName() override { return L"Math.Pow"; }
    std::wstring AbsName() override { return L"Math.Abs"; }
    std::wstring SelectPrefix(const std::wstring& condition, const std::wstring& value) override;
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    std::wstring ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                const std::wstring& generalValue) override;
    std::wstring SignText(const std::wstring& operand) override;
    std::wstring PiecewiseText(PiecewiseRValue& node) override;
    std::wstring OutParameterName(const std::wstring& output) override { return output + L"_"; }
    void WriteStatement(const std::wstring& left, const std::wstring& right, IndentWriter& w) override;
    void BeginForLoop(const std::wstring& variable, const std::wstring& first, const std::wstring& last,
                      const std::wstring& step, IndentWriter& w) override;
    void EndForLoop(const std::wstring& variable, IndentWriter& w) override;
    void BeginIf(const std::wstring& condition, IndentWriter& w) override;
    void WriteElse(IndentWriter& w) override;
    void EndIf(IndentWriter& w) override;
    void DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w) override;
    void DeclareLocal(const std::wstring& name, IndentWriter& w) override;
    void DeclarePrototype(const std::wstring&, const std::wstring&) override {}
    void WriteReturnAndClose(const std::wstring& functionName, const std::wstring& expression, IndentWriter& w) override;
    void WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                              const std::wstring& stateArrayName, const std::wstring& timeText,
                              IndentWriter& w) override;
    void WriteBlockOpen(IndentWriter&) override {}
    void WriteBlockClose(IndentWriter& w) override;

protected:
    // The VBA flag of the nodes' function names.
    virtual bool IsVBA() const { return false; }
    std::wstring PlusInfinity() override { return L"Double.PositiveInfinity"; }
    std::wstring MinusInfinity() override { return L"Double.NegativeInfinity"; }
    std::wstring NotANumber() override { return L"Double.NaN"; }
};

class VBACodeGenerator : public VBCodeGenerator
{
public:
    VBACodeGenerator();

    std::wstring PiText() override { return L"3.1415926535897932"; }
    std::wstring Atan2Name() override { return L"atan2"; }
    std::wstring PowerName() override { return L"pow"; }
    std::wstring AbsName() override { return L"abs"; }
    bool HasHyperbolic() override { return false; }
    bool HasArcSinArcCos() override { return false; }
    std::wstring SignText(const std::wstring& operand) override;
    // The quadrant-correct helper function (written once in front of the text) applied to
    // y and x: Atn(y/x) alone is wrong for x < 0 and divides by zero at x = 0.
    std::wstring Atan2Call(const std::wstring& y, const std::wstring& x) override;
    std::wstring PowerCall(const std::wstring& base, const std::wstring& exponent) override;
    // VBA has no ceiling: the node writes -Int(-(x)).
    bool HasCeiling() override { return false; }

protected:
    bool IsVBA() const override { return true; }
    // VBA has no names for the infinities and not-a-number: overflowing and undefined
    // expressions stand for them.
    std::wstring PlusInfinity() override { return L"(1E+308*10)"; }
    std::wstring MinusInfinity() override { return L"(-1E+308*10)"; }
    std::wstring NotANumber() override { return L"(0/0)"; }

private:
    bool atan2Written_ = false;
};
