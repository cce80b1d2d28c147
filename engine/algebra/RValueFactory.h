#pragma once

// The registry of every node class: it makes an empty node for a type code while an object
// graph is read. It stands at the top of engine/algebra so that it can name every class; the
// kernel reaches it only through the registered factory (engine/core/NodeFactory.h).

#include "engine/core/KRSerialize.h"

#include <span>

class RValue;

// One registration line: a type code and the maker of the empty node read back for it.
struct NodeClassEntry
{
    int typeCode;
    RValue* (*createEmpty)();
    // A code that is read but never written: the node made for it writes another code.
    bool readOnly;
};

class RValueFactory : public KRObjectFactory
{
public:
    // Null for a code without an entry: the reader then refuses the buffer with the unknown
    // code in its message.
    KRSequenceableObject* Create(int typeCode) override;

    // Every entry, in the order of the table.
    static std::span<const NodeClassEntry> Entries();
};

// Registers one process-wide RValueFactory as the kernel's node factory.
void RegisterNodeClasses();
