#pragma once

// What every item renderer derives from an item's display properties at the view's zoom:
// pens, fonts, the text line height, the average character width and the formula style; and
// the process-wide switch that shows the state icons of every constraint, measurement and
// annotation.
//
// Sizes scale with the zoom factor (ktZoom::GetZoomFactor, 1 at the base zoom) and are
// truncated, never rounded, and never go below 1: at factor 2.7 a 10-point font becomes 27
// points and a 3-pixel pen 8 pixels; at any factor below 1 a 1-point font stays 1 point. A
// null zoom stands for factor 1. A factor that is not a finite positive number counts as 1 too,
// so no size ever comes from an undefined conversion.
//
// The renderers call these for every item at every repaint. Pens and styles are built at each
// call; a zoomed font is made once per font and size and handed out again (a few dozen at
// most are kept), so that the glyph tables and the drawing contexts know it again. Main
// thread only.

#include "document/display/ktPropertyMask.h"

#include <wx/font.h>
#include <wx/pen.h>

class ktDisplayProperties;
class ktItem;
class ktZoom;
class vnDC;
class vnMathStyle;

// The zoom factor as the sizes use it: 1 for a null zoom or a factor that is not finite and
// positive.
double GetUsableZoomFactor(const ktZoom* zoom);
// trunc(size x factor), at least 1; the same for sizes that are not positive.
int ScaleToZoom(int size, double factor);

// The pen of the display kind (effective colour, width and style) with its width scaled.
wxPen CreateZoomedPen(const ktDisplayProperties& properties, ktDisplayKind kind, const ktZoom* zoom);
// The item's effective text font for its display kind with its point size scaled.
wxFont GetZoomedTextFont(ktItem& item, const ktZoom* zoom);
// The text's extent in the font (the context's current font when null), measured with the
// font selected on the context, which is set back afterwards: not every device honours a
// font passed to its measures alone. A single character other than a line break is measured
// once per context and font and kept in the context's glyph table (vnDC::GlyphExtents).
wxSize MeasureTextInFont(vnDC& dc, const wxString& text, const wxFont* font);
// The height in pixels of a line of text in the zoomed font; 0 without a drawing context.
int GetItemTextHeight(vnDC* dc, const ktZoom* zoom, ktItem& item);
// The average character width in pixels of the item's text font, zoomed unless zoom is null;
// 0 without a drawing context. Measured once per font on each context (its glyph extents
// keep it); the context's font is left as it was.
int GetItemCharWidth(vnDC* dc, const ktZoom* zoom, ktItem& item);
// The style of the item's formulas: the zoomed text font, the effective text colour, the number
// format of the number kind (16) and the zoom's whole factor (at least 1) as stroke width. The
// mode stays 0; callers change mode and number format as they need.
vnMathStyle MakeItemMathStyle(ktItem& item, const ktZoom* zoom);

// Off at start; the view's markup command inverts it. Not stored anywhere.
bool ShowMarkup();
void SetShowMarkup(bool show);
