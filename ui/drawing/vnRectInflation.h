#pragma once

// Growing and shrinking a pixel rectangle by the same amount on every side, as the frames,
// highlights and inner areas of the box and mechanics pictures need it: x and y move by -d,
// width and height by 2d. A shrinking amount is first limited to half of the smaller of the
// width and the height, so that a rectangle never gets a negative size and the limited
// amount applies to both axes alike (a 6 x 20 rectangle shrunk by 5 becomes 0 x 14, where
// RectInflated of ui/toolkit/RealGeometry.h would give 0 x 10). Results are held to the int
// range.

#include <wx/gdicmn.h>

void InflateRectUniform(wxRect& rect, int d);
// A grown or shrunk copy; the source stays as it was.
wxRect InflatedRectCopy(const wxRect& rect, int d);
