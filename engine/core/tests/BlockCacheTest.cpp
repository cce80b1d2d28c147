// The per-thread cache of freed blocks: a freed block is handed out again, the cache keeps
// no more than its budget, and blocks cross threads safely.

#include "engine/core/BlockCache.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace file_BlockCacheTest {

#if !PLIMSY_ADDRESS_SANITIZER
TEST(BlockCacheTest, AFreedBlockIsHandedOutAgainOnItsThread)
{
    // A block size no other code of the program uses, so that the cache starts empty.
    using Cache = BlockCache<48 * 1024>;
    void* first = Cache::Take();
    void* second = Cache::Take();
    EXPECT_NE(first, second);
    Cache::Give(first);
    Cache::Give(second);
    // The last block given is the first taken.
    EXPECT_EQ(Cache::Take(), second);
    EXPECT_EQ(Cache::Take(), first);
    Cache::Give(first);
    Cache::Give(second);
}

TEST(BlockCacheTest, KeepsNoMoreThanItsBudget)
{
    // Two blocks of this size fill the budget: the third given goes back to the allocator.
    using Cache = BlockCache<kBlockCacheBytes / 2>;
    std::vector<void*> blocks{Cache::Take(), Cache::Take(), Cache::Take()};
    for (void* block : blocks)
        Cache::Give(block);
    std::set<void*> taken{Cache::Take(), Cache::Take()};
    EXPECT_EQ(taken, std::set<void*>(blocks.begin(), blocks.begin() + 2));
    for (void* block : taken)
        Cache::Give(block);
}
#endif

// Under the address sanitizer, of either compiler, nodes bypass the cache: a node read after
// its last handle let go is reported, not quietly served from a kept block.
TEST(BlockCacheDeathTest, AUseOfAFreedNodeIsReportedUnderTheSanitizer)
{
#if !PLIMSY_ADDRESS_SANITIZER
    GTEST_SKIP() << "only a build with the address sanitizer watches freed nodes";
#else
    auto useAfterFree = [] {
        RValue* node = nullptr;
        {
            SymScalar leaf(new testnodes::TestLeaf(2.5));
            node = leaf.Node();
        }
        // The planted fault: the leaf's only handle is gone. A plain load of its bytes, so that
        // the address sanitizer itself, not the vptr check, sees the freed block.
        volatile unsigned char byte = reinterpret_cast<const volatile unsigned char*>(node)[sizeof(void*)];
        (void)byte;
    };
    EXPECT_DEATH(useAfterFree(), "heap-use-after-free");
#endif
}

TEST(BlockCacheTest, HandlesAndLinksMadeOnOneThreadAreFreedOnAnother)
{
    // A list built here and emptied by a worker thread, which then ends: its kept blocks go
    // back to the allocator, and this thread's lists go on working.
    auto* list = new SymScalarList;
    for (int i = 0; i < 5000; ++i)
        list->Append(SymScalar(i));
    std::thread worker([list] { delete list; });
    worker.join();
    SymScalarList again;
    for (int i = 0; i < 5000; ++i)
        again.Append(SymScalar(i));
    std::int64_t total = 0;
    for (const SymScalar& element : again)
        total += static_cast<std::int64_t>(element.CachedValue().value);
    EXPECT_EQ(total, 4999 * 5000 / 2);
}

}  // namespace file_BlockCacheTest
