#pragma once

// The symbolic twin of the n-gon, which the angle engine reads (as it reads the rotation,
// SymTransformations.h). A twin is its graph class (same type code, same planning) that also
// keeps the defining quantity as an expression, so that measurements built on it stay exact;
// its numeric part follows the expression's cached value.

#include "engine/core/SymScalar.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/SymGNgonBase.h"
#include "engine/symgeom/SymGeomObj.h"

#include <cstdint>

// A regular n-gon whose corner count is an expression. The numeric count is the floor of
// the expression's cached value, clamped to the int range; a count that is not a finite
// number gives 0 (an n-gon without area).
class SymGNgon : public gngon, public SymGNgonBase
{
public:
    SymGNgon(gobject* centre, gobject* firstCorner, const SymScalar& cornerCount);

    SymScalar GetCornerCount() const { return corner_count_; }
    SymScalar VertexCountScalar() const override { return corner_count_; }
    SymScalar IndexScalar(std::int32_t index) const override;
    // -n <= index < n for the numeric count n; no index of a polygon without vertices.
    bool IsValidIndex(std::int32_t index) const override;

    // Besides the numeric n-gon's steps: from the centre edge followed by a side line's edge
    // (which only the graph rewriter adds), the n-gon is built from its centre and that side.
    bool find_construction(construction*& step, bool create) override;

    // The numeric corner count an expression stands for.
    static std::int32_t NumericCornerCount(const SymScalar& cornerCount);

private:
    SymScalar corner_count_;
};
