#pragma once

// A locus is drawn as any parametric curve is (ktLineCacheImages.h); activating it opens the
// locus dialog on it instead of the function dialog, so that the user edits what it traces and
// over which range. The dialog (ktDomainDialog.h) makes any change as a document edit; the
// target answers no in-place edit and tells the view not to fall back to another target.
//
// The target holds its locus weakly: a locus deleted meanwhile shows no dialog and changes
// nothing. Main thread only.

#include "ui/rendering/ktLineCacheImages.h"

class ktLocusImage : public ktParametricCurveImage
{
public:
    using ktParametricCurveImage::ktParametricCurveImage;

    // The locus's dialog target, whatever the rectangle and id; empty for a gone item or one
    // that is no locus.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};

class ktLocusItemTarget : public ktItemTarget
{
public:
    explicit ktLocusItemTarget(std::weak_ptr<ktItem> item) : ktItemTarget(std::move(item), kWholeItemTarget) {}
    // Runs the locus dialog in the document on the item; none.
    std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom) override;
    bool EditsInPlace() const override { return false; }
};
