#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/NameGenerator.h"

namespace
{
class CountingGenerator : public NameGenerator
{
public:
    KRName Next() override { return KRName(L"t" + std::to_wstring(++count_)); }

private:
    int count_ = 0;
};

class TwoVariables : public VariableArray
{
public:
    int Count() const override { return 2; }
    KRName GetName(int index) const override { return KRName(index == 0 ? L"a" : L"b"); }
    KRReal GetValue(int index) const override { return KRReal(index + 0.5); }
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
    NameGenerator* seenByOther = &generator;
    std::thread other([&] { seenByOther = CurrentNameGenerator(); });
    other.join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(CurrentNameGenerator(), &generator);
    SetCurrentNameGenerator(nullptr);
}

TEST(NameGeneratorTest, VariableArrayDouble)
{
    TwoVariables variables;
    ASSERT_EQ(variables.Count(), 2);
    EXPECT_EQ(variables.GetName(1).AsString(), L"b");
    EXPECT_EQ(variables.GetValue(0), KRReal(0.5));
}
