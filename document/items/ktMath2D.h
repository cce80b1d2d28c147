#pragma once

// A formula shown at a place of the figure: an expression laid out in two dimensions with its
// centre at a world position. The item holds just the two; it has no engine object, no value
// and no parents, so nothing in the figure moves it or depends on it. The view draws it through
// its math renderer at the view's zoom.

#include "document/items/ktItemRow.h"
#include "engine/core/SymExpression.h"

class ktMath2D : public ktSelectedFlag<ktItem>
{
public:
    ktMath2D() = default;
    ktMath2D(const s_point& position, const SymExpression& expression);
    KT_ITEM_ROW_MEMBERS

    // Always the item's position.
    bool GetLocation(s_point& location) const override;
    using ktSelectedFlag<ktItem>::GetPosition;
    void GetPosition(s_point& position) const { position = position_; }
    // A copy: the caller may lay it out without touching the item's own.
    void GetExpression(SymExpression& expression) const { expression = expression_; }

    void SetPosition(const s_point& position) { position_ = position; }
    void SetExpression(const SymExpression& expression) { expression_ = expression; }

private:
    s_point position_;
    SymExpression expression_;
};
