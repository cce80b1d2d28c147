// The members of ktDoc that construct derived straight-edge objects: the angle-bisector
// constraint, and the midpoint, perpendicular bisector, parallel and perpendicular lines and
// angle bisector made as compound constructions.
//
// A compound construction makes an auxiliary point or line at a provisional place and ties it
// to its inputs with constraint edits, inside its own bracket and update suspension: the whole
// construction is one step under its name, and the figure is solved once, when it ends, which
// moves the auxiliary item into place. Symbolic refreshes are held meanwhile. Every constraint
// a construction asks for must be granted: when one is refused (an input the constraint edit
// does not take, an engine that refuses the object) the auxiliary item is taken out again
// through the document's item remover, with everything the engine removes with its object
// (labels and the constraints already tied to it); the answer is empty, nothing is recorded
// and the document's modified mark is as it was.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemRemover.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericLine.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/intl.h>

namespace file_ktDocAddConstructions
{
// Symbolic refreshes wait while the construction runs; the flag is given back as it was on
// every way out, before the construction's suspension ends and solves the figure.
class ConstructionRefreshHold
{
public:
    explicit ConstructionRefreshHold(ktDoc& document)
        : document_(document), was_(document.AreSymbolicUpdatesDeferred())
    {
        document_.SetSymbolicUpdatesDeferred(true);
    }
    ConstructionRefreshHold(const ConstructionRefreshHold&) = delete;
    ConstructionRefreshHold& operator=(const ConstructionRefreshHold&) = delete;
    ~ConstructionRefreshHold() { document_.SetSymbolicUpdatesDeferred(was_); }

private:
    ktDoc& document_;
    bool was_;
};

// The auxiliary item leaves the figure with its dependents. The remover is held across the
// engine's removal, so that every object the engine reports goes through this one remover
// and the figure is not solved in the middle of the engine's purge.
void RemoveConstructionAuxiliary(ktDoc& document, const std::weak_ptr<ktItem>& auxiliary)
{
    if (const std::shared_ptr<ktDocItemRemover> remover = document.GetItemRemover())
        remover->RemoveItem(auxiliary, true);
}

// The common course: make builds the auxiliary item, tie applies the constraint edits to it
// and answers the construction's result.
template <class Make, class Tie>
std::weak_ptr<ktItem> ConstructionStep(ktDoc& document, const char* undoName, Make make, Tie tie)
{
    const bool wasModified = document.IsModified();
    std::weak_ptr<ktItem> result;
    {
        ktDocEditGuard bracket(&document, wxGetTranslation(undoName));
        ktDocResolveConstraints suspension(&document);
        {
            ConstructionRefreshHold hold(document);
            const std::weak_ptr<ktItem> auxiliary = make();
            if (!auxiliary.expired())
            {
                result = tie(auxiliary);
                if (result.expired())
                    RemoveConstructionAuxiliary(document, auxiliary);
            }
        }
        if (!result.expired())
        {
            // The constraint edits' own marks were dropped while refreshes were held.
            document.InvalidateSymbolicResults();
            bracket.unchanged = 0;
        }
    }
    // What was made and taken out again, and the solving after it, changed nothing.
    if (result.expired())
        document.Modify(wasModified);
    return result;
}

// Every given item still exists.
bool ConstructionInputsExist(std::initializer_list<std::shared_ptr<ktItem>> items)
{
    for (const std::shared_ptr<ktItem>& item : items)
        if (!item)
            return false;
    return true;
}

// The line and the point of the parallel and perpendicular lines, by their classes.
bool LineAndPointInputs(const std::shared_ptr<ktItem>& line, const std::shared_ptr<ktItem>& point)
{
    return dynamic_cast<const ktLine*>(line.get()) && dynamic_cast<const ktPoint*>(point.get());
}
} // namespace file_ktDocAddConstructions

std::weak_ptr<ktItem> ktDoc::AddAngleBisectorConstraint(const std::weak_ptr<ktItem>& first,
                                                        const std::weak_ptr<ktItem>& second,
                                                        const std::weak_ptr<ktItem>& bisector,
                                                        const vnAngleQuadrant& quadrant)
{
    const KRGObject objectA = ktEditInputObject(first.lock());
    const KRGObject objectB = ktEditInputObject(second.lock());
    const KRGObject objectC = ktEditInputObject(bisector.lock());
    // Lines from a file may be anything: the engine would take a point for a line.
    if (!objectA.as_line() || !objectB.as_line() || !objectC.as_line())
        return {};
    FindEquivalentAngleBisectorConstraintVisitor finder(this, objectA, objectB, quadrant, objectC);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired() || !itemSet_)
        return found;

    ktDocConstraintEditGuard bracket(this, wxGetTranslation("Add Angle Bisector Constraint"));
    Corvane* engine = GetEngine();
    if (!engine)
        return {};
    int sideA = 1;
    int sideB = 1;
    quadrant.GetLineSides(objectA.GetLine(), objectB.GetLine(), &sideA, &sideB);
    const KRGObject edge = engine->AddAngleBisector(objectA, objectB, objectC, sideA, sideB);
    // A bisector the graph refused (a duplicate of one it holds) constrains nothing.
    if (!edge || engine->GetObjectIndex(edge) < 0)
        return {};
    auto item = std::make_shared<ktAngleBisectorConstraint>(edge);
    itemSet_->Add(item);
    Modify(true);
    const std::weak_ptr<ktItem> result = item;
    bracket.SetAddedItem(result);
    return result;
}

std::weak_ptr<ktItem> ktDoc::AddMidpoint(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second)
{
    using namespace file_ktDocAddConstructions;
    if (!ConstructionInputsExist({first.lock(), second.lock()}))
        return {};
    // Tolerance 0: a hidden point at the origin is never taken for the new one.
    return ConstructionStep(
        *this, wxTRANSLATE("Add Midpoint"), [&] { return AddPoint(s_point(0, 0), KRReal(0.0)); },
        [&](const std::weak_ptr<ktItem>& point) { return AddMidpointConstraint(first, second, point); });
}

std::weak_ptr<ktItem> ktDoc::AddPerpendicularBisector(const std::weak_ptr<ktItem>& first,
                                                      const std::weak_ptr<ktItem>& second)
{
    using namespace file_ktDocAddConstructions;
    if (!ConstructionInputsExist({first.lock(), second.lock()}))
        return {};
    return ConstructionStep(
        *this, wxTRANSLATE("Add Perpendicular Bisector"), [&] { return AddLineInfinite(s_line(), {}); },
        [&](const std::weak_ptr<ktItem>& line) { return AddPerpendicularBisectorConstraint(first, second, line); });
}

std::weak_ptr<ktItem> ktDoc::AddParallelLine(const std::weak_ptr<ktItem>& line, const std::weak_ptr<ktItem>& point)
{
    using namespace file_ktDocAddConstructions;
    const std::shared_ptr<ktItem> given = line.lock();
    const std::shared_ptr<ktItem> through = point.lock();
    if (!LineAndPointInputs(given, through))
        return {};
    const s_line value = static_cast<const ktLine&>(*given).GetLineValue();
    return ConstructionStep(
        *this, wxTRANSLATE("Add Parallel Line"),
        [&] { return AddLineInfinite(s_line(value.normal, through->GetPosition()), {}); },
        [&](const std::weak_ptr<ktItem>& parallel) -> std::weak_ptr<ktItem> {
            // A line that is not held to the point and the direction is no parallel line.
            if (AddIncidence(through, parallel).expired() || AddParallelConstraint(given, parallel, true).expired())
                return {};
            return parallel;
        });
}

std::weak_ptr<ktItem> ktDoc::AddPerpendicularLine(const std::weak_ptr<ktItem>& line, const std::weak_ptr<ktItem>& point)
{
    using namespace file_ktDocAddConstructions;
    const std::shared_ptr<ktItem> given = line.lock();
    const std::shared_ptr<ktItem> through = point.lock();
    if (!LineAndPointInputs(given, through))
        return {};
    const s_vector normal = static_cast<const ktLine&>(*given).GetLineValue().normal;
    const s_vector turned = s_vector(-normal.y, normal.x).normalized();
    return ConstructionStep(
        *this, wxTRANSLATE("Add Perpendicular Line"),
        [&] { return AddLineInfinite(s_line(turned, through->GetPosition()), {}); },
        [&](const std::weak_ptr<ktItem>& perpendicular) -> std::weak_ptr<ktItem> {
            if (AddIncidence(through, perpendicular).expired())
                return {};
            const std::weak_ptr<ktItem> constraint = AddPerpendicularConstraint(given, perpendicular);
            SetItemsHidden(constraint, false);
            return constraint;
        });
}

std::weak_ptr<ktItem> ktDoc::AddAngleBisector(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                              const vnAngleQuadrant& quadrant)
{
    using namespace file_ktDocAddConstructions;
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!ConstructionInputsExist({a, b}))
        return {};
    // The provisional bisector: through the lines' meeting point, halfway between the normals
    // the quadrant's flags choose. Parallel lines leave the default line x = 0.
    s_line provisional;
    const auto* lineA = dynamic_cast<const ktLine*>(a.get());
    const auto* lineB = dynamic_cast<const ktLine*>(b.get());
    if (lineA && lineB)
    {
        const s_line l1 = lineA->GetLineValue();
        const s_line l2 = lineB->GetLineValue();
        int flag = construction_flag::Found;
        const s_point meeting = intersect_lines(l1, l2, flag, s_point(0, 0));
        if (flag != construction_flag::Failed)
        {
            int s1 = 1;
            int s2 = 1;
            quadrant.GetSigns(l1, l2, &s1, &s2);
            // Unit normals, so that the sum halves the angle whatever the lines' scales.
            const s_vector n1 = l1.normal.normalized();
            const s_vector n2 = l2.normal.normalized();
            const s_vector sum(KRReal(s2) * n2.x + KRReal(s1) * n1.x, KRReal(s2) * n2.y + KRReal(s1) * n1.y);
            provisional = s_line(sum.normalized(), meeting);
        }
    }
    return ConstructionStep(
        *this, wxTRANSLATE("Add Angle Bisector"),
        // Drawn beneath the two lines.
        [&] { return AddLineInfinite(provisional, {a, b}); },
        [&](const std::weak_ptr<ktItem>& bisector) {
            return AddAngleBisectorConstraint(first, second, bisector, quadrant);
        });
}
