// The update check as a user meets it: the program asks a service that the test runs on
// 127.0.0.1 (plain HTTP on the loopback host, HTTPS with a certificate authority made for the
// test), answers its dialogs as a user would, and looks at what is left on disk and in the
// settings. Digests are computed here with nettle directly, not with the program's helper.
#include <gtest/gtest.h>

#include "app/shell/ktUpdateChecker.h"
#include "app/shell/ktUpdateDownloader.h"
#include "app/testing/LoopbackTlsServer.h"
#include "ui/testing/LocalHttpServer.h"
#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ktCustomDialog.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <nettle/md5.h>

#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace file_UpdateCheckTest {

namespace fs = std::filesystem;

const std::string kCheckRequest = "/updates/checkForUpdates.php?major=3&minor=0&build=44&platform=1";

std::string Md5Hex(const std::string& bytes)
{
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, MD5_DIGEST_SIZE, digest);
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest)
    {
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

// Bytes that are not all alike, so a shifted or truncated copy has another digest.
std::string FileBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes)
    {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string ReplyXml(const std::string& attributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ktupdate_result " + attributes + "/>\n";
}

// The update service: a fixed raw reply per request path (path and query), 404 otherwise.
class Service
{
public:
    Service()
        : server_([this](const LocalHttpRequest& request) {
              std::lock_guard<std::mutex> lock(mutex_);
              auto found = replies_.find(request.path);
              return found == replies_.end() ? LocalHttpServer::Reply("none", "404 Not Found") : found->second;
          })
    {
    }
    void Answer(const std::string& path, const std::string& rawReply)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = rawReply;
    }
    void AnswerCheck(const std::string& attributes) { Answer(kCheckRequest, LocalHttpServer::Reply(ReplyXml(attributes))); }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.Port()); }
    LocalHttpServer& Server() { return server_; }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const LocalHttpRequest& request : server_.Requests())
            paths.push_back(request.path);
        return paths;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    LocalHttpServer server_;
};

void SetBaseUrl(const std::string& base)
{
    GetConfig(false)->Write(ktUpdateChecker::kBaseUrlKey, wxString::FromUTF8(base));
}

void StoreDate(const wxDateTime& date)
{
    wxConfigBase* config = GetConfig(false);
    config->Write("/Updates/Year", static_cast<long>(date.GetYear()));
    config->Write("/Updates/Month", static_cast<long>(date.GetMonth()));
    config->Write("/Updates/Day", static_cast<long>(date.GetDay()));
}

bool HasStoredDate()
{
    return GetConfig(false)->Exists("/Updates/Year");
}

struct Shown
{
    wxString title;
    wxString message;
};

// Answers every modal dialog that shows, in turn, with the next answer (Cancel when none is
// left), and records its title and text.
class DialogAnswers
{
public:
    explicit DialogAnswers(std::vector<int> answers = {}) : state_(std::make_shared<State>())
    {
        state_->answers = std::move(answers);
        Arm(state_);
    }
    // The watcher still waiting for a further dialog goes with this object, so that it cannot
    // answer the next case's dialogs.
    ~DialogAnswers() { StopRepeating(); }
    const std::vector<Shown>& Dialogs() const { return state_->shown; }
    std::vector<wxString> Titles() const
    {
        std::vector<wxString> titles;
        for (const Shown& shown : state_->shown)
            titles.push_back(shown.title);
        return titles;
    }

private:
    struct State
    {
        std::vector<int> answers;
        std::size_t next = 0;
        std::vector<Shown> shown;
    };
    static void Arm(std::shared_ptr<State> state)
    {
        WhenModalDialogShows([state](wxDialog& dialog) {
            wxString message;
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog))
                message = box->GetMessage();
            else if (auto* custom = dynamic_cast<ktCustomDialog*>(&dialog))
                message = custom->GetMessage();
            state->shown.push_back({dialog.GetTitle(), message});
            const int answer = state->next < state->answers.size() ? state->answers[state->next++] : wxID_CANCEL;
            Arm(state);
            dialog.EndModal(answer);
        });
    }
    std::shared_ptr<State> state_;
};

// A shown frame to be the dialogs' parent, as the main frame is.
struct ShownFrame
{
    ShownFrame() : frame(new wxFrame(nullptr, wxID_ANY, "Plimsy", wxDefaultPosition, wxSize(400, 300)))
    {
        frame->Show();
    }
    ~ShownFrame() { frame->Destroy(); }
    wxFrame* frame;
};

// ---------------------------------------------------------------------------------------------

TEST(UpdateRequest, AddressFromTheBaseAndTheTestSetting)
{
    struct Case
    {
        const char* name;
        const char* base;
        const char* updateTest;  // null: not set
        bool built;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "https://updates.example", nullptr, true, "https://updates.example" },
        {"update_test 1 adds d=1", "https://updates.example", "1", true, "https://updates.example" },
        {"update_test true adds nothing", "https://updates.example", "true", true, "https://updates.example"},
        {"a trailing slash of the base", "https://updates.example/", nullptr, true, "https://updates.example"},
        {"a base with a path", "https://updates.example/plimsy", nullptr, true, "https://updates.example/plimsy"},
        {"loopback over plain http", "http://127.0.0.1:8080", nullptr, true, "http://127.0.0.1:8080"},
        {"no base: no request", "", nullptr, false, ""},
        {"plain http elsewhere", "http://updates.example", nullptr, false, ""},
        {"a file address", "file:///etc", nullptr, false, ""},
        {"another scheme", "ftp://updates.example", nullptr, false, ""},
        {"no address at all", "updates", nullptr, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetConfig(false)->DeleteAll();
        SetBaseUrl(c.base);
        if (c.updateTest)
            GetConfig(false)->Write("/update_test", c.updateTest);
        ktUpdateChecker checker;
        wxString url;
        ASSERT_EQ(checker.BuildRequestUrl(url), c.built);
        if (!c.built)
            continue;
        std::string expected = std::string(c.expected) + kCheckRequest;
        if (c.updateTest && std::string(c.updateTest) == "1")
            expected += "&d=1";
        EXPECT_EQ(url.utf8_string(), expected);
    }
}

TEST(UpdateRequest, TheServiceReceivesThePathAndQuery)
{
    Service service;
    ASSERT_TRUE(service.Server().IsOk());
    service.AnswerCheck("result=\"1\"");
    SetBaseUrl(service.Base());
    GetConfig(false)->Write("/update_test", "true");
    ktUpdateChecker checker;
    EXPECT_FALSE(checker.Check(ktUpdateChecker::kQueryOnly));
    EXPECT_EQ(service.Paths(), std::vector<std::string>{kCheckRequest});
    EXPECT_EQ(checker.GetResult(), ktUpdateChecker::kUpToDate);
}

TEST(UpdateSchedule, AsksAtMostEveryThirtyDays)
{
    struct Case
    {
        const char* name;
        int daysAgo;  // -1: no date stored
        const char* missingKey;
        int flags;
        bool asks;
    };
    const Case cases[] = {
        {"10 days ago, automatic", 10, nullptr, ktUpdateChecker::kAutomatic, false},
        {"29 days ago", 29, nullptr, ktUpdateChecker::kAutomatic, false},
        {"30 days ago", 30, nullptr, ktUpdateChecker::kAutomatic, true},
        {"10 days ago, forced", 10, nullptr, ktUpdateChecker::kAutomatic | ktUpdateChecker::kForce, true},
        {"no date", -1, nullptr, ktUpdateChecker::kAutomatic, true},
        {"a missing Month", 10, "/Updates/Month", ktUpdateChecker::kAutomatic, true},
        {"a missing Day", 10, "/Updates/Day", ktUpdateChecker::kAutomatic, true},
        {"a date ahead of the clock", -40, nullptr, ktUpdateChecker::kAutomatic, true},
        {"today", 0, nullptr, ktUpdateChecker::kQueryOnly, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetConfig(false)->DeleteAll();
        Service service;
        service.AnswerCheck("result=\"1\"");
        SetBaseUrl(service.Base());
        if (c.daysAgo != -1)
            StoreDate(wxDateTime::Today() - wxDateSpan::Days(c.daysAgo));
        if (c.missingKey)
            GetConfig(false)->DeleteEntry(c.missingKey);
        DialogAnswers answers;
        ktUpdateChecker checker;
        EXPECT_FALSE(checker.Check(c.flags));
        EXPECT_EQ(service.Paths().size(), c.asks ? 1u : 0u);
        EXPECT_TRUE(answers.Dialogs().empty()) << "up to date is not reported in automatic mode";
    }
}

TEST(UpdateSchedule, AValidReplyStoresTodayAndTheVersion)
{
    Service service;
    service.AnswerCheck("result=\"1\"");
    SetBaseUrl(service.Base());
    StoreDate(wxDateTime::Today() - wxDateSpan::Days(45));
    ktUpdateChecker checker;
    checker.Check(ktUpdateChecker::kAutomatic);
    const wxDateTime today = wxDateTime::Today();
    wxConfigBase* config = GetConfig(false);
    EXPECT_EQ(config->ReadLong("/Updates/Year", 0), today.GetYear());
    EXPECT_EQ(config->ReadLong("/Updates/Month", -1), static_cast<long>(today.GetMonth())) << "counted from 0";
    EXPECT_EQ(config->ReadLong("/Updates/Day", 0), today.GetDay());
    EXPECT_EQ(config->ReadLong("/Updates/major", 0), 3);
    EXPECT_EQ(config->ReadLong("/Updates/minor", -1), 0);
    EXPECT_EQ(config->ReadLong("/Updates/build", 0), 44);
    EXPECT_EQ(config->GetPath(), "");
}

TEST(UpdateReplies, EachOutcomeIsShownAsTheModeAsks)
{
    const std::string big(70 * 1024, ' ');
    struct Case
    {
        const char* name;
        std::string reply;  // raw; empty: the connection is refused
        int flags;
        int answer;
        bool returned;
        std::vector<wxString> titles;
        const char* messagePart;
        bool storesDate;
    };
    const int interactive = ktUpdateChecker::kInteractive | ktUpdateChecker::kForce;
    const int automatic = ktUpdateChecker::kAutomatic;
    const auto ok = [](const std::string& body) { return LocalHttpServer::Reply(body); };
    const Case cases[] = {
        {"up to date, interactive", ok(ReplyXml("result=\"1\"")), interactive, wxID_OK, false, {"Up to Date"},
         "You are currently using the most recent version of Plimsy.", true},
        {"up to date, automatic", ok(ReplyXml("result=\"1\"")), automatic, wxID_OK, false, {}, "", true},
        {"an update, declined", ok(ReplyXml("result=\"2\" url=\"x\"")), interactive, wxID_NO, false,
         {"Update Available"}, "There is a new update of Plimsy available.  Would you like to download it now?", true},
        {"an update, accepted", ok(ReplyXml("result=\"2\"")), automatic, wxID_YES, true, {"Update Available"}, "", true},
        {"a major upgrade", ok(ReplyXml("result=\"5\"")), interactive, wxID_OK, false, {"Update Available"},
         "<p>There is a new major upgrade of Plimsy available.</p><p>Please visit <a href=\"http://127.0.0.1", true},
        {"a major upgrade, automatic", ok(ReplyXml("result=\"5\"")), automatic, wxID_OK, false, {"Update Available"},
         "major upgrade", true},
        {"no ktupdate_result", ok("<?xml version=\"1.0\"?><other result=\"1\"/>"), interactive, wxID_OK, false,
         {"Update Error"}, "unable to connect to the internet to check for updates", false},
        {"no ktupdate_result, automatic", ok("<other result=\"1\"/>"), automatic, wxID_OK, false, {}, "", false},
        {"a non-numeric result", ok(ReplyXml("result=\"one\"")), interactive, wxID_OK, false, {"Update Error"},
         "Please make sure:<br/><ul><li>You are connected to internet</li>", false},
        {"a result with a sign and digits", ok(ReplyXml("result=\"+1\"")), interactive, wxID_OK, false,
         {"Update Error"}, "", false},
        {"an unknown result", ok(ReplyXml("result=\"-7\"")), interactive, wxID_OK, false, {"Update Error"}, "", false},
        {"malformed XML", ok("<ktupdate_result result=\"1\""), interactive, wxID_OK, false, {"Update Error"}, "", false},
        {"a document type with an entity",
         ok("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"1\">]><ktupdate_result result=\"&e;\"/>"), interactive,
         wxID_OK, false, {"Update Error"}, "", false},
        {"an endless reply", ok(ReplyXml("result=\"1\" url=\"" + big + "\"")), interactive, wxID_OK, false,
         {"Update Error"}, "", false},
        {"a server error", LocalHttpServer::Reply(ReplyXml("result=\"1\""), "500 Internal Server Error"), interactive,
         wxID_OK, false, {"Update Error"}, "", false},
        {"a refused connection", "", interactive, wxID_OK, false, {"Update Error"}, "", false},
        {"a refused connection, automatic", "", automatic, wxID_OK, false, {}, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetConfig(false)->DeleteAll();
        Service service;
        service.Answer(kCheckRequest, c.reply);
        SetBaseUrl(c.reply.empty() ? "http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusedPort())
                                   : service.Base());
        DialogAnswers answers({c.answer});
        ktUpdateChecker checker;
        EXPECT_EQ(checker.Check(c.flags), c.returned);
        EXPECT_EQ(answers.Titles(), c.titles);
        if (*c.messagePart)
        {
            ASSERT_FALSE(answers.Dialogs().empty());
            EXPECT_NE(answers.Dialogs()[0].message.Find(wxString::FromUTF8(c.messagePart)), wxNOT_FOUND)
                << answers.Dialogs()[0].message;
        }
        EXPECT_EQ(HasStoredDate(), c.storesDate);
        // Later calls reuse the answer and ask nothing.
        const std::size_t asked = service.Paths().size();
        checker.Check(ktUpdateChecker::kQueryOnly);
        EXPECT_EQ(service.Paths().size(), asked);
    }
}

TEST(UpdateReplies, RedirectsAreFollowedThreeTimesAtMost)
{
    struct Case
    {
        const char* name;
        int redirects;
        const char* last;  // where the last redirect points, when not to the next hop
        int result;
    };
    const Case cases[] = {
        {"none", 0, nullptr, ktUpdateChecker::kUpToDate},
        {"three", 3, nullptr, ktUpdateChecker::kUpToDate},
        {"four", 4, nullptr, ktUpdateChecker::kNoConnection},
        {"to plain http off the loopback host", 1, "http://updates.example/r", ktUpdateChecker::kNoConnection},
        {"to a file", 1, "file:///etc/hosts", ktUpdateChecker::kNoConnection},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetConfig(false)->DeleteAll();
        Service service;
        std::string from = kCheckRequest;
        for (int hop = 1; hop <= c.redirects; ++hop)
        {
            const std::string to = "/hop" + std::to_string(hop);
            const std::string target = c.last && hop == c.redirects ? std::string(c.last) : service.Base() + to;
            service.Answer(from, "HTTP/1.0 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
            from = to;
        }
        service.Answer(from, LocalHttpServer::Reply(ReplyXml("result=\"1\"")));
        SetBaseUrl(service.Base());
        ktUpdateChecker checker;
        checker.Check(ktUpdateChecker::kQueryOnly | ktUpdateChecker::kForce);
        EXPECT_EQ(checker.GetResult(), c.result);
    }
}

// The check runs while the window keeps painting: the server holds its answer back until the
// frame has painted, which it can only do if the check does not block the event handling.
TEST(UpdateReplies, TheFramePaintsWhileTheServerStalls)
{
    std::mutex mutex;
    std::condition_variable paintedSignal;
    bool painted = false;
    ShownFrame shown;
    shown.frame->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        event.Skip();
        std::lock_guard<std::mutex> lock(mutex);
        painted = true;
        paintedSignal.notify_all();
    });
    bool paintedBeforeAnswer = false;
    LocalHttpServer server([&](const LocalHttpRequest&) {
        std::unique_lock<std::mutex> lock(mutex);
        paintedBeforeAnswer = paintedSignal.wait_for(lock, std::chrono::seconds(8), [&] { return painted; });
        return LocalHttpServer::Reply(ReplyXml("result=\"1\""));
    });
    SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
    shown.frame->Update();
    {
        std::lock_guard<std::mutex> lock(mutex);
        painted = false;
    }
    shown.frame->Refresh();
    ktUpdateChecker checker;
    checker.Check(ktUpdateChecker::kQueryOnly | ktUpdateChecker::kForce);
    EXPECT_TRUE(paintedBeforeAnswer);
    EXPECT_EQ(checker.GetResult(), ktUpdateChecker::kUpToDate);
}

TEST(UpdateReplies, AStalledServerTimesOut)
{
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply(ReplyXml("result=\"1\"")); });
    server.SetTrickle(0, std::chrono::milliseconds(3000));
    SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
    ktUpdateChecker checker;
    ktHttpRequest transport;
    transport.stallTimeoutSeconds = 1;
    checker.SetTransport(transport);
    DialogAnswers answers;
    const auto start = std::chrono::steady_clock::now();
    checker.Check(ktUpdateChecker::kInteractive | ktUpdateChecker::kForce);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(checker.GetResult(), ktUpdateChecker::kNoConnection);
    EXPECT_EQ(answers.Titles(), std::vector<wxString>{"Update Error"});
    EXPECT_FALSE(HasStoredDate());
}

// A byte every half second never stalls the check; its deadline gives it up all the same.
TEST(UpdateReplies, ATricklingServerIsGivenUpAtTheDeadline)
{
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpServer::Reply(ReplyXml("result=\"1\"")); });
    server.SetTrickle(0, std::chrono::milliseconds(500));
    SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
    ktUpdateChecker checker;
    ktHttpRequest transport;
    transport.deadlineMilliseconds = 1000;
    checker.SetTransport(transport);
    DialogAnswers answers;
    checker.Check(ktUpdateChecker::kInteractive | ktUpdateChecker::kForce);
    EXPECT_EQ(checker.GetResult(), ktUpdateChecker::kNoConnection);
    EXPECT_EQ(answers.Titles(), std::vector<wxString>{"Update Error"});
    EXPECT_FALSE(HasStoredDate());
}

// ---------------------------------------------------------------------------------------------

struct DownloadCase
{
    const char* name;
    std::string url;    // "{base}" is replaced by the service's address
    std::string size;   // the announced size
    std::string hash;   // the announced digest
    std::string served; // the bytes the service sends for /files/update.bin
    bool kept;
    bool fetched;       // whether the file's address is asked at all
};

TEST(UpdateDownload, KeepsOnlyAVerifiedFile)
{
    const std::string bytes = FileBytes(300000);
    const std::string size = std::to_string(bytes.size());
    const std::string hash = Md5Hex(bytes);
    std::string upper = hash;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string url = "{base}/files/update.bin";
    const DownloadCase cases[] = {
        {"matching size and digest", url, size, hash, bytes, true, true},
        {"one byte short", url, size, hash, bytes.substr(0, bytes.size() - 1), false, true},
        {"one byte more", url, size, hash, bytes + "x", false, true},
        {"another digest", url, size, Md5Hex("other"), bytes, false, true},
        {"another byte", url, size, hash, "y" + bytes.substr(1), false, true},
        {"the digest in capitals", url, size, upper, bytes, false, false},
        {"an empty digest", url, size, "", bytes, false, false},
        {"a size of 0", url, "0", hash, bytes, false, false},
        {"a negative size", url, "-300000", hash, bytes, false, false},
        {"a size that is no number", url, "big", hash, bytes, false, false},
        {"another host", "https://elsewhere.example/files/update.bin", size, hash, bytes, false, false},
        {"a file address", "file:///etc/hosts", size, hash, bytes, false, false},
        {"an address ending in a slash", "{base}/files/", size, hash, bytes, false, false},
    };
    for (const DownloadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetConfig(false)->DeleteAll();
        Service service;
        std::string address = c.url;
        if (address.rfind("{base}", 0) == 0)
            address = service.Base() + address.substr(6);
        service.AnswerCheck("result=\"2\" url=\"" + address + "\" hash=\"" + c.hash + "\" size=\"" + c.size + "\"");
        service.Answer("/files/update.bin", LocalHttpServer::Reply(c.served));
        SetBaseUrl(service.Base());
        ShownFrame shown;
        DialogAnswers answers({wxID_NO});
        ktUpdateChecker checker;
        EXPECT_EQ(checker.DownloadAndInstall(shown.frame), c.kept);
        const std::vector<std::string> paths = service.Paths();
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "/files/update.bin"), c.fetched ? 1 : 0);
        ASSERT_EQ(answers.Dialogs().size(), 1u);
        if (!c.kept)
        {
            EXPECT_EQ(answers.Dialogs()[0].title, "Update Error");
            EXPECT_TRUE(checker.DownloadedPath().empty());
            continue;
        }
        EXPECT_EQ(answers.Dialogs()[0].title, "Update Downloaded");
        const std::string kept = checker.DownloadedPath().utf8_string();
        EXPECT_NE(answers.Dialogs()[0].message.Find("A new version was downloaded to " + checker.DownloadedPath()),
                  wxNOT_FOUND);
        std::ifstream file(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), bytes);
        struct stat info = {};
        ASSERT_EQ(lstat(kept.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(info.st_mode & 0111, 0u) << "never executable";
        ASSERT_EQ(lstat(fs::path(kept).parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        fs::remove_all(fs::path(kept).parent_path());
    }
}

// TMPDIR pointed at a new folder while the object lives; the folder is removed with it.
class PrivateTempDir
{
public:
    PrivateTempDir()
    {
        const char* old = std::getenv("TMPDIR");
        if (old)
            old_ = old;
        char pattern[] = "/tmp/plimsy-test-tmp-XXXXXX";
        if (mkdtemp(pattern))
            path_ = pattern;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~PrivateTempDir()
    {
        if (old_)
            setenv("TMPDIR", old_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

private:
    std::string path_;
    std::optional<std::string> old_;
};

// What a failed download leaves: nothing, not even its folder.
TEST(UpdateDownload, AFailedDownloadLeavesNoFolderBehind)
{
    const std::string bytes = FileBytes(1000);
    Service service;
    service.AnswerCheck("result=\"2\" url=\"" + service.Base() + "/files/update.bin\" hash=\"" + Md5Hex("x") +
                        "\" size=\"1000\"");
    service.Answer("/files/update.bin", LocalHttpServer::Reply(bytes));
    SetBaseUrl(service.Base());
    // A temporary folder of the test's own: other tests running beside it download too.
    PrivateTempDir temp;
    auto folders = [] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(wxFileName::GetTempDir().utf8_string()))
            if (entry.path().filename().string().rfind("plimsy-update-", 0) == 0)
                found.insert(entry.path().string());
        return found;
    };
    const std::set<std::string> before = folders();
    DialogAnswers answers;
    ktUpdateChecker checker;
    EXPECT_FALSE(checker.DownloadAndInstall(nullptr));
    EXPECT_EQ(answers.Titles(), std::vector<wxString>{"Update Error"});
    EXPECT_EQ(folders(), before);
}

// Start-up as a user meets it: an offer, Yes, a progress dialog, the message saying where the
// file is, and the file there; nothing is run and the frame stays.
TEST(UpdateDownload, StartUpOffersDownloadsAndSaysWhere)
{
    const std::string bytes = FileBytes(2 * 1024 * 1024 + 17);
    Service service;
    service.AnswerCheck("result=\"2\" url=\"" + service.Base() + "/files/Plimsy%20Setup.bin?x=1\" hash=\"" +
                        Md5Hex(bytes) + "\" size=\"" + std::to_string(bytes.size()) + "\"");
    service.Answer("/files/Plimsy%20Setup.bin?x=1", LocalHttpServer::Reply(bytes));
    SetBaseUrl(service.Base());
    ShownFrame shown;
    DialogAnswers answers({wxID_YES, wxID_NO});
    CheckForUpdatesAtStartup(shown.frame);
    ASSERT_EQ(answers.Titles(), (std::vector<wxString>{"Update Available", "Update Downloaded"}));
    const wxString message = answers.Dialogs()[1].message;
    const wxString prefix = "A new version was downloaded to ";
    ASSERT_TRUE(message.StartsWith(prefix)) << message;
    const std::string path = message.Mid(prefix.length()).BeforeFirst('\n').utf8_string();
    EXPECT_EQ(fs::path(path).filename(), "Plimsy_20Setup.bin");
    EXPECT_EQ(fs::file_size(path), bytes.size());
    EXPECT_TRUE(shown.frame->IsShown());
    fs::remove_all(fs::path(path).parent_path());
    EXPECT_TRUE(HasStoredDate());
}

TEST(UpdateDownload, AbortingTheProgressDialogLeavesNoPartialFile)
{
    const std::string bytes = FileBytes(400000);
    LocalHttpServer server([&](const LocalHttpRequest&) { return LocalHttpServer::Reply(bytes); });
    // Half at once, then a byte now and then: the user has time to abort.
    server.SetTrickle(200000, std::chrono::milliseconds(200));
    const std::string folder = fs::temp_directory_path() / ("plimsy-abort-" + std::to_string(getpid()));
    fs::create_directory(folder);
    const std::string target = folder + "/update.bin";
    ShownFrame shown;
    int pressed = 0;
    {
        ktUpdateDownloader downloader("Plimsy Update", "Downloading update file",
                                      "http://127.0.0.1:" + std::to_string(server.Port()) + "/update.bin", target,
                                      static_cast<std::int64_t>(bytes.size()), 100, shown.frame,
                                      wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                                          wxPD_REMAINING_TIME);
        downloader.SetProgressObserver([&](wxProgressDialog& dialog, int value) {
            EXPECT_TRUE(dialog.IsShown());
            if (value < 40 || pressed > 0)
                return;
            // The user presses Abort.
            ++pressed;
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(dialog.FindWindow(wxID_CANCEL));
            dialog.ProcessWindowEvent(click);
        });
        EXPECT_EQ(downloader.Download(wxString::FromUTF8(Md5Hex(bytes))), ktUpdateDownloader::kNotCompleted);
        EXPECT_TRUE(downloader.WasAborted());
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(fs::exists(target));
    fs::remove_all(folder);
}

TEST(UpdateDownload, TheDownloaderAnswersWhatBecameOfTheFile)
{
    const std::string bytes = FileBytes(70000);
    const std::string hash = Md5Hex(bytes);
    struct Case
    {
        const char* name;
        std::string reply;
        std::int64_t size;
        std::string hash;
        int outcome;
    };
    const Case cases[] = {
        {"matching size and digest", LocalHttpServer::Reply(bytes), 70000, hash, ktUpdateDownloader::kCompleted},
        {"one byte short", LocalHttpServer::Reply(bytes.substr(1)), 70000, hash, ktUpdateDownloader::kCorrupted},
        {"one byte short of its own length", "HTTP/1.0 200 OK\r\nContent-Length: 70000\r\n\r\n" + bytes.substr(1),
         70000, hash, ktUpdateDownloader::kNotCompleted},
        {"longer than announced", LocalHttpServer::Reply(bytes + "z"), 70000, hash, ktUpdateDownloader::kCorrupted},
        {"longer, its length unannounced", "HTTP/1.0 200 OK\r\n\r\n" + bytes + "z", 70000, hash,
         ktUpdateDownloader::kCorrupted},
        {"another digest", LocalHttpServer::Reply(bytes), 70000, Md5Hex("x"), ktUpdateDownloader::kCorrupted},
        {"not found", LocalHttpServer::Reply("gone", "404 Not Found"), 70000, hash, ktUpdateDownloader::kNotCompleted},
        {"no size", LocalHttpServer::Reply(bytes), 0, hash, ktUpdateDownloader::kCorrupted},
        {"no digest", LocalHttpServer::Reply(bytes), 70000, "", ktUpdateDownloader::kCorrupted},
    };
    const fs::path folder = fs::temp_directory_path() / ("plimsy-outcome-" + std::to_string(getpid()));
    fs::create_directory(folder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](const LocalHttpRequest&) { return c.reply; });
        const fs::path target = folder / "update.bin";
        int outcome;
        {
            ktUpdateDownloader downloader("Plimsy Update", "Downloading update file",
                                          "http://127.0.0.1:" + std::to_string(server.Port()) + "/update.bin",
                                          target.string(), c.size, 100, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
            outcome = downloader.Download(wxString::FromUTF8(c.hash));
            EXPECT_FALSE(downloader.WasAborted());
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(fs::exists(target), c.outcome == ktUpdateDownloader::kCompleted);
        fs::remove(target);
    }
    fs::remove_all(folder);
}

TEST(UpdateDownload, AnExistingFileOrLinkIsNeverWrittenThrough)
{
    const std::string bytes = FileBytes(1000);
    LocalHttpServer server([&](const LocalHttpRequest&) { return LocalHttpServer::Reply(bytes); });
    const fs::path folder = fs::temp_directory_path() / ("plimsy-exist-" + std::to_string(getpid()));
    fs::create_directory(folder);
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, folder / "link.bin");
    std::ofstream(folder / "there.bin") << "there";
    for (const char* name : {"link.bin", "there.bin"})
    {
        SCOPED_TRACE(name);
        ktUpdateDownloader downloader("Plimsy Update", "Downloading update file",
                                      "http://127.0.0.1:" + std::to_string(server.Port()) + "/update.bin",
                                      (folder / name).string(), 1000, 100, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        EXPECT_EQ(downloader.Download(wxString::FromUTF8(Md5Hex(bytes))), ktUpdateDownloader::kNotCompleted);
    }
    std::ifstream read(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), std::istreambuf_iterator<char>()), "keep");
    EXPECT_TRUE(fs::is_symlink(folder / "link.bin"));
    fs::remove_all(folder);
}

TEST(UpdateDownload, ProgressIsGuardedAgainstUnusableSizes)
{
    struct Case
    {
        const char* name;
        std::uint64_t received;
        std::int64_t size;
        int value;
    };
    const Case cases[] = {
        {"nothing yet", 0, 1000, 0},
        {"half", 500, 1000, 50},
        {"all", 1000, 1000, 100},
        {"more than announced", 5000, 1000, 100},
        {"announced 0", 10, 0, 0},
        {"announced below 0", 10, -1, 0},
        {"huge sizes", std::uint64_t(INT64_MAX) / 2, INT64_MAX, 49},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ktUpdateDownloader::ProgressValue(c.received, c.size, 100), c.value);
    }
}

TEST(UpdateDownload, FileNamesAreSanitised)
{
    struct Case
    {
        const char* name;
        const char* url;
        const char* file;
    };
    const Case cases[] = {
        {"plain", "https://u.example/files/Plimsy-3.1_setup.bin", "Plimsy-3.1_setup.bin"},
        {"query and fragment dropped", "https://u.example/f/setup.bin?x=1#y", "setup.bin"},
        {"escaped traversal", "https://u.example/f/..%2F..%2Fetc%2Fpasswd", "_2F.._2Fetc_2Fpasswd"},
        {"leading dots", "https://u.example/f/.profile", "profile"},
        {"only dots", "https://u.example/f/..", ""},
        {"escapes and quotes", "https://u.example/f/a%20b'c.bin", "a_20b_c.bin"},
        {"ends in a slash", "https://u.example/f/", ""},
        {"no address", "setup.bin", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ktUpdateChecker::SafeFileName(wxString::FromUTF8(c.url)).utf8_string(), c.file);
    }
    EXPECT_EQ(ktUpdateChecker::SafeFileName("https://u.example/" + wxString('a', 300)).length(), 100u);
}

// ---------------------------------------------------------------------------------------------
// Over HTTPS, with the certificate checked against an authority made for the test.

TEST(UpdateOverHttps, ChecksAndDownloadsWithATrustedCertificate)
{
    app_testing::LoopbackTlsServer server;
    ASSERT_TRUE(server.IsOk()) << server.Problem();
    const std::string bytes = FileBytes(100000);
    ASSERT_TRUE(server.Serve(kCheckRequest, ReplyXml("result=\"2\" url=\"" + server.BaseUrl() +
                                                     "/files/update.bin\" hash=\"" + Md5Hex(bytes) + "\" size=\"" +
                                                     std::to_string(bytes.size()) + "\"")));
    ASSERT_TRUE(server.Serve("/files/update.bin", bytes));
    SetBaseUrl(server.BaseUrl());
    ktHttpRequest transport;
    transport.caFile = server.AuthorityFile();
    ktUpdateChecker checker;
    checker.SetTransport(transport);
    DialogAnswers answers({wxID_NO});
    ASSERT_TRUE(checker.DownloadAndInstall(nullptr));
    EXPECT_EQ(answers.Titles(), std::vector<wxString>{"Update Downloaded"});
    EXPECT_EQ(fs::file_size(checker.DownloadedPath().utf8_string()), bytes.size());
    fs::remove_all(fs::path(checker.DownloadedPath().utf8_string()).parent_path());
}

TEST(UpdateOverHttps, AnUntrustedOrMismatchedCertificateIsRefused)
{
    struct Case
    {
        const char* name;
        const char* altName;
        bool trustAuthority;
    };
    const Case cases[] = {
        {"an authority the system does not know", "IP:127.0.0.1", false},
        {"a certificate for another host", "DNS:elsewhere.example", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetConfig(false)->DeleteAll();
        app_testing::LoopbackTlsServer server(c.altName);
        ASSERT_TRUE(server.IsOk()) << server.Problem();
        server.Serve(kCheckRequest, ReplyXml("result=\"1\""));
        SetBaseUrl(server.BaseUrl());
        ktHttpRequest transport;
        if (c.trustAuthority)
            transport.caFile = server.AuthorityFile();
        ktUpdateChecker checker;
        checker.SetTransport(transport);
        DialogAnswers answers;
        checker.Check(ktUpdateChecker::kInteractive | ktUpdateChecker::kForce);
        EXPECT_EQ(checker.GetResult(), ktUpdateChecker::kNoConnection);
        EXPECT_EQ(answers.Titles(), std::vector<wxString>{"Update Error"});
        EXPECT_FALSE(HasStoredDate());
    }
}

TEST(UpdateOverHttps, ADownloadFromAnHttpsServiceMustBeHttps)
{
    EXPECT_TRUE(ktUpdateChecker::IsDownloadAddress("https://u.example/f.bin", "https://u.example"));
    EXPECT_TRUE(ktUpdateChecker::IsDownloadAddress("https://U.Example:8443/f.bin", "https://u.example"));
    EXPECT_FALSE(ktUpdateChecker::IsDownloadAddress("http://u.example/f.bin", "https://u.example"));
    EXPECT_FALSE(ktUpdateChecker::IsDownloadAddress("https://other.example/f.bin", "https://u.example"));
    EXPECT_FALSE(ktUpdateChecker::IsDownloadAddress("https://u.example.other/f.bin", "https://u.example"));
    EXPECT_FALSE(ktUpdateChecker::IsDownloadAddress("http://127.0.0.1/f.bin", "https://127.0.0.1"));
    EXPECT_TRUE(ktUpdateChecker::IsDownloadAddress("http://127.0.0.1:9/f.bin", "http://127.0.0.1:8"));
}

TEST(UpdateStartup, NoBaseAddressAsksNothing)
{
    DialogAnswers answers;
    ShownFrame shown;
    CheckForUpdatesAtStartup(shown.frame);
    EXPECT_TRUE(answers.Dialogs().empty());
    EXPECT_FALSE(HasStoredDate());
}

} // namespace file_UpdateCheckTest
