#include "app/shell/ktSocketRequestServer.h"

#include "document/fileformat/xml/NewGuidString.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/ktXMLParser.h"

#include <wx/intl.h>
#include <wx/socket.h>

#include <algorithm>
#include <vector>

namespace
{
const char kRequestTerminator[] = "</command>";
constexpr std::size_t kRequestTerminatorLength = sizeof(kRequestTerminator) - 1;
constexpr std::size_t kRequestReadChunk = 1024;

// Compares in a time that does not depend on where the texts first differ.
bool SameToken(const wxString& given, const wxString& expected)
{
    const std::string a = given.utf8_string(), b = expected.utf8_string();
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < b.size(); ++i)
        difference |= static_cast<unsigned char>(i < a.size() ? a[i] : 0) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. False for any other
// bytes.
bool DecodeRequestUTF8(const std::string& bytes, wxString& text)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t c = 0, least = 0;
        if (lead < 0x80)
            c = lead;
        else if ((lead & 0xE0) == 0xC0)
            extra = 1, c = lead & 0x1F, least = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, c = lead & 0x0F, least = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, c = lead & 0x07, least = 0x10000;
        else
            return false;
        if (i + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0)
            return false;
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out.push_back(static_cast<wchar_t>(c));
        i += static_cast<std::size_t>(extra) + 1;
    }
    text = wxString(out);
    return true;
}

// A character that UTF-8 cannot carry (a lone surrogate) is sent as U+FFFD.
std::string EncodeReplyUTF8(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        char32_t c = static_cast<char32_t>(static_cast<wchar_t>(*it));
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Stands before the starter's handler: only a "command" element that carries the token
// reaches it, without the token.
class TokenGate : public ktXMLHandler
{
public:
    // Only a gate that forwards hands the command to the handler; the other only looks.
    TokenGate(ktRequestHandler& handler, const wxString& token, bool forward)
        : handler_(handler), token_(token), forward_(forward)
    {
    }

    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        const auto found = attributes.find("token");
        passed_ = found != attributes.end() && SameToken(found->second, token_);
        if (!passed_)
        {
            refused_ = true;
            return;
        }
        admitted_ = true;
        if (!forward_)
            return;
        attributes.erase(found);
        handler_.Reset();
        handler_.StartElement(name, attributes);
    }
    void EndElement(const wxString& name, wxString text) override
    {
        if (passed_ && forward_)
            handler_.EndElement(name, std::move(text));
        passed_ = false;
    }
    // Whether the request carried the token, and never came without it.
    bool Admitted() const { return admitted_ && !refused_; }

private:
    ktRequestHandler& handler_;
    const wxString& token_;
    bool forward_;
    bool passed_ = false;
    bool admitted_ = false;
    bool refused_ = false;
};

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the attribute `name` in a start tag's text, as written between its quotes;
// false when the tag has none.
bool StartTagAttribute(const std::string& tag, const std::string& name, std::string& value)
{
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1))
    {
        if (at == 0 || !IsXmlSpace(tag[at - 1]))
            continue;
        std::size_t next = at + name.size();
        while (next < tag.size() && IsXmlSpace(tag[next]))
            ++next;
        if (next >= tag.size() || tag[next] != '=')
            continue;
        ++next;
        while (next < tag.size() && IsXmlSpace(tag[next]))
            ++next;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\''))
            return false;
        const std::size_t close = tag.find(tag[next], next + 1);
        if (close == std::string::npos)
            return false;
        value = tag.substr(next + 1, close - next - 1);
        return true;
    }
    return false;
}

// What the whole request holds, read before the handler sees any of it.
struct RequestShape
{
    int commands = 0;
    int commandsWithToken = 0;
    std::size_t elements = 0;
    int depth = 0;
    int deepest = 0;
    bool rootIsCommand = false;
};

class RequestShapeVisitor : public XMLDOMVisitor
{
public:
    RequestShapeVisitor(RequestShape& shape, const wxString& token) : shape_(shape), token_(token) {}

    void StartElement(const XMLDOMNode& node) override
    {
        ++shape_.elements;
        shape_.deepest = std::max(shape_.deepest, ++shape_.depth);
        if (node.TagName() != L"command")
            return;
        if (shape_.elements == 1)
            shape_.rootIsCommand = true;
        ++shape_.commands;
        std::wstring given;
        if (node.Attribute(L"token", given) && SameToken(wxString(given), token_))
            ++shape_.commandsWithToken;
    }
    void EndElement(const XMLDOMNode&) override { --shape_.depth; }

private:
    RequestShape& shape_;
    const wxString& token_;
};
} // namespace

ktSocketRequestServer::ktSocketRequestServer(std::shared_ptr<ktRequestHandler> handler, wxEvtHandler* eventTarget,
                                             const wxString& token, unsigned short port,
                                             std::chrono::milliseconds idleLimit)
    : handler(std::move(handler)), eventTarget(eventTarget), token_(token), idleLimit_(idleLimit), timer_(*this)
{
    if (!this->handler || !eventTarget || token_.empty())
        return;
    wxIPV4address address;
    // The loopback address only: no other machine can reach the server.
    address.LocalHost();
    address.Service(port);
    auto server = std::make_unique<wxSocketServer>(address, wxSOCKET_NOWAIT);
    if (!server->IsOk())
    {
        server->Destroy();
        server.release();
        return;
    }
    server->SetEventHandler(*eventTarget, kListenerId);
    server->SetNotify(wxSOCKET_CONNECTION_FLAG);
    server->Notify(true);
    listener = std::move(server);
}

ktSocketRequestServer::~ktSocketRequestServer()
{
    timer_.Stop();
    for (const auto& [socket, connection] : connections_)
    {
        socket->Notify(false);
        socket->Destroy();
    }
    connections_.clear();
    if (listener)
    {
        listener->Notify(false);
        // The toolkit deletes it once no event of it is pending.
        listener.release()->Destroy();
    }
}

bool ktSocketRequestServer::IsListening() const
{
    return listener != nullptr;
}

unsigned short ktSocketRequestServer::Port() const
{
    wxIPV4address local;
    if (!listener || !listener->GetLocal(local))
        return 0;
    return local.Service();
}

wxString ktSocketRequestServer::Address() const
{
    wxIPV4address local;
    if (!listener || !listener->GetLocal(local))
        return wxString();
    return local.IPAddress();
}

wxString ktSocketRequestServer::NewAccessToken()
{
    return NewGuidString() + NewGuidString();
}

std::size_t ktSocketRequestServer::PendingBytes() const
{
    std::size_t total = 0;
    for (const auto& [socket, connection] : connections_)
        total += connection.pending.size();
    return total;
}

void ktSocketRequestServer::OnConnection()
{
    if (!listener)
        return;
    wxSocketBase* socket = listener->Accept(false);
    if (!socket)
        return;
    if (connections_.size() >= kMaxConnections)
    {
        // The oldest connection that has not shown the token gives way; when every one has,
        // the newcomer is turned away.
        wxSocketBase* oldest = nullptr;
        Clock::time_point oldestAccepted = Clock::time_point::max();
        for (const auto& [held, connection] : connections_)
            if (!connection.authorised && connection.accepted < oldestAccepted)
            {
                oldest = held;
                oldestAccepted = connection.accepted;
            }
        if (!oldest)
        {
            socket->Destroy();
            return;
        }
        Drop(oldest);
    }
    socket->SetFlags(wxSOCKET_NOWAIT);
    socket->SetEventHandler(*eventTarget, kConnectionId);
    Connection& connection = connections_[socket];
    connection.lastInput = Clock::now();
    connection.accepted = connection.lastInput;
    Listen(*socket, connection);
    socket->Notify(true);
    UpdateTimer();
}

void ktSocketRequestServer::OnSocketEvent(wxSocketEvent& event)
{
    wxSocketBase* socket = event.GetSocket();
    const auto found = connections_.find(socket);
    if (found == connections_.end())
        return;
    switch (event.GetSocketEvent())
    {
    case wxSOCKET_INPUT:
        Answer(*socket, found->second);
        break;
    case wxSOCKET_OUTPUT:
        Flush(*socket, found->second);
        break;
    case wxSOCKET_LOST:
        Drop(socket);
        break;
    default:
        break;
    }
}

void ktSocketRequestServer::Listen(wxSocketBase& socket, const Connection& connection)
{
    wxSocketEventFlags flags = wxSOCKET_LOST_FLAG;
    if (!connection.closing)
        flags |= wxSOCKET_INPUT_FLAG;
    if (!connection.unsent.empty())
        flags |= wxSOCKET_OUTPUT_FLAG;
    socket.SetNotify(flags);
}

void ktSocketRequestServer::Answer(wxSocketBase& socket, Connection& connection)
{
    if (connection.closing)
        return;
    // No further input event while this one is answered.
    socket.SetNotify(wxSOCKET_LOST_FLAG);
    socket.SetFlags(wxSOCKET_NOWAIT);

    // Reads until a request is complete, and at least once: the toolkit asks for the next
    // input event only after a read.
    std::size_t end = connection.pending.find(kRequestTerminator);
    bool readOnce = false;
    char buffer[kRequestReadChunk];
    while (end == std::string::npos || !readOnce)
    {
        socket.Read(buffer, sizeof buffer);
        readOnce = true;
        const std::size_t count = socket.LastReadCount();
        if (count == 0)
            break;
        connection.lastInput = Clock::now();
        if (connection.pending.empty())
            connection.requestStart = connection.lastInput;
        // The terminator may straddle the chunks: look from just before the new bytes.
        const std::size_t from = connection.pending.size() >= kRequestTerminatorLength - 1
                                     ? connection.pending.size() - (kRequestTerminatorLength - 1)
                                     : 0;
        connection.pending.append(buffer, count);
        if (end == std::string::npos)
            end = connection.pending.find(kRequestTerminator, from);
        const bool overlong = end == std::string::npos && connection.pending.size() > kMaxRequestBytes;
        if (overlong || connection.pending.size() > kMaxPendingBytes)
        {
            Drop(&socket);
            return;
        }
    }
    // An unfinished first request must show the token early.
    if (end == std::string::npos && !connection.authorised && !MayShowToken(connection))
    {
        Drop(&socket);
        return;
    }
    if (end != std::string::npos)
    {
        const std::size_t length = end + kRequestTerminatorLength;
        if (length > kMaxRequestBytes)
        {
            Drop(&socket);
            return;
        }
        const std::string request = connection.pending.substr(0, length);
        connection.pending.erase(0, length);
        // The next request's bytes have been there since they were read.
        connection.requestStart = connection.lastInput;
        connection.answeredOnce = true;
        bool authorised = true;
        connection.unsent += Reply(request, authorised);
        connection.authorised = connection.authorised || authorised;
        if (!authorised)
        {
            connection.closing = true;
            connection.pending.clear();
        }
        if (connection.unsent.size() > kMaxUnsentBytes)
        {
            Drop(&socket);
            return;
        }
        if (!Flush(socket, connection))
            return;
    }
    // The connection is answered again at its next input.
    Listen(socket, connection);
}

std::string ktSocketRequestServer::Reply(const std::string& request, bool& authorised)
{
    handler->reply.clear();
    wxString text;
    bool read = DecodeRequestUTF8(request, text);
    // A request that does not show the token, however broken, ends its connection.
    authorised = false;
    if (read)
    {
        // The whole request is read first; the handler sees only one that passes.
        RequestShape shape;
        ktXMLDOM dom;
        const bool wellFormed = dom.Parse(text.ToStdWstring());
        if (wellFormed)
        {
            RequestShapeVisitor visitor(shape, token_);
            dom.Walk(visitor);
            authorised = shape.rootIsCommand && shape.commands == shape.commandsWithToken;
            read = authorised && shape.commands == 1 && shape.deepest <= kMaxRequestDepth &&
                   shape.elements <= kMaxRequestElements;
        }
        else
        {
            // Broken XML: whether it showed the token before it broke keeps or ends the
            // connection; nothing reaches the handler.
            auto gate = std::make_shared<TokenGate>(*handler, token_, false);
            ktXMLParser parser;
            parser.AddHandler("command", gate);
            parser.ParseString(text);
            authorised = gate->Admitted();
            read = false;
        }
        if (read)
        {
            auto gate = std::make_shared<TokenGate>(*handler, token_, true);
            ktXMLParser parser;
            parser.AddHandler("command", gate);
            read = parser.ParseString(text) && gate->Admitted();
        }
    }
    wxString reply = read && authorised ? handler->reply : wxString();
    handler->reply.clear();
    if (reply.empty())
        reply = wxGetTranslation("Invalid XML");
    reply.Replace(wxString(wxUniChar(0xA0)), " ");
    reply.Replace("\\", "\\\\");
    return EncodeReplyUTF8(reply);
}

bool ktSocketRequestServer::Flush(wxSocketBase& socket, Connection& connection)
{
    while (!connection.unsent.empty())
    {
        socket.Write(connection.unsent.data(), static_cast<wxUint32>(std::min<std::size_t>(connection.unsent.size(), 65536)));
        const std::size_t count = socket.LastWriteCount();
        if (count == 0)
            break;
        connection.unsent.erase(0, count);
    }
    if (connection.unsent.empty() && connection.closing)
    {
        Drop(&socket);
        return false;
    }
    Listen(socket, connection);
    return true;
}

void ktSocketRequestServer::Drop(wxSocketBase* socket)
{
    if (connections_.erase(socket) == 0)
        return;
    socket->Notify(false);
    // The toolkit deletes it once none of its events is pending.
    socket->Destroy();
    UpdateTimer();
}

bool ktSocketRequestServer::MayShowToken(const Connection& connection) const
{
    const std::string& bytes = connection.pending;
    const std::size_t window = std::min(bytes.size(), kTokenWindowBytes);
    // Past an XML declaration, comments and white space, the first start tag.
    std::size_t at = 0;
    for (;;)
    {
        while (at < window && IsXmlSpace(bytes[at]))
            ++at;
        const char* closer = bytes.compare(at, 2, "<?") == 0 ? "?>" : bytes.compare(at, 4, "<!--") == 0 ? "-->" : nullptr;
        if (!closer)
            break;
        const std::size_t close = bytes.find(closer, at);
        if (close == std::string::npos || close >= window)
            return bytes.size() <= kTokenWindowBytes;
        at = close + std::char_traits<char>::length(closer);
    }
    const std::size_t close = bytes.find('>', at);
    if (close == std::string::npos || close >= window)
        return bytes.size() <= kTokenWindowBytes;
    std::string given;
    return StartTagAttribute(bytes.substr(at, close - at), "token", given) &&
           SameToken(wxString::FromUTF8(given), token_);
}

void ktSocketRequestServer::DropSilentConnections()
{
    const Clock::time_point now = Clock::now();
    std::vector<wxSocketBase*> silent;
    for (const auto& [socket, connection] : connections_)
    {
        const bool waiting = !connection.pending.empty() || !connection.answeredOnce;
        const bool silentTooLong = now - connection.lastInput > idleLimit_;
        const bool requestTooSlow =
            !connection.pending.empty() && now - connection.requestStart > kRequestTimeFactor * idleLimit_;
        const bool tokenTooLate = !connection.authorised && now - connection.accepted > TokenTime();
        if ((waiting && (silentTooLong || requestTooSlow)) || tokenTooLate)
            silent.push_back(socket);
    }
    for (wxSocketBase* socket : silent)
        Drop(socket);
}

void ktSocketRequestServer::UpdateTimer()
{
    if (connections_.empty())
    {
        timer_.Stop();
        return;
    }
    if (!timer_.IsRunning())
    {
        const auto period = std::clamp<std::chrono::milliseconds::rep>(idleLimit_.count() / 4, 10, 1000);
        timer_.Start(static_cast<int>(period));
    }
}
