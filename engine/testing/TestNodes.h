#pragma once

// Small node classes for the tests of the node base, the handle, the holders and the walks:
// a leaf with a value and a node with two operands that sums them. Their type codes lie
// outside the real table unless a test gives them one, so RValueFactory never makes them;
// TestNodeFactory does.

#include "engine/core/RValue.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/SymScalarFunctional.h"

#include <string>
#include <vector>

namespace testnodes
{
constexpr int kLeafCode = 101;
constexpr int kPairCode = 102;

class TestLeaf : public RValue
{
public:
    explicit TestLeaf(double value = 0.0, std::wstring name = L"a", int code = kLeafCode, int* destroyed = nullptr)
        : value_(value), name_(std::move(name)), code_(code), destroyed_(destroyed)
    {
    }
    ~TestLeaf() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    KRReal NumericValue() override { return KRReal(value_); }
    void Refresh() override
    {
        ++refreshes;
        RValue::Refresh();
    }
    // Its name; in a computer-algebra syntax the system, the name and the subscript form.
    void Print(Printer& printer) override
    {
        if (const wchar_t* system = AlgebraSystem(printer.Target()))
            printer.Append(system + (L":" + name_) + L":" + std::to_wstring(printer.Argument()));
        else
            printer.EngineText(*this, name_);
    }
    std::wstring AsMathMLContent(const MathMLOptions*) override { return L"<ci>" + name_ + L"</ci>"; }
    bool IsConstant() override { return constant; }
    void ZeroAttachedIndexes(SymScalarFunctional&) override { ++zeroVisits; }

    void Write(KRWriteFile& file) override
    {
        RValue::Write(file);
        file.WriteDouble(value_);
    }
    void Read(KRReadFile& file) override
    {
        RValue::Read(file);
        value_ = file.ReadDouble();
    }

    int refreshes = 0;
    int zeroVisits = 0;
    bool constant = false;

private:
    static const wchar_t* AlgebraSystem(Syntax syntax)
    {
        switch (syntax)
        {
        case Syntax::Mathematica: return L"Mathematica";
        case Syntax::Maple: return L"Maple";
        case Syntax::MuPAD: return L"MuPAD";
        case Syntax::Derive: return L"Derive";
        case Syntax::Maxima: return L"Maxima";
        case Syntax::NSpire: return L"NSpire";
        default: return nullptr;
        }
    }

    double value_;
    std::wstring name_;
    int code_;
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, code_};
    int* destroyed_;
};

// Two operands; its value is their sum. Refreshes by the stamp protocol, last operand first.
class TestPair : public RValue
{
public:
    TestPair() : TestPair(SymScalar(0), SymScalar(0)) {}
    TestPair(const SymScalar& first, const SymScalar& second, int code = kPairCode, int* destroyed = nullptr)
        : first_(first), second_(second), code_(code), destroyed_(destroyed)
    {
    }
    ~TestPair() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    KRReal NumericValue() override { return first_.CachedValue() + second_.CachedValue(); }
    void Refresh() override
    {
        ++refreshes;
        second_.Node()->RefreshIfStale();
        first_.Node()->RefreshIfStale();
        SetCachedValue(first_.Node()->CachedValue() + second_.Node()->CachedValue());
    }
    void Print(Printer& printer) override
    {
        int format = printer.NumberFormat();
        printer.EngineText(*this, L"(" + first_.AsString(format) + L"+" + second_.AsString(format) + L")");
    }
    void Traverse(SymScalarFunctional& functional) override
    {
        CheckAlgebraCancel();
        functional.Apply(first_);
        CheckAlgebraCancel();
        functional.Apply(second_);
    }
    RValue* Clone() override
    {
        return new TestPair(SymScalar(first_.Node()->Clone(), first_.CachedValue()),
                            SymScalar(second_.Node()->Clone(), second_.CachedValue()), code_);
    }
    SymScalar GetOperand1() override { return first_; }
    SymScalar GetOperand2() override { return second_; }
    SymScalar* GetOperandRef1() override { return &first_; }
    SymScalar* GetOperandRef2() override { return &second_; }
    int OperandCount() override { return 2; }

    void Write(KRWriteFile& file) override
    {
        RValue::Write(file);
        first_.Write(file);
        second_.Write(file);
    }
    void Read(KRReadFile& file) override
    {
        RValue::Read(file);
        first_.Read(file);
        second_.Read(file);
    }

    int refreshes = 0;

private:
    SymScalar first_;
    SymScalar second_;
    int code_;
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, code_};
    int* destroyed_;
};

// An intermediate variable (type code 10): a variable handle and a definition handle; it hands
// its definition to walks that enter definitions.
class TestIntermediate : public RValue
{
public:
    TestIntermediate(const SymScalar& variable, const SymScalar& definition)
        : variable_(variable), definition_(definition)
    {
    }

    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, 10};
    KRReal NumericValue() override { return definition_.CachedValue(); }
    void Print(Printer& printer) override { printer.EngineText(*this, variable_.AsString(printer.NumberFormat())); }
    bool IsAnyVariable() override { return true; }
    void Traverse(SymScalarFunctional& functional) override
    {
        if (!functional.EntersDefinitions())
            return;
        CheckAlgebraCancel();
        functional.Apply(definition_);
    }
    SymScalar* IntermediateDefinitionRef() override { return &definition_; }
    SymScalar* IntermediateVariableRef() override { return &variable_; }

private:
    SymScalar variable_;
    SymScalar definition_;
};

// Makes the test leaves and pairs while a graph is read.
// Orders nodes by their numeric value.
class ValueComparison : public SymScalarComparison
{
public:
    Order Compare(RValue* a, RValue* b) override
    {
        double x = a->NumericValue().value;
        double y = b->NumericValue().value;
        return x == y ? Order::Equal : (x > y ? Order::After : Order::Before);
    }
    SymScalarComparison* Clone() const override { return new ValueComparison(*this); }
};

class TestNodeFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override
    {
        if (typeCode == kLeafCode)
            return new TestLeaf();
        if (typeCode == kPairCode)
            return new TestPair();
        return nullptr;
    }
};

// A cancel hook that always asks to stop, installed for one scope.
class AlwaysCancel : public AlgebraCancel
{
public:
    bool ShouldCancel() const override { return true; }
};

struct ScopedCancel
{
    ScopedCancel() { SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new AlwaysCancel())); }
    ~ScopedCancel() { ClearAlgebraCancel(); }
};

// Records every handle it is given, in order, without recursing.
class RecordingFunctional : public SymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override { visited.push_back(handle.Node()); }
    std::vector<RValue*> visited;
};

inline SymScalar Leaf(double value, const wchar_t* name = L"a", int* destroyed = nullptr)
{
    return SymScalar(new TestLeaf(value, name, kLeafCode, destroyed));
}

inline SymScalar Pair(const SymScalar& a, const SymScalar& b, int code = kPairCode, int* destroyed = nullptr)
{
    return SymScalar(new TestPair(a, b, code, destroyed));
}
} // namespace testnodes
