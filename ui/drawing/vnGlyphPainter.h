#pragma once

// Draws formula glyphs on a graphics context that draws with cairo (the anti-aliased DC
// under GTK) as the toolkit's DrawText draws them, at a fraction of its cost. For every
// glyph the toolkit builds a text layout, shapes it and throws it away, and then measures
// the text again for the DC's bounding box; formula text is drawn one glyph at a time, from
// a few dozen distinct glyphs per paint. Here each glyph is laid out once per font and
// context, on a text context that follows the cairo context as the toolkit's fresh ones do,
// and drawn with the calls the toolkit's layout drawing ends in: the layout's glyph indices
// in its fonts at the positions it computes from the current point, in the text colour and
// the over operator, inside the context's clip and transform. The pixels are the toolkit's;
// a test renders formulas both ways, also scaled, clipped and translucent, and compares them.
//
// A run of text in one font (a number, a subscript) goes to cairo in as few calls as keep
// those pixels: each call costs far more than the glyphs in it, but cairo sums the coverage
// of glyphs of one call where their ink shares a pixel, where one call per glyph would
// blend one over the other. So glyphs whose pixels can touch go in separate calls, in their
// order; a glyph's pixels are known exactly when the transform only moves and the font is
// anti-aliased in grey, and within a pixel's margin otherwise.
//
// What this road does not cover it leaves to the toolkit (Draw answers false and draws
// nothing): DCs without a cairo graphics context (plain memory DCs, the logging DC, the SVG
// export), an opaque text background, underlined or struck-out fonts, targets that keep text
// as text (PDF and print surfaces), control characters, glyphs whose layout is not one plain
// line of runs of known glyphs, and layouts that do not measure what the toolkit measured
// (a desktop font scaling the toolkit applies and this does not).
//
// Owned by the glyph cache of one drawing context; the laid-out glyphs live in that cache's
// tables, one per DC and font. Whole texts are kept for the program instead, by font and
// text: a layout depends on the cairo context's transform (its linear part) and font options,
// not on the device, and a change of either lays every text out anew. Main thread only.

#include <wx/gdicmn.h>

#include <cstddef>
#include <memory>

class wxDC;
class wxString;
struct _cairo;
struct vnGlyphShape;
struct vnGlyphTable;

// One glyph of a run, measured in the run's font: its top-left corner and extent.
struct vnPlacedGlyph
{
    wchar_t glyph;
    int x;
    int y;
    wxSize extent;
};

class vnGlyphPainter
{
public:
    vnGlyphPainter();
    ~vnGlyphPainter();
    vnGlyphPainter(const vnGlyphPainter&) = delete;
    vnGlyphPainter& operator=(const vnGlyphPainter&) = delete;

    // Draws the glyph in the DC's font and text colour with its top-left corner at (x, y) and
    // grows the DC's bounding box by its extent, as dc.DrawText does; the table is the
    // glyph cache of that DC and font. False when it drew nothing and the toolkit must.
    bool Draw(wxDC& dc, vnGlyphTable& table, wchar_t glyph, int x, int y, const wxSize& extent);
    // The leading glyphs of a run in one font as Draw draws them one by one, with the same
    // pixels and bounding box, in one text-engine call per font the layouts use: a label's
    // run of digits costs about what one glyph does. Answers how many it drew, from the
    // first on; the caller draws the next glyph through the toolkit and hands the rest back.
    std::size_t DrawRun(wxDC& dc, vnGlyphTable& table, const vnPlacedGlyph* glyphs, std::size_t count);

    // Whole single-line texts (the labels of points and lines, drawn by the thousand at every
    // paint and pick) take the same road, laid out once per font and text for the program's
    // life rather than per drawing context: a label is measured at the pick and twice more
    // when the toolkit draws it. The extent is the toolkit's, measured when the text was
    // first laid out. False, with nothing set, where the toolkit must measure the text; the
    // shape is null where it measures here but the toolkit must draw.
    static bool MeasureText(wxDC& dc, const wxString& text, wxSize& extent, std::shared_ptr<const vnGlyphShape>& shape);
    // Draws a shape MeasureText gave for the DC's current font, as dc.DrawText(text, x, y)
    // does; false when it drew nothing and the toolkit must.
    static bool DrawText(wxDC& dc, const vnGlyphShape& shape, int x, int y);

private:
    struct Context;
    struct TextShapes;
    static TextShapes& Texts();
    // The context the DC draws on when this painter can draw the DC's font there, laid out
    // anew as the context asks; null where the toolkit must.
    _cairo* Ready(wxDC& dc);
    std::unique_ptr<Context> context_;
};
