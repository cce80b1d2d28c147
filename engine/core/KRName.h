#pragma once

// The names of the engine's variables, intermediate variables, user functions and
// geometric objects. A name is a plain text, a base with a subscript, the name of a first or
// second derivative of a function, or a base name with an integer index. Each kind spells
// itself in every output syntax, orders totally against the others and has a fixed record in
// the object-graph form.

#include "engine/core/Order.h"

#include <cstdint>
#include <string>

class AbstractName;
class KRReadFile;
class KRWriteFile;
class MUIObject;
template <class T>
class RefCountHandle;

// The kind codes; they are the first word of a name's record in the object-graph form.
namespace NameKind {
enum : std::int32_t { String = 0, Subscript = 1, Derivative = 2, SecondDerivative = 3, Indexed = 4 };
}

// A value handle owning one name object. Copies clone it: two handles never share one.
class KRName
{
public:
    // Nested names in a record deeper than this are refused by Read.
    static constexpr int kMaxReadDepth = 64;

    // An empty plain name.
    KRName();
    // "x[1]" is x with the subscript 1: a base of at least one unit before the first "[",
    // the units up to the first "]" (at least one) as the subscript, anything after that "]"
    // dropped. Every other text is a plain name, brackets and all.
    explicit KRName(const std::wstring& text);
    KRName(const std::wstring& base, const std::wstring& subscript);
    // Adopts the name object; null gives an empty plain name.
    explicit KRName(AbstractName* name);
    KRName(const KRName& other);
    KRName& operator=(const KRName& other);
    virtual ~KRName();

    // The name in the engine's own syntax.
    virtual std::wstring AsString() const;
    // The name as MathML presentation markup (its text escaped).
    std::wstring AsMathML() const;

    Order Compare(const KRName& other) const;
    bool operator==(const KRName& other) const { return Compare(other) == Order::Equal; }
    bool operator<(const KRName& other) const { return Compare(other) == Order::Before; }

    KRName Primed() const;
    std::int32_t GetKind() const;
    // Fails loudly when no formula layout is registered.
    void ToMUI(RefCountHandle<MUIObject>& out) const;

    // The kind code, then the kind's fields.
    void Write(KRWriteFile& file) const;
    // Replaces this name by the record read. A kind code this program does not know reads
    // as a plain name, a string. A record the reader cannot trust (a nesting deeper than
    // kMaxReadDepth, truncated data) fails the reader and leaves an empty plain name. depth
    // is the nesting of this record inside an enclosing name.
    void Read(KRReadFile& file, int depth = 0);

    // The held name object, for the per-syntax spellings and the other operations.
    const AbstractName& Name() const { return *name_; }
    AbstractName& Name() { return *name_; }
    const AbstractName* operator->() const { return name_; }
    AbstractName* operator->() { return name_; }

    void Swap(KRName& other) noexcept;

private:
    AbstractName* name_;
};

// The base of the name kinds. The spellings of the base serve every kind whose spelling is
// that of its own-syntax text: the plain name and the three composite kinds.
//
// The subscriptForm flag chooses the system's structured subscript notation (true, for
// printed expressions) or a flat identifier (false, inside generated programs).
class AbstractName
{
public:
    AbstractName() = default;
    virtual ~AbstractName() = default;

    virtual std::wstring AsString() const = 0;
    virtual std::wstring AsMaple(bool subscriptForm) const;
    virtual std::wstring AsMathematica(bool subscriptForm) const;
    virtual std::wstring AsMuPAD(bool subscriptForm) const;
    virtual std::wstring AsDerive(bool subscriptForm) const;
    virtual std::wstring AsMaxima(bool subscriptForm) const;
    virtual std::wstring AsNSpire(bool subscriptForm) const;
    // The program identifiers: always the flat AsMaple spelling, never a subscript notation.
    virtual std::wstring AsJava() const;
    virtual std::wstring AsC() const;
    virtual std::wstring AsMatlab() const;
    virtual std::wstring AsCodeIdentifier() const;
    // The plain spelling with a subscript joined by "_"; the spelling of a name inside a
    // derivative or indexed name.
    virtual std::wstring AsIdentifier() const;
    // Presentation MathML. Name text is escaped for XML, so no name can break the document.
    virtual std::wstring AsMathML() const;
    virtual void ToMUI(RefCountHandle<MUIObject>& out) const;
    virtual std::int32_t GetKind() const = 0;

    // True with both parts for a subscripted name; false, outputs untouched, otherwise.
    virtual bool SplitSubscript(std::wstring& base, std::wstring& subscript) const;
    // New objects owned by the caller.
    virtual AbstractName* Primed() const;
    virtual AbstractName* Clone() const = 0;
    virtual AbstractName* Differentiate(const KRName& variable) const;

    // The kind's fields; the kind code is KRName's. depth is that of this name's record.
    virtual void Read(KRReadFile& file, int depth) = 0;
    virtual void Write(KRWriteFile& file) const = 0;

    // By kind, then by the parts.
    virtual Order Compare(const AbstractName& other) const = 0;
    // Replaces the inner names equal to from by to; true when one was replaced.
    virtual bool Rename(const KRName& from, const KRName& to);

protected:
    // Copies only through Clone, so a name is never sliced.
    AbstractName(const AbstractName&) = default;
    AbstractName& operator=(const AbstractName&) = default;

    // The kind order alone: Equal for the same kind.
    Order CompareKind(const AbstractName& other) const;
};

class StringName : public AbstractName
{
public:
    StringName() = default;
    explicit StringName(const std::wstring& text) : text_(text) {}

    std::wstring AsString() const override { return text_; }
    std::int32_t GetKind() const override { return NameKind::String; }
    AbstractName* Clone() const override { return new StringName(*this); }
    void Read(KRReadFile& file, int depth) override;
    void Write(KRWriteFile& file) const override;
    Order Compare(const AbstractName& other) const override;

    const std::wstring& GetText() const { return text_; }

protected:
    std::wstring text_;
};

// The inherited text is the base.
class SubscriptName : public StringName
{
public:
    SubscriptName() = default;
    SubscriptName(const std::wstring& base, const std::wstring& subscript)
        : StringName(base), subscript_(subscript)
    {
    }

    std::wstring AsString() const override;
    std::wstring AsMaple(bool subscriptForm) const override;
    std::wstring AsMathematica(bool subscriptForm) const override;
    std::wstring AsMuPAD(bool subscriptForm) const override;
    std::wstring AsDerive(bool subscriptForm) const override;
    std::wstring AsMaxima(bool subscriptForm) const override;
    std::wstring AsNSpire(bool subscriptForm) const override;
    std::wstring AsIdentifier() const override;
    std::wstring AsMathML() const override;
    void ToMUI(RefCountHandle<MUIObject>& out) const override;
    std::int32_t GetKind() const override { return NameKind::Subscript; }
    bool SplitSubscript(std::wstring& base, std::wstring& subscript) const override;
    AbstractName* Primed() const override;
    AbstractName* Clone() const override { return new SubscriptName(*this); }
    void Read(KRReadFile& file, int depth) override;
    void Write(KRWriteFile& file) const override;
    Order Compare(const AbstractName& other) const override;

    const std::wstring& GetBase() const { return text_; }
    const std::wstring& GetSubscript() const { return subscript_; }

private:
    std::wstring subscript_;
};

// The name of the derivative of a function with respect to one variable.
class DerivativeName : public AbstractName
{
public:
    DerivativeName() = default;
    DerivativeName(const KRName& function, const KRName& variable) : function_(function), variable_(variable) {}

    std::wstring AsString() const override;
    std::int32_t GetKind() const override { return NameKind::Derivative; }
    AbstractName* Clone() const override { return new DerivativeName(*this); }
    AbstractName* Differentiate(const KRName& variable) const override;
    void Read(KRReadFile& file, int depth) override;
    void Write(KRWriteFile& file) const override;
    Order Compare(const AbstractName& other) const override;
    bool Rename(const KRName& from, const KRName& to) override;

    const KRName& GetFunction() const { return function_; }
    const KRName& GetVariable() const { return variable_; }

private:
    KRName function_;
    KRName variable_;
};

// The name of the second derivative of a function with respect to two variables, in order.
class SecondDerivativeName : public AbstractName
{
public:
    SecondDerivativeName() = default;
    SecondDerivativeName(const KRName& function, const KRName& firstVariable, const KRName& secondVariable)
        : function_(function), firstVariable_(firstVariable), secondVariable_(secondVariable)
    {
    }

    std::wstring AsString() const override;
    std::int32_t GetKind() const override { return NameKind::SecondDerivative; }
    AbstractName* Clone() const override { return new SecondDerivativeName(*this); }
    void Read(KRReadFile& file, int depth) override;
    void Write(KRWriteFile& file) const override;
    Order Compare(const AbstractName& other) const override;
    bool Rename(const KRName& from, const KRName& to) override;

    const KRName& GetFunction() const { return function_; }
    const KRName& GetFirstVariable() const { return firstVariable_; }
    const KRName& GetSecondVariable() const { return secondVariable_; }

private:
    KRName function_;
    KRName firstVariable_;
    KRName secondVariable_;
};

// A base name numbered by an integer.
class IndexedName : public AbstractName
{
public:
    IndexedName() = default;
    IndexedName(const KRName& base, int index) : base_(base), index_(index) {}

    std::wstring AsString() const override;
    std::int32_t GetKind() const override { return NameKind::Indexed; }
    AbstractName* Clone() const override { return new IndexedName(*this); }
    void Read(KRReadFile& file, int depth) override;
    void Write(KRWriteFile& file) const override;
    Order Compare(const AbstractName& other) const override;

    const KRName& GetBase() const { return base_; }
    std::int32_t GetIndex() const { return index_; }

private:
    KRName base_;
    std::int32_t index_ = 0;
};
