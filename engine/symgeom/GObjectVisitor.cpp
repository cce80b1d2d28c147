#include "engine/symgeom/GObjectVisitor.h"

#include "engine/solver/GraphObject.h"

void Accept(gobject& object, gobjectVisitor& visitor)
{
    if (auto* visitable = dynamic_cast<gobjectVisitable*>(&object))
        visitable->Accept(visitor);
    else
        visitor.VisitOther(object);
}
