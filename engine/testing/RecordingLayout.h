#pragma once

// A layout double shared by the engine's tests: every object records its structure as text,
// e.g. "row(str(sin),paren(sub(str(x),str(1))))", and gives small linear, MathML and TeX
// texts of its own so the document operations can be checked end to end.

#include "engine/core/CharacterSpelling.h"
#include "engine/core/FormulaLayout.h"
#include "engine/mathlayout/SymMUIObject.h"

#include <string>
#include <utility>
#include <vector>

namespace recording_layout {

class RecordingObject : public MUIObject
{
public:
    RecordingObject(std::wstring kind, std::vector<KRMUIObject> parts, std::wstring text = {})
        : kind_(std::move(kind)), parts_(std::move(parts)), text_(std::move(text))
    {
    }
    // An array: parts row by row, `columns` to a row.
    RecordingObject(std::vector<KRMUIObject> cells, int columns)
        : kind_(L"array"), parts_(std::move(cells)), columns_(columns)
    {
    }

    bool IsEmpty() const override { return kind_ == L"str" && text_.empty(); }

    bool GetText(std::wstring& text) const override
    {
        if (kind_ != L"str")
            return false;
        text = text_;
        return true;
    }

    // A text twin holding the recorded structure.
    SymKRMUIObject MakeSymbolicTwin() const override { return SymKRMUIObject(new SymMUIString(Describe())); }

    std::wstring Describe() const
    {
        if (kind_ == L"str")
            return L"str(" + text_ + L")";
        if (kind_ == L"array")
            return L"array(" + JoinCells(&RecordingObject::DescribeOf, L",", L";") + L")";
        return kind_ + L"(" + Join(&RecordingObject::DescribeOf, L",") + L")";
    }

    std::wstring ToLinearText() const override
    {
        if (kind_ == L"str")
            return text_;
        if (kind_ == L"row")
            return Join(&RecordingObject::LinearOf, L"");
        if (kind_ == L"paren")
            return L"(" + Part(0, &RecordingObject::LinearOf) + L")";
        if (kind_ == L"sub")
            return Part(0, &RecordingObject::LinearOf) + L"[" + Part(1, &RecordingObject::LinearOf) + L"]";
        if (kind_ == L"sup")
            return Part(0, &RecordingObject::LinearOf) + L"^" + Part(1, &RecordingObject::LinearOf);
        if (kind_ == L"div")
            return L"(" + Part(0, &RecordingObject::LinearOf) + L")/(" + Part(1, &RecordingObject::LinearOf) + L")";
        if (kind_ == L"array")
            return JoinCells(&RecordingObject::LinearOf, L", ", L"; ");
        return kind_ + L"(" + Join(&RecordingObject::LinearOf, L",") + L")";
    }

    std::wstring ToMathML() const override
    {
        auto m = &RecordingObject::MathMLOf;
        if (kind_ == L"str")
            return L"<mi>" + EscapeXmlText(text_) + L"</mi>";
        if (kind_ == L"row")
            return L"<mrow>" + Join(m, L"") + L"</mrow>";
        if (kind_ == L"paren")
            return L"<mrow><mo>(</mo>" + Part(0, m) + L"<mo>)</mo></mrow>";
        if (kind_ == L"sub")
            return L"<msub>" + Join(m, L"") + L"</msub>";
        if (kind_ == L"sup")
            return L"<msup>" + Join(m, L"") + L"</msup>";
        if (kind_ == L"div")
            return L"<mfrac>" + Join(m, L"") + L"</mfrac>";
        if (kind_ == L"sqrt")
            return L"<msqrt>" + Join(m, L"") + L"</msqrt>";
        if (kind_ == L"array")
            return L"<mtable><mtr><mtd>" + JoinCells(m, L"</mtd><mtd>", L"</mtd></mtr><mtr><mtd>") +
                   L"</mtd></mtr></mtable>";
        return L"<mrow><mi>" + kind_ + L"</mi>" + Join(m, L"") + L"</mrow>";
    }

    std::wstring ToTeX() const override
    {
        auto t = &RecordingObject::TeXOf;
        if (kind_ == L"str")
            return TexUnicodeConverter().FromUnicode(text_);
        if (kind_ == L"row")
            return Join(t, L"");
        if (kind_ == L"paren")
            return L"\\left(" + Part(0, t) + L"\\right)";
        if (kind_ == L"sub")
            return L"{" + Part(0, t) + L"}_{" + Part(1, t) + L"}";
        if (kind_ == L"sup")
            return L"{" + Part(0, t) + L"}^{" + Part(1, t) + L"}";
        if (kind_ == L"div")
            return L"\\frac{" + Part(0, t) + L"}{" + Part(1, t) + L"}";
        if (kind_ == L"array")
            return L"\\begin{array}" + JoinCells(t, L" & ", L" \\\\ ") + L"\\end{array}";
        return L"\\" + kind_ + L"{" + Join(t, L"}{") + L"}";
    }

private:
    using TextOf = std::wstring (*)(const KRMUIObject&);

    static const RecordingObject* Of(const KRMUIObject& object)
    {
        return static_cast<const RecordingObject*>(object.Get());
    }
    static std::wstring DescribeOf(const KRMUIObject& o) { return o ? Of(o)->Describe() : L""; }
    static std::wstring LinearOf(const KRMUIObject& o) { return o ? o->ToLinearText() : L""; }
    static std::wstring MathMLOf(const KRMUIObject& o) { return o ? o->ToMathML() : L""; }
    static std::wstring TeXOf(const KRMUIObject& o) { return o ? o->ToTeX() : L""; }

    std::wstring Part(std::size_t index, TextOf text) const
    {
        return index < parts_.size() ? text(parts_[index]) : L"";
    }
    std::wstring Join(TextOf text, const std::wstring& separator) const
    {
        std::wstring result;
        for (std::size_t i = 0; i < parts_.size(); ++i)
            result += (i == 0 ? L"" : separator) + text(parts_[i]);
        return result;
    }
    std::wstring JoinCells(TextOf text, const std::wstring& cellSeparator, const std::wstring& rowSeparator) const
    {
        std::wstring result;
        for (std::size_t i = 0; i < parts_.size(); ++i)
        {
            if (i > 0)
                result += i % static_cast<std::size_t>(columns_) == 0 ? rowSeparator : cellSeparator;
            result += text(parts_[i]);
        }
        return result;
    }

    std::wstring kind_;
    std::vector<KRMUIObject> parts_;
    std::wstring text_;
    int columns_ = 1;
};

class RecordingFactory : public MUIFactory
{
public:
    KRMUIObject MakeString(const std::wstring& text) override { return Make(L"str", {}, text); }
    KRMUIObject MakeRow(const std::vector<KRMUIObject>& items) override { return Make(L"row", items); }
    KRMUIObject MakeParentheses(const KRMUIObject& child) override { return Make(L"paren", {child}); }
    KRMUIObject MakeSubscript(const KRMUIObject& base, const KRMUIObject& subscript) override
    {
        return Make(L"sub", {base, subscript});
    }
    KRMUIObject MakeSuperscript(const KRMUIObject& base, const KRMUIObject& superscript) override
    {
        return Make(L"sup", {base, superscript});
    }
    KRMUIObject MakeDivide(const KRMUIObject& numerator, const KRMUIObject& denominator) override
    {
        return Make(L"div", {numerator, denominator});
    }
    KRMUIObject MakeSqrt(const KRMUIObject& child) override { return Make(L"sqrt", {child}); }
    KRMUIObject MakeAbs(const KRMUIObject& child) override { return Make(L"abs", {child}); }
    KRMUIObject MakeArray(const MUICellGrid& cells) override
    {
        std::vector<KRMUIObject> all;
        for (int r = 0; r < cells.Rows(); ++r)
            for (int c = 0; c < cells.Columns(); ++c)
                all.push_back(cells.Get(r, c));
        ++made;
        return KRMUIObject(new RecordingObject(std::move(all), cells.Columns() > 0 ? cells.Columns() : 1));
    }
    KRMUIObject MakePiecewise(const KRMUIObject& child) override { return Make(L"piecewise", {child}); }
    KRMUIObject MakeSummation(const KRMUIObject& upper, const KRMUIObject& lower, const KRMUIObject& body) override
    {
        return Make(L"sum", {upper, lower, body});
    }
    KRMUIObject MakeIntegration(const KRMUIObject& upper, const KRMUIObject& lower, const KRMUIObject& body) override
    {
        return Make(L"int", {upper, lower, body});
    }

    // How many objects the factory made.
    int made = 0;

private:
    KRMUIObject Make(const wchar_t* kind, std::vector<KRMUIObject> parts, const std::wstring& text = {})
    {
        ++made;
        return KRMUIObject(new RecordingObject(kind, std::move(parts), text));
    }
};

// The structure of a layout; "" for a null handle, "?" for a layout the double did not make.
inline std::wstring Describe(const KRMUIObject& layout)
{
    if (!layout)
        return std::wstring();
    const auto* recorded = dynamic_cast<const RecordingObject*>(layout.Get());
    return recorded ? recorded->Describe() : std::wstring(L"?");
}

// Registers a factory (null for none) for the lifetime of the object, then puts back the one
// registered before (the engine's own, once the engine is started).
class ScopedLayoutFactory
{
public:
    explicit ScopedLayoutFactory(MUIFactory* factory) : previous_(GetMUIFactory()) { RegisterMUIFactory(factory); }
    ~ScopedLayoutFactory() { RegisterMUIFactory(previous_); }
    ScopedLayoutFactory(const ScopedLayoutFactory&) = delete;
    ScopedLayoutFactory& operator=(const ScopedLayoutFactory&) = delete;

private:
    MUIFactory* previous_;
};

// Registers a recording factory for the lifetime of the object.
class ScopedRecordingFactory
{
public:
    ScopedRecordingFactory() : scope_(&factory) {}

    RecordingFactory factory;

private:
    ScopedLayoutFactory scope_;
};

} // namespace recording_layout
