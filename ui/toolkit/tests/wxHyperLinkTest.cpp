#include "ui/toolkit/wxHyperLink.h"

#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_arc.h>
#include <wx/html/htmlwin.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace file_wxHyperLinkTest {

namespace
{
// Records what would have left the program.
class RecordingLauncher : public wxDesktopLauncher
{
public:
    RecordingLauncher() : previous_(SetDesktopLauncher(this)) {}
    ~RecordingLauncher() override { SetDesktopLauncher(previous_); }
    void OpenInBrowser(const wxString& url) override { browser.push_back(url); }
    void OpenWithDesktop(const wxString& address) override { desktop.push_back(address); }
    std::vector<wxString> browser;
    std::vector<wxString> desktop;

private:
    wxDesktopLauncher* previous_;
};

TEST(HyperLink, AddressesReachTheDesktopByScheme)
{
    struct Case
    {
        const char* address;
        bool browser, desktop;
    };
    const Case cases[] = {{"http://example.org/a b", true, false},
                          {"ftp://example.org/file", true, false},
                          {"mailto:someone@example.org?subject=x'; rm -rf ~", false, true},
                          {"https://example.org/", false, false},
                          {"file:///etc/passwd", false, false},
                          {"readme.txt", false, false},
                          {"", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        RecordingLauncher launcher;
        wxHyperLink::OpenURL(c.address);
        EXPECT_EQ(launcher.browser.size(), c.browser ? 1u : 0u);
        EXPECT_EQ(launcher.desktop.size(), c.desktop ? 1u : 0u);
        if (c.browser)
        {
            EXPECT_EQ(launcher.browser[0], c.address);
        }
        if (c.desktop)
        {
            EXPECT_EQ(launcher.desktop[0], c.address);
        }
    }
}

class HyperLinkControl : public testing::Test
{
protected:
    HyperLinkControl() : frame_(new wxFrame(nullptr, wxID_ANY, "links"))
    {
        link_ = new wxHyperLink(frame_, wxID_ANY, "mailto:team@example.org");
        frame_->Show();
    }
    ~HyperLinkControl() override { frame_->Destroy(); }

    void Send(wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(link_);
        link_->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame_;
    wxHyperLink* link_;
};

TEST_F(HyperLinkControl, ALinkWithoutAddressOpensItsLabelAndStaysVisited)
{
    EXPECT_EQ(link_->GetForegroundColour(), wxColour("BLUE"));
    EXPECT_TRUE(link_->GetFont().GetUnderlined());
    EXPECT_GT(link_->GetBestSize().x, 0);
    Send(wxEVT_ENTER_WINDOW);
    EXPECT_EQ(link_->GetForegroundColour(), wxColour("RED"));
    Send(wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(link_->GetForegroundColour(), wxColour("BLUE"));

    RecordingLauncher launcher;
    Send(wxEVT_ENTER_WINDOW);
    Send(wxEVT_LEFT_DOWN);
    EXPECT_TRUE(link_->IsVisited());
    ASSERT_EQ(launcher.desktop.size(), 1u);
    EXPECT_EQ(launcher.desktop[0], "mailto:team@example.org");
    Send(wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(link_->GetForegroundColour(), wxColour("PURPLE"));

    link_->SetURL("http://example.org/");
    Send(wxEVT_LEFT_DCLICK);
    ASSERT_EQ(launcher.browser.size(), 1u);
    EXPECT_EQ(launcher.browser[0], "http://example.org/");
}

TEST(HyperlinkFSHandler, CanOpenPlainHttpOnly)
{
    wxHyperlinkFSHandler handler;
    struct Case
    {
        const char* location;
        bool open;
    };
    const Case cases[] = {{"http:host/path#a", true},
                          {"http://host/path", true},
                          {"http://host", true},
                          {"https://host/path", false},
                          {"HTTP://host/path", false},
                          {"ftp://host/path", false},
                          {"file:///etc/passwd", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(handler.CanOpen(c.location), c.open);
    }
}

// A help folder holding a page, and a secret file beside it.
class HelpLinks : public testing::Test
{
protected:
    HelpLinks()
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plimsy-help-" + std::to_string(wxGetProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "help" / "sub");
        std::ofstream(folder_ / "help" / "page.htm") << "<html><body>Help page</body></html>";
        std::ofstream(folder_ / "help" / "sub" / "inner.htm") << "<html><body>Inner page</body></html>";
        std::ofstream(folder_ / "secret.htm") << "<html><body>Secret</body></html>";
        root_ = wxString::FromUTF8((folder_ / "help").string()) + "/";
        handler_ = new wxHyperlinkFSHandler(root_);
        wxFileSystem::AddHandler(handler_);
    }
    ~HelpLinks() override
    {
        delete wxFileSystem::RemoveHandler(handler_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Through the toolkit's file system, or given to the handler as it is.
    wxString Read(const wxString& location, bool direct = false)
    {
        wxFileSystem fs;
        std::unique_ptr<wxFSFile> file(direct ? handler_->OpenFile(fs, location) : fs.OpenFile(location));
        if (!file)
            return "(none)";
        wxString text;
        wxTextInputStream in(*file->GetStream());
        while (!file->GetStream()->Eof())
            text += in.ReadLine();
        return text;
    }

    std::filesystem::path folder_;
    wxString root_;
    wxHyperlinkFSHandler* handler_;
    RecordingLauncher launcher_;
};

TEST_F(HelpLinks, AFollowedWebLinkOpensTheBrowserAndShowsANote)
{
    const wxString text = Read("http://example.org/news");
    EXPECT_TRUE(text.Contains("was opened in your default browser")) << text;
    ASSERT_EQ(launcher_.browser.size(), 1u);
    EXPECT_EQ(launcher_.browser[0], "http://example.org/news");
}

TEST_F(HelpLinks, AQueryShowsAPageOfTheHelp)
{
    EXPECT_TRUE(Read("http://example.org/?page.htm").Contains("Help page"));
    EXPECT_TRUE(Read("http://example.org/?sub%2Finner.htm").Contains("Inner page"));
    EXPECT_TRUE(Read("http://example.org/?" + root_ + "page.htm").Contains("Help page"));
    // An anchor that stays inside the help leaves the page as it is.
    EXPECT_TRUE(Read("http://example.org/?page.htm%23part").Contains("Help page"));
    EXPECT_TRUE(Read("http://example.org/?sub%2Finner.htm%23a/b").Contains("Inner page"));
}

TEST_F(HelpLinks, HostileQueriesOpenNothingOutsideTheHelp)
{
    const wxString secret = wxString::FromUTF8((folder_ / "secret.htm").string());
    const wxString queries[] = {"../secret.htm",
                                "..%2Fsecret.htm",
                                "sub/../../secret.htm",
                                "%252e%252e%252fsecret.htm",
                                secret,
                                "file:" + secret,
                                "file://" + secret,
                                "other.zip#zip:page.htm",
                                root_ + "../secret.htm",
                                "./../secret.htm",
                                "page.htm%0A..%2F..%2Fsecret.htm",
                                // An anchor's steps climb as well once the toolkit joins them.
                                "x?a%23/../../secret.htm",
                                "a%23/../../secret.htm",
                                "page.htm%23/../../secret.htm",
                                "sub/inner.htm%23/./../../../secret.htm"};
    for (const wxString& query : queries)
    {
        SCOPED_TRACE(query.utf8_string());
        const wxString text = Read("http://example.org/?" + query);
        EXPECT_FALSE(text.Contains("Secret"));
        EXPECT_FALSE(text.Contains("Help page"));
        // Another archive's part of the location never reaches the handler at all.
        if (!query.Contains("#zip:"))
        {
            EXPECT_TRUE(text.Contains("was opened in your default browser")) << text;
        }
    }
    // Links whose steps the toolkit would fold in the address itself, given to the handler
    // as they come.
    const struct
    {
        wxString query;
        const char* shown;
    } direct[] = {
        {"a%23/../../../../../../../../../../../../../../.." + secret, "was opened in your default browser"},
        {"a%23/../../secret.htm", "was opened in your default browser"},
        // Folded as steps, this names help/secret.htm, which is opened as such: there is none.
        {"a%23b../../secret.htm", "(none)"},
    };
    for (const auto& c : direct)
    {
        SCOPED_TRACE(c.query.utf8_string());
        const wxString text = Read("http://example.org/?" + c.query, true);
        EXPECT_FALSE(text.Contains("Secret"));
        EXPECT_TRUE(text.Contains(c.shown)) << text;
    }
}

TEST_F(HelpLinks, AnArchiveRootKeepsItsPagesAndNothingElse)
{
    static bool archivesRead = false;
    if (!archivesRead && !wxFileSystem::HasHandlerForPath("x.zip#zip:y"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    archivesRead = true;
    const wxString zip = wxString::FromUTF8((folder_ / "help.zip").string());
    {
        wxFFileOutputStream file(zip);
        wxZipOutputStream archive(file);
        archive.PutNextEntry("page.htm");
        const std::string page = "<html><body>Archived page</body></html>";
        archive.Write(page.data(), page.size());
    }
    wxHyperlinkFSHandler* archived = new wxHyperlinkFSHandler(zip + "#zip:");
    wxFileSystem::RemoveHandler(handler_);
    wxFileSystem::AddHandler(archived);
    EXPECT_TRUE(Read("http://example.org/?page.htm").Contains("Archived page"));
    EXPECT_TRUE(Read("http://example.org/?page.htm%23part").Contains("Archived page"));
    for (const char* query : {"a%23/../../secret.htm", "a%23/../../../secret.htm"})
    {
        SCOPED_TRACE(query);
        wxFileSystem fs;
        std::unique_ptr<wxFSFile> file(archived->OpenFile(fs, wxString("http://example.org/?") + query));
        ASSERT_TRUE(file);
        wxTextInputStream in(*file->GetStream());
        const wxString text = in.ReadLine();
        EXPECT_FALSE(text.Contains("Secret"));
        EXPECT_TRUE(text.Contains("was opened in your default browser")) << text;
    }
    delete wxFileSystem::RemoveHandler(archived);
    wxFileSystem::AddHandler(handler_);
}

TEST_F(HelpLinks, TheHelpWindowShowsTheNoteOfAFollowedLink)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "help");
    auto* html = new wxHtmlWindow(frame);
    frame->Show();
    ASSERT_TRUE(html->LoadPage("http://example.org/<b>?page.htm"));
    EXPECT_TRUE(html->ToText().Contains("Help page")) << html->ToText();
    ASSERT_TRUE(html->LoadPage("http://example.org/download"));
    EXPECT_TRUE(html->ToText().Contains("was opened in your default browser"));
    frame->Destroy();
}
} // namespace

}  // namespace file_wxHyperLinkTest
