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
    explicit RunningProgram(std::vector<std::string> arguments)
    {
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The toolkit's own libraries keep allocations until exit; leak reports would drown the signal.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        spawnResult_ = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ);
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

TEST(Startup, MainWindowAppearsAndClosesCleanly)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display; the test runs under a virtual X server";

    // The program's settings go to a home of the test's own.
    char home[] = "/tmp/plimsy-startup-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", home, 1);

    RunningProgram program({PLIMSY_EXECUTABLE});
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

    // Shut-down saved the default display styles.
    const std::string settings = ContentsUnder(home);
    EXPECT_NE(settings.find("[DP_00]"), std::string::npos);
    EXPECT_NE(settings.find("[DP_36]"), std::string::npos);
    std::filesystem::remove_all(home);
}

}  // namespace file_StartupTest
