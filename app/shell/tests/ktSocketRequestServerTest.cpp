// The request server hosted by the main frame, driven over real loopback sockets: the server
// listens on 127.0.0.1 at a port the system chooses, a plain client socket of the test talks
// to it, and the test turns the toolkit's event loop until what it waits for has happened or
// a deadline has passed.

#include "app/shell/ktFrame.h"
#include "app/shell/ktSocketRequestServer.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/socket.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_ktSocketRequestServerTest {

using namespace std::chrono_literals;

// Turns the toolkit's event loop until the condition holds or the limit has passed.
class EventPump
{
public:
    EventPump() : active_(&loop_) {}

    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;)
        {
            wxTheApp->ProcessPendingEvents();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            loop_.DispatchTimeout(5);
        }
    }

private:
    wxGUIEventLoop loop_;
    wxEventLoopActivator active_;
};

// A client of the test: a plain non-blocking socket connected to the server.
class Client
{
public:
    explicit Client(unsigned short port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd_ >= 0)
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~Client()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool Connected() const { return connected_; }

    // Sends every byte, turning the loop while the socket is full; false when the server
    // closed the connection first.
    bool Send(const std::string& bytes, EventPump& pump)
    {
        std::size_t sent = 0;
        return pump.Until([&] {
            while (sent < bytes.size())
            {
                const ssize_t count = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    return false;
                if (count <= 0)
                {
                    closed_ = true;
                    return true;
                }
                sent += static_cast<std::size_t>(count);
            }
            return true;
        }) && !closed_;
    }

    // Turns the loop until at least count bytes have arrived (or the server closed).
    const std::string& Receive(std::size_t count, EventPump& pump)
    {
        pump.Until([&] {
            Read();
            return received_.size() >= count || closed_;
        });
        return received_;
    }

    // Turns the loop until the server closes the connection; false at the deadline.
    bool WaitForClose(EventPump& pump)
    {
        return pump.Until([&] {
            Read();
            return closed_;
        });
    }

    // Whether the server has closed the connection, by what has arrived so far.
    bool Closed()
    {
        Read();
        return closed_;
    }

    std::string Take()
    {
        std::string taken;
        taken.swap(received_);
        return taken;
    }
    const std::string& Received() const { return received_; }

private:
    void Read()
    {
        char buffer[65536];
        for (;;)
        {
            const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
            if (count > 0)
            {
                received_.append(buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                closed_ = true;
            return;
        }
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string received_;
};

// Answers with what the test sets; by default "echo " and the request's "value".
class TestHandler : public ktRequestHandler
{
public:
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        ++calls;
        values.push_back(attributes["value"]);
        sawToken = sawToken || attributes.count("token") != 0;
        reply = answer ? answer(attributes["value"]) : "echo " + attributes["value"];
    }

    std::function<wxString(const wxString&)> answer;
    int calls = 0;
    bool sawToken = false;
    std::vector<wxString> values;
};

class RequestServerTest : public testing::Test
{
protected:
    void SetUp() override { Start(ktSocketRequestServer::kDefaultIdleLimit); }
    void TearDown() override
    {
        // The frame takes the server with it.
        frame_->Destroy();
    }

    void Start(std::chrono::milliseconds idleLimit)
    {
        if (frame_)
            frame_->Destroy();
        frame_ = new ktFrame("requests", wxSize(400, 300));
        handler = std::make_shared<TestHandler>();
        token = ktSocketRequestServer::NewAccessToken();
        auto made = std::make_unique<ktSocketRequestServer>(handler, frame_, token, 0, idleLimit);
        server = made.get();
        frame_->SetRequestServer(std::move(made));
        ASSERT_TRUE(server->IsListening());
    }

    std::string Request(const std::string& value) const
    {
        return "<command token=\"" + token.utf8_string() + "\" value=\"" + value + "\"></command>";
    }

    // A connected client that the server has accepted.
    std::unique_ptr<Client> Connect()
    {
        const std::size_t before = server->ConnectionCount();
        auto client = std::make_unique<Client>(server->Port());
        EXPECT_TRUE(client->Connected());
        EXPECT_TRUE(pump.Until([&] { return server->ConnectionCount() > before; }));
        return client;
    }

    EventPump pump;
    std::shared_ptr<TestHandler> handler;
    wxString token;
    ktSocketRequestServer* server = nullptr;

private:
    ktFrame* frame_ = nullptr;
};

TEST_F(RequestServerTest, ItListensOnTheLoopbackAddressOnly)
{
    EXPECT_EQ(server->Address(), "127.0.0.1");
    EXPECT_NE(server->Port(), 0);

    // Without a token, or on a port that is taken, there is no server.
    wxEvtHandler target;
    ktSocketRequestServer tokenless(handler, &target, wxString());
    EXPECT_FALSE(tokenless.IsListening());
    EXPECT_EQ(tokenless.Port(), 0);
    ktSocketRequestServer taken(handler, &target, token, server->Port());
    EXPECT_FALSE(taken.IsListening());
}

// What the handler answers is sent as UTF-8, a backslash doubled, a no-break space as a space;
// no answer at all is "Invalid XML".
TEST_F(RequestServerTest, RepliesAreSentAsUTF8)
{
    struct Case
    {
        const char* label;
        wxString reply;
        std::string sent;
    };
    const Case cases[] = {
        {"plain text", "x = 3", "x = 3"},
        {"a backslash is doubled", "a\\b\\\\c", "a\\\\b\\\\\\\\c"},
        {"an empty reply", "", "Invalid XML"},
        {"U+2260", wxString::FromUTF8("a \xE2\x89\xA0 b"), "a \xE2\x89\xA0 b"},
        {"a no-break space", wxString::FromUTF8("1\xC2\xA0m"), "1 m"},
        {"a character beyond the basic plane", wxString::FromUTF8("\xF0\x9D\x91\xA5"), "\xF0\x9D\x91\xA5"},
    };
    auto client = Connect();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        handler->answer = [&](const wxString&) { return c.reply; };
        ASSERT_TRUE(client->Send(Request("v"), pump));
        EXPECT_EQ(client->Receive(c.sent.size(), pump), c.sent);
        client->Take();
    }
    EXPECT_FALSE(handler->sawToken) << "the handler never sees the token";
}

TEST_F(RequestServerTest, TwoRequestsInOneWriteAreAnsweredOneInputAtATime)
{
    auto client = Connect();
    ASSERT_TRUE(client->Send(Request("1") + Request("2"), pump));
    EXPECT_EQ(client->Receive(6, pump), "echo 1");
    client->Take();
    // The second waits for the connection's next input.
    EXPECT_EQ(handler->calls, 1);
    EXPECT_EQ(server->PendingBytes(), Request("2").size());

    ASSERT_TRUE(client->Send(Request("3"), pump));
    EXPECT_EQ(client->Receive(6, pump), "echo 2");
    client->Take();
    EXPECT_EQ(server->PendingBytes(), Request("3").size());
    ASSERT_TRUE(client->Send(" ", pump));
    EXPECT_EQ(client->Receive(6, pump), "echo 3");
    EXPECT_EQ(handler->values, (std::vector<wxString>{"1", "2", "3"}));
}

TEST_F(RequestServerTest, ACharacterSplitAcrossReadsIsDecodedWhole)
{
    auto client = Connect();
    const std::string request = Request("\xE2\x89\xA0x");
    const std::size_t middle = request.find("\xE2\x89\xA0") + 2;
    ASSERT_TRUE(client->Send(request.substr(0, middle), pump));
    ASSERT_TRUE(pump.Until([&] { return server->PendingBytes() == middle; }));
    ASSERT_TRUE(client->Send(request.substr(middle), pump));
    EXPECT_EQ(client->Receive(9, pump), "echo \xE2\x89\xA0x");
    ASSERT_EQ(handler->values.size(), 1u);
    EXPECT_EQ(handler->values[0], wxString::FromUTF8("\xE2\x89\xA0x"));
}

// Bytes without a terminator stay pending and are never parsed; beyond the size cap the
// connection is dropped without a reply, and the server keeps serving the others.
TEST_F(RequestServerTest, ARequestOverTheCapIsDroppedAndOthersAreServed)
{
    struct Case
    {
        const char* label;
        std::string bytes;
    };
    const std::string start = "<command token=\"" + token.utf8_string() + "\" value=\"";
    const Case cases[] = {
        {"no terminator", start + std::string(ktSocketRequestServer::kMaxRequestBytes, 'a')},
        {"a terminator beyond the cap",
         start + std::string(ktSocketRequestServer::kMaxRequestBytes, 'a') + "\"></command>"},
    };
    auto other = Connect();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto flooding = Connect();
        flooding->Send(c.bytes, pump);
        EXPECT_TRUE(flooding->WaitForClose(pump));
        EXPECT_EQ(flooding->Received(), "");
        EXPECT_EQ(handler->calls, 0);

        ASSERT_TRUE(other->Send(Request("still"), pump));
        EXPECT_EQ(other->Receive(10, pump), "echo still");
        other->Take();
        handler->calls = 0;
    }
}

TEST_F(RequestServerTest, ASilentConnectionIsDroppedAndOthersAreServed)
{
    Start(300ms);
    auto answered = Connect();
    ASSERT_TRUE(answered->Send(Request("a"), pump));
    EXPECT_EQ(answered->Receive(6, pump), "echo a");
    answered->Take();

    auto partial = Connect();
    auto mute = Connect();
    ASSERT_TRUE(partial->Send("<command token=\"", pump));
    EXPECT_TRUE(partial->WaitForClose(pump));
    EXPECT_TRUE(mute->WaitForClose(pump));
    EXPECT_EQ(partial->Received(), "");
    EXPECT_EQ(handler->calls, 1);

    // A connection whose requests were all answered may stay quiet.
    EXPECT_EQ(server->ConnectionCount(), 1u);
    ASSERT_TRUE(answered->Send(Request("b"), pump));
    EXPECT_EQ(answered->Receive(6, pump), "echo b");
}

// A request whose bytes drip in, each before the connection falls silent, must still arrive
// whole within its time: the connection is dropped, and the others are served.
TEST_F(RequestServerTest, ARequestThatDripsInTooSlowlyIsDropped)
{
    Start(200ms);
    auto other = Connect();
    ASSERT_TRUE(other->Send(Request("o"), pump));
    EXPECT_EQ(other->Receive(6, pump), "echo o");
    auto dripping = Connect();
    const std::string bytes = Request(std::string(1000, 'd'));
    std::size_t sent = 0;
    auto last = std::chrono::steady_clock::now() - 1s;
    const bool dropped = pump.Until([&] {
        if (std::chrono::steady_clock::now() - last >= 50ms && sent < bytes.size())
        {
            dripping->Send(bytes.substr(sent++, 1), pump);
            last = std::chrono::steady_clock::now();
        }
        return dripping->Closed();
    });
    EXPECT_TRUE(dropped);
    EXPECT_LT(sent, bytes.size());
    EXPECT_EQ(dripping->Received(), "");
    // A connection whose requests were all answered stays.
    EXPECT_EQ(server->ConnectionCount(), 1u);
    ASSERT_TRUE(other->Send(Request("p"), pump));
    EXPECT_EQ(other->Receive(12, pump), "echo oecho p");
}

// A request without the starter's token is answered "Invalid XML" and its connection closed;
// the handler never sees it.
TEST_F(RequestServerTest, EveryRequestMustCarryTheToken)
{
    const std::string right = token.utf8_string();
    const std::string cases[] = {
        "<command value=\"x\"></command>",
        "<command token=\"\" value=\"x\"></command>",
        "<command token=\"" + right.substr(1) + "\" value=\"x\"></command>",
        "<command token=\"" + right + "0\" value=\"x\"></command>",
        "<command token=\"" + std::string(right.size(), '0') + "\" value=\"x\"></command>",
        "broken </command>",
        "\xFF\xFE</command>",
    };
    for (const std::string& request : cases)
    {
        SCOPED_TRACE(request);
        auto client = Connect();
        ASSERT_TRUE(client->Send(request, pump));
        EXPECT_TRUE(client->WaitForClose(pump));
        EXPECT_EQ(client->Received(), "Invalid XML");
        EXPECT_EQ(handler->calls, 0);
    }
}

// Broken XML is answered "Invalid XML"; the connection stays when the request showed the
// token before it broke, and is closed when it never did.
TEST_F(RequestServerTest, BrokenRequestsAreAnsweredInvalidXML)
{
    const std::string t = token.utf8_string();
    std::string nested;
    for (int i = 0; i < 1100; ++i)
        nested += "<a>";
    struct Case
    {
        const char* label;
        std::string request;
        bool kept;
    };
    const Case cases[] = {
        {"an element left open", "<command token=\"" + t + "\" value=\"x\"><open></command>", true},
        {"nesting beyond the reader's cap", "<command token=\"" + t + "\">" + nested + "</command>", true},
        {"an undefined entity in the start tag", "<command token=\"" + t + "\" value=\"&undefined;\"></command>",
         false},
        {"a document type declaration",
         "<!DOCTYPE command [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><command token=\"" + t +
             "\" value=\"&x;\"></command>",
         false},
    };
    // Held to the end, so that no connection closes while the next is being accepted.
    std::vector<std::unique_ptr<Client>> clients;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        clients.push_back(Connect());
        Client* client = clients.back().get();
        ASSERT_TRUE(client->Send(c.request, pump));
        EXPECT_EQ(client->Receive(11, pump), "Invalid XML");
        client->Take();
        if (!c.kept)
        {
            EXPECT_TRUE(client->WaitForClose(pump));
            continue;
        }
        ASSERT_TRUE(client->Send(Request("fine"), pump));
        EXPECT_EQ(client->Receive(9, pump), "echo fine");
    }
}

TEST_F(RequestServerTest, AReplyThePeerDoesNotReadAtOnceIsSentWhole)
{
    const std::string large(3 * 1024 * 1024, 'r');
    handler->answer = [&](const wxString&) { return wxString(large); };
    auto client = Connect();
    ASSERT_TRUE(client->Send(Request("big"), pump));
    EXPECT_EQ(client->Receive(large.size(), pump).size(), large.size());
    EXPECT_EQ(client->Received(), large);
}

// At most kMaxConnections are held. With every slot taken, a newcomer takes the place of the
// oldest connection that has not shown the token; only when all have shown it is the
// newcomer turned away.
TEST_F(RequestServerTest, ItHoldsABoundedNumberOfConnections)
{
    std::vector<std::unique_ptr<Client>> held;
    for (std::size_t i = 0; i < ktSocketRequestServer::kMaxConnections; ++i)
        held.push_back(Connect());
    Client newcomer(server->Port());
    ASSERT_TRUE(newcomer.Connected());
    EXPECT_TRUE(held.front()->WaitForClose(pump));
    EXPECT_EQ(server->ConnectionCount(), ktSocketRequestServer::kMaxConnections);
    ASSERT_TRUE(newcomer.Send(Request("new"), pump));
    EXPECT_EQ(newcomer.Receive(8, pump), "echo new");
    ASSERT_TRUE(held.back()->Send(Request("last"), pump));
    EXPECT_EQ(held.back()->Receive(9, pump), "echo last");

    // Every held connection shows the token: the next newcomer is turned away.
    for (std::size_t i = 1; i + 1 < held.size(); ++i)
    {
        ASSERT_TRUE(held[i]->Send(Request("t"), pump));
        EXPECT_EQ(held[i]->Receive(6, pump), "echo t");
    }
    Client refused(server->Port());
    ASSERT_TRUE(refused.Connected());
    EXPECT_TRUE(refused.WaitForClose(pump));
    EXPECT_EQ(server->ConnectionCount(), ktSocketRequestServer::kMaxConnections);
    ASSERT_TRUE(held.back()->Send(Request("end"), pump));
    EXPECT_EQ(held.back()->Receive(17, pump), "echo lastecho end");
}

// A connection that does not show the token early is dropped without a reply, before its
// request is complete: a start tag without it, too many bytes before the start tag closes, or
// too long a wait. A connection that showed it is kept.
TEST_F(RequestServerTest, AConnectionThatDoesNotShowTheTokenEarlyIsDropped)
{
    const std::string t = token.utf8_string();
    struct Case
    {
        const char* label;
        std::string bytes;  // never a whole request
        bool kept;
    };
    const Case cases[] = {
        {"a start tag without the token", "<command value=\"x\">", false},
        {"a start tag with a wrong token", "<command token=\"" + std::string(t.size(), '0') + "\">", false},
        {"no start tag within the first bytes",
         "<command value=\"" + std::string(ktSocketRequestServer::kTokenWindowBytes, 'v'), false},
        {"the token after a declaration and a comment, in single quotes",
         "<?xml version=\"1.0\"?>\n<!-- c --><command value=\"x\" token='" + t + "'>", true},
        {"only the beginning of a start tag, for now", "<command tok", true},
    };
    std::vector<std::unique_ptr<Client>> kept;
    std::size_t keptBytes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto client = Connect();
        ASSERT_TRUE(client->Send(c.bytes, pump) || !c.kept);
        if (c.kept)
        {
            // Held: its bytes wait for the rest of the request.
            keptBytes += c.bytes.size();
            EXPECT_TRUE(pump.Until([&] { return server->PendingBytes() == keptBytes; }));
            EXPECT_FALSE(client->Closed());
            kept.push_back(std::move(client));
        }
        else
        {
            EXPECT_TRUE(client->WaitForClose(pump));
            EXPECT_EQ(client->Received(), "");
        }
    }
    EXPECT_EQ(handler->calls, 0);
    kept.clear();

    // Within the token time every connection must have shown it; one that did stays.
    Start(200ms);
    auto shown = Connect();
    ASSERT_TRUE(shown->Send(Request("a"), pump));
    EXPECT_EQ(shown->Receive(6, pump), "echo a");
    auto waiting = Connect();
    ASSERT_TRUE(waiting->Send("<command token=\"" + t.substr(0, 4), pump));
    EXPECT_TRUE(waiting->WaitForClose(pump));
    EXPECT_FALSE(shown->Closed());
}

// The whole request is read before the handler sees any of it: one with a second command, or
// nested deeper or with more elements than a request may have, is answered "Invalid XML" and
// has no effect; the connection stays, since it showed the token.
TEST_F(RequestServerTest, ARequestIsReadWholeBeforeTheHandlerSeesIt)
{
    const std::string t = token.utf8_string();
    const std::string open = "<command token=\"" + t + "\" value=\"x\">";
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += "<a>";
        for (int i = 0; i < levels; ++i)
            text += "</a>";
        return text;
    };
    std::string many;
    for (std::size_t i = 0; i < ktSocketRequestServer::kMaxRequestElements; ++i)
        many += "<b/>";
    struct Case
    {
        const char* label;
        std::string request;
    };
    const Case cases[] = {
        {"a command inside the command", open + "<command token=\"" + t + "\" value=\"y\"/></command>"},
        {"nesting past the request's depth", open + nested(ktSocketRequestServer::kMaxRequestDepth) + "</command>"},
        {"nesting past the reader's cap", open + nested(5000) + "</command>"},
        {"more elements than a request may have", open + many + "</command>"},
    };
    auto client = Connect();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(client->Send(c.request, pump));
        EXPECT_EQ(client->Receive(11, pump), "Invalid XML");
        client->Take();
        EXPECT_EQ(handler->calls, 0);
    }
    ASSERT_TRUE(client->Send(Request("fine"), pump));
    EXPECT_EQ(client->Receive(9, pump), "echo fine");
    EXPECT_EQ(handler->calls, 1);
}

// The program makes no server: the frame's socket entries then find nothing to do.
TEST(FrameSocketEntries, WithoutAServerNothingHappens)
{
    auto* frame = new ktFrame("no server", wxSize(400, 300));
    EXPECT_EQ(frame->GetRequestServer(), nullptr);
    for (int id : {ktSocketRequestServer::kListenerId, ktSocketRequestServer::kConnectionId})
    {
        wxSocketEvent event(id);
        EXPECT_TRUE(frame->ProcessWindowEvent(event));
    }
    frame->Destroy();
}

} // namespace file_ktSocketRequestServerTest
