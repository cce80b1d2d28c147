#pragma once
// The pictures of the mechanics inputs: an applied force as a filled straight arrow whose tip
// touches the point where it acts, with its value beyond the tail; an applied torque as two
// filled curved arrows turning about the middle of its line, with its value beside them.
//
// Sizes are multiples of the item's text height h in pixels, so the arrows keep their size on
// the screen as the view zooms: a force arrow is trunc(3h/2) x (point size + 1) pixels long, a
// torque's arrows trunc(3h/2) x point size (nothing at point size 0). The arrows are filed
// under target 2 and the label under target 1; a pick on either edits the value in place.
//
// The two arrow shapes are fixed polygons in a unit frame, built at the first paint of any
// force or torque and shared by every view until the program ends.
//
// Values are user expressions: a direction or position that is not finite draws nothing, and
// a huge one reaches the drawing layer, which holds every coordinate in the pixel range. A
// vanished item or parent, an item of another class or a mechanics object of another kind
// draws nothing. One instance per view; nothing is kept per item.
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"

#include <wx/geometry.h>

#include <memory>
#include <vector>

class transform;
class vnMathStyle;

// Polygons in a shape's unit frame.
using ktShapePolygons = std::vector<std::vector<wxRealPoint>>;

// The ids of the parts of a force's or torque's picture.
namespace ktAppliedLoadTargetId
{
inline constexpr int Label = 1;
inline constexpr int Arrow = 2;
} // namespace ktAppliedLoadTargetId

// The straight arrow: tip at the origin, pointing along +x, one unit long; a head 0.4 long and
// 0.6 wide on a shaft 0.2 wide.
const ktShapePolygons& GetStraightArrowShape();
// The curved arrow: a band between radii 0.4 and 0.6 from 45 to 180 degrees (counter-clockwise
// from +x), with a head at 45 degrees whose base runs from radius 0.2 to 0.8 and whose tip is
// (0.55, 0.1).
const ktShapePolygons& GetCurvedArrowShape();

class ktAppliedForceImage : public ktItemImage
{
public:
    explicit ktAppliedForceImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktAppliedForceTarget for the whole item whatever part was picked; empty for a gone or
    // foreign item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktAppliedLoadTargetId::Label; }
    // The ktResultFlag flags of the label: centred on its place.
    virtual int GetLabelMode() const { return ktResultFlag::kCentredValue; }

    // Draws the straight arrow under target 2, its tip at the pixel point, pointing along the
    // world direction as seen in the view (y down), in the item's pen and brush; answers its
    // length in pixels. The context's pen and brush are set back.
    double DrawArrow(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& tip, const s_vector& direction);
    // The straight arrow mapped to pixels by t, filled with the context's brush.
    static void DrawArrowShape(vnDC* dc, const transform& t);
};

class ktAppliedTorqueImage : public ktItemImage
{
public:
    explicit ktAppliedTorqueImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktAppliedTorqueTarget for the whole item whatever part was picked; empty for a gone or
    // foreign item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktAppliedLoadTargetId::Label; }
    virtual int GetLabelMode() const { return ktResultFlag::kCentredValue; }

    // The curved arrow mapped to pixels by t, filled with the context's brush.
    static void DrawTorqueShape(vnDC* dc, const transform& t);
};

// The targets of a force and a torque: the whole item, answering the request of its value
// whatever part was picked.
class ktAppliedForceTarget : public ktItemTarget
{
public:
    ktAppliedForceTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};

class ktAppliedTorqueTarget : public ktItemTarget
{
public:
    ktAppliedTorqueTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
