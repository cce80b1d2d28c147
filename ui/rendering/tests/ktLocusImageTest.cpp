// The locus image on a real document: a locus is drawn as its parametric curve is, and
// activating it runs the locus dialog through the dialog seam; the dialog's content (a double
// here) applies a real edit, so OK leaves an undo step and Cancel leaves none.

#include "PinFixture.h"

#include "document/items/ktFunction.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktDomainDialog.h"
#include "ui/rendering/ktLocusImage.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/ModalDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_ktLocusImageTest {

using namespace rendering_testing;
using algebra_building::Var;

// Answers each dialog with the button given, without a modal loop, and remembers the kinds of
// the dialogs it ran and the domain start each had remembered.
class AnsweringRunner : public ktModalRunner
{
public:
    explicit AnsweringRunner(int answer) : answer(answer) { previous_ = SetModalRunner(this); }
    ~AnsweringRunner() override { SetModalRunner(previous_); }
    int Run(wxDialog& dialog) override
    {
        auto* locus = dynamic_cast<ktLocusDialog*>(&dialog);
        ran.push_back(locus ? "locus" : "other");
        if (locus)
        {
            startTexts.push_back(locus->GetRememberedStart());
            heldLocus = locus->GetLocus() != nullptr;
        }
        return answer;
    }
    int answer;
    std::vector<std::string> ran;
    std::vector<wxString> startTexts;
    bool heldLocus = false;

private:
    ktModalRunner* previous_ = nullptr;
};

// The dialogs' layer as a double: on OK it widens the locus's range to [0, 2] through the
// document, as the user's typed range would.
class WideningContent : public ktDomainDialogContent
{
public:
    WideningContent() { RegisterDomainDialogContent(this); }
    ~WideningContent() override { RegisterDomainDialogContent(nullptr); }
    void SetUp(ktDomainDialog& /*dialog*/, const std::shared_ptr<ktItem>& item) override { setUp.push_back(item); }
    bool Apply(ktDomainDialog& dialog, const std::shared_ptr<ktItem>& item, bool& changed) override
    {
        auto* locusDialog = dynamic_cast<ktLocusDialog*>(&dialog);
        const auto locus = std::dynamic_pointer_cast<ktLocus>(item);
        changed = false;
        if (!locusDialog || !locus || !traced)
            return false;
        changed = !locusDialog->GetDocument()->AddLocus(traced, parameter, KRReal(0.0), KRReal(2.0), false).expired();
        return changed;
    }
    std::shared_ptr<ktItem> traced;
    SymScalar parameter;
    std::vector<std::shared_ptr<ktItem>> setUp;
};

struct Loci : PinnedDocument
{
    WideningContent content;
    const SymScalar t = Var(L"t", 0.5);
    std::shared_ptr<ktItem> point;
    std::shared_ptr<ktLocus> locus;

    void SetUp() override
    {
        PinnedDocument::SetUp();
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0.5, 0.5));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        // A point driven along (t, t²) and its locus over [0, 1].
        point = document->AddPoint(s_point(0.5, 0.5), KRReal(0.0)).lock();
        ASSERT_TRUE(point);
        ASSERT_FALSE(
            document->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(t, t * t)), 0)).expired());
        locus = std::dynamic_pointer_cast<ktLocus>(document->AddLocus(point, t, KRReal(0.0), KRReal(1.0), false).lock());
        ASSERT_TRUE(locus);
        content.traced = point;
        content.parameter = t;
    }
    void TearDown() override
    {
        locus.reset();
        point.reset();
        PinnedDocument::TearDown();
    }
};

TEST_F(Loci, ALocusIsDrawnExactlyAsItsParametricCurve)
{
    LoggingDC asLocus, asCurve;
    vnDC locusDC(&asLocus), curveDC(&asCurve);
    locusDC.recorder.Begin(kWholeItemTarget);
    ktLocusImage().Draw(&locusDC, &zoom, locus);
    locusDC.recorder.End();
    curveDC.recorder.Begin(kWholeItemTarget);
    ktParametricCurveImage().Draw(&curveDC, &zoom, locus);
    curveDC.recorder.End();
    EXPECT_FALSE(asLocus.Calls().empty());
    EXPECT_EQ(asLocus.Calls(), asCurve.Calls());
    EXPECT_EQ(locusDC.recorder.GetTargetIds(), curveDC.recorder.GetTargetIds());
    EXPECT_EQ(ktLocusImage().GetDefaultTargetId(), 1);
}

TEST_F(Loci, ActivatingTheTargetRunsTheLocusDialogAndOnlyOKChangesTheDocument)
{
    struct Case
    {
        const char* name;
        int answer;
        bool edited;
    };
    ktLocusImage image;
    for (const Case& c : {Case{"Cancel", wxID_CANCEL, false}, Case{"OK (5100)", 5100, true}})
    {
        SCOPED_TRACE(c.name);
        content.setUp.clear();
        const std::size_t steps = StepCount();
        const double end = locus->domainEnd.value;
        AnsweringRunner runner(c.answer);
        const auto target = image.GetTarget(locus, wxRect(1, 2, 3, 4), 7);
        ASSERT_TRUE(std::dynamic_pointer_cast<ktLocusItemTarget>(target));
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        EXPECT_FALSE(target->EditsInPlace());
        // No in-place edit follows the dialog, whatever its answer.
        EXPECT_FALSE(target->Activate(document, &zoom));
        EXPECT_EQ(runner.ran, (std::vector<std::string>{"locus"}));
        EXPECT_EQ(content.setUp, (std::vector<std::shared_ptr<ktItem>>{locus}));
        // Set up from the locus's domain start 0, holding the locus while it ran.
        EXPECT_EQ(runner.startTexts, (std::vector<wxString>{wxString("0.0")}));
        EXPECT_TRUE(runner.heldLocus);
        EXPECT_EQ(StepCount(), steps + (c.edited ? 1u : 0u));
        EXPECT_DOUBLE_EQ(locus->domainEnd.value, c.edited ? 2.0 : end);
    }
}

TEST_F(Loci, ADeletedLocusOrAForeignItemShowsNoDialog)
{
    AnsweringRunner runner(wxID_OK);
    ktLocusImage image;
    const auto target = image.GetTarget(locus, wxRect(), 1);
    ASSERT_TRUE(target);
    // Deleted as the user deletes it: selected, then removed.
    document->ClearSelection();
    locus->SetSelected(true);
    document->RemoveSelectedItems();
    const std::weak_ptr<ktItem> held = locus;
    locus.reset();
    ASSERT_TRUE(held.expired());
    const std::size_t steps = StepCount();
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(StepCount(), steps);
    // Nor without a document.
    const auto other = std::dynamic_pointer_cast<ktLocus>(
        document->AddLocus(point, t, KRReal(0.0), KRReal(1.0), false).lock());
    ASSERT_TRUE(other);
    EXPECT_FALSE(image.GetTarget(other, wxRect(), 1)->Activate(nullptr, &zoom));
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_TRUE(content.setUp.empty());

    // Gone items, points and plain parametric curves get no locus target.
    EXPECT_FALSE(image.GetTarget(std::weak_ptr<ktItem>(), wxRect(), 1));
    EXPECT_FALSE(image.GetTarget(point, wxRect(), 1));
    const auto curve = std::make_shared<ktParametricCurve>();
    EXPECT_FALSE(image.GetTarget(curve, wxRect(), 1));
}

} // namespace file_ktLocusImageTest
