#pragma once

// The Lua target: Lua's statements in place of C's (no types and no semicolons, "local"
// declarations, blocks closed by "end", "for ... do" and "if ... then", several return values
// instead of out-parameters, and the "and"/"or" idiom for conditional values). The app flag
// decides the math names: with it set they carry the "math." prefix; clear, they are the bare
// names (atan2, pow, abs, the C names) a program supplies itself.

#include "output/codegen/CFamilyGenerators.h"

// The words the Lua generator adds to C's: Lua's keywords and the names its texts call.
const std::vector<const wchar_t*>& LuaReservedWords();

class LuaCodeGenerator : public CCodeGenerator
{
public:
    LuaCodeGenerator();

    bool appFlag = true;
    // Declarations without "local": for code with more values than a Lua function may hold as
    // locals. An intermediate value is then declared by its first assignment.
    bool globalDeclarations = false;
    void SetMathLibraryPrefix(bool app) override { appFlag = app; }

    int IndexBase() override { return 1; }
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    // The evaluated form of the definition, worked out on the side: the intermediate value
    // itself, which the caller's document shares, keeps its definition.
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteOutputParameter(const SymScalar&, IndentWriter&, bool) override {}
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                IndentWriter& w) override;
    std::wstring LambdaPrefix(const std::wstring& parameter) override;
    std::wstring LambdaSuffix() override { return L" end"; }
    std::wstring PiText() override { return L"math.pi"; }
    std::wstring OrOperator() override { return L"or"; }
    std::wstring AndOperator() override { return L"and"; }
    std::wstring NotOperator() override { return L"not"; }
    std::wstring Atan2Name() override { return appFlag ? L"math.atan2" : L"atan2"; }
    std::wstring PowerName() override { return appFlag ? L"math.pow" : L"pow"; }
    std::wstring AbsName() override { return appFlag ? L"math.abs" : L"abs"; }
    std::wstring SelectPrefix(const std::wstring& condition, const std::wstring& value) override;
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    std::wstring ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                const std::wstring& generalValue) override;
    std::wstring SignText(const std::wstring& operand) override;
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
    std::wstring ArrayTypeText() override { return L" "; }
    std::wstring ScalarTypeText() override { return L" "; }
    // "function ODEFunction(t, ODEX, ODEY)", closed by "end".
    void WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                              const std::wstring& stateArrayName, const std::wstring& timeText,
                              IndentWriter& w) override;
    void WriteBlockOpen(IndentWriter&) override {}
    void WriteBlockClose(IndentWriter& w) override;

protected:
    // Whether an opening left its parameter list for parameters that have not closed it yet: a
    // procedure with outputs but no parameters would otherwise keep the head "function f(".
    bool parameterListOpen_ = false;
    // Closes a head's parameter list that no parameter closed.
    void CloseOpenParameterList(IndentWriter& w);
    std::wstring PlusInfinity() override { return L"math.huge"; }
    std::wstring MinusInfinity() override { return L"-math.huge"; }
    std::wstring NotANumber() override { return L"(0/0)"; }
};
