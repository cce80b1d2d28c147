#include "ui/toolkit/MenuTidying.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <string>

namespace file_MenuTidyingTest {

// A menu from a pattern: "-" a separator, any other letter an item of that label.
std::unique_ptr<wxMenu> MenuOf(const std::string& pattern)
{
    auto menu = std::make_unique<wxMenu>();
    for (char c : pattern)
        if (c == '-')
            menu->AppendSeparator();
        else
            menu->Append(wxID_ANY, wxString(c));
    return menu;
}

std::string PatternOf(const wxMenu& menu)
{
    std::string pattern;
    for (const wxMenuItem* item : menu.GetMenuItems())
        pattern += item->IsSeparator() ? std::string("-") : item->GetItemLabelText().utf8_string();
    return pattern;
}

TEST(MenuTidying, SeparatorsAreNeverDoubledNorLeftAtTheEnd)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"", ""},           {"a", "a"},         {"a-b", "a-b"},       {"a--b", "a-b"},   {"a---b", "a-b"},
        {"a-", "a"},        {"a---", "a"},      {"---", ""},         {"-a", "-a"},      {"--a--b-c--", "-a-b-c"},
    };
    for (const Case& test : cases)
    {
        std::unique_ptr<wxMenu> menu = MenuOf(test.before);
        TidyMenuSeparators(menu.get());
        EXPECT_EQ(PatternOf(*menu), test.after) << test.before;
    }
    TidyMenuSeparators(nullptr);
}

TEST(MenuTidying, AnItemIsRemovedFromWhicheverMenuHoldsIt)
{
    wxMenuBar bar;
    auto* file = new wxMenu;
    file->Append(101, "Open");
    auto* sub = new wxMenu;
    sub->Append(102, "Deep");
    file->AppendSubMenu(sub, "More");
    bar.Append(file, "File");

    EXPECT_TRUE(RemoveMenuItem(&bar, 102));
    EXPECT_EQ(bar.FindItem(102), nullptr);
    EXPECT_EQ(sub->GetMenuItemCount(), 0u);
    EXPECT_TRUE(RemoveMenuItem(&bar, 101));
    EXPECT_EQ(bar.FindItem(101), nullptr);
    EXPECT_FALSE(RemoveMenuItem(&bar, 101));
    EXPECT_FALSE(RemoveMenuItem(nullptr, 101));
}

} // namespace file_MenuTidyingTest
