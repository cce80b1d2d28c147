#pragma once

// The mapping between world and view coordinates of one view, which the view's zoom
// implements. Items placed on the screen rather than by parents (expressions, the
// differential-equation box) keep one position in each and bring one up to date from the
// other through it.

#include "engine/geometry/NumericVector.h"

#include <wx/gdicmn.h>

class ktViewTransform
{
public:
    virtual ~ktViewTransform() = default;
    virtual s_point WorldToView(const s_point& world) const = 0;
    virtual s_point ViewToWorld(const s_point& view) const = 0;
    // The screen pixel of a view point.
    virtual wxPoint ViewToScreenPixel(const s_point& view) const = 0;
};

// Brings a screen-placed box's two positions into step: a pinned box, or one without a world
// position yet, keeps its view place and takes its world place from it; any other box follows
// its world place.
inline void FollowViewTransform(const ktViewTransform& transform, bool pinned, double& x, double& y,
                                s_point& world, bool& worldValid)
{
    if (!worldValid || pinned)
    {
        world = transform.ViewToWorld(s_point(x, y));
        worldValid = true;
        return;
    }
    const s_point view = transform.WorldToView(world);
    x = view.x.value;
    y = view.y.value;
}
