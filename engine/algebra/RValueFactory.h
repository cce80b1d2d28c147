#pragma once

// The registry of every node class: it makes an empty node for a type code while an object
// graph is read. It stands at the top of engine/algebra so that it can name every class; the
// kernel reaches it only through the registered factory (engine/core/NodeFactory.h).

#include "engine/core/KRSerialize.h"

class RValueFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override;
};

// Registers one process-wide RValueFactory as the kernel's node factory.
void RegisterNodeClasses();
