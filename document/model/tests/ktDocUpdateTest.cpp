#include "UndoTesting.h"

#include "document/items/ktDistance.h"
#include "document/items/ktLineCacheItem.h"
#include "document/model/ktDocHandlers.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/core/Variables.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/testing/AlgebraBuilding.h"


namespace file_ktDocUpdateTest {

using namespace algebra_building;

// Whether the facade resolved since the graph was marked changed: a resolve plans, which
// clears the mark.
struct ResolveProbe
{
    explicit ResolveProbe(ktDoc* document) : solver(document->GetEngine()->Solver()) { solver.changed = true; }
    bool Resolved() const { return !solver.changed; }
    void Rearm() { solver.changed = true; }
    constraint_engine& solver;
};

// What a constraint edit does with the document (the constraint-edit guard's order): the
// nesting goes up, a shared bracket and an update suspension open; at the end the outermost
// edit files its report as pending, ends its suspension (which resolves) and lets go of its
// bracket.
class ConstraintEdit
{
public:
    ConstraintEdit(ktDoc* document, const wxString& name)
        : document_(document), bracket_(std::make_shared<ktDocEditGuard>(document, name))
    {
        document_->BeginConstraintEdit();
        update_ = std::make_unique<ktDocResolveConstraints>(document);
    }
    ~ConstraintEdit()
    {
        if (document_->EndConstraintEdit() == 0)
            document_->SetPendingConstraintReport(std::make_shared<ktDocConstraintAddedReport>(item_, bracket_));
        update_.reset();
        bracket_.reset();
        item_.reset();
    }
    void SetAddedItem(const std::shared_ptr<ktItem>& item)
    {
        item_ = item;
        bracket_->unchanged = 0;
        document_->InvalidateSymbolicResults();
    }

private:
    ktDoc* document_;
    std::shared_ptr<ktDocEditGuard> bracket_;
    std::unique_ptr<ktDocResolveConstraints> update_;
    std::weak_ptr<ktItem> item_;
};

class UpdateFramework : public UndoFramework
{
protected:
    // Two points pinned for good, items "A" and "B" on them.
    ktDoc* Figure()
    {
        ktDoc* document = NewDocument();
        {
            ktDocEditGuard bracket(document, "Add Point");
            ktDocResolveConstraints update(document);
            Corvane* engine = document->GetEngine();
            a = engine->AddPoint(Real(0), Real(0), true);
            b = engine->AddPoint(Real(3), Real(4), true);
            a->anchor_flags = anchor_flag::Fixed;
            b->anchor_flags = anchor_flag::Fixed;
            document->GetItemSet()->Add(Named("A", a));
            document->GetItemSet()->Add(Named("B", b));
            bracket.unchanged = 0;
        }
        return document;
    }
    // A constraint edit that adds a distance item "d" from A to the object; nothing to link
    // it with in the graph when the object is null.
    std::shared_ptr<NamedItem> AddDistance(ktDoc* document, const KRGObject& to)
    {
        ConstraintEdit edit(document, "Add Distance Constraint");
        KRGObject distance;
        if (to)
        {
            Corvane* engine = document->GetEngine();
            distance = KRGObject(new SymDistance(a.Get(), to.Get(), Real(7), true));
            EXPECT_TRUE(engine->Solver().add(distance.Get()));
            distance->AttachSymbolic(engine->Variables());
        }
        auto item = Named("d", distance);
        document->GetItemSet()->Add(item);
        edit.SetAddedItem(item);
        return item;
    }
    // Both points are pinned, so a distance between them over-determines the figure.
    std::shared_ptr<NamedItem> Overdetermine(ktDoc* document) { return AddDistance(document, b); }

    KRGObject a, b;
};

class RecordingArc : public ktArc
{
public:
    void InvalidateCache() override
    {
        ++invalidated;
        if (log)
            log->push_back("curve cache");
    }
    int invalidated = 0;
    std::vector<std::string>* log = nullptr;
};

// A distance measure whose exact expression is a; notes each computation in the log.
class LoggingMeasure : public ktDistanceMeasure
{
public:
    LoggingMeasure(ktDoc* document, std::vector<std::string>& log)
        : ktDistanceMeasure(ktMeasurementArguments{document->GetResultManager(), document->GetBackgroundHandler(),
                                                   ktResultSettings()},
                            {}, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"c")), 0)),
          log_(log)
    {
    }
    void ComputeExpression(ktValue& value, Corvane*, bool& success) override
    {
        log_.push_back("symbolic result");
        success = true;
        value = ktValue(SymExpression(Var(L"a")), 0);
    }

private:
    std::vector<std::string>& log_;
};

TEST_F(UpdateFramework, NestedSuspensionsResolveAndUpdateTheViewsOnceAtTheOuterEnd)
{
    ktDoc* document = Figure();
    ResolveProbe probe(document);
    const int updates = ViewOf(document)->updates;
    {
        ktDocResolveConstraints outer(document);
        {
            ktDocResolveConstraints inner(document);
            EXPECT_EQ(document->GetUpdateSuspension(), 2);
        }
        EXPECT_FALSE(probe.Resolved());
        EXPECT_EQ(ViewOf(document)->updates, updates);
    }
    EXPECT_TRUE(probe.Resolved());
    EXPECT_EQ(ViewOf(document)->updates, updates + 1);
    EXPECT_EQ(document->GetUpdateSuspension(), 0);
}

TEST_F(UpdateFramework, WhileReadingTheViewsUpdateButNothingResolves)
{
    ktDoc* document = Figure();
    ResolveProbe probe(document);
    const int updates = ViewOf(document)->updates;
    auto report = std::make_shared<ktDocConstraintAddedReport>(std::weak_ptr<ktItem>(), nullptr);
    {
        ktDocReadGuard reading(document);
        ktDocResolveConstraints update(document);
        document->SetPendingConstraintReport(report);
        EXPECT_TRUE(document->IsReading());
        EXPECT_FALSE(document->IsUnresolvable());
        EXPECT_FALSE(document->Recompute(true));
        document->InvalidateSymbolicResults();
        EXPECT_FALSE(document->AreResultsStale());
    }
    EXPECT_FALSE(probe.Resolved());
    EXPECT_EQ(ViewOf(document)->updates, updates + 1);
    // The report waits for a resolution that can run.
    EXPECT_EQ(document->GetPendingConstraintReport(), report);
    document->ResolveConstraints();
    EXPECT_TRUE(probe.Resolved());
    EXPECT_EQ(document->GetPendingConstraintReport(), nullptr);
    EXPECT_EQ(document->GetConflictReport(), nullptr);
}

TEST_F(UpdateFramework, WithARollbackMarkedTheFacadeIsNotCalledAndThePendingReportGoes)
{
    ktDoc* document = Figure();
    const std::string before = ItemNames(*document);
    auto bracket = std::make_shared<ktDocEditGuard>(document, "Add Distance Constraint");
    document->GetItemSet()->Add(Named("d"));
    bracket->unchanged = 0;
    auto report = std::make_shared<ktDocConstraintAddedReport>(std::weak_ptr<ktItem>(), bracket);
    std::weak_ptr<ktDocConstraintAddedReport> watch = report;
    {
        ResolveProbe probe(document);
        ktDocResolveConstraints update(document);
        document->SetPendingConstraintReport(std::move(report));
        bracket->MarkRollback();
        document->EndUpdate();
        EXPECT_FALSE(probe.Resolved());
    }
    EXPECT_EQ(document->GetPendingConstraintReport(), nullptr);
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_TRUE(watch.expired());
    // The bracket closes with its last owner and rolls the edit back.
    EXPECT_EQ(document->GetEditDepth(), 1);
    bracket.reset();
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_FALSE(document->IsRollbackMarked());
    EXPECT_EQ(ItemNames(*document), before);
}

TEST_F(UpdateFramework, AConstraintEditThatResolvesRecordsItsStepAtOnce)
{
    ktDoc* document = Figure();
    const std::size_t commands = CommandCount(document);
    const KRGObject c = document->GetEngine()->AddPoint(Real(1), Real(1), true);
    AddDistance(document, c);
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_EQ(document->GetPendingConstraintReport(), nullptr);
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(CommandCount(document), commands + 1);
    EXPECT_EQ(CurrentName(document), "Add Distance Constraint");
    // The resolution refreshed the symbolic results the edit marked stale.
    EXPECT_FALSE(document->AreResultsStale());
    EXPECT_EQ(document->GetConstraintEditNesting(), 0);
}

TEST_F(UpdateFramework, OnlyTheOutermostConstraintEditFilesItsReport)
{
    ktDoc* document = Figure();
    {
        ConstraintEdit outer(document, "Add Triangle");
        EXPECT_EQ(document->GetConstraintEditNesting(), 1);
        {
            ConstraintEdit inner(document, "Add Distance Constraint");
            EXPECT_EQ(document->GetConstraintEditNesting(), 2);
        }
        EXPECT_EQ(document->GetConstraintEditNesting(), 1);
        EXPECT_EQ(document->GetPendingConstraintReport(), nullptr);
    }
    EXPECT_EQ(document->GetConstraintEditNesting(), 0);
    EXPECT_EQ(document->EndConstraintEdit(), 0);
    EXPECT_EQ(document->GetEditDepth(), 0);
}

TEST_F(UpdateFramework, EngineValuesMayBeSetOnlyOutsideEditsWhileEveryObjectIsPlaced)
{
    ktDoc* document = Figure();
    EXPECT_TRUE(document->CanUpdateEngineValues());
    {
        ktDocEditGuard bracket(document, "Add Point");
        EXPECT_FALSE(document->CanUpdateEngineValues());
        bracket.unchanged = 0;
    }
    EXPECT_TRUE(document->CanUpdateEngineValues());

    // The user keeps an over-determining constraint: no edit is open, but the plan is not whole.
    Overdetermine(document);
    EXPECT_FALSE(document->CanUpdateEngineValues());
    document->TakeConflictReport().reset();
    ASSERT_EQ(document->GetEditDepth(), 0);
    ASSERT_TRUE(document->IsUnresolvable());
    EXPECT_FALSE(document->CanUpdateEngineValues());
}

TEST_F(UpdateFramework, AnOverdeterminingConstraintEditLeavesAConflictReportWithItsBracketOpen)
{
    ktDoc* document = Figure();
    const std::string before = ItemNames(*document);
    const std::size_t commands = CommandCount(document);
    auto item = Overdetermine(document);
    EXPECT_TRUE(document->IsUnresolvable());

    const auto& report = document->GetConflictReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->constraintItem.lock(), item);
    EXPECT_EQ(document->GetPendingConstraintReport(), nullptr);
    EXPECT_EQ(document->GetEditDepth(), 1);
    EXPECT_EQ(CommandCount(document), commands);

    // The view takes the report; the user keeps the constraint.
    auto taken = document->TakeConflictReport();
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_EQ(document->GetEditDepth(), 1);
    taken.reset();
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(CommandCount(document), commands + 1);
    EXPECT_EQ(ItemNames(*document), before + "d");
}

TEST_F(UpdateFramework, TheDialogsCancelRollsTheConstraintEditBack)
{
    ktDoc* document = Figure();
    const std::string before = ItemNames(*document);
    const std::size_t commands = CommandCount(document);
    Overdetermine(document);
    auto taken = document->TakeConflictReport();
    ASSERT_NE(taken, nullptr);
    taken->bracket->MarkRollback();
    taken.reset();
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(CommandCount(document), commands);
    EXPECT_EQ(ItemNames(*document), before);
}

TEST_F(UpdateFramework, AnUntakenConflictReportIsRolledBackByTheNextEdit)
{
    ktDoc* document = Figure();
    const std::string before = ItemNames(*document);
    const std::size_t commands = CommandCount(document);
    Overdetermine(document);
    ASSERT_NE(document->GetConflictReport(), nullptr);

    // Nobody takes it (no view); the next edit starts a step of its own.
    AddItem(document, "E", "Add Point");
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(ItemNames(*document), before + "E");
    EXPECT_EQ(CommandCount(document), commands + 1);
    EXPECT_EQ(CurrentName(document), "Add Point");
}

TEST_F(UpdateFramework, AnEditInsideTheConstraintEditsOwnStepKeepsTheReport)
{
    ktDoc* document = Figure();
    {
        ktDocEditGuard outer(document, "Add Triangle");
        Overdetermine(document);
        ASSERT_NE(document->GetConflictReport(), nullptr);
        EXPECT_EQ(document->GetEditDepth(), 2);
        // Still inside the edit that added the constraint.
        AddItem(document, "E");
        EXPECT_NE(document->GetConflictReport(), nullptr);
        outer.unchanged = 0;
    }
    // The report's bracket is the only one left open.
    EXPECT_EQ(document->GetEditDepth(), 1);
    document->TakeConflictReport().reset();
    EXPECT_EQ(document->GetEditDepth(), 0);
}

TEST_F(UpdateFramework, ClosingTheDocumentRollsAnUntakenReportBack)
{
    ktDoc* document = Figure();
    const std::string before = ItemNames(*document);
    Overdetermine(document);
    ASSERT_NE(document->GetConflictReport(), nullptr);
    EXPECT_TRUE(document->OnCloseDocument());
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(ItemNames(*document), before);
}

TEST_F(UpdateFramework, ADocumentDestroyedWithAnUntakenReportRecordsNothing)
{
    auto document = std::make_unique<ktDoc>();
    auto bracket = std::make_shared<ktDocEditGuard>(document.get(), "Add Distance Constraint");
    bracket->unchanged = 0;
    document->MarkRollback();
    document->SetPendingConstraintReport(std::make_shared<ktDocConstraintAddedReport>(std::weak_ptr<ktItem>(), bracket));
    bracket.reset();
    const int writes = snapshots.writes;
    document.reset();
    EXPECT_EQ(snapshots.writes, writes);
    EXPECT_EQ(snapshots.reads, 0);
}

TEST_F(UpdateFramework, RecomputeDoesNothingWhileSymbolicUpdatesAreDeferred)
{
    ktDoc* document = Figure();
    ResolveProbe probe(document);
    document->SetSymbolicUpdatesDeferred(true);
    EXPECT_FALSE(document->Recompute(true));
    EXPECT_FALSE(probe.Resolved());
    document->InvalidateSymbolicResults();
    EXPECT_FALSE(document->AreResultsStale());

    document->SetSymbolicUpdatesDeferred(false);
    document->Recompute(false);
    EXPECT_TRUE(probe.Resolved());
    // An unresolvable figure is not resolved either.
    Overdetermine(document);
    document->TakeConflictReport().reset();
    probe.Rearm();
    EXPECT_FALSE(document->Recompute(true));
    EXPECT_FALSE(probe.Resolved());
}

TEST_F(UpdateFramework, VariableChangesInsideASuspensionWaitForItsEnd)
{
    ktDoc* document = Figure();
    document->InvalidateSymbolicResults();
    {
        ktDocResolveConstraints update(document);
        document->OnVariableValuesChanged();
        EXPECT_TRUE(document->AreResultsStale());
    }
    // The end of the suspension refreshed the stale results.
    EXPECT_FALSE(document->AreResultsStale());

    document->InvalidateSymbolicResults();
    document->OnVariableValuesChanged();
    EXPECT_FALSE(document->AreResultsStale());
}

TEST_F(UpdateFramework, SettingVariablesAndFunctionsReachesTheFacadeAndRefreshes)
{
    ktDoc* document = Figure();
    std::vector<int>& kinds = ViewOf(document)->variableKinds;
    VariableArray variables;
    variables.Resize(1);
    variables.SetVariable(0, SymScalar(std::wstring(L"k"), KRReal(2.5), false));
    document->InvalidateSymbolicResults();
    document->SetVariables(variables);
    ViewOf(document)->ProcessPendingEvents();
    // The facade told the document, which told its view.
    EXPECT_FALSE(kinds.empty());
    EXPECT_FALSE(document->AreResultsStale());

    kinds.clear();
    document->InvalidateSymbolicResults();
    document->SetFunctions(FunctionArray());
    ViewOf(document)->ProcessPendingEvents();
    EXPECT_FALSE(kinds.empty());
    EXPECT_FALSE(document->AreResultsStale());
}

TEST_F(UpdateFramework, InvalidatingResultsIsRefusedWhileReadingOrDeferred)
{
    struct Case
    {
        const char* name;
        bool reading;
        bool deferred;
        bool stale;
    };
    for (const Case& c : {Case{"free", false, false, true}, Case{"reading", true, false, false},
                          Case{"deferred", false, true, false}})
    {
        SCOPED_TRACE(c.name);
        ktDoc document;
        std::unique_ptr<ktDocReadGuard> reading;
        if (c.reading)
            reading = std::make_unique<ktDocReadGuard>(&document);
        document.SetSymbolicUpdatesDeferred(c.deferred);
        document.InvalidateSymbolicResults();
        EXPECT_EQ(document.AreResultsStale(), c.stale);
    }
}

// Each change of the variables invalidates the curves at once; while the document is read
// (every constraint read changes them), once, at the end of the outermost read, still
// reading as the changes were.
TEST_F(UpdateFramework, VariableChangesWhileReadingInvalidateTheCurvesOnceAtTheReadsEnd)
{
    struct Case
    {
        const char* name;
        int reads;
        int changes;
        int whileReading;
        int after;
    };
    const Case cases[] = {{"not reading", 0, 2, 2, 2},
                          {"reading", 1, 3, 0, 1},
                          {"nested reads", 2, 2, 0, 1},
                          {"reading without a change", 1, 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* document = Figure();
        auto arc = std::make_shared<RecordingArc>();
        document->GetItemSet()->Add(arc);
        VariableArray variables;
        variables.Resize(1);
        {
            std::vector<std::unique_ptr<ktDocReadGuard>> reading;
            for (int k = 0; k < c.reads; ++k)
                reading.push_back(std::make_unique<ktDocReadGuard>(document));
            for (int k = 0; k < c.changes; ++k)
            {
                variables.SetVariable(0, SymScalar(std::wstring(L"k"), KRReal(1.5 + k), false));
                document->SetVariables(variables);
            }
            EXPECT_EQ(arc->invalidated, c.whileReading);
            // The inner reads end first and leave the invalidation to the outermost.
            while (reading.size() > 1)
            {
                reading.pop_back();
                EXPECT_EQ(arc->invalidated, c.whileReading);
            }
        }
        EXPECT_FALSE(document->IsReading());
        EXPECT_EQ(arc->invalidated, c.after);
    }
}

TEST_F(UpdateFramework, OnlyAResolvedFigureRefreshesWhatDependsOnIt)
{
    ktDoc* document = Figure();
    auto arc = std::make_shared<RecordingArc>();
    document->GetItemSet()->Add(arc);
    const int updates = ViewOf(document)->updates;
    {
        ktDocResolveConstraints update(document);
    }
    EXPECT_EQ(arc->invalidated, 1);
    EXPECT_EQ(ViewOf(document)->updates, updates + 1);

    // The edit marked the results stale; the failed resolution refreshes nothing, but the
    // views still update.
    Overdetermine(document);
    ASSERT_NE(document->GetConflictReport(), nullptr);
    EXPECT_EQ(arc->invalidated, 1);
    EXPECT_TRUE(document->AreResultsStale());
    EXPECT_EQ(ViewOf(document)->updates, updates + 2);
    document->TakeConflictReport().reset();
}

TEST_F(UpdateFramework, TheResolutionRefreshesCurvesBeforeTheStaleSymbolicResults)
{
    ControllableRefinement refine;
    refine.BlockAt(0);
    ktDoc* document = Figure();
    std::vector<std::string> log;
    auto arc = std::make_shared<RecordingArc>();
    arc->log = &log;
    document->GetItemSet()->Add(std::make_shared<LoggingMeasure>(document, log));
    document->GetItemSet()->Add(arc);
    {
        ktDocResolveConstraints update(document);
    }
    // A complete result is left alone while nothing is stale.
    EXPECT_EQ(log, std::vector<std::string>{"curve cache"});
    log.clear();
    document->InvalidateSymbolicResults();
    {
        ktDocResolveConstraints update(document);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"curve cache", "symbolic result"}));
    EXPECT_FALSE(document->AreResultsStale());
    refine.Release();
    // The items and their jobs go before the refinement they run in.
    CloseAll();
}

}  // namespace file_ktDocUpdateTest
