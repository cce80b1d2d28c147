#include "DisplayTesting.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktEvaluationDefaults.h"
#include "document/testing/DisplayDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace file_ktDisplayPropertiesTest {

namespace
{
std::vector<wxDash> Dashes(const wxPen& pen)
{
    wxDash* dashes = nullptr;
    const int count = pen.GetDashes(&dashes);
    return std::vector<wxDash>(dashes, dashes + count);
}

// Every property a record claims for its kind (index = kind) reads as expected once the
// default table is gone: a claimed property is the record's own.
void ExpectClaimsWithoutTheTable(const std::vector<ktDisplayProperties>& records, const std::vector<wxString>& expected)
{
    FreeDefaultDisplayProperties();
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Describe(records[kind], kind, GetDisplayPropertyMask(kind)), expected[kind]);
    }
}

TEST(DisplayProperties, RecordValueOverDefaultOverConstant)
{
    ktDisplayProperties record;
    EXPECT_EQ(record.GetLineWidth(DisplayKind::Line), 1) << "no table: the constant";
    {
        ScopedDefaultTable table;
        EXPECT_EQ(record.GetLineWidth(DisplayKind::Line), 2) << "the kind's default";
        EXPECT_EQ(record.GetLineWidth(DisplayKind::Point), 1);
        EXPECT_EQ(record.GetLineWidth(99), 1) << "a kind outside the table: the constant";
        record.SetLineWidth(5);
        for (ktDisplayKind kind = -1; kind <= kDisplayKindCount; ++kind)
            EXPECT_EQ(record.GetLineWidth(kind), 5) << "kind " << kind;
    }
    EXPECT_EQ(record.GetLineWidth(DisplayKind::Line), 5);
}

TEST(DisplayProperties, CheckedSettersDropWhatTheyCannotUse)
{
    ScopedDefaultTable table;
    struct Case
    {
        const char* name;
        void (ktDisplayProperties::*set)(int);
        int (ktDisplayProperties::*get)(ktDisplayKind) const;
        ktPropertyMask flag;
        int value;
        bool kept;
    };
    using P = ktDisplayProperties;
    const Case cases[] = {
        {"transparency 101", &P::SetTransparency, &P::GetTransparency, DisplayFlag::Transparency, 101, false},
        {"transparency -1", &P::SetTransparency, &P::GetTransparency, DisplayFlag::Transparency, -1, false},
        {"transparency 100", &P::SetTransparency, &P::GetTransparency, DisplayFlag::Transparency, 100, true},
        {"transparency 0", &P::SetTransparency, &P::GetTransparency, DisplayFlag::Transparency, 0, true},
        {"degrees 359", &P::SetAngleDegrees, &P::GetAngleDegrees, DisplayFlag::AngleDegrees, 359, true},
        {"degrees -359", &P::SetAngleDegrees, &P::GetAngleDegrees, DisplayFlag::AngleDegrees, -359, true},
        {"degrees 360", &P::SetAngleDegrees, &P::GetAngleDegrees, DisplayFlag::AngleDegrees, 360, false},
        {"degrees -360", &P::SetAngleDegrees, &P::GetAngleDegrees, DisplayFlag::AngleDegrees, -360, false},
        {"complexity 1", &P::SetIntVarComplexity, &P::GetIntVarComplexity, DisplayFlag::IntVarComplexity, 1, false},
        {"complexity 2", &P::SetIntVarComplexity, &P::GetIntVarComplexity, DisplayFlag::IntVarComplexity, 2, true},
        {"complexity 100", &P::SetIntVarComplexity, &P::GetIntVarComplexity, DisplayFlag::IntVarComplexity, 100,
         true},
        {"complexity 101", &P::SetIntVarComplexity, &P::GetIntVarComplexity, DisplayFlag::IntVarComplexity, 101,
         false},
        {"line width -1", &P::SetLineWidth, &P::GetLineWidth, DisplayFlag::LineWidth, -1, false},
        {"line width 0", &P::SetLineWidth, &P::GetLineWidth, DisplayFlag::LineWidth, 0, true},
        {"point size -3", &P::SetPointSize, &P::GetPointSize, DisplayFlag::PointSize, -3, false},
        {"line style 99", &P::SetLineStyle, &P::GetLineStyle, DisplayFlag::LineStyle, 99, false},
        {"line style 4095", &P::SetLineStyle, &P::GetLineStyle, DisplayFlag::LineStyle, 4095, false},
        {"line style 116", &P::SetLineStyle, &P::GetLineStyle, DisplayFlag::LineStyle, 116, true},
        {"fill style 101", &P::SetFillStyle, &P::GetFillStyle, DisplayFlag::FillStyle, 101, false},
        {"fill style 111", &P::SetFillStyle, &P::GetFillStyle, DisplayFlag::FillStyle, 111, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (ktDisplayKind kind : {DisplayKind::Polygon, DisplayKind::Circle, DisplayKind::Picture})
        {
            ktDisplayProperties record;
            const int before = (record.*c.get)(kind);
            (record.*c.set)(c.value);
            EXPECT_EQ(record.IsSet(c.flag), c.kept);
            EXPECT_EQ((record.*c.get)(kind), c.kept ? c.value : before) << "kind " << kind;
        }
    }
}

TEST(DisplayProperties, UnsetColoursAndFontsAreIgnored)
{
    ktDisplayProperties record;
    record.SetLineColour(wxColour());
    record.SetFillColour(wxColour());
    record.SetPointColour(wxColour());
    record.SetTextColour(wxColour());
    record.SetTextFont(wxNullFont);
    EXPECT_EQ(record.GetMask(), 0u);
    EXPECT_EQ(ColourText(record.GetLineColour(DisplayKind::Line)), "(0, 0, 0, 255)");
    EXPECT_EQ(ColourText(record.GetFillColour(DisplayKind::Polygon)), "(255, 255, 255, 255)");
    EXPECT_EQ(FontText(record.GetTextFont(DisplayKind::Text)), FontText(DefaultDisplayFont()));
}

TEST(DisplayProperties, TransparencyAndAlpha)
{
    const struct
    {
        int transparency;
        int alpha;
    } cases[] = {{0, 255}, {40, 153}, {100, 0}, {50, 127}, {1, 252}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.transparency);
        EXPECT_EQ(TransparencyToAlpha(c.transparency), c.alpha);
    }
    EXPECT_EQ(AlphaToTransparency(153), 40);
    EXPECT_EQ(AlphaToTransparency(255), 0);
    EXPECT_EQ(AlphaToTransparency(0), 100);

    ktDisplayProperties record;
    record.SetFillColour(wxColour(10, 20, 30));
    record.SetTransparency(100);
    const wxBrush brush = record.CreateBrush(DisplayKind::Polygon);
    EXPECT_EQ(ColourText(brush.GetColour()), "(10, 20, 30, 0)");
    EXPECT_EQ(brush.GetStyle(), wxBRUSHSTYLE_SOLID);
    record.SetTransparency(40);
    record.SetFillStyle(wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(record.CreateBrush(DisplayKind::Polygon).GetColour().Alpha(), 153);
    EXPECT_EQ(record.CreateBrush(DisplayKind::Polygon).GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
}

TEST(DisplayProperties, ThePointPenAndBrushAreSolidInThePointColourWhateverTheLineSettings)
{
    ktDisplayProperties record;
    record.SetPointColour(wxColour(200, 10, 20));
    record.SetLineColour(wxColour(1, 2, 3));
    record.SetLineWidth(7);
    record.SetLineStyle(wxPENSTYLE_DOT);
    const wxPen pen = record.CreatePointPen(DisplayKind::Point);
    EXPECT_EQ(ColourText(pen.GetColour()), ColourText(wxColour(200, 10, 20)));
    EXPECT_EQ(pen.GetWidth(), 2);
    EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_SOLID);
    const wxBrush brush = record.CreatePointBrush(DisplayKind::Point);
    EXPECT_EQ(ColourText(brush.GetColour()), ColourText(wxColour(200, 10, 20)));
    EXPECT_EQ(brush.GetStyle(), wxBRUSHSTYLE_SOLID);
}

TEST(DisplayProperties, NumberFormat)
{
    const struct
    {
        int digits;
        int precisionType;
        int format;
    } cases[] = {{4, 0, 4}, {4, 1, 0x24}, {8, 1, 0x28}, {0, 1, 0x20}, {31, 0, 31}, {40, 1, 0x28}, {4, 2, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.digits << " digits, type " << c.precisionType);
        ktDisplayProperties record;
        record.SetDecimalDigits(c.digits);
        record.SetPrecisionType(c.precisionType);
        EXPECT_EQ(record.GetNumberFormat(DisplayKind::Math), c.format);
    }
    ktDisplayProperties fresh;
    EXPECT_EQ(fresh.GetNumberFormat(DisplayKind::Math), 0x28) << "constants: 8 digits, decimal places";
    ScopedDefaultTable table;
    EXPECT_EQ(fresh.GetNumberFormat(DisplayKind::Math), 8) << "defaults: 8 significant figures";
}

TEST(DisplayProperties, PensFollowTheLineStyle)
{
    const struct
    {
        int style;
        wxPenStyle penStyle;
        std::vector<wxDash> dashes;
    } cases[] = {
        {100, wxPENSTYLE_SOLID, {}},
        {101, wxPENSTYLE_USER_DASH, {3, 3}},
        {102, wxPENSTYLE_USER_DASH, {18, 7}},
        {103, wxPENSTYLE_USER_DASH, {10, 3}},
        {104, wxPENSTYLE_USER_DASH, {10, 7, 3, 7}},
        {106, wxPENSTYLE_TRANSPARENT, {}},
        {111, wxPENSTYLE_BDIAGONAL_HATCH, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        ktDisplayProperties record;
        record.SetLineColour(wxColour(1, 2, 3));
        record.SetLineWidth(4);
        record.SetLineStyle(c.style);
        const wxPen pen = record.CreatePen(DisplayKind::Line);
        EXPECT_EQ(pen.GetStyle(), c.penStyle);
        EXPECT_EQ(Dashes(pen), c.dashes);
        EXPECT_EQ(pen.GetWidth(), 4);
        EXPECT_EQ(ColourText(pen.GetColour()), "(1, 2, 3, 255)");
        EXPECT_EQ(record.GetLineStyle(DisplayKind::Line), c.style);
    }
}

TEST(DisplayProperties, PropertyIds)
{
    EXPECT_EQ(MakePropertyId(3, ktPropertyMask{1} << 4), "03.00000000010");
    EXPECT_EQ(MakePropertyId(36, DisplayFlag::AllBits), "36.fffffffffff");
    EXPECT_EQ(MakePropertyId(0, DisplayFlag::PrecisionType), "00.00100000000");
    EXPECT_EQ(MakePropertyId(11, DisplayFlag::LineGroup, "Width"), "11.0000000001c.Width");
}

TEST(DisplayProperties, ApplicableProperties)
{
    EXPECT_EQ(GetDisplayPropertyMask(DisplayKind::Table), DisplayFlag::TableProperties);
    EXPECT_EQ(GetDisplayPropertyMask(DisplayKind::Plots), DisplayFlag::PlotProperties);
    EXPECT_EQ(GetDisplayPropertyMask(DisplayKind::Math), DisplayFlag::MathGroup);
    EXPECT_EQ(GetDisplayPropertyMask(DisplayKind::Point), DisplayFlag::PointColour | DisplayFlag::PointSize |
                                                               DisplayFlag::VisibleCondition);
    EXPECT_EQ(GetDisplayPropertyMask(DisplayKind::Background), DisplayFlag::FillColour | DisplayFlag::Transparency);
    for (ktDisplayKind kind : {17, 24, -1, 37})
        EXPECT_EQ(GetDisplayPropertyMask(kind), 0u) << "kind " << kind;
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        EXPECT_EQ(GetDisplayPropertyMask(kind) & ~DisplayFlag::AllRecordFlags, 0u) << "kind " << kind;
}

TEST(DisplayProperties, ResolvedCopyHoldsExactlyTheKindsProperties)
{
    ScopedDefaultTable table;
    const ktDisplayProperties source = UnusualRecord();
    EXPECT_EQ(ktDisplayProperties(source, DisplayKind::Table).GetMask(), DisplayFlag::TableProperties);
    EXPECT_EQ(ktDisplayProperties(source, DisplayKind::Unused17).GetMask(), 0u);
    EXPECT_EQ(ktDisplayProperties(source, DisplayKind::SystemVariable).GetMask(), 0u);
    EXPECT_EQ(ktDisplayProperties(source, DisplayKind::Math).GetPrecisionType(DisplayKind::Math), 0)
        << "the source's precision type, not the constant 1";

    // Every property the copy claims holds the source's value, also once the table is gone.
    std::vector<ktDisplayProperties> copies;
    std::vector<wxString> expected;
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
    {
        copies.emplace_back(source, kind);
        EXPECT_EQ(copies.back().GetMask(), GetDisplayPropertyMask(kind));
        expected.push_back(Describe(source, kind, GetDisplayPropertyMask(kind)));
    }
    ExpectClaimsWithoutTheTable(copies, expected);
}

TEST(DisplayProperties, ResetToDefaultsAssignsEveryClaimedProperty)
{
    ScopedDefaultTable table;
    const ktDisplayProperties unusual = UnusualRecord();
    std::vector<ktDisplayProperties> records(kDisplayKindCount);
    std::vector<wxString> expected;
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
    {
        *GetDefaultDisplayProperties(kind) = unusual;
        records[kind].SetLineWidth(30);
        records[kind].ResetToDefaults(kind);
        EXPECT_EQ(records[kind].GetMask(), GetDisplayPropertyMask(kind));
        expected.push_back(Describe(unusual, kind, GetDisplayPropertyMask(kind)));
    }
    ExpectClaimsWithoutTheTable(records, expected);
}

TEST(DisplayProperties, StoreAsDefaultsStylesTheKind)
{
    ScopedDefaultTable table;
    ktDisplayProperties style;
    style.SetLineColour(wxColour(9, 9, 9));
    style.SetTransparency(70);
    style.StoreAsDefaults(DisplayKind::Circle);
    ktDisplayProperties item;
    EXPECT_EQ(ColourText(item.GetLineColour(DisplayKind::Circle)), "(9, 9, 9, 255)");
    EXPECT_EQ(item.GetTransparency(DisplayKind::Circle), 70);
    EXPECT_EQ(item.GetLineWidth(DisplayKind::Circle), 2) << "the kind's own default, stored back";
    EXPECT_EQ(item.GetTransparency(DisplayKind::Polygon), 40) << "other kinds keep theirs";
}

TEST(DisplayProperties, TablePropertiesAndSmartboardAreSeparateFlags)
{
    ktDisplayProperties record;
    record.SetTableProperties(ktTableProperties());
    EXPECT_TRUE(record.IsSet(DisplayFlag::TableProperties));
    EXPECT_FALSE(record.IsSet(DisplayFlag::Smartboard));
    ktDisplayProperties other;
    other.SetSmartboard(true);
    EXPECT_TRUE(other.IsSet(DisplayFlag::Smartboard));
    EXPECT_FALSE(other.IsSet(DisplayFlag::TableProperties));
}

TEST(DisplayProperties, CopiesAndMask)
{
    ktDisplayProperties record = UnusualRecord();
    ktDisplayProperties copy;
    copy = record;
    EXPECT_EQ(copy.GetMask(), record.GetMask());
    EXPECT_EQ(Describe(copy, 5), Describe(record, 5));
    copy.ClearMask();
    EXPECT_EQ(copy.GetMask(), 0u);
    EXPECT_EQ(copy.GetLineWidth(DisplayKind::Line), 1);
    EXPECT_TRUE(record.IsSet(DisplayFlag::LineWidth | DisplayFlag::AxisUnits));
    EXPECT_FALSE(copy.IsSet(DisplayFlag::AllBits));
}

TEST(DisplayProperties, Comparisons)
{
    ScopedDefaultTable table;
    ktDisplayProperties a, b;
    EXPECT_FALSE(a.LineEquationStyleDiffers(b));
    EXPECT_FALSE(a.TransparencyDiffers(b));
    b.SetLineEquationStyle(1);
    EXPECT_TRUE(a.LineEquationStyleDiffers(b));
    b.SetTransparency(40);
    EXPECT_FALSE(a.TransparencyDiffers(b)) << "kind 21's default is 40 too";
    b.SetTransparency(41);
    EXPECT_TRUE(a.TransparencyDiffers(b));
}

TEST(DisplayProperties, ConditionsAreKeptInRadians)
{
    ktDisplayProperties record;
    ASSERT_TRUE(record.SetVisibleCondition("sin(x)>0.4", 1));
    const wxString stored = record.GetVisibleCondition(DisplayKind::Point, 0);
    EXPECT_NE(stored, "sin(x)>0.4");
    EXPECT_NE(stored.Find(L"\u03c0"), wxNOT_FOUND) << stored;
    EXPECT_EQ(record.GetVisibleCondition(DisplayKind::Point, 1), "sin(x)>0.4");
    // What the getter gives in degrees stores the same condition again.
    ktDisplayProperties again;
    ASSERT_TRUE(again.SetVisibleCondition(record.GetVisibleCondition(DisplayKind::Point, 1), 1));
    EXPECT_EQ(again.GetVisibleCondition(DisplayKind::Point, 0), stored);
    // A condition typed in radians reads back in degrees, and what it reads back as stores it
    // again.
    ASSERT_TRUE(again.SetVisibleCondition("cos(x)<0.5", 0));
    const wxString degrees = again.GetVisibleCondition(DisplayKind::Point, 1);
    EXPECT_NE(degrees.Find("180"), wxNOT_FOUND) << degrees;
    ASSERT_TRUE(again.SetVisibleCondition(degrees, 1));
    EXPECT_EQ(again.GetVisibleCondition(DisplayKind::Point, 0), "cos(x)<0.5");

    ASSERT_TRUE(record.SetVisibleCondition("sin(x)>0", 0));
    EXPECT_EQ(record.GetVisibleCondition(DisplayKind::Point, 0), "sin(x)>0");

    ASSERT_TRUE(record.SetVisibleCondition("", 1));
    EXPECT_TRUE(record.IsSet(DisplayFlag::VisibleCondition));
    EXPECT_EQ(record.GetVisibleCondition(DisplayKind::Point, 1), "");
}

TEST(DisplayProperties, MalformedConditionsChangeNothing)
{
    const char* refused[] = {"1},{0, y<0", "x+", "x+1", "{x>0, 1}", ")", "x>0 \r", "piecewise({1, x>0})"};
    for (const char* text : refused)
    {
        SCOPED_TRACE(text);
        for (int mode : {0, 1})
        {
            ktDisplayProperties fresh;
            EXPECT_FALSE(fresh.SetVisibleCondition(text, mode));
            EXPECT_FALSE(fresh.IsSet(DisplayFlag::VisibleCondition));
            ktDisplayProperties held;
            ASSERT_TRUE(held.SetVisibleCondition("x>2", 0));
            EXPECT_FALSE(held.SetVisibleCondition(text, mode));
            EXPECT_EQ(held.GetVisibleCondition(0, 0), "x>2");
        }
    }
    ktDisplayProperties unknownMode;
    EXPECT_FALSE(unknownMode.SetVisibleCondition("x>0", 2));
    EXPECT_FALSE(unknownMode.IsSet(DisplayFlag::VisibleCondition));
    for (const char* text : {"x>0", "x<=y", "x>0 and y<0", "a=b"})
    {
        SCOPED_TRACE(text);
        ktDisplayProperties record;
        EXPECT_TRUE(record.SetVisibleCondition(text, 0));
    }
}

TEST(DisplayProperties, TheSyntaxErrorGoesThroughTheNotifier)
{
    RecordingNotifier notifier;
    ShowConditionSyntaxError();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].message, "There was a syntax error with your input.");
    EXPECT_EQ(notifier.messages[0].caption, "Input Error");
    EXPECT_EQ(notifier.messages[0].style, wxOK | wxCANCEL | wxICON_ERROR);
}

TEST(DisplayProperties, DefaultAngleModeAndTheEvaluationHook)
{
    EXPECT_EQ(GetDefaultAngleMode(), 0) << "no table: radians";
    EXPECT_EQ(GetDefaultIntermediateComplexity(), 15);
    EXPECT_FALSE(DefaultShowsDegrees());
    {
        ScopedDefaultTable table;
        EXPECT_EQ(GetDefaultAngleMode(), 1);
        EXPECT_TRUE(DefaultShowsDegrees());
        ktDisplayProperties::SetDefaultAngleMode(0, DisplayKind::Math);
        EXPECT_EQ(GetDefaultAngleMode(), 0);
        EXPECT_FALSE(DefaultShowsDegrees());
        ktDisplayProperties::SetDefaultIntVarComplexity(40, DisplayKind::Math);
        EXPECT_EQ(GetDefaultIntermediateComplexity(), 40);
    }
    EXPECT_EQ(GetDefaultIntermediateComplexity(), 15);
    EXPECT_EQ(GetDefaultAngleMode(), 0);
}

TEST(DisplayProperties, ForceSwitch)
{
    EXPECT_FALSE(IsForcingDisplayProperties());
    SetForceDisplayProperties(true);
    EXPECT_TRUE(IsForcingDisplayProperties());
    SetForceDisplayProperties(false);
    EXPECT_FALSE(IsForcingDisplayProperties());
}

TEST(DisplayProperties, PlotLayers)
{
    ktPlotProperties plot;
    plot.SetLayerColour(9, wxColour(1, 1, 1), 3, 101);
    plot.SetLayerColour(10, wxColour(2, 2, 2), 4, 102);
    plot.SetLayerColour(-1, wxColour(2, 2, 2), 4, 102);
    EXPECT_EQ(plot.GetLayerLineStyle(9), 101);
    EXPECT_EQ(plot.GetLayerLineThickness(9), 3);
    EXPECT_EQ(ColourText(plot.GetLayerColour(9)), "(1, 1, 1, 255)");
    EXPECT_EQ(plot.GetLayerLineStyle(10), 100);
    // Past the ten layers: a solid pen 2 wide of no colour.
    EXPECT_EQ(plot.GetLayerLineThickness(10), 2);
    EXPECT_FALSE(plot.GetLayerColour(10).IsOk());
    EXPECT_TRUE(plot == [] {
        ktPlotProperties expected;
        expected.SetLayerColour(9, wxColour(1, 1, 1), 3, 101);
        return expected;
    }());
}
} // namespace

}  // namespace file_ktDisplayPropertiesTest
