#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/KRName.h"
#include "engine/core/NameSpace.h"
#include "engine/core/SimpleNameGenerator.h"

namespace file_SimpleNameGeneratorTest {

namespace
{
// Uses a fixed set of names and records what generators reserve.
class FixedNameSpace : public NameSpace
{
public:
    explicit FixedNameSpace(std::set<std::wstring> used) : used_(std::move(used)) {}
    bool IsUsed(const KRName& name) const override { return used_.count(name.AsString()) != 0; }
    void Reserve(const KRName& name, const NameGenerator* owner) override
    {
        reserved.push_back(name.AsString());
        owners.push_back(owner);
        used_.insert(name.AsString());
    }
    std::vector<std::wstring> reserved;
    std::vector<const NameGenerator*> owners;

private:
    std::set<std::wstring> used_;
};
} // namespace

TEST(SimpleNameGeneratorTest, CandidatesAreTheBaseFollowedByACounter)
{
    SimpleNameGenerator generator(L"ww");
    EXPECT_EQ(generator.Next().AsString(), L"ww0");
    EXPECT_EQ(generator.Next().AsString(), L"ww1");
    EXPECT_EQ(generator.NextCandidate().AsString(), L"ww2");
    EXPECT_EQ(generator.Counter(), 3);
    generator.Reset();
    EXPECT_EQ(generator.Next().AsString(), L"ww0");
    generator.SetBaseText(L"___");
    EXPECT_EQ(generator.BaseText(), L"___");
    EXPECT_EQ(generator.Next().AsString(), L"___1");
}

TEST(SimpleNameGeneratorTest, UsedNamesAreSkippedAndTheNewOneReserved)
{
    FixedNameSpace space({L"v0", L"v1", L"v3"});
    SimpleNameGenerator generator(L"v", &space);
    EXPECT_EQ(generator.Next().AsString(), L"v2");
    EXPECT_EQ(generator.Next().AsString(), L"v4");
    EXPECT_EQ(space.reserved, (std::vector<std::wstring>{L"v2", L"v4"}));
    EXPECT_EQ(space.owners[0], &generator);
    // A candidate is handed out whether used or not, and nothing is reserved.
    generator.Reset();
    EXPECT_EQ(generator.NextCandidate().AsString(), L"v0");
    EXPECT_EQ(space.reserved.size(), 2u);
}

}  // namespace file_SimpleNameGeneratorTest
