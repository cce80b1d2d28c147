#include "engine/core/NodeFactory.h"

#include "engine/core/Registration.h"
#include "engine/core/Unfinished.h"

namespace
{
// The object-graph readers of other kinds of objects have factories of their own.
struct NodeClasses;
using NodeFactorySlot = Registration<KRObjectFactory, NodeClasses>;
} // namespace

void RegisterNodeFactory(KRObjectFactory* factory)
{
    NodeFactorySlot::Set(factory);
}

KRObjectFactory* GetNodeFactory()
{
    return NodeFactorySlot::Get();
}

KRObjectFactory& RequiredNodeFactory()
{
    KRObjectFactory* factory = GetNodeFactory();
    if (!factory)
        Unfinished("reading an expression graph (no node factory registered: the engine was not started)");
    return *factory;
}
