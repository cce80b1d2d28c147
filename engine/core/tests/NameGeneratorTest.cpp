#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/KRName.h"
#include "engine/core/NameGenerator.h"

namespace file_NameGeneratorTest {

namespace
{
class CountingGenerator : public AbstractNameGenerator
{
public:
    KRName Next() override { return KRName(L"t" + std::to_wstring(++count_)); }

private:
    int count_ = 0;
};

} // namespace

TEST(NameGeneratorTest, InstalledGeneratorGivesFreshNames)
{
    EXPECT_EQ(CurrentNameGenerator(), nullptr);
    CountingGenerator generator;
    SetCurrentNameGenerator(&generator);
    ASSERT_EQ(CurrentNameGenerator(), &generator);
    EXPECT_EQ(CurrentNameGenerator()->Next().AsString(), L"t1");
    EXPECT_EQ(CurrentNameGenerator()->Next().AsString(), L"t2");
    SetCurrentNameGenerator(nullptr);
}

TEST(NameGeneratorTest, DestroyingTheInstalledGeneratorUninstallsIt)
{
    CountingGenerator other;
    {
        CountingGenerator generator;
        SetCurrentNameGenerator(&generator);
    }
    EXPECT_EQ(CurrentNameGenerator(), nullptr);

    SetCurrentNameGenerator(&other);
    {
        CountingGenerator unrelated;
    }
    EXPECT_EQ(CurrentNameGenerator(), &other);
    SetCurrentNameGenerator(nullptr);
}

TEST(NameGeneratorTest, EachThreadHasItsOwnGenerator)
{
    CountingGenerator generator;
    SetCurrentNameGenerator(&generator);
    AbstractNameGenerator* seenByOther = &generator;
    std::thread other([&] { seenByOther = CurrentNameGenerator(); });
    other.join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(CurrentNameGenerator(), &generator);
    SetCurrentNameGenerator(nullptr);
}

}  // namespace file_NameGeneratorTest
