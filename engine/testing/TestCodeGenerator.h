#pragma once

// A code generator and factory double: every generator writes its target and the name it was
// asked for, so a test sees which generator a call used and with what.

#include "engine/core/CodeGenerator.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"

#include <memory>
#include <string>
#include <vector>

namespace testcodegen
{
inline std::wstring TargetName(CodeTarget target)
{
    static const wchar_t* const names[] = {L"C",          L"Java",         L"CSharp",      L"Lua",   L"VB",
                                           L"VBA",        L"JavaScript",   L"ActionScript", L"Matlab", L"Mathematica",
                                           L"Maple",      L"MuPAD",        L"Derive",      L"Maxima", L"NSpire"};
    return names[static_cast<int>(target)];
}

class TestGenerator : public CodeGenerator
{
public:
    explicit TestGenerator(CodeTarget target) : target_(target) {}

    void WriteProgram(const std::wstring&, const SymScalar&, IndentWriter&) override {}
    std::wstring ProgramText(const std::wstring& name, const SymScalar& scalar) override
    {
        SymScalar copy = scalar;
        return L"program " + TargetName(target_) + L" '" + name + L"' " + copy.AsString(15);
    }
    void FunctionText(std::wstring& out, const std::wstring& name, const SymScalar& scalar) override
    {
        SymScalar copy = scalar;
        out = L"function " + TargetName(target_) + (prefix_ ? L"+math" : L"") + L" '" + name + L"' " +
              copy.AsString(15);
    }
    void SetMathLibraryPrefix(bool prefix) override { prefix_ = prefix; }
    std::wstring VectorProgramText(const std::wstring& name, const SymVector& vector) override
    {
        SymVector copy = vector;
        return L"vector program " + TargetName(target_) + L" '" + name + L"' " + copy.AsString(15);
    }
    std::wstring ExportVector(const std::wstring& name, const SymVector& vector) override
    {
        SymVector copy = vector;
        return L"vector function " + TargetName(target_) + (prefix_ ? L"+math" : L"") + L" '" + name + L"' " +
               copy.AsString(15);
    }

    std::wstring UnaryFunctionName(UnaryRValue&) override { return L""; }
    bool HasHyperbolic() override { return true; }
    bool HasInverseHyperbolic() override { return false; }
    bool HasArcSinArcCos() override { return true; }
    std::wstring SignText(const std::wstring&) override { return L""; }
    std::wstring Atan2Text(const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring Atan2Name() override { return L""; }
    std::wstring AbsName() override { return L""; }
    std::wstring PowerText(const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring PiText() override { return L""; }
    std::wstring AssignmentText() override { return L"="; }
    std::wstring OrOperatorText() override { return L"||"; }
    std::wstring AndOperatorText() override { return L"&&"; }
    std::wstring NotOperatorText() override { return L"!"; }
    std::wstring PieceText(const std::wstring&, const std::wstring&) override { return L""; }
    void PiecewiseText(PiecewiseRValue&, std::wstring&) override {}
    std::wstring IfZeroText(const std::wstring&, const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring FunctionApplicationText(FunctionApplication&) override { return L""; }
    void WriteIntegral(std::wstring&, IntegralRValue&) override {}
    void WriteSum(std::wstring&, UnevaluatedSumRValue&) override {}
    std::wstring FunctionExportText(const std::wstring&, const SymScalar&, const SymScalar&,
                                    std::vector<std::wstring>&) override
    {
        return L"";
    }
    std::wstring ODEFunctionText(ODEListRValue&, const std::wstring&, const std::wstring&,
                                 const std::wstring&) override
    {
        return L"";
    }
    SymScalar ODEEquations(ODEListRValue&) override { return SymScalar(0); }

private:
    CodeTarget target_;
    bool prefix_ = false;
};

class TestGeneratorFactory : public CodeGeneratorFactory
{
public:
    std::unique_ptr<CodeGenerator> Make(CodeTarget target) override
    {
        made.push_back(target);
        return std::make_unique<TestGenerator>(target);
    }
    std::vector<CodeTarget> made;
};

// Registers a factory double for one scope.
struct ScopedGeneratorFactory
{
    ScopedGeneratorFactory() { RegisterCodeGeneratorFactory(&factory); }
    ~ScopedGeneratorFactory() { RegisterCodeGeneratorFactory(nullptr); }
    TestGeneratorFactory factory;
};
} // namespace testcodegen
