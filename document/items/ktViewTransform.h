#pragma once

// The mapping between world and view coordinates of one view, which the view's zoom
// implements. Items placed on the screen rather than by parents (expressions, the
// differential-equation box) keep one position in each and bring one up to date from the
// other through it.

#include "engine/geometry/NumericVector.h"

class ktViewTransform
{
public:
    virtual ~ktViewTransform() = default;
    virtual s_point WorldToView(const s_point& world) const = 0;
    virtual s_point ViewToWorld(const s_point& view) const = 0;
};
