#pragma once

// Where the kernel's readers find the node classes. The registry of every node class
// (RValueFactory) stands at the top of engine/algebra, above the kernel, so the kernel reads
// object graphs through the factory registered at start-up. Without one, reading stops the
// program: a graph must never be read back as nothing.

class KRObjectFactory;

// Registers the process-wide node factory (null unregisters). The caller keeps it alive while
// it is registered. Done once at start-up, before any evaluation thread runs.
void RegisterNodeFactory(KRObjectFactory* factory);
// The registered factory, or null while none is.
KRObjectFactory* GetNodeFactory();
// The registered factory; stops the program while none is.
KRObjectFactory& RequiredNodeFactory();
