#pragma once

// The arithmetic behind the view's scroll bars, page rectangles, axis ticks and background
// grid, kept apart from the windows so that each rule can be checked on its own. The view's
// members (ktDrawViewGeometry.cpp, ktDrawViewTicks.cpp, ktDrawViewGrid.cpp) apply them.
//
// Trust: steps, counts and page sizes come from documents and from zooms that may be extreme.
// Every function here answers "nothing" (false, 0, an empty run or text) for non-finite or
// out-of-range input instead of looping, overflowing or dividing by zero.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class ktZoom;

// --- scroll bars ---

// The eight scroll events of a canvas, as the view tells them apart.
enum class ktScrollKind
{
    Top,
    Bottom,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbTrack,
    ThumbRelease,
};

// A tenth of the thumb, truncated: the distance of one line step.
int ScrollLineStep(int thumb);
// The new position of a bar at position, with thumb and range, after the event; the thumb
// positions carry eventPosition. Clamped to 0 .. range - thumb (0 when the thumb is larger).
int ScrollTargetPosition(ktScrollKind kind, int position, int thumb, int range, int eventPosition);

// --- pages ---

// The page and printable rectangles in pixels of a paper of paperMm (oriented) with the
// margins in millimetres (left, top, right, bottom) under the view stage of the transform.
// An edge whose margin is 0 is the page's own edge. False, with the outputs untouched, for a
// paper that is not positive both ways or negative margins.
bool ComputePageRects(const ktZoom& zoom, const wxSize& paperMm, const wxPoint& marginTopLeft,
                      const wxPoint& marginBottomRight, wxRect& page, wxRect& printable);

// --- ticks ---

// The transform's spacing mode for axis units: 1 (degrees) gives 0, 2 (radians) 1, 3 (radians
// in thirds) 3, anything else 2 (decimal).
int SpacingModeOfUnits(int units);

// The label of the tick at value for a major step: format 1 degrees, 2 pi fractions up to
// 32nds, 3 pi fractions in sixths and thirds, anything else decimal. degreeSign and piSign
// are appended or inserted as the forms need them. Numbers are written without the process
// locale. Empty for a non-finite step or value.
wxString FormatTickLabel(double step, double value, int format, wxUniChar degreeSign, wxUniChar piSign);

// The major ticks k * step (k >= 0) walked from the origin in one direction whose values, as
// seen in that direction, may carry ticks inside [low, high]: the first index is that of the
// last multiple at or before low (so that the minor ticks after it are not lost), the last
// that of the last multiple at or before high. Empty for a step that is not positive and
// finite, a region that is not finite, or one that would need more than kMaxTickCount ticks.
struct ktTickIndexRange
{
    std::int64_t first = 0;
    std::int64_t last = -1;
    bool Empty() const { return last < first; }
};
inline constexpr std::int64_t kMaxTickCount = 100000;
ktTickIndexRange TickIndexRange(double step, double low, double high);

// --- grid ---

// The subdivision setting that asks for an automatic choice.
inline constexpr int kAutomaticSubdivisions = 999;
// The number of minor intervals per major step: 0 for setting 0; the first candidate of the
// spacing mode (0, 1: 8, 4, 2; 2: 10, 5, 2; 3: 6, 3) with step / n >= gap for the automatic
// setting; setting n itself when step / n >= gap. 0 for negative settings and steps or gaps
// that are not finite.
int ChooseGridSubdivisions(int setting, double step, double gap, int spacingMode);

// The colour as it shows over white at its own alpha (an opaque colour as it is), opaque.
wxColour BlendOverWhite(const wxColour& colour);

// Whether a grid of steps sx, sy can be laid over the world region: both steps positive and
// finite and every corner's quotient by its step inside the int range.
bool GridFitsRegion(double sx, double sy, double xmin, double ymin, double xmax, double ymax);
