#pragma once

// The real program started on the test's X server, as a user starts it: the tests of start-up
// and the start-up benchmark share it. Nothing here goes through a shell. The X library's
// header stays out of this one: its macros (None, Status, Bool...) break the program's own
// headers in any file compiled after it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace app_testing
{
using Clock = std::chrono::steady_clock;
// The X server's name of a window.
using WindowId = unsigned long;

// The test's X server (the DISPLAY variable), or null without one. An X error on a display
// opened here never ends the test program, as the X library's own handler would: a window that
// went while it was being asked about (windows of a program ending or of a dialog rebuilding
// itself) fails that question, and XErrorTrap tells the caller so. Errors of other displays (a
// toolkit's own in the same process) go to the handler that was there before.
Display* OpenTestDisplay();
void CloseTestDisplay(Display* display);

// While it lives, counts the X errors of the test displays (OpenTestDisplay): the requests
// that failed since it was set. Traps nest; each counts from its own start.
class XErrorTrap
{
public:
    explicit XErrorTrap(Display* display);
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether a request sent since the trap was set failed; waits for the server to answer
    // every request sent so far, so an error that is still on its way is counted too.
    bool Failed() const;
    // How many failed so far, without waiting for the server: enough after a request that
    // waits for its reply (a query), whose error arrives before that reply would.
    int Count() const;

private:
    Display* display_;
    int before_;
};

// What a process's threads had done when it was read: how long they ran or waited to run, and
// whether every one of them slept while its main thread waited for input with no time limit
// (no timer of the toolkit due, no idle work queued).
struct ProgramActivity
{
    std::uint64_t busyNanoseconds = 0;
    int threads = 0;
    bool waitingForInput = false;
};
// Two reads between which no thread of the process ran, none was about to, and none would wake
// but for input: whatever the program shows then stays until something comes to it.
bool IdleBetween(const ProgramActivity& before, const ProgramActivity& after);

// The program in a process of its own; killed when the object goes, if it still runs.
class RunningProgram
{
public:
    // arguments[0] is the program's path. errorFile, when given, receives its standard error.
    // The toolkit's own libraries keep allocations until exit, so leak detection is off unless
    // keepLeakDetection asks for it.
    explicit RunningProgram(std::vector<std::string> arguments, const std::string& errorFile = std::string(),
                            bool keepLeakDetection = false);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return spawnResult_ == 0; }
    // The exit status once the program has ended (128 + the signal when a signal ended it), or
    // nothing when it still runs at the deadline.
    std::optional<int> WaitForExit(Clock::duration limit);
    pid_t Pid() const { return pid_; }
    // Its threads now, from the kernel's accounts; nothing when they cannot be read (not Linux,
    // the process ended, another user's).
    std::optional<ProgramActivity> Activity() const;

private:
    pid_t pid_ = 0;
    int spawnResult_ = -1;
    bool running_ = false;
};

// The first viewable window with the title, depth first under the root window.
std::optional<WindowId> FindViewableWindow(Display* display, const std::string& title);

// Waits until a viewable window with the title shows or the program ends. Nothing at the
// deadline or when the program ended first. A window that says it belongs to another process
// (the test's own, for one) is passed over.
std::optional<WindowId> WaitForWindow(Display* display, RunningProgram& program, const std::string& title,
                                    Clock::duration limit);

// Asks the window to close as a window manager does when the user clicks its close box.
void RequestClose(Display* display, WindowId window);

// A home of the caller's own under /tmp, where the program keeps its settings; removed with
// the object. HOME and XDG_CONFIG_HOME point at it while it lives.
class ScratchHome
{
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::string& Path() const { return path_; }
    // The program's settings file, as the toolkit names it for the program.
    std::string SettingsFile() const { return path_ + "/.Plimsy"; }

private:
    std::string path_;
    std::optional<std::string> oldHome_, oldConfigHome_;
};
} // namespace app_testing
