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
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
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

using Clock = std::chrono::steady_clock;

// Where a reply's bytes come from, read through a buffer. Fill waits for more; a source that
// ran out of time or failed and one whose peer closed are told apart: only a close ends a body
// that is framed by the peer closing.
class Channel
{
public:
    enum class Result
    {
        ok,
        closed,
        failed
    };

    virtual ~Channel() = default;

    // At least one more byte into the buffer.
    virtual Result Fill() = 0;

    // Whether the peer has sent more by now, without waiting.
    bool HasMoreNow() { return Buffered() > 0 || SourceHasMoreNow(); }

    // The buffered bytes not yet taken.
    std::size_t Buffered() const { return buffer_.size() - at_; }
    const char* Data() const { return buffer_.data() + at_; }
    void Take(std::size_t count)
    {
        at_ += count;
        if (at_ == buffer_.size())
        {
            buffer_.clear();
            at_ = 0;
        }
    }

    // The next line (without its CR LF or LF) once the buffer holds it; false when the peer
    // ended or failed first or the line would pass the limit.
    bool ReadLine(std::string& line, std::size_t limit)
    {
        std::size_t searched = 0;
        for (;;)
        {
            const char* begin = Data();
            const void* end = std::memchr(begin + searched, '\n', Buffered() - searched);
            if (end != nullptr)
            {
                const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - begin);
                if (length > limit)
                    return false;
                line.assign(begin, length);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                Take(length + 1);
                return true;
            }
            searched = Buffered();
            if (searched > limit || Fill() != Result::ok)
                return false;
        }
    }

protected:
    void Append(const char* bytes, std::size_t count) { buffer_.append(bytes, count); }
    virtual bool SourceHasMoreNow() = 0;

private:
    std::string buffer_;
    std::size_t at_ = 0;
};

// The connection of one exchange, written in pieces and read in blocks, every wait bounded by
// the per-read timeout and by the exchange's deadline.
class SocketChannel : public Channel
{
public:
    SocketChannel(wxSocketBase& socket, Clock::time_point deadline) : socket_(socket), deadline_(deadline)
    {
        // No wait inside the socket's own calls: every wait is ours, so the deadline holds. On
        // the main thread with its event loop running the waits let the toolkit's events in,
        // as the toolkit's own client does.
        socket_.SetFlags(wxSOCKET_NOWAIT);
    }

    bool WriteAll(const char* data, std::size_t size)
    {
        while (size > 0)
        {
            if (!Wait(false))
                return false;
            socket_.Write(data, static_cast<wxUint32>(std::min<std::size_t>(size, 64 * 1024)));
            const std::size_t written = socket_.LastCount();
            if (socket_.Error() && socket_.LastError() != wxSOCKET_WOULDBLOCK)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    Result Fill() override
    {
        if (!Wait(true))
            return Result::failed;
        char block[16 * 1024];
        socket_.Read(block, sizeof block);
        const std::size_t count = socket_.LastCount();
        if (count == 0)
        {
            // Readable without bytes: the peer closed, or the connection broke.
            const wxSocketError error = socket_.Error() ? socket_.LastError() : wxSOCKET_NOERROR;
            return error == wxSOCKET_NOERROR || error == wxSOCKET_IOERR || error == wxSOCKET_WOULDBLOCK
                       ? Result::closed
                       : Result::failed;
        }
        Append(block, count);
        return Result::ok;
    }

protected:
    bool SourceHasMoreNow() override
    {
        if (!socket_.WaitForRead(0, 0))
            return false;
        char byte;
        socket_.Read(&byte, 1);
        return socket_.LastCount() != 0;
    }

private:
    // Until the socket can be read or written, the per-read timeout passes or the deadline does.
    bool Wait(bool reading)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0)
            return false;
        const long wait = static_cast<long>(std::min<long long>(left.count(), wxHTTPEx::kTimeoutSeconds * 1000));
        return reading ? socket_.WaitForRead(0, wait) : socket_.WaitForWrite(0, wait);
    }

    wxSocketBase& socket_;
    Clock::time_point deadline_;
};

// A reply held in memory, handed over in pieces of the given size as a peer would send it,
// then closed.
class MemoryChannel : public Channel
{
public:
    MemoryChannel(const std::string& bytes, std::size_t piece) : bytes_(bytes), piece_(std::max<std::size_t>(piece, 1)) {}

    Result Fill() override
    {
        if (at_ == bytes_.size())
            return Result::closed;
        const std::size_t count = std::min(piece_, bytes_.size() - at_);
        Append(bytes_.data() + at_, count);
        at_ += count;
        return Result::ok;
    }

protected:
    bool SourceHasMoreNow() override { return at_ < bytes_.size(); }

private:
    const std::string& bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualNoCase(const std::string& a, const char* b)
{
    const std::size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A decimal number of digits only that fits the cap.
std::optional<std::uint64_t> DecimalLength(const std::string& text, std::uint64_t cap)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > cap)
        return std::nullopt;
    return value;
}

// How a reply's body ends.
enum class Framing
{
    length,
    chunked,
    close
};

struct ReplyHead
{
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    Framing framing = Framing::close;
    std::uint64_t length = 0;
};

// Reads the status line and the header lines. wxPROTO_NOERR for a success with a head that
// frames its body; wxPROTO_NOFILE for a well-formed reply that is no success; wxPROTO_PROTERR
// for a broken or overlong head, or a framing that cannot be read; wxPROTO_NETERR when the
// peer ended, failed or ran out of time first.
wxProtocolError ReadReplyHead(Channel& channel, ReplyHead& head)
{
    // The status line: "HTTP/1.x", a blank and three digits, then a blank and the reason or
    // nothing. Only a success has the body asked for.
    std::size_t headBytes = 0;
    std::string line;
    if (!channel.ReadLine(line, wxHTTPEx::kMaxReplyHeadBytes))
        return channel.Buffered() > wxHTTPEx::kMaxReplyHeadBytes ? wxPROTO_PROTERR : wxPROTO_NETERR;
    headBytes += line.size() + 2;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const bool statusLine = line.size() >= 12 && line.compare(0, 7, "HTTP/1.") == 0 && isDigit(line[7]) &&
                            line[8] == ' ' && std::all_of(line.begin() + 9, line.begin() + 12, isDigit) &&
                            (line.size() == 12 || line[12] == ' ');
    if (!statusLine)
        return wxPROTO_PROTERR;
    head.status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    if (head.status < 200 || head.status > 299)
        return wxPROTO_NOFILE;

    std::optional<std::uint64_t> length;
    bool chunked = false;
    for (std::size_t count = 0;; ++count)
    {
        if (count > wxHTTPEx::kMaxReplyHeaders || headBytes > wxHTTPEx::kMaxReplyHeadBytes)
            return wxPROTO_PROTERR;
        if (!channel.ReadLine(line, wxHTTPEx::kMaxReplyHeadBytes - headBytes))
            return channel.Buffered() > wxHTTPEx::kMaxReplyHeadBytes - headBytes ? wxPROTO_PROTERR : wxPROTO_NETERR;
        headBytes += line.size() + 2;
        if (line.empty())
            break;
        const std::size_t colon = line.find(':');
        // A line without a name, or one continuing the last (obsolete folding), is refused.
        if (colon == 0 || colon == std::string::npos || line.find_first_of(" \t") < colon)
            return wxPROTO_PROTERR;
        std::string name = line.substr(0, colon);
        std::string value = Trimmed(line.substr(colon + 1));
        if (EqualNoCase(name, "Content-Length"))
        {
            const std::optional<std::uint64_t> announced = DecimalLength(value, kMaxReplyBytes);
            if (!announced || (length && length != announced))
                return wxPROTO_PROTERR;
            length = announced;
        }
        else if (EqualNoCase(name, "Transfer-Encoding"))
        {
            if (EqualNoCase(value, "chunked"))
                chunked = true;
            else if (!EqualNoCase(value, "identity"))
                return wxPROTO_PROTERR;
        }
        head.headers.emplace_back(std::move(name), std::move(value));
    }
    // A chunked body ignores any length, as HTTP/1.1 says.
    head.framing = chunked ? Framing::chunked : length ? Framing::length : Framing::close;
    head.length = head.framing == Framing::length ? *length : 0;
    return wxPROTO_NOERR;
}

// The reply's body as the framing delivers it, from the channel the head was read from. The
// end action runs when the stream goes (it closes the connection).
class ReplyBodyStream : public wxInputStream
{
public:
    ReplyBodyStream(std::unique_ptr<Channel> channel, const ReplyHead& head, std::function<void()> end)
        : channel_(std::move(channel)), framing_(head.framing), left_(head.length), announced_(head.length),
          end_(std::move(end))
    {
    }
    ~ReplyBodyStream() override
    {
        if (end_)
            end_();
    }

    wxFileOffset GetLength() const override
    {
        return framing_ == Framing::length ? static_cast<wxFileOffset>(announced_) : wxInvalidOffset;
    }

protected:
    std::size_t OnSysRead(void* buffer, std::size_t size) override
    {
        if (ended_)
        {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        const std::size_t count = framing_ == Framing::chunked ? ReadChunked(buffer, size) : ReadPlain(buffer, size);
        if (count == 0 && m_lasterror == wxSTREAM_NO_ERROR)
            m_lasterror = ended_ ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return count;
    }

private:
    std::size_t Fail()
    {
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }

    // Copies up to size bytes of at most left_ from the buffer, filling it first when empty.
    // A body framed by its length fails when the peer closes early; one framed by the close
    // ends there.
    std::size_t ReadPlain(void* buffer, std::size_t size)
    {
        if (framing_ == Framing::length && left_ == 0)
            return EndOfLength();
        if (channel_->Buffered() == 0)
        {
            const Channel::Result result = channel_->Fill();
            if (result == Channel::Result::closed && framing_ == Framing::close)
            {
                ended_ = true;
                return 0;
            }
            if (result != Channel::Result::ok)
                return Fail();
        }
        std::size_t count = std::min(size, channel_->Buffered());
        if (framing_ == Framing::length)
        {
            if (channel_->Buffered() > left_)
                return Fail();  // more than the length said
            count = static_cast<std::size_t>(std::min<std::uint64_t>(count, left_));
            left_ -= count;
        }
        std::memcpy(buffer, channel_->Data(), count);
        channel_->Take(count);
        return count;
    }

    // The whole length arrived: a peer that sends more than it announced (with the body, or
    // before its close) sent a broken reply.
    std::size_t EndOfLength()
    {
        if (channel_->HasMoreNow())
            return Fail();
        ended_ = true;
        return 0;
    }

    std::size_t ReadChunked(void* buffer, std::size_t size)
    {
        constexpr std::size_t kMaxLine = 1024;
        if (left_ == 0)
        {
            std::string line;
            if (afterChunk_)
            {
                // The line break that closes a chunk's data.
                if (!channel_->ReadLine(line, kMaxLine) || !line.empty())
                    return Fail();
            }
            if (!channel_->ReadLine(line, kMaxLine))
                return Fail();
            // The size in hexadecimal digits, then perhaps ";" and extensions.
            const std::string digits = Trimmed(line.substr(0, line.find(';')));
            std::uint64_t chunk = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), chunk, 16);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || chunk > kMaxReplyBytes)
                return Fail();
            if (chunk == 0)
            {
                // The trailer lines, up to an empty one.
                for (std::size_t lines = 0;; ++lines)
                {
                    if (lines > wxHTTPEx::kMaxReplyHeaders || !channel_->ReadLine(line, kMaxLine))
                        return Fail();
                    if (line.empty())
                        break;
                }
                ended_ = true;
                return 0;
            }
            left_ = chunk;
            afterChunk_ = true;
        }
        if (channel_->Buffered() == 0 && channel_->Fill() != Channel::Result::ok)
            return Fail();
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>({size, channel_->Buffered(), left_}));
        std::memcpy(buffer, channel_->Data(), count);
        channel_->Take(count);
        left_ -= count;
        return count;
    }

    std::unique_ptr<Channel> channel_;
    Framing framing_;
    std::uint64_t left_;
    std::uint64_t announced_;
    std::function<void()> end_;
    bool afterChunk_ = false;
    bool ended_ = false;
};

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

wxInputStream* wxHTTPEx::GetInputStream(const wxString& path)
{
    m_lastError = wxPROTO_CONNERR;
    if (m_addr == nullptr)
        return nullptr;
    const Clock::time_point deadline = Clock::now() + exchangeDeadline_;
    {
        // A refused or unreachable peer fails here; what the toolkit would log is of no use.
        wxLogNull quiet;
        if (!wxSocketClient::Connect(*m_addr, true))
            return nullptr;
    }

    // The request, as the toolkit's client words it.
    if (!m_postBuffer.IsEmpty())
    {
        SetHeader("Content-Length", wxString::Format("%zu", m_postBuffer.GetDataLen()));
        if (GetHeader("Content-Type").empty())
            SetHeader("Content-Type", m_contentType);
    }
    if (GetHeader("User-Agent").empty())
        SetHeader("User-Agent", wxVERSION_STRING);
    if (!m_username.empty() || !m_password.empty())
        SetHeader("Authorization", GenerateAuthString(m_username, m_password));
    const wxString method = !m_method.empty() ? m_method : m_postBuffer.IsEmpty() ? wxString("GET") : wxString("POST");
    std::string request = (method + " " + path + " HTTP/1.0\r\n").utf8_string();
    for (const auto& [name, value] : m_headers)
        request += (name + ": " + value + "\r\n").utf8_string();
    request += "\r\n";
    request.append(static_cast<const char*>(m_postBuffer.GetData()), m_postBuffer.GetDataLen());
    m_postBuffer.Clear();

    auto channel = std::make_unique<SocketChannel>(*this, deadline);
    m_lastError = wxPROTO_NETERR;
    if (!channel->WriteAll(request.data(), request.size()))
    {
        Close();
        return nullptr;
    }
    ReplyHead head;
    m_lastError = ReadReplyHead(*channel, head);
    m_http_response = head.status;
    if (m_lastError != wxPROTO_NOERR)
    {
        Close();
        return nullptr;
    }
    // The reply's headers take the request's place, as after the toolkit's own reading; the
    // next header set for a request clears them.
    ClearHeaders();
    for (const auto& [name, value] : head.headers)
        SetHeader(wxString::FromUTF8(name), wxString::FromUTF8(value));
    m_read = true;
    return new ReplyBodyStream(std::move(channel), head, [this] { Close(); });
}

bool ReadReply(const std::string& reply, std::string& body, std::size_t piece, std::size_t cap)
{
    body.clear();
    auto channel = std::make_unique<MemoryChannel>(reply, piece);
    ReplyHead head;
    if (ReadReplyHead(*channel, head) != wxPROTO_NOERR)
        return false;
    ReplyBodyStream stream(std::move(channel), head, nullptr);
    return CollectReplyBody(stream, body, nullptr, cap);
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
