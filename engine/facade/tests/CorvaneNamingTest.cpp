#include "engine/facade/Corvane.h"

#include "engine/core/SymScalar.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_CorvaneNamingTest {

using namespace algebra_building;

namespace
{
std::wstring Sub(const wchar_t* base, int k)
{
    return KRName(base, std::to_wstring(k)).AsString();
}

std::wstring Text(const KRName& name)
{
    return name.AsString();
}

struct Fixture : ::testing::Test
{
    Corvane facade;

    // The document's variables: one per name, each of value 1.
    void Define(const std::vector<std::wstring>& names)
    {
        VariableArray variables;
        variables.Resize(static_cast<int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            variables.SetVariable(static_cast<int>(i), SymScalar(names[i], KRReal(1.0), false));
        facade.SetVariables(variables);
    }

    std::vector<std::wstring> Array(unsigned kind)
    {
        std::vector<KRName> names;
        facade.NewVariableNameArray(kind, names);
        std::vector<std::wstring> texts;
        for (const KRName& n : names)
            texts.push_back(n.AsString());
        return texts;
    }
};

using CorvaneNamingTest = Fixture;

TEST_F(CorvaneNamingTest, ResetFindsTheLowestFreeNameOfTheKind)
{
    EXPECT_EQ(Text(facade.NewVariableName(2, true)), L"r");
    EXPECT_EQ(Text(facade.NewVariableName(2, true)), L"r");
    Define({L"r", L"s"});
    EXPECT_EQ(Text(facade.NewVariableName(2, true)), L"t");
}

TEST_F(CorvaneNamingTest, WithoutResetTheCounterMovesOn)
{
    EXPECT_EQ(Text(facade.NewVariableName(15, false)), L"v");
    EXPECT_EQ(Text(facade.NewVariableName(15, false)), L"w");
    EXPECT_EQ(Text(facade.NewVariableName(15, false)), Sub(L"v", 0));
}

TEST_F(CorvaneNamingTest, KindsGiveTheirFirstNames)
{
    struct Case
    {
        unsigned kind;
        std::wstring first;
    };
    const Case cases[] = {
        {0, L"a"},
        {1, L"\u03B8"},
        {3, Sub(L"m", 0)},
        {9, L"t"},
        {11, L"n"},
        {12, L"m"},
        {14, L"I"},
        {16, L"\u03C9"},
        {18, L"\u03B1"},
        {21, L"f"},
        {22, L"\u03C4"},
        {25, L"L"},
        {26, L"ww0"},
        {4, L""},
        {8, L""},
        {19, L""},
        {27, L""},
        {100000, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Text(facade.NewVariableName(c.kind, true)), c.first);
    }
}

TEST_F(CorvaneNamingTest, UsedUpSymbolsContinueWithTheSubscriptedLetter)
{
    Define({L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"});
    EXPECT_EQ(Text(facade.NewVariableName(0, true)), Sub(L"a", 0));
}

TEST_F(CorvaneNamingTest, ArrayRequestsShareOneSubscriptAndMoveOn)
{
    EXPECT_EQ(Array(7), (std::vector<std::wstring>{Sub(L"d", 0), Sub(L"e", 0), Sub(L"f", 0)}));
    EXPECT_EQ(Array(7), (std::vector<std::wstring>{Sub(L"d", 1), Sub(L"e", 1), Sub(L"f", 1)}));
    EXPECT_EQ(Array(21), (std::vector<std::wstring>{Sub(L"F", 0), Sub(L"G", 0)}));
    EXPECT_EQ(Array(8).size(), 6u);

    Define({Sub(L"x", 0)});
    EXPECT_EQ(Array(4), (std::vector<std::wstring>{Sub(L"x", 1), Sub(L"y", 1)}));

    std::vector<KRName> untouched{KRName(std::wstring(L"keep"))};
    for (unsigned kind : {0u, 2u, 9u, 22u, 4000000000u})
    {
        SCOPED_TRACE(kind);
        facade.NewVariableNameArray(kind, untouched);
        ASSERT_EQ(untouched.size(), 1u);
        EXPECT_EQ(Text(untouched[0]), L"keep");
    }
}

TEST_F(CorvaneNamingTest, ResultNamesAvoidUserVariablesAndCountReferences)
{
    Define({L"area"});
    const KRName taken = facade.MakeUniqueResultName(KRName(std::wstring(L"area")));
    EXPECT_EQ(Text(taken), Sub(L"area", 0));
    EXPECT_TRUE(facade.IsVariableNameUsed(taken));
    EXPECT_EQ(Text(facade.MakeUniqueResultName(KRName(std::wstring(L"area")))), Sub(L"area", 1));
    const KRName free = facade.MakeUniqueResultName(KRName(std::wstring(L"length")));
    EXPECT_EQ(Text(free), L"length");
    EXPECT_TRUE(facade.IsVariableNameUsed(free));
    EXPECT_EQ(Text(facade.NewResultName()), Sub(L"z", 0));

    EXPECT_TRUE(facade.AddResultNameReference(free));
    EXPECT_FALSE(facade.AddResultNameReference(KRName(std::wstring(L"never"))));
    EXPECT_FALSE(facade.IsVariableNameUsed(KRName(std::wstring(L"never"))));
    facade.ReleaseResultName(free);
    EXPECT_TRUE(facade.IsVariableNameUsed(free));
    facade.ReleaseResultName(free);
    EXPECT_FALSE(facade.IsVariableNameUsed(free));
}

TEST_F(CorvaneNamingTest, TheInternalBaseCanBeReplaced)
{
    facade.SetInternalNameBase(L"q");
    EXPECT_EQ(Text(facade.NewVariableName(26, true)), L"q0");
}

TEST_F(CorvaneNamingTest, VariableNamesAvoidUserFunctionsAndResultNames)
{
    const KRName result = facade.MakeUniqueResultName(KRName(std::wstring(L"a")));
    EXPECT_EQ(Text(result), L"a");
    EXPECT_EQ(Text(facade.NewVariableName(0, true)), L"b");
}

// --- renaming objects ---

struct RenameCase
{
    const char* what;
    std::wstring name;
    bool allowTaken;
    bool renamed;
    std::wstring nameAfter;
};

TEST_F(CorvaneNamingTest, RenamingRefusesNamesInUseUnlessTheyAreAllowed)
{
    const RenameCase cases[] = {
        {"a free name", L"P", false, true, L"P"},
        {"another point's name", L"B", false, false, L"A"},
        {"another point's name, allowed", L"B", true, true, L"B"},
        {"a name read from a file, never generated", L"Q", false, false, L"A"},
        {"its own name", L"A", false, true, L"A"},
        {"the empty name", L"", true, false, L"A"},
    };
    for (const RenameCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Corvane fresh;
        const KRGObject a = fresh.AddPoint(Real(0), Real(0), true);
        const KRGObject b = fresh.AddPoint(Real(1), Real(0), true);
        const KRGObject q = fresh.AddPoint(Real(2), Real(0), false);
        fresh.RegisterObjectName(q, KRName(std::wstring(L"Q")));
        EXPECT_EQ(fresh.RenameObject(a, KRName(c.name), c.allowTaken), c.renamed);
        EXPECT_EQ(Text(a->name), c.nameAfter);
        EXPECT_EQ(Text(b->name), L"B");
    }
    EXPECT_FALSE(facade.RenameObject(KRGObject(), KRName(std::wstring(L"P")), true));
}

TEST_F(CorvaneNamingTest, ARenamedObjectsNewNameIsHeldAndItsOldNameIsFreedForTheNextPoint)
{
    const KRGObject a = facade.AddPoint(Real(0), Real(0), true);
    EXPECT_FALSE(facade.IsNameUsed(KRName(std::wstring(L"P"))));
    ASSERT_TRUE(facade.RenameObject(a, KRName(std::wstring(L"P")), false));
    EXPECT_TRUE(facade.IsNameUsed(KRName(std::wstring(L"P"))));
    EXPECT_EQ(facade.NameMap().at(L"P").Get(), a.Get());
    EXPECT_EQ(facade.NameMap().count(L"A"), 0u);
    EXPECT_FALSE(facade.IsNameUsed(KRName(std::wstring(L"A"))));
    // The freed name is handed out again; the taken one never is.
    const KRGObject next = facade.AddPoint(Real(1), Real(0), true);
    EXPECT_EQ(Text(next->name), L"A");
}

TEST_F(CorvaneNamingTest, ANameTwoObjectsCarryStaysHeldUntilTheLastGivesItUp)
{
    const KRGObject a = facade.AddPoint(Real(0), Real(0), true);
    const KRGObject b = facade.AddPoint(Real(1), Real(0), true);
    ASSERT_TRUE(facade.RenameObject(b, KRName(std::wstring(L"A")), true));
    ASSERT_TRUE(facade.RenameObject(a, KRName(std::wstring(L"P")), false));
    // b still carries A: it stays held and the map finds b under it.
    EXPECT_TRUE(facade.IsNameUsed(KRName(std::wstring(L"A"))));
    EXPECT_EQ(facade.NameMap().at(L"A").Get(), b.Get());
    // B went back to the generators when b took A.
    EXPECT_EQ(Text(facade.AddPoint(Real(2), Real(0), true)->name), L"B");
}

} // namespace

}  // namespace file_CorvaneNamingTest
