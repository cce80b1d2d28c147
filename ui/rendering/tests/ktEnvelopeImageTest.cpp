// Envelopes and functions edited through their dialogs on a real document: the envelope image
// draws nothing, activating either runs its dialog through the dialog seam, a function changed
// through its dialog makes every envelope recompute, and the domain dialog tells an edited
// domain text from an untouched one.

#include "PinFixture.h"

#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLineCacheItem.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktArcAndCircleImages.h"
#include "ui/rendering/ktDomainDialog.h"
#include "ui/rendering/ktEnvelopeImage.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_ktEnvelopeImageTest {

using namespace rendering_testing;
using algebra_building::Int;
using algebra_building::Var;

// Answers each dialog with the button given, without a modal loop, and remembers which dialogs
// it ran and what their domain texts were when they ran.
class AnsweringRunner : public ktModalRunner
{
public:
    explicit AnsweringRunner(int answer) : answer(answer) { previous_ = SetModalRunner(this); }
    ~AnsweringRunner() override { SetModalRunner(previous_); }
    int Run(wxDialog& dialog) override
    {
        if (dynamic_cast<ktEnvelopeDialog*>(&dialog))
            ran.push_back("envelope");
        else if (dynamic_cast<ktFunctionDialog*>(&dialog))
            ran.push_back("function");
        else
            ran.push_back("other");
        if (auto* domain = dynamic_cast<ktDomainDialog*>(&dialog))
            startTexts.push_back(domain->GetRememberedStart());
        return answer;
    }
    int answer;
    std::vector<std::string> ran;
    std::vector<wxString> startTexts;

private:
    ktModalRunner* previous_ = nullptr;
};

// What the dialogs' layer registers: here it records its calls and applies as told.
class RecordingContent : public ktDomainDialogContent
{
public:
    RecordingContent() { RegisterDomainDialogContent(this); }
    ~RecordingContent() override { RegisterDomainDialogContent(nullptr); }
    void SetUp(ktDomainDialog& /*dialog*/, const std::shared_ptr<ktItem>& item) override { setUp.push_back(item); }
    bool Apply(ktDomainDialog& /*dialog*/, const std::shared_ptr<ktItem>& item, bool& changed) override
    {
        applied.push_back(item);
        changed = changes;
        return applies;
    }
    bool applies = true;
    bool changes = true;
    std::vector<std::shared_ptr<ktItem>> setUp;
    std::vector<std::shared_ptr<ktItem>> applied;
};

// Counts what the envelopes it listens to are told.
class CountingListener final : public ktEnvelopeItemListener
{
public:
    void OnEnvelopeChanged(const std::weak_ptr<ktItem>& /*envelope*/) override { ++told; }
    int told = 0;
};

struct DialogTargets : PinnedDocument
{
    RecordingContent content;
    std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();

    std::shared_ptr<ktEnvelope> Envelope()
    {
        auto envelope = std::make_shared<ktEnvelope>(Var(L"t"), KRReal(0.0), KRReal(1.0), KRReal(5.0),
                                                     std::vector<std::weak_ptr<ktItem>>{}, KRGObject());
        envelope->AddListener(listener);
        document->GetItemSet()->Add(envelope);
        return envelope;
    }
    // (2t, t²) for t in [1, 2].
    std::shared_ptr<ktItem> Parametric()
    {
        const SymScalar t = Var(L"t");
        return document->AddFunction(t * Int(2), t * t, t, 2, KRReal(1.0), KRReal(2.0)).lock();
    }
    // y = x².
    std::shared_ptr<ktItem> Cartesian()
    {
        const SymScalar x = Var(L"x");
        return document->AddFunction(x, x * x, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    }
};

TEST_F(DialogTargets, TheEnvelopeImageDrawsNothingAndItsTargetRunsTheEnvelopeDialog)
{
    const auto envelope = Envelope();
    ktEnvelopeImage image;
    LoggingDC log;
    vnDC dc(&log);
    dc.recorder.Begin(kWholeItemTarget);
    envelope->SetSelected(true);
    image.Draw(&dc, &zoom, envelope);
    dc.recorder.End();
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_TRUE(dc.recorder.GetTargetIds().empty());
    EXPECT_EQ(image.GetDefaultTargetId(), -1);

    for (const int answer : std::vector<int>{wxID_OK, 5100, wxID_CANCEL})
    {
        SCOPED_TRACE(answer);
        content.setUp.clear();
        content.applied.clear();
        AnsweringRunner runner(answer);
        const auto target = image.GetTarget(envelope, wxRect(1, 2, 3, 4), 7);
        ASSERT_TRUE(std::dynamic_pointer_cast<ktEnvelopeItemTarget>(target));
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        EXPECT_FALSE(target->EditsInPlace());
        // A click activates the target: the dialog runs and no in-place edit follows.
        EXPECT_FALSE(target->Activate(document, &zoom));
        EXPECT_EQ(runner.ran, (std::vector<std::string>{"envelope"}));
        EXPECT_EQ(content.setUp, (std::vector<std::shared_ptr<ktItem>>{envelope}));
        EXPECT_EQ(content.applied.size(), answer == wxID_CANCEL ? 0u : 1u);
        // An envelope is no parametric curve: no domain texts were filled.
        EXPECT_EQ(runner.startTexts, (std::vector<wxString>{wxString()}));
    }
    // An envelope's edit leaves the other envelopes' traces alone.
    EXPECT_EQ(listener->told, 0);

    // Gone and foreign items have no target.
    EXPECT_FALSE(image.GetTarget(std::weak_ptr<ktItem>(), wxRect(), 1));
    EXPECT_FALSE(image.GetTarget(Cartesian(), wxRect(), 1));
}

TEST_F(DialogTargets, AFunctionChangedThroughItsDialogMakesEveryEnvelopeRecompute)
{
    Envelope();
    Envelope();
    struct Case
    {
        const char* name;
        int answer;
        bool applies;
        bool changes;
        int applied;
        // Each of the two envelopes is told once per invalidation.
        int told;
        bool selectionCleared;
    };
    ktFunctionImage image;
    for (const Case& c : {
             Case{"OK with a change", wxID_OK, true, true, 1, 2, true},
             Case{"5100 with a change", 5100, true, true, 1, 2, true},
             Case{"OK without a change", wxID_OK, true, false, 1, 0, true},
             Case{"OK that applied nothing", wxID_OK, false, true, 1, 0, true},
             Case{"Cancel", wxID_CANCEL, true, true, 0, 0, false},
         })
    {
        SCOPED_TRACE(c.name);
        const auto function = Parametric();
        ASSERT_TRUE(function);
        function->SetSelected(true);
        listener->told = 0;
        content.applied.clear();
        content.applies = c.applies;
        content.changes = c.changes;
        AnsweringRunner runner(c.answer);
        const auto target = image.GetTarget(function, wxRect(1, 2, 3, 4), 1);
        ASSERT_TRUE(std::dynamic_pointer_cast<ktFunctionItemTarget>(target));
        EXPECT_FALSE(target->EditsInPlace());
        EXPECT_FALSE(target->Activate(document, &zoom));
        EXPECT_EQ(runner.ran, (std::vector<std::string>{"function"}));
        // Set up from the curve's domain [1, 2].
        EXPECT_EQ(runner.startTexts, (std::vector<wxString>{wxString("1")}));
        EXPECT_EQ(static_cast<int>(content.applied.size()), c.applied);
        EXPECT_EQ(listener->told, c.told);
        EXPECT_EQ(function->IsSelected(), !c.selectionCleared);
    }
}

TEST_F(DialogTargets, NoDialogIsShownForAGoneFunctionOrWithoutADocument)
{
    AnsweringRunner runner(wxID_OK);
    std::shared_ptr<ktItemTarget> orphan;
    {
        const auto gone = std::make_shared<ktCartesianFunction>(KRGObject(), KRReal(0.0), KRReal(0.0));
        orphan = ktFunctionImage().GetTarget(gone, wxRect(), 1);
        ASSERT_TRUE(orphan);
    }
    EXPECT_FALSE(orphan->GetEditRequest(document));
    const auto function = Cartesian();
    EXPECT_FALSE(ktFunctionImage().GetTarget(function, wxRect(), 1)->GetEditRequest(nullptr));
    EXPECT_FALSE(ktEnvelopeImage().GetTarget(Envelope(), wxRect(), 1)->GetEditRequest(nullptr));
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_TRUE(content.setUp.empty());
    EXPECT_EQ(listener->told, 0);

    // The function picture answers functions only; the arc keeps a plain target.
    EXPECT_FALSE(ktFunctionImage().GetTarget(Envelope(), wxRect(), 1));
    const auto arc = std::make_shared<ktArc>();
    const auto arcTarget = ktArcImage().GetTarget(arc, wxRect(), 1);
    ASSERT_TRUE(arcTarget);
    const ktItemTarget& plain = *arcTarget;
    EXPECT_EQ(typeid(plain), typeid(ktItemTarget));
    EXPECT_EQ(arcTarget->targetId, 1);
}

// Until the dialogs' contents are registered, a double click on a function or an envelope
// shows nothing and changes nothing: it must not stop the program and lose the figure.
TEST_F(DialogTargets, WithoutTheDialogsContentsNoDialogIsShownAndNothingChanges)
{
    RegisterDomainDialogContent(nullptr);
    Envelope();
    const auto function = Parametric();
    ASSERT_TRUE(function);
    function->SetSelected(true);
    const std::size_t steps = StepCount();
    AnsweringRunner runner(wxID_OK);
    EXPECT_FALSE(ktFunctionImage().GetTarget(function, wxRect(), 1)->Activate(document, &zoom));
    EXPECT_FALSE(ktEnvelopeImage().GetTarget(Envelope(), wxRect(), 1)->Activate(document, &zoom));
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_EQ(listener->told, 0);
    EXPECT_TRUE(function->IsSelected());
    EXPECT_EQ(StepCount(), steps);
    RegisterDomainDialogContent(&content);
}

TEST_F(DialogTargets, TheDomainIsChangedByAnyEditOfItsTextsEvenToTheSameNumber)
{
    const auto curve = Parametric();
    ASSERT_TRUE(curve);
    struct Case
    {
        const char* name;
        const char* start;
        const char* end;
        bool changed;
    };
    for (const Case& c : {
             Case{"untouched", "1", "2", false},
             Case{"start 1 edited to 1.0", "1.0", "2", true},
             Case{"end 2 edited to 2.0", "1", "2.0", true},
             Case{"start emptied", "", "2", true},
             Case{"start retyped as it was", "1", "2", false},
         })
    {
        SCOPED_TRACE(c.name);
        ktEnvelopeDialog dialog(document);
        ASSERT_TRUE(dialog.Create(nullptr, wxID_ANY, "domain"));
        auto* start = new wxTextCtrl(&dialog, wxID_ANY);
        auto* end = new wxTextCtrl(&dialog, wxID_ANY);
        dialog.SetDomainControls(start, end);
        wxString parameter, startText, endText;
        ASSERT_TRUE(dialog.GetDomainTexts(curve, parameter, startText, endText));
        EXPECT_EQ(parameter, "t");
        EXPECT_EQ(startText, "1");
        EXPECT_EQ(endText, "2");
        start->ChangeValue(startText);
        end->ChangeValue(endText);
        EXPECT_FALSE(dialog.IsDomainChanged());
        start->ChangeValue(c.start);
        end->ChangeValue(c.end);
        EXPECT_EQ(dialog.IsDomainChanged(), c.changed);
    }
    // The function dialog tells a change otherwise.
    ktFunctionDialog functions(document);
    EXPECT_FALSE(functions.IsDomainChanged());
    // Only parametric curves have domain texts; nothing is written or remembered otherwise.
    ktEnvelopeDialog dialog(document);
    wxString parameter = "p", start = "s", end = "e";
    EXPECT_FALSE(dialog.GetDomainTexts(Cartesian(), parameter, start, end));
    EXPECT_FALSE(dialog.GetDomainTexts(Envelope(), parameter, start, end));
    EXPECT_EQ(parameter + start + end, "pse");
    EXPECT_TRUE(dialog.GetRememberedStart().empty());
    // Controls not bound read as untouched.
    EXPECT_FALSE(dialog.IsDomainChanged());
}

} // namespace file_ktEnvelopeImageTest
