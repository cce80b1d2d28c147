#pragma once

// The label of an item: it shows the name of its parent's engine object. The label stores no
// text of its own, so renaming the engine object renames the label.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

#include <wx/string.h>

class ktLabel : public ktSelectedFlag<ktAttachedItem>
{
public:
    using ktSelectedFlag<ktAttachedItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS

    // The engine object of the labelled item (parent 0); empty once that item is gone.
    KRGObject GetLabelledObject() const;
    // That object's name, as the other labels of the figure give theirs; empty without one.
    wxString GetLabelText() const;
};
