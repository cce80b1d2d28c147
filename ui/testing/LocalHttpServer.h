#pragma once

// A local HTTP peer for the tests and benchmarks of the HTTP client: a wxSocketServer on
// 127.0.0.1 at an ephemeral port, served by a thread of its own that stops at a time limit at
// the latest. It serves one connection after another: reads a request (line, headers and a body
// of the announced length), records it, and writes the raw reply its handler gives. A
// connection closed before it sent a request (the client's connection check) is counted and
// passed over. Nothing here reaches beyond the machine.

#include <wx/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LocalHttpRequest
{
    std::string method;
    std::string path;
    std::string headers;  // the header lines as sent, each ending in CR LF
    std::string body;

    // The value of a header, or empty text.
    std::string Header(const std::string& name) const
    {
        std::size_t start = 0;
        while (start < headers.size())
        {
            const std::size_t end = headers.find("\r\n", start);
            const std::string line = headers.substr(start, end - start);
            const std::size_t colon = line.find(':');
            if (colon == name.size() && EqualIgnoringCase(line.substr(0, colon), name))
            {
                const std::size_t value = line.find_first_not_of(' ', colon + 1);
                return value == std::string::npos ? std::string() : line.substr(value);
            }
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
        return std::string();
    }

    static bool EqualIgnoringCase(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

class LocalHttpServer
{
public:
    // The handler runs on the server's thread and returns the raw reply bytes.
    using Handler = std::function<std::string(const LocalHttpRequest&)>;

    explicit LocalHttpServer(Handler handler, std::chrono::seconds limit = std::chrono::seconds(60))
        : handler_(std::move(handler)), deadline_(std::chrono::steady_clock::now() + limit)
    {
        if (!wxSocketBase::IsInitialized())
            wxSocketBase::Initialize();
        server_ = Listen(port_);
        if (server_ != nullptr)
            thread_ = std::thread([this] { Serve(); });
    }

    ~LocalHttpServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (server_ != nullptr)
            server_->Close();
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The reply's bytes from the given place on are sent one at a time, each after the pace, as
    // a slow or hostile peer sends them; the server stops once the client has closed. Set
    // before the request is made.
    void SetTrickle(std::size_t from, std::chrono::milliseconds pace)
    {
        trickleFrom_ = from;
        tricklePace_ = static_cast<long>(pace.count());
    }

    bool IsOk() const { return server_ != nullptr; }
    unsigned short Port() const { return port_; }
    int Connections() const { return connections_; }
    std::vector<LocalHttpRequest> Requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // A complete reply with the body and its length.
    static std::string Reply(const std::string& body, const std::string& status = "200 OK")
    {
        return "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }

    // A port of 127.0.0.1 on which nothing listens (it did a moment ago), so a connection to it
    // is refused.
    static unsigned short RefusedPort()
    {
        if (!wxSocketBase::IsInitialized())
            wxSocketBase::Initialize();
        unsigned short port = 0;
        std::unique_ptr<wxSocketServer> server = Listen(port);
        if (server != nullptr)
            server->Close();
        return port;
    }

private:
    static std::unique_ptr<wxSocketServer> Listen(unsigned short& port)
    {
        wxIPV4address address;
        address.Hostname("127.0.0.1");
        address.Service(0);
        auto server = std::make_unique<wxSocketServer>(address, wxSOCKET_BLOCK | wxSOCKET_REUSEADDR);
        if (!server->IsOk())
            return nullptr;
        wxIPV4address local;
        server->GetLocal(local);
        port = local.Service();
        return server;
    }

    void Serve()
    {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_)
        {
            if (!server_->WaitForAccept(0, 20))
                continue;
            std::unique_ptr<wxSocketBase> peer(server_->Accept(false));
            if (peer == nullptr)
                continue;
            ++connections_;
            peer->SetFlags(wxSOCKET_BLOCK);
            peer->SetTimeout(10);
            LocalHttpRequest request;
            if (ReadRequest(*peer, request))
            {
                const std::string reply = handler_(request);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    requests_.push_back(std::move(request));
                }
                peer->SetFlags(wxSOCKET_BLOCK | wxSOCKET_WAITALL);
                const std::size_t atOnce = std::min<std::size_t>(trickleFrom_, reply.size());
                peer->Write(reply.data(), static_cast<wxUint32>(atOnce));
                for (std::size_t at = atOnce; at < reply.size() && !stop_; ++at)
                {
                    if (peer->WaitForLost(0, tricklePace_))
                        break;
                    peer->Write(reply.data() + at, 1);
                }
            }
            peer->Close();
        }
    }

    static bool ReadRequest(wxSocketBase& peer, LocalHttpRequest& request)
    {
        std::string received;
        std::size_t headerEnd;
        char block[4096];
        while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos)
        {
            peer.Read(block, sizeof block);
            if (peer.LastCount() == 0 || received.size() > (1u << 20))
                return false;
            received.append(block, peer.LastCount());
        }
        const std::size_t lineEnd = received.find("\r\n");
        const std::string line = received.substr(0, lineEnd);
        const std::size_t blank = line.find(' ');
        const std::size_t second = line.find(' ', blank + 1);
        request.method = line.substr(0, blank);
        request.path = line.substr(blank + 1, second - blank - 1);
        request.headers = received.substr(lineEnd + 2, headerEnd + 2 - (lineEnd + 2));
        request.body = received.substr(headerEnd + 4);
        const std::string length = request.Header("Content-Length");
        const std::size_t wanted = length.empty() ? 0 : std::stoul(length);
        while (request.body.size() < wanted)
        {
            peer.Read(block, sizeof block);
            if (peer.LastCount() == 0)
                return false;
            request.body.append(block, peer.LastCount());
        }
        return true;
    }

    Handler handler_;
    std::chrono::steady_clock::time_point deadline_;
    unsigned short port_ = 0;
    std::unique_ptr<wxSocketServer> server_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<std::size_t> trickleFrom_{static_cast<std::size_t>(-1)};
    std::atomic<long> tricklePace_{0};
    mutable std::mutex mutex_;
    std::vector<LocalHttpRequest> requests_;
};
