#pragma once

// MD5 digests (RFC 1321) written as 32 lower-case hexadecimal characters: the update check
// compares a download with the announced digest, the figure gallery keys figures by the
// digest of their encoded picture. The digest itself is the system's nettle library.

#include <wx/string.h>

#include <nettle/md5.h>

#include <cstddef>

class wxInputStream;

// One digest computation: Start, any number of Add calls, then Finish. A plain value.
class MD5Context
{
public:
    MD5Context() { Start(); }
    void Start();
    void Add(const void* bytes, std::size_t count);
    // The 16 digest bytes; the context starts again afterwards.
    void Finish(unsigned char digest[16]);

private:
    md5_ctx state_;
};

// Finishes the context and writes the 32 characters and a NUL into output (at least 33
// bytes). With a null output the text goes into a buffer taken with malloc, which the caller
// frees; null when that allocation fails.
char* MD5HexDigest(MD5Context& context, char* output);

// The digest of the text's bytes in the C library's multibyte encoding (the program digests
// base64 text, which is ASCII).
wxString MD5OfString(const wxString& text);
// The digest of the stream read to its end in chunks of 102400 bytes; empty when the stream
// is not ok before the first read or a read fails.
wxString MD5OfStream(wxInputStream& stream);
// MD5OfStream over the file; empty when it cannot be opened.
wxString MD5OfFile(const wxString& path);
