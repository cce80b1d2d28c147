#pragma once

// A plain HTTP peer on 127.0.0.1 (an ephemeral port) for the program's own end-to-end tests:
// the program is started with the peer's address in its settings and talks to it as to a web
// service. One thread serves one connection after another until the object goes or its time
// limit passes: it reads a request (line, headers and a body of the announced length), records
// its method and path, and answers the path (query included) with the reply scripted for it,
// "404 Not Found" otherwise. A connection closed before it sent a request (a client's
// connection check) is passed over. Nothing here reaches beyond the machine, and nothing
// needs the toolkit.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace app_testing
{
class LoopbackHttpPeer
{
public:
    explicit LoopbackHttpPeer(std::chrono::seconds limit = std::chrono::seconds(180));
    ~LoopbackHttpPeer();
    LoopbackHttpPeer(const LoopbackHttpPeer&) = delete;
    LoopbackHttpPeer& operator=(const LoopbackHttpPeer&) = delete;

    // Whether it listens.
    bool IsOk() const { return port_ != 0; }
    unsigned short Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // A 200 reply of the body with the content type to the path (with its query).
    void Answer(const std::string& path, const std::string& contentType, const std::string& body);
    // "METHOD path" of each request served so far, in order.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void ServeOne(int connection);

    int listener_ = -1;
    unsigned short port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// The text as base64 (the standard alphabet, padded).
std::string Base64(const std::string& bytes);
} // namespace app_testing
