#pragma once
// The pictures of the direction items of a line: the plain item, the annotation, the
// constraint and the measure, each drawn as a label and a symbol beside the line.
//
// The symbol follows the item's kind. A slope shows its triangle: an open-headed arrow along
// the run, then one along the rise to the line, 7.5 text lines long along the line. A
// direction shows its angle against the reference direction: two legs from the vertex, an
// arc between them and filled heads pointing at the legs. When the legs' ends come closer than
// four head lengths the heads go outside: two short arcs beyond the legs, heads pointing in.
// The switch has hysteresis: it is kept in the item (its drawing flag) and changes only when
// the legs' ends cross the threshold, so a line turned along it does not make the symbol
// flicker. Sizes are multiples of the item's text height h in pixels, so the symbol keeps
// its size on the screen at every zoom.
//
// Parts are filed under two target ids, 1 the symbol and 2 the label, selected apart
// (ktDirectionItemTarget): the symbol through the item's vertex-drag flag, the label through
// its own selection. The annotation's formula and the constraint's value are edited in place
// as angles from the label; the measure's label edits its output name.
//
// Lines come from documents and drags: a line parallel to the reference direction puts the
// legs' ends on one another, which puts the heads outside; the guide points then stay finite.
// One instance per view; nothing is kept per item but the label's size and marker radius,
// which the item's placement reads, and the outside switch.
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"
#include <wx/gdicmn.h>
#include <memory>
class ktDirection;
class vnMathStyle;
namespace ktDirectionTargetId
{
inline constexpr int Symbol = 1;
inline constexpr int Label = 2;
} // namespace ktDirectionTargetId
// The symbol in pixels (real-valued), all (0, 0) until computed.
struct ktDirectionSymbol
{
    // The vertex on the line.
    s_point p0;
    // The legs' ends: for a slope the end of the run and of the rise.
    s_point p1;
    s_point p2;
    // The arc from p3 to p4, and the second arc p5 to p6 of the outside style.
    s_point p3;
    s_point p4;
    s_point p5;
    s_point p6;
    // Points on the arc's circle behind the heads: each head points from its guide to its tip.
    s_point p7;
    s_point p8;
    bool outside = false;
};
class ktDirectionImage : public ktItemImage
{
public:
    explicit ktDirectionImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The symbol (id 1) with the vertex-drag flag and the label (id 2) with the item's own
    // selection take the selection's style; otherwise the item's highlight kind decides.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // A ktDirectionItemTarget for the id; the item is not locked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // Draws the label under id 2 and answers its rectangle; stores the label's world size and
    // the radius it keeps clear of.
    virtual wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style);
    // The ktResultFlag flags of the label.
    virtual int GetLabelMode() const { return ktResultFlag::kAnchored; }

    // Label, state icon and, unless the symbol is hidden, the symbol under id 1 in the item's
    // pen; the context's pen and brush are given back.
    void DrawDirection(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item);
    // The world length of five text heights (whole pixels); 0 without a zoom.
    KRReal GetSymbolLength(vnDC* dc, const ktZoom* zoom, ktItem& item) const;
    // The world length of the margin; 0 without a zoom.
    KRReal GetMarginLength(const ktZoom* zoom) const;
    // The symbol for the item's kind from L, the symbol length; a kind other than slope or
    // direction leaves it as it is. Updates the item's outside switch.
    void ComputeSymbol(ktDirection& item, vnDC* dc, const ktZoom* zoom, KRReal symbolLength,
                       ktDirectionSymbol& symbol) const;
    // With the context's pen and brush, except the heads' solid brush, which stays set.
    void DrawSymbol(const ktDirectionSymbol& symbol, vnDC* dc, ktDirection* item, int textHeight) const;

private:
    void SymbolAt(ktDirection& item, const ktZoom& zoom, KRReal symbolLength, int textHeight,
                  ktDirectionSymbol& symbol) const;
};
class ktDirectionAnnotationImage : public ktDirectionImage
{
public:
    using ktDirectionImage::ktDirectionImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktDirectionTargetId::Label; }
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
    // The formula centred on the anchor; nothing without one.
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style) override;
};
class ktDirectionConstraintImage : public ktDirectionImage
{
public:
    using ktDirectionImage::ktDirectionImage;
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktDirectionTargetId::Label; }
    // Scalar, a number, no output names, no equation. A view without a plimsy document cannot
    // be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktDirectionMeasureImage : public ktDirectionImage
{
public:
    using ktDirectionImage::ktDirectionImage;
    // The label (id 2) edits the output name; other parts are plain direction targets.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
// A part of a direction: the symbol (1) and the label (2) are selected apart, through the
// vertex-drag flag and the item's own selection; any other id is the whole item. A gone or
// foreign item is not selected and ignores SetSelected.
class ktDirectionItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};
// The annotation's and the constraint's targets: the held request for the label or the whole
// item, none for the symbol.
class ktDirectionAnnotationTarget
    : public ktLabelRequestTarget<ktDirectionItemTarget, ktEditRequestAnnotation, ktDirectionTargetId::Label>
{
public:
    using ktLabelRequestTarget::ktLabelRequestTarget;
};
class ktDirectionConstraintTarget
    : public ktLabelRequestTarget<ktDirectionItemTarget, ktEditRequestSymbolic, ktDirectionTargetId::Label>
{
public:
    using ktLabelRequestTarget::ktLabelRequestTarget;
};
