#pragma once

// The label of an item: it shows the name of its parent's engine object. The label stores no
// text of its own, so renaming the engine object renames the label.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

#include <string>

class ktLabel : public ktSelectedFlag<ktAttachedItem>
{
public:
    using ktSelectedFlag<ktAttachedItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS

    // The engine object of the labelled item (parent 0); empty once that item is gone.
    KRGObject GetLabelledObject() const;
    // That object's name; empty without one.
    std::wstring GetLabelText() const;
};
