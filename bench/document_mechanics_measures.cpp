// The mechanics measures of a document, as the user meets them. The figure: 25 masses m = 2,
// each hanging at the distance 1 below a point held by its coordinates and sliding on a
// segment from that point to a second held point, in CGS units in the upright plane; 75
// points, 100 constraints.
//
// BM_RealReactionRefresh: the refresh of 50 real-mode reaction forces (the distance and the
// incidence of each mass) after a change of the figure, each computing its number from the
// mechanics system. The goal is under 16.7 ms for the 50 (one frame).
//
// BM_RemoveMeasuresWithRunningJobs: removing 20 symbolic reaction forces whose background
// jobs are still refining (held inside their first pass): the jobs are stopped, never waited
// out. The goal is under 100 ms for the removal.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsSystem.h"

#include <chrono>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
constexpr int kMasses = 25;

ktValue Scalar(double value)
{
    return ktValue(SymExpression(SymScalar(KRReal(value))), 0);
}

ktValue At(double x, double y)
{
    return ktValue(SymExpression(SymPoint(SymScalar(KRReal(x)), SymScalar(KRReal(y)))), 0);
}

struct HangingMasses
{
    ktDoc document;
    // The distance and the incidence of each mass, in order.
    std::vector<std::shared_ptr<ktItem>> constraints;

    HangingMasses()
    {
        {
            ktDocResolveConstraints suspension(&document);
            for (int i = 0; i < kMasses; ++i)
            {
                const double x = 3.0 * i;
                const auto top = document.AddPoint(s_point(x, 0), KRReal(0.0));
                const auto bottom = document.AddPoint(s_point(x, -2), KRReal(0.0));
                const auto mass = document.AddPoint(s_point(x + 0.1, -1), KRReal(0.0));
                document.AddCoordinateConstraint(top, At(x, 0));
                document.AddCoordinateConstraint(bottom, At(x, -2));
                const auto segment = document.AddLineSegment(top, bottom);
                const auto incidence = document.AddIncidence(mass, segment).lock();
                const auto distance = document.AddDistanceConstraint(top, mass, Scalar(1)).lock();
                // A variable, so that the exact reactions are refined on jobs.
                document.AddMass(mass, ktValue(SymExpression(SymScalar(L"m", KRReal(2.0), false)), 0));
                constraints.push_back(distance);
                constraints.push_back(incidence);
            }
        }
        MechanicsSystem& mechanics = *document.GetMechanicsSystem();
        mechanics.Settings().ApplyUnitSystem(1);
        mechanics.Settings().angle_to_horizontal.symbolic_value = SymScalar(KRReal(std::numbers::pi / 2));
        mechanics.Settings().ReevaluateReals();
        mechanics.Refresh();
        document.ResolveConstraints();
    }

    // One reaction force per constraint, from the first; false when one was not made.
    bool AddReactions(int count, ktValueMode mode, std::vector<std::shared_ptr<ktItem>>& made)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto reaction = document.AddReactionForceMeasure(constraints[i], mode, nullptr, nullptr, false).lock();
            if (!reaction)
                return false;
            made.push_back(reaction);
        }
        return true;
    }
};

void BM_RealReactionRefresh(benchmark::State& state)
{
    StartDocumentEditsOnce();
    HangingMasses figure;
    std::vector<std::shared_ptr<ktItem>> reactions;
    if (!figure.AddReactions(2 * kMasses, ktValueMode::Real, reactions))
    {
        state.SkipWithError("a reaction force was not added");
        return;
    }
    MechanicsSystem* mechanics = figure.document.GetMechanicsSystem();
    for (auto _ : state)
    {
        // One refresh, as the document's holds it: its reactions share one preparation.
        MechanicsSystem::NumericReactionRound round(mechanics);
        for (const auto& reaction : reactions)
            static_cast<ktReactionForceMeasure&>(*reaction).UpdateResult(mechanics);
    }
    // The first distance carries the weight of its mass, 2 g.
    ktResult shown;
    reactions.front()->GetResult(shown, 0);
    state.counters["first"] = shown.currentValue.GetExpression(0).Object()->AsScalar().CachedValue().value;
}

void BM_RemoveMeasuresWithRunningJobs(benchmark::State& state)
{
    StartDocumentEditsOnce();
    constexpr int kReactions = 20;
    for (auto _ : state)
    {
        ControllableRefinement refine;
        refine.BlockAt(0);
        HangingMasses figure;
        std::vector<std::shared_ptr<ktItem>> reactions;
        if (!figure.AddReactions(kReactions, ktValueMode::Symbolic, reactions))
        {
            state.SkipWithError("a reaction force was not added");
            return;
        }
        figure.document.UpdateSymbolicResults(false);
        if (!refine.WaitUntilBlocked(kReactions))
        {
            state.SkipWithError("the jobs did not start");
            return;
        }
        for (const auto& reaction : reactions)
            reaction->SetSelected(true);
        figure.document.MarkSelectionStale();
        reactions.clear();

        const auto start = std::chrono::steady_clock::now();
        figure.document.RemoveSelectedItems();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        refine.Release();
        while (ktBackgroundEvaluate::ReapAbandoned() > 0)
            std::this_thread::yield();
    }
}
} // namespace

BENCHMARK(BM_RealReactionRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RemoveMeasuresWithRunningJobs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
