#include "app/testing/LoopbackHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>

#include <cstdlib>

namespace app_testing
{
namespace
{
// How long a connection may take to send its request: a program that connects and waits
// forever must not hold up the others.
constexpr int kRequestMilliseconds = 10000;

// Waits until the descriptor can be read; false at the time limit.
bool Readable(int descriptor, int milliseconds)
{
    pollfd waiting{descriptor, POLLIN, 0};
    return poll(&waiting, 1, milliseconds) > 0;
}

void SendAll(int connection, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// The value of the header in the header block, or empty text.
std::string HeaderValue(const std::string& head, const std::string& name)
{
    std::size_t start = head.find("\r\n");
    while (start != std::string::npos && start + 2 < head.size())
    {
        start += 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t colon = line.find(':');
        if (colon == name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0)
        {
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        start = end;
    }
    return std::string();
}
} // namespace

LoopbackHttpPeer::LoopbackHttpPeer(std::chrono::seconds limit)
    : deadline_(std::chrono::steady_clock::now() + limit)
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpPeer::~LoopbackHttpPeer()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        close(listener_);
}

std::string LoopbackHttpPeer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpPeer::Answer(const std::string& path, const std::string& contentType, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = "HTTP/1.0 200 OK\r\nContent-Type: " + contentType +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::vector<std::string> LoopbackHttpPeer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpPeer::Serve()
{
    // Polled in short rounds, so that the object's end or the time limit stops it soon.
    while (!stop_ && std::chrono::steady_clock::now() < deadline_)
    {
        if (!Readable(listener_, 100))
            continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        ServeOne(connection);
        close(connection);
    }
}

void LoopbackHttpPeer::ServeOne(int connection)
{
    std::string received;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[16384];
    while (!stop_)
    {
        if (headEnd != std::string::npos && received.size() >= headEnd + 4 + wanted)
            break;
        if (!Readable(connection, kRequestMilliseconds))
            return;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        received.append(buffer, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos)
            wanted = std::strtoul(HeaderValue(received.substr(0, headEnd + 2), "Content-Length").c_str(), nullptr, 10);
    }
    if (headEnd == std::string::npos)
        return;
    const std::string line = received.substr(0, received.find("\r\n"));
    const std::size_t firstSpace = line.find(' ');
    const std::size_t secondSpace = line.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return;
    const std::string path = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::string reply = "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnone";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(line.substr(0, secondSpace));
        const auto found = replies_.find(path);
        if (found != replies_.end())
            reply = found->second;
    }
    SendAll(connection, reply);
}

std::string Base64(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        text += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], alphabet[v & 63]};
    }
    if (i + 1 == bytes.size())
    {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        text += {alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
    }
    else if (i + 2 == bytes.size())
    {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
    }
    return text;
}
} // namespace app_testing
