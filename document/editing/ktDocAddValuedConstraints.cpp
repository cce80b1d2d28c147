// The members of ktDoc that add valued constraints: distance, angle, circle radius,
// coordinates, vector coefficients, and a line's slope or direction.
//
// All six take one road. The value's first form must have the quantity's shape and the
// inputs must be what the quantity needs; both come from documents, typed values and
// conversions, so anything else is refused before a bracket opens. Then the family's finder
// looks for a constraint of the same quantity, which is shown again and returned with its own
// value. Otherwise the constraint bracket opens, the facade is asked for the engine edge and
// the item is made on it. The bracket's close resolves the figure: when the graph refuses the
// edge nothing is made and no step is recorded; when the resolved figure is over-determined
// the new item and its still open bracket wait in the conflict slot for the user's answer.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/intl.h>

#include <initializer_list>
#include <optional>
#include <utility>

namespace
{
using Code = std::int32_t;

// The value's first form, x then y, when it is a vector or a point.
std::optional<std::pair<SymScalar, SymScalar>> ComponentsOf(const ktValue& value)
{
    const std::optional<SymVector> vector = ktEditInputVector(value);
    if (!vector)
        return std::nullopt;
    return std::make_pair(vector->GetX(), vector->GetY());
}

// The value marked as an angle or not, and then its scalar; the mark is the shared value's,
// so the caller's value carries it too. A value that is no scalar is left as it was.
std::optional<SymScalar> ScalarInMode(const ktValue& value, bool angle)
{
    if (!ktEditInputScalar(value))
        return std::nullopt;
    ktValue marked = value;
    marked.SetMode(angle);
    return ktEditInputScalar(marked);
}

// A variable new to the figure reaches the document's list only with the edge that uses it,
// so an angle's variable takes its range of a full turn once the facade made the edge.
void TakeAngleVariable(ktDoc& document, const KRGObject& edge, const SymScalar& angle)
{
    if (!edge)
        return;
    document.GetVariableContainer().Refresh();
    document.SetAngleVariableRange(angle);
}

// The road once the inputs passed: the equivalent constraint when the finder has one; else,
// in the constraint bracket, the edge the facade makes and the item built on it, registered
// in front of all or behind the first of the references. A refused edge makes nothing.
template <class Finder, class AddEdge, class Make>
std::weak_ptr<ktItem> AddConstraintStep(ktDoc& document, Finder& finder, const char* undoName, AddEdge addEdge,
                                        Make make, const std::vector<std::weak_ptr<ktItem>>& references = {})
{
    ktDocRunFinder(document, finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    document.SetItemsHidden(found, false);
    if (!found.expired())
        return found;
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return {};

    std::weak_ptr<ktItem> result;
    ktDocConstraintEditGuard bracket(&document, wxGetTranslation(undoName));
    Corvane* engine = document.GetEngine();
    const KRGObject edge = engine ? addEdge(*engine) : KRGObject();
    if (!edge)
        return {};
    const std::shared_ptr<ktItem> item = make(edge);
    if (references.empty())
        items->Add(item);
    else
        items->Add(item, references);
    document.Modify(true);
    result = item;
    bracket.SetAddedItem(result);
    return result;
}
} // namespace

std::weak_ptr<ktItem> ktDoc::AddDistanceConstraint(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second, const ktValue& value)
{
    const std::optional<SymScalar> distance = ktEditInputScalar(value);
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!distance ||
        !ktEditInputIsAnyOf(ktEditInputKinds({a, b}),
                            {ktSelectionCode::TwoPoints, ktSelectionCode::TwoLines, ktSelectionCode::PointAndLine}))
        return {};
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!a || !b || !objectA || !objectB)
        return {};
    FindEquivalentDistanceConstraintVisitor finder(this, objectA, objectB);
    ktDocDistanceSearch search{finder, objectA, objectB};
    return AddConstraintStep(
        *this, search, wxTRANSLATE("Add Distance Constraint"),
        [&](Corvane& engine) { return engine.AddDistance(objectA, objectB, *distance); },
        [&](const KRGObject& edge) { return std::make_shared<ktDistanceConstraint>(edge, a, b, value); });
}

std::weak_ptr<ktItem> ktDoc::AddAngleConstraint(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                                const std::weak_ptr<ktItem>& second, const ktValue& value)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!ktEditInputScalar(value) || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoLines))
        return {};
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!a || !b || !objectA || !objectB)
        return {};
    const std::optional<SymScalar> angle = ScalarInMode(value, true);
    if (!angle)
        return {};
    FindEquivalentAngleConstraintVisitor finder(this, quadrant, objectA, objectB);
    return AddConstraintStep(
        *this, finder, wxTRANSLATE("Add Angle Constraint"),
        [&](Corvane& engine) {
            int sideA = 1;
            int sideB = 1;
            quadrant.GetLineSides(objectA.GetLine(), objectB.GetLine(), &sideA, &sideB);
            const KRGObject edge = engine.AddAngle(objectA, objectB, *angle, sideA, sideB, false);
            TakeAngleVariable(*this, edge, *angle);
            return edge;
        },
        [&](const KRGObject& edge) { return std::make_shared<ktAngleConstraint>(quadrant, edge, a, b, value); },
        {a, b});
}

std::weak_ptr<ktItem> ktDoc::AddCircleRadiusConstraint(const std::weak_ptr<ktItem>& circle, const ktValue& value)
{
    const std::optional<SymScalar> radius = ktEditInputScalar(value);
    const std::shared_ptr<ktItem> held = circle.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!radius || !ktEditInputKinds({held}).Contains(ktSelectionCode::OneCircle) || !object)
        return {};
    FindEquivalentCircleRadiusConstraintVisitor finder(this, object);
    return AddConstraintStep(
        *this, finder, wxTRANSLATE("Add Circle Radius Constraint"),
        [&](Corvane& engine) { return engine.AddRadius(object, *radius); },
        [&](const KRGObject& edge) { return std::make_shared<ktCircleRadiusConstraint>(edge, held, value); });
}

std::weak_ptr<ktItem> ktDoc::AddCoordinateConstraint(const std::weak_ptr<ktItem>& point, const ktValue& value)
{
    const auto coordinates = ComponentsOf(value);
    const std::shared_ptr<ktItem> held = point.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!coordinates || !ktEditInputKinds({held}).Contains(ktSelectionCode::OnePoint) || !object)
        return {};
    FindEquivalentCoordinateConstraintVisitor finder(this, object);
    return AddConstraintStep(
        *this, finder, wxTRANSLATE("Add Coordinate Constraint"),
        [&](Corvane& engine) { return engine.AddCoordinates(object, coordinates->first, coordinates->second); },
        [&](const KRGObject& edge) { return std::make_shared<ktCoordinateConstraint>(edge, held, value); });
}

std::weak_ptr<ktItem> ktDoc::AddCoefficientConstraint(const std::weak_ptr<ktItem>& vector, const ktValue& value)
{
    const auto components = ComponentsOf(value);
    const std::shared_ptr<ktItem> held = vector.lock();
    const auto* vectorItem = dynamic_cast<const ktVector*>(held.get());
    const KRGObject object = ktEditInputObject(held);
    if (!components || !vectorItem || !object ||
        !ktEditInputIsAnyOf(ktEditInputKinds({held}),
                            {ktSelectionCode::TwoPoints, ktSelectionCode::OneStraightLine}))
        return {};
    const KRGObject tail(vectorItem->GetFirstPointObject());
    const KRGObject head(vectorItem->GetSecondPointObject());
    if (!tail || !head)
        return {};
    FindEquivalentVectorConstraintVisitor finder(this, object);
    return AddConstraintStep(
        *this, finder, wxTRANSLATE("Add Coefficient Constraint"),
        [&](Corvane& engine) {
            return engine.AddVectorCoefficients(tail, head, components->first, components->second);
        },
        [&](const KRGObject& edge) { return std::make_shared<ktVectorCoefficientConstraint>(edge, held, value); });
}

std::weak_ptr<ktItem> ktDoc::AddDirectionConstraint(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                                    const ktValue& value)
{
    const std::shared_ptr<ktItem> held = line.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!ktEditInputScalar(value) || !ktEditInputKinds({held}).Contains(ktSelectionCode::OneStraightLine) || !object)
        return {};
    const std::optional<SymScalar> quantity = ScalarInMode(value, directionKind == ktDirectionKind::Direction);
    if (!quantity)
        return {};
    // The kind takes no part in the lookup: a line holds one direction constraint.
    FindEquivalentDirectionConstraintVisitor finder(this, object);
    const bool slope = directionKind == ktDirectionKind::Slope;
    return AddConstraintStep(
        *this, finder, slope ? wxTRANSLATE("Add Slope Constraint") : wxTRANSLATE("Add Direction Constraint"),
        [&](Corvane& engine) {
            if (slope)
                return engine.AddDirection(object, *quantity, quantity->CachedValue());
            if (directionKind != ktDirectionKind::Direction)
                return KRGObject();
            const KRGObject edge = engine.AddDirection(object, *quantity, false);
            TakeAngleVariable(*this, edge, *quantity);
            return edge;
        },
        [&](const KRGObject& edge) {
            return std::make_shared<ktDirectionConstraint>(edge, held, directionKind, value);
        });
}
