// The members of ktDoc that rename an item's output and carry the new name into the
// expressions, plots and tables that use the old one.
//
// Expressions refer to results by name in their text, so a rename rewrites that text. The
// old name is replaced only where it stands as a whole name: a longer name that merely begins
// or ends with it ("d" inside "d_1" or "ad") is another name and is left alone.

#include "document/evaluation/ktValue.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/model/ktDoc.h"

#include <cwctype>
#include <string>
#include <vector>

namespace file_ktDocRenameOutputs
{
bool IsNameCharacter(wchar_t c)
{
    return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_' || c > 0x7f;
}

// The text with every whole-name occurrence of the old name replaced; count says how many.
std::wstring ReplaceWholeName(const std::wstring& text, const std::wstring& oldName, const std::wstring& newName,
                              int& count)
{
    count = 0;
    if (oldName.empty())
        return text;
    std::wstring result;
    std::size_t from = 0;
    for (std::size_t at = text.find(oldName); at != std::wstring::npos; at = text.find(oldName, at + 1))
    {
        const bool startsName = at == 0 || !IsNameCharacter(text[at - 1]);
        const std::size_t end = at + oldName.size();
        const bool endsName = end == text.size() || !IsNameCharacter(text[end]);
        if (!startsName || !endsName)
            continue;
        result.append(text, from, at - from);
        result.append(newName);
        from = end;
        at = end - 1;
        ++count;
    }
    result.append(text, from, std::wstring::npos);
    return result;
}

bool Uses(const ktExpression& expression, const std::wstring& name)
{
    for (const std::wstring& used : ExpressionVariableNames(expression.GetEnteredExpression()))
        if (used == name)
            return true;
    return false;
}
} // namespace file_ktDocRenameOutputs

bool ktDoc::RenameInExpressions(const std::wstring& oldName, const std::wstring& newName)
{
    using namespace file_ktDocRenameOutputs;
    GetExpressionsVisitor collector;
    VisitItems(collector, VisitOrder::Storage);
    bool anyChanged = false;
    for (const std::weak_ptr<ktItem>& handle : collector.expressions)
    {
        const auto expression = std::dynamic_pointer_cast<ktExpression>(handle.lock());
        if (!expression)
            continue;
        bool changed = false;
        if (Uses(*expression, oldName))
        {
            int replaced = 0;
            const std::wstring text =
                ReplaceWholeName(expression->GetEnteredExpression().AsString(15), oldName, newName, replaced);
            const ktValue value(text, 0);
            if (replaced > 0 && value.HasExpression() && SetItemValue(handle, value, -1, true))
            {
                UpdateSingleSymbolicResult(handle, true);
                Modify(true);
                changed = true;
            }
        }
        if (!changed && Uses(*expression, newName))
        {
            // The name it used stood for nothing until now.
            UpdateSingleSymbolicResult(handle, true);
            Modify(true);
            changed = true;
        }
        anyChanged = anyChanged || changed;
    }
    return anyChanged;
}

bool ktDoc::RenameOutput(const std::weak_ptr<ktItem>& item, const wxString& name, int index, bool force)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return false;
    const std::wstring newName = name.ToStdWstring();
    std::wstring oldName;
    bool renamed = false;
    if (auto* single = dynamic_cast<ktItemSymbolicResult*>(held.get()))
    {
        oldName = single->GetNameString().ToStdWstring();
        if (oldName == newName)
            return true;
        renamed = single->SetName(name);
    }
    else if (auto* two = dynamic_cast<ktItemTwoSymbolicResults*>(held.get()))
    {
        const bool second = index != 1;
        oldName = two->GetName(second).AsString();
        if (oldName == newName)
            return true;
        renamed = two->SetName(second, name);
    }
    else
        return RenameObject(held->GetEngineObject(), newName, force);
    if (!renamed)
        return false;
    Modify(true);
    RenameInExpressions(oldName, newName);
    if (auto* equation = dynamic_cast<ktEquation*>(held.get()))
        equation->UpdateResult();
    RenameResultInPlotsAndTables(oldName, newName);
    return true;
}
