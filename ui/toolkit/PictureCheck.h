#pragma once

// Checks of an encoded picture made before the toolkit decodes it. Pictures come from
// documents and the figure gallery, and a decoder allocates what the header declares: a
// picture claiming 60000 x 60000 pixels would exhaust memory before anything could shrink
// it. So the declared sizes are read from the bytes first and a picture above
// kMaxPicturePixels is refused, as is one whose structure ends too early (a truncated JPEG
// would otherwise decode as grey).
//
// Only the formats read here ever reach a decoder, and only that format's decoder: PNG,
// JPEG and GIF, and the bitmaps a user may have inserted from a file (BMP, TIFF, PCX). Every
// other format is refused, because the toolkit's decoders of the rarer formats trust their
// headers. Their known faults are refused too: run-length encoded BMPs (whose runs the
// toolkit writes past its pixel buffer), BMP pixels naming colours beyond their palette, and
// PCX lines shorter than the picture's width (both read past the toolkit's buffers).

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// 64 Mi pixels: a 50-megapixel photograph passes; decoded with alpha it takes 256 MiB.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;
// The frames of a GIF are all held at once, one byte per pixel, while it is decoded.
constexpr std::uint64_t kMaxGifFramePixels = 4 * kMaxPicturePixels;
// The most encoded bytes read for one picture.
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;

// The formats the check reads.
enum class PictureFormat
{
    unknown,
    png,
    jpeg,
    gif,
    bmp,
    tiff,
    pcx
};

// True when the bytes may be handed to the decoder of their format, which format gives;
// otherwise false with a message for the user that names the problem, never the bytes.
bool CheckPictureBytes(const unsigned char* data, std::size_t size, PictureFormat& format, wxString& problem);
bool CheckPictureBytes(const unsigned char* data, std::size_t size, wxString& problem);

// The toolkit's bitmap type of the format; wxBITMAP_TYPE_INVALID for unknown.
wxBitmapType PictureBitmapType(PictureFormat format);
