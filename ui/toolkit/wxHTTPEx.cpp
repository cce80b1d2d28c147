#include "ui/toolkit/wxHTTPEx.h"

#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/HugePageMemory.h"

#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/sckaddr.h>
#include <wx/utils.h>
#include <wx/zstream.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
constexpr std::size_t kBlockBytes = 2000;
constexpr std::size_t kDecodePieceBytes = 16 * 1024;

bool KeptAsIs(wxUint32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '@' || c == '_';
}

// The UTF-8 bytes of a code point; a lone surrogate or a value beyond Unicode gives those of
// U+FFFD, as no valid UTF-8 spells it.
int Utf8Bytes(wxUint32 c, unsigned char (&bytes)[4])
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80)
    {
        bytes[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800)
    {
        bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000)
    {
        bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

// Where a piece of UTF-8 from at to at most end may end without cutting a character in two.
std::size_t PieceEnd(const char* bytes, std::size_t size, std::size_t at, std::size_t end)
{
    if (end == size)
        return end;
    for (std::size_t lead = end; lead > at && lead + 4 > end; --lead)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[lead - 1]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return lead - 1 + length > end && lead - 1 > at ? lead - 1 : end;
    }
    return end;
}

bool IsUtf8(const std::string& bytes)
{
    for (char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED;
    return true;
}

// Decodes UTF-8 into text sized once: the characters are counted first (the bytes that do not
// continue a character), then decoded piece by piece straight onto the text, a piece of plain
// ASCII by widening and any other through the toolkit's strict converter. A piece ends before
// a character's bytes would be split, so the pieces read as the whole would.
bool DecodeUtf8(const char* bytes, std::size_t size, wxString& text)
{
    text.clear();
    std::size_t characters = 0;
    for (std::size_t i = 0; i < size; ++i)
        characters += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    wxString decoded;
    ReserveInHugePages(decoded, characters);
    std::vector<wchar_t> buffer(kDecodePieceBytes);
    wchar_t* piece = buffer.data();
    for (std::size_t at = 0; at < size;)
    {
        const std::size_t end = PieceEnd(bytes, size, at, std::min(size, at + kDecodePieceBytes));
        unsigned char high = 0;
        for (std::size_t i = at; i < end; ++i)
        {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            high |= byte;
            piece[i - at] = byte;
        }
        std::size_t length = end - at;
        if (high >= 0x80)
        {
            length = wxConvUTF8.ToWChar(piece, kDecodePieceBytes, bytes + at, end - at);
            if (length == wxCONV_FAILED)
                return false;
        }
        decoded.append(piece, length);
        at = end;
    }
    text.swap(decoded);
    return true;
}

// Inflates zlib or gzip data straight into the output, whose size is the cap; false when the
// data are damaged, cut short or would inflate beyond the cap.
bool Inflate(const unsigned char* data, std::size_t size, HugePageBuffer& output, std::size_t& length)
{
    if (!output.IsOk())
        return false;
    // A damaged reply is a failed result, not a message box.
    wxLogNull quiet;
    wxMemoryInputStream source(data, size);
    wxZlibInputStream inflater(source, wxZLIB_AUTO);
    if (!inflater.IsOk())
        return false;
    const std::size_t cap = output.Size();
    inflater.Read(output.Data(), cap);
    length = inflater.LastRead();
    wxStreamError error = inflater.GetLastError();
    if (length == cap && error == wxSTREAM_NO_ERROR)
    {
        // Full: only the end of the data may follow.
        char more;
        inflater.Read(&more, 1);
        if (inflater.LastRead() != 0)
            return false;
        error = inflater.GetLastError();
    }
    return error == wxSTREAM_EOF;
}

} // namespace

wxString UrlEncode(const wxString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    wxString encoded;
    encoded.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUint32 value = c.GetValue();
        if (KeptAsIs(value))
        {
            encoded += c;
        }
        else if (value == '\n')
        {
            encoded += "%0D%0A";
        }
        else
        {
            unsigned char bytes[4];
            const int count = Utf8Bytes(value, bytes);
            for (int i = 0; i < count; ++i)
            {
                encoded += '%';
                encoded += kHex[bytes[i] >> 4];
                encoded += kHex[bytes[i] & 15];
            }
        }
    }
    return encoded;
}

bool CollectReplyBody(wxInputStream& stream, std::string& body, wxGauge* gauge, std::size_t cap)
{
    // The length a peer announces only sizes the buffer, never beyond the cap.
    const std::size_t announced = stream.GetSize();
    if (announced != static_cast<std::size_t>(-1))
        ReserveInHugePages(body, body.size() + std::min(announced, cap));
    char block[kBlockBytes];
    bool ended = stream.Eof();
    while (!ended)
    {
        stream.Read(block, sizeof block);
        const std::size_t read = stream.LastRead();
        if (read > cap - std::min(cap, body.size()))
            return false;
        body.append(block, read);
        if (gauge != nullptr)
        {
            gauge->Pulse();
            gauge->Update();
        }
        const wxStreamError error = stream.GetLastError();
        if (error == wxSTREAM_EOF)
            ended = true;
        else if (error != wxSTREAM_NO_ERROR || read == 0)
            return false;
    }
    if (gauge != nullptr)
        gauge->Refresh();
    // A peer that closes before the length it announced has sent only part of its reply.
    return announced == 0 || announced == static_cast<std::size_t>(-1) || body.size() >= announced;
}

bool DecodeReplyText(const std::string& body, wxString& text)
{
    return DecodeUtf8(body.data(), body.size(), text);
}

bool DecodeCompressedReply(const std::string& body, wxString& text, std::size_t cap)
{
    text.clear();
    if (!IsUtf8(body))
        return false;
    // Bytes beyond ASCII are foreign to the alphabet and skipped, as in the body's text.
    HugePageBuffer compressed(Base64Codec::DecodedLength(body.size()));
    if (!compressed.IsOk())
        return false;
    const std::size_t size = Base64Decode(compressed.Data(), compressed.Size(), body.data(), body.size());
    if (size == 0)
        return false;
    // Reserved at the cap: only what is written is ever backed.
    HugePageBuffer inflated(cap);
    std::size_t length = 0;
    return Inflate(compressed.Data(), size, inflated, length) &&
           DecodeUtf8(reinterpret_cast<const char*>(inflated.Data()), length, text);
}

wxHTTPEx::wxHTTPEx() : pause_([] { wxSleep(1); }) {}

wxHTTPEx::~wxHTTPEx() = default;

bool wxHTTPEx::ConnectWithRetry(const wxString& host, unsigned short port, bool wait)
{
    if (IsConnected())
        return true;
    SetTimeout(kTimeoutSeconds);
    SetDefaultTimeout(kTimeoutSeconds);
    for (;;)
    {
        for (int attempt = 0; attempt < kAttemptsPerRound; ++attempt)
        {
            wxIPV4address address;
            if (address.Hostname(host) && address.Service(port))
            {
                // The toolkit's connect keeps the address (and the Host header) for the request;
                // opening the socket here is what finds out whether the peer answers.
                wxHTTP::Connect(address, wait);
                if (wxSocketClient::Connect(address, true))
                    return true;
            }
            if (pause_)
                pause_();
        }
        if (!AskRetry())
            return false;
    }
}

bool wxHTTPEx::AskRetry()
{
    wxMessageDialog dialog(nullptr, GetRetryMessage(), _("Connection Failed"), wxYES_NO | wxNO_DEFAULT);
    return dialog.ShowModal() == wxID_YES;
}

wxString wxHTTPEx::GetRetryMessage()
{
    return _("Connection attempt failed, retry?");
}

void wxHTTPEx::SetContentType(const wxString& value)
{
    SetHeader("Content-Type", value);
}

void wxHTTPEx::SetFormContentType()
{
    SetContentType("application/x-www-form-urlencoded");
}

void wxHTTPEx::AddPostParameter(const wxString& name, const wxString& value)
{
    std::string parameter = m_postBuffer.IsEmpty() ? "" : "&";
    parameter += name.utf8_string();
    parameter += '=';
    parameter += UrlEncode(value).utf8_string();
    m_postBuffer.AppendData(parameter.data(), parameter.size());
}

bool wxHTTPEx::Request(const wxString& path, std::string& body, wxGauge* gauge)
{
    std::unique_ptr<wxInputStream> stream(GetInputStream(path));
    if (GetError() != wxPROTO_NOERR || stream == nullptr)
        return false;
    return CollectReplyBody(*stream, body, gauge);
}

wxString wxHTTPEx::GetResponseText(const wxString& path)
{
    std::unique_ptr<wxInputStream> stream;
    try
    {
        stream.reset(GetInputStream(path));
    }
    catch (...)
    {
        wxMessageBox("An Issue...", "Message", wxOK | wxCENTRE);
        return wxString();
    }
    if (GetError() != wxPROTO_NOERR || stream == nullptr)
        return wxString();
    try
    {
        std::string body;
        wxString text;
        if (CollectReplyBody(*stream, body) && DecodeReplyText(body, text))
            return text;
    }
    catch (...)
    {
        wxMessageBox("A later issue...", "Message", wxOK | wxCENTRE);
    }
    return wxString();
}

bool wxHTTPEx::ReadText(wxString& output, const wxString& path, wxGauge* gauge)
{
    return Read(output, path, gauge, [](const std::string& body, wxString& text) { return DecodeReplyText(body, text); });
}

bool wxHTTPEx::ReadCompressedText(wxString& output, const wxString& path, wxGauge* gauge)
{
    return Read(output, path, gauge,
                [](const std::string& body, wxString& text) { return DecodeCompressedReply(body, text); });
}

bool wxHTTPEx::Read(wxString& output, const wxString& path, wxGauge* gauge,
                    bool (*decode)(const std::string&, wxString&))
{
    std::string body;
    wxString text;
    if (!Request(path, body, gauge) || !decode(body, text))
        return false;
    if (output.empty())
        output.swap(text);
    else
        output += text;
    return true;
}
