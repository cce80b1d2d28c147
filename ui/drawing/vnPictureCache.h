#pragma once

// The SVG pictures that the mechanics images draw (springs, dampers, actuators), held once per
// location for the whole program, with their bounding rectangles, and drawn as polylines
// through a geometry transform. A location is anything the toolkit's virtual file system
// opens: a plain path, or a member of the resource archive ("res.zip#zip:spring.svg").
//
// A picture that cannot be read never stops a paint: its entry is marked failed, the reader's
// message is logged once as a warning, it draws nothing and measures as the empty picture
// (0, 0, 1, 1). Main thread only.

#include "ui/toolkit/RealGeometry.h"

#include <wx/string.h>

#include <vector>

class transform;
class vnDC;

namespace agg::svg
{
class path_renderer;
}

// SVG picture files larger than this are refused: ours are a few kilobytes. The bound of
// encoded raster pictures is the toolkit's (kMaxPictureBytes, PictureCheck.h).
constexpr long long kMaxSvgPictureBytes = 16LL << 20;

bool vnIsPictureLoaded(const wxString& location);
// False when the picture was loaded already, or cannot be opened or read.
bool vnLoadPicture(const wxString& location);
// In the picture's own coordinates.
wxRealRect vnGetPictureBounds(const wxString& location);
// Each path as one polyline with the context's current pen; t maps picture coordinates to pixels.
void vnDrawPicture(const wxString& location, vnDC* dc, const transform& t);
// Each polygon with at least one point, filled (even-odd) or as an outline.
void vnDrawPolygons(vnDC* dc, const std::vector<std::vector<wxRealPoint>>& polygons, const transform& t,
                    bool filled);
// Arranges the closed polygons counter-clockwise, then bounds every vertex (curve controls
// too) under its own path's transform; without any vertex (0, 0, 1, 1).
wxRealRect vnComputePictureBounds(agg::svg::path_renderer& path);
