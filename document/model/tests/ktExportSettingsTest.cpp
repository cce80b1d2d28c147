#include "document/model/ktAppletSettings.h"
#include "document/model/ktHtmlSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktExportSettingsTest
{
std::vector<wxString> Keys(const ktExportSettings::VariableMap& map)
{
    std::vector<wxString> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

s_region Region(double left, double right)
{
    s_region region(s_point(KRReal(left), KRReal(0.0)), s_point(KRReal(right), KRReal(1.0)));
    return region;
}

TEST(ExportSettings, ADefaultAppAsksForASquareScaledCanvasWithoutSimulation)
{
    const ktAppletSettings settings;
    EXPECT_EQ(settings.width, 350u);
    EXPECT_EQ(settings.height, 350u);
    EXPECT_TRUE(settings.autoScale);
    EXPECT_FALSE(settings.simWanted || settings.simStartStop || settings.simSpeed);
    EXPECT_TRUE(settings.title.empty() && settings.header.empty() && settings.footer.empty() && settings.name.empty());
    EXPECT_EQ(settings.view, nullptr);
    EXPECT_EQ(settings.bounds.set, 0);
    EXPECT_EQ(settings.canvasRegion.set, 0);
    EXPECT_EQ(settings.bounds.left.value, 0.0);

    const ktExportVariableSettings blank;
    EXPECT_EQ(blank.timerStyle, 0);
    EXPECT_EQ(blank.variableIndex, 0);
    EXPECT_EQ(blank.handleSize.value, 0.0);
    EXPECT_EQ(blank.point, nullptr);
    // A record of the export dialogs starts with the animation period and no variable.
    const ktExportVariableSettings made("r", "Radius", ktExportUIType::kSlider, true, false);
    EXPECT_EQ(made.timerStyle, ktExportTimerStyle::kAnimationPeriod);
    EXPECT_EQ(made.variableIndex, -1);
    EXPECT_EQ(made.secondVariableIndex, -1);
}

TEST(ExportSettings, ARecordOfATakenNameReplacesItWhole)
{
    ktAppletSettings settings;
    ktExportVariableSettings first("a", "First", ktExportUIType::kSlider, true, false);
    first.variableIndex = 3;
    settings.SetInputSettings(first);
    settings.SetInputSettings(ktExportVariableSettings("b", "Other", ktExportUIType::kTextBox, true, false));
    ktExportVariableSettings second("a", "Second", ktExportUIType::kTimer, false, true);
    second.timerStyle = ktExportTimerStyle::kHourByMinutes;
    settings.SetInputSettings(second);
    ASSERT_EQ(settings.inputs.size(), 2u);
    const ktExportVariableSettings& kept = settings.inputs.at("a");
    EXPECT_EQ(kept.label, "Second");
    EXPECT_EQ(kept.uiType, ktExportUIType::kTimer);
    EXPECT_FALSE(kept.shown);
    EXPECT_TRUE(kept.split);
    EXPECT_EQ(kept.timerStyle, ktExportTimerStyle::kHourByMinutes);
    EXPECT_EQ(kept.variableIndex, -1);
    EXPECT_TRUE(settings.outputs.empty()) << "inputs and outputs stay apart";
    settings.SetOutputSettings(ktExportVariableSettings("a", "Out", ktExportUIType::kPlainText, true, false));
    EXPECT_EQ(settings.outputs.at("a").label, "Out");
    EXPECT_EQ(settings.inputs.at("a").label, "Second");
}

TEST(ExportSettings, ClearingTheRecordsKeepsEverythingElse)
{
    ktAppletSettings settings;
    settings.name = "App";
    settings.outputFile = wxFileName("/tmp", "app.html");
    settings.title = "Title";
    settings.width = 500;
    settings.simWanted = true;
    settings.SetBounds(Region(1, 2));
    settings.SetInputSettings(ktExportVariableSettings("x", "", 1, true, false));
    settings.SetOutputSettings(ktExportVariableSettings("y", "", 11, true, false));
    ktExportSettings& base = settings;
    base.ClearVariableSettings();
    EXPECT_TRUE(settings.inputs.empty());
    EXPECT_TRUE(settings.outputs.empty());
    EXPECT_EQ(settings.name, "App");
    EXPECT_EQ(settings.outputFile.GetFullPath(), "/tmp/app.html");
    EXPECT_EQ(settings.title, "Title");
    EXPECT_EQ(settings.width, 500u);
    EXPECT_TRUE(settings.simWanted);
    EXPECT_EQ(settings.bounds.left.value, 1.0);
}

TEST(ExportSettings, NamesAreWalkedInTheirUtf16Order)
{
    ktHtmlSettings settings;
    for (const wchar_t* name : {L"b", L"a", L"B", L"\uFF21", L"\U0001D44E", L"ab"})
        settings.SetOutputSettings(ktExportVariableSettings(name, "", 11, true, false));
    EXPECT_EQ(Keys(settings.outputs),
              (std::vector<wxString>{L"B", L"a", L"ab", L"b", L"\U0001D44E", L"\uFF21"}));
}

TEST(ExportSettings, CopiesAreWholeAndIndependentAndSelfAssignmentChangesNothing)
{
    ktAppletSettings source;
    source.name = "Source";
    source.title = "T";
    source.header = "line\\nbreak";
    source.cssFile = wxFileName("/tmp", "a.css");
    source.autoScale = false;
    source.simSpeed = true;
    source.SetBounds(Region(-1, 1));
    source.SetSecondBounds(Region(10, 20));
    int anyObject = 0;
    ktExportVariableSettings record("p", "Point", ktExportUIType::kDraggableAlongCurve, true, false);
    record.point = reinterpret_cast<gobject*>(&anyObject);
    source.SetInputSettings(record);
    const auto* transform = reinterpret_cast<const ktViewTransform*>(&anyObject);
    source.view = transform;

    ktAppletSettings copy(source);
    ktAppletSettings assigned;
    assigned.SetInputSettings(ktExportVariableSettings("old", "", 1, true, false));
    assigned = source;
    for (const ktAppletSettings* settings : {&copy, &assigned})
    {
        EXPECT_EQ(settings->name, "Source");
        EXPECT_EQ(settings->header, "line\\nbreak");
        EXPECT_EQ(settings->cssFile.GetFullPath(), "/tmp/a.css");
        EXPECT_FALSE(settings->autoScale);
        EXPECT_TRUE(settings->simSpeed);
        EXPECT_EQ(settings->bounds.left.value, -1.0);
        EXPECT_EQ(settings->canvasRegion.left.value, 10.0);
        EXPECT_EQ(settings->view, transform) << "the view is copied as a pointer";
        EXPECT_EQ(Keys(settings->inputs), std::vector<wxString>{"p"}) << "old entries are gone";
        EXPECT_EQ(settings->inputs.at("p").point, record.point);
    }
    source.title = "Changed";
    source.SetInputSettings(ktExportVariableSettings("q", "", 1, true, false));
    EXPECT_EQ(copy.title, "T");
    EXPECT_EQ(copy.inputs.size(), 1u);

    ktAppletSettings& alias = assigned;
    assigned = alias;
    EXPECT_EQ(assigned.title, "T");
    EXPECT_EQ(assigned.inputs.size(), 1u);
    EXPECT_EQ(assigned.canvasRegion.left.value, 10.0);

    // Through the base, as the export dialogs hold a settings object.
    std::unique_ptr<ktExportSettings> held = std::make_unique<ktAppletSettings>(copy);
    held->ClearVariableSettings();
    EXPECT_TRUE(held->inputs.empty());
}

TEST(ExportSettings, BoundsSetBothRegionsAndSecondBoundsOnlyTheSecond)
{
    ktAppletSettings settings;
    settings.SetBounds(Region(1, 2));
    EXPECT_EQ(settings.bounds.right.value, 2.0);
    EXPECT_EQ(settings.canvasRegion.right.value, 2.0);
    settings.SetSecondBounds(Region(5, 6));
    EXPECT_EQ(settings.bounds.left.value, 1.0);
    EXPECT_EQ(settings.canvasRegion.left.value, 5.0);
}

TEST(ExportSettings, AViewIsHeldOnlyForTheScopeOfAnExport)
{
    ktAppletSettings settings;
    int anyView = 0;
    const auto* transform = reinterpret_cast<const ktViewTransform*>(&anyView);
    {
        const ktAppletViewScope scope(settings, transform);
        EXPECT_EQ(settings.view, transform);
    }
    EXPECT_EQ(settings.view, nullptr);
}
// A new page shows every form, in the order of their names' UTF-16 code units; a copy, held
// through the base or not, keeps the forms and the three texts apart from its source.
TEST(ExportSettings, ANewPageShowsEveryFormInNameOrderAndCopiesKeepTheirTexts)
{
    const std::vector<wxString> order{"Derive", "Maple", "MathML", "Mathematica", "Maxima", "Mupad", "TI-Nspire", "text"};
    EXPECT_EQ(GetAvailableOutputForms(), order);
    ktHtmlSettings source;
    std::vector<wxString> forms;
    for (const auto& [form, shown] : source.outputForms)
    {
        forms.push_back(form);
        EXPECT_TRUE(shown) << form;
    }
    EXPECT_EQ(forms, order);
    EXPECT_TRUE(source.GetTitle().empty() && source.GetHeader().empty() && source.GetFooter().empty());

    source.title = "T";
    source.header = "a\\nb";
    source.footer = "<i>f</i>";
    source.outputForms["Maple"] = false;
    source.SetOutputSettings(ktExportVariableSettings("d", "Dist", 0, true, false));
    const std::unique_ptr<ktExportSettings> held = std::make_unique<ktHtmlSettings>(source);
    source.outputForms["Maple"] = true;
    source.title = "changed";
    const auto& copy = static_cast<const ktHtmlSettings&>(*held);
    EXPECT_EQ(copy.GetTitle(), "T");
    EXPECT_EQ(copy.GetHeader(), "a\\nb");
    EXPECT_EQ(copy.GetFooter(), "<i>f</i>");
    EXPECT_FALSE(copy.outputForms.at("Maple"));
    EXPECT_EQ(copy.outputForms.size(), order.size());
    EXPECT_EQ(Keys(copy.outputs), std::vector<wxString>{"d"});
}
} // namespace file_ktExportSettingsTest
