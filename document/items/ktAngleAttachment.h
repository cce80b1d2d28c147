#pragma once

// The placements in polar coordinates about the vertex of an angle, for angle and direction
// labels and rotational springs, dampers and actuators: at radius from the vertex, turned by
// angleOffset from the angle's bisector. ktLineLineAngleAttachment serves the angle between
// two lines, of which the quadrant picks one of four; ktLineAngleAttachment the angle between
// one line and the horizontal through a vertex that slides along the line. In
// constant-clearance mode the label is pushed outward until its box clears the angle's arc
// (of radius arcRadius, written by the owning item); otherwise it keeps 0.0001 from the
// vertex, so a label never sits on it.
//
// While clampRadius is set a label dragged through the vertex (a negative radius) is put
// back on it when next placed; a group move suspends the clamp until the item is attached
// again.
//
// The stored state comes from document files and snapshots: infinite and indeterminate
// numbers travel through KRReal arithmetic. Parallel lines (no vertex) or a parent that is
// gone or no line place the item at (0, 0), and a drag then stores nothing.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "engine/geometry/NumericLine.h"
#include "ui/drawing/vnAngleQuadrant.h"

class ktLine;

// Rebuilt for every query; the angle items read the same record.
struct ktAngleFrame
{
    s_line line1;
    s_line line2;
    // The unit directions of the angle's two sides.
    s_vector ray1{1.0, 0.0};
    s_vector ray2{1.0, 0.0};
    // Radians; in [-pi, pi] for two lines.
    KRReal bisectorAngle{0.0};
    s_point vertex;
};

class ktLineLineAngleAttachment : public ktAttachedItemBehavior, public ktAngleSidesSource
{
public:
    explicit ktLineLineAngleAttachment(const vnAngleQuadrant& angleQuadrant = vnAngleQuadrant())
        : quadrant(angleQuadrant)
    {
    }

    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    void MoveBy(ktAttachedItem& item, const s_vector& displacement) override;
    void Attach(ktAttachedItem& item) override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // Offset, radius and quadrant from any angle placement.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // False when the frame cannot be built: a parent gone or no line, or parallel lines.
    virtual bool BuildAngleFrame(const ktAttachedItem& item, ktAngleFrame& frame) const;
    // With keepPlace the label stays where it is: the offset takes up the turn of the bisector
    // from the old quadrant to the new one.
    void SetQuadrant(const ktAngleFrame& frame, const vnAngleQuadrant& newQuadrant, bool keepPlace);

    void GetSides(bool& first, bool& second) const override;
    // How far a click lies from this quadrant's angle between the two lines, for the quadrant
    // choosers: the angle in [0, pi] between the direction from the lines' intersection to
    // the click and the bisector of the angle, plus pi when the click lies outside the angle.
    // False, the distance left as it was, when the lines are parallel.
    bool GetClickDistance(const ktLine& first, const ktLine& second, const s_point& click, KRReal& distance) const;

    KRReal angleOffset{0.0};
    // Mutable: placing a clamped item stores the clamped radius.
    mutable KRReal radius{0.0};
    vnAngleQuadrant quadrant;
    KRReal arcRadius{0.0};
    bool clampRadius = true;
    // False: the reflex side, rays swapped and the bisector reversed.
    bool innerAngle = true;

protected:
    // Whether the offset turns clockwise from the bisector.
    virtual bool IsMirrored(const ktAngleFrame& frame) const;
};

class ktLineAngleAttachment : public ktLineLineAngleAttachment
{
public:
    // kind 0: along the bisector of the angle with the horizontal; 1: horizontally, mirrored
    // by the line's slope.
    explicit ktLineAngleAttachment(int placementKind) : kind(placementKind) {}

    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    void ScaleBy(KRReal factor) override;
    // Also the side and the slide, from another ktLineAngleAttachment.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;
    // False only when parent 0 is gone; a line without a location keeps the vertex at (0, 0).
    bool BuildAngleFrame(const ktAttachedItem& item, ktAngleFrame& frame) const override;

    // Moves the vertex along the line by the vector's component along it.
    void SlideAlongLine(const ktAttachedItem& item, const s_vector& displacement);

    int kind;
    // The vertex's distance along the line from the line's location.
    KRReal slide{0.0};

protected:
    bool IsMirrored(const ktAngleFrame& frame) const override;
};

// The distance from the vertex, along the ray at angle bisector + offset, at which a box of
// the extent centred on the ray clears the arc of the radius about the vertex.
KRReal ArcClearance(const s_vector& extent, KRReal arcRadius, KRReal bisectorAngle, KRReal offset);
