#pragma once

// The picture of a proportional point: the proportion's value with its top-left corner at the
// label's place beside the point, and, unless the symbol is hidden, two dimension-style marks
// along the carrier: a witness line across it with a short arrow at the start point the
// proportion is measured from, and another at the point. The value is edited in place from
// any part but the marks (id 0).
//
// Carriers come from documents: the marks are built from the item's carrier queries, which
// answer defined values for an empty or unknown carrier, and drawn through the clipped
// operations of the drawing layer. One instance per view; nothing is kept per item.

#include "ui/rendering/ktItemImage.h"

struct ktProportionalFrame;
class ktPointProportional;

// The ids of the parts of a proportional point.
namespace ktPointProportionalTargetId
{
inline constexpr int Marks = 0;
inline constexpr int Value = 1;
} // namespace ktPointProportionalTargetId

class ktPointProportionalImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A value target holding a request with the proportion's text; empty for another class.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The value: a new proportion opens its editor there.
    int GetDefaultTargetId() const override { return ktPointProportionalTargetId::Value; }
    // Scalar, a number, no output names, no equation.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    // The value alone.
    virtual int GetResultFlags() const { return ktResultFlag::kAnchored; }

    // The two marks in world coordinates: a the start point's, b the point's (P0 to P1 the
    // witness line, P2 to P3 the arrow, as q0 to q3). Also gives the item its default label
    // distance, five character widths. Nothing without a context, transform or item.
    static void ComputeMarks(ktPointProportional* item, const ktZoom* zoom, vnDC* dc, ktProportionalFrame& a,
                             ktProportionalFrame& b);
    // Whether the arrows point forward along the carrier's normals turned by +90 degrees.
    static bool UseForwardArrows(const ktPointProportional& item, const ktProportionalFrame& a,
                                 const ktProportionalFrame& b);
};

class ktPointProportionalTarget : public ktItemTarget
{
public:
    ktPointProportionalTarget(std::weak_ptr<ktItem> item, int targetId, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    // The request for every id but the marks'.
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
