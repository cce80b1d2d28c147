// The view's cache of envelope traces: kept across pans, emptied by zooms and model scales,
// one image per envelope, and dropped when an envelope, or an item it traces, changes; dead
// envelopes and a set or zoom that goes first are handled.

#include "ui/rendering/ktEnvelopeBufferSet.h"

#include "document/items/ktEnvelope.h"
#include "document/items/ktPoint.h"
#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/ktZoomChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktEnvelopeBufferSetTest {

std::shared_ptr<ktEnvelope> EnvelopeOf(std::vector<std::weak_ptr<ktItem>> traced)
{
    return std::make_shared<ktEnvelope>(SymScalar(), KRReal(0.0), KRReal(1.0), KRReal(10.0), std::move(traced),
                                        KRGObject());
}

struct EnvelopeBuffers : ::testing::Test
{
    ktZoom zoom;
    std::shared_ptr<ktEnvelopeBufferSet> set = ktEnvelopeBufferSet::Create(&zoom);
    std::shared_ptr<ktPoint> point = std::make_shared<ktPoint>();
    std::shared_ptr<ktPoint> other = std::make_shared<ktPoint>();
    std::shared_ptr<ktEnvelope> first = EnvelopeOf({point});
    std::shared_ptr<ktEnvelope> second = EnvelopeOf({point, other});
    std::shared_ptr<ktEnvelope> third = EnvelopeOf({other});

    std::shared_ptr<ktImageBuffer> StoreNew(const std::shared_ptr<ktEnvelope>& envelope)
    {
        auto buffer = std::make_shared<ktImageBuffer>();
        set->Store(buffer, envelope);
        return buffer;
    }
    void StoreAll()
    {
        for (const auto& envelope : {first, second, third})
            StoreNew(envelope);
    }
};

TEST_F(EnvelopeBuffers, APanKeepsEveryImageAndAScaleChangeEmptiesTheSet)
{
    struct Case
    {
        const char* name;
        int flags;
        std::size_t left;
    };
    for (const Case& c : std::vector<Case>{
             {"pan", zoom_change::Pan, 3},
             {"zoom", zoom_change::Zoom, 0},
             {"model scale", zoom_change::ModelScale, 0},
             {"pan and zoom together", zoom_change::Pan | zoom_change::Zoom, 0},
             {"everything", zoom_change::All, 0},
         })
    {
        SCOPED_TRACE(c.name);
        StoreAll();
        zoom.NotifyHandlers(c.flags);
        EXPECT_EQ(set->Size(), c.left);
    }
}

TEST_F(EnvelopeBuffers, TheViewTransformsOwnChangesReachTheSet)
{
    StoreAll();
    zoom.Pan(s_vector(5, 3));
    EXPECT_EQ(set->Size(), 3u);
    zoom.ZoomIn();
    EXPECT_EQ(set->Size(), 0u);
    StoreAll();
    zoom.ScaleModelUp();
    EXPECT_EQ(set->Size(), 0u);
}

TEST_F(EnvelopeBuffers, ASecondStoreReplacesTheFirst)
{
    const auto old = StoreNew(first);
    const auto replacement = StoreNew(first);
    EXPECT_EQ(set->Size(), 1u);
    EXPECT_EQ(set->Find(first), replacement);
    EXPECT_NE(set->Find(first), old);
    EXPECT_EQ(set->Find(second), nullptr);
    // The listener is registered once per store; the envelope drops the gone ones itself.
    EXPECT_GE(first->GetListenerCount(), 1u);
}

TEST_F(EnvelopeBuffers, AnEnvelopeReportingAChangeDropsItsOwnImage)
{
    StoreAll();
    second->NotifyListeners(second);
    EXPECT_EQ(set->Find(second), nullptr);
    EXPECT_NE(set->Find(first), nullptr);
    EXPECT_NE(set->Find(third), nullptr);
}

TEST_F(EnvelopeBuffers, DropDependentsDropsEveryEnvelopeTracingTheItem)
{
    StoreAll();
    // The point is traced by the first two envelopes.
    EXPECT_TRUE(set->DropDependents(point));
    EXPECT_EQ(set->Find(first), nullptr);
    EXPECT_EQ(set->Find(second), nullptr);
    EXPECT_NE(set->Find(third), nullptr);
    // Nothing refers to the point any more, nor to an unrelated item.
    EXPECT_FALSE(set->DropDependents(point));
    EXPECT_FALSE(set->DropDependents(std::make_shared<ktPoint>()));
    EXPECT_FALSE(set->DropDependents(std::weak_ptr<ktItem>()));
    EXPECT_EQ(set->Size(), 1u);
}

TEST_F(EnvelopeBuffers, ADeadEnvelopeIsSkippedAndStaysUntilDroppedOrZoomed)
{
    StoreAll();
    const std::weak_ptr<ktItem> dead = first;
    first.reset();
    ASSERT_TRUE(dead.expired());
    // Only the live envelope that traces the point goes.
    EXPECT_TRUE(set->DropDependents(point));
    EXPECT_EQ(set->Size(), 2u);
    EXPECT_NE(set->Find(dead), nullptr);
    set->Drop(dead);
    EXPECT_EQ(set->Find(dead), nullptr);
    EXPECT_EQ(set->Size(), 1u);
    // A dead envelope stored again is kept without a listener.
    set->Store(std::make_shared<ktImageBuffer>(), dead);
    EXPECT_EQ(set->Size(), 2u);
    zoom.NotifyHandlers(zoom_change::Zoom);
    EXPECT_EQ(set->Size(), 0u);
}

TEST_F(EnvelopeBuffers, TheSetMayGoBeforeTheZoomAndTheEnvelopes)
{
    StoreAll();
    const std::weak_ptr<ktEnvelopeBufferSet> gone = set;
    set.reset();
    EXPECT_TRUE(gone.expired());
    zoom.NotifyHandlers(zoom_change::All);
    first->NotifyListeners(first);
    zoom.PurgeHandlers();
    EXPECT_EQ(zoom.GetHandlerCount(), 0u);
}

TEST(EnvelopeBuffersWithoutAZoom, StillCacheAndDrop)
{
    const auto set = ktEnvelopeBufferSet::Create(nullptr);
    auto envelope = EnvelopeOf({});
    set->Store(std::make_shared<ktImageBuffer>(), envelope);
    EXPECT_NE(set->Find(envelope), nullptr);
    envelope->NotifyListeners(envelope);
    EXPECT_EQ(set->Size(), 0u);
}

} // namespace file_ktEnvelopeBufferSetTest
