#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/KRName.h"
#include "engine/core/NameGenerators.h"
#include "engine/core/NameSpaces.h"
#include "engine/core/SimpleNameGenerator.h"

namespace file_NameGeneratorsTest {

namespace
{
// The n-th name (from 1) a generator without a name space hands out.
std::wstring NthName(NameGenerator& generator, int n)
{
    KRName name;
    for (int i = 0; i < n; ++i)
        name = generator.Next();
    return name.AsString();
}

// A generator checking against an array that holds one owned space for it.
struct Spaced
{
    NameSpaceArray spaces{4};
    SimpleNameSpace* own = nullptr;

    template <class Generator>
    void Own(const Generator& generator)
    {
        auto space = std::make_unique<SimpleNameSpace>(&generator);
        own = space.get();
        spaces.push(std::move(space));
    }
};
} // namespace

TEST(NameGeneratorsTest, AlphabetCodes)
{
    struct Case
    {
        wchar_t first;
        int letters;
        int n;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L'A', 26, 1, L"A"},    {L'A', 26, 26, L"Z"},   {L'A', 26, 27, L"AA"},  {L'A', 26, 100, L"CV"},
        {L'A', 26, 676, L"YZ"}, {L'A', 26, 677, L"AAA"}, {L'A', 26, 702, L"AAZ"}, {L'A', 26, 703, L"ABA"},
        {L'r', 6, 6, L"w"},     {L'r', 6, 7, L"rr"},    {L'r', 6, 42, L"rrw"},  {L'r', 6, 43, L"rsr"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.first)) + " n=" + std::to_string(c.n));
        AlphabetNameGenerator generator(c.first, c.letters);
        EXPECT_EQ(NthName(generator, c.n), c.expected);
        EXPECT_EQ(generator.CandidateAt(c.n - 1).AsString(), c.expected);
    }
}

TEST(NameGeneratorsTest, AlphabetReleaseStepsBackToTheFirstFreeCodeAfterTheLastUsed)
{
    Spaced s;
    AlphabetNameGenerator generator(L'A', 26, &s.spaces);
    s.Own(generator);
    for (int i = 0; i < 5; ++i)
        generator.Next();  // A to E
    generator.Release(KRName(L"C"));
    EXPECT_EQ(generator.Counter(), 5);  // not the last: nothing steps back
    generator.Release(KRName(L"E"));
    // E is free: the counter steps back until it rests on D, the last code still used, so E
    // comes again; C, free too, waits for a reset.
    EXPECT_EQ(generator.Counter(), 3);
    EXPECT_EQ(generator.Next().AsString(), L"E");
    EXPECT_EQ(generator.Next().AsString(), L"F");
    generator.Release(KRName(L"F"));
    generator.Release(KRName(L"E"));
    generator.Release(KRName(L"D"));
    // D, E and F go back; the counter steps over the free C down to B.
    EXPECT_EQ(generator.Counter(), 1);
    generator.Reset();
    EXPECT_EQ(generator.Next().AsString(), L"C");
}

TEST(NameGeneratorsTest, SymbolsThenSubscripts)
{
    SymbolsThenSubscriptsNameGenerator ts(L"ts", L"t");
    EXPECT_EQ(ts.Next().AsString(), L"t");
    EXPECT_EQ(ts.Next().AsString(), L"s");
    EXPECT_EQ(ts.Next(), KRName(L"t", L"0"));
    EXPECT_EQ(ts.Next(), KRName(L"t", L"1"));

    // θ, φ used: the first name is ψ.
    Spaced s;
    SymbolsThenSubscriptsNameGenerator greek(L"\u03b8\u03c6\u03c8\u03c9\u03b1\u03b2\u03b3", L"\u03b8", &s.spaces);
    s.Own(greek);
    s.own->Reserve(KRName(L"\u03b8"), &greek);
    s.own->Reserve(KRName(L"\u03c6"), &greek);
    EXPECT_EQ(greek.Next().AsString(), L"\u03c8");
    EXPECT_TRUE(s.spaces.IsUsed(KRName(L"\u03c8")));
}

TEST(NameGeneratorsTest, SimpleReleaseOfTheLastNameStepsBack)
{
    Spaced s;
    SimpleNameGenerator generator(L"L", &s.spaces);
    s.Own(generator);
    EXPECT_EQ(NthName(generator, 4), L"L3");
    generator.Release(KRName(L"L3"));
    EXPECT_FALSE(s.spaces.IsUsed(KRName(L"L3")));
    EXPECT_EQ(generator.Next().AsString(), L"L3");

    // L1 is free again but the counter stays at 4.
    generator.Release(KRName(L"L1"));
    EXPECT_EQ(generator.Counter(), 4);
    EXPECT_FALSE(s.spaces.IsUsed(KRName(L"L1")));
    EXPECT_EQ(generator.Next().AsString(), L"L4");
    generator.Reset();
    EXPECT_EQ(generator.Next().AsString(), L"L1");
}

TEST(NameGeneratorsTest, ReleasedNamesAreComparedAsTextNeverParsed)
{
    // Names from a document that only look like the last one do not move the counter.
    const wchar_t* lookalikes[] = {L"L04", L"L+4", L"L4 ", L"l4", L"L[4]", L"L", L""};
    for (const wchar_t* text : lookalikes)
    {
        SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
        SimpleNameGenerator generator(L"L");
        NthName(generator, 5);
        generator.Release(KRName(text));
        EXPECT_EQ(generator.Counter(), 5);
    }
    SubscriptNameGenerator m(L"m");
    EXPECT_EQ(m.Next(), KRName(L"m", L"0"));
    EXPECT_EQ(m.Next(), KRName(L"m", L"1"));
    m.Release(KRName(L"m1"));  // no subscript: nothing
    EXPECT_EQ(m.Counter(), 2);
    m.Release(KRName(L"n", L"1"));  // another base
    EXPECT_EQ(m.Counter(), 2);
    m.Release(KRName(L"m", L"1"));
    EXPECT_EQ(m.Counter(), 1);
}

TEST(NameGeneratorsTest, MakeUniqueKeepsAFreeRequestAndOtherwiseTakesTheNextFreeCandidate)
{
    Spaced s;
    SimpleNameGenerator generator(L"z", &s.spaces);
    s.Own(generator);
    EXPECT_EQ(generator.MakeUnique(KRName(L"area")).AsString(), L"area");
    EXPECT_TRUE(s.spaces.IsUsed(KRName(L"area")));
    EXPECT_EQ(generator.MakeUnique(KRName(L"area")).AsString(), L"z0");

    SimpleNameGenerator without(L"z");
    EXPECT_EQ(without.MakeUnique(KRName(L"area")).AsString(), L"area");
}

TEST(NameGeneratorsTest, GeometryNamesAreUniqueAcrossKinds)
{
    NameSpaceArray spaces(8);
    GeometryNameGenerator names(&spaces);
    EXPECT_EQ(spaces.Count(), 8);
    struct Case
    {
        int kind;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {1, L"r"}, {2, L"A"}, {3, L"L0"}, {4, L"C0"}, {5, L"u0"}, {6, L"x0"}, {7, L"y0"}, {8, L"v0"},
        {0, L"v1"}, {99, L"v2"}, {-3, L"v3"}, {2, L"B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(names.NewName(c.kind).AsString(), c.expected);
    }
    // A name taken by another kind's space is skipped.
    spaces.Reserve(KRName(L"s"), &names.ForKind(2));
    EXPECT_EQ(names.NewName(1).AsString(), L"t");

    names.Release(KRName(L"B"));
    EXPECT_FALSE(spaces.IsUsed(KRName(L"B")));
    EXPECT_EQ(names.NewName(2).AsString(), L"B");
    names.Reset();
    EXPECT_EQ(names.NewName(3).AsString(), L"L1");
}

TEST(NameGeneratorsTest, SubscriptNameArraysShareOneSubscriptAndSkipUsedSets)
{
    NameSpaceArray spaces(2);
    SimpleNameGenerator user(L"user", &spaces);
    spaces.push(std::make_unique<SimpleNameSpace>(&user));
    SubscriptNameArrayGenerator xy(L"xy", &spaces);
    std::vector<KRName> names;
    xy.NewNames(names);
    EXPECT_EQ(names, (std::vector<KRName>{KRName(L"x", L"0"), KRName(L"y", L"0")}));
    // Not reserved: the next set goes on anyway.
    user.Reserve(KRName(L"y", L"2"));
    xy.NewNames(names);
    EXPECT_EQ(names, (std::vector<KRName>{KRName(L"x", L"1"), KRName(L"y", L"1")}));
    xy.NewNames(names);
    EXPECT_EQ(names, (std::vector<KRName>{KRName(L"x", L"3"), KRName(L"y", L"3")}));
    xy.Reset();
    xy.NewNames(names);
    EXPECT_EQ(names[0], KRName(L"x", L"0"));

    SubscriptNameArrayGenerator none(L"", &spaces);
    none.NewNames(names);
    EXPECT_TRUE(names.empty());
}

TEST(NameSpacesTest, AReferenceCountedNameNeedsAReleasePerReference)
{
    SimpleNameGenerator owner(L"z");
    SimpleNameGenerator stranger(L"w");
    ReferenceCountedNameSpace space(&owner);
    const KRName area(L"area");
    space.Reserve(area, &owner);
    EXPECT_TRUE(space.AddReference(area, &owner));
    EXPECT_FALSE(space.AddReference(area, &stranger));
    EXPECT_EQ(space.References(area), 2);
    space.Release(area, &stranger);  // not the owner's call: ignored
    space.Release(area, &owner);
    EXPECT_TRUE(space.IsUsed(area));
    space.Release(area, &owner);
    EXPECT_FALSE(space.IsUsed(area));
    // A name never reserved enters with one reference.
    EXPECT_TRUE(space.AddReference(KRName(L"len"), &owner));
    EXPECT_EQ(space.References(KRName(L"len")), 1);
}

TEST(NameSpacesTest, SimpleSpacesActOnlyForTheirOwnerAndArraysAnswerForAllMembers)
{
    SimpleNameGenerator a(L"a");
    SimpleNameGenerator b(L"b");
    NameSpaceArray spaces(2);
    EXPECT_TRUE(spaces.push(std::make_unique<SimpleNameSpace>(&a)));
    EXPECT_TRUE(spaces.push(std::make_unique<ReferenceCountedNameSpace>(&b)));
    EXPECT_FALSE(spaces.push(std::make_unique<SimpleNameSpace>(&a)));  // full: dropped
    EXPECT_EQ(spaces.Count(), 2);

    spaces.Reserve(KRName(L"p"), &a);
    spaces.Reserve(KRName(L"q"), &b);
    EXPECT_TRUE(spaces.IsUsed(KRName(L"p")));
    EXPECT_TRUE(spaces.IsUsed(KRName(L"q")));
    EXPECT_TRUE(spaces.AddReference(KRName(L"q"), &b));   // the counted member accepts
    EXPECT_FALSE(spaces.AddReference(KRName(L"p"), &a));  // a plain space never does
    spaces.Release(KRName(L"p"), &b);
    EXPECT_TRUE(spaces.IsUsed(KRName(L"p")));
    spaces.ClearFor(&a);
    EXPECT_FALSE(spaces.IsUsed(KRName(L"p")));
    EXPECT_TRUE(spaces.IsUsed(KRName(L"q")));
    spaces.ClearAll();
    EXPECT_FALSE(spaces.IsUsed(KRName(L"q")));

    NameSpace nothing;
    EXPECT_FALSE(nothing.IsUsed(KRName(L"p")));
    EXPECT_FALSE(nothing.AddReference(KRName(L"p"), &a));
}

}  // namespace file_NameGeneratorsTest
