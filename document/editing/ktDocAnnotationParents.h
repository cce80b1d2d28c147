#pragma once

// The items that already carry an annotation, by annotation family: a command that would
// annotate an item is offered only while the item has no annotation of that family.

#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"

#include <memory>
#include <set>

class ktDoc::GetAnnotationParentsVisitor final : public ktItemVisitor
{
public:
    // Ordered by the shared owner, so that a handle and its copies are one entry.
    using ItemSet = std::set<std::weak_ptr<ktItem>, std::owner_less<std::weak_ptr<ktItem>>>;

    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCongruenceAnnotation(ktCongruenceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    // Whether the item is the marked item of a congruence (parallel) annotation.
    bool HasCongruenceAnnotation(const std::weak_ptr<ktItem>& item) const { return congruenceItems.count(item) != 0; }
    bool HasParallelAnnotation(const std::weak_ptr<ktItem>& item) const { return parallelItems.count(item) != 0; }

    ItemSet angleLines;
    ItemSet arcs;
    ItemSet circles;
    ItemSet congruenceItems;
    ItemSet coordinatePoints;
    ItemSet directionLines;
    ItemSet distanceItems;
    ItemSet parallelItems;
    ItemSet perpendicularLines;
    ItemSet vectors;
};
