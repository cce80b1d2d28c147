#pragma once

// The document's cached list of selected items, with their classification and, when exactly
// one item is selected, its result settings. The generators, the edits and the view's commands
// ask the document about the selection many times per event; the list answers from its cache
// and is rebuilt, with one walk over the items, on the first question after the document marked
// it stale (the document does so whenever items or the selection change).
//
// The list keeps the order of selection, so that every edit's argument order (distance from and
// to, an angle's first line, the point and the other item) follows the user's clicks: a rebuild
// keeps the items still selected in their previous order and appends the newly selected ones in
// storage order. Items selected between two questions therefore arrive in storage order.
//
// The list holds weak handles; an item removed since the last rebuild is skipped by the walks
// and answered as missing. Main thread only.

#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"

#include <cstddef>
#include <memory>
#include <vector>

class ktDoc::SelectionList
{
public:
    class UpdateVisitor;

    explicit SelectionList(ktDoc* document) : document_(document) {}
    SelectionList(const SelectionList&) = delete;
    SelectionList& operator=(const SelectionList&) = delete;

    // Rebuilds the list when stale; whether it holds result settings for the selection.
    bool Update();
    void MarkStale() { stale_ = true; }
    bool IsStale() const { return stale_; }

    // Lets every selected item still alive accept the visitor, in list order.
    void Visit(ktItemVisitor& visitor);
    // A fresh classification of the selected items.
    ktSelectionType Classify();

    // The answers below rebuild the list first when it is stale.
    std::size_t GetCount();
    const std::vector<std::weak_ptr<ktItem>>& GetItems();
    const ktSelectionType& GetSelectionType();
    // The one selected item.
    bool GetOne(std::weak_ptr<ktItem>& item);
    // The two selected items in list order, or the end points of the one selected segment.
    bool GetTwo(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second);
    // The three selected items in list order, or two items of which one is a segment, with the
    // segment's end points in its place.
    bool GetThree(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second, std::weak_ptr<ktItem>& third);
    bool GetResultSettings(ktResultSettings& settings);
    // Hands the settings to the one selected item; kept when the item takes them.
    bool SetResultSettings(const ktResultSettings& settings);

private:
    void Rebuild();
    // The items that own the two end points of the segment, when it is one and both exist.
    bool GetEndPoints(const std::weak_ptr<ktItem>& segment, std::weak_ptr<ktItem>& first,
                      std::weak_ptr<ktItem>& second) const;

    bool settingsValid_ = false;
    ktResultSettings settings_;
    ktDoc* document_;
    std::vector<std::weak_ptr<ktItem>> items_;
    ktSelectionType selectionType_;
    bool stale_ = true;
};

// Collects the selected items of a walk, in the order the walk presents them.
class ktDoc::SelectionList::UpdateVisitor : public ktItemVisitor
{
public:
    explicit UpdateVisitor(std::vector<std::weak_ptr<ktItem>>& selected) : selected_(selected) {}

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

private:
    std::vector<std::weak_ptr<ktItem>>& selected_;
};
