#include "engine/core/SymExpression.h"

#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/CharacterSpelling.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/SymVector3D.h"
#include "engine/core/NodeFactory.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Builders.h"

#include <array>
#include <atomic>
#include <cstring>


// ---------------------------------------------------------------------------------------
// SymExpressionObject

std::wstring SymExpressionObject::AsMathMLContentList(const std::wstring& text, const MathMLOptions*)
{
    return text;
}

SymScalar SymExpressionObject::AsScalar()
{
    return SymScalar(0);
}

std::wstring SymExpressionObject::AsLinearText(const ExpressionOutputOptions& options)
{
    const KRMUIObject layout = ToMUI(options);
    return layout ? layout->ToLinearText() : std::wstring();
}

std::wstring SymExpressionObject::ToMathML(bool presentation, bool content, const ExpressionOutputOptions& options)
{
    std::wstring presentationText;
    if (presentation)
    {
        const KRMUIObject layout = ToMUI(options);
        if (layout)
            presentationText = layout->ToMathML();
    }
    std::wstring contentText;
    if (content)
    {
        MathMLOptions markup;
        markup.numberFormat = options.numberFormat;
        markup.variableValues = options.variableValues;
        markup.reserved = 0;
        contentText = AsMathMLContentList(AsMathMLContent(&markup), &markup);
    }
    return AssembleMathMLDocument(presentation ? &presentationText : nullptr, content ? &contentText : nullptr);
}

std::wstring SymExpressionObject::ToTeX(const ExpressionOutputOptions& options, int delimiters)
{
    const KRMUIObject layout = ToMUI(options);
    return AssembleTeXFormula(layout ? layout->ToTeX() : std::wstring(), delimiters);
}

SymVector3D SymExpressionObject::AsVector3D()
{
    return SymVector3D(SymScalar(0), SymScalar(0), SymScalar(0));
}

// ---------------------------------------------------------------------------------------
// The makers of the holder kinds above the kernel

namespace
{
// Indexed by kind; registered once at start-up, before any evaluation thread runs.
std::array<std::atomic<ExpressionObjectMaker>, SymKind::Point + 1>& Makers()
{
    static std::array<std::atomic<ExpressionObjectMaker>, SymKind::Point + 1> makers{};
    return makers;
}

ExpressionObjectMaker RequiredMaker(int kind)
{
    ExpressionObjectMaker maker = Makers()[static_cast<std::size_t>(kind)].load(std::memory_order_acquire);
    if (!maker)
        Unfinished("reading a vector or point expression (no maker registered: the engine was not started)");
    return maker;
}
} // namespace

void RegisterExpressionObjectMaker(int kind, ExpressionObjectMaker maker)
{
    if (kind > SymKind::Scalar && kind <= SymKind::Point)
        Makers()[static_cast<std::size_t>(kind)].store(maker, std::memory_order_release);
}

// ---------------------------------------------------------------------------------------
// SymExpression

SymExpression::SymExpression(const SymExpressionObject& object) : object_(object.Clone())
{
}

SymExpression::SymExpression(const SymExpression& other)
    : object_(other.object_ ? other.object_->Clone() : nullptr)
{
}

SymExpression& SymExpression::operator=(const SymExpression& other)
{
    // Clone before deleting: assigning a holder to itself keeps an equal object and frees
    // the old one, and a failed clone leaves this holder as it was.
    SymExpressionObject* copy = other.object_ ? other.object_->Clone() : nullptr;
    delete object_;
    object_ = copy;
    return *this;
}

SymExpression::~SymExpression()
{
    delete object_;
}

void SymExpression::Clear()
{
    delete object_;
    object_ = nullptr;
}

void SymExpression::Adopt(SymExpressionObject* object)
{
    if (object == object_)
        return;
    delete object_;
    object_ = object;
}

std::wstring SymExpression::AsString(int numberFormat) const
{
    return object_ ? object_->AsString(numberFormat) : std::wstring();
}

// ---------------------------------------------------------------------------------------
// The object-graph form

RefCountHandle<KRBufObject> SymExpression::WriteToBuffer() const
{
    KRMemWriteFile file;
    Write(file);
    file.BeginWritePass();
    Write(file);
    return file.GetBuffer();
}

void SymExpression::Write(KRWriteFile& file) const
{
    file.WriteInt32(object_ ? object_->Kind() : SymKind::Empty);
    if (!object_)
        return;
    object_->ZeroIndexes();
    object_->Write(file);
}

bool SymExpression::ReadFromBuffer(const void* buffer, std::size_t length, std::wstring* error)
{
    return ReadBuffer(buffer, length, false, error);
}

bool SymExpression::ReadWholeBuffer(const void* buffer, std::size_t length, std::wstring* error)
{
    return ReadBuffer(buffer, length, true, error);
}

bool SymExpression::ReadBuffer(const void* buffer, std::size_t length, bool whole, std::wstring* error)
{
    Clear();
    KRMemReadFile file(buffer, length, &RequiredNodeFactory());
    if (whole)
        file.SetUnsharedLimit(KRReadFile::kMaxUnsharedObjects);
    try
    {
        if (whole && !file.Failed())
        {
            // The kind word follows the two header words; an unknown kind would read as an
            // empty holder and leave the rest of the block unread.
            std::int32_t kind = 0;
            if (file.RemainingBytes() >= sizeof kind)
                std::memcpy(&kind, static_cast<const std::uint8_t*>(buffer) + 8, sizeof kind);
            if (kind != SymKind::Empty && kind != SymKind::Scalar && kind != SymKind::Vector &&
                kind != SymKind::Point)
                file.Fail(L"The object data hold the unknown expression kind " + std::to_wstring(kind) + L".");
        }
        if (!file.Failed())
            Read(file);
        if (whole && !file.Failed())
        {
            if (file.RemainingBytes() != 0)
                file.Fail(L"The object data end with " + std::to_wstring(file.RemainingBytes()) +
                          L" bytes that belong to no object.");
            else if (!file.AllObjectsRead())
                file.Fail(L"The object data declare more objects than they hold.");
        }
    }
    catch (...)
    {
        Clear();
        throw;
    }
    if (file.Failed())
    {
        // Nothing half-read stays behind: the holder is empty.
        Clear();
        if (error)
            *error = file.ErrorText();
        return false;
    }
    if (error)
        error->clear();
    return true;
}

void SymExpression::Read(KRReadFile& file)
{
    std::int32_t kind = file.ReadInt32();
    Clear();
    if (file.Failed())
        return;
    switch (kind)
    {
    case SymKind::Scalar:
        object_ = new SymScalar();
        object_->Read(file);
        break;
    case SymKind::Vector:
    case SymKind::Point:
        object_ = RequiredMaker(kind)();
        object_->Read(file);
        break;
    default:
        // Any other kind: an empty holder, nothing more read.
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Holder arithmetic

SymScalar* ScalarIn(const SymExpression& holder)
{
    SymExpressionObject* object = holder.Object();
    return object && object->Kind() == SymKind::Scalar ? static_cast<SymScalar*>(object) : nullptr;
}

namespace
{
// A holder of op(a, b) when both hold scalars, else a copy of a.
template <class Operation>
SymExpression Combined(const SymExpression& a, const SymExpression& b, Operation operation)
{
    SymScalar* first = ScalarIn(a);
    SymScalar* second = ScalarIn(b);
    if (!first || !second)
        return a;
    return SymExpression(operation(*first, *second));
}

// Whether the very node occurs in the expression, inside definitions and assignments too.
class NodeSearch : public RecursiveOrSymScalarFunctional
{
public:
    explicit NodeSearch(RValue* node) : node_(node) {}
    bool EntersDefinitions() override { return true; }
    bool Matches(RValue* node) override { return node == node_; }

private:
    RValue* node_;
};
} // namespace

SymExpression NegateExpression(const SymExpression& a)
{
    SymScalar* scalar = ScalarIn(a);
    return scalar ? SymExpression(-*scalar) : a;
}

SymExpression AddExpressions(const SymExpression& a, const SymExpression& b)
{
    return Combined(a, b, [](const SymScalar& x, const SymScalar& y) { return x + y; });
}

SymExpression SubtractExpressions(const SymExpression& a, const SymExpression& b)
{
    return Combined(a, b, [](const SymScalar& x, const SymScalar& y) { return x - y; });
}

SymExpression MultiplyExpressions(const SymExpression& a, const SymExpression& b)
{
    return Combined(a, b, [](const SymScalar& x, const SymScalar& y) { return x * y; });
}

SymExpression DivideExpressions(const SymExpression& a, const SymExpression& b)
{
    return Combined(a, b, [](const SymScalar& x, const SymScalar& y) { return x / y; });
}

SymExpression PowExpression(const SymExpression& a, const SymExpression& b)
{
    return Combined(a, b, [](const SymScalar& x, const SymScalar& y) { return pow(x, y); });
}

SymExpression MakeListExpression(const SymExpression& a)
{
    SymScalar* element = ScalarIn(a);
    KRObjectFactory* factory = GetNodeFactory();
    if (!element || !factory)
        return a;
    // The list class stands above the kernel: it is made through the node registry, empty,
    // as the object-graph reader makes it. While no list class is registered the holder
    // arithmetic keeps its rule for what it cannot combine: a copy of the operand.
    KRSequenceableObject* made = factory->Create(RVType::List);
    auto* list = dynamic_cast<NaryRValue*>(made);
    if (!list)
    {
        delete made;
        return a;
    }
    list->AppendOperand(*element);
    return SymExpression(SymScalar(list));
}

SymExpression AppendToListExpression(const SymExpression& list, const SymExpression& item)
{
    SymScalar* holder = ScalarIn(list);
    SymScalar* element = ScalarIn(item);
    RValue* node = holder ? holder->Node() : nullptr;
    if (!element || !node || (node->TypeCode() != RVType::List && node->TypeCode() != RVType::ODEList))
        return list;
    auto* operands = dynamic_cast<NaryRValue*>(node);
    if (!operands)
        return list;
    // A list that held itself would form a cycle of counts: never freed, never walked to an end.
    NodeSearch search(node);
    SymScalar root = *element;
    search.Apply(root);
    if (!search.Found())
        operands->AppendOperand(*element);
    return list;
}
