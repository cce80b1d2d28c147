// The document's envelope refreshes: every envelope tells its listeners, with its own handle,
// that its traces are stale; the hidden-only walk leaves the shown envelopes alone.

#include "document/items/ktEnvelope.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/testing/AlgebraBuilding.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktDocEnvelopeTest {

using namespace algebra_building;

// Records the envelopes it was told about.
class Listener final : public ktEnvelopeItemListener
{
public:
    void OnEnvelopeChanged(const std::weak_ptr<ktItem>& envelope) override { told.push_back(envelope.lock()); }
    std::vector<std::shared_ptr<ktItem>> told;
};

struct DocumentEnvelopes : ::testing::Test
{
    TemporaryConfig config;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

    std::shared_ptr<ktEnvelope> AddEnvelope(bool visible)
    {
        auto envelope = std::make_shared<ktEnvelope>(Var(L"t"), KRReal(0.0), KRReal(1.0), KRReal(5.0),
                                                     std::vector<std::weak_ptr<ktItem>>{}, KRGObject());
        envelope->GetDisplayProperties().SetVisible(visible);
        envelope->AddListener(listener);
        document->GetItemSet()->Add(envelope);
        return envelope;
    }
};

TEST_F(DocumentEnvelopes, EveryEnvelopeOrOnlyTheHiddenOnesDropTheirTraces)
{
    const auto shown = AddEnvelope(true);
    const auto hidden = AddEnvelope(false);
    document->GetItemSet()->Add(Named("P"));

    document->InvalidateEnvelopes();
    EXPECT_EQ(listener->told, (std::vector<std::shared_ptr<ktItem>>{shown, hidden}));

    listener->told.clear();
    document->InvalidateHiddenEnvelopes();
    EXPECT_EQ(listener->told, (std::vector<std::shared_ptr<ktItem>>{hidden}));

    // The shown flag is the drag's, not the display property's.
    shown->shown = false;
    listener->told.clear();
    document->InvalidateHiddenEnvelopes();
    EXPECT_EQ(listener->told, (std::vector<std::shared_ptr<ktItem>>{hidden}));
}

} // namespace file_ktDocEnvelopeTest
