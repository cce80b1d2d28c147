#pragma once

// The graph rewriter the constraint engine calls when planning stalls: it may add auxiliary
// objects and constraints (marked temporary, so the next planning reset removes them).
// The facade installs the symbolic implementation; the engine owns it.

class constraint_engine;

class EdgeReplacer
{
public:
    virtual ~EdgeReplacer() = default;
    // True when it changed the engine's graph.
    virtual bool replace(constraint_engine& engine) = 0;
};
