#pragma once

// The conic item: an ellipse, hyperbola or parabola of the engine.

#include "document/items/ktItemRow.h"

class ktConic : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    int GetSecondCategory() const override { return ktItemCategory::LineOrCurve; }

private:
    // 27, 29 and 28 for engine conic types 0, 1 and 2; a line's kind for any other.
    ktDisplayKind ConicDisplayKind() const;
};
