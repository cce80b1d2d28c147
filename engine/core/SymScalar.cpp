#include "engine/core/SymScalar.h"

#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Unfinished.h"
#include "engine/core/WideString.h"

#include <charconv>

namespace
{
std::wstring NumberInSymScalar(long long value)
{
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::wstring(digits, result.ptr);
}

// A program with an empty name in a computer-algebra syntax, for an expression that holds
// intermediate variables; otherwise the node's own text with subscript form 1.
std::wstring AlgebraText(const SymScalar& scalar, Syntax target, std::wstring (RValue::*print)(int))
{
    RValue* node = scalar.Node();
    if (!node)
        return std::wstring();
    if (!scalar.ContainsType(RVType::IntermediateVariable))
        return (node->*print)(1);
    IndentWriter writer;
    MakeCodeGenerator(target)->WriteScalarFunction(std::wstring(), scalar, writer);
    return writer.Text();
}

// The export of the expression under that name, from a generator made for this call.
std::wstring FunctionText(const SymScalar& scalar, Syntax target, const std::wstring& name)
{
    if (!scalar.Node())
        return std::wstring();
    std::unique_ptr<AbstractCodeGenerator> generator = MakeCodeGenerator(target);
    if (target == Syntax::Lua)
        generator->SetMathLibraryPrefix(true);
    return generator->ExportScalarFunction(name, scalar);
}
}

// ---------------------------------------------------------------------------------------
// Construction, assignment, destruction

SymScalar::SymScalar() : node_(new RVInteger(0)), cachedValue_(0)
{
}

SymScalar::SymScalar(int n) : node_(new RVInteger(n)), cachedValue_(n)
{
}

SymScalar::SymScalar(const KRReal& x) : node_(new RVReal(x)), cachedValue_(x)
{
}

SymScalar::SymScalar(double x) : SymScalar(KRReal(x))
{
}

SymScalar::SymScalar(RValue* node) : node_(node)
{
    if (node)
        cachedValue_ = node->NumericValue();
}

SymScalar::SymScalar(RValue* node, const KRReal& value) : node_(node), cachedValue_(value)
{
}

SymScalar::SymScalar(const SymScalar& other)
    : SymExpressionObject(other), node_(other.node_), cachedValue_(other.cachedValue_)
{
}

SymScalar& SymScalar::operator=(const SymScalar& other)
{
    if (node_ != other.node_)
    {
        // `other` may live inside the node released below: read it first.
        KRReal value = other.cachedValue_;
        node_ = other.node_;
        cachedValue_ = value;
    }
    else if (node_)
    {
        cachedValue_ = other.cachedValue_;
    }
    return *this;
}

SymScalar::SymScalar(SymScalar&& other) noexcept
    : SymExpressionObject(other), node_(std::move(other.node_)), cachedValue_(other.cachedValue_)
{
}

SymScalar& SymScalar::operator=(SymScalar&& other) noexcept
{
    // As the copy: `other` may live inside the node released below, so it is read first, and
    // a handle without a node keeps its value.
    if (node_ != other.node_)
    {
        KRReal value = other.cachedValue_;
        node_ = std::move(other.node_);
        cachedValue_ = value;
    }
    else if (node_)
    {
        cachedValue_ = other.cachedValue_;
    }
    return *this;
}

SymScalar::~SymScalar() = default;

void SymScalar::SetValue(const KRReal& value)
{
    cachedValue_ = value;
    if (node_)
        node_->SetValue(value);
}

void SymScalar::OfferValue(const KRReal& value)
{
    cachedValue_ = value;
    if (node_)
        node_->OfferValue(value);
}

// ---------------------------------------------------------------------------------------
// Texts

std::wstring SymScalar::AsString(int numberFormat)
{
    return node_ ? node_->AsString(numberFormat) : std::wstring();
}

std::wstring SymScalar::AsMathMLContent(const MathMLOptions* options)
{
    return node_ ? node_->AsMathMLContent(options) : std::wstring();
}

std::wstring SymScalar::AsMathMLContentList(const std::wstring& text, const MathMLOptions* options)
{
    if (!node_)
        return text;
    SymScalarList intermediates;
    IntermediateVarList(intermediates);
    if (intermediates.IsEmpty())
        return text;
    std::wstring content = text;
    for (SymScalar& intermediate : intermediates)
    {
        RValue* node = intermediate.Node();
        SymScalar* variable = node->IntermediateVariableRef();
        SymScalar* definition = node->IntermediateDefinitionRef();
        if (!variable || !definition)
            continue;
        content += MathMLApply(XmlEmptyElement(L"eq") + variable->AsMathMLContent(options) +
                               definition->AsMathMLContent(options));
    }
    return XmlElement(L"list", content);
}

std::wstring SymScalar::AsMathematica()
{
    return AlgebraText(*this, Syntax::Mathematica, &RValue::AsMathematica);
}

std::wstring SymScalar::AsMaple()
{
    return AlgebraText(*this, Syntax::Maple, &RValue::AsMaple);
}

std::wstring SymScalar::AsMuPAD()
{
    return AlgebraText(*this, Syntax::MuPAD, &RValue::AsMuPAD);
}

std::wstring SymScalar::AsDerive()
{
    return AlgebraText(*this, Syntax::Derive, &RValue::AsDerive);
}

std::wstring SymScalar::AsMaxima()
{
    return AlgebraText(*this, Syntax::Maxima, &RValue::AsMaxima);
}

std::wstring SymScalar::AsNSpire()
{
    return AlgebraText(*this, Syntax::NSpire, &RValue::AsNSpire);
}

std::wstring SymScalar::AsC(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::C, functionName);
}

std::wstring SymScalar::AsC()
{
    return AsC(std::wstring());
}

std::wstring SymScalar::AsJava(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::Java, functionName);
}

std::wstring SymScalar::AsJava()
{
    return AsJava(std::wstring());
}

std::wstring SymScalar::AsCSharp(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::CSharp, functionName);
}

std::wstring SymScalar::AsLua(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::Lua, functionName);
}

std::wstring SymScalar::AsVB(const std::wstring& functionName, int vba)
{
    return FunctionText(*this, vba == 1 ? Syntax::VBA : Syntax::VB, functionName);
}

std::wstring SymScalar::AsJavaScript(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::JavaScript, functionName);
}

std::wstring SymScalar::AsActionScript(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::ActionScript, functionName);
}

std::wstring SymScalar::AsMatlab(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::Matlab, functionName);
}

std::wstring SymScalar::AsCpp(const std::wstring& functionName)
{
    return FunctionText(*this, Syntax::Cpp, functionName);
}

std::wstring SymScalar::AsNumberString(int flags) const
{
    if (!node_ || !node_->IsConstant())
        return std::wstring();
    return node_->NumericValue().AsString(flags);
}

// ---------------------------------------------------------------------------------------
// Conversions and copies

SymExpression SymScalar::EvaluateAsExpression()
{
    if (!node_)
        return SymExpression(*this);
    return SymExpression(node_->Evaluate());
}

SymExpression SymScalar::NumericValueAsExpression()
{
    if (!node_)
        return SymExpression(*this);
    return SymExpression(SymScalar(new RVReal(node_->NumericValue())));
}

SymScalar SymScalar::AsScalar()
{
    return *this;
}

SymExpressionObject* SymScalar::Clone() const
{
    return new SymScalar(*this);
}

void SymScalar::MakeUnique()
{
    if (!node_)
        return;
    RValue* copy = node_->Clone();
    if (!copy || copy == node_.Get())
        return;
    node_.Reset(copy);
}

bool SymScalar::DeepCopy()
{
    if (!node_)
        return true;
    RefCountHandle<KRBufObject> buffer;
    try
    {
        buffer = SymExpression(*this).WriteToBuffer();
    }
    catch (const AlgebraException&)
    {
        // Too deep for the form: reported below as a graph that cannot be read back.
    }
    SymExpression copy;
    RValue* fresh = nullptr;
    if (buffer && copy.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength())) &&
        copy.Object() && copy.Object()->Kind() == SymKind::Scalar)
        fresh = static_cast<SymScalar*>(copy.Object())->Node();
    bool copied = fresh != nullptr;
    if (!copied)
        fresh = new RVError();
    node_.Reset(fresh);
    return copied;
}

// ---------------------------------------------------------------------------------------
// Serialisation

void SymScalar::Write(KRWriteFile& file)
{
    file.WriteInt32(cachedValue_.kind);
    file.WriteDouble(cachedValue_.value);
    file.WriteObjectRef(node_.Get());
}

void SymScalar::Read(KRReadFile& file)
{
    std::int32_t kind = file.ReadInt32();
    double value = file.ReadDouble();
    if (kind < KRReal::Finite || kind > KRReal::Indeterminate)
        file.Fail(L"The object data contain the unknown number kind " + NumberInSymScalar(kind) + L".");
    if (file.Failed())
        return;
    cachedValue_.kind = kind;
    cachedValue_.value = value;
    // RValue is the only class of objects in an expression graph.
    RValue* node = static_cast<RValue*>(file.ReadObjectRef());
    node_.Reset(node);
}

void SymScalar::ZeroIndexes()
{
    ZeroIndexesFunctional walk;
    walk.Apply(*this);
}

// ---------------------------------------------------------------------------------------
// Queries

bool SymScalar::IsOne() const
{
    return node_ && node_->IsOne();
}

bool SymScalar::IsZero() const
{
    return node_ && node_->IsZero();
}

bool SymScalar::IsEvenRoot() const
{
    return node_ && node_->IsEvenRoot();
}

void SymScalar::AssignZero()
{
    if (node_)
        node_->AssignZero();
}

void SymScalar::ClearZeroAssignment()
{
    if (node_)
        node_->ClearZeroAssignment();
}

void SymScalar::SplitFraction(SymScalar& numerator, SymScalar& denominator) const
{
    if (!node_)
    {
        numerator = *this;
        denominator = SymScalar(1);
        return;
    }
    // The outputs may be this very handle: keep the node alive while it works.
    SymScalar keep = *this;
    keep.node_->SplitFraction(numerator, denominator, true);
}

bool SymScalar::IsRootOfNegative() const
{
    if (!node_ || node_->TypeCode() != RVType::Power)
        return false;
    SymScalar exponent = node_->GetOperand2();
    if (!exponent.node_ || !(exponent.node_->IsOneHalf() || exponent.node_->IsMinusOneHalf()))
        return false;
    return node_->GetOperand1().CachedValue() < KRReal(0);
}

// ---------------------------------------------------------------------------------------
// Walks and comparison

void SymScalar::Traverse(SymScalarFunctional& functional)
{
    CheckAlgebraCancel();
    if (!node_)
        return;
    // A functional whose own Apply recurses through here counts one level per node, as the
    // walk families do.
    NestingGuard level;
    node_->Traverse(functional);
}

Order SymScalar::Compare(const SymScalar& other, SymScalarComparison& comparison) const
{
    if (!node_)
        return other.node_ ? Order::Before : Order::Equal;
    if (!other.node_)
        return Order::After;
    // The comparison of two nodes recurses through here, one level per operand.
    NestingGuard level;
    return node_->CompareWith(other.node_.Get(), comparison);
}

bool SymScalar::ContainsType(int typeCode) const
{
    ContainsTypeFunctional search(typeCode);
    SymScalar root = *this;
    search.Apply(root);
    return search.Found();
}
