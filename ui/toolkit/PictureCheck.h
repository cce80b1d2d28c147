#pragma once

// Checks of an encoded picture made before the toolkit decodes it. Pictures come from
// documents and the figure gallery, and a decoder allocates what the header declares: a
// PNG, JPEG or GIF claiming 60000 x 60000 pixels would exhaust memory before anything could
// shrink it. So the declared sizes are read from the bytes first and a picture above
// kMaxPicturePixels is refused, as is one whose structure ends too early (a truncated JPEG
// would otherwise decode as grey). Other formats pass to their decoders unchecked.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// 64 Mi pixels: a 50-megapixel photograph passes; decoded with alpha it takes 256 MiB.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;
// The frames of a GIF are all held at once, one byte per pixel, while it is decoded.
constexpr std::uint64_t kMaxGifFramePixels = 4 * kMaxPicturePixels;
// The most encoded bytes read for one picture.
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;

// True when the bytes may be handed to a decoder; otherwise false with a message for the user.
bool CheckPictureBytes(const unsigned char* data, std::size_t size, wxString& problem);
