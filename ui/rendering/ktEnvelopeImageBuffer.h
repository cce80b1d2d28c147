#pragma once

// The trace image of one envelope: the family of its traced items drawn once, in opaque
// colours on white, and laid over the canvas by multiplying it into what is below, so that
// white leaves the figure as it is and the traces darken it (the toolkit has no raster AND on
// this platform, and multiplying white-based pictures is the same thing per channel).
//
// Beside the picture it keeps what a later paint needs to reuse it without tracing again:
// the hit shapes of the trace relative to the picture's top-left corner, the world point of
// that corner (a pan moves the picture with it), the world region it was traced for (a pan
// beyond it needs a new trace) and where it was last put on the canvas.
//
// The view's envelope buffer set holds these by shared handles. Main thread only.

#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericVector.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktImageBuffer.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

struct _cairo_surface;

class ktEnvelopeImageBuffer : public ktImageBuffer
{
public:
    ktEnvelopeImageBuffer();
    ~ktEnvelopeImageBuffer() override;

    // Also prepares the finished picture for multiplying.
    void Finish() override;
    void Release() override;

    // Multiplies the picture into the target with its top-left corner at (x, y); nothing while
    // the target's drawing is off, before Finish or for a target without a DC. A target
    // without a cairo graphics context gets the picture with its white left out instead.
    void DrawMultiplied(vnDC* target, int x, int y);

    void SetPixelOrigin(const wxPoint& origin) { pixelRect.SetPosition(origin); }
    wxPoint GetPixelOrigin() const { return pixelRect.GetPosition(); }

    // The trace's hit shapes, relative to the picture's top-left corner.
    vnShapeRecorder shapes;
    // Where the picture was last put on the canvas, in canvas pixels; zero when new.
    wxRect pixelRect = wxRect(0, 0, 0, 0);
    // The world point of the picture's top-left corner.
    s_point anchor;
    // The world region the trace was made for.
    s_region region;

private:
    void DropSurface();

    // The picture as a cairo image surface, made once at Finish; null before.
    _cairo_surface* surface_ = nullptr;
    // The picture's pixels that are not white, as runs of rows: multiplying white changes
    // nothing, and a trace covers a small part of its box.
    std::vector<wxRect> inked_;
    // The picture with white masked out, for targets that cannot multiply.
    wxBitmap masked_;
};
