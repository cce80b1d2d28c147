#include "ui/toolkit/MD5.h"

#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdlib>

namespace
{
constexpr std::size_t kChunk = 102400;

wxString HexDigest(MD5Context& context)
{
    char text[33];
    MD5HexDigest(context, text);
    return wxString::FromAscii(text, 32);
}
} // namespace

void MD5Context::Start()
{
    md5_init(&state_);
}

void MD5Context::Add(const void* bytes, std::size_t count)
{
    if (count > 0)
        md5_update(&state_, count, static_cast<const std::uint8_t*>(bytes));
}

void MD5Context::Finish(unsigned char digest[16])
{
    md5_digest(&state_, MD5_DIGEST_SIZE, digest);
}

char* MD5HexDigest(MD5Context& context, char* output)
{
    if (!output)
    {
        output = static_cast<char*>(std::malloc(33));
        if (!output)
            return nullptr;
    }
    unsigned char digest[MD5_DIGEST_SIZE];
    context.Finish(digest);
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < MD5_DIGEST_SIZE; ++i)
    {
        output[2 * i] = digits[digest[i] >> 4];
        output[2 * i + 1] = digits[digest[i] & 15];
    }
    output[32] = '\0';
    return output;
}

wxString MD5OfString(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.mb_str(wxConvLibc);
    MD5Context context;
    context.Add(bytes.data(), bytes.length());
    return HexDigest(context);
}

wxString MD5OfStream(wxInputStream& stream)
{
    if (!stream.IsOk())
        return wxString();
    MD5Context context;
    unsigned char chunk[kChunk];
    for (;;)
    {
        stream.Read(chunk, kChunk);
        const std::size_t read = stream.LastRead();
        context.Add(chunk, read);
        if (stream.Eof())
            break;
        // A stream that neither reads nor reports its end would keep us here for ever.
        if (!stream.IsOk() || read == 0)
            return wxString();
    }
    return HexDigest(context);
}

wxString MD5OfFile(const wxString& path)
{
    // The caller reports a file that cannot be read; the toolkit's message would be a second.
    wxLogNull quiet;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return wxString();
    return MD5OfStream(stream);
}
