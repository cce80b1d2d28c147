// The document's refreshes, selections and highlighting over real items, with measurements
// whose exact expression the test chooses, refined on real worker threads by the steerable
// refinement; and the result names the document hands out through its facade.

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocVisitors.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/testing/FallingMass.h"
#include "engine/testing/AlgebraBuilding.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <functional>
#include <set>

namespace file_ktDocRefreshTest {

using namespace algebra_building;

// A distance measure whose exact expression is a + b; counts its computations.
class ChosenMeasure : public ktDistanceMeasure
{
public:
    using ktDistanceMeasure::ktDistanceMeasure;

    void ComputeExpression(ktValue& value, Corvane*, bool& success) override
    {
        ++computed;
        success = true;
        value = ktValue(SymExpression(Var(L"a") + Var(L"b")), 0);
    }

    int computed = 0;
};


std::wstring Sub(const wchar_t* base, int k)
{
    return KRName(base, std::to_wstring(k)).AsString();
}

struct DocumentRefresh : ::testing::Test
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    ~DocumentRefresh() override
    {
        // The items go (stopping their jobs) before the refinement they may still run in.
        document.reset();
    }

    ktMeasurementArguments Arguments(bool approximating = false)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(L"d"));
        settings.approximation = approximating;
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    // A measure in the document: pending, or complete at once with the value c.
    std::shared_ptr<ChosenMeasure> AddMeasure(bool complete, bool approximating = false)
    {
        std::optional<ktValue> initial;
        if (complete)
            initial = ktValue(SymExpression(Var(L"c")), 0);
        auto measure = std::make_shared<ChosenMeasure>(Arguments(approximating), std::initializer_list<std::weak_ptr<ktItem>>{},
                                                       ktValueMode::Symbolic, initial);
        Add(measure);
        return measure;
    }
    template <class Item>
    std::shared_ptr<Item> Add(std::shared_ptr<Item> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
    static int JobStatus(const ktItemSymbolicResult& measure)
    {
        return measure.GetGenerator().GetEvaluation().GetResult().status;
    }
};

TEST_F(DocumentRefresh, ForcingDecidesWhetherACompleteResultIsEvaluatedAgain)
{
    refine.BlockAt(0);
    struct Case
    {
        const char* what;
        bool complete;
        bool forced;
        bool changed;
        int computed;
    };
    const Case cases[] = {
        {"complete, not forced: left alone", true, false, false, 0},
        {"complete, forced: marked and evaluated", true, true, true, 1},
        {"pending: evaluated", false, false, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document = std::make_unique<ktDoc>();
        auto measure = AddMeasure(c.complete);
        EXPECT_EQ(document->UpdateSymbolicResults(c.forced), c.changed);
        EXPECT_EQ(measure->computed, c.computed);
        EXPECT_EQ(JobStatus(*measure), c.changed ? ktResultStatus::Pending : ktResultStatus::Complete);
        refine.Release();
        document.reset();
        refine.BlockAt(0);
    }
}

TEST_F(DocumentRefresh, NothingIsEvaluatedWhileTheDocumentIsBeingRead)
{
    auto measure = AddMeasure(false);
    {
        // A half-read document may hold items whose parts are not there yet.
        ktDocReadGuard reading(document.get());
        EXPECT_FALSE(document->UpdateSymbolicResults(true));
        EXPECT_EQ(measure->computed, 0);
        EXPECT_EQ(JobStatus(*measure), ktResultStatus::None);
    }
    refine.BlockAt(0);
    EXPECT_TRUE(document->UpdateSymbolicResults(false));
    EXPECT_EQ(measure->computed, 1);
    refine.Release();
}

TEST_F(DocumentRefresh, AVariableChangeRedoesAnAngleWhoseLinesTurnedRound)
{
    Corvane facade;
    const KRGObject origin = facade.AddPoint(Real(0), Real(0), true);
    const KRGObject east = facade.AddPoint(Real(2), Real(0), true);
    const KRGObject north = facade.AddPoint(Real(0), Real(3), true);
    const auto first = std::make_shared<ktLineSegment>(facade.AddSegment(origin, east, true));
    const auto second = std::make_shared<ktLineSegment>(facade.AddSegment(origin, north, true));
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    vnAngleQuadrant sides;
    sides.firstForward = true;
    sides.secondForward = true;
    const auto measure = std::make_shared<ktAngleMeasure>(
        Arguments(), sides, std::initializer_list<std::weak_ptr<ktItem>>{first, second}, ktValueMode::Symbolic);
    ktValue exact;
    bool success = false;
    measure->ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);

    ktDoc::OnVariableValueChangedVisitor unchanged;
    measure->Accept(unchanged, measure);
    EXPECT_FALSE(unchanged.changed);

    // Reversing the first line flips its orientation against the second.
    const s_line line = first->GetLineValue();
    dynamic_cast<gbasic_geomobj&>(*first->GetEngineObject().Get()).SetLine(s_line(-line.normal, -line.c));
    ktDoc::OnVariableValueChangedVisitor changed;
    measure->Accept(changed, measure);
    EXPECT_TRUE(changed.changed);
}

TEST_F(DocumentRefresh, CheckingFindsAPendingMeasurementAndStartsNothing)
{
    auto done = AddMeasure(true);
    EXPECT_FALSE(document->CheckSymbolicResults());
    auto pending = AddMeasure(false);
    EXPECT_TRUE(document->CheckSymbolicResults());
    EXPECT_EQ(pending->computed, 0);
    EXPECT_EQ(JobStatus(*pending), ktResultStatus::None);
    EXPECT_TRUE(pending->IsPending());
    EXPECT_EQ(done->computed, 0);
    // Nothing is selected, so there is nothing to refresh.
    EXPECT_FALSE(document->UpdateSelectedSymbolicResults(true));
    EXPECT_EQ(pending->computed, 0);
}

TEST_F(DocumentRefresh, RefreshingTheSelectionEvaluatesOnlyTheSelectedItems)
{
    refine.BlockAt(0);
    auto done = AddMeasure(true);
    auto selected = AddMeasure(false);
    auto other = AddMeasure(false);
    done->SetSelected(true);
    selected->SetSelected(true);
    document->ItemsChanged();
    EXPECT_TRUE(document->UpdateSelectedSymbolicResults(false));
    EXPECT_EQ(selected->computed, 1);
    EXPECT_EQ(done->computed, 0);
    EXPECT_EQ(other->computed, 0);
    // Forced, the complete one is evaluated again as well; the unselected one still waits.
    EXPECT_TRUE(document->UpdateSelectedSymbolicResults(true));
    EXPECT_EQ(done->computed, 1);
    EXPECT_EQ(other->computed, 0);
    EXPECT_EQ(JobStatus(*other), ktResultStatus::None);
    refine.Release();
}

TEST_F(DocumentRefresh, AMeasurementIsRefinedOnAWorkerAndItsAnswerFiled)
{
    ASSERT_NE(document->GetEngine(), nullptr);
    auto measure = AddMeasure(false);
    // Named by the facade's generator: the settings' "d", free so far.
    EXPECT_EQ(measure->GetName().AsString(), L"d");
    ASSERT_TRUE(document->UpdateSymbolicResults(false));
    const int index = measure->GetGenerator().GetEvaluation().GetResult().index;
    ASSERT_NE(index, -1);
    ktResult stored;
    ASSERT_TRUE(PumpUntil([&] {
        document->GetStoredResult(index, stored);
        return stored.status == ktResultStatus::Complete;
    }));
    ktResult shown;
    measure->GetValue(shown);
    EXPECT_EQ(shown.status, ktResultStatus::Complete);
    EXPECT_EQ(stored.currentValue.GetExpression(0).AsString(15), shown.currentValue.GetExpression(0).AsString(15));
    // Nothing needs evaluation any more.
    EXPECT_FALSE(document->UpdateSymbolicResults(false));
    EXPECT_EQ(measure->computed, 1);
}

TEST_F(DocumentRefresh, OneItemsResultIsEvaluatedOnItsOwn)
{
    refine.BlockAt(0);
    auto other = AddMeasure(false);
    auto measure = AddMeasure(true);
    EXPECT_FALSE(document->UpdateSingleSymbolicResult(measure, false));
    EXPECT_EQ(measure->computed, 0);
    EXPECT_TRUE(document->UpdateSingleSymbolicResult(measure, true));
    EXPECT_EQ(measure->computed, 1);
    EXPECT_EQ(other->computed, 0);

    std::weak_ptr<ktItem> gone;
    {
        auto point = std::make_shared<ktPoint>();
        gone = point;
    }
    EXPECT_FALSE(document->UpdateSingleSymbolicResult(gone, true));
    // A point has no symbolic result.
    auto point = Add(std::make_shared<ktPoint>());
    EXPECT_FALSE(document->UpdateSingleSymbolicResult(point, true));
    refine.Release();
}

TEST_F(DocumentRefresh, VariableChangesReevaluateOnlyApproximatingResults)
{
    // An approximating evaluation skips the first pass's simplification stage and asks for
    // the second (its numeric form): blocking there holds the worker, where blocking at the
    // first pass would let it finish before the status is read on a loaded machine.
    refine.BlockAt(1);
    ASSERT_NE(document->GetEngine(), nullptr);
    auto exact = AddMeasure(true);
    auto approximating = AddMeasure(true, true);
    ktDoc::VariableChangeHandler handler(document.get());
    handler.changed(1);
    EXPECT_EQ(exact->computed, 0);
    EXPECT_EQ(approximating->computed, 1);
    ASSERT_TRUE(refine.WaitUntilBlocked());
    EXPECT_EQ(JobStatus(*approximating), ktResultStatus::Pending);
    refine.Release();
}

TEST_F(DocumentRefresh, TheMechanicsQuestionsWalkTheItems)
{
    EXPECT_FALSE(document->HasDifferentialEquations());
    EXPECT_FALSE(document->HasSymbolicAccelerations());
    auto real = Add(std::make_shared<ktVelocityAccelerationMeasure>());
    real->valueMode = ktValueMode::Real;
    EXPECT_FALSE(document->HasSymbolicAccelerations());
    Add(std::make_shared<ktVelocityAccelerationMeasure>());
    EXPECT_TRUE(document->HasSymbolicAccelerations());
    Add(std::make_shared<ktDifferentialEquation>());
    EXPECT_TRUE(document->HasDifferentialEquations());
}

TEST_F(DocumentRefresh, ResultantAccelerationsAreComputedOncePerMechanicsSystem)
{
    // Without a mechanics system nothing happens and none is made.
    document->RecomputeResultantAccelerationsOnce();
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);
    ASSERT_NE(document->GetEngine(), nullptr);
    MechanicsSystem* mechanics = document->GetMechanicsSystem();
    ASSERT_NE(mechanics, nullptr);
    EXPECT_FALSE(mechanics->accelerationsComputed);
    document->RecomputeResultantAccelerationsOnce();
    EXPECT_TRUE(mechanics->accelerationsComputed);
}

TEST_F(DocumentRefresh, DifferentialEquationsShowTheDocumentsMechanicsEquations)
{
    auto box = Add(std::make_shared<ktDifferentialEquation>(20, 30, 0, Arguments()));
    // Without a mechanics system the box is counted as needing work but left as it was.
    ASSERT_EQ(document->GetMechanicsSystem(), nullptr);
    EXPECT_TRUE(document->CheckSymbolicResults());
    EXPECT_TRUE(document->UpdateSymbolicResults(false));
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);
    EXPECT_TRUE(box->IsMarkedForRecompute());
    EXPECT_EQ(JobStatus(*box), ktResultStatus::None);

    ASSERT_NE(document->GetEngine(), nullptr);
    MechanicsSystem* mechanics = document->GetMechanicsSystem();
    ASSERT_NE(mechanics, nullptr);
    const FallingMass mass(*document->GetEngine(), *mechanics, 1, 2, 2);
    const std::wstring equations = mechanics->GetEquations().AsString(15);
    refine.BlockAt(0);
    EXPECT_TRUE(document->CheckSymbolicResults());
    EXPECT_EQ(JobStatus(*box), ktResultStatus::None);
    EXPECT_TRUE(document->UpdateSymbolicResults(false));
    EXPECT_FALSE(box->IsMarkedForRecompute());
    ktResult shown;
    box->GetDisplayResult(shown, 0);
    EXPECT_EQ(shown.status, ktResultStatus::Pending);
    EXPECT_EQ(shown.firstValue.GetExpression(0).AsString(15), equations);
    // The running job needs nothing more, and the expressions' pass leaves the box alone.
    EXPECT_FALSE(document->UpdateSymbolicResults(false));
    refine.Release();
}

TEST_F(DocumentRefresh, TheSelectOperationsSelectTheirKinds)
{
    // Items on engine objects keep their selection there; any object will do.
    auto point = Add(std::make_shared<ktPoint>(EnginePoint()));
    auto segment = Add(std::make_shared<ktLineSegment>(EnginePoint()));
    auto line = Add(std::make_shared<ktLineInfinite>(EnginePoint()));
    auto axis = Add(std::make_shared<ktLineAxis>(EnginePoint(), 0));
    auto label = Add(std::make_shared<ktLabel>());
    auto measure = AddMeasure(true);
    // A constraint takes only an edge of its own kind.
    auto constraint = std::make_shared<ktDistanceConstraint>();
    ASSERT_TRUE(constraint->SetEngineObject(KRGObject(new gdistance(nullptr, nullptr, 1.0))));
    Add(constraint);
    auto annotation = Add(std::make_shared<ktDistanceAnnotation>());
    auto tangency = Add(std::make_shared<ktTangency>(EnginePoint()));
    const std::vector<std::pair<std::string, std::shared_ptr<ktItem>>> items = {
        {"P", point},      {"S", segment},    {"L", line},        {"X", axis},       {"l", label},
        {"m", measure},    {"c", constraint}, {"a", annotation}, {"t", tangency},
    };
    struct Case
    {
        const char* what;
        void (ktDoc::*select)();
        const char* selected;
    };
    const Case cases[] = {
        {"every item but the axes", &ktDoc::SelectItems, "PSLlmcat"},
        {"labels", &ktDoc::SelectLabels, "l"},
        {"points", &ktDoc::SelectPoints, "P"},
        {"constraints", &ktDoc::SelectConstraints, "ct"},
        {"measurements", &ktDoc::SelectMeasurements, "m"},
        {"annotations", &ktDoc::SelectAnnotations, "at"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const auto& [name, item] : items)
            item->SetSelected(false);
        (document.get()->*c.select)();
        std::string selected;
        for (const auto& [name, item] : items)
            if (item->IsSelected())
                selected += name;
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(DocumentRefresh, AnAnnotationTakesItsTextAndOtherItemsRefuse)
{
    auto point = Add(std::make_shared<ktPoint>());
    auto annotation = Add(std::make_shared<ktDistanceAnnotation>());
    const KRMUIObject text(std::wstring(L"d=3"));
    ASSERT_TRUE(text);

    EXPECT_FALSE(document->SetItemAnnotation(point, text, 0));
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->SetItemAnnotation(annotation, KRMUIObject(), 0));
    EXPECT_TRUE(annotation->text.IsEmpty());
    EXPECT_FALSE(document->IsModified());

    EXPECT_TRUE(document->SetItemAnnotation(annotation, text, 0));
    EXPECT_EQ(annotation->text.Get(), text.Get());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentRefresh, HighlightingSetsAndClearsTheSelectionIndex)
{
    auto a = Add(std::make_shared<ktPoint>());
    auto b = Add(std::make_shared<ktLineAxis>(KRGObject(), 1));
    auto c = Add(std::make_shared<ktLabel>());
    std::weak_ptr<ktItem> gone = std::make_shared<ktPoint>();
    document->SetHighlight({a, gone, b}, 2);
    EXPECT_EQ(a->selectionIndex, 2);
    EXPECT_EQ(b->selectionIndex, 2);
    EXPECT_EQ(c->selectionIndex, -1);
    c->selectionIndex = 5;
    document->ClearHighlight();
    for (const auto& item : std::vector<std::shared_ptr<ktItem>>{a, b, c})
        EXPECT_EQ(item->selectionIndex, -1);
}

TEST_F(DocumentRefresh, TheResultManagerDerivesATakenNameFromItself)
{
    ASSERT_NE(document->GetEngine(), nullptr);
    auto names = document->GetResultManager();
    const KRName d(std::wstring(L"d"));
    KRName first, second;
    names->MakeName(first, d, false);
    names->MakeName(second, d, false);
    EXPECT_EQ(first.AsString(), L"d");
    EXPECT_EQ(second.AsString(), Sub(L"d", 0));
    EXPECT_FALSE(names->IsNameFree(second));
    KRName third;
    names->MakeName(third, d, false);
    EXPECT_EQ(third.AsString(), Sub(L"d", 1));
    // Given back, the derived name is free again.
    names->ReleaseName(second);
    EXPECT_TRUE(names->IsNameFree(second));
}

TEST(GetVariableSetFunctionalTest, CollectsEveryVariableOnce)
{
    SymScalar expression = Var(L"x") + Var(L"y") * Var(L"x") + Int(2);
    std::set<std::wstring> names;
    GetVariableSetFunctional collect(names);
    collect.Apply(expression);
    EXPECT_EQ(names, (std::set<std::wstring>{L"x", L"y"}));

    std::set<std::wstring> none;
    GetVariableSetFunctional empty(none);
    SymScalar number = Int(3);
    empty.Apply(number);
    EXPECT_TRUE(none.empty());
}

// In real mode their own evaluation files the engine's answer as the complete result at once;
// the common one would only keep it as the job's input.
TEST_F(DocumentRefresh, AreaPerimeterAndArcLengthMeasuresRunTheirOwnEvaluation)
{
    ASSERT_NE(document->GetEngine(), nullptr);
    auto point = Add(std::make_shared<ktPoint>(document->GetEngine()->AddPoint(Real(1), Real(2), true)));
    auto arc = Add(std::make_shared<ktArc>(point->GetEngineObject(), point, point, point));
    const std::shared_ptr<ktItemSymbolicResult> measures[] = {
        Add(std::make_shared<ktAreaMeasure>(Arguments(), point, ktValueMode::Real)),
        Add(std::make_shared<ktPerimeterMeasure>(Arguments(), point, ktValueMode::Real)),
        Add(std::make_shared<ktArcDistanceMeasure>(Arguments(), point, point, arc, ktValueMode::Real)),
    };
    document->UpdateSymbolicResults(false);
    for (const auto& measure : measures)
    {
        SCOPED_TRACE(measure->GetNameString().ToStdString());
        EXPECT_EQ(JobStatus(*measure), ktResultStatus::Complete);
        EXPECT_TRUE(measure->GetGenerator().GetEvaluation().GetInput().HasExpression());
    }
}

TEST_F(DocumentRefresh, EquationMeasuresRunTheirOwnEvaluationAndTheRealOnesFollowResolutions)
{
    ASSERT_NE(document->GetEngine(), nullptr);
    auto line = Add(std::make_shared<ktLine>(document->GetEngine()->AddLine(Real(3), Real(-4), Real(-12), true)));
    auto symbolic = Add(std::make_shared<ktEquationMeasure>(Arguments(), line, ktEquationForm::Implicit,
                                                            ktValueMode::Symbolic, std::nullopt, 0));
    auto real = Add(std::make_shared<ktEquationMeasure>(Arguments(), line, ktEquationForm::Implicit,
                                                        ktValueMode::Real, std::nullopt, 0));
    symbolic->displayProperties.SetLineEquationStyle(1);
    document->UpdateSymbolicResults(false);
    EXPECT_TRUE(symbolic->GetGenerator().GetEvaluation().GetInput().HasExpression());
    EXPECT_EQ(symbolic->lastLineEquationStyle, 1);
    EXPECT_FALSE(symbolic->stale);
    document->UpdateRealEquations();
    ktResult result;
    real->GetValue(result);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    const SymExpression equation = result.currentValue.GetExpression(0);
    ASSERT_FALSE(equation.IsEmpty());
    EXPECT_NE(equation.AsString(15).find(L"X"), std::wstring::npos) << equation.AsString(15);
}

}  // namespace file_ktDocRefreshTest
