#pragma once

// What changed in a view's transform, as the bits a ktZoom::Handler receives. Changes made
// inside one outermost batch arrive together, their bits OR-ed.

namespace zoom_change {
enum : int {
    // The picture moved: a pan, a centring, a shift of the model.
    Pan = 1,
    // The view stage's scale: zooming in or out.
    Zoom = 2,
    // The model stage's scale: the figure itself grew or shrank.
    ModelScale = 4,
    // Reset and a new screen resolution change everything.
    All = Pan | Zoom | ModelScale,
};
} // namespace zoom_change
