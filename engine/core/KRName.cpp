#include "engine/core/KRName.h"

#include "engine/core/CharacterSpelling.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Utf16Order.h"
#include "engine/core/FormulaLayout.h"

#include <charconv>
#include <utility>

namespace {

// Names order by their UTF-16 code units, whatever the width of wchar_t: a character beyond
// the BMP sorts as its lead surrogate would, i.e. before U+E000..U+FFFF.
std::uint32_t FirstUtf16Unit(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x10000u)
        return code;
    return 0xD800u + (((code - 0x10000u) >> 10) & 0x3FFu);
}

std::uint32_t SecondUtf16Unit(wchar_t c)
{
    return 0xDC00u + ((static_cast<std::uint32_t>(c) - 0x10000u) & 0x3FFu);
}

} // namespace

int CompareUtf16(const std::wstring& a, const std::wstring& b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    // Through the raw characters: names are compared at every step of a sort.
    const wchar_t* const pa = a.data();
    const wchar_t* const pb = b.data();
    for (std::size_t i = 0; i < common; ++i) {
        const wchar_t ca = pa[i];
        const wchar_t cb = pb[i];
        if (ca == cb)
            continue;
        std::uint32_t ua = FirstUtf16Unit(ca);
        std::uint32_t ub = FirstUtf16Unit(cb);
        if (ua == ub) {
            // Both beyond the BMP with the same lead surrogate.
            ua = SecondUtf16Unit(ca);
            ub = SecondUtf16Unit(cb);
        }
        if (ua == ub) {
            // Values that are no character at all still order, by their raw value.
            ua = static_cast<std::uint32_t>(ca);
            ub = static_cast<std::uint32_t>(cb);
        }
        return ua < ub ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {

Order CompareTexts(const std::wstring& a, const std::wstring& b)
{
    const int order = CompareUtf16(a, b);
    return order == 0 ? Order::Equal : (order > 0 ? Order::After : Order::Before);
}

std::wstring DecimalText(std::int32_t value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::wstring(digits, result.ptr);
}

std::wstring MathMLIdentifier(const std::wstring& text)
{
    return L"<mi>" + EscapeXmlText(text) + L"</mi>";
}

// An unknown kind makes a plain name, which reads a string; the string's bounds still fail
// a record that holds none.
AbstractName* MakeEmptyName(std::int32_t kind)
{
    switch (kind) {
    case NameKind::Subscript: return new SubscriptName();
    case NameKind::Derivative: return new DerivativeName();
    case NameKind::SecondDerivative: return new SecondDerivativeName();
    case NameKind::Indexed: return new IndexedName();
    default: return new StringName();
    }
}

} // namespace

// ---- KRName ----

KRName::KRName() : name_(new StringName()) {}

KRName::KRName(const std::wstring& text) : name_(nullptr)
{
    const std::size_t open = text.find(L'[');
    const std::size_t close = text.find(L']');
    if (open != std::wstring::npos && close != std::wstring::npos && open >= 1 && close >= open + 2)
        name_ = new SubscriptName(text.substr(0, open), text.substr(open + 1, close - open - 1));
    else
        name_ = new StringName(text);
}

KRName::KRName(const std::wstring& base, const std::wstring& subscript) : name_(new SubscriptName(base, subscript)) {}

KRName::KRName(AbstractName* name) : name_(name != nullptr ? name : new StringName()) {}

KRName::KRName(const KRName& other) : name_(other.name_->Clone()) {}

KRName& KRName::operator=(const KRName& other)
{
    // Cloned before the old name goes, so that assigning a name to itself is harmless.
    AbstractName* copy = other.name_->Clone();
    delete name_;
    name_ = copy;
    return *this;
}

KRName::~KRName()
{
    delete name_;
}

void KRName::Swap(KRName& other) noexcept
{
    std::swap(name_, other.name_);
}

std::wstring KRName::AsString() const
{
    return name_->AsString();
}

std::wstring KRName::AsMathML() const
{
    return name_->AsMathML();
}

Order KRName::Compare(const KRName& other) const
{
    // Handles of one variable share its name; sorting the terms of a sum asks this often.
    if (name_ == other.name_)
        return Order::Equal;
    return name_->Compare(*other.name_);
}

KRName KRName::Primed() const
{
    return KRName(name_->Primed());
}

std::int32_t KRName::GetKind() const
{
    return name_->GetKind();
}

void KRName::ToMUI(RefCountHandle<MUIObject>& out) const
{
    name_->ToMUI(out);
}

void KRName::Write(KRWriteFile& file) const
{
    file.WriteInt32(name_->GetKind());
    name_->Write(file);
}

void KRName::Read(KRReadFile& file, int depth)
{
    KRName empty;
    Swap(empty);
    if (depth > kMaxReadDepth) {
        file.Fail(L"The object data nest names more than " + DecimalText(kMaxReadDepth) + L" deep.");
        return;
    }
    const std::int32_t kind = file.ReadInt32();
    if (file.Failed())
        return;
    AbstractName* read = MakeEmptyName(kind);
    KRName result(read);
    read->Read(file, depth);
    if (!file.Failed())
        Swap(result);
}

// ---- AbstractName: the spellings of a name that is its own-syntax text ----

std::wstring AbstractName::AsMaple(bool) const
{
    return MapleUnicodeConverter().FromUnicode(AsString());
}

std::wstring AbstractName::AsMathematica(bool) const
{
    return AsString();
}

std::wstring AbstractName::AsMuPAD(bool) const
{
    return MupadUnicodeConverter().FromUnicode(AsString());
}

std::wstring AbstractName::AsDerive(bool) const
{
    return DeriveUnicodeConverter().FromUnicode(AsString());
}

std::wstring AbstractName::AsMaxima(bool) const
{
    return MaximaUnicodeConverter().FromUnicode(AsString());
}

std::wstring AbstractName::AsNSpire(bool) const
{
    return AsString();
}

std::wstring AbstractName::AsJava() const
{
    return AsMaple(false);
}

std::wstring AbstractName::AsC() const
{
    return AsMaple(false);
}

std::wstring AbstractName::AsMatlab() const
{
    return AsMaple(false);
}

std::wstring AbstractName::AsCodeIdentifier() const
{
    return AsMaple(false);
}

std::wstring AbstractName::AsIdentifier() const
{
    return AsString();
}

std::wstring AbstractName::AsMathML() const
{
    return EscapeXmlText(AsString());
}

void AbstractName::ToMUI(RefCountHandle<MUIObject>& out) const
{
    out = RequiredMUIFactory("the formula layout of a name (no layout factory registered)").MakeString(AsString());
}

bool AbstractName::SplitSubscript(std::wstring&, std::wstring&) const
{
    return false;
}

// The prime flattens a composite name into a plain one.
AbstractName* AbstractName::Primed() const
{
    return new StringName(AsString() + L"'");
}

AbstractName* AbstractName::Differentiate(const KRName& variable) const
{
    return new DerivativeName(KRName(Clone()), variable);
}

bool AbstractName::Rename(const KRName&, const KRName&)
{
    return false;
}

Order AbstractName::CompareKind(const AbstractName& other) const
{
    const std::int32_t mine = GetKind();
    const std::int32_t theirs = other.GetKind();
    if (mine == theirs)
        return Order::Equal;
    return mine < theirs ? Order::Before : Order::After;
}

// ---- StringName ----

void StringName::Read(KRReadFile& file, int)
{
    text_ = file.ReadString();
}

void StringName::Write(KRWriteFile& file) const
{
    file.WriteString(text_);
}

Order StringName::Compare(const AbstractName& other) const
{
    if (const Order byKind = CompareKind(other); byKind != Order::Equal)
        return byKind;
    return CompareTexts(text_, static_cast<const StringName&>(other).text_);
}

// ---- SubscriptName ----

std::wstring SubscriptName::AsString() const
{
    return text_ + L"[" + subscript_ + L"]";
}

std::wstring SubscriptName::AsMaple(bool subscriptForm) const
{
    const std::wstring base = MapleUnicodeConverter().FromUnicode(text_);
    return subscriptForm ? base + L"[" + subscript_ + L"]" : base + L"_" + subscript_;
}

std::wstring SubscriptName::AsMathematica(bool subscriptForm) const
{
    if (subscriptForm)
        return L"Subscript[" + text_ + L"," + subscript_ + L"]";
    return MapleUnicodeConverter().FromUnicode(text_) + L"$$" + subscript_;
}

std::wstring SubscriptName::AsMuPAD(bool subscriptForm) const
{
    std::wstring base = MupadUnicodeConverter().FromUnicode(text_);
    if (subscriptForm)
        return base + L"[" + subscript_ + L"]";
    // A flat identifier cannot hold a quoted entity spelling: keep the entity's name.
    if (base.size() >= 4 && base.compare(0, 2, L"`&") == 0 && base.compare(base.size() - 2, 2, L";`") == 0)
        base = base.substr(2, base.size() - 4);
    return base + L"_" + subscript_;
}

std::wstring SubscriptName::AsDerive(bool subscriptForm) const
{
    const std::wstring base = DeriveUnicodeConverter().FromUnicode(text_);
    return subscriptForm ? base + L" SUB " + subscript_ : base + L"_" + subscript_;
}

std::wstring SubscriptName::AsMaxima(bool subscriptForm) const
{
    const std::wstring base = MaximaUnicodeConverter().FromUnicode(text_);
    return subscriptForm ? base + L"[" + subscript_ + L"]" : base + L"_" + subscript_;
}

std::wstring SubscriptName::AsNSpire(bool subscriptForm) const
{
    if (subscriptForm)
        return AsString();
    return MapleUnicodeConverter().FromUnicode(text_) + L"__" + subscript_;
}

std::wstring SubscriptName::AsIdentifier() const
{
    return text_ + L"_" + subscript_;
}

std::wstring SubscriptName::AsMathML() const
{
    return L"<msub>" + MathMLIdentifier(text_) + MathMLIdentifier(subscript_) + L"</msub>";
}

void SubscriptName::ToMUI(RefCountHandle<MUIObject>& out) const
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a name (no layout factory registered)");
    out = factory.MakeSubscript(factory.MakeString(text_), factory.MakeString(subscript_));
}

bool SubscriptName::SplitSubscript(std::wstring& base, std::wstring& subscript) const
{
    base = text_;
    subscript = subscript_;
    return true;
}

AbstractName* SubscriptName::Primed() const
{
    return new SubscriptName(text_ + L"'", subscript_);
}

void SubscriptName::Read(KRReadFile& file, int)
{
    text_ = file.ReadString();
    subscript_ = file.ReadString();
}

void SubscriptName::Write(KRWriteFile& file) const
{
    file.WriteString(text_);
    file.WriteString(subscript_);
}

Order SubscriptName::Compare(const AbstractName& other) const
{
    if (const Order byKind = CompareKind(other); byKind != Order::Equal)
        return byKind;
    const auto& that = static_cast<const SubscriptName&>(other);
    if (const Order byBase = CompareTexts(text_, that.text_); byBase != Order::Equal)
        return byBase;
    return CompareTexts(subscript_, that.subscript_);
}

// ---- DerivativeName ----

std::wstring DerivativeName::AsString() const
{
    return L"D_" + function_->AsIdentifier() + L"_" + variable_->AsIdentifier();
}

// The derivative of a first derivative is a second derivative; beyond that, derivative names
// nest.
AbstractName* DerivativeName::Differentiate(const KRName& variable) const
{
    return new SecondDerivativeName(function_, variable_, variable);
}

void DerivativeName::Read(KRReadFile& file, int depth)
{
    function_.Read(file, depth + 1);
    variable_.Read(file, depth + 1);
}

void DerivativeName::Write(KRWriteFile& file) const
{
    function_.Write(file);
    variable_.Write(file);
}

Order DerivativeName::Compare(const AbstractName& other) const
{
    if (const Order byKind = CompareKind(other); byKind != Order::Equal)
        return byKind;
    const auto& that = static_cast<const DerivativeName&>(other);
    if (const Order byFunction = function_.Compare(that.function_); byFunction != Order::Equal)
        return byFunction;
    return variable_.Compare(that.variable_);
}

bool DerivativeName::Rename(const KRName& fromName, const KRName& to)
{
    // A copy, in case the caller passed one of this name's own parts.
    const KRName from(fromName);
    bool replaced = false;
    if (variable_ == from) {
        variable_ = to;
        replaced = true;
    }
    if (function_ == from) {
        function_ = to;
        replaced = true;
    }
    return replaced;
}

// ---- SecondDerivativeName ----

std::wstring SecondDerivativeName::AsString() const
{
    return L"D2_" + function_->AsIdentifier() + L"_" + firstVariable_->AsIdentifier() + L"_" +
           secondVariable_->AsIdentifier();
}

void SecondDerivativeName::Read(KRReadFile& file, int depth)
{
    function_.Read(file, depth + 1);
    firstVariable_.Read(file, depth + 1);
    secondVariable_.Read(file, depth + 1);
}

void SecondDerivativeName::Write(KRWriteFile& file) const
{
    function_.Write(file);
    firstVariable_.Write(file);
    secondVariable_.Write(file);
}

Order SecondDerivativeName::Compare(const AbstractName& other) const
{
    if (const Order byKind = CompareKind(other); byKind != Order::Equal)
        return byKind;
    const auto& that = static_cast<const SecondDerivativeName&>(other);
    if (const Order byFunction = function_.Compare(that.function_); byFunction != Order::Equal)
        return byFunction;
    if (const Order byFirst = firstVariable_.Compare(that.firstVariable_); byFirst != Order::Equal)
        return byFirst;
    return secondVariable_.Compare(that.secondVariable_);
}

bool SecondDerivativeName::Rename(const KRName& fromName, const KRName& to)
{
    const KRName from(fromName);
    bool replaced = false;
    if (firstVariable_ == from) {
        firstVariable_ = to;
        replaced = true;
    }
    if (secondVariable_ == from) {
        secondVariable_ = to;
        replaced = true;
    }
    if (function_ == from) {
        function_ = to;
        replaced = true;
    }
    return replaced;
}

// ---- IndexedName ----

std::wstring IndexedName::AsString() const
{
    return base_->AsIdentifier() + L"_" + DecimalText(index_);
}

void IndexedName::Read(KRReadFile& file, int depth)
{
    base_.Read(file, depth + 1);
    index_ = file.ReadInt32();
}

void IndexedName::Write(KRWriteFile& file) const
{
    base_.Write(file);
    file.WriteInt32(index_);
}

Order IndexedName::Compare(const AbstractName& other) const
{
    if (const Order byKind = CompareKind(other); byKind != Order::Equal)
        return byKind;
    const auto& that = static_cast<const IndexedName&>(other);
    if (const Order byBase = base_.Compare(that.base_); byBase != Order::Equal)
        return byBase;
    if (index_ == that.index_)
        return Order::Equal;
    return index_ < that.index_ ? Order::Before : Order::After;
}
