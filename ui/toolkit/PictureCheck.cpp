#include "ui/toolkit/PictureCheck.h"

#include <wx/intl.h>

#include <cstring>

namespace
{
// Reads past the end never happen: every access goes through these bounds-checked readers.
class Bytes
{
public:
    Bytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool Has(std::size_t at, std::size_t count) const { return at <= size_ && count <= size_ - at; }
    unsigned At(std::size_t at) const { return data_[at]; }
    unsigned BigEndian16(std::size_t at) const { return data_[at] << 8 | data_[at + 1]; }
    unsigned LittleEndian16(std::size_t at) const { return data_[at] | data_[at + 1] << 8; }
    std::uint32_t BigEndian32(std::size_t at) const
    {
        return std::uint32_t{data_[at]} << 24 | std::uint32_t{data_[at + 1]} << 16 | std::uint32_t{data_[at + 2]} << 8 |
               data_[at + 3];
    }
    bool StartsWith(const char* prefix) const
    {
        const std::size_t length = std::strlen(prefix);
        return size_ >= length && std::memcmp(data_, prefix, length) == 0;
    }
    std::size_t Size() const { return size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
};

enum class Verdict
{
    ok,
    tooLarge,
    truncated,
    damaged
};

struct Declared
{
    Verdict verdict = Verdict::ok;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

Declared SizeVerdict(std::uint64_t width, std::uint64_t height)
{
    if (width == 0 || height == 0)
        return {Verdict::damaged, width, height};
    return {width * height > kMaxPicturePixels ? Verdict::tooLarge : Verdict::ok, width, height};
}

Declared CheckPng(const Bytes& bytes)
{
    // Signature, then the IHDR chunk: length, type, width, height.
    if (!bytes.Has(0, 24))
        return {Verdict::truncated};
    if (bytes.At(12) != 'I' || bytes.At(13) != 'H' || bytes.At(14) != 'D' ||
        bytes.At(15) != 'R')
        return {Verdict::damaged};
    return SizeVerdict(bytes.BigEndian32(16), bytes.BigEndian32(20));
}

bool IsFrameMarker(unsigned marker)
{
    // SOF0 to SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsStandalone(unsigned marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Walks the markers from SOI to EOI, skipping segments by their lengths and entropy-coded
// data up to the next marker, so that the frame size is found and a missing end noticed.
Declared CheckJpeg(const Bytes& bytes)
{
    Declared frame{Verdict::damaged};
    bool haveFrame = false;
    std::size_t at = 2;
    for (;;)
    {
        if (!bytes.Has(at, 2))
            return {Verdict::truncated};
        if (bytes.At(at) != 0xFF)
            return {Verdict::damaged};
        while (bytes.Has(at + 1, 1) && bytes.At(at + 1) == 0xFF)
            ++at;  // fill bytes
        if (!bytes.Has(at + 1, 1))
            return {Verdict::truncated};
        const unsigned marker = bytes.At(at + 1);
        at += 2;
        if (marker == 0xD9)
            return haveFrame ? frame : Declared{Verdict::damaged};
        if (IsStandalone(marker))
            continue;
        if (!bytes.Has(at, 2))
            return {Verdict::truncated};
        const std::size_t length = bytes.BigEndian16(at);
        if (length < 2)
            return {Verdict::damaged};
        if (!bytes.Has(at, length))
            return {Verdict::truncated};
        if (IsFrameMarker(marker) && !haveFrame)
        {
            if (length < 7)
                return {Verdict::damaged};
            frame = SizeVerdict(bytes.BigEndian16(at + 5), bytes.BigEndian16(at + 3));
            if (frame.verdict != Verdict::ok)
                return frame;
            haveFrame = true;
        }
        at += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data: a 0xFF is followed by a stuffed 0 or a restart marker inside it.
        for (;;)
        {
            if (!bytes.Has(at, 2))
                return {Verdict::truncated};
            if (bytes.At(at) == 0xFF && bytes.At(at + 1) != 0 && !(bytes.At(at + 1) >= 0xD0 && bytes.At(at + 1) <= 0xD7) &&
                bytes.At(at + 1) != 0xFF)
                break;
            ++at;
        }
    }
}

// Skips a chain of sub-blocks (a length byte, that many bytes, ..., a zero length).
bool SkipSubBlocks(const Bytes& bytes, std::size_t& at)
{
    for (;;)
    {
        if (!bytes.Has(at, 1))
            return false;
        const std::size_t length = bytes.At(at);
        ++at;
        if (length == 0)
            return true;
        if (!bytes.Has(at, length))
            return false;
        at += length;
    }
}

std::size_t ColourTableSize(unsigned packed)
{
    return packed & 0x80 ? 3u << ((packed & 7) + 1) : 0;
}

Declared CheckGif(const Bytes& bytes)
{
    if (!bytes.Has(0, 13))
        return {Verdict::truncated};
    Declared screen = SizeVerdict(bytes.LittleEndian16(6), bytes.LittleEndian16(8));
    if (screen.verdict == Verdict::damaged)
        screen.verdict = Verdict::ok;  // decoders take the frames' sizes then
    if (screen.verdict != Verdict::ok)
        return screen;
    std::size_t at = 13 + ColourTableSize(bytes.At(10));
    std::uint64_t allFrames = 0;
    while (bytes.Has(at, 1))
    {
        const unsigned block = bytes.At(at++);
        if (block == 0x3B)
            break;
        if (block == 0x21)
        {
            if (!bytes.Has(at, 1))
                return {Verdict::truncated};
            ++at;  // label
            if (!SkipSubBlocks(bytes, at))
                return {Verdict::truncated};
        }
        else if (block == 0x2C)
        {
            if (!bytes.Has(at, 9))
                return {Verdict::truncated};
            const Declared frame = SizeVerdict(bytes.LittleEndian16(at + 4), bytes.LittleEndian16(at + 6));
            if (frame.verdict != Verdict::ok)
                return frame;
            allFrames += frame.width * frame.height;
            if (allFrames > kMaxGifFramePixels)
                return {Verdict::tooLarge, frame.width, frame.height};
            at += 9 + ColourTableSize(bytes.At(at + 8));
            if (!bytes.Has(at, 1))
                return {Verdict::truncated};
            ++at;  // the LZW code size
            if (!SkipSubBlocks(bytes, at))
                return {Verdict::truncated};
        }
        else
        {
            return {Verdict::damaged};
        }
    }
    return screen;
}
} // namespace

bool CheckPictureBytes(const unsigned char* data, std::size_t size, wxString& problem)
{
    const Bytes bytes(data, size);
    Declared declared;
    if (bytes.StartsWith("\x89PNG\r\n\x1a\n"))
        declared = CheckPng(bytes);
    else if (bytes.StartsWith("\xFF\xD8"))
        declared = CheckJpeg(bytes);
    else if (bytes.StartsWith("GIF87a") || bytes.StartsWith("GIF89a"))
        declared = CheckGif(bytes);
    switch (declared.verdict)
    {
    case Verdict::ok:
        return true;
    case Verdict::tooLarge:
        problem = wxString::Format(_("The picture is %llu x %llu pixels; pictures of more than %llu pixels cannot be "
                                     "opened."),
                                   static_cast<unsigned long long>(declared.width),
                                   static_cast<unsigned long long>(declared.height),
                                   static_cast<unsigned long long>(kMaxPicturePixels));
        return false;
    case Verdict::truncated:
        problem = _("The picture cannot be opened: its data end too early.");
        return false;
    case Verdict::damaged:
        problem = _("The picture cannot be opened: its data are damaged.");
        return false;
    }
    return false;
}
