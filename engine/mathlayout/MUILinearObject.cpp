#include "engine/mathlayout/MUILinearObject.h"

#include "engine/mathlayout/MUIAligner.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"

#include <vector>

MUILinearObject::MUILinearObject(const KRMUIObject& child)
{
    children_.Append(child);
}

MUILinearObject::MUILinearObject(const KRMUIObject& first, const KRMUIObject& second)
{
    children_.Append(first);
    children_.Append(second);
}

void MUILinearObject::Add(const KRMUIObject& child)
{
    children_.Append(child);
    positionsDirty_ = true;
}

void MUILinearObject::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    KRMUIObjectListIterator walk(children_);
    KRMUIObject* child = walk.First();
    if (child == nullptr)
    {
        RecountPositions();
        return;
    }
    (*child)->Measure(level);
    MUIBox combined = (*child)->Box();
    const RowAligner row(0);
    while ((child = walk.Next()) != nullptr)
    {
        (*child)->Measure(level);
        MUIBox& next = (*child)->Box();
        row.Align(combined, next, combined);
        AlignAxes(combined, next, combined);
    }
    // Children that reach above the first one move everything down.
    const int b = children_.MinOffsetY();
    children_.ShiftAll(0, -b);
    box_.dx = combined.dx;
    box_.dy = combined.dy;
    box_.width = combined.width;
    box_.height = combined.height - b;
    box_.axis = combined.axis - b;
    // After the children, whose own counts a measure may have refreshed.
    RecountPositions();
}

void MUILinearObject::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        (*child)->Place(level, box_.x, box_.y);
}

void MUILinearObject::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        (*child)->Draw(level, left, top);
    box_.x = left;
    box_.y = top;
}

std::wstring MUILinearObject::ToLinearText() const
{
    std::vector<const MUIObject*> children;
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        children.push_back(child->Get());
    std::wstring text;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const MUIObject* child = children[i];
        std::wstring differential;
        if (child->Kind() == MUIKind::Integration && i + 1 < children.size() &&
            children[i + 1]->GetText(differential) && !differential.empty() && differential[0] == L'd')
        {
            text += static_cast<const MUIIntegration*>(child)->IntegralTextWith(differential.substr(1));
            ++i;
            continue;
        }
        // An integral without its "d" text keeps its own text rather than vanishing.
        text += child->ToLinearText();
    }
    return text;
}

std::wstring MUILinearObject::ToMathML() const
{
    std::wstring markup = L"<mrow> ";
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        markup += (*child)->ToMathML();
    return markup + L"</mrow>";
}

// A text followed by parentheses ends in the name of the function they apply, when their
// argument is more than a text ("sin" before a fraction in parentheses).
std::wstring MUILinearObject::ToTeX() const
{
    std::wstring tex;
    KRMUIObjectListIterator walk(children_);
    KRMUIObject* child = walk.First();
    while (child != nullptr)
    {
        KRMUIObject* next = walk.Next();
        const bool beforeParentheses = next != nullptr && (*next)->Kind() == MUIKind::Parentheses;
        if (beforeParentheses && (*child)->Kind() == MUIKind::String)
            tex += static_cast<const MUIString&>(**child).ToTeXBeforeParentheses();
        else
            tex += (*child)->ToTeX();
        child = next;
    }
    return tex;
}
