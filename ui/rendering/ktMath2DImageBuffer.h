#pragma once

// Result values drawn through the view's formula image cache: a value's formula is laid out
// and rendered into a bitmap once, and every later repaint in the same style blits it. The
// bitmap is found by the value's serial number (ktValueBufferSet) and kept only while the
// style's key (vnMathStyleKey: mode, font, colour, layout options, the default angle mode)
// stays equal; any other style clears it and renders again, unless other values show it too
// (below), when the value gets a picture of its own. A value without a picture of its own
// first takes a picture of the same formula in the same style kept for an earlier value (a
// figure read back by Undo, or recomputed, makes new values that draw the same formulas).
//
// A numeric-mode style (a real-mode measurement's number) is drawn directly and never kept:
// its value is made afresh at every repaint, so a bitmap would never be found again, and
// rendering one to measure and another to draw cost more than the text itself. Drawn directly
// the number has the same pixels as its bitmap had, up to one level in 255 where an
// anti-aliased edge blends over a coloured ground.
//
// Without a cache on the drawing context, for an empty value, for a numeric-mode style or for
// a formula too large to render into a bitmap (kMaxImageSide), the value's expression is
// drawn directly instead. Main thread only.

#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/vnMathStyleKey.h"

#include <wx/gdicmn.h>

#include <memory>

class ktValue;
class vnDC;
class vnMathStyle;

class ktMath2DImageBuffer : public ktImageBuffer
{
public:
    // Wider or higher than this, a formula is drawn directly instead of into a bitmap: the
    // bitmap would cost more memory than a repaint costs time.
    static constexpr int kMaxImageSide = 16000;

    ktMath2DImageBuffer() = default;

    bool MatchesStyle(const vnMathStyle& style) const;
    // The value's formula (in the default angle mode's form) or number, in the style, into
    // the bitmap; on a display with alpha drawn black and turned into the style's colour, on
    // one without masked on white. Afterwards empty when there was nothing to render or the
    // picture would exceed kMaxImageSide.
    void Render(const ktValue& value, const vnMathStyle& style);

    const vnMathStyleKey& GetKey() const { return key_; }
    // How often Render has drawn into this buffer: what the cache saves, for its statistics.
    int GetRenderCount() const { return renders_; }

private:
    vnMathStyleKey key_;
    int renders_ = 0;
};

// The cached buffer for the value in the style: found and kept when its key matches, cleared
// when not; a new empty one is inserted when none is kept. Empty without a cache on the
// context, for an empty value or for a numeric-mode style.
std::shared_ptr<ktImageBuffer> GetValueImage(vnDC& dc, const ktValue& value, const vnMathStyle& style);
// The value centred on the pixel: its cached picture (rendered first when empty), else its
// expression drawn directly.
void DrawValue(vnDC& dc, const ktValue& value, const wxPoint& centre, const vnMathStyle& style);
// What DrawValue would cover.
wxSize GetValueSize(vnDC& dc, const ktValue& value, const vnMathStyle& style);
