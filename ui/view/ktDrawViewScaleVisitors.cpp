// The walks that move attached items when the figure is scaled or transformed, and the one
// that places a point's annotation around it.

#include "ui/view/ktDrawViewScaleVisitors.h"

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/GraphObject.h"

#include <cmath>

void ktDrawView::AdjustAttachedItemsForScaleVisitor::ScaleItemOffsets(ktItem& item, KRReal factor)
{
    auto* attached = dynamic_cast<ktAttachedItem*>(&item);
    if (!attached)
        return;
    if (const std::shared_ptr<ktAttachedItemBehavior> behavior = attached->GetBehavior())
        behavior->ScaleBy(factor);
}

void ktDrawView::AdjustAttachedItemsForScaleVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>&)
{
    ScaleItemOffsets(item, factor_);
}

void ktDrawView::AdjustAttachedItemsForScaleVisitor::VisitDistanceConstraint(ktDistanceConstraint&,
                                                                            const std::weak_ptr<ktItem>&)
{
}

void ktDrawView::AdjustAttachedItemsForScaleVisitor::VisitDistanceMeasure(ktDistanceMeasure&,
                                                                         const std::weak_ptr<ktItem>&)
{
}

ktDrawView::ModelTransformedVisitor::ModelTransformedVisitor(const transform& figureTransform, ktDoc& document)
    : transform_(figureTransform), document_(document)
{
    // The record's own cached factor is not trusted: it is recomputed from the matrix.
    transform_.update_cache();
    scaleFactor_ = transform_.scale_factor();
}

bool ktDrawView::ModelTransformedVisitor::IsInvertible() const
{
    // A singular map (factor 0) collapses the figure: offsets times 0 would drop every label
    // onto its parent, and the axes have no image to go back to.
    return scaleFactor_.IsFinite() && scaleFactor_.value >= 1e-8;
}

void ktDrawView::ModelTransformedVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>&)
{
    if (IsInvertible())
        AdjustAttachedItemsForScaleVisitor::ScaleItemOffsets(item, scaleFactor_);
}

void ktDrawView::ModelTransformedVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>&)
{
    // Mid-edit or with the plan incomplete the engine's values are not the document's to set.
    if (!IsInvertible() || !document_.CanUpdateEngineValues())
        return;
    const KRGObject object = item.GetEngineObject();
    auto* line = dynamic_cast<gbasic_geomobj*>(object.as_line());
    if (!line)
        return;
    const s_line image = transform_.inverse().apply_to_line(line->current_value().as_line());
    if (!image.normal.x.IsFinite() || !image.normal.y.IsFinite() || !image.c.IsFinite())
        return;
    line->SetLine(image);
}

void PointDistributePlaceVisitor::Place(ktAttachedItem& item)
{
    const s_point p = item.GetAttachmentPoint(0);
    KRReal d = (p - centre_).length();
    if (!d.IsFinite() || d.value < 1e-8)
        d = radius_;
    const s_point q(centre_.x + d * KRReal(std::cos(angle_.value)), centre_.y + d * KRReal(std::sin(angle_.value)));
    item.DragAttachment(q, 0);
}

void PointDistributePlaceVisitor::VisitCoordinateAnnotation(ktCoordinateAnnotation& item,
                                                            const std::weak_ptr<ktItem>&)
{
    Place(item);
}

void PointDistributePlaceVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item,
                                                            const std::weak_ptr<ktItem>&)
{
    Place(item);
}

void PointDistributePlaceVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>&)
{
    Place(item);
}

void PointDistributePlaceVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                   const std::weak_ptr<ktItem>&)
{
    if (dynamic_cast<ktPoint*>(item.LockParent(0).get()))
        Place(item);
}

void PointDistributePlaceVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>&)
{
    if (dynamic_cast<ktPoint*>(item.LockParent(0).get()))
        Place(item);
}
