// The members of ktDoc that add measurements: distance, angle, radius, coordinates, vector
// coefficients, slope or direction, arc length, area and perimeter.
//
// All nine take one road. The inputs are classified as a selection would be and must be what
// the quantity needs; then the family's finder looks for a measurement of the same quantity,
// which is shown again and returned as it is. Only a measurement answers a measurement
// request, and only one of the same kind: an annotation has no value and a direction is no
// slope, so either taken for the other would lose the request's quantity (and, in a document
// that holds both, one of them when it is read back). Otherwise the measurement is made in
// one named step, holding the stored value a document hands it.
//
// Value modes, stored values and settings come from documents: a mode other than real counts
// as symbolic, and a stored value of another shape than the quantity's is dropped, so that
// the result is computed afresh.

#include "document/editing/ktDirectionKindFinder.h"
#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"

#include <wx/intl.h>

#include <initializer_list>
#include <optional>

namespace
{
using Code = std::int32_t;

// A mode is checked as it is read, but a number cast to the kind on the way would still
// carry another value; it counts as symbolic.
ktValueMode MeasurementMode(ktValueMode mode)
{
    return mode == ktValueMode::Real ? ktValueMode::Real : ktValueMode::Symbolic;
}

// The stored value when it is a scalar; none otherwise.
std::optional<ktValue> StoredScalar(const SymExpression* stored)
{
    if (!stored || stored->IsEmpty() || stored->Object()->Kind() != SymKind::Scalar)
        return std::nullopt;
    return ktValue(*stored, 0);
}

// The stored value when it has two components (a vector or a point), given the family's
// shape; none otherwise.
std::optional<ktValue> StoredPoint(const SymExpression* stored)
{
    if (!stored || stored->IsEmpty())
        return std::nullopt;
    const int kind = stored->Object()->Kind();
    if (kind == SymKind::Point)
        return ktValue(*stored, 0);
    if (kind == SymKind::Vector)
        return ktValue(SymExpression(SymPoint(stored->Object()->AsVector())), 0);
    return std::nullopt;
}

std::optional<ktValue> StoredVector(const SymExpression* stored)
{
    if (!stored || stored->IsEmpty())
        return std::nullopt;
    const int kind = stored->Object()->Kind();
    if (kind != SymKind::Point && kind != SymKind::Vector)
        return std::nullopt;
    return ktValue(SymExpression(stored->Object()->AsVector()), 0);
}

// An arc-length measure of the arc; its annotation has no value to give.
class MeasurementsArcLengthFinder : public ktDocFinderVisitor
{
public:
    MeasurementsArcLengthFinder(ktDoc* document, KRGObject arc) : ktDocFinderVisitor(document), arc_(std::move(arc)) {}

    void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (!Done())
            Consider(item.IsArcEngineObject(arc_), handle);
    }

private:
    KRGObject arc_;
};

// The common road once the inputs passed: the equivalent measurement when the finder has
// one, else the one make builds from the measurement arguments, as one step.
template <class Finder, class Make>
std::weak_ptr<ktItem> AddMeasurementStep(ktDoc& document, Finder& finder, const char* undoName,
                                         const ktResultSettings* settings, bool recompute, Make make)
{
    ktDocRunFinder(document, finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    document.SetItemsHidden(found, false);
    if (!found.expired())
        return found;
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return {};

    ktDocEditGuard bracket(&document, wxGetTranslation(undoName));
    ktDocResolveConstraints suspension(&document);
    const ktMeasurementArguments arguments{document.GetResultManager(), document.GetBackgroundHandler(),
                                           settings ? *settings : ktResultSettings()};
    const auto item = make(arguments);
    if (recompute)
        item->MarkForRecompute();
    items->Add(item);
    document.Modify(true);
    bracket.unchanged = 0;
    return item;
}
} // namespace

std::weak_ptr<ktItem> ktDoc::AddDistanceMeasure(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                                ktValueMode mode, const SymExpression* stored,
                                                const ktResultSettings* settings, bool recompute)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!ktEditInputIsAnyOf(ktEditInputKinds({a, b}),
                            {ktSelectionCode::TwoPoints, ktSelectionCode::TwoLines, ktSelectionCode::PointAndLine}))
        return {};
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!a || !b || !objectA || !objectB)
        return {};
    FindEquivalentDistanceMeasureVisitor finder(this, objectA, objectB);
    ktDocDistanceSearch search{finder, objectA, objectB};
    return AddMeasurementStep(*this, search, wxTRANSLATE("Add Distance Measure"), settings, recompute, [&](const auto& arguments) {
        return std::make_shared<ktDistanceMeasure>(arguments, std::initializer_list<std::weak_ptr<ktItem>>{a, b},
                                                   MeasurementMode(mode), StoredScalar(stored));
    });
}

std::weak_ptr<ktItem> ktDoc::AddAngleMeasure(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                             const std::weak_ptr<ktItem>& second, ktValueMode mode,
                                             const SymExpression* stored, const ktResultSettings* settings,
                                             bool recompute)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoLines))
        return {};
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!a || !b || !objectA || !objectB)
        return {};
    FindEquivalentAngleMeasureVisitor finder(this, quadrant, objectA, objectB);
    return AddMeasurementStep(*this, finder, wxTRANSLATE("Add Angle Measure"), settings, recompute, [&](const auto& arguments) {
        return std::make_shared<ktAngleMeasure>(arguments, quadrant, std::initializer_list<std::weak_ptr<ktItem>>{a, b},
                                                MeasurementMode(mode), StoredScalar(stored));
    });
}

std::weak_ptr<ktItem> ktDoc::AddCircleRadiusMeasure(const std::weak_ptr<ktItem>& circle, ktValueMode mode,
                                                    const SymExpression* stored, const ktResultSettings* settings,
                                                    bool recompute)
{
    const std::shared_ptr<ktItem> held = circle.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneCircle) || !object)
        return {};
    FindEquivalentCircleRadiusMeasureVisitor finder(this, object);
    return AddMeasurementStep(*this, finder, wxTRANSLATE("Add Circle Radius Measure"), settings, recompute,
                              [&](const auto& arguments) {
                                  return std::make_shared<ktCircleRadiusMeasure>(
                                      arguments, std::initializer_list<std::weak_ptr<ktItem>>{held},
                                      MeasurementMode(mode), StoredScalar(stored));
                              });
}

std::weak_ptr<ktItem> ktDoc::AddCoordinateMeasure(const std::weak_ptr<ktItem>& point, ktValueMode mode,
                                                  const SymExpression* stored, const ktResultSettings* settings,
                                                  bool recompute)
{
    const std::shared_ptr<ktItem> held = point.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OnePoint) || !object)
        return {};
    FindEquivalentCoordinateMeasureVisitor finder(this, object);
    return AddMeasurementStep(*this, finder, wxTRANSLATE("Add Coordinate Measure"), settings, recompute,
                              [&](const auto& arguments) {
                                  return std::make_shared<ktCoordinateMeasure>(
                                      arguments, std::initializer_list<std::weak_ptr<ktItem>>{held},
                                      MeasurementMode(mode), StoredPoint(stored));
                              });
}

std::weak_ptr<ktItem> ktDoc::AddCoefficientMeasure(const std::weak_ptr<ktItem>& vector, ktValueMode mode,
                                                   const SymExpression* stored, const ktResultSettings* settings,
                                                   bool recompute)
{
    const std::shared_ptr<ktItem> held = vector.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneVector) || !object)
        return {};
    FindEquivalentVectorMeasureVisitor finder(this, object);
    return AddMeasurementStep(*this, finder, wxTRANSLATE("Add Coefficient Measure"), settings, recompute,
                              [&](const auto& arguments) {
                                  return std::make_shared<ktVectorCoefficientMeasure>(
                                      arguments, held, MeasurementMode(mode), StoredVector(stored));
                              });
}

std::weak_ptr<ktItem> ktDoc::AddDirectionMeasure(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                                 ktValueMode mode, const SymExpression* stored,
                                                 const ktResultSettings* settings, bool recompute)
{
    const std::shared_ptr<ktItem> held = line.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneStraightLine) || !object)
        return {};
    // Any kind but a slope is a direction; the item knows no third kind.
    const bool slope = directionKind == ktDirectionKind::Slope;
    ktDirectionKindFinder<ktDoc::FindEquivalentDirectionMeasureVisitor> finder(this, object, slope);
    return AddMeasurementStep(*this, finder, slope ? wxTRANSLATE("Add Slope Measure") : wxTRANSLATE("Add Direction Measure"), settings,
                              recompute, [&](const auto& arguments) {
                                  return std::make_shared<ktDirectionMeasure>(
                                      arguments, std::initializer_list<std::weak_ptr<ktItem>>{held},
                                      slope ? ktDirectionKind::Slope : ktDirectionKind::Direction,
                                      MeasurementMode(mode), StoredScalar(stored));
                              });
}

std::weak_ptr<ktItem> ktDoc::AddArcDistanceMeasure(const std::weak_ptr<ktItem>& arc, ktValueMode mode,
                                                   const SymExpression* stored, const ktResultSettings* settings,
                                                   bool recompute)
{
    const std::shared_ptr<ktItem> held = arc.lock();
    const auto* arcItem = dynamic_cast<const ktArc*>(held.get());
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputKinds({held}).Contains(ktSelectionCode::OneArc) || !arcItem || !object)
        return {};
    MeasurementsArcLengthFinder finder(this, object);
    return AddMeasurementStep(*this, finder, wxTRANSLATE("Add Arc Distance Measure"), settings, recompute,
                              [&](const auto& arguments) {
                                  return std::make_shared<ktArcDistanceMeasure>(
                                      arguments, arcItem->GetSecondPoint(), arcItem->GetThirdPoint(), held,
                                      MeasurementMode(mode), StoredScalar(stored));
                              });
}

std::weak_ptr<ktItem> ktDoc::AddAreaMeasure(const std::weak_ptr<ktItem>& figure, ktValueMode mode,
                                            const SymExpression* stored, const ktResultSettings* settings,
                                            bool recompute)
{
    const std::shared_ptr<ktItem> held = figure.lock();
    const ktSelectionType type = ktEditInputKinds({held});
    const char* undoName = nullptr;
    if (type.Contains(ktSelectionCode::OnePolygon))
        undoName = wxTRANSLATE("Add Polygon Area Measure");
    else if (type.Contains(ktSelectionCode::OneCircle))
        undoName = wxTRANSLATE("Add Circle Area Measure");
    else if (type.Contains(ktSelectionCode::OneNgon))
        undoName = wxTRANSLATE("Add Ngon Area Measure");
    else if (type.Contains(ktSelectionCode::OneConic))
        undoName = wxTRANSLATE("Add Conic Area Measure");
    if (!held || !undoName)
        return {};
    // A figure without an engine object has no equivalent: the finder matches no empty object.
    FindEquivalentAreaVisitor finder(ktEditInputObject(held));
    return AddMeasurementStep(*this, finder, undoName, settings, recompute, [&](const auto& arguments) {
        return std::make_shared<ktAreaMeasure>(arguments, held, MeasurementMode(mode), StoredScalar(stored));
    });
}

std::weak_ptr<ktItem> ktDoc::AddPerimeterMeasure(const std::weak_ptr<ktItem>& figure, ktValueMode mode,
                                                 const SymExpression* stored, const ktResultSettings* settings,
                                                 bool recompute)
{
    const std::shared_ptr<ktItem> held = figure.lock();
    const char* undoName = nullptr;
    if (dynamic_cast<const ktPolygon*>(held.get()))
        undoName = wxTRANSLATE("Add Polygon Perimeter Measure");
    else if (dynamic_cast<const ktCircle*>(held.get()))
        undoName = wxTRANSLATE("Add Circle Perimeter Measure");
    else if (dynamic_cast<const ktNgon*>(held.get()))
        undoName = wxTRANSLATE("Add Ngon Perimeter Measure");
    if (!undoName)
        return {};
    FindEquivalentPerimeterVisitor finder(ktEditInputObject(held));
    return AddMeasurementStep(*this, finder, undoName, settings, recompute, [&](const auto& arguments) {
        return std::make_shared<ktPerimeterMeasure>(arguments, held, MeasurementMode(mode), StoredScalar(stored));
    });
}
