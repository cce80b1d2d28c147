#pragma once

// The two searches behind "Add Intersection" and the command availability of intersections
// and incidences: which points are already known to lie on both of two objects, and on which
// lines and circles a point lies through incidences. Both only read the items they visit.

#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/solver/GraphObject.h"

#include <memory>
#include <unordered_set>
#include <vector>

// Built on two engine objects A and B: collects the points known to lie on both, from the
// incidences, the circles' points on their rims, the segments' and vectors' end points and the
// proportional points' carriers. With A equal to B (or either missing) it finds nothing: an
// object has no crossings with itself.
class ktDoc::FindEquivalentIntersectionVisitor : public ktItemVisitor
{
public:
    FindEquivalentIntersectionVisitor(const KRGObject& first, const KRGObject& second);

    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;

    // The point lies on the curve. A point first known on one of the two objects and then on
    // the other joins the common points, once for each time its second relation is met.
    void NoteIncidence(const KRGObject& point, const KRGObject& curve);

    std::vector<KRGObject> GetCommonPoints() const { return common_; }
    std::size_t GetCommonPointCount() const { return common_.size(); }

private:
    KRGObject first_;
    KRGObject second_;
    std::unordered_set<const gobject*> onFirst_;
    std::unordered_set<const gobject*> onSecond_;
    std::vector<KRGObject> common_;
};

// Built on a point object: the lines and circles the point lies on through incidence items,
// in walk order.
class ktDoc::FindLinesOrCirclesIncidentVisitor : public ktItemVisitor
{
public:
    explicit FindLinesOrCirclesIncidentVisitor(const KRGObject& point) : point_(point) {}

    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override;

    std::vector<KRGObject> GetCurves() const { return curves_; }

private:
    KRGObject point_;
    std::vector<KRGObject> curves_;
};
