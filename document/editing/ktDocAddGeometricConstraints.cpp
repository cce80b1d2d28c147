// The members of ktDoc that add geometric constraints: incidence, tangency, perpendicularity
// (constraint and annotation), congruence and parallel groups, midpoints, perpendicular
// bisectors and point proportionality; and the view's temporary incidence.
//
// The one-step constraints take the road of the valued ones: the inputs are checked before
// any bracket opens (items, pairs and values come from documents as well as from the user),
// the family's finder answers an equivalent item, shown again when hidden; otherwise the
// constraint bracket opens, the facade makes the engine object and the item is built on it.
// The bracket's close resolves the figure; an over-determined figure keeps the new item and
// its open bracket in the conflict slot. The congruence and parallel edits leave the groups to
// the document's managers and so open their bracket before anything else.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/intl.h>

#include <optional>

namespace
{
// The road once the inputs passed: the equivalent item when the finder has one; else, in the
// constraint bracket, the engine object the facade makes (none when make needs none) and the
// item built on it, appended to the item set.
template <class Finder, class Make>
std::weak_ptr<ktItem> GeometricConstraintStep(ktDoc& document, Finder& finder, const char* undoName, Make make)
{
    document.VisitItems(finder, ktDoc::VisitOrder::Storage);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    document.SetItemsHidden(found, false);
    if (!found.expired())
        return found;
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return {};

    ktDocConstraintEditGuard bracket(&document, wxGetTranslation(undoName));
    Corvane* engine = document.GetEngine();
    if (!engine)
        return {};
    const std::shared_ptr<ktItem> item = make(*engine);
    if (!item)
        return {};
    items->Add(item);
    document.Modify(true);
    const std::weak_ptr<ktItem> result = item;
    bracket.SetAddedItem(result);
    return result;
}

// The facade yields a derived vertex even when the constraint graph refused it (a duplicate
// of one already there): such a vertex constrains nothing and gets no item.
KRGObject GeometricVertexInGraph(const Corvane& engine, const KRGObject& vertex)
{
    return vertex && engine.GetObjectIndex(vertex) >= 0 ? vertex : KRGObject();
}

// A finder of perpendicular constraints alone: a constraint request must not be answered by
// an annotation, which constrains nothing.
class FindPerpendicularConstraintOnlyVisitor : public ktDoc::FindEquivalentPerpendicularVisitor
{
public:
    using ktDoc::FindEquivalentPerpendicularVisitor::FindEquivalentPerpendicularVisitor;
    void VisitPerpendicularAnnotation(ktPerpendicularAnnotation&, const std::weak_ptr<ktItem>&) override {}
};

// Symbolic refreshes wait while the tangency is made, the inner "Add Point" included; the
// flag is given back as it was on every way out.
class GeometricRefreshHold
{
public:
    explicit GeometricRefreshHold(ktDoc& document)
        : document_(document), was_(document.AreSymbolicUpdatesDeferred())
    {
        document_.SetSymbolicUpdatesDeferred(true);
    }
    GeometricRefreshHold(const GeometricRefreshHold&) = delete;
    GeometricRefreshHold& operator=(const GeometricRefreshHold&) = delete;
    ~GeometricRefreshHold() { document_.SetSymbolicUpdatesDeferred(was_); }

private:
    ktDoc& document_;
    bool was_;
};

bool IsFunctionLikeCurve(const KRGObject& object)
{
    return object.as_locus() || object.as_curve();
}
} // namespace

std::weak_ptr<ktItem> ktDoc::AddIncidence(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB)
        return {};
    FindEquivalentIncidenceVisitor finder(this, objectA, objectB);
    return GeometricConstraintStep(*this, finder, wxTRANSLATE("Add Incidence"),
                                   [&](Corvane& engine) -> std::shared_ptr<ktItem> {
                                       const KRGObject edge = engine.AddIncidence(objectA, objectB);
                                       return edge ? std::make_shared<ktIncidence>(edge) : nullptr;
                                   });
}

std::weak_ptr<ktItem> ktDoc::AddTangency(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                         const std::weak_ptr<ktItem>& contactPoint)
{
    GeometricRefreshHold hold(*this);
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB ||
        !ktEditInputIsAnyOf(ktEditInputKinds({a, b}), {ktSelectionCode::LineAndCurve, ktSelectionCode::TwoCircles}))
        return {};
    FindEquivalentTangencyVisitor finder(this, objectA, objectB);
    return GeometricConstraintStep(
        *this, finder, wxTRANSLATE("Add Tangency"), [&](Corvane& engine) -> std::shared_ptr<ktItem> {
            // A contact point from a file that is no longer a point item is not trusted: the
            // tangent gets a point of its own.
            std::shared_ptr<ktItem> contact = contactPoint.lock();
            if (!ktEditInputPointObject(contact))
                contact.reset();
            KRGObject edge;
            const bool curveFirst = IsFunctionLikeCurve(objectA);
            if (curveFirst || IsFunctionLikeCurve(objectB))
            {
                const std::shared_ptr<ktItem>& curve = curveFirst ? a : b;
                if (!contact)
                    contact = AddPoint(curve->storedPosition, KRReal(0.0)).lock();
                const KRGObject point = ktEditInputPointObject(contact);
                if (!point)
                    return nullptr;
                edge = curveFirst ? engine.AddCurveTangent(objectA, point, objectB)
                                  : engine.AddCurveTangent(objectB, point, objectA);
            }
            else if (objectA->type_code() == graph_type::gcentral_conic)
                edge = engine.AddTangency(objectB, objectA);
            else
                edge = engine.AddTangency(objectA, objectB);
            // The item keeps the contact point it was made with, so that the file holds it and
            // reading the file back reuses it rather than making another.
            return edge ? std::make_shared<ktTangency>(edge, contact) : nullptr;
        });
}

std::weak_ptr<ktItem> ktDoc::AddPerpendicularConstraint(const std::weak_ptr<ktItem>& first,
                                                        const std::weak_ptr<ktItem>& second)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoLines))
        return {};
    FindPerpendicularConstraintOnlyVisitor finder(this, objectA, objectB);
    return GeometricConstraintStep(*this, finder, wxTRANSLATE("Add Perpendicular Constraint"),
                                   [&](Corvane& engine) -> std::shared_ptr<ktItem> {
                                       const KRGObject edge = engine.AddPerpendicularConstraint(objectA, objectB);
                                       return edge ? std::make_shared<ktPerpendicularConstraint>(edge, a, b) : nullptr;
                                   });
}

std::weak_ptr<ktItem> ktDoc::AddPerpendicularAnnotation(const std::weak_ptr<ktItem>& first,
                                                        const std::weak_ptr<ktItem>& second)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoLines))
        return {};
    FindEquivalentPerpendicularVisitor finder(this, objectA, objectB);
    return GeometricConstraintStep(*this, finder, wxTRANSLATE("Add Perpendicular Annotation"),
                                   [&](Corvane&) -> std::shared_ptr<ktItem> {
                                       return std::make_shared<ktPerpendicularAnnotation>(a, b);
                                   });
}

namespace
{
// One or two joins through a group manager inside one bracket: the first group that came out
// of them, else the second.
template <class Join>
std::weak_ptr<ktItem> GeometricGroupStep(ktDoc& document, const char* undoName, Join join,
                                         const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                         const std::weak_ptr<ktItem>* third)
{
    ktDocConstraintEditGuard bracket(&document, wxGetTranslation(undoName));
    std::weak_ptr<ktItem> result = join(first, second);
    if (third)
    {
        const std::weak_ptr<ktItem> next = join(second, *third);
        if (result.expired())
            result = next;
    }
    if (!result.expired())
    {
        document.Modify(true);
        bracket.SetAddedItem(result);
    }
    return result;
}
} // namespace

namespace
{
// The two- and three-item forms of a group constraint differ only in the third item.
std::weak_ptr<ktItem> CongruenceStep(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                     const std::weak_ptr<ktItem>& second, const std::weak_ptr<ktItem>* third,
                                     bool renumber)
{
    return GeometricGroupStep(
        document, wxTRANSLATE("Add Congruence Constraint"),
        [&](const std::weak_ptr<ktItem>& p, const std::weak_ptr<ktItem>& q) {
            std::weak_ptr<ktItem> group;
            if (document.congruenceManager)
                document.congruenceManager->AddCongruence(group, document, p, q, renumber);
            return group;
        },
        first, second, third);
}

std::weak_ptr<ktItem> ParallelStep(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                   const std::weak_ptr<ktItem>& second, const std::weak_ptr<ktItem>* third,
                                   bool renumber)
{
    return GeometricGroupStep(
        document, wxTRANSLATE("Add Parallel Constraint"),
        [&](const std::weak_ptr<ktItem>& p, const std::weak_ptr<ktItem>& q) {
            std::weak_ptr<ktItem> group;
            if (document.parallelManager)
                document.parallelManager->AddParallel(group, document, p, q, renumber);
            return group;
        },
        first, second, third);
}
} // namespace

std::weak_ptr<ktItem> ktDoc::AddCongruenceConstraint(const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second, bool renumber)
{
    return CongruenceStep(*this, first, second, nullptr, renumber);
}

std::weak_ptr<ktItem> ktDoc::AddCongruenceConstraint(const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second,
                                                     const std::weak_ptr<ktItem>& third, bool renumber)
{
    return CongruenceStep(*this, first, second, &third, renumber);
}

std::weak_ptr<ktItem> ktDoc::AddParallelConstraint(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second, bool renumber)
{
    return ParallelStep(*this, first, second, nullptr, renumber);
}

std::weak_ptr<ktItem> ktDoc::AddParallelConstraint(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second,
                                                   const std::weak_ptr<ktItem>& third, bool renumber)
{
    return ParallelStep(*this, first, second, &third, renumber);
}

std::weak_ptr<ktItem> ktDoc::AddMidpointConstraint(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second,
                                                   const std::weak_ptr<ktItem>& midpoint)
{
    const KRGObject objectA = ktEditInputObject(first.lock());
    const KRGObject objectB = ktEditInputObject(second.lock());
    const KRGObject objectM = ktEditInputObject(midpoint.lock());
    if (!objectA || !objectB || !objectM)
        return {};
    FindEquivalentMidpointConstraintVisitor finder(this, objectA, objectB, objectM);
    return GeometricConstraintStep(*this, finder, wxTRANSLATE("Add Midpoint Constraint"),
                                   [&](Corvane& engine) -> std::shared_ptr<ktItem> {
                                       const KRGObject vertex = GeometricVertexInGraph(
                                           engine, engine.AddMidpoint(objectA, objectB, objectM));
                                       return vertex ? std::make_shared<ktMidpointConstraint>(vertex) : nullptr;
                                   });
}

std::weak_ptr<ktItem> ktDoc::AddPerpendicularBisectorConstraint(const std::weak_ptr<ktItem>& first,
                                                                const std::weak_ptr<ktItem>& second,
                                                                const std::weak_ptr<ktItem>& line)
{
    const KRGObject objectA = ktEditInputObject(first.lock());
    const KRGObject objectB = ktEditInputObject(second.lock());
    const KRGObject objectL = ktEditInputObject(line.lock());
    if (!objectA || !objectB || !objectL)
        return {};
    FindEquivalentPerpendicularBisectorConstraintVisitor finder(this, objectA, objectB, objectL);
    return GeometricConstraintStep(
        *this, finder, wxTRANSLATE("Add Perpendicular Bisector Constraint"),
        [&](Corvane& engine) -> std::shared_ptr<ktItem> {
            const KRGObject vertex =
                GeometricVertexInGraph(engine, engine.AddPerpendicularBisector(objectA, objectB, objectL));
            return vertex ? std::make_shared<ktPerpendicularBisectorConstraint>(vertex) : nullptr;
        });
}

std::weak_ptr<ktItem> ktDoc::AddPointProportionality(const std::weak_ptr<ktItem>& carrier,
                                                     const std::weak_ptr<ktItem>& point, const ktValue& value)
{
    // A proportion that is no scalar (a vector typed or read from a file) is refused: it
    // would otherwise place the point at 0 without a word.
    const std::optional<SymScalar> proportion = ktEditInputScalar(value);
    const std::shared_ptr<ktItem> c = carrier.lock();
    const std::shared_ptr<ktItem> p = point.lock();
    if (!proportion ||
        !ktEditInputIsAnyOf(ktEditInputKinds({c, p}), {ktSelectionCode::PointAndCurve, ktSelectionCode::PointAndLine}))
        return {};
    const KRGObject pointObject = dynamic_cast<const ktPoint*>(p.get()) ? ktEditInputPointObject(p) : KRGObject();
    const KRGObject carrierObject = ktEditInputObject(c);
    if (!pointObject || !carrierObject)
        return {};
    // The facade would add a second proportion on the same point and carrier.
    FindEquivalentPointProportionalVisitor finder(this, pointObject, carrierObject);
    return GeometricConstraintStep(
        *this, finder, wxTRANSLATE("Add Point Proportionality"), [&](Corvane& engine) -> std::shared_ptr<ktItem> {
            const KRGObject edge = engine.AddPointProportional(pointObject, carrierObject, *proportion);
            return edge ? std::make_shared<ktPointProportional>(edge, p, pointObject, carrierObject, value) : nullptr;
        });
}

std::shared_ptr<ktTempIncidence> ktDoc::CreateTempIncidence(const std::weak_ptr<ktItem>& first,
                                                            const std::weak_ptr<ktItem>& second, const s_line& line)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!a || !b ||
        !ktEditInputIsAnyOf(ktEditInputKinds({a, b}), {ktSelectionCode::PointAndLine, ktSelectionCode::PointAndCurve}))
        return nullptr;
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB)
        return nullptr;
    return std::make_shared<ktTempIncidence>(KRGObject(new gincidence(objectA.Get(), objectB.Get())), line);
}
