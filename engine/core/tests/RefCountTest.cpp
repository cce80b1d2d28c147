#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefCount.h"

namespace file_RefCountTest {

namespace
{
// Counts its destructions; may hold another object, to test release order.
class Tracked : public RefCountObject
{
public:
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

    RefCountHandle<Tracked> next;

private:
    int* destroyed_;
};
}

TEST(RefCount, CountStartsAtZeroAndFollowsHandles)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->GetRefCount(), 0);
    {
        RefCountHandle<Tracked> first(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        {
            RefCountHandle<Tracked> second = first;
            EXPECT_EQ(object->GetRefCount(), 2);
            RefCountHandle<Tracked> moved = std::move(second);
            EXPECT_FALSE(second);
            EXPECT_EQ(object->GetRefCount(), 2);
        }
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCount, AssigningTheHeldObjectChangesNothing)
{
    int destroyed = 0;
    RefCountHandle<Tracked> a(new Tracked(&destroyed));
    RefCountHandle<Tracked> b = a;
    a = b;
    const auto& sameHandle = a;
    a = sameHandle;
    a.Reset(b.Get());
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(destroyed, 0);
}

TEST(RefCount, AssignmentReleasesTheOldObject)
{
    int destroyed = 0;
    RefCountHandle<Tracked> a(new Tracked(&destroyed));
    RefCountHandle<Tracked> b(new Tracked(&destroyed));
    a = b;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(b->GetRefCount(), 2);
    a.Reset();
    EXPECT_FALSE(a);
    EXPECT_EQ(b->GetRefCount(), 1);
}

// The new object gains its holder before the old object goes, so assigning an object that
// is kept alive only by the old one is safe.
TEST(RefCount, AssignmentFromAnObjectOwnedByTheOldOne)
{
    int destroyed = 0;
    RefCountHandle<Tracked> head(new Tracked(&destroyed));
    head->next = RefCountHandle<Tracked>(new Tracked(&destroyed));
    head = head->next;
    EXPECT_EQ(destroyed, 1);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetRefCount(), 1);
}

TEST(RefCount, ReleaseOfAnUnheldObjectDeletesIt)
{
    int destroyed = 0;
    (new Tracked(&destroyed))->Release();
    EXPECT_EQ(destroyed, 1);
}

// A 16-bit count must not wrap to zero and free an object that still has holders.
TEST(RefCount, CountSticksInsteadOfWrapping)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    {
        std::vector<RefCountHandle<Tracked>> holders(70000, RefCountHandle<Tracked>(object));
        EXPECT_EQ(object->GetRefCount(), RefCountObject::kStuckCount);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->GetRefCount(), RefCountObject::kStuckCount);
    delete object;
    EXPECT_EQ(destroyed, 1);
}

}  // namespace file_RefCountTest
