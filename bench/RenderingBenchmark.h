#pragma once

// What the figure-painting benchmarks share: a smoothed memory context of one paint's size
// with a screen zoom, line segments made straight from their end points, and a paint of a
// list of items through one image, each under its whole-item target as a pick and a paint
// record them. Each benchmark's source still includes the libraries' headers it links.

#include "document/items/ktLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

namespace rendering_benchmark
{
inline constexpr int kWidth = 1600;
inline constexpr int kHeight = 1200;

inline std::shared_ptr<ktLineSegment> SegmentFrom(double x1, double y1, double x2, double y2)
{
    auto* segment = new gsegment(new gpoint(s_point(x1, y1)), new gpoint(s_point(x2, y2)));
    segment->update_line();
    return std::make_shared<ktLineSegment>(KRGObject(segment));
}

// A kWidth by kHeight anti-aliased context over a bitmap, with a 96-dpi zoom showing the whole
// of it centred on a world point.
struct PaintSurface
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    ktZoom zoom;

    explicit PaintSurface(const s_point& centre)
    {
        smooth.SetUnderlyingDC(&memory);
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
        zoom.CentreOn(centre);
    }
};

// Each item through the image, its parts recorded under the whole-item target.
template <class Items>
void DrawRecorded(vnDC& dc, ktItemImage& image, ktZoom& zoom, const Items& items)
{
    for (const auto& item : items)
    {
        dc.BeginRecording(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.EndRecording();
    }
}
} // namespace rendering_benchmark
