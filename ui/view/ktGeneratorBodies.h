#pragma once

// Where the item generators get what they make. The view owns the generator records, the
// dispatcher that frames every creation (one undo step, updates suspended, editor, refresh,
// selection cleared) and the placement of the new item's label; how a record reads the
// selection and which edit it calls belong to the interaction modes, which stand above the
// view and register their bodies at start-up. A record whose body is built in the view itself
// (the distance measurement) does not come here. Tests register a double.
//
// With none registered, a record that needs its body tells the user the command is not
// available and makes nothing.

#include "ui/view/ktDrawView.h"

#include <memory>

class ktDoc;
class ktItem;

class ktGeneratorBodies
{
public:
    virtual ~ktGeneratorBodies() = default;
    // Reads the document's selection into the record's items; the main new item, or empty
    // when the selection does not suit the record or the edit made nothing.
    virtual std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator& generator, ktDoc& document) = 0;
};

// Null unregisters; the caller keeps the bodies alive while they are registered.
void RegisterGeneratorBodies(ktGeneratorBodies* bodies);
// The registered bodies; with none, a stand-in that tells the user the command is not
// available and makes nothing.
ktGeneratorBodies& GetGeneratorBodies();
