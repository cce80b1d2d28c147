#include "ui/toolkit/PictureCheck.h"

#include <wx/intl.h>

#include <algorithm>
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
    std::uint32_t LittleEndian32(std::size_t at) const
    {
        return std::uint32_t{data_[at + 3]} << 24 | std::uint32_t{data_[at + 2]} << 16 |
               std::uint32_t{data_[at + 1]} << 8 | data_[at];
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
    damaged,
    unsupported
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

// BMP: the file header, then an information header whose length tells its form: 12 bytes
// for the oldest form (16-bit sizes, 3-byte palette entries), 40 or more for the others.
Declared CheckBmp(const Bytes& bytes)
{
    if (!bytes.Has(0, 18))
        return {Verdict::truncated};
    const std::uint64_t pixelsAt = bytes.LittleEndian32(10);
    const std::uint32_t infoSize = bytes.LittleEndian32(14);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    unsigned planes = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    std::uint64_t coloursUsed = 0;
    std::size_t paletteEntry = 4;
    if (infoSize == 12)
    {
        if (!bytes.Has(14, 12))
            return {Verdict::truncated};
        width = bytes.LittleEndian16(18);
        height = bytes.LittleEndian16(20);
        planes = bytes.LittleEndian16(22);
        bitCount = bytes.LittleEndian16(24);
        paletteEntry = 3;
    }
    else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124)
    {
        if (!bytes.Has(14, 40))
            return {Verdict::truncated};
        const auto signedWidth = static_cast<std::int32_t>(bytes.LittleEndian32(18));
        const auto signedHeight = static_cast<std::int32_t>(bytes.LittleEndian32(22));
        if (signedWidth <= 0 || signedHeight == 0)
            return {Verdict::damaged};
        width = static_cast<std::uint64_t>(signedWidth);
        // A negative height stores the rows top-down.
        height = signedHeight < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{signedHeight})
                                  : static_cast<std::uint64_t>(signedHeight);
        planes = bytes.LittleEndian16(26);
        bitCount = bytes.LittleEndian16(28);
        compression = bytes.LittleEndian32(30);
        coloursUsed = bytes.LittleEndian32(46);
    }
    else
    {
        // The OS/2 form of 64 bytes numbers its compressions differently.
        return {Verdict::unsupported};
    }
    if (planes != 1)
        return {Verdict::damaged};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return {Verdict::damaged};
    // Plain pixels, or 16 and 32-bit pixels through colour masks; never runs, JPEG or PNG.
    const bool masks = compression == 3;
    if (compression != 0 && !(masks && (bitCount == 16 || bitCount == 32)))
        return {Verdict::unsupported};
    const Declared declared = SizeVerdict(width, height);
    if (declared.verdict != Verdict::ok)
        return declared;

    const std::uint64_t fullPalette = bitCount <= 8 ? std::uint64_t{1} << bitCount : 0;
    if (coloursUsed > 256 || (bitCount <= 8 && coloursUsed > fullPalette))
        return {Verdict::damaged};
    const std::uint64_t paletteSize = bitCount <= 8 && coloursUsed == 0 ? fullPalette : coloursUsed;
    const std::uint64_t headersEnd = 14 + std::uint64_t{infoSize} + (masks && infoSize == 40 ? 12 : 0);
    if (pixelsAt < headersEnd)
        return {Verdict::damaged};
    if (!bytes.Has(static_cast<std::size_t>(headersEnd), static_cast<std::size_t>(paletteSize * paletteEntry)))
        return {Verdict::truncated};
    // Rows are padded to whole 32-bit words; the bound above keeps these products small.
    // The last row may come without its padding.
    const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const std::uint64_t pixelBytes = rowBytes * (height - 1) + (width * bitCount + 7) / 8;
    if (pixelsAt > bytes.Size() || pixelBytes > bytes.Size() - pixelsAt)
        return {Verdict::truncated};

    // The toolkit looks every palette index up without comparing it with the palette's size.
    if (bitCount <= 8 && paletteSize < fullPalette)
    {
        const unsigned mask = (1u << bitCount) - 1;
        for (std::uint64_t row = 0; row < height; ++row)
        {
            const std::size_t rowAt = static_cast<std::size_t>(pixelsAt + row * rowBytes);
            for (std::uint64_t column = 0; column < width; ++column)
            {
                const std::uint64_t bit = column * bitCount;
                const unsigned byte = bytes.At(rowAt + static_cast<std::size_t>(bit / 8));
                const unsigned index = (byte >> (8 - bitCount - bit % 8)) & mask;
                if (index >= paletteSize)
                    return {Verdict::damaged};
            }
        }
    }
    return declared;
}

// TIFF: the first directory's width and height, which are what the toolkit decodes; a tag
// given twice counts with its larger value.
Declared CheckTiff(const Bytes& bytes)
{
    if (!bytes.Has(0, 8))
        return {Verdict::truncated};
    const bool little = bytes.At(0) == 'I';
    auto read16 = [&](std::size_t at) { return little ? bytes.LittleEndian16(at) : bytes.BigEndian16(at); };
    auto read32 = [&](std::size_t at) { return little ? bytes.LittleEndian32(at) : bytes.BigEndian32(at); };
    const std::size_t directory = read32(4);
    if (!bytes.Has(directory, 2))
        return {Verdict::truncated};
    const std::size_t entries = read16(directory);
    if (!bytes.Has(directory + 2, entries * 12))
        return {Verdict::truncated};
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    for (std::size_t i = 0; i < entries; ++i)
    {
        const std::size_t entry = directory + 2 + i * 12;
        const unsigned tag = read16(entry);
        if (tag != 256 && tag != 257)
            continue;
        const unsigned type = read16(entry + 2);
        std::uint64_t value = 0;
        if (type == 3)
            value = read16(entry + 8);
        else if (type == 4)
            value = read32(entry + 8);
        else
            return {Verdict::damaged};
        std::uint64_t& size = tag == 256 ? width : height;
        size = std::max(size, value);
    }
    return SizeVerdict(width, height);
}

// PCX: the toolkit decodes 8-bit pixels in one plane (with a palette) or three (RGB), a line
// of each plane at a time into a buffer of the line's declared length.
Declared CheckPcx(const Bytes& bytes)
{
    if (!bytes.Has(0, 128))
        return {Verdict::truncated};
    const unsigned encoding = bytes.At(2);
    const unsigned bitsPerPixel = bytes.At(3);
    const unsigned planes = bytes.At(65);
    if (encoding > 1 || bitsPerPixel != 8 || (planes != 1 && planes != 3))
        return {Verdict::unsupported};
    const unsigned left = bytes.LittleEndian16(4);
    const unsigned top = bytes.LittleEndian16(6);
    const unsigned right = bytes.LittleEndian16(8);
    const unsigned bottom = bytes.LittleEndian16(10);
    if (right < left || bottom < top)
        return {Verdict::damaged};
    const std::uint64_t width = right - left + 1;
    const std::uint64_t height = bottom - top + 1;
    if (bytes.LittleEndian16(66) < width)
        return {Verdict::damaged};
    return SizeVerdict(width, height);
}
} // namespace

bool CheckPictureBytes(const unsigned char* data, std::size_t size, wxString& problem)
{
    PictureFormat format = PictureFormat::unknown;
    return CheckPictureBytes(data, size, format, problem);
}

bool CheckPictureBytes(const unsigned char* data, std::size_t size, PictureFormat& format, wxString& problem)
{
    const Bytes bytes(data, size);
    Declared declared{Verdict::unsupported};
    format = PictureFormat::unknown;
    if (bytes.StartsWith("\x89PNG\r\n\x1a\n"))
    {
        format = PictureFormat::png;
        declared = CheckPng(bytes);
    }
    else if (bytes.StartsWith("\xFF\xD8"))
    {
        format = PictureFormat::jpeg;
        declared = CheckJpeg(bytes);
    }
    else if (bytes.StartsWith("GIF87a") || bytes.StartsWith("GIF89a"))
    {
        format = PictureFormat::gif;
        declared = CheckGif(bytes);
    }
    else if (bytes.StartsWith("BM"))
    {
        format = PictureFormat::bmp;
        declared = CheckBmp(bytes);
    }
    else if (bytes.StartsWith("II*") || bytes.StartsWith("MM"))
    {
        // The NUL of the signatures ("II*\0", "MM\0*") cannot sit in a prefix text.
        if (bytes.Has(0, 4) && ((bytes.At(0) == 'I' && bytes.At(3) == 0) || (bytes.At(2) == 0 && bytes.At(3) == '*')))
        {
            format = PictureFormat::tiff;
            declared = CheckTiff(bytes);
        }
    }
    else if (bytes.StartsWith("\x0A"))
    {
        format = PictureFormat::pcx;
        declared = CheckPcx(bytes);
    }
    if (declared.verdict != Verdict::ok)
        format = PictureFormat::unknown;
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
    case Verdict::unsupported:
        problem = _("The picture cannot be opened: its format is not supported.");
        return false;
    }
    return false;
}

wxBitmapType PictureBitmapType(PictureFormat format)
{
    switch (format)
    {
    case PictureFormat::png:
        return wxBITMAP_TYPE_PNG;
    case PictureFormat::jpeg:
        return wxBITMAP_TYPE_JPEG;
    case PictureFormat::gif:
        return wxBITMAP_TYPE_GIF;
    case PictureFormat::bmp:
        return wxBITMAP_TYPE_BMP;
    case PictureFormat::tiff:
        return wxBITMAP_TYPE_TIFF;
    case PictureFormat::pcx:
        return wxBITMAP_TYPE_PCX;
    case PictureFormat::unknown:
        break;
    }
    return wxBITMAP_TYPE_INVALID;
}
