#pragma once

// The perpendicularity of two lines, as constraint and annotation. Both refer to their two
// line items weakly: the annotation has nothing else to know them by, and either line may
// be deleted while the item still stands.

#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"

#include <cstdint>

class ktLine;
class ktResult;

class ktPerpendicular : public ktItem
{
public:
    // Drawn solid and one pixel wide, unless the user says otherwise.
    explicit ktPerpendicular(std::weak_ptr<ktItem> first = {}, std::weak_ptr<ktItem> second = {});
    wxString GetTypeName() const override;
    // The two line handles, first then second.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;

    const std::weak_ptr<ktItem>& GetFirstItem() const { return firstLine; }
    const std::weak_ptr<ktItem>& GetSecondItem() const { return secondLine; }
    // The line behind each handle; null when the item is gone or is not a line.
    std::shared_ptr<ktLine> GetFirstLine() const;
    std::shared_ptr<ktLine> GetSecondLine() const;

    // Which of the four angles between the lines the right-angle mark stood in when last
    // drawn, so that it keeps its corner while the figure moves: the first line's flag in
    // the low byte, the second's in the high byte, any non-zero byte counting as set.
    std::uint16_t markQuadrant = 0;

protected:
    std::weak_ptr<ktItem> firstLine;
    std::weak_ptr<ktItem> secondLine;
};

class ktPerpendicularAnnotation : public ktSelectedFlag<ktPerpendicular>, public ktAnnotation
{
public:
    using ktSelectedFlag<ktPerpendicular>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
    // Empty: a mark has no value.
    void GetAnnotationResult(ktResult& result) const;
    // Whether its two lines, both still there with engine objects, are a and b in either
    // order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
};

class ktPerpendicularConstraint : public ktOnEngineObject<ktPerpendicular>
{
public:
    explicit ktPerpendicularConstraint(KRGObject edge = KRGObject(), std::weak_ptr<ktItem> first = {},
                                       std::weak_ptr<ktItem> second = {});
    KT_ITEM_ROW_MEMBERS
    // Whether its angle edge joins a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
};
