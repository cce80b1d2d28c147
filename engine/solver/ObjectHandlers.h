#pragma once

// The document's callbacks that the engine calls when it reports or creates objects on its
// own. The document layer implements them; the engine only calls them.

#include "engine/solver/GraphObject.h"

// Told of one object; the default does nothing.
class KRGObjectNotificationHandler
{
public:
    virtual ~KRGObjectNotificationHandler() = default;
    virtual void notify(const KRGObject& object) { (void)object; }
};

// Also told when the engine made a new object as part of, or as the image of, another one,
// so the document can make an item for it.
class KRObjectCreationHandler : public KRGObjectNotificationHandler
{
public:
    virtual void created(const KRGObject& object, const KRGObject& owner) = 0;
};
