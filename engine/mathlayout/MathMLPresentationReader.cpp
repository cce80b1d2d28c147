#include "engine/mathlayout/MathMLPresentationReader.h"

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUIEditing.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathMLEntities.h"

namespace
{
KRMUIObject Text(const std::wstring& text)
{
    return KRMUIObject(new MUIString(text));
}

// The children side by side, joined with the layout's own juxtaposition: rows are spliced
// in, texts next to each other merge and empty texts drop out; a row of one child is that
// child, and nothing at all is an empty text.
KRMUIObject Join(const std::vector<KRMUIObject>& children)
{
    KRMUIObject joined = MUIString::MakeEmpty();
    for (const KRMUIObject& child : children)
        joined = joined.Concatenate(child);
    if (joined->Kind() == MUIKind::Row)
    {
        const KRMUIObject flat = static_cast<MUILinearObject&>(*joined).Flatten();
        if (flat->Kind() != MUIKind::Row || static_cast<const MUILinearObject&>(*flat).Children().Count() > 0)
            return flat;
        return MUIString::MakeEmpty();
    }
    return joined;
}

// Innermost rows first, so that no row is left inside a row anywhere in the formula.
KRMUIObject Flatten(const KRMUIObject& layout)
{
    KRMUIObject flat = layout;
    FlattenLinearMathObjectsFunctional().Visit(&flat);
    return flat;
}

KRMUIObject TokenText(const XMLDOMNode& element)
{
    XMLDOMNode first = element.FirstChild();
    return Text(first ? first.Value() : std::wstring());
}
} // namespace

std::wstring MathMLElementRecord::GetAttribute(const std::wstring& name) const
{
    auto found = attributes_.find(name);
    return found == attributes_.end() ? std::wstring() : found->second;
}

KRMuiObjectVisitor::KRMuiObjectVisitor() : result_(MUIString::MakeEmpty()) {}

KRMUIObject KRMuiObjectVisitor::PopObject()
{
    if (objects_.empty())
        return MUIString::MakeEmpty();
    KRMUIObject last = objects_.back();
    objects_.pop_back();
    return last;
}

KRMUIObject KRMuiObjectVisitor::ObjectAt(std::size_t index) const
{
    return index < objects_.size() ? objects_[index] : KRMUIObject(static_cast<MUIObject*>(nullptr));
}

MathMLElementRecord KRMuiObjectVisitor::PopElementRecord()
{
    if (records_.empty())
        return MathMLElementRecord();
    MathMLElementRecord last = std::move(records_.back());
    records_.pop_back();
    return last;
}

KRMUIObject KRMuiObjectVisitor::PopPendingOperator()
{
    if (pendingOperators_.empty())
        return KRMUIObject(static_cast<MUIObject*>(nullptr));
    KRMUIObject last = pendingOperators_.back();
    pendingOperators_.pop_back();
    return last;
}

bool KRMuiObjectVisitor::SetPendingOperator(const KRMUIObject& object)
{
    if (pendingOperators_.empty())
        return false;
    pendingOperators_.back() = object;
    return true;
}

std::vector<KRMUIObject> KRMuiObjectVisitor::TakeChildren(const MathMLElementRecord& record)
{
    std::size_t base = std::min(record.base, objects_.size());
    std::vector<KRMUIObject> children(objects_.begin() + static_cast<std::ptrdiff_t>(base), objects_.end());
    objects_.resize(base);
    return children;
}

KRMUIObject KRMuiObjectVisitor::TakeLast(const MathMLElementRecord& record)
{
    if (objects_.size() <= record.base)
        return MUIString::MakeEmpty();
    return PopObject();
}

void KRMuiObjectVisitor::StartElement(const XMLDOMNode& element)
{
    const std::wstring tag = element.TagName();
    static const std::wstring kStructural[] = {L"mrow", L"msqrt", L"mfrac",  L"msub",   L"msup",
                                               L"munderover", L"mtd", L"mtr", L"mtable", L"mfenced", L"math"};
    bool structural = false;
    for (const std::wstring& name : kStructural)
        structural = structural || tag == name;
    if (!structural)
        return;

    MathMLElementRecord record(tag);
    record.base = objects_.size();
    if (tag == L"mrow")
    {
        record.SetAttribute(L"stacksize", std::to_wstring(objects_.size()));
        pendingOperators_.push_back(KRMUIObject(static_cast<MUIObject*>(nullptr)));
    }
    else if (tag == L"mfenced")
    {
        std::wstring open = L"(";
        std::wstring close;
        element.Attribute(L"open", open);
        element.Attribute(L"close", close);
        record.SetAttribute(L"open", open);
        record.SetAttribute(L"close", close);
    }
    PushElementRecord(record);
}

void KRMuiObjectVisitor::EndTable(MathMLElementRecord& table)
{
    // Objects that no row claimed stay where they are, as siblings of the table.
    std::size_t widest = 1;
    for (const auto& row : table.rows)
        widest = std::max(widest, row.size());
    widest = std::min(widest, kMaxTableCells);
    std::size_t rows = std::min(table.rows.size(), kMaxTableCells / widest);
    auto* array = new MUIArray(static_cast<int>(rows), static_cast<int>(widest));
    KRMUIObject held(array);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < widest && c < table.rows[r].size(); ++c)
            array->SetCell(static_cast<int>(r), static_cast<int>(c), table.rows[r][c]);
    objects_.push_back(held);
}

void KRMuiObjectVisitor::EndElement(const XMLDOMNode& element)
{
    const std::wstring tag = element.TagName();
    if (tag == L"mi" || tag == L"mn" || tag == L"mo")
    {
        objects_.push_back(TokenText(element));
        return;
    }
    if (records_.empty() || records_.back().Name() != tag)
        return;
    MathMLElementRecord record = PopElementRecord();

    if (tag == L"mrow")
    {
        KRMUIObject pending = PopPendingOperator();
        // A sum or integral made in this row takes the object after it as its body.
        if (pending && objects_.size() >= record.base + 2 && objects_[objects_.size() - 2].Get() == pending.Get())
        {
            KRMUIObject body = PopObject();
            static_cast<MUISummation*>(pending.Get())->SetThird(body);
        }
        std::vector<KRMUIObject> children = TakeChildren(record);
        if (children.size() == 1)
        {
            objects_.push_back(children[0]);
        }
        else if (children.size() > 1)
        {
            auto* row = new MUILinearObject;
            KRMUIObject held(row);
            for (const KRMUIObject& child : children)
                row->Add(child);
            objects_.push_back(held);
        }
    }
    else if (tag == L"msqrt")
    {
        objects_.push_back(KRMUIObject(new MUISqrt(Join(TakeChildren(record)))));
    }
    else if (tag == L"mfrac")
    {
        KRMUIObject denominator = TakeLast(record);
        KRMUIObject numerator = TakeLast(record);
        objects_.push_back(KRMUIObject(new MUIDivide(numerator, denominator)));
    }
    else if (tag == L"msub" || tag == L"msup")
    {
        KRMUIObject script = TakeLast(record);
        KRMUIObject base = TakeLast(record);
        if (tag == L"msub")
            objects_.push_back(KRMUIObject(new MUISubscript(base, script)));
        else
            objects_.push_back(KRMUIObject(new MUISuperscript(base, script)));
    }
    else if (tag == L"munderover")
    {
        KRMUIObject upper = TakeLast(record);
        KRMUIObject lower = TakeLast(record);
        KRMUIObject sign = TakeLast(record);
        std::wstring text = sign->ToLinearText();
        KRMUIObject made(static_cast<MUIObject*>(nullptr));
        if (text.size() == 1 && text[0] == HTMLEntityCodePoint(L"&int;"))
            made = KRMUIObject(new MUIIntegration(upper, lower, MUIString::MakeEmpty()));
        else if (text.size() == 1 && text[0] == HTMLEntityCodePoint(L"&sum;"))
            made = KRMUIObject(new MUISummation(upper, lower, MUIString::MakeEmpty()));
        // Only a row gives the operator its body; outside every row it is left out.
        if (made && SetPendingOperator(made))
            objects_.push_back(made);
    }
    else if (tag == L"mtd")
    {
        objects_.push_back(Join(TakeChildren(record)));
    }
    else if (tag == L"mtr")
    {
        MathMLElementRecord* table = nullptr;
        for (auto it = records_.rbegin(); it != records_.rend() && !table; ++it)
            if (it->Name() == L"mtable")
                table = &*it;
        std::vector<KRMUIObject> cells = TakeChildren(record);
        if (table)
            table->rows.push_back(std::move(cells));
    }
    else if (tag == L"mtable")
    {
        EndTable(record);
    }
    else if (tag == L"mfenced")
    {
        std::vector<KRMUIObject> children = TakeChildren(record);
        std::vector<KRMUIObject> separated;
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            if (i > 0)
                separated.push_back(Text(L","));
            separated.push_back(children[i]);
        }
        KRMUIObject content = Join(separated);
        std::wstring open = record.GetAttribute(L"open");
        std::wstring close = record.GetAttribute(L"close");
        if (open == L"|" && close == L"|")
            objects_.push_back(KRMUIObject(new MUIAbs(content)));
        else if (open == L"{" && close.empty())
            objects_.push_back(KRMUIObject(new MUIPiecewise(content)));
        else
            objects_.push_back(KRMUIObject(new MUIParentheses(content)));
    }
    else if (tag == L"math")
    {
        result_ = Flatten(Join(TakeChildren(record)));
    }
}
