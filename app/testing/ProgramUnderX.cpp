#include "app/testing/ProgramUnderX.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace app_testing
{
namespace
{
std::string WindowTitle(Display* display, Window window)
{
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &actualType, &format, &count, &after,
                           &data) == Success &&
        data)
    {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty())
    {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
        {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// X errors come to one handler for the whole process. On the displays the tests opened it
// counts them and lets them pass: a window that went while it was asked about (a program's
// windows as it ends, a dialog rebuilding itself, a title changing as a document is named)
// fails the question, which the callers read as "not there", where the X library's own
// handler would end the test program. Another display's errors (the toolkit's own, in a test
// program that runs one) go to the handler that was there before. The tests drive X from one
// thread.
int errorsSeen = 0;
std::vector<Display*> testDisplays;
XErrorHandler handlerBefore = nullptr;

int CountTestDisplayError(Display* display, XErrorEvent* error)
{
    if (std::find(testDisplays.begin(), testDisplays.end(), display) == testDisplays.end())
        return handlerBefore ? handlerBefore(display, error) : 0;
    ++errorsSeen;
    return 0;
}

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}
} // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display), before_(errorsSeen) {}

bool XErrorTrap::Failed() const
{
    if (display_)
        XSync(display_, False);
    return Count() > 0;
}

int XErrorTrap::Count() const
{
    return errorsSeen - before_;
}

RunningProgram::RunningProgram(std::vector<std::string> arguments, const std::string& errorFile,
                               bool keepLeakDetection)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::optional<std::string> oldOptions = Environment("ASAN_OPTIONS");
    // The program keeps the sanitizer options the test runs under (the shorter allocation
    // stacks and quarantine CTest gives), with its leak check off unless asked.
    if (!keepLeakDetection)
        setenv("ASAN_OPTIONS", oldOptions && !oldOptions->empty() ? (*oldOptions + ":detect_leaks=0").c_str() : "detect_leaks=0", 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    spawnResult_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Restore("ASAN_OPTIONS", oldOptions);
    running_ = spawnResult_ == 0;
}

RunningProgram::~RunningProgram()
{
    if (running_)
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

namespace
{
// Whether the thread's system call, as /proc shows it ("7 0x... 0x... 0xffffffff ..."), waits
// for a file descriptor with no time limit: how the toolkit's main loop sleeps when no timer is
// due and no idle work is queued.
bool WaitsForInputWithoutLimit(const std::string& line)
{
    std::istringstream words(line);
    long number = -1;
    if (!(words >> number))
        return false; // "running"
    std::uint64_t argument[6] = {};
    for (std::uint64_t& value : argument)
    {
        std::string word;
        if (!(words >> word))
            return false;
        value = std::strtoull(word.c_str(), nullptr, 16);
    }
    // Where each waiting call holds its time limit: milliseconds as an int (negative waits
    // for ever), or a pointer to a time (none waits for ever).
    struct Wait
    {
        long number;
        int limit;
        bool pointer;
    };
    static const Wait waits[] = {
#ifdef SYS_poll
        {SYS_poll, 2, false},
#endif
#ifdef SYS_epoll_wait
        {SYS_epoll_wait, 3, false},
#endif
        {SYS_epoll_pwait, 3, false},
        {SYS_ppoll, 2, true},
    };
    for (const Wait& wait : waits)
        if (wait.number == number)
            return wait.pointer ? argument[wait.limit] == 0
                                : static_cast<std::int32_t>(argument[wait.limit]) < 0;
    return false;
}

std::string FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}
} // namespace

bool IdleBetween(const ProgramActivity& before, const ProgramActivity& after)
{
    return before.waitingForInput && after.waitingForInput && before.threads == after.threads &&
           before.busyNanoseconds == after.busyNanoseconds;
}

std::optional<ProgramActivity> RunningProgram::Activity() const
{
    if (!running_)
        return std::nullopt;
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    std::error_code error;
    std::filesystem::directory_iterator entries(tasks, error);
    if (error)
        return std::nullopt;
    ProgramActivity activity;
    bool asleep = true;
    bool mainWaits = false;
    for (const std::filesystem::directory_entry& entry : entries)
    {
        const std::string folder = entry.path().string();
        // "tid (name) S ...": the name may hold spaces and brackets, the state follows the last.
        const std::string stat = FirstLine(folder + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size())
            return std::nullopt; // the thread ended while being read
        asleep = asleep && stat[close + 2] == 'S';
        // Nanoseconds on a core, nanoseconds waiting for one, time slices.
        std::istringstream schedule(FirstLine(folder + "/schedstat"));
        std::uint64_t ran = 0, waited = 0;
        if (!(schedule >> ran >> waited))
            return std::nullopt;
        activity.busyNanoseconds += ran + waited;
        ++activity.threads;
        if (entry.path().filename() == std::to_string(pid_))
            mainWaits = WaitsForInputWithoutLimit(FirstLine(folder + "/syscall"));
    }
    activity.waitingForInput = asleep && mainWaits;
    return activity;
}

std::optional<int> RunningProgram::WaitForExit(Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    do
    {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
        {
            running_ = false;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

namespace
{
// The process a window says it belongs to; 0 when it does not say.
long WindowProcess(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long process = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && items == 1)
        process = *reinterpret_cast<const long*>(data);
    if (data)
        XFree(data);
    return process;
}

// A window is titled as asked, or by a document's name before it ("name - title"), as the
// main window is while a document is open.
bool TitleNames(const std::string& shown, const std::string& title)
{
    const std::string suffix = " - " + title;
    return shown == title ||
           (shown.size() > suffix.size() && shown.compare(shown.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// Windows come and go while the tree is walked: a program that ended has its windows taken
// down by the server in its own time, and a dialog being shown makes and drops windows of its
// own. A window gone between the listing and the questions about it is passed over.
std::optional<Window> FindViewableWindowUnder(Display* display, Window root, const std::string& title,
                                              long process = 0)
{
    const XErrorTrap trap(display);
    Window parent = 0, rootReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count) || trap.Count() > 0)
    {
        if (children)
            XFree(children);
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        const XErrorTrap child(display);
        XWindowAttributes attributes;
        const bool viewable =
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable;
        long owner = 0;
        if (viewable && TitleNames(WindowTitle(display, children[i]), title) &&
            (process == 0 || (owner = WindowProcess(display, children[i])) == 0 || owner == process) &&
            child.Count() == 0)
            found = children[i];
        else if (child.Count() == 0)
            found = FindViewableWindowUnder(display, children[i], title, process);
    }
    if (children)
        XFree(children);
    return found;
}
} // namespace

Display* OpenTestDisplay()
{
    static const bool handlerSet = [] {
        handlerBefore = XSetErrorHandler(CountTestDisplayError);
        return true;
    }();
    (void)handlerSet;
    Display* display = XOpenDisplay(nullptr);
    if (display)
        testDisplays.push_back(display);
    return display;
}

void CloseTestDisplay(Display* display)
{
    if (!display)
        return;
    // The errors of requests still on their way are counted before the display leaves the list.
    XSync(display, False);
    testDisplays.erase(std::remove(testDisplays.begin(), testDisplays.end(), display), testDisplays.end());
    XCloseDisplay(display);
}

std::optional<WindowId> FindViewableWindow(Display* display, const std::string& title)
{
    return FindViewableWindowUnder(display, DefaultRootWindow(display), title);
}

std::optional<WindowId> WaitForWindow(Display* display, RunningProgram& program, const std::string& title,
                                    Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline)
    {
        if (const std::optional<WindowId> found =
                FindViewableWindowUnder(display, DefaultRootWindow(display), title, program.Pid()))
            return found;
        if (program.WaitForExit(std::chrono::milliseconds(5)).has_value())
            return std::nullopt;
    }
    return std::nullopt;
}

void RequestClose(Display* display, WindowId window)
{
    // A program that has ended already has taken its window with it: nothing to close.
    const XErrorTrap trap(display);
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

ScratchHome::ScratchHome() : oldHome_(Environment("HOME")), oldConfigHome_(Environment("XDG_CONFIG_HOME"))
{
    char pattern[] = "/tmp/plimsy-home-XXXXXX";
    if (mkdtemp(pattern))
        path_ = pattern;
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
}

ScratchHome::~ScratchHome()
{
    Restore("HOME", oldHome_);
    Restore("XDG_CONFIG_HOME", oldConfigHome_);
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}
} // namespace app_testing
