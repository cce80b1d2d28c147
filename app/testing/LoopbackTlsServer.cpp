#include "app/testing/LoopbackTlsServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app_testing
{
namespace
{
// Starts the program with its standard output on the pipe's write end (when given) and its
// standard error discarded, in the folder.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& folder, int output)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
} // namespace

bool LoopbackTlsServer::Run(const std::vector<std::string>& arguments)
{
    const pid_t pid = Spawn(arguments, folder_, -1);
    if (pid == 0 || WaitFor(pid) != 0)
    {
        problem_ = "failed: " + arguments[0] + " " + arguments[1] + " " + arguments[2];
        return false;
    }
    return true;
}

LoopbackTlsServer::LoopbackTlsServer(const std::string& altName, std::chrono::seconds limit)
{
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/plimsy-tls-XXXXXX";
    if (!mkdtemp(pattern.data()))
    {
        problem_ = "no scratch folder";
        return;
    }
    folder_ = pattern;
    {
        std::ofstream extension(folder_ + "/server.ext");
        extension << "subjectAltName=" << altName << "\nbasicConstraints=CA:FALSE\n";
    }
    const std::vector<std::string> curve = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"};
    auto with = [&](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    if (!Run(with(with({"openssl", "req", "-x509"}, curve),
                  {"-keyout", "authority.key", "-out", "authority.pem", "-subj", "/CN=Loopback Test Authority",
                   "-days", "1"})) ||
        !Run(with(with({"openssl", "req"}, curve), {"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=server"})) ||
        !Run({"openssl", "x509", "-req", "-in", "server.csr", "-CA", "authority.pem", "-CAkey", "authority.key",
              "-CAcreateserial", "-out", "server.pem", "-days", "1", "-extfile", "server.ext"}))
        return;
    std::filesystem::create_directory(folder_ + "/www");

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    // "timeout" ends the server at the limit even when this process does not live to.
    pid_ = Spawn({"timeout", std::to_string(limit.count()), "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert",
                  "../server.pem", "-key", "../server.key", "-WWW"},
                 folder_ + "/www", pipeEnds[1]);
    close(pipeEnds[1]);
    // It prints "ACCEPT 127.0.0.1:<port>" once it listens.
    std::string printed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ != 0 && std::chrono::steady_clock::now() < deadline)
    {
        pollfd wait = {pipeEnds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (poll(&wait, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0)
            break;
        char block[256];
        const ssize_t got = read(pipeEnds[0], block, sizeof block);
        if (got <= 0)
            break;
        printed.append(block, static_cast<std::size_t>(got));
        const std::size_t at = printed.find("ACCEPT 127.0.0.1:");
        const std::size_t end = at == std::string::npos ? at : printed.find('\n', at);
        if (end != std::string::npos)
        {
            port_ = static_cast<unsigned short>(std::atoi(printed.c_str() + at + 17));
            break;
        }
    }
    close(pipeEnds[0]);
    if (port_ == 0)
        problem_ = "the server did not start: " + printed;
}

LoopbackTlsServer::~LoopbackTlsServer()
{
    if (pid_ != 0)
    {
        kill(pid_, SIGTERM);
        WaitFor(pid_);
    }
    if (!folder_.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string LoopbackTlsServer::BaseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(port_);
}

bool LoopbackTlsServer::Serve(const std::string& path, const std::string& bytes)
{
    if (path.empty() || path[0] != '/' || path.find("..") != std::string::npos)
        return false;
    const std::filesystem::path file = std::filesystem::path(folder_ + "/www") / path.substr(1);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
} // namespace app_testing
