#pragma once
// The pictures of springs, dampers and actuators: the linear kind between two points and the
// rotational kind between two lines turning about their crossing. Everything is laid out in
// pixels: the ends are mapped to the screen first and the element pictures are scaled there.
//
// With c the item's average character width in pixels, W = (3c) / 2 is both the height of an
// element picture and the spacing of the tracks. The enabled elements, handed out in the order
// actuator, damper, spring, lie on one, two or three parallel tracks between the ends; the
// tracks' ends are joined by cross bars. Each element's value stands beside its track, its
// near edge clear of the picture: its centre lies half the label's diagonal further out, on
// the track's side (the middle one of three behind the start point).
//
// An element picture ("actuator.svg", "damper.svg", "spring.svg" of the resources, drawn along
// a horizontal axis) keeps its aspect at height W, centred, with plain segments filling the
// gaps, when the ends are farther apart than its natural length; closer ends squeeze it along
// its axis only. A picture that cannot be read, or whose bounds have no width or no height,
// is drawn as the plain segment between the ends: its aspect and normalising scale would
// divide by zero, and the ends must still show as joined.
//
// The rotational kind lays the same tracks between two points on a circle about the pivot,
// ten element sizes out, and joins them to the two lines with quadratic Bezier connectors;
// two distinct parallel lines use their reference points instead of a pivot.
//
// Targets: 1 the actuator's value, 2 the damper's, 3 the spring's (each edited in place), 4 the
// body: the pictures, cross bars and connectors, which opens the parameters dialog. The item
// keeps the label whose target was asked for last; while the item is selected that label sits
// on a rounded rectangle the image's margin larger than its text, never a hit shape.
//
// One instance of each per view; only the items' last asked target is written.
#include "ui/rendering/ktItemImage.h"

#include <memory>

class SymScalar;
class ktSpringDamperActuator;
class s_point;
class s_vector;

namespace ktSpringDamperActuatorTargetId
{
inline constexpr int Actuator = 1;
inline constexpr int Damper = 2;
inline constexpr int Spring = 3;
inline constexpr int Body = 4;
} // namespace ktSpringDamperActuatorTargetId

class ktSpringDamperActuatorImage : public ktItemImage
{
public:
    explicit ktSpringDamperActuatorImage(int margin = kDefaultMargin) : ktItemImage(margin) {}

    // Nothing for a gone item, another kind of item, or parents that are not two points.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Remembers the id as the item's last asked target and answers a target holding a request
    // to edit that element's value (its text to 15 digits; empty for the body); empty for
    // anything but a living spring-damper-actuator.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The ktResultFlag flags of the value labels: centred on their point.
    virtual int GetLabelFlags() const { return ktResultFlag::kCentredValue; }

    // The picture at the location from one pixel point to the other, at the height in pixels,
    // with the context's current pen.
    void DrawPicture(vnDC* dc, const wxString& location, const s_point& from, const s_point& to, double height);
    void DrawActuator(vnDC* dc, const s_point& from, const s_point& to, double height);
    void DrawDamper(vnDC* dc, const s_point& from, const s_point& to, double height);
    void DrawSpring(vnDC* dc, const s_point& from, const s_point& to, double height);
    // The value centred half the label's diagonal from the pixel anchor along the unit
    // direction, on its highlight when asked; the value is recorded under the current target.
    void DrawValueLabel(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& anchor, const s_vector& direction,
                        const SymScalar& value, bool highlighted);

protected:
    // The tracks, pictures, labels and cross bars between the pixel ends; every label's
    // stored place is moved by the world vector first. Whether anything was drawn.
    bool DrawElements(vnDC& dc, ktZoom& zoom, ktSpringDamperActuator& element, const s_point& p1,
                      const s_point& p2, const s_vector& labelShift);
};

class ktSpringDamperActuatorRotationalImage : public ktSpringDamperActuatorImage
{
public:
    explicit ktSpringDamperActuatorRotationalImage(int margin = kDefaultMargin) : ktSpringDamperActuatorImage(margin)
    {
    }
    // Nothing for a gone item, another kind of item, or parents that are not two line-like
    // objects.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
};

// A value label's target answers its request; the body's opens the parameters dialog, applies
// what it gives as one undoable edit and answers nothing.
class ktSpringDamperActuatorTarget : public ktItemTarget
{
public:
    ktSpringDamperActuatorTarget(std::weak_ptr<ktItem> item, int targetId,
                                 std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    // The body: runs the dialog over a block of the engine's default names filled from the
    // item; OK with at least one element switched on stores its values as the edit
    // "Set Spring-Damper-Actuator Values" and resolves the figure. Any other answer changes
    // nothing. Empty in every case of the body, and without a document.
    std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom) override;
    // The request for a value label; empty for the body.
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
