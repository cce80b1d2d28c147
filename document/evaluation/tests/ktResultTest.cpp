// Results, result settings with their "/Settings" defaults, the table of finished results
// and the names values stand for.

#include "document/evaluation/ktResult.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_ktResultTest {

using namespace algebra_building;

namespace
{
SymScalar Named(const wchar_t* base, const wchar_t* subscript)
{
    return SymScalar(KRName(base, subscript), KRReal(0), false);
}
} // namespace

// ---------------------------------------------------------------------------------------
// Settings

TEST(ktResultSettingsTest, ShowInOutputFollowsTheTooBigState)
{
    ktResultSettings settings;
    settings.outputIfTooBig = false;
    settings.SetShowInOutput(true);
    EXPECT_TRUE(settings.output);
    EXPECT_TRUE(settings.outputIfTooBig);
    settings.SetShowInOutput(false);
    EXPECT_FALSE(settings.output);
    EXPECT_TRUE(settings.outputIfTooBig) << "clearing touches output only";

    settings.tooBig = true;
    settings.SetShowInOutput(false);
    EXPECT_FALSE(settings.outputIfTooBig);
    EXPECT_FALSE(settings.output);
    EXPECT_FALSE(settings.ShowInOutput());
}

TEST(ktResultSettingsTest, TheDisplayQuestionsFollowTheFlags)
{
    struct Case
    {
        const char* name;
        bool tooBig, diagram, output, outputIfTooBig, showName;
        bool inDiagram, inOutput, name_, diagramOnly;
    };
    const Case cases[] = {
        {"drawn, name hidden", false, true, false, true, false, true, false, false, true},
        {"drawn, name shown", false, true, false, true, true, true, false, true, true},
        {"drawn and listed", false, true, true, true, false, true, true, true, false},
        {"not drawn", false, false, false, true, false, false, false, true, false},
        {"too big: never drawn, named", true, true, false, true, false, false, true, true, false},
        {"too big, not listed", true, true, true, false, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktResultSettings s;
        s.tooBig = c.tooBig;
        s.diagram = c.diagram;
        s.output = c.output;
        s.outputIfTooBig = c.outputIfTooBig;
        s.showName = c.showName;
        EXPECT_EQ(s.ShowInDiagram(), c.inDiagram);
        EXPECT_EQ(s.IsNotTooBig(), !c.tooBig);
        EXPECT_EQ(s.ShowInOutput(), c.inOutput);
        EXPECT_EQ(s.ShowName(), c.name_);
        EXPECT_EQ(s.IsDiagramOnly(), c.diagramOnly);
    }
}

TEST(ktResultSettingsTest, ComparisonLeavesOutTheNameAndExactness)
{
    ktResultSettings a, b;
    b.name = KRName(std::wstring(L"r"));
    b.exact = false;
    EXPECT_TRUE(a == b);
    b.keepName = true;
    EXPECT_FALSE(a == b);

    ktResultSettings c;
    c.diagram = false;
    c.approximationOrder = 3;
    EXPECT_FALSE(a.ComputationDiffers(c)) << "only substitute and assumptions change the answer";
    c.assumptions = !a.assumptions;
    EXPECT_TRUE(a.ComputationDiffers(c));
}

TEST(ktResultSettingsTest, TheMaximumDiagramWeightLevelStopsAtSix)
{
    ASSERT_TRUE(ktResultSettings::SetMaxDiagramWeightLevel(4));
    EXPECT_FALSE(ktResultSettings::SetMaxDiagramWeightLevel(7));
    EXPECT_EQ(ktResultSettings::GetMaxDiagramWeightLevel(), 4u);
    EXPECT_TRUE(ktResultSettings::SetMaxDiagramWeightLevel(6));
    EXPECT_EQ(ktResultSettings::GetMaxDiagramWeightLevel(), 6u);
    ktResultSettings::SetMaxDiagramWeightLevel(0);
}

TEST(ktResultSettingsTest, DefaultsAreReadFromTheSettingsGroup)
{
    TemporaryConfig config;
    wxFileConfig& file = config.Config();
    file.Write("/Settings/Result.SubIntermediate", false);
    file.Write("/Settings/Result.UseAssumptions", true);
    file.Write("/Settings/Result.UseApproximation", true);
    file.Write("/Settings/Result.ApproximationOrder", 2L);
    file.Write("/Settings/Result.ShowName", false);
    file.Write("/Settings/Result.ShowIntermediate", false);
    file.Write("/Settings/Result.ShowSystem", false);
    file.Write("/Settings/Result.ShowInOutputWindowIfTooBig", false);
    file.SetPath("/Elsewhere");

    ktResultSettings s;
    EXPECT_FALSE(s.substitute);
    EXPECT_TRUE(s.assumptions);
    EXPECT_TRUE(s.approximation);
    EXPECT_EQ(s.approximationOrder, 2);
    EXPECT_FALSE(s.showName);
    EXPECT_FALSE(s.intermediate);
    EXPECT_FALSE(s.system);
    EXPECT_TRUE(s.outputIfTooBig) << "output if too big is true whatever is stored";
    EXPECT_TRUE(s.diagram);
    EXPECT_FALSE(s.output);
    EXPECT_FALSE(s.keepName);
    EXPECT_TRUE(s.name.AsString().empty());
    EXPECT_EQ(file.GetPath(), "/Elsewhere") << "the caller's group is restored";

    // Read once: a later change of the file is not seen.
    file.Write("/Settings/Result.ShowName", true);
    EXPECT_FALSE(ktResultSettings().showName);
}

TEST(ktResultSettingsTest, AnAbsentOrUnreadableEntryKeepsTheCompiledDefault)
{
    TemporaryConfig config;
    wxFileConfig& file = config.Config();
    file.Write("/Settings/Result.SubIntermediate", "yes please");
    file.Write("/Settings/Result.UseAssumptions", "");
    file.Write("/Settings/Result.ApproximationOrder", "99999999999999999999");
    file.Write("/Settings/Result.ShowName", "0x1");
    file.Write("/Settings/Result.ShowSystem", " 0 ");

    ktResultSettings s;
    EXPECT_TRUE(s.substitute);
    EXPECT_FALSE(s.assumptions);
    EXPECT_EQ(s.approximationOrder, 1);
    EXPECT_TRUE(s.showName);
    EXPECT_FALSE(s.system) << "blanks around a number are allowed";
    EXPECT_TRUE(s.intermediate);
    EXPECT_FALSE(s.approximation);
}

TEST(ktResultSettingsTest, WithoutAConfigurationTheDefaultsStayUnloaded)
{
    ktResultSettings::ForgetDefaults();
    ASSERT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_TRUE(ktResultSettings().substitute);
    // A configuration installed later is still read.
    TemporaryConfig config;
    config.Config().Write("/Settings/Result.SubIntermediate", false);
    EXPECT_FALSE(ktResultSettings().substitute) << "loaded only now";
}

TEST(ktResultSettingsTest, SetDefaultsSavesTheEightKeysAndKeepsTheDefaultName)
{
    TemporaryConfig config;
    ktResultSettings s;
    s.name = KRName(std::wstring(L"ignored"));
    s.substitute = false;
    s.approximationOrder = 3;
    s.outputIfTooBig = false;
    s.diagram = false;
    ktResultSettings::SetDefaults(s);

    EXPECT_EQ(config.Entry("/Settings/Result.SubIntermediate"), "0");
    EXPECT_EQ(config.Entry("/Settings/Result.UseAssumptions"), "0");
    EXPECT_EQ(config.Entry("/Settings/Result.UseApproximation"), "0");
    EXPECT_EQ(config.Entry("/Settings/Result.ApproximationOrder"), "3");
    EXPECT_EQ(config.Entry("/Settings/Result.ShowName"), "1");
    EXPECT_EQ(config.Entry("/Settings/Result.ShowIntermediate"), "1");
    EXPECT_EQ(config.Entry("/Settings/Result.ShowSystem"), "1");
    EXPECT_EQ(config.Entry("/Settings/Result.ShowInOutputWindowIfTooBig"), "0");
    EXPECT_EQ(config.Entry("/Settings/Result.Diagram"), "(absent)");

    ktResultSettings defaults = ktResultSettings::GetDefaults();
    EXPECT_TRUE(defaults.name.AsString().empty());
    EXPECT_FALSE(defaults.diagram);
    EXPECT_FALSE(ktResultSettings().substitute);
}

// ---------------------------------------------------------------------------------------
// Results and the table

TEST(ktResultTest, AResultStartsEmptyAndTakesItsValueTwice)
{
    ktResult empty;
    EXPECT_EQ(empty.index, -1);
    EXPECT_EQ(empty.status, ktResultStatus::None);
    EXPECT_TRUE(empty.GetValue().IsEmpty());

    ktResult result(ktValue(SymExpression(Var(L"x")), 0), ktResultStatus::Complete);
    EXPECT_EQ(result.firstValue.GetSerial(), result.currentValue.GetSerial());
    EXPECT_EQ(result.GetValue().GetSerial(), result.currentValue.GetSerial());

    ktResult first, second;
    first.AssignIndex();
    second.AssignIndex();
    EXPECT_GE(first.index, 0);
    EXPECT_GT(second.index, first.index);
}

TEST(ktResultTableTest, LookupGivesStoredValuesAsCompleteResults)
{
    ktResultTable table;
    ktSerializedValue record = ktValue(SymExpression(Var(L"x") + Int(1)), 0).Serialize();
    table.Store(7, record);
    table.Store(-1, record);
    table.Store(8, ktSerializedValue());

    struct Case
    {
        const char* name;
        int index;
        int expectedIndex, status;
    };
    const Case cases[] = {
        {"stored", 7, 7, ktResultStatus::Complete},
        {"-1", -1, -1, ktResultStatus::None},
        {"absent", 3, -1, ktResultStatus::None},
        {"a record without buffer", 8, -1, ktResultStatus::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktResult result = table.Lookup(c.index);
        EXPECT_EQ(result.index, c.expectedIndex);
        EXPECT_EQ(result.status, c.status);
    }
    ktResult stored = table.Lookup(7);
    EXPECT_EQ(stored.currentValue.GetExpression(0).AsString(15), L"(x+1)");
    EXPECT_EQ(stored.firstValue.GetSerial(), stored.currentValue.GetSerial());

    table.Store(7, ktValue(SymExpression(Var(L"y")), 0).Serialize());
    EXPECT_EQ(table.Lookup(7).currentValue.GetExpression(0).AsString(15), L"y");
}

// ---------------------------------------------------------------------------------------
// Names

TEST(GetExpressionNameTest, AVariableOrAPairOfCoordinateVariablesGivesAName)
{
    struct Case
    {
        const char* name;
        SymExpression expression;
        const wchar_t* expected;  // "(kept)": the name is left as it was
    };
    const Case cases[] = {
        {"a variable", SymExpression(Var(L"r")), L"r"},
        {"P1x, P1y", SymExpression(SymPoint(Named(L"P", L"1x"), Named(L"P", L"1y"))), L"P_1"},
        {"Px, Py", SymExpression(SymPoint(Named(L"P", L"x"), Named(L"P", L"y"))), L"P"},
        {"a vector v2x, v2y", SymExpression(SymVector(Named(L"v", L"2x"), Named(L"v", L"2y"))), L"v_2"},
        {"Px, Qy", SymExpression(SymPoint(Named(L"P", L"x"), Named(L"Q", L"y"))), L"(kept)"},
        {"P1x, P2y", SymExpression(SymPoint(Named(L"P", L"1x"), Named(L"P", L"2y"))), L"(kept)"},
        {"Py, Px", SymExpression(SymPoint(Named(L"P", L"y"), Named(L"P", L"x"))), L"(kept)"},
        {"names without subscript", SymExpression(SymPoint(Var(L"a"), Var(L"b"))), L"(kept)"},
        {"a coordinate that is no variable", SymExpression(SymPoint(Named(L"P", L"x"), Int(2))), L"(kept)"},
        {"a sum", SymExpression(Var(L"x") + Int(1)), L"(kept)"},
        {"nothing", SymExpression(), L"(kept)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KRName name(std::wstring(L"(kept)"));
        GetExpressionName(c.expression, name);
        KRName expected = std::wstring(c.expected) == L"P_1" ? KRName(L"P", L"1")
                          : std::wstring(c.expected) == L"v_2" ? KRName(L"v", L"2")
                                                               : KRName(std::wstring(c.expected));
        EXPECT_TRUE(name == expected) << name.AsString();
    }
}

}  // namespace file_ktResultTest
