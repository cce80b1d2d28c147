#pragma once

// An HTTPS server on 127.0.0.1 for the tests of the program's web client: at start it makes a
// certificate authority of its own and a server certificate signed by it (for the given
// subject alternative name) in a scratch folder, then runs the system's "openssl s_server" in
// its web mode on an ephemeral port, serving the files of its folder. The tests trust the
// authority through its PEM file; nothing else does. Every program runs from an argument
// vector, never through a shell; the server is bounded in time and killed with the object.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app_testing
{
class LoopbackTlsServer
{
public:
    // altName as openssl writes it: "IP:127.0.0.1" for a certificate the client accepts for
    // the loopback address, "DNS:elsewhere.test" for one it must refuse.
    explicit LoopbackTlsServer(const std::string& altName = "IP:127.0.0.1",
                               std::chrono::seconds limit = std::chrono::seconds(120));
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    // Whether the certificates were made and the server listens.
    bool IsOk() const { return port_ != 0; }
    // What went wrong when it is not ok.
    const std::string& Problem() const { return problem_; }
    unsigned short Port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // The authority's certificate, to trust.
    std::string AuthorityFile() const { return folder_ + "/authority.pem"; }
    // Serves the bytes at the path (which starts with "/"; the query, if any, is part of the
    // file's name, as the server does not split it off).
    bool Serve(const std::string& path, const std::string& bytes);

private:
    bool Run(const std::vector<std::string>& arguments);

    std::string folder_;
    std::string problem_;
    unsigned short port_ = 0;
    pid_t pid_ = 0;
};
} // namespace app_testing
