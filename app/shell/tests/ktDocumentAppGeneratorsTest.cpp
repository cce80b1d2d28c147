#include "app/shell/ktDocumentAppGenerators.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocAppGenerators.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace file_ktDocumentAppGeneratorsTest {

namespace
{
// The document's app entries answered by a recorder of what reached them.
struct RecordingDriver : ktDocAppGenerators
{
    std::wstring GenerateJavaApplet(ktDoc&) override { return L"applet"; }
    std::wstring GenerateMathematicaApp(ktDoc&) override { return L"mathematica"; }
    std::wstring GenerateHtmlApp(ktDoc&, int option, const std::wstring& optionText, int flag, std::wstring& head,
                                 std::wstring& tail) override
    {
        pageOption = option;
        pageOptionText = optionText;
        pageFlag = flag;
        head = L"head";
        tail = L"tail";
        return L"script";
    }
    std::wstring GenerateLuaApp(ktDoc&) override { return L"lua"; }

    int pageOption = -1;
    std::wstring pageOptionText;
    int pageFlag = -1;
};

struct RegisteredDriver
{
    RegisteredDriver()
    {
        RegisterDocAppGenerators(&driver);
        RegisterDocumentAppGenerators();
    }
    ~RegisteredDriver()
    {
        RegisterAppGenerators(nullptr);
        RegisterDocAppGenerators(nullptr);
    }
    RecordingDriver driver;
};
} // namespace

// The view's generators reach the document's entries: every text comes back, the page's
// choices arrive as the writer's page option, text and flag, and the entries mark the
// document modified but for Mathematica's.
TEST(DocumentAppGenerators, TheViewsGeneratorsForwardToTheDocumentsEntries)
{
    RegisteredDriver registered;
    ASSERT_TRUE(HasAppGenerators());
    ktAppGenerators& generators = GetAppGenerators();
    ktDoc document;

    document.Modify(false);
    EXPECT_EQ(generators.GenerateMathematicaApp(document), "mathematica");
    EXPECT_FALSE(document.IsModified());

    const struct
    {
        const char* name;
        std::function<wxString()> run;
        const char* text;
    } singles[] = {
        {"applet", [&] { return generators.GenerateJavaApplet(document); }, "applet"},
        {"lua", [&] { return generators.GenerateLuaApp(document); }, "lua"},
    };
    for (const auto& single : singles)
    {
        SCOPED_TRACE(single.name);
        document.Modify(false);
        EXPECT_EQ(single.run(), single.text);
        EXPECT_TRUE(document.IsModified());
    }

    document.Modify(false);
    wxString program, head, tail;
    generators.GenerateHtmlApp(document, true, "style.css", false, program, head, tail);
    EXPECT_EQ(program, "script");
    EXPECT_EQ(head, "head");
    EXPECT_EQ(tail, "tail");
    EXPECT_EQ(registered.driver.pageOption, 1);
    EXPECT_EQ(registered.driver.pageOptionText, L"style.css");
    EXPECT_EQ(registered.driver.pageFlag, 0);
    EXPECT_TRUE(document.IsModified());

    generators.GenerateHtmlApp(document, false, "", true, program, head, tail);
    EXPECT_EQ(registered.driver.pageOption, 0);
    EXPECT_EQ(registered.driver.pageFlag, 1);
}

// A figure with a slider is written as a working program for every target, so each is offered.
TEST(DocumentAppGenerators, EveryTargetIsOffered)
{
    RegisteredDriver registered;
    for (ktAppExportKind kind : {ktAppExportKind::JavaApplet, ktAppExportKind::Mathematica,
                                 ktAppExportKind::JavaScript, ktAppExportKind::Lua, ktAppExportKind::Widget})
        EXPECT_TRUE(GetAppGenerators().Offers(kind)) << static_cast<int>(kind);
}

} // namespace file_ktDocumentAppGeneratorsTest
