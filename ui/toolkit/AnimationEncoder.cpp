#include "ui/toolkit/AnimationEncoder.h"

#include "ui/toolkit/OctreeQuantizer.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kApplicationExtension = 0xFF;
constexpr int kGraphicControlExtension = 0xF9;
// Disposal method 1 (leave the frame in place), no user input, no transparency.
constexpr GifByteType kLeaveInPlace = 0x04;
constexpr GifByteType kNoTransparentIndex = 0xFF;
constexpr int kColourResolution = 8;
constexpr int kMaxSide = 0xFFFF;

GifByteType LowByte(int value)
{
    return static_cast<GifByteType>(value & 0xFF);
}

GifByteType HighByte(int value)
{
    return static_cast<GifByteType>((value >> 8) & 0xFF);
}

int TableSize(std::size_t colours)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < colours)
        size *= 2;
    return size;
}
} // namespace

wxAnimationGIFEncoder::wxAnimationGIFEncoder(const wxString& path)
{
    const int descriptor = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    int error = 0;
    gif_ = EGifOpenFileHandle(descriptor, &error);
    if (gif_ == nullptr)
    {
        ::close(descriptor);
        return;
    }
    EGifSetGifVersion(gif_, true);
}

wxAnimationGIFEncoder::~wxAnimationGIFEncoder()
{
    if (gif_ != nullptr)
    {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

int wxAnimationGIFEncoder::DelayFor(double framesPerSecond)
{
    if (!(framesPerSecond > 0))
        return kDefaultDelay;
    const double delay = std::floor(100.0 / framesPerSecond + 0.5);
    if (delay <= 5)
        return kDefaultDelay;
    return delay >= kMaxDelay ? kMaxDelay : static_cast<int>(delay);
}

double wxAnimationGIFEncoder::GetActualFramesPerSecond(double framesPerSecond) const
{
    return 100.0 / DelayFor(framesPerSecond);
}

bool wxAnimationGIFEncoder::WriteHeader(int width, int height)
{
    static const char kLoopApplication[] = "NETSCAPE2.0";
    const GifByteType loop[] = {1, LowByte(loopCount_), HighByte(loopCount_)};
    return EGifPutScreenDesc(gif_, width, height, kColourResolution, 0, nullptr) == GIF_OK &&
           EGifPutExtensionLeader(gif_, kApplicationExtension) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 11, kLoopApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
}

bool wxAnimationGIFEncoder::AddFrame(const wxImage& image)
{
    if (gif_ == nullptr || !image.IsOk())
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    if (!headerWritten_)
    {
        if (!WriteHeader(width, height))
            return false;
        headerWritten_ = true;
    }

    const GifByteType control[] = {kLeaveInPlace, LowByte(delay_), HighByte(delay_), kNoTransparentIndex};
    if (EGifPutExtension(gif_, kGraphicControlExtension, sizeof control, control) != GIF_OK)
        return false;

    QuantizedFrame frame =
        QuantizeFrame(image.GetData(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<GifColorType> colours(TableSize(frame.palette.size()), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < frame.palette.size(); ++i)
        colours[i] = {frame.palette[i].red, frame.palette[i].green, frame.palette[i].blue};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (map == nullptr)
        return false;
    const bool described = EGifPutImageDesc(gif_, 0, 0, width, height, false, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!described)
        return false;
    for (int row = 0; row < height; ++row)
        if (EGifPutLine(gif_, frame.indices.data() + static_cast<std::size_t>(row) * width, width) != GIF_OK)
            return false;
    return true;
}

bool wxAnimationImageSequenceEncoder::AddFrame(const wxImage& image)
{
    wxFileName name(basePath_);
    name.SetName(wxString::Format("%s %.04d", name.GetName(), frameNumber_));
    ++frameNumber_;
    return image.IsOk() && image.SaveFile(name.GetFullPath());
}
