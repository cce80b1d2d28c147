#pragma once

// The real program driven as a user drives it, for the end-to-end tests: started on the test's X
// server with a scratch home of its own, its main window waited for, keys and pointer moves
// sent through the X server's input extension (the xdotool program, one run per gesture, an
// argument vector and a time limit, never a shell), what the window shows read back as
// pixels, and the program ended through its close box with its exit status.
//
// Without a window manager the keyboard goes to the window under the pointer, so every key
// gesture first moves the pointer into the main window. Positions are pixels of the main
// window's own area, top-left (0, 0).
//
// Nothing waits for a fixed time: a step that needs the program to react polls what the screen
// shows (WaitForPicture) until it holds or a deadline passes.

#include "app/testing/ProgramUnderX.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace app_testing
{
// What a window showed: 8-bit red, green and blue per pixel, rows top down.
class Screenshot
{
public:
    Screenshot() = default;
    Screenshot(int width, int height)
        : width_(width), height_(height), rgb_(static_cast<std::size_t>(width) * height)
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return rgb_.empty(); }
    // 0xRRGGBB; 0 outside the picture. Inline, with one word per pixel: the tests' waits scan
    // whole screens at every look, and under the sanitizers a call and three byte reads per
    // pixel made those scans most of the tests' time.
    std::uint32_t Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0;
        return rgb_[static_cast<std::size_t>(y) * width_ + x];
    }
    void SetPixel(int x, int y, std::uint32_t rgb)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        rgb_[static_cast<std::size_t>(y) * width_ + x] = rgb & 0xFFFFFFu;
    }
    // How many pixels of the rectangle (clipped to the picture) have the colour.
    int CountColour(int left, int top, int width, int height, std::uint32_t rgb) const;
    // The same size and every pixel the same.
    bool SameAs(const Screenshot& other) const
    {
        return width_ == other.width_ && height_ == other.height_ && rgb_ == other.rgb_;
    }
    // Row y's pixels, for filling a whole row at once (y within the picture).
    std::uint32_t* Row(int y) { return rgb_.data() + static_cast<std::size_t>(y) * width_; }
    // How many pixels of the rectangle differ from the other picture's.
    int CountDifferences(const Screenshot& other, int left, int top, int width, int height) const;
    // The bounding box of the pixels of the seed's colour that are 4-connected to the seed, as
    // {left, top, width, height}: how a test finds a plain area (a canvas) around a point.
    std::vector<int> RegionAround(int x, int y) const;
    // The same, marking the region's pixels in the caller's mask (one byte per pixel, rows top
    // down, sized to the picture): a seed already marked belongs to a region found before.
    std::vector<int> RegionAround(int x, int y, std::vector<std::uint8_t>& seen) const;
    // Sized anew, the storage kept where it can be: what is in it is left to the caller.
    void Reshape(int width, int height);
    // Writes the picture as a PNG file; false when that fails.
    bool SavePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> rgb_;
};

struct PixelRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width - 1; }
    int Bottom() const { return top + height - 1; }
};

// A picture read from a PNG file, with which of its pixels are fully opaque: what a button
// shows of its icon, whatever the button's background.
struct IconPicture
{
    Screenshot pixels;
    std::vector<bool> opaque;
};
// The picture of the PNG file; nothing when it cannot be read.
std::optional<IconPicture> LoadIcon(const std::string& path);
// The centre of the first place, row by row, where the shot shows every opaque pixel of the
// icon (each channel within the tolerance); nothing when it shows it nowhere.
std::optional<std::pair<int, int>> FindIcon(const Screenshot& shot, const IconPicture& icon, int tolerance = 8);

// The drawing canvas of the page in front, as the program shows a figure document: the largest
// plain area of the canvas colour (white) found from a few points in the left part of the
// window, where the notebook of pages stands; nothing when no such area covers a third of the
// window's width and height.
std::optional<PixelRect> FindCanvas(const Screenshot& shot);
// The rightmost column of the notebook's tab strip, the band just above the canvas, that shows
// something other than the strip's background: it moves right as pages are added.
int TabStripExtent(const Screenshot& shot, const PixelRect& canvas);
// The status line's angle choice, as the screen shows it: the widest run of a row near the
// window's foot that differs from the status line's own background (its texts make only
// short runs); the middle of the choice, or nothing when no run is wide enough.
std::optional<std::pair<int, int>> FindAngleChoice(const Screenshot& shot);

// What the screen shows where the window is, rows top down from its top-left corner (menus and
// dialogs over it included); nothing when the window cannot be read.
std::optional<Screenshot> CaptureWindow(Display* display, WindowId window);

// What another program reads from the X clipboard when it asks for the target (a type such as
// "image/png"), asked for as any program asks for it; nothing when the clipboard offers none
// within five seconds, or, with ofThatTypeOnly, offers it as another type.
std::optional<std::string> ClipboardBytes(Display* display, const std::string& target, bool ofThatTypeOnly);
// The text the clipboard offers, as UTF-8.
std::optional<std::string> ClipboardText(Display* display);

// A text on the X clipboard, offered as another program offers it while the object lives: a
// connection and window of its own own the clipboard, and a thread of its own answers every
// program that asks which types it offers or asks for the text (as UTF-8 or Latin-1 text).
// Another owner taking the clipboard ends the offer.
class ClipboardOffer
{
public:
    explicit ClipboardOffer(std::string text);
    ~ClipboardOffer();
    ClipboardOffer(const ClipboardOffer&) = delete;
    ClipboardOffer& operator=(const ClipboardOffer&) = delete;

    // The clipboard was taken: the offer stands.
    bool Offered() const { return offered_; }
    // How many times a program was given the text.
    int TimesGiven() const { return given_; }

private:
    void Serve(std::atomic<int>& started);

    std::string text_;
    bool offered_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> given_{0};
    std::thread server_;
};

class ScreenReader;

// The xdotool program found on PATH; empty when it is not installed.
std::string FindXdotool();

class UserSession
{
public:
    // Starts the program (arguments after the program's path) in a scratch home and waits up to
    // a minute for its main window titled "Plimsy". Standard error goes to a file in the home.
    // The settings, when given, are the text of the program's settings file, there from the
    // start (the addresses of the test's own peers, for one).
    explicit UserSession(const std::string& program, std::vector<std::string> arguments = {},
                         const std::string& settings = std::string());
    ~UserSession();
    UserSession(const UserSession&) = delete;
    UserSession& operator=(const UserSession&) = delete;

    // Started, its main window shown and xdotool found; Problem() says otherwise what is missing.
    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    Display* GetDisplay() const { return display_; }
    // The program's process; null when it could not be started.
    const RunningProgram* Program() const { return program_.get(); }
    WindowId MainWindow() const { return window_; }
    const ScratchHome& Home() const { return home_; }
    // What the program wrote to its standard error so far.
    std::string Errors() const;

    // One xdotool gesture each; false when xdotool failed or overran its limit.
    // Keys in xdotool's names, such as "ctrl+n" or "alt+f n" (each word one chord).
    bool Keys(const std::string& keys);
    bool Type(const std::string& text);
    bool MoveTo(int x, int y);
    // button 1 left, 2 middle, 3 right.
    bool Click(int x, int y, int button = 1);
    // A click with a key held down through it, such as "shift" or "ctrl".
    bool ClickHolding(const std::string& key, int x, int y, int button = 1);
    // Pressed at the first point, moved in steps to the second, released there.
    bool Drag(int fromX, int fromY, int toX, int toY, int button = 1);
    // The same as a hand makes it: the press, each move and the release a gesture of its own,
    // so that the program gets them as separate events with time between them.
    bool SlowDrag(int fromX, int fromY, int toX, int toY, int button = 1);

    // The main window now.
    Screenshot Capture() const;
    // The same into the caller's picture, whose storage is reused.
    void CaptureInto(Screenshot& shot) const;
    // Captures until the picture satisfies the test or the deadline passes; the last picture
    // either way (check the test on it again).
    Screenshot WaitForPicture(const std::function<bool(const Screenshot&)>& test,
                              Clock::duration limit = std::chrono::seconds(30)) const;

    // Captures until the window has shown the same picture for the quiet time, or the limit
    // passes: how a test sees that the program is idle again after a gesture. The last picture.
    // A program seen idle (IdleWatch) while the picture stayed needs only a fifth of a second
    // of it, or the quiet time when that is shorter. A caret blinking back and forth between
    // two pictures leaves the window still.
    Screenshot WaitUntilStill(Clock::duration quiet = std::chrono::seconds(1),
                              Clock::duration limit = std::chrono::seconds(10)) const;

    // How many drop-down menus (and list pop-ups) the X server shows now: windows laid over the
    // others without a window manager's frame, taller than a tool tip.
    int OpenMenuCount() const;
    // Those windows, in id order.
    std::vector<WindowId> OpenMenuWindows() const;

    // Sends the keys that open a menu by its mnemonic and waits until the menu's own window
    // shows and its picture has reached the window's top rows. A key the program never saw
    // (the screen still for a while, no menu) is given again, as a user presses it again;
    // false when no menu opened after a few tries.
    bool OpenMenu(const std::string& keys);
    // Picks an entry: the menu opened as above, then the entry's keys (a submenu's and its
    // entry's, one chord each; keys joined by commas, such as "End,Up,Right", are one step that
    // walks a menu to an entry without a mnemonic and opens it), and true once every menu has
    // closed. Menus still open after
    // the keys (a key that came before its submenu showed) are closed with Escape and the step
    // is taken again from the closed menu bar, as is a menu that never opened; false when it
    // never closed them or no try picked the entry (what each try saw is printed then).
    bool PickFromMenu(const std::string& menuKeys, const std::string& entryKeys);

    // Closes the main window as its close box does and waits for the program to end: its exit
    // status, or nothing when it still runs after the limit.
    std::optional<int> Quit(Clock::duration limit = std::chrono::seconds(60));

private:
    bool RunXdotool(std::vector<std::string> arguments);

    ScratchHome home_;
    std::string errorFile_;
    std::string xdotool_;
    Display* display_ = nullptr;
    std::unique_ptr<RunningProgram> program_;
    // Reads the window through shared memory; made at the first look.
    mutable std::unique_ptr<ScreenReader> reader_;
    WindowId window_ = 0;
    std::string problem_;
    // What the current menu pick has seen so far.
    std::string menuTrail_;
};
// How long a program has been seen doing nothing, from one look to the next: none of its
// threads ran or was about to, and its main loop waited for input alone, with no timer due (a
// tool tip's, a caret's) and no idle work queued. Such a program shows what it will show until
// the next gesture reaches it, so a wait need not watch a still picture for long. Zero while
// the program works, and always where its threads cannot be read.
class IdleWatch
{
public:
    explicit IdleWatch(const UserSession& session);
    Clock::duration Look();

private:
    const RunningProgram* program_;
    std::optional<ProgramActivity> last_;
    Clock::time_point activeAt_;
};

// Whether a window has stayed still, from its pictures one look after another: the same
// picture for the quiet time, or for a fifth of a second (at most the quiet time) with its
// program idle all that while. A caret blinking back and forth between two pictures leaves it
// still; any other change starts the time again.
class StillWatch
{
public:
    // At most what a blinking text caret changes: a line of text's height, a few pixels wide.
    static constexpr int kCaretPixels = 300;

    StillWatch(Screenshot first, Clock::time_point at, Clock::duration quiet);
    // The picture seen at the time, the program idle for so long (IdleWatch); true once still.
    bool Look(const Screenshot& now, Clock::time_point at, Clock::duration idleFor);

private:
    Screenshot last_;
    // The picture `last_` replaced, kept while the two could be a caret's blink apart.
    Screenshot earlier_;
    Clock::time_point since_;
    Clock::duration quiet_;
    Clock::duration idleQuiet_;
};

// The canvas of the page in front once the window has laid it out: found at the same place and
// size for a second, or for a fifth of one with the program idle (it first shows a few pixels
// narrower on a loaded machine); nothing after the session's picture limit.
std::optional<PixelRect> WaitForSettledCanvas(const UserSession& session);
} // namespace app_testing
