#pragma once

// A small request server the main frame can host: clients on this machine connect, send one
// XML element "command" at a time and get a text reply, which a request handler the starter
// gives writes. The program itself never starts one; a starter makes the server, hands it to
// the frame (ktFrame::SetRequestServer) and so chooses when it runs, on which port and with
// which access token.
//
// A peer is never trusted:
// - The server listens on 127.0.0.1 only, never on any other address.
// - Every request must carry the starter's access token as the "token" attribute of its
//   "command" element; a request without it is answered "Invalid XML" and its connection is
//   closed once that reply is sent. The handler sees only requests that carried it, with the
//   token taken out of their attributes.
// - A request is the bytes up to and including the first "</command>"; bytes after it stay for
//   the next request. Bytes without that terminator are never parsed: they wait for more, up
//   to kMaxRequestBytes (beyond, the connection is dropped without a reply) and for at most the
//   idle limit of silence (then likewise dropped). At most kMaxConnections are held at once.
// - A connection must show the token early: its first request's start tag, with the token,
//   within its first kTokenWindowBytes, and a first request answered within the token time
//   (kTokenTimeLimit, or the idle limit when that is shorter). One that does not is dropped
//   without a reply. With every slot held, a new connection takes the place of the oldest
//   one that has not shown the token yet; only when every held connection has shown it is the
//   newcomer turned away. So processes that merely connect, or trickle bytes, cannot keep the
//   token's holder out.
// - Requests and replies are UTF-8. A request is decoded whole, after its terminator arrived,
//   so a character split across reads is read whole. It is then read whole, before the handler
//   sees any of it: it must be well-formed XML that the DOM layer accepts (no DTD, no
//   entities, bounded depth), one "command" element carrying the token with no other "command"
//   inside, at most kMaxRequestDepth levels and kMaxRequestElements elements. Anything else is
//   answered "Invalid XML" and has no effect; so is a request the handler leaves without a
//   reply.
// - Nothing blocks the event loop: sockets are read and written without waiting, and a reply
//   the peer does not take at once waits in a bounded queue for the socket to take more.
// The handler's vocabulary is the starter's; whatever it does with a request's values (open a
// file, run anything) it must check as outside input.
//
// One input event answers one request: a second request that arrived with the first waits
// for the connection's next input event.
//
// Main thread only; the events reach the server through the frame's event table.

#include "document/fileformat/xml/ktXMLHandler.h"

#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

class wxEvtHandler;
class wxSocketBase;
class wxSocketEvent;
class wxSocketServer;

// The request handler: fills reply while it handles a "command" element.
class ktRequestHandler : public ktXMLHandler
{
public:
    wxString reply;
};

class ktSocketRequestServer
{
public:
    // The event identifiers of the listening socket and of the accepted connections.
    static constexpr int kListenerId = 100;
    static constexpr int kConnectionId = 101;
    static constexpr std::size_t kMaxRequestBytes = 1024 * 1024;
    // Received bytes a connection may have waiting to be answered.
    static constexpr std::size_t kMaxPendingBytes = 2 * kMaxRequestBytes;
    static constexpr std::size_t kMaxConnections = 16;
    // Reply bytes a connection may have waiting for its peer to read them.
    static constexpr std::size_t kMaxUnsentBytes = 16 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kDefaultIdleLimit{10000};
    static constexpr int kRequestTimeFactor = 6;
    // Within these the token must show (see above).
    static constexpr std::size_t kTokenWindowBytes = 4096;
    static constexpr std::chrono::milliseconds kTokenTimeLimit{3000};
    // The shape a request may have.
    static constexpr int kMaxRequestDepth = 64;
    static constexpr std::size_t kMaxRequestElements = 10000;

    // Listens on 127.0.0.1 at the port (0: one the system chooses); the events of the listener
    // and of its connections go to eventTarget. Without a token, or when the port cannot be
    // had, it does not listen.
    ktSocketRequestServer(std::shared_ptr<ktRequestHandler> handler, wxEvtHandler* eventTarget, const wxString& token,
                          unsigned short port = 0, std::chrono::milliseconds idleLimit = kDefaultIdleLimit);
    ~ktSocketRequestServer();
    ktSocketRequestServer(const ktSocketRequestServer&) = delete;
    ktSocketRequestServer& operator=(const ktSocketRequestServer&) = delete;

    bool IsListening() const;
    // The port it listens on; 0 when it does not.
    unsigned short Port() const;
    // The address it listens on, as text.
    wxString Address() const;
    // A fresh random token for a starter.
    static wxString NewAccessToken();

    // The listener has a connection waiting.
    void OnConnection();
    // An event of an accepted connection.
    void OnSocketEvent(wxSocketEvent& event);

    std::size_t ConnectionCount() const { return connections_.size(); }
    // The bytes received and not yet answered, over all connections.
    std::size_t PendingBytes() const;

    // Drops every connection silent for longer than the idle limit while a request is
    // unfinished (or none has come yet), every one whose unfinished request began more than
    // kRequestTimeFactor idle limits ago, and every one that has not shown the token within
    // the token time; a timer calls it while connections are held.
    void DropSilentConnections();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection
    {
        std::string pending;
        std::string unsent;
        Clock::time_point lastInput;
        // When the first byte of the unanswered bytes came.
        Clock::time_point requestStart;
        // When the connection was accepted.
        Clock::time_point accepted;
        bool answeredOnce = false;
        // Whether a request of it carried the token.
        bool authorised = false;
        // Closed once its unsent bytes are gone.
        bool closing = false;
    };
    class IdleTimer : public wxTimer
    {
    public:
        explicit IdleTimer(ktSocketRequestServer& server) : server_(server) {}
        void Notify() override { server_.DropSilentConnections(); }

    private:
        ktSocketRequestServer& server_;
    };

    void Answer(wxSocketBase& socket, Connection& connection);
    // Whether the unanswered bytes of a connection that has not shown the token yet may still
    // become a request that does.
    bool MayShowToken(const Connection& connection) const;
    std::chrono::milliseconds TokenTime() const { return std::min(idleLimit_, kTokenTimeLimit); }
    // The reply to one complete request, as it is sent.
    std::string Reply(const std::string& request, bool& authorised);
    // Sends what the socket takes now; false when the connection was dropped.
    bool Flush(wxSocketBase& socket, Connection& connection);
    void Listen(wxSocketBase& socket, const Connection& connection);
    void Drop(wxSocketBase* socket);
    void UpdateTimer();

    std::shared_ptr<ktRequestHandler> handler;
    std::unique_ptr<wxSocketServer> listener;
    wxEvtHandler* eventTarget;
    wxString token_;
    std::chrono::milliseconds idleLimit_;
    std::map<wxSocketBase*, Connection> connections_;
    IdleTimer timer_;
};
