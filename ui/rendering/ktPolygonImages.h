#pragma once

// The pictures of closed figures and of the attached poly-line items.
//
// A polygon (also one with sides along arcs or n-gons) is filled with the item's brush and
// outlined with its pen; a trace evaluates the engine's curvilinear polygon at the trial value.
// An n-gon is only filled: its sides are segment items of their own and draw themselves.
// N-gons and curve approximations show their count as a label beside the chain and a dotted
// grip between two chain points; the count is edited in place from the label or the whole
// item. Their three parts (figure, label, grip) are selected separately.
//
// Outlines come from documents and drags: the drawing layer cuts the filled polygon to the
// visible region and draws nothing for fewer than three vertices left, so no huge or
// indeterminate coordinate reaches the toolkit. A typed count goes through the count
// validators (3 to 100 sides). An item that is gone or of another class draws nothing and
// answers an empty target. One instance per view; nothing is kept per item.

#include "ui/rendering/ktItemImage.h"

#include <vector>

class ktItemDocument;
class ktPolyLineCollection;
class s_point;

// The ids of the parts of a poly-line collection; any other id stands for the whole item.
namespace ktPolyLineTarget
{
inline constexpr int Figure = 1;
inline constexpr int Label = 2;
inline constexpr int Grip = 3;
} // namespace ktPolyLineTarget

// The id a polygon's fill is recorded under.
namespace ktPolygonTarget
{
inline constexpr int Fill = 1;
} // namespace ktPolygonTarget

class ktPolygonImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The outline, arcs sampled at the view's pixel size, filled and outlined.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The engine polygon's outline with the variable at the value; false, having drawn
    // nothing, where it cannot be evaluated.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;
};

// The closed polygon through the world points in the item's pen and brush, under target id 1;
// nothing without points. The context's pen and brush are set back afterwards.
void DrawPolygonPoints(vnDC* dc, const ktZoom* zoom, ktItem& item, const std::vector<s_point>& points);

// The shared part of the n-gon and curve approximation pictures: the count label, the grip,
// their targets and highlights.
class ktPolyLineCollectionImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The part of the target id when it is selected, else the item's highlight kind.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // A part target holding a count request with the count's text; empty for another class.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The ktResultFlag flags of the count label: the value alone, at its top-left corner.
    virtual int GetResultFlags() const { return ktResultFlag::kAnchored; }
    // The count label: a new n-gon or curve approximation opens the editor on its count.
    int GetDefaultTargetId() const override { return ktPolyLineTarget::Label; }

    // The count label and the dotted grip, for a count above 1.
    void DrawPolyLineCollection(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item);
};

class ktNgonImage : public ktPolyLineCollectionImage
{
public:
    using ktPolyLineCollectionImage::ktPolyLineCollectionImage;

    // The fill of the vertices without outline, then the label and grip.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A whole count from 3 to 100.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
};

class ktCurveApproximationImage : public ktPolyLineCollectionImage
{
public:
    using ktPolyLineCollectionImage::ktPolyLineCollectionImage;

    // The label and grip; the chain's points and pieces are items of their own.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
};

// A part of a poly-line collection: the figure, the label, the grip, or the whole item for any
// other id. The whole item and the label open the count's edit request.
class ktPolyLineCollectionItemTarget : public ktItemTarget
{
public:
    ktPolyLineCollectionItemTarget(std::weak_ptr<ktItem> item, int targetId,
                                   std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    // The request for id 0 and the label; none for the other parts.
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
