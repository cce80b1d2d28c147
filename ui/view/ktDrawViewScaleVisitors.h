#pragma once

// The walks that move attached items (labels, annotations, measurements placed relative to
// their parents by a ktAttachedItemBehavior) when the figure changes size or shape:
//
// - AdjustAttachedItemsForScaleVisitor multiplies every placement's stored offsets by one
//   factor. Scaling the geometry by s passes 1 / s, so that a label keeps its distance from
//   its point on the screen. A distance constraint or measure keeps its offset: its offset
//   is a length along the measured segment and grows with it.
// - ModelTransformedVisitor follows a transformation of the whole model: offsets scale by the
//   transformation's scale factor and the axes are mapped back through its inverse, so that
//   they stay where the user sees them. A singular map changes nothing: it has no inverse,
//   and a factor of 0 would collapse every label onto its parent.
// - PointDistributePlaceVisitor puts one annotation of a point at an angle around it,
//   keeping its distance (or taking a default one when it lies on the point).
//
// Each is built on the stack for one walk. Main thread only.

#include "document/items/ktItemVisitor.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/NumericVector.h"
#include "ui/view/ktDrawView.h"

#include <memory>

class ktAttachedItem;
class ktDoc;

class ktDrawView::AdjustAttachedItemsForScaleVisitor : public ktItemVisitor
{
public:
    explicit AdjustAttachedItemsForScaleVisitor(KRReal factor) : factor_(factor) {}

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    // The factor applied to the item's placement, when it is an attached item with one.
    static void ScaleItemOffsets(ktItem& item, KRReal factor);

private:
    KRReal factor_;
};

class ktDrawView::ModelTransformedVisitor : public ktItemVisitor
{
public:
    // The document decides whether the engine's values may be written now.
    ModelTransformedVisitor(const transform& figureTransform, ktDoc& document);

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;

    KRReal GetScaleFactor() const { return scaleFactor_; }
    // False for a singular map: then neither offsets nor axes change.
    bool IsInvertible() const;

private:
    KRReal scaleFactor_;
    transform transform_;
    ktDoc& document_;
};

class PointDistributePlaceVisitor : public ktItemVisitor
{
public:
    // The point's position, the distance taken by an annotation lying on it, the angle
    // (radians) of the place.
    PointDistributePlaceVisitor(const s_point& centre, KRReal radius, KRReal angle)
        : centre_(centre), radius_(radius), angle_(angle)
    {
    }

    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    // These two only when their first parent is a point.
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;

private:
    void Place(ktAttachedItem& item);

    s_point centre_;
    KRReal radius_;
    KRReal angle_;
};
