#include "app/testing/UserSession.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>
#include <poll.h>
#include <unistd.h>

namespace app_testing
{
namespace file_UserSession
{
// One gesture of xdotool takes milliseconds; a loaded machine gets this much.
constexpr auto kGestureLimit = std::chrono::seconds(20);
// The longest pause between two looks of a long wait: what a wait may overrun the moment the
// picture comes.
constexpr int kLongestPause = 160;
// How long a still picture must stay with its program idle: a few looks, and time for the X
// server to draw what the program sent it before it slept.
constexpr auto kIdleQuiet = std::chrono::milliseconds(200);

// The position of the lowest set bit of a colour mask, and its width.
int MaskShift(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    const unsigned long value = (pixel & mask) >> MaskShift(mask);
    const unsigned long top = mask >> MaskShift(mask);
    return static_cast<std::uint8_t>(top ? value * 255 / top : 0);
}

struct FileCloser
{
    void operator()(std::FILE* file) const
    {
        if (file)
            std::fclose(file);
    }
};
} // namespace file_UserSession

int Screenshot::CountColour(int left, int top, int width, int height, std::uint32_t rgb) const
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(top + height, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, width_); ++x)
            count += Pixel(x, y) == rgb;
    return count;
}

int Screenshot::CountDifferences(const Screenshot& other, int left, int top, int width, int height) const
{
    int count = 0;
    const int right = std::min(left + width, width_);
    for (int y = std::max(top, 0); y < std::min(top + height, height_); ++y)
    {
        if (y >= other.height_ || other.width_ != width_)
        {
            for (int x = std::max(left, 0); x < right; ++x)
                count += Pixel(x, y) != other.Pixel(x, y);
            continue;
        }
        // Both rows whole: a plain loop over them, which the compiler makes wide.
        const std::uint32_t* mine = rgb_.data() + static_cast<std::size_t>(y) * width_;
        const std::uint32_t* theirs = other.rgb_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = std::max(left, 0); x < right; ++x)
            count += mine[x] != theirs[x];
    }
    return count;
}

namespace file_UserSession
{
// A mask of the picture's size, cleared, in storage kept for the thread: the waits find regions
// at every look, and a fresh megabyte each time was fresh memory from the instrumented runtime's
// allocator, page by page.
std::vector<std::uint8_t>& ClearedMask(const Screenshot& shot)
{
    thread_local std::vector<std::uint8_t> mask;
    mask.assign(static_cast<std::size_t>(shot.Width()) * shot.Height(), 0);
    return mask;
}
} // namespace file_UserSession

std::vector<int> Screenshot::RegionAround(int x, int y) const
{
    return RegionAround(x, y, file_UserSession::ClearedMask(*this));
}

std::vector<int> Screenshot::RegionAround(int x, int y, std::vector<std::uint8_t>& seen) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    seen.resize(rgb_.size(), 0);
    const std::uint32_t colour = Pixel(x, y);
    const auto at = [this](int px, int py) { return static_cast<std::size_t>(py) * width_ + px; };
    const auto joins = [&](int px, int py) { return !seen[at(px, py)] && rgb_[at(px, py)] == colour; };
    // Filled a run of a row at a time: each run is marked whole, and the rows above and below
    // it are searched for the runs that continue the region.
    std::vector<std::pair<int, int>> pending = {{x, y}};
    int left = x, right = x, top = y, bottom = y;
    while (!pending.empty())
    {
        const auto [px, py] = pending.back();
        pending.pop_back();
        if (!joins(px, py))
            continue;
        int first = px;
        while (first > 0 && joins(first - 1, py))
            --first;
        int last = px;
        while (last + 1 < width_ && joins(last + 1, py))
            ++last;
        std::fill(seen.begin() + at(first, py), seen.begin() + at(last, py) + 1, std::uint8_t(1));
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
        for (const int ny : {py - 1, py + 1})
        {
            if (ny < 0 || ny >= height_)
                continue;
            for (int nx = first; nx <= last; ++nx)
                if (joins(nx, ny) && (nx == first || !joins(nx - 1, ny)))
                    pending.emplace_back(nx, ny);
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

bool Screenshot::SavePng(const std::string& path) const
{
    if (Empty())
        return false;
    std::unique_ptr<std::FILE, file_UserSession::FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(writer)))
    {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_init_io(writer, file.get());
    png_set_IHDR(writer, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    std::vector<png_byte> row(3u * static_cast<std::size_t>(width_));
    for (int y = 0; y < height_; ++y)
    {
        for (int x = 0; x < width_; ++x)
        {
            const std::uint32_t pixel = Pixel(x, y);
            row[3u * x] = static_cast<png_byte>(pixel >> 16);
            row[3u * x + 1] = static_cast<png_byte>(pixel >> 8);
            row[3u * x + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(writer, row.data());
    }
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

namespace file_UserSession
{
// The part of the screen a window covers: the window's own area clipped to the screen, in the
// screen's coordinates. Read from the screen, not the window: menus and dialogs over the
// window are part of what the user sees there.
struct ScreenArea
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

std::optional<ScreenArea> VisibleArea(Display* display, WindowId window)
{
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    const Window root = DefaultRootWindow(display);
    int left = 0, top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
        return std::nullopt;
    XWindowAttributes screen;
    if (!XGetWindowAttributes(display, root, &screen))
        return std::nullopt;
    const int right = std::min(left + attributes.width, screen.width);
    const int bottom = std::min(top + attributes.height, screen.height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top)
        return std::nullopt;
    return ScreenArea{left, top, right - left, bottom - top};
}

// The image's pixels into the picture, sized to the image.
void CopyPixels(Display* display, XImage* image, Screenshot& shot)
{
    shot.Reshape(image->width, image->height);
    // The usual true-colour screen holds each pixel as a native 32-bit word with 8-bit channels
    // where 0xRRGGBB puts them: read straight. Any other layout goes through the library.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        image->byte_order == (ImageByteOrder(display)) &&
                        image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    for (int y = 0; y < image->height; ++y)
    {
        if (direct)
        {
            // A whole row at once, then the byte above the colour cleared: a plain loop the
            // compiler makes wide (a look copied pixel by pixel was most of a walk's own time).
            std::uint32_t* row = shot.Row(y);
            std::memcpy(row, image->data + static_cast<std::size_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(image->width) * sizeof(std::uint32_t));
            for (int x = 0; x < image->width; ++x)
                row[x] &= 0xFFFFFFu;
            continue;
        }
        for (int x = 0; x < image->width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            shot.SetPixel(x, y,
                          (std::uint32_t(Channel(pixel, image->red_mask)) << 16) |
                              (std::uint32_t(Channel(pixel, image->green_mask)) << 8) |
                              Channel(pixel, image->blue_mask));
        }
    }
}
} // namespace file_UserSession

void Screenshot::Reshape(int width, int height)
{
    width_ = width;
    height_ = height;
    // Kept storage of the same size is reused: a wait reads the window hundreds of times.
    rgb_.resize(static_cast<std::size_t>(width) * height);
}

std::optional<Screenshot> CaptureWindow(Display* display, WindowId window)
{
    // The window may go (its program ended) while it is read.
    const XErrorTrap trap(display);
    const std::optional<file_UserSession::ScreenArea> area = file_UserSession::VisibleArea(display, window);
    if (!area)
        return std::nullopt;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area->left, area->top, area->width,
                              area->height, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Screenshot shot;
    file_UserSession::CopyPixels(display, image, shot);
    XDestroyImage(image);
    return shot;
}

// A session reads its window hundreds of times a walk. Read through the X protocol, each look
// carried the whole window over the socket into a fresh buffer of its own, and with the
// instrumented runtime's allocator every such buffer was fresh memory: two thirds of a walk's
// page faults were those looks. Through the shared-memory extension the server writes the
// pixels straight into one segment kept for the session, sized to the window.
class ScreenReader
{
public:
    explicit ScreenReader(Display* display) : display_(display)
    {
        int major = 0, minor = 0;
        Bool pixmaps = False;
        usable_ = display_ && XShmQueryExtension(display_) && XShmQueryVersion(display_, &major, &minor, &pixmaps);
    }
    ~ScreenReader() { Release(); }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The window's area of the screen into the picture; false when it cannot be read so (the
    // caller reads it through the protocol then).
    bool Read(const file_UserSession::ScreenArea& area, Screenshot& shot)
    {
        if (!usable_)
            return false;
        if (!image_ || image_->width != area.width || image_->height != area.height)
        {
            Release();
            if (!Make(area.width, area.height))
            {
                // A server without the extension for this client (a remote display) is not
                // asked again.
                usable_ = false;
                return false;
            }
        }
        const XErrorTrap trap(display_);
        if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, area.left, area.top, AllPlanes) ||
            trap.Count() > 0)
            return false;
        file_UserSession::CopyPixels(display_, image_, shot);
        return true;
    }

private:
    bool Make(int width, int height)
    {
        const int screen = DefaultScreen(display_);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &segment_, width, height);
        if (!image_)
            return false;
        segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height,
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0)
        {
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
        void* memory = shmat(segment_.shmid, nullptr, 0);
        // Marked for removal at once: the segment goes with the last detach, even if this
        // process is killed.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1))
        {
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(memory);
        segment_.readOnly = False;
        const XErrorTrap trap(display_);
        const bool attached = XShmAttach(display_, &segment_) && (XSync(display_, False), trap.Count() == 0);
        if (!attached)
        {
            shmdt(segment_.shmaddr);
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
        attached_ = true;
        return true;
    }

    void Release()
    {
        if (!image_)
            return;
        if (attached_)
        {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
        }
        shmdt(segment_.shmaddr);
        // The data was never the library's to free.
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        attached_ = false;
    }

    Display* display_;
    bool usable_ = false;
    bool attached_ = false;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

std::optional<IconPicture> LoadIcon(const std::string& path)
{
    std::unique_ptr<std::FILE, file_UserSession::FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = reader ? png_create_info_struct(reader) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&reader, nullptr, nullptr);
        return std::nullopt;
    }
    std::vector<png_byte> rows;
    if (setjmp(png_jmpbuf(reader)))
    {
        png_destroy_read_struct(&reader, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(reader, file.get());
    png_read_info(reader, info);
    // Every kind of PNG as 8-bit red, green, blue and alpha.
    png_set_expand(reader);
    png_set_strip_16(reader);
    png_set_gray_to_rgb(reader);
    png_set_add_alpha(reader, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(reader, info);
    const int width = static_cast<int>(png_get_image_width(reader, info));
    const int height = static_cast<int>(png_get_image_height(reader, info));
    // An icon, not a photograph: anything larger is not what a test looks for.
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || png_get_rowbytes(reader, info) != 4u * width)
    {
        png_destroy_read_struct(&reader, &info, nullptr);
        return std::nullopt;
    }
    rows.resize(4u * width * height);
    std::vector<png_bytep> pointers(height);
    for (int y = 0; y < height; ++y)
        pointers[y] = rows.data() + 4u * width * y;
    png_read_image(reader, pointers.data());
    png_destroy_read_struct(&reader, &info, nullptr);

    IconPicture icon{Screenshot(width, height), std::vector<bool>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const png_byte* pixel = pointers[y] + 4 * x;
            icon.pixels.SetPixel(x, y, (std::uint32_t(pixel[0]) << 16) | (std::uint32_t(pixel[1]) << 8) | pixel[2]);
            icon.opaque[static_cast<std::size_t>(y) * width + x] = pixel[3] == 0xFF;
        }
    return icon;
}

std::optional<std::pair<int, int>> FindIcon(const Screenshot& shot, const IconPicture& icon, int tolerance)
{
    const int width = icon.pixels.Width();
    const int height = icon.pixels.Height();
    std::vector<std::pair<int, int>> opaque;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (icon.opaque[static_cast<std::size_t>(y) * width + x])
                opaque.emplace_back(x, y);
    if (opaque.empty())
        return std::nullopt;
    const auto alike = [tolerance](std::uint32_t a, std::uint32_t b) {
        for (const int shift : {16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    for (int top = 0; top + height <= shot.Height(); ++top)
        for (int left = 0; left + width <= shot.Width(); ++left)
        {
            bool all = true;
            for (const auto& [x, y] : opaque)
                if (!alike(shot.Pixel(left + x, top + y), icon.pixels.Pixel(x, y)))
                {
                    all = false;
                    break;
                }
            if (all)
                return std::make_pair(left + width / 2, top + height / 2);
        }
    return std::nullopt;
}

std::optional<PixelRect> FindCanvas(const Screenshot& shot)
{
    constexpr std::uint32_t kCanvasColour = 0xFFFFFF;
    std::optional<PixelRect> best;
    // The seeds mostly fall in one region: each region is filled once.
    std::vector<std::uint8_t>& seen = file_UserSession::ClearedMask(shot);
    for (const int column : {4, 3, 5, 2})
        for (const int row : {4, 3, 5, 6, 2})
        {
            const int x = shot.Width() * column / 10;
            const int y = shot.Height() * row / 10;
            if (shot.Pixel(x, y) != kCanvasColour || seen[static_cast<std::size_t>(y) * shot.Width() + x])
                continue;
            const std::vector<int> box = shot.RegionAround(x, y, seen);
            if (box.size() == 4 && (!best || box[2] * box[3] > best->width * best->height))
                best = PixelRect{box[0], box[1], box[2], box[3]};
        }
    if (!best || best->width < shot.Width() / 3 || best->height < shot.Height() / 3)
        return std::nullopt;
    return best;
}

std::optional<std::pair<int, int>> FindAngleChoice(const Screenshot& shot)
{
    const int y = shot.Height() - 20;
    const std::uint32_t background = shot.Pixel(2, y);
    int widest = 0;
    int widestStart = 0;
    int start = -1;
    for (int x = 0; x <= shot.Width(); ++x)
    {
        const bool differs = x < shot.Width() && shot.Pixel(x, y) != background;
        if (differs && start < 0)
            start = x;
        if (!differs && start >= 0)
        {
            if (x - start > widest)
            {
                widest = x - start;
                widestStart = start;
            }
            start = -1;
        }
    }
    if (widest < 40)
        return std::nullopt;
    return std::pair{widestStart + widest / 2, y - 10};
}

int TabStripExtent(const Screenshot& shot, const PixelRect& canvas)
{
    // The tabs' row, clear of the canvas's frame below it.
    const int top = canvas.top - 22;
    const int bottom = canvas.top - 6;
    // The strip's background may shade from row to row, and its ends may carry a border: each
    // row is compared with its own colour near the right end, short of that border.
    const int last = canvas.Right() - 8;
    int extent = canvas.left;
    for (int y = std::max(top, 0); y <= bottom; ++y)
    {
        const std::uint32_t background = shot.Pixel(last, y);
        for (int x = canvas.left; x < last; ++x)
            if (shot.Pixel(x, y) != background)
                extent = std::max(extent, x);
    }
    return extent;
}

std::string FindXdotool()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
    {
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/xdotool";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

UserSession::UserSession(const std::string& program, std::vector<std::string> arguments, const std::string& settings)
    : errorFile_(home_.Path() + "/stderr.txt"), xdotool_(FindXdotool())
{
    if (home_.Path().empty())
    {
        problem_ = "no scratch home could be made";
        return;
    }
    {
        // The toolkit's animations (a scroll bar fading out over a second, sixty frames a
        // second) and its text boxes' blinking caret keep the window changing long after the
        // program has done what a gesture asked; a user may turn both off, and the tests do.
        std::error_code ignored;
        std::filesystem::create_directories(home_.Path() + "/gtk-3.0", ignored);
        std::ofstream file(home_.Path() + "/gtk-3.0/settings.ini", std::ios::binary);
        file << "[Settings]\ngtk-enable-animations=false\ngtk-cursor-blink=false\n";
    }
    if (!settings.empty())
    {
        std::ofstream file(home_.SettingsFile(), std::ios::binary);
        file << settings;
        if (!file.flush())
        {
            problem_ = "the settings file could not be written";
            return;
        }
    }
    if (xdotool_.empty())
    {
        problem_ = "xdotool is not installed (scripts/install-deps installs it)";
        return;
    }
    display_ = OpenTestDisplay();
    if (!display_)
    {
        problem_ = "no X display; the test runs under a virtual X server";
        return;
    }
    arguments.insert(arguments.begin(), program);
    program_ = std::make_unique<RunningProgram>(arguments, errorFile_);
    if (!program_->Started())
    {
        problem_ = "the program could not be started: " + program;
        return;
    }
    const std::optional<WindowId> found = WaitForWindow(display_, *program_, "Plimsy", std::chrono::seconds(60));
    if (!found)
    {
        problem_ = "no window titled Plimsy appeared, or the program ended first";
        return;
    }
    window_ = *found;
}

UserSession::~UserSession()
{
    // The program is killed (if it still runs) before the display it showed on is closed.
    program_.reset();
    reader_.reset();
    CloseTestDisplay(display_);
}

std::string UserSession::Errors() const
{
    std::ifstream file(errorFile_);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool UserSession::RunXdotool(std::vector<std::string> arguments)
{
    if (!Ready())
        return false;
    arguments.insert(arguments.begin(), xdotool_);
    RunningProgram tool(arguments);
    const std::optional<int> status = tool.Started() ? tool.WaitForExit(file_UserSession::kGestureLimit) : std::nullopt;
    return status && *status == 0;
}

bool UserSession::Keys(const std::string& keys)
{
    if (!Ready())
        return false;
    // The keyboard follows the pointer: it must be over the main window. A window gone with
    // its program fails the gesture instead of ending the test program.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XWindowAttributes attributes{};
    bool inside = false;
    {
        const XErrorTrap trap(display_);
        inside = XQueryPointer(display_, window_, &root, &child, &rootX, &rootY, &x, &y, &buttons) &&
                 XGetWindowAttributes(display_, window_, &attributes) && x >= 0 && y >= 0 &&
                 x < attributes.width && y < attributes.height;
        if (trap.Count() > 0)
            return false;
    }
    if (!inside && !MoveTo(attributes.width / 2, 2))
        return false;
    std::vector<std::string> arguments = {"key", "--clearmodifiers"};
    std::istringstream chords(keys);
    for (std::string chord; chords >> chord;)
        arguments.push_back(chord);
    return RunXdotool(arguments);
}

bool UserSession::Type(const std::string& text)
{
    // The end of the options, so that a text such as "-1" is typed rather than read as one.
    return RunXdotool({"type", "--delay", "20", "--", text});
}

bool UserSession::MoveTo(int x, int y)
{
    return RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
}

bool UserSession::Click(int x, int y, int button)
{
    return RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y), "click",
                       std::to_string(button)});
}

bool UserSession::ClickHolding(const std::string& key, int x, int y, int button)
{
    return RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                       "keydown", key, "click", std::to_string(button), "keyup", key});
}

bool UserSession::Drag(int fromX, int fromY, int toX, int toY, int button)
{
    const std::string window = std::to_string(window_);
    std::vector<std::string> arguments = {"mousemove", "--window", window, std::to_string(fromX), std::to_string(fromY),
                                          "mousedown", std::to_string(button)};
    // In steps, so that the program sees a drag and not a jump.
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step)
    {
        const int x = fromX + (toX - fromX) * step / kSteps;
        const int y = fromY + (toY - fromY) * step / kSteps;
        arguments.insert(arguments.end(), {"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    }
    arguments.insert(arguments.end(), {"mouseup", std::to_string(button)});
    return RunXdotool(arguments);
}

bool UserSession::SlowDrag(int fromX, int fromY, int toX, int toY, int button)
{
    const std::string window = std::to_string(window_);
    if (!RunXdotool({"mousemove", "--window", window, std::to_string(fromX), std::to_string(fromY), "mousedown",
                     std::to_string(button)}))
        return false;
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step)
    {
        const int x = fromX + (toX - fromX) * step / kSteps;
        const int y = fromY + (toY - fromY) * step / kSteps;
        if (!RunXdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}))
        {
            // The button is never left held.
            RunXdotool({"mouseup", std::to_string(button)});
            return false;
        }
    }
    return RunXdotool({"mouseup", std::to_string(button)});
}

Screenshot UserSession::Capture() const
{
    Screenshot shot;
    CaptureInto(shot);
    return shot;
}

void UserSession::CaptureInto(Screenshot& shot) const
{
    if (!display_ || !window_)
    {
        shot = Screenshot();
        return;
    }
    {
        // The window may go (its program ended) while it is read.
        const XErrorTrap trap(display_);
        const std::optional<file_UserSession::ScreenArea> area = file_UserSession::VisibleArea(display_, window_);
        if (!area)
        {
            shot = Screenshot();
            return;
        }
        if (!reader_)
            reader_ = std::make_unique<ScreenReader>(display_);
        if (reader_->Read(*area, shot) && trap.Count() == 0)
            return;
    }
    shot = CaptureWindow(display_, window_).value_or(Screenshot());
}

Screenshot UserSession::WaitForPicture(const std::function<bool(const Screenshot&)>& test,
                                       Clock::duration limit) const
{
    const auto deadline = Clock::now() + limit;
    Screenshot shot = Capture();
    // The program draws in its own time; the next look comes after a short pause. Each look
    // reads the whole window through the X server and runs the test over it, so a wait that
    // goes on (an exact result being computed) looks less and less often: on a two-core machine
    // looks every 20 ms took most of a core from the program being waited for.
    auto pause = std::chrono::milliseconds(20);
    while (!test(shot) && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 5 / 4, std::chrono::milliseconds(file_UserSession::kLongestPause));
        CaptureInto(shot);
    }
    return shot;
}

Screenshot UserSession::WaitUntilStill(Clock::duration quiet, Clock::duration limit) const
{
    StillWatch still(Capture(), Clock::now(), quiet);
    IdleWatch idle(*this);
    return WaitForPicture(
        [&](const Screenshot& now) {
            const Clock::duration idleFor = idle.Look();
            return still.Look(now, Clock::now(), idleFor);
        },
        limit);
}

StillWatch::StillWatch(Screenshot first, Clock::time_point at, Clock::duration quiet)
    : last_(std::move(first)), since_(at), quiet_(quiet),
      idleQuiet_(std::min<Clock::duration>(quiet, file_UserSession::kIdleQuiet))
{
}

bool StillWatch::Look(const Screenshot& now, Clock::time_point at, Clock::duration idleFor)
{
    if (!now.SameAs(last_))
    {
        // A text caret blinking on its own timer (the formula editor's) takes the window back
        // and forth between two pictures a sliver apart for as long as it is open; to a user
        // that window is still, and a wait for it would only end at its limit.
        const bool blink = now.SameAs(earlier_) &&
                           now.CountDifferences(last_, 0, 0, now.Width(), now.Height()) <= kCaretPixels;
        earlier_ = std::move(last_);
        last_ = now;
        if (!blink)
        {
            since_ = at;
            return false;
        }
    }
    return at - since_ >= quiet_ || std::min<Clock::duration>(at - since_, idleFor) >= idleQuiet_;
}

IdleWatch::IdleWatch(const UserSession& session)
    : program_(session.Program()), last_(program_ ? program_->Activity() : std::nullopt), activeAt_(Clock::now())
{
}

Clock::duration IdleWatch::Look()
{
    const Clock::time_point at = Clock::now();
    std::optional<ProgramActivity> now = program_ ? program_->Activity() : std::nullopt;
    if (!last_ || !now || !IdleBetween(*last_, *now))
        activeAt_ = at;
    last_ = now;
    return at - activeAt_;
}

std::vector<WindowId> UserSession::OpenMenuWindows() const
{
    std::vector<WindowId> menus;
    if (!display_)
        return menus;
    // A tool tip is one line of text; the shortest menu or list has two entries.
    constexpr int kTallerThanATip = 44;
    const XErrorTrap trap(display_);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) || trap.Count() > 0)
    {
        if (children)
            XFree(children);
        return menus;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        // A window gone while asked about (a tip hiding) is no menu.
        const XErrorTrap child(display_);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && child.Count() == 0 &&
            attributes.map_state == IsViewable && attributes.override_redirect &&
            attributes.height > kTallerThanATip)
            menus.push_back(children[i]);
    }
    if (children)
        XFree(children);
    std::sort(menus.begin(), menus.end());
    return menus;
}

int UserSession::OpenMenuCount() const
{
    return static_cast<int>(OpenMenuWindows().size());
}

bool UserSession::OpenMenu(const std::string& keys)
{
    // A drop-down opens below the menu bar and changes more of these rows than the title's
    // light or a tool tip does.
    constexpr int kMenuRows = 200;
    const Screenshot before = Capture();
    // A pop-up already up (a list, an editor's) may close as the menu takes the keyboard, so the
    // menu is a window that was not there before, not one more window.
    const std::vector<WindowId> windowsBefore = OpenMenuWindows();
    const auto newWindow = [&] {
        const std::vector<WindowId> now = OpenMenuWindows();
        return std::any_of(now.begin(), now.end(), [&](WindowId window) {
            return !std::binary_search(windowsBefore.begin(), windowsBefore.end(), window);
        });
    };
    const auto open = [&](const Screenshot& now) {
        return newWindow() && now.CountDifferences(before, 0, 0, before.Width(), kMenuRows) > kMenuRows;
    };
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (!Keys(keys))
        {
            menuTrail_ += " [" + keys + " not sent]";
            return false;
        }
        if (open(WaitForPicture(open, std::chrono::seconds(10))))
            return true;
        // A busy program may still be on its way to the menu; only a program that has been
        // still for a while, with no menu, has lost the keys. Keys given again while its menu is
        // on the way would close it.
        if (open(WaitUntilStill(std::chrono::seconds(2), std::chrono::seconds(20))) || newWindow())
        {
            if (open(WaitForPicture(open)))
                return true;
            menuTrail_ += " [" + keys + ": a window came without the menu's pixels]";
            return false;
        }
        menuTrail_ += " [" + keys + ": no menu]";
    }
    return false;
}

bool UserSession::PickFromMenu(const std::string& menuKeys, const std::string& entryKeys)
{
    menuTrail_.clear();
    const auto closed = [&](const Screenshot&) { return OpenMenuCount() == 0; };
    // Closes what a failed step left open, so that the next step starts from the menu bar.
    const auto closeAll = [&] {
        for (int press = 0; press < 4 && !closed(Screenshot()); ++press)
        {
            if (!Keys("Escape"))
                return false;
            WaitForPicture(closed, std::chrono::seconds(3));
        }
        return closed(Screenshot());
    };
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        menuTrail_ += " attempt " + std::to_string(attempt + 1) + ":";
        if (!OpenMenu(menuKeys))
        {
            if (!closeAll())
                break;
            continue;
        }
        std::istringstream chords(entryKeys);
        for (std::string chord; chords >> chord;)
        {
            // Each chord once the menu before it has its own window: a submenu's entry sent
            // before the submenu shows is lost.
            const int menus = OpenMenuCount();
            std::replace(chord.begin(), chord.end(), ',', ' ');
            if (!Keys(chord))
                return false;
            const auto moved = [&](const Screenshot&) { return OpenMenuCount() != menus; };
            WaitForPicture(moved, std::chrono::seconds(10));
            menuTrail_ += " " + chord + " (" + std::to_string(menus) + "->" + std::to_string(OpenMenuCount()) + ")";
        }
        if (closed(WaitForPicture(closed, std::chrono::seconds(10))))
            return true;
        menuTrail_ += " [left open]";
        // The open menu as it stood (an entry greyed out, a submenu not shown) tells why.
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        {
            static int failures = 0;
            const std::string path = std::string(folder) + "/menu-left-open-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(++failures) + ".png";
            if (Capture().SavePng(path))
                menuTrail_ += " (" + path + ")";
        }
        if (!closeAll())
            break;
    }
    // What each step saw, for the failure's report.
    std::cout << "menu pick " << menuKeys << " / " << entryKeys << " failed:" << menuTrail_
              << " (menus open now: " << OpenMenuCount() << ")" << std::endl;
    return false;
}

std::optional<int> UserSession::Quit(Clock::duration limit)
{
    if (!program_ || !display_ || !window_)
        return std::nullopt;
    RequestClose(display_, window_);
    return program_->WaitForExit(limit);
}

std::optional<std::string> ClipboardBytes(Display* display, const std::string& target, bool ofThatTypeOnly)
{
    if (!display)
        return std::nullopt;
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom wanted = XInternAtom(display, target.c_str(), False);
    const Atom property = XInternAtom(display, "PLIMSY_TEST_CLIPBOARD", False);
    XConvertSelection(display, clipboard, wanted, property, requestor, CurrentTime);
    XFlush(display);
    std::optional<std::string> bytes;
    XEvent event;
    bool answered = false;
    for (int wait = 0; wait < 250 && !answered; ++wait)
    {
        answered = XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event);
        if (!answered)
            ::usleep(20000);
    }
    if (answered && event.xselection.property != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, requestor, property, 0, 1L << 24, True, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success &&
            data && format == 8 && (!ofThatTypeOnly || type == wanted))
            bytes = std::string(reinterpret_cast<const char*>(data), items);
        if (data)
            XFree(data);
    }
    XDestroyWindow(display, requestor);
    return bytes;
}

std::optional<std::string> ClipboardText(Display* display)
{
    return ClipboardBytes(display, "UTF8_STRING", false);
}

ClipboardOffer::ClipboardOffer(std::string text) : text_(std::move(text))
{
    // The connection is made, used and closed by the serving thread alone: the X library is
    // not told of threads here, and a connection no two threads share needs no locks.
    std::atomic<int> started{0};
    server_ = std::thread([this, &started] { Serve(started); });
    while (started.load() == 0)
        started.wait(0);
    offered_ = started.load() > 0;
}

ClipboardOffer::~ClipboardOffer()
{
    stop_ = true;
    if (server_.joinable())
        server_.join();
}

void ClipboardOffer::Serve(std::atomic<int>& started)
{
    Display* display = OpenTestDisplay();
    const auto say = [&started](int how) {
        started = how;
        started.notify_all();
    };
    if (!display)
    {
        say(-1);
        return;
    }
    const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom texts[] = {XInternAtom(display, "UTF8_STRING", False), XA_STRING, XInternAtom(display, "TEXT", False),
                          XInternAtom(display, "text/plain;charset=utf-8", False)};
    XSetSelectionOwner(display, clipboard, owner, CurrentTime);
    const bool owned = XGetSelectionOwner(display, clipboard) == owner;
    say(owned ? 1 : -1);
    bool lost = !owned;
    const int connection = ConnectionNumber(display);
    while (!stop_ && !lost)
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionClear)
                lost = true;
            if (event.type != SelectionRequest)
                continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.display = display;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.time = request.time;
            reply.property = None;
            // An old requestor names no property: the target's name serves.
            const Atom property = request.property != None ? request.property : request.target;
            const bool asText = std::find(std::begin(texts), std::end(texts), request.target) != std::end(texts);
            if (request.selection == clipboard && request.target == targets)
            {
                std::vector<Atom> offered{targets};
                offered.insert(offered.end(), std::begin(texts), std::end(texts));
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered.data()),
                                static_cast<int>(offered.size()));
                reply.property = property;
            }
            else if (request.selection == clipboard && asText)
            {
                const Atom type = request.target == texts[2] ? texts[0] : request.target;
                XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
                reply.property = property;
                ++given_;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(display);
        }
        // Waits for the server's next event, looking up now and then for the end of the offer.
        pollfd ready{connection, POLLIN, 0};
        ::poll(&ready, 1, 100);
    }
    XDestroyWindow(display, owner);
    CloseTestDisplay(display);
}
std::optional<PixelRect> WaitForSettledCanvas(const UserSession& session)
{
    std::optional<PixelRect> last;
    Clock::time_point since = Clock::now();
    IdleWatch idle(session);
    const auto same = [](const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
        return a && b && a->left == b->left && a->top == b->top && a->width == b->width && a->height == b->height;
    };
    const Screenshot shot = session.WaitForPicture([&](const Screenshot& now) {
        const Clock::duration idleFor = idle.Look();
        const std::optional<PixelRect> shown = FindCanvas(now);
        if (!same(shown, last))
        {
            last = shown;
            since = Clock::now();
            return false;
        }
        const Clock::duration settled = Clock::now() - since;
        return settled >= std::chrono::seconds(1) || std::min(settled, idleFor) >= file_UserSession::kIdleQuiet;
    });
    return FindCanvas(shot);
}
} // namespace app_testing
