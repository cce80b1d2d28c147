#pragma once

// Base64 text of byte blocks, files and texts (the standard alphabet with "=" padding, never
// the URL-safe one), as the document file, the picture items and the figure gallery store it.
//
// Encoding writes four characters for every three bytes and nothing else: no line breaks.
// Decoding is lenient, because stored texts come from documents and peers that wrapped or
// damaged them: every byte outside the alphabet is skipped, "=" counts as a zero symbol that
// pads the group it ends, and decoding stops after the first padded group. Malformed input
// never fails; it decodes to what its alphabet characters give, and never past the buffer,
// whose size is checked against the bound DecodedLength before a byte is written.

#include <wx/string.h>

#include <cstddef>

class Base64Codec
{
public:
    // The exact length of the encoding of n bytes.
    static std::size_t EncodedLength(std::size_t n) { return (n + 2) / 3 * 4; }
    // An upper bound of the bytes that n characters decode to.
    static std::size_t DecodedLength(std::size_t n) { return (n / 4 + (n % 4 != 0 ? 1 : 0)) * 3; }

    // Empty for a null pointer or a size of 0 or less.
    wxString EncodeBytes(const void* data, std::ptrdiff_t size) const;
    // The encoding of the file's bytes; empty when it cannot be opened or read.
    wxString EncodeFile(const wxString& path) const;
    // The encoding of the text's UTF-8 bytes, without a terminating NUL.
    wxString EncodeText(const wxString& text) const;

    // False, writing nothing, when the buffer is null or size is below DecodedLength of the
    // text's length; otherwise decodes into the buffer and sets size to the bytes written.
    bool DecodeToBuffer(const wxString& text, unsigned char* buffer, std::size_t& size) const;
    // The decoded bytes read as UTF-8, up to the first NUL; empty when they are not UTF-8.
    wxString DecodeToText(const wxString& text) const;
};

// The cores under the codec. Base64Encode: with a null output the needed length; with a
// capacity below it 0; otherwise the characters written (no terminating NUL).
std::size_t Base64Encode(const unsigned char* source, std::size_t count, char* output, std::size_t capacity);

// Base64Decode: with a null output the bound DecodedLength(count); with a capacity below the
// bound 0; otherwise the bytes written. The wide form reads a text's characters directly:
// characters beyond ASCII are foreign to the alphabet, so it gives the same bytes as decoding
// the text's UTF-8 form, without making that copy.
std::size_t Base64Decode(unsigned char* output, std::size_t capacity, const char* source, std::size_t count);
std::size_t Base64Decode(unsigned char* output, std::size_t capacity, const wchar_t* source, std::size_t count);
