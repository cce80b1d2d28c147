#pragma once

// A code generator and factory double: every generator writes its target and the name it was
// asked for, so a test sees which generator a call used and with what.

#include "engine/core/CodeGenerator.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"

#include <memory>
#include <string>
#include <vector>

namespace testcodegen
{
inline std::wstring TargetName(Syntax target)
{
    switch (target)
    {
    case Syntax::Engine: return L"Engine";
    case Syntax::Mathematica: return L"Mathematica";
    case Syntax::Java: return L"Java";
    case Syntax::C: return L"C";
    case Syntax::CSharp: return L"CSharp";
    case Syntax::VB: return L"VB";
    case Syntax::VBA: return L"VBA";
    case Syntax::Lua: return L"Lua";
    case Syntax::JavaScript: return L"JavaScript";
    case Syntax::ActionScript: return L"ActionScript";
    case Syntax::Matlab: return L"Matlab";
    case Syntax::Maple: return L"Maple";
    case Syntax::MuPAD: return L"MuPAD";
    case Syntax::Derive: return L"Derive";
    case Syntax::Maxima: return L"Maxima";
    case Syntax::NSpire: return L"NSpire";
    case Syntax::Cpp: return L"Cpp";
    }
    return L"?";
}

class TestGenerator : public AbstractCodeGenerator
{
public:
    explicit TestGenerator(Syntax target) : target_(target) {}

    int WriteScalarFunction(const std::wstring& name, const SymScalar& scalar, IndentWriter& writer) override
    {
        SymScalar copy = scalar;
        writer.AppendRaw(L"program " + TargetName(target_) + L" '" + name + L"' " + copy.AsString(15));
        return 0;
    }
    int WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& writer) override
    {
        SymVector copy = vector;
        writer.AppendRaw(L"vector program " + TargetName(target_) + L" '" + name + L"' " + copy.AsString(15));
        return 0;
    }
    std::wstring ExportScalarFunction(const std::wstring& name, const SymScalar& scalar) override
    {
        SymScalar copy = scalar;
        return L"function " + TargetName(target_) + (prefix_ ? L"+math" : L"") + L" '" + name + L"' " +
               copy.AsString(15);
    }
    std::wstring ExportVectorFunction(const std::wstring& name, const SymVector& vector) override
    {
        SymVector copy = vector;
        return L"vector function " + TargetName(target_) + (prefix_ ? L"+math" : L"") + L" '" + name + L"' " +
               copy.AsString(15);
    }
    void SetMathLibraryPrefix(bool prefix) override { prefix_ = prefix; }

    std::wstring UnaryFunctionName(UnaryRValue&) override { return L""; }
    bool HasHyperbolic() override { return true; }
    bool HasInverseHyperbolic() override { return false; }
    bool HasArcSinArcCos() override { return true; }
    std::wstring SignText(const std::wstring&) override { return L""; }
    std::wstring Atan2Call(const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring Atan2Name() override { return L""; }
    std::wstring AbsName() override { return L""; }
    std::wstring PowerCall(const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring PiText() override { return L""; }
    std::wstring AssignmentOperator() override { return L"="; }
    std::wstring EqualityOperator() override { return L"=="; }
    std::wstring OrOperator() override { return L"||"; }
    std::wstring AndOperator() override { return L"&&"; }
    std::wstring NotOperator() override { return L"!"; }
    std::wstring SelectPrefix(const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring PiecewiseText(PiecewiseRValue&) override { return L""; }
    std::wstring ZeroTestSelect(const std::wstring&, const std::wstring&, const std::wstring&) override { return L""; }
    std::wstring FunctionApplicationText(FunctionApplication&) override { return L""; }
    std::wstring IntegralText(IntegralRValue&) override { return L""; }
    std::wstring SumText(UnevaluatedSumRValue&) override { return L""; }
    int WriteAuxiliaryFunction(const std::wstring&, const SymScalar&, const SymScalar&, IndentWriter&) override
    {
        return 0;
    }
    std::wstring WriteODEFunction(ODEListRValue&, const std::wstring&, const std::wstring&,
                                  const std::wstring&) override
    {
        return L"";
    }

private:
    Syntax target_;
    bool prefix_ = false;
};

class TestGeneratorFactory : public CodeGeneratorFactory
{
public:
    std::unique_ptr<AbstractCodeGenerator> Make(Syntax target) override
    {
        made.push_back(target);
        return std::make_unique<TestGenerator>(target);
    }
    std::vector<Syntax> made;
};

// Registers a factory double for one scope.
struct ScopedGeneratorFactory
{
    ScopedGeneratorFactory() { RegisterCodeGeneratorFactory(&factory); }
    ~ScopedGeneratorFactory() { RegisterCodeGeneratorFactory(nullptr); }
    TestGeneratorFactory factory;
};
} // namespace testcodegen
