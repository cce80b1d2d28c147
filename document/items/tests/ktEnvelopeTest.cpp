// The envelope item: its step between traced values, the change report of new trace
// parameters, the traced items, its listeners (told in order, gone ones skipped, pruned only
// from the head of the owner-ordered list), visibility under the shown flag, and its own
// selection and engine object.

#include "engine/testing/FacadeFigure.h"
#include "ItemBuilding.h"
#include "PlacementBuilding.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_ktEnvelopeTest {

using namespace algebra_building;

KRReal Infinite()
{
    return KRReal().SetKind(KRReal::PlusInfinity);
}

ktEnvelope Trace(double start, double end, double steps)
{
    return ktEnvelope(Var(L"t"), KRReal(start), KRReal(end), KRReal(steps), {}, KRGObject());
}

// Records which listener was told about which item.
class Listener final : public ktEnvelopeItemListener
{
public:
    Listener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void OnEnvelopeChanged(const std::weak_ptr<ktItem>& envelope) override
    {
        log.push_back(name + (envelope.lock() ? "+" : "-"));
    }

    std::string name;
    std::vector<std::string>& log;
};

struct Listeners : ::testing::Test
{
    std::vector<std::string> log;
    std::shared_ptr<ktEnvelope> envelope = std::make_shared<ktEnvelope>();

    std::shared_ptr<Listener> Make(const char* name) { return std::make_shared<Listener>(name, log); }
};

TEST(Envelope, TheStepDividesTheRangeBetweenTheTracedValues)
{
    const struct
    {
        const char* what;
        ktEnvelope envelope;
        double step;
        int kind;
    } cases[] = {
        {"0 to 10 in 11 steps", Trace(0, 10, 11), 1.0, KRReal::Finite},
        {"one step goes past the whole range", Trace(0, 10, 1), 11.0, KRReal::Finite},
        {"a falling range", Trace(10, 0, 6), -2.0, KRReal::Finite},
        {"no steps", Trace(0, 10, 0), -10.0, KRReal::Finite},
        // Only the very number 1 counts as one step; next to it the reciprocal is infinite.
        {"almost one step", Trace(0, 10, 1.0 + 1e-13), 1.0, KRReal::PlusInfinity},
        {"no range", Trace(3, 3, 5), 0.0, KRReal::Finite},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const KRReal step = c.envelope.GetStepSize();
        EXPECT_EQ(step.kind, c.kind);
        if (c.kind == KRReal::Finite)
        {
            EXPECT_DOUBLE_EQ(step.value, c.step);
        }
    }
    ktEnvelope infinite(Var(L"t"), KRReal(0.0), KRReal(10.0), Infinite(), {}, KRGObject());
    EXPECT_EQ(infinite.GetStepSize(), KRReal(0.0));
}

TEST(Envelope, NewTraceParametersReportWhetherAnythingChanged)
{
    const struct
    {
        const char* what;
        SymScalar variable;
        KRReal start, end, steps;
        bool changed;
    } cases[] = {
        {"the same", Var(L"t"), 0.0, 10.0, 11.0, false},
        {"the same name of another variable object", Var(L"t", 4.0), 0.0, 10.0, 11.0, false},
        {"another variable", Var(L"s"), 0.0, 10.0, 11.0, true},
        {"another start", Var(L"t"), 1.0, 10.0, 11.0, true},
        {"another end", Var(L"t"), 0.0, 9.0, 11.0, true},
        {"another count", Var(L"t"), 0.0, 10.0, 12.0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktEnvelope envelope = Trace(0, 10, 11);
        EXPECT_EQ(envelope.SetTraceParameters(c.variable, c.start, c.end, c.steps), c.changed);
        SymScalar variable;
        KRReal start, end, steps;
        envelope.GetTraceParameters(variable, start, end, steps);
        EXPECT_EQ(variable.AsString(15), SymScalar(c.variable).AsString(15));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(steps, c.steps);
    }

    // Infinity carries the marker 1.0: the kinds tell them apart.
    ktEnvelope marker(Var(L"t"), KRReal(0.0), KRReal(1.0), KRReal(11.0), {}, KRGObject());
    EXPECT_TRUE(marker.SetTraceParameters(Var(L"t"), KRReal(0.0), Infinite(), KRReal(11.0)));
    // The new parameters are stored whatever the answer.
    EXPECT_FALSE(marker.SetTraceParameters(Var(L"t"), KRReal(0.0), Infinite(), KRReal(11.0)));
    // An envelope made without a variable has the empty text.
    ktEnvelope empty;
    EXPECT_TRUE(empty.SetTraceParameters(Var(L"t"), KRReal(0.0), KRReal(0.0), KRReal(0.0)));
}

TEST(Envelope, KnowsItsTracedItemsWhileTheyLive)
{
    const auto a = PointItem(0, 0), b = PointItem(1, 0), other = PointItem(2, 0);
    auto gone = PointItem(3, 0);
    const std::weak_ptr<ktItem> goneHandle = gone;
    const ktEnvelope envelope(Var(L"t"), KRReal(0.0), KRReal(1.0), KRReal(5.0), {a, b, goneHandle}, KRGObject());
    gone.reset();
    EXPECT_TRUE(envelope.HasTracedItem(a));
    EXPECT_TRUE(envelope.HasTracedItem(b));
    EXPECT_FALSE(envelope.HasTracedItem(other));
    // A gone item is none of them, though a gone traced item locks to nothing as well.
    EXPECT_FALSE(envelope.HasTracedItem(goneHandle));
    EXPECT_FALSE(envelope.HasTracedItem(std::weak_ptr<ktItem>()));
    EXPECT_EQ(envelope.GetTracedItems().size(), 3u);
}

TEST(Envelope, IsVisibleOnlyWhileShown)
{
    // The placeholder object the document gives an envelope.
    FacadeFigure figure;
    const KRGObject placeholder = figure.facade.AddNullObject();
    figure.facade.ResolveConstraints();
    MapLookup lookup;
    ktEnvelope envelope(Var(L"t"), KRReal(0.0), KRReal(1.0), KRReal(5.0), {}, placeholder);
    EXPECT_TRUE(envelope.IsVisible(lookup, false));
    envelope.shown = false;
    EXPECT_FALSE(envelope.IsVisible(lookup, false));
    EXPECT_FALSE(envelope.IsVisible(lookup, true));
    envelope.shown = true;
    envelope.GetDisplayProperties().SetVisible(false);
    EXPECT_FALSE(envelope.IsVisible(lookup, false));
    EXPECT_TRUE(envelope.IsVisible(lookup, true));
}

TEST(Envelope, KeepsItsOwnSelectionAndItsEngineObject)
{
    const KRGObject object = MakePoint(0, 0);
    ktEnvelope envelope(Var(L"t"), KRReal(0.0), KRReal(1.0), KRReal(5.0), {}, object);
    EXPECT_EQ(envelope.GetEngineObject().Get(), object.Get());
    EXPECT_FALSE(envelope.IsSelected());
    envelope.SetSelected(true);
    EXPECT_TRUE(envelope.IsSelected());
    // The engine object's selection mark is not the envelope's.
    EXPECT_FALSE(object->is_selected());
}

TEST_F(Listeners, EachLiveListenerIsToldInTurn)
{
    auto first = Make("first"), second = Make("second"), third = Make("third");
    envelope->AddListener(first);
    envelope->AddListener(second);
    envelope->AddListener(third);
    envelope->NotifyListeners(envelope);
    // Adding the third put the first two in owner order.
    const bool firstLeads = std::weak_ptr<Listener>(first).owner_before(std::weak_ptr<Listener>(second));
    EXPECT_EQ(log, firstLeads ? (std::vector<std::string>{"first+", "second+", "third+"})
                              : (std::vector<std::string>{"second+", "first+", "third+"}));

    log.clear();
    second.reset();
    envelope->NotifyListeners(std::weak_ptr<ktItem>());
    EXPECT_EQ(log, (std::vector<std::string>{"first-", "third-"}));
}

TEST_F(Listeners, AGoneListenerIsNeverAdded)
{
    auto listener = Make("gone");
    const std::weak_ptr<Listener> handle = listener;
    listener.reset();
    envelope->AddListener(handle);
    EXPECT_EQ(envelope->GetListenerCount(), 0u);
}

TEST_F(Listeners, GoneListenersAreDroppedOnlyFromTheHeadOfTheOwnerOrder)
{
    for (const bool headGoes : {true, false})
    {
        SCOPED_TRACE(headGoes ? "the head goes" : "a later one goes");
        ktEnvelope envelope;
        auto a = Make("a"), b = Make("b");
        // head is first in the owner order.
        auto& head = std::weak_ptr<Listener>(a).owner_before(std::weak_ptr<Listener>(b)) ? a : b;
        auto& later = &head == &a ? b : a;
        envelope.AddListener(a);
        envelope.AddListener(b);
        (headGoes ? head : later).reset();

        const auto added = Make("added");
        envelope.AddListener(added);
        EXPECT_EQ(envelope.GetListenerCount(), headGoes ? 2u : 3u);
        log.clear();
        envelope.NotifyListeners(std::weak_ptr<ktItem>());
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(Listeners, AListenerMayAddAnotherWhileItIsTold)
{
    class Adding final : public ktEnvelopeItemListener
    {
    public:
        explicit Adding(ktEnvelope& envelope) : envelope(envelope) {}
        void OnEnvelopeChanged(const std::weak_ptr<ktItem>&) override
        {
            ++told;
            envelope.AddListener(extra);
        }
        ktEnvelope& envelope;
        std::shared_ptr<Adding> extra;
        int told = 0;
    };
    const auto adding = std::make_shared<Adding>(*envelope);
    adding->extra = std::make_shared<Adding>(*envelope);
    envelope->AddListener(adding);
    envelope->NotifyListeners(envelope);
    EXPECT_EQ(adding->told, 1);
    EXPECT_EQ(adding->extra->told, 0);
    EXPECT_EQ(envelope->GetListenerCount(), 2u);
    adding->extra.reset();
}

} // namespace file_ktEnvelopeTest
