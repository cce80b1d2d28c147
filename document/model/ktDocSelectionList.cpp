// The document's list of selected items, and the members of ktDoc that read the selection
// through it.

#include "document/model/ktDocSelectionList.h"

#include "document/items/ktItem.h"
#include "document/items/ktLine.h"

#include <unordered_set>

void ktDoc::SelectionList::UpdateVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (item.IsSelected())
        selected_.push_back(handle);
}

bool ktDoc::SelectionList::Update()
{
    if (stale_)
        Rebuild();
    return settingsValid_;
}

void ktDoc::SelectionList::Rebuild()
{
    std::vector<std::weak_ptr<ktItem>> selected;
    if (document_)
    {
        UpdateVisitor visitor(selected);
        document_->VisitItems(visitor, VisitOrder::Storage);
    }

    // The items still selected keep their places; the others follow in storage order.
    if (!items_.empty())
    {
        std::unordered_set<const ktItem*> fresh;
        fresh.reserve(selected.size());
        for (const auto& handle : selected)
            fresh.insert(handle.lock().get());
        std::vector<std::weak_ptr<ktItem>> ordered;
        ordered.reserve(selected.size());
        for (const auto& previous : items_)
        {
            const auto item = previous.lock();
            if (item && fresh.erase(item.get()) != 0)
                ordered.push_back(previous);
        }
        for (auto& handle : selected)
        {
            if (fresh.count(handle.lock().get()) != 0)
                ordered.push_back(std::move(handle));
        }
        selected = std::move(ordered);
    }
    items_ = std::move(selected);

    ktFindSelectionTypeVisitor classifier;
    for (const auto& handle : items_)
    {
        if (const auto item = handle.lock())
            item->Accept(classifier, handle);
    }
    classifier.Classify(selectionType_);

    settingsValid_ = false;
    if (items_.size() == 1)
    {
        if (const auto item = items_.front().lock())
        {
            settingsValid_ = item->GetResultSettings(settings_);
            if (settingsValid_)
                settings_.exact = item->GetValueMode() == ktValueMode::Symbolic;
        }
    }
    stale_ = false;
}

void ktDoc::SelectionList::Visit(ktItemVisitor& visitor)
{
    Update();
    for (const auto& handle : items_)
    {
        if (const auto item = handle.lock())
            item->Accept(visitor, handle);
    }
}

ktSelectionType ktDoc::SelectionList::Classify()
{
    ktFindSelectionTypeVisitor visitor;
    Visit(visitor);
    ktSelectionType type;
    visitor.Classify(type);
    return type;
}

std::size_t ktDoc::SelectionList::GetCount()
{
    Update();
    return items_.size();
}

const std::vector<std::weak_ptr<ktItem>>& ktDoc::SelectionList::GetItems()
{
    Update();
    return items_;
}

const ktSelectionType& ktDoc::SelectionList::GetSelectionType()
{
    Update();
    return selectionType_;
}

bool ktDoc::SelectionList::GetOne(std::weak_ptr<ktItem>& item)
{
    Update();
    if (items_.size() != 1)
        return false;
    item = items_.front();
    return true;
}

namespace
{
bool IsSegment(const std::weak_ptr<ktItem>& handle)
{
    return dynamic_cast<const ktLineSegment*>(handle.lock().get()) != nullptr;
}
} // namespace

bool ktDoc::SelectionList::GetEndPoints(const std::weak_ptr<ktItem>& handle, std::weak_ptr<ktItem>& first,
                                        std::weak_ptr<ktItem>& second) const
{
    const auto item = handle.lock();
    const auto* segment = dynamic_cast<const ktLineSegment*>(item.get());
    if (!segment || !document_)
        return false;
    gobject* firstPoint = segment->GetFirstPointObject();
    gobject* secondPoint = segment->GetSecondPointObject();
    if (!firstPoint || !secondPoint)
        return false;
    // An end without an item would hand the edit a missing argument: no answer instead.
    auto firstItem = document_->FindItemForObject(KRGObject(firstPoint), true);
    auto secondItem = document_->FindItemForObject(KRGObject(secondPoint), true);
    if (firstItem.expired() || secondItem.expired())
        return false;
    first = std::move(firstItem);
    second = std::move(secondItem);
    return true;
}

bool ktDoc::SelectionList::GetTwo(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second)
{
    Update();
    if (items_.size() == 2)
    {
        first = items_[0];
        second = items_[1];
        return true;
    }
    return items_.size() == 1 && GetEndPoints(items_.front(), first, second);
}

bool ktDoc::SelectionList::GetThree(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second,
                                    std::weak_ptr<ktItem>& third)
{
    Update();
    if (items_.size() == 3)
    {
        first = items_[0];
        second = items_[1];
        third = items_[2];
        return true;
    }
    std::weak_ptr<ktItem> a, b;
    if (!GetTwo(a, b))
        return false;
    const bool firstIsSegment = IsSegment(a);
    if (firstIsSegment == IsSegment(b))
        return false;
    std::weak_ptr<ktItem> p, q;
    if (!GetEndPoints(firstIsSegment ? a : b, p, q))
        return false;
    if (firstIsSegment)
    {
        first = std::move(p);
        second = std::move(q);
        third = std::move(b);
    }
    else
    {
        first = std::move(a);
        second = std::move(p);
        third = std::move(q);
    }
    return true;
}

bool ktDoc::SelectionList::GetResultSettings(ktResultSettings& settings)
{
    if (!Update())
        return false;
    settings = settings_;
    return true;
}

bool ktDoc::SelectionList::SetResultSettings(const ktResultSettings& settings)
{
    Update();
    if (items_.size() != 1)
        return false;
    const auto item = items_.front().lock();
    if (!item || !item->SetResultSettings(settings))
        return false;
    settings_ = settings;
    settings_.exact = item->GetValueMode() == ktValueMode::Symbolic;
    settingsValid_ = true;
    return true;
}

// --- the document's questions about the selection ---

std::vector<std::weak_ptr<ktItem>> ktDoc::GetSelectedItems() const
{
    if (!selectionList_)
        return {};
    return selectionList_->GetItems();
}

std::size_t ktDoc::GetSelectionCount()
{
    return selectionList_ ? selectionList_->GetCount() : 0;
}

bool ktDoc::GetSelectedItem(std::weak_ptr<ktItem>& item)
{
    return selectionList_ && selectionList_->GetOne(item);
}

bool ktDoc::GetSelectedItems(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second)
{
    return selectionList_ && selectionList_->GetTwo(first, second);
}

bool ktDoc::GetSelectedItems(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second,
                             std::weak_ptr<ktItem>& third)
{
    return selectionList_ && selectionList_->GetThree(first, second, third);
}

std::vector<std::weak_ptr<ktItem>> ktDoc::GetSelectionList()
{
    return GetSelectedItems();
}

void ktDoc::GetSelectionType(ktSelectionType& type)
{
    type = selectionList_ ? selectionList_->GetSelectionType() : ktSelectionType();
}

bool ktDoc::GetSelectedResultSettings(ktResultSettings& settings)
{
    return selectionList_ && selectionList_->GetResultSettings(settings);
}

bool ktDoc::SetSelectedResultSettings(const ktResultSettings& settings)
{
    ktResultSettings current;
    if (!GetSelectedResultSettings(current))
        return false;
    if (settings == current)
        return true;
    const bool accepted = selectionList_->SetResultSettings(settings);
    // Assumptions and substitution change the refined answer itself.
    if (accepted && current.ComputationDiffers(settings))
        UpdateSelectedSymbolicResults(true);
    UpdateAllViews();
    return accepted;
}

void ktDoc::MarkSelectionStale()
{
    // The commands' availability follows the selection.
    commandAvailabilityStale_ = true;
    if (selectionList_)
        selectionList_->MarkStale();
}
