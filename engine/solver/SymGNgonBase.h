#pragma once

// What the regular-polygon steps read of a symbolic n-gon: its vertex count as an expression,
// the index arithmetic over it and the refresh of what it derives from its centre and vertex
// 0. The symbolic n-gon is its own graph vertex, so a step reaches this part by a checked
// cast of its polygon.
//
// Indices come from documents: IsValidIndex guards every symbolic index before a step turns
// it into an angle.

#include "engine/core/SymScalar.h"

#include <cstdint>

class SymGNgonBase
{
public:
    // The vertex count n.
    virtual SymScalar VertexCountScalar() const = 0;
    // k for k >= 0, else n + k.
    virtual SymScalar IndexScalar(std::int32_t index) const = 0;
    // The index names a vertex of the polygon.
    virtual bool IsValidIndex(std::int32_t index) const = 0;
    // Refreshes what the polygon derives from its centre and vertex 0, after a step placed it:
    // the symbolic n-gon records its side lengths.
    virtual void UpdateDerived() = 0;

protected:
    // Copyable, so that a class implementing it keeps its own copy rules.
    SymGNgonBase() = default;
    SymGNgonBase(const SymGNgonBase&) = default;
    SymGNgonBase& operator=(const SymGNgonBase&) = default;
    virtual ~SymGNgonBase() = default;
};
