#pragma once

// An off-screen picture drawn once and blitted often: formula images of result values,
// envelope traces and the output window's pages draw through it. A begin operation binds the
// buffer's own drawing context to an anti-aliased context over a bitmap of the asked size
// (reused while the size stays), the caller draws, Finish applies the mode's transparency,
// and Draw blits the picture onto any drawing context, as often as needed. The blit records
// its rectangle, so a cached picture is picked like the drawing it replaces.
//
// Modes: kOpaque copies the bitmap as drawn; kMasked makes the pixels of exactly the
// background brush's colour transparent (for displays of fewer than 16 colour bits, which
// have no alpha); kColourized turns a black-on-white drawing into the transparency colour,
// the darkness of each pixel becoming its opacity, so anti-aliased edges stay smooth.
//
// Main thread only, as every device context. Not copyable: it owns its device contexts.

#include "ui/drawing/vnDC.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <memory>

class wxBitmap;
class wxBrush;
class wxGCDCEx;
class wxMemoryDC;

class ktImageBuffer
{
public:
    enum Mode
    {
        kOpaque = 0,
        kMasked = 1,
        kColourized = 2
    };

    ktImageBuffer();
    virtual ~ktImageBuffer();
    ktImageBuffer(const ktImageBuffer&) = delete;
    ktImageBuffer& operator=(const ktImageBuffer&) = delete;

    // Each answers the buffer's drawing context, bound to the new picture; unbound (IsOk
    // false) when no memory context could be made. A null background keeps the current one.
    vnDC& Begin(const wxSize& size, const wxBrush* background);
    vnDC& BeginMasked(const wxSize& size, const wxBrush* background);
    // On the stock white brush; the colour, with its alpha, is what a black stroke becomes.
    vnDC& BeginTransparent(const wxSize& size, const wxColour& colour);
    virtual void Finish();

    // True while no memory context exists: before the first begin and after Release.
    virtual bool IsEmpty() const;
    // Drops the memory context and the bitmap; the next begin starts afresh.
    virtual void Release();
    // The bitmap's pixel size; (0, 0) without one.
    virtual wxSize GetSize() const;
    // The picture with its top-left corner at (x, y); the mask is used in every mode but
    // kOpaque.
    virtual void Draw(vnDC* target, int x, int y, wxRasterOperationMode operation);
    virtual void Draw(vnDC* target, int x, int y);

    Mode GetMode() const { return mode_; }

protected:
    // The finished picture, for derived buffers that combine it with a target in ways a blit
    // cannot; null before the first begin.
    const std::shared_ptr<wxBitmap>& GetBitmap() const { return bitmap_; }

private:
    vnDC& BeginInMode(Mode mode, const wxSize& size, const wxBrush* background);
    void Deselect();

    Mode mode_ = kOpaque;
    wxColour transparency_;
    vnDC context_;
    std::shared_ptr<wxBitmap> bitmap_;
    std::shared_ptr<wxMemoryDC> memory_;
    std::shared_ptr<wxGCDCEx> graphics_;
    // The finished picture as an anti-aliased target draws it, made at its first draw there.
    wxGraphicsBitmap converted_;
};
