// The differential-equation box: its equations from a real mechanics system on a real facade,
// refined on real worker threads by the steerable refinement; and its place on the screen
// under zoom and pan.

#include "ValuedItemTesting.h"
#include "document/display/ktPropertyMask.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/testing/FacadeFigure.h"
#include "engine/testing/FallingMass.h"

#include <gtest/gtest.h>

namespace file_ktDifferentialEquationTest {

struct DifferentialEquations : ValuedItems
{
    ControllableRefinement refine;
    FacadeFigure figure;
    MechanicsSystem system{figure.facade};

    static int JobStatus(const ktDifferentialEquation& item)
    {
        return item.GetGenerator().GetEvaluation().GetResult().status;
    }
    static ktResult Shown(const ktDifferentialEquation& item)
    {
        ktResult result;
        item.GetDisplayResult(result, 0);
        return result;
    }
};

TEST_F(DifferentialEquations, ANewBoxWaitsForItsFirstEquations)
{
    ktDifferentialEquation box(40, 25, 3, Arguments(L"E"));
    EXPECT_TRUE(box.IsMarkedForRecompute());
    EXPECT_TRUE(box.IsPending());
    EXPECT_TRUE(box.NeedsEvaluation());
    EXPECT_TRUE(box.HasResultChanged());
    EXPECT_FALSE(box.AllowsApproximation());
    EXPECT_EQ(box.GetOrder(), 3);
    EXPECT_FALSE(box.IsWorldPositionValid());
    ExpectNear(box.GetWorldPosition(), 0, 0);
    ExpectNear(box.GetViewPosition(nullptr), 40, 25);
    EXPECT_EQ(Shown(box).status, ktResultStatus::None);
    EXPECT_EQ(ValueOf(box).status, ktResultStatus::None);

    ktPropertyMask added = 0, permitted = 0;
    box.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, DisplayFlag::NumberFormatGroup);
}

TEST_F(DifferentialEquations, WithoutAMechanicsSystemNothingChanges)
{
    ktDifferentialEquation box(0, 0, 0, Arguments(L"E"));
    EXPECT_FALSE(box.UpdateFromMechanics(nullptr));
    EXPECT_TRUE(box.IsMarkedForRecompute());
    EXPECT_TRUE(box.HasResultChanged());
    EXPECT_FALSE(box.GetGenerator().GetEvaluation().GetInput().HasExpression());
    EXPECT_EQ(JobStatus(box), ktResultStatus::None);
    EXPECT_EQ(Shown(box).status, ktResultStatus::None);
}

TEST_F(DifferentialEquations, TheBoxShowsTheSystemsEquations)
{
    const FallingMass mass(figure.facade, system, 1, 2, 2);
    const std::wstring equations = system.GetEquations().AsString(15);
    ASSERT_FALSE(equations.empty());

    refine.BlockAt(0);
    ktDifferentialEquation box(10, 10, 0, Arguments(L"E"));
    ASSERT_TRUE(box.UpdateFromMechanics(&system));
    EXPECT_FALSE(box.IsMarkedForRecompute());
    EXPECT_FALSE(box.HasResultChanged());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    const ktResult pending = Shown(box);
    EXPECT_EQ(pending.status, ktResultStatus::Pending);
    EXPECT_EQ(Text(pending.firstValue), equations);
    EXPECT_EQ(pending.name.AsString(), box.GetName().AsString());
    // The job runs: nothing needs doing until the figure changes.
    EXPECT_FALSE(box.IsPending());
    EXPECT_FALSE(box.UpdateFromMechanics(&system));

    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(box).status, ktResultStatus::Complete);
    // What is shown is what was taken over last, until it is refreshed.
    EXPECT_EQ(Shown(box).status, ktResultStatus::Pending);
    box.RefreshShownResult();
    const ktResult complete = Shown(box);
    EXPECT_EQ(complete.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(complete.firstValue), equations);
    EXPECT_FALSE(box.IsPending());
    EXPECT_FALSE(box.UpdateFromMechanics(&system));

    // A change of the figure marks the box; its equations are derived and refined again.
    box.MarkForRecompute();
    refine.BlockAt(-1);
    ASSERT_TRUE(box.UpdateFromMechanics(&system));
    ASSERT_TRUE(handler->WaitForAnswers(2));
    EXPECT_EQ(ValueOf(box).status, ktResultStatus::Complete);
}

TEST_F(DifferentialEquations, AFigureWithoutMotionShowsAnEmptyListOfEquations)
{
    // Every document with a facade has a system, most of them with nothing that moves.
    ASSERT_FALSE(system.IsDynamic());
    ktDifferentialEquation box(0, 0, 0, Arguments(L"E"));
    ASSERT_TRUE(box.UpdateFromMechanics(&system));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    box.RefreshShownResult();
    const ktResult shown = Shown(box);
    EXPECT_EQ(shown.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(shown.firstValue), system.GetEquations().AsString(15));
}

TEST_F(DifferentialEquations, ABoxMadeWithAValueKeepsItUntilTheFigureChanges)
{
    const FallingMass mass(figure.facade, system, 0, 0, 1);
    ktDifferentialEquation box(0, 0, 0, Arguments(L"E"), ktValue(SymExpression(algebra_building::Var(L"c")), 0));
    EXPECT_FALSE(box.IsPending());
    EXPECT_FALSE(box.NeedsEvaluation());
    box.RefreshShownResult();
    EXPECT_FALSE(box.UpdateFromMechanics(&system));
    EXPECT_FALSE(box.HasResultChanged());
    EXPECT_TRUE(handler->Answers().empty());
    const ktResult shown = Shown(box);
    EXPECT_EQ(shown.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(shown.currentValue), L"c");

    box.MarkForRecompute();
    ASSERT_TRUE(box.UpdateFromMechanics(&system));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    box.RefreshShownResult();
    EXPECT_EQ(Text(Shown(box).firstValue), system.GetEquations().AsString(15));
}

TEST_F(DifferentialEquations, TheResultAnswersOfTheBox)
{
    ktDifferentialEquation box(0, 0, 0, Arguments(L"E"), ktValue(SymExpression(algebra_building::Var(L"c")), 0));
    box.RefreshShownResult();
    ktResult first, second;
    box.GetResult(first, 0);
    box.GetResult(second, 1);
    EXPECT_EQ(Text(first.currentValue), L"c");
    EXPECT_EQ(second.status, ktResultStatus::None);
    EXPECT_EQ(box.GetSymbolicResult(0).AsString(15), L"c");
    EXPECT_TRUE(box.GetSymbolicResult(1).IsEmpty());
    ktResult exact;
    box.GetExactResult(exact, nullptr, &system, true);
    EXPECT_EQ(Text(exact.currentValue), L"c");
    EXPECT_EQ(box.GetNumericValue().value, 0.0);

    // New settings reach the shown result at once and mark it changed.
    ktResultSettings settings;
    box.GetResultSettings(settings);
    settings.showName = !settings.showName;
    EXPECT_TRUE(box.SetResultSettings(settings));
    EXPECT_TRUE(box.HasResultChanged());
    EXPECT_EQ(Shown(box).settings.showName, settings.showName);
    box.RefreshShownResult();
    EXPECT_FALSE(box.HasResultChanged());
}

TEST(DifferentialEquationPlace, APinnedBoxKeepsItsScreenPlaceAnUnpinnedOneItsPlaceInTheFigure)
{
    struct Case
    {
        const char* name;
        double scale, dx, dy;
        double pinnedX, pinnedY;
        double freeX, freeY;
    };
    // Both boxes start at view (100, 50) under the identity.
    const Case cases[] = {
        {"unchanged", 1, 0, 0, 100, 50, 100, 50},
        {"zoomed in", 2, 0, 0, 100, 50, 200, 100},
        {"panned", 1, 7, -3, 100, 50, 107, 47},
        {"zoomed and panned", 0.5, 10, 20, 100, 50, 60, 45},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScaleAndShiftTransform zoom;
        ktDifferentialEquation pinned(100, 50, 0, ktMeasurementArguments{});
        pinned.GetDisplayProperties().SetPinned(true);
        ktDifferentialEquation free(100, 50, 0, ktMeasurementArguments{});
        pinned.GetViewPosition(&zoom);
        free.GetViewPosition(&zoom);
        EXPECT_TRUE(free.IsWorldPositionValid());

        zoom.scale = c.scale;
        zoom.dx = c.dx;
        zoom.dy = c.dy;
        ExpectNear(pinned.GetViewPosition(&zoom), c.pinnedX, c.pinnedY);
        ExpectNear(free.GetViewPosition(&zoom), c.freeX, c.freeY);
        // The pinned box's world position follows the screen place.
        ExpectNear(pinned.GetWorldPosition(), (c.pinnedX - c.dx) / c.scale, (c.pinnedY - c.dy) / c.scale);
        ExpectNear(free.GetWorldPosition(), 100, 50);
    }
}

TEST(DifferentialEquationPlace, MovingTheBoxPlacesItInTheFigureAnew)
{
    ScaleAndShiftTransform zoom;
    zoom.scale = 2.0;
    ktDifferentialEquation box(100, 50, 0, ktMeasurementArguments{});
    ExpectNear(box.GetViewPosition(&zoom), 100, 50);
    ExpectNear(box.GetWorldPosition(), 50, 25);

    box.ResizeBy(s_vector(10.0, -4.0), 0);
    EXPECT_FALSE(box.IsWorldPositionValid());
    ExpectNear(box.GetViewPosition(&zoom), 110, 46);
    ExpectNear(box.GetWorldPosition(), 55, 23);
    // Without a transform the view position stays as it is.
    zoom.scale = 1.0;
    box.ResizeBy(s_vector(1.0, 1.0), 0);
    ExpectNear(box.GetViewPosition(nullptr), 111, 47);
    EXPECT_FALSE(box.IsWorldPositionValid());

    // A world position set from outside is where an unpinned box is drawn.
    box.SetWorldPosition(s_point(3.0, 4.0));
    EXPECT_TRUE(box.IsWorldPositionValid());
    ExpectNear(box.GetViewPosition(&zoom), 3, 4);
}

}  // namespace file_ktDifferentialEquationTest
