// Starts the real program on the test's X server, waits for its main window, closes it
// the way a window manager would and expects a clean exit.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace file_StartupTest {

namespace {

using Clock = std::chrono::steady_clock;

std::string WindowTitle(Display* display, Window window)
{
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &actualType, &format, &count,
                           &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Depth-first search for a viewable window with the given title.
std::optional<Window> FindViewableWindow(Display* display, Window root, const std::string& title)
{
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            WindowTitle(display, children[i]) == title)
            found = children[i];
        else
            found = FindViewableWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

class RunningProgram
{
public:
    // errorFile, when given, receives the program's standard error.
    explicit RunningProgram(std::vector<std::string> arguments, const std::string& errorFile = std::string())
    {
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The toolkit's own libraries keep allocations until exit; leak reports would drown the signal.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errorFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        spawnResult_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        running_ = spawnResult_ == 0;
    }

    ~RunningProgram()
    {
        if (running_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return spawnResult_ == 0; }

    // The exit status once the program has ended, or nothing when it still runs at the deadline.
    std::optional<int> WaitForExit(Clock::duration limit)
    {
        const auto deadline = Clock::now() + limit;
        do {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                running_ = false;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (Clock::now() < deadline);
        return std::nullopt;
    }

private:
    pid_t pid_ = 0;
    int spawnResult_ = -1;
    bool running_ = false;
};

void RequestClose(Display* display, Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace

// Every file under the folder, read whole, one after the other.
std::string ContentsUnder(const std::filesystem::path& folder)
{
    std::string contents;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
        {
            std::ifstream file(entry.path());
            contents += std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    return contents;
}

// A home of the test's own, where the program keeps its settings.
class ScratchHome
{
public:
    ScratchHome()
    {
        char pattern[] = "/tmp/plimsy-startup-XXXXXX";
        if (mkdtemp(pattern))
            path_ = pattern;
        setenv("HOME", path_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    ~ScratchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }
    // The program's settings file, as the toolkit names it for the program.
    std::string SettingsFile() const { return path_ + "/.Plimsy"; }

private:
    std::string path_;
};

// Starts the program with the arguments, waits for its window, closes it and expects a clean
// exit. Standard error goes to errorFile when one is given.
void StartShowAndClose(const std::vector<std::string>& arguments, const std::string& errorFile = std::string())
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display; the test runs under a virtual X server";

    std::vector<std::string> argv = {PLIMSY_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunningProgram program(argv, errorFile);
    ASSERT_TRUE(program.Started());

    std::optional<Window> frame;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!frame && Clock::now() < deadline) {
        frame = FindViewableWindow(display, DefaultRootWindow(display), "Plimsy");
        if (!frame) {
            ASSERT_FALSE(program.WaitForExit(std::chrono::milliseconds(50)).has_value())
                << "the program ended before showing its window";
        }
    }
    ASSERT_TRUE(frame.has_value()) << "no window titled Plimsy appeared";

    RequestClose(display, *frame);
    const auto status = program.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the program did not end after its main window was closed";
    EXPECT_EQ(*status, 0);
    XCloseDisplay(display);
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Startup, MainWindowAppearsAndClosesCleanly)
{
    ScratchHome home;
    StartShowAndClose({});

    // Shut-down saved the default display styles.
    const std::string settings = ContentsUnder(home.Path());
    EXPECT_NE(settings.find("[DP_00]"), std::string::npos);
    EXPECT_NE(settings.find("[DP_36]"), std::string::npos);
}

TEST(Startup, AnUnknownSwitchPrintsTheUsageAndTheProgramStillStarts)
{
    ScratchHome home;
    const std::string errors = home.Path() + "/stderr.txt";
    StartShowAndClose({"--bogus"}, errors);
    const std::string printed = ReadWhole(errors);
    EXPECT_NE(printed.find("bogus"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Convert .tq to .xml on load"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Use current dir as cwd"), std::string::npos) << printed;
}

TEST(Startup, TheFileHistoryIsKeptAndHandEditedSettingsAreSurvived)
{
    ScratchHome home;
    {
        // Sizes and a language no program would write.
        std::ofstream settings(home.SettingsFile());
        settings << "Locale=xx-nonsense\nFrame.Width=-40\nFrame.Height=many\nFrame.FullScreen=perhaps\n"
                 << "[MRU]\nfile1=/tmp/plimsy-history-first.pz\nfile2=/tmp/plimsy-history-second.pz\n";
    }
    StartShowAndClose({});
    const std::string settings = ReadWhole(home.SettingsFile());
    const auto history = settings.find("[MRU]");
    ASSERT_NE(history, std::string::npos) << settings;
    const auto first = settings.find("file1=/tmp/plimsy-history-first.pz", history);
    const auto second = settings.find("file2=/tmp/plimsy-history-second.pz", history);
    EXPECT_NE(first, std::string::npos) << settings;
    EXPECT_NE(second, std::string::npos) << settings;
    // Saving writes every slot of the history, the unused ones empty.
    EXPECT_NE(settings.find("file3=", history), std::string::npos) << settings;
    EXPECT_NE(settings.find("[DP_00]"), std::string::npos);
}

}  // namespace file_StartupTest
