#pragma once

// The base of the group constraints that stand for a list of engine constraints: congruent
// segments or angles, parallel lines. A group is shown while any one of its members is.

#include "document/items/ktItemRow.h"

#include <vector>

class ktMultiConstraintBase : public ktItem
{
public:
    // A group of one, its first engine constraint.
    explicit ktMultiConstraintBase(KRGObject first);
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    int GetConstraintKind() const override;

    // Copies the engine constraints in their order; the list is cleared first unless append.
    void GetEdges(std::vector<KRGObject>& edges, bool append) const;
    void SetEdges(const std::vector<KRGObject>& newEdges);

    bool IsGroupConstraint() const override { return true; }
    // The items of the objects every member joins, each once.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;

private:
    std::vector<KRGObject> edges;
};
