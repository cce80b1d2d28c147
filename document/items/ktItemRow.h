#pragma once

// The constant answers of an item class, declared with one line in the class and defined with
// one row of the class table (ktItemClassTable.cpp): the visit operation its Accept calls,
// its display kind, category, constraint kind and type name.

#include "document/items/ktItem.h"

#include <memory>
#include <utility>

#define KT_ITEM_ROW_MEMBERS                                                                 \
    void Accept(ktItemVisitor& visitor, const std::weak_ptr<ktItem>& handle) override;       \
    ktDisplayKind GetDisplayKind() const override;                                          \
    int GetCategory() const override;                                                       \
    int GetConstraintKind() const override;                                                 \
    wxString GetTypeName() const override;

// Items built on one engine object keep a counted handle to it.
template <class Base>
class ktOnEngineObject : public Base
{
public:
    explicit ktOnEngineObject(KRGObject object = KRGObject()) : engineObject(std::move(object)) {}

    KRGObject GetEngineObject() const override { return engineObject; }

protected:
    KRGObject engineObject;
};

// A constraint without a value refers to the items that own the objects its engine edge joins.
template <class Base>
class ktOnEngineEdge : public ktOnEngineObject<Base>
{
public:
    using ktOnEngineObject<Base>::ktOnEngineObject;

    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                            const ktItem::ItemLookup& lookup) const override;
};

// Items without an engine object of their own (measurements, annotations, labels,
// expressions, envelopes, boxes) keep their selection themselves.
template <class Base>
class ktSelectedFlag : public Base
{
public:
    using Base::Base;

    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }

    bool selected = false;
};

// The items of the engine objects an edge joins, first end first; nothing for a vertex.
void AddItemsOfEdgeEnds(const gobject* object, std::vector<std::weak_ptr<ktItem>>& items,
                        const ktItem::ItemLookup& lookup);

template <class Base>
void ktOnEngineEdge<Base>::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                                              const ktItem::ItemLookup& lookup) const
{
    items.clear();
    AddItemsOfEdgeEnds(this->engineObject.Get(), items, lookup);
}
