// The members of ktDoc that add the mechanics outputs (the reaction at a pin, the reaction
// of a constraint, the velocity and acceleration of a measurement, the resultant acceleration
// of a released constraint) and the edit that takes released constraints back.
//
// The measures take the road of the other measurements: the inputs classified as a
// selection would be, the family's finder asked for an equivalent (shown again and returned
// as it is, whatever its value mode), else the item made in one named step, holding the
// stored value a document hands it. Stored values of the wrong shape are dropped by the
// items, so that the result is computed afresh.
//
// A resultant acceleration also releases its constraint: the edit registers a free
// coordinate of the constraint with the mechanics system, which the item owns from then on.
// Everything it changes, from the selection to a hidden equivalent made a result again or an
// equivalent of the other mode replaced, happens inside its own bracket, so that undo takes
// it all back.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"

#include <wx/intl.h>

#include <optional>

namespace file_ktDocAddMechanicsMeasures {

// A mode other than real counts as symbolic, as for the other measurements.
ktValueMode OutputMode(ktValueMode mode)
{
    return mode == ktValueMode::Real ? ktValueMode::Real : ktValueMode::Symbolic;
}

std::optional<ktValue> Stored(const SymExpression* stored)
{
    if (!stored || stored->IsEmpty())
        return std::nullopt;
    return ktValue(*stored, 0);
}

ktMeasurementArguments Arguments(ktDoc& document, const ktResultSettings* settings)
{
    return ktMeasurementArguments{document.GetResultManager(), document.GetBackgroundHandler(),
                                  settings ? *settings : ktResultSettings()};
}

// The equivalent the finder finds, shown again; else the item make builds, appended as one
// named step.
template <class Finder, class Make>
std::weak_ptr<ktItem> AddOutputStep(ktDoc& document, Finder& finder, const char* undoName, bool recompute, Make make)
{
    document.VisitItems(finder, ktDoc::VisitOrder::Storage);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    document.SetItemsHidden(found, false);
    if (!found.expired())
        return found;
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return {};
    ktDocEditGuard bracket(&document, wxGetTranslation(undoName));
    ktDocResolveConstraints suspension(&document);
    const auto item = make();
    if (recompute)
        item->MarkForRecompute();
    items->Add(item);
    document.Modify(true);
    bracket.unchanged = 0;
    return item;
}

} // namespace file_ktDocAddMechanicsMeasures

std::weak_ptr<ktItem> ktDoc::AddPinReactionMeasure(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second, ktValueMode mode,
                                                   const SymExpression* stored, const ktResultSettings* settings,
                                                   bool recompute)
{
    using namespace file_ktDocAddMechanicsMeasures;
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    if (!a || !b || !SelectionAllowsPinReaction(ktEditInputKinds({a, b})))
        return {};
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB)
        return {};
    FindEquivalentPinReactionVisitor finder(this, objectA, objectB);
    return AddOutputStep(*this, finder, wxTRANSLATE("Add Pin Reaction Measure"), recompute, [&] {
        return std::make_shared<ktPinReactionMeasure>(Arguments(*this, settings), a, b, OutputMode(mode),
                                                      Stored(stored));
    });
}

std::weak_ptr<ktItem> ktDoc::AddReactionForceMeasure(const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                                                     const SymExpression* stored, const ktResultSettings* settings,
                                                     bool recompute)
{
    using namespace file_ktDocAddMechanicsMeasures;
    const std::shared_ptr<ktItem> held = constraint.lock();
    if (!held || !SelectionAllowsReactionForce(ktEditInputKinds({held})))
        return {};
    const KRGObject object = ktEditInputObject(held);
    if (!object)
        return {};
    FindEquivalentReactionForceVisitor finder(this, object);
    return AddOutputStep(*this, finder, wxTRANSLATE("Add Reaction Force Measure"), recompute, [&] {
        return std::make_shared<ktReactionForceMeasure>(Arguments(*this, settings), held, OutputMode(mode),
                                                        Stored(stored));
    });
}

std::weak_ptr<ktItem> ktDoc::AddVelocityAccelerationMeasure(const std::weak_ptr<ktItem>& item, ktValueMode mode,
                                                            const SymExpression* velocity,
                                                            const SymExpression* acceleration,
                                                            const ktResultSettings* velocitySettings,
                                                            const ktResultSettings* accelerationSettings,
                                                            bool recompute)
{
    using namespace file_ktDocAddMechanicsMeasures;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || !SelectionAllowsVelocityAcceleration(ktEditInputKinds({held})))
        return {};
    FindEquivalentVelocityAccelerationMeasureVisitor finder(this, held);
    const std::weak_ptr<ktItem> result =
        AddOutputStep(*this, finder, wxTRANSLATE("Add Velocity Acceleration Measure"), recompute, [&] {
            return std::make_shared<ktVelocityAccelerationMeasure>(
                Arguments(*this, velocitySettings), accelerationSettings ? *accelerationSettings : ktResultSettings(),
                held, OutputMode(mode), Stored(velocity), Stored(acceleration));
        });
    if (!result.expired())
        ClearSelection();
    return result;
}

std::weak_ptr<ktItem> ktDoc::AddResultantAcceleration(const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                                                      const SymExpression* stored, const ktResultSettings* settings,
                                                      bool recompute, bool visible)
{
    using namespace file_ktDocAddMechanicsMeasures;
    const std::shared_ptr<ktItem> held = constraint.lock();
    ItemSet* items = GetItemSet();
    if (!items)
        return {};
    const ktValueMode requested = OutputMode(mode);
    // Opened before anything changes, the selection included: a hidden equivalent shown as a
    // result again, or one of the other mode replaced, is part of this step.
    ktDocEditGuard bracket(this, wxGetTranslation("Add Resultant Acceleration"));
    ClearSelection();
    if (!held || !SelectionAllowsReactionForce(ktEditInputKinds({held})))
        return {};
    const KRGObject object = ktEditInputObject(held);
    MechanicsSystem* mechanics = GetEngine() ? GetMechanicsSystem() : nullptr;
    if (!object || !mechanics)
        return {};

    FindEquivalentResultantAccelerationVisitor finder(this, object);
    VisitItems(finder, VisitOrder::Storage);
    std::shared_ptr<ktItem> found = finder.GetResult().lock();
    if (auto* equivalent = dynamic_cast<ktResultantAcceleration*>(found.get()))
    {
        if (equivalent->GetValueMode() != requested)
        {
            // Replaced, not hidden: the manager lets the forced removal delete it, and the new
            // item below releases the constraint again.
            equivalent->SetSelected(true);
            replacing = true;
            RemoveSelectedItems();
            replacing = false;
            found.reset();
            bracket.unchanged = 0;
        }
        else if (visible && !equivalent->resultFlag)
        {
            // Held only to keep its constraint released, it becomes the result asked for. A
            // request that only releases the constraint leaves it as it is.
            equivalent->resultFlag = true;
            equivalent->SetResultSettings(ktResultSettings());
            Modify(true);
            bracket.unchanged = 0;
        }
    }
    SetItemsHidden(found, false);
    if (found)
        return found;

    ktDocResolveConstraints suspension(this);
    KRGObject free(new FreeConstraint(*mechanics, object));
    mechanics->RegisterDriver(static_cast<FreeConstraint*>(free.Get()));
    InvalidateSymbolicResults();
    const auto item = std::make_shared<ktResultantAcceleration>(
        free, Arguments(*this, settings), held, requested, Stored(stored), visible);
    if (recompute)
        item->MarkForRecompute();
    items->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

void ktDoc::PreventConstraintsFromAccelerating()
{
    ktDocEditGuard bracket(this, wxGetTranslation("Prevent Constraints from Accelerating"));
    const std::vector<std::weak_ptr<ktItem>> selection = GetSelectionList();
    ClearSelection();
    bool found = false;
    for (const auto& handle : selection)
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        if (!item)
            continue;
        // A selected resultant acceleration stands for its constraint.
        if (dynamic_cast<ktResultantAcceleration*>(item.get()))
        {
            item->SetSelected(true);
            found = true;
            continue;
        }
        const KRGObject object = item->GetEngineObject();
        if (!object)
            continue;
        FindEquivalentResultantAccelerationVisitor finder(this, object);
        VisitItems(finder, VisitOrder::Storage);
        if (const std::shared_ptr<ktItem> acceleration = finder.GetResult().lock())
        {
            acceleration->SetSelected(true);
            found = true;
        }
    }
    if (!found)
        return;
    // Forced, so that a resultant acceleration shown as a result goes too.
    replacing = true;
    RemoveSelectedItems();
    replacing = false;
    bracket.unchanged = 0;
}
