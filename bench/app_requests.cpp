// The application's two readers of outside requests, on the X server the benchmark runs under
// (cmake/with-xvfb):
// - 10,000 small requests, one after the other, over one loopback connection to the request
//   server hosted by a main frame, each answered before the next is sent. Goal: under 1 s.
// - A command script of 500 elements (a chain of points, segments and distances, resolved and
//   measured, with arithmetic on the measures). Goal: under 100 ms. With its lengths measured
//   between neighbours; measured from the chain's start instead, each answer is an expression
//   through the whole resolved chain, which shows the engine's symbolic cost rather than the
//   script's.
#include "app/shell/ktCommandParser.h"
#include "app/shell/ktFrame.h"
#include "app/shell/ktSocketRequestServer.h"
#include "bench/ToolkitBenchmark.h"
#include "engine/Engine.h"

#include <wx/evtloop.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
class EchoHandler : public ktRequestHandler
{
public:
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        reply = "ok " + attributes["value"];
    }
};

// A plain non-blocking client socket; -1 when it cannot connect.
int Connect(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

void BM_SmallRequestsOverOneConnection(benchmark::State& state)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    auto* frame = new ktFrame("requests", wxSize(400, 300));
    const wxString token = ktSocketRequestServer::NewAccessToken();
    frame->SetRequestServer(std::make_unique<ktSocketRequestServer>(std::make_shared<EchoHandler>(), frame, token));
    ktSocketRequestServer* server = frame->GetRequestServer();
    const int fd = server->IsListening() ? Connect(server->Port()) : -1;
    if (fd < 0)
    {
        state.SkipWithError("no loopback connection");
        frame->Destroy();
        return;
    }
    const std::string request = "<command token=\"" + token.utf8_string() + "\" value=\"1\"></command>";
    const std::string expected = "ok 1";
    const auto limit = std::chrono::seconds(30);
    bool failed = false;
    for (auto _ : state)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (int i = 0; i < 10000 && !failed; ++i)
        {
            if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
                failed = true;
            std::string reply;
            while (!failed && reply.size() < expected.size())
            {
                char buffer[256];
                const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
                if (count > 0)
                {
                    reply.append(buffer, static_cast<std::size_t>(count));
                    continue;
                }
                if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ||
                    std::chrono::steady_clock::now() > deadline)
                {
                    failed = true;
                    break;
                }
                wxTheApp->ProcessPendingEvents();
                loop.DispatchTimeout(1);
            }
            failed = failed || reply != expected;
        }
        if (failed)
        {
            state.SkipWithError("a request went unanswered");
            break;
        }
    }
    ::close(fd);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_SmallRequestsOverOneConnection)->Unit(benchmark::kMillisecond)->Iterations(3);

// 124 points in a chain, 123 segments and 123 distances between neighbours, a resolve, 60
// measures and 60 products: 500 command elements. The measures run from each point's
// neighbour, or from the chain's start.
std::string FiveHundredElementScript(bool fromStart)
{
    std::string script = "<script><SymScalar name=\"k\" value=\"2\"/><NewDocument>";
    int elements = 2;
    const int points = 124;
    for (int i = 0; i < points; ++i, ++elements)
        script += "<Point name=\"P" + std::to_string(i) + "\" x=\"" + std::to_string(i * 2) + "\" y=\"" +
                  std::to_string(i % 3) + "\"/>";
    for (int i = 1; i < points; ++i, elements += 2)
        script += "<Segment name=\"s" + std::to_string(i) + "\" point1=\"P" + std::to_string(i - 1) + "\" point2=\"P" +
                  std::to_string(i) + "\"/><Distance obj1=\"P" + std::to_string(i - 1) + "\" obj2=\"P" +
                  std::to_string(i) + "\" value=\"2\"/>";
    script += "<ResolveConstraints/>";
    ++elements;
    for (int i = 1; elements + 2 <= 500; ++i, elements += 2)
        script += "<MeasureDistance obj1=\"P" + std::to_string(fromStart ? 0 : i - 1) + "\" obj2=\"P" +
                  std::to_string(i) + "\" dest=\"d" + std::to_string(i) +
                  "\"/><Mult src1=\"d" + std::to_string(i) + "\" src2=\"k\" dest=\"w" + std::to_string(i) + "\"/>";
    script += "</NewDocument></script>";
    return script;
}

void BM_FiveHundredElementScript(benchmark::State& state)
{
    const std::string script = FiveHundredElementScript(state.range(0) != 0);
    ktCommandParser parser;
    for (auto _ : state)
    {
        if (!parser.ParseBuffer(script.data(), script.size()) || !parser.Refusals().empty())
        {
            state.SkipWithError("the script was not run whole");
            break;
        }
    }
}
BENCHMARK(BM_FiveHundredElementScript)->Unit(benchmark::kMillisecond)->ArgName("fromStart")->Arg(0)->Arg(1);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    StartEngine();
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double requests = reporter.Time("BM_SmallRequestsOverOneConnection/iterations:3");
        const double script = reporter.Time("BM_FiveHundredElementScript/fromStart:0");
        const double far = reporter.Time("BM_FiveHundredElementScript/fromStart:1");
        if (requests >= 0)
            std::printf("10,000 requests %.0f ms (goal 1000 ms)\n", requests);
        if (script >= 0)
            std::printf("500-element script %.1f ms (goal 100 ms); measured from the start %.1f ms\n", script, far);
    });
}
