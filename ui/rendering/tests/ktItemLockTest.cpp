// The typed lock of an item for one drawing: the item as its class while it lives, nothing
// for an item that is gone or of another class, and the item held only while the lock is.

#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "ui/rendering/ktItemLock.h"

#include <gtest/gtest.h>

#include <memory>

namespace file_ktItemLockTest {

TEST(ItemLock, TheItemAsItsClassWhileItLivesAndOnlyWhileLocked)
{
    auto point = std::make_shared<ktPoint>(KRGObject());
    const std::weak_ptr<ktItem> handle = point;
    {
        const ktItemLock<ktPoint> lock(handle);
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock.Get(), point.get());
        EXPECT_EQ(lock.GetItem(), point);
        EXPECT_EQ(lock.GetHandle().lock(), point);
        // The document lets go of the item during the drawing: the lock still holds it.
        point.reset();
        EXPECT_FALSE(handle.expired());
        EXPECT_NE(lock->GetDisplayKind(), -1);
    }
    EXPECT_TRUE(handle.expired());
}

TEST(ItemLock, NothingForAGoneItemOrOneOfAnotherClass)
{
    const auto line = std::make_shared<ktLineSegment>(KRGObject());
    const ktItemLock<ktPoint> foreign(line);
    EXPECT_FALSE(foreign);
    EXPECT_EQ(foreign.Get(), nullptr);
    // The item itself is still held, whatever its class.
    EXPECT_EQ(foreign.GetItem(), line);
    // A base class sees it.
    const ktItemLock<ktLine> base(line);
    EXPECT_EQ(base.Get(), line.get());

    std::weak_ptr<ktItem> gone;
    {
        const auto point = std::make_shared<ktPoint>(KRGObject());
        gone = point;
    }
    const ktItemLock<ktPoint> empty(gone);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.GetItem(), nullptr);
}

} // namespace file_ktItemLockTest
