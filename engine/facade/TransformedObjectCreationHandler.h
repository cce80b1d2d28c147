#pragma once

// What the document hands to Corvane::TransformMarkedObjects: the creation handler that
// hears of each image the engine makes. For the duration of that call it also knows the
// facade, so that it can name the images and make their items; afterwards the facade is
// cleared again. The document implements it.

#include "engine/solver/ObjectHandlers.h"

class Corvane;

class TransformedObjectCreationHandler : public KRObjectCreationHandler
{
public:
    // Null outside Corvane::TransformMarkedObjects.
    Corvane* Facade() const { return facade_; }
    void SetFacade(Corvane* facade) { facade_ = facade; }

private:
    Corvane* facade_ = nullptr;
};
