// An update download as the program makes it: 50 MB from a server on 127.0.0.1, written to a
// new file with the progress dialog up over the main window, then read back and its MD5 digest
// checked. Set against the system's command-line client fetching the same file from the same
// server in the same run (started from an argument vector, no shell), also into a new file in
// the same folder. Goal: within 1.5 times the client's time.
// Each side runs once untimed before it is timed. The first run in a process pays for the
// server's first reply of the file (several times a later one), the toolkit's first dialog and
// the first file of that size on the machine; whichever side came first paid them alone.
// The transfer alone and the digest alone show the floor: the digest is read back from disk
// while the file arrives, so the whole takes about as long as the longer of the two when the
// machine has processors to spare, and about their sum when it has none. Run under
// cmake/with-xvfb (the progress dialog is a real window).
#include "app/shell/ktUpdateDownloader.h"
#include "bench/ToolkitBenchmark.h"
#include "ui/testing/LocalHttpServer.h"
#include "ui/toolkit/MD5.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/progdlg.h>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr std::size_t kFileBytes = 50u * 1024 * 1024;

struct Fixture
{
    Fixture()
        : bytes(MakeBytes()), reply(LocalHttpServer::Reply(bytes)),
          server([this](const LocalHttpRequest&) { return reply; }, std::chrono::seconds(600))
    {
        MD5Context context;
        context.Add(bytes.data(), bytes.size());
        char hex[33];
        MD5HexDigest(context, hex);
        digest = hex;
        std::string pattern = (std::filesystem::temp_directory_path() / "plimsy-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
        frame = new wxFrame(nullptr, wxID_ANY, "Plimsy", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
        wxEventLoopGuarantor loop;
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
    }
    ~Fixture()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    static std::string MakeBytes()
    {
        std::string made(kFileBytes, '\0');
        std::uint32_t state = 7;
        for (char& c : made)
        {
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        return made;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server.Port()) + "/update.bin"; }

    std::string bytes;
    std::string reply;
    std::string digest;
    std::string folder;
    LocalHttpServer server;
    // The program's main window, the dialog's parent as in the program (the toolkit's
    // shut-down closes it).
    wxFrame* frame = nullptr;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// One download, verified and kept at the target, which the caller removes.
bool DownloadOnce(Fixture& fixture, const std::string& target)
{
    ktUpdateDownloader downloader("Plimsy Update", "Downloading update file", fixture.Url(), target,
                                  static_cast<std::int64_t>(kFileBytes), 100, fixture.frame,
                                  wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                                      wxPD_REMAINING_TIME);
    return downloader.Download(wxString::FromAscii(fixture.digest.c_str())) == ktUpdateDownloader::kCompleted;
}

void BM_UpdateDownload(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.server.IsOk() || fixture.folder.empty())
    {
        state.SkipWithError("no local server or scratch folder");
        return;
    }
    const std::string target = fixture.folder + "/ours.bin";
    if (!DownloadOnce(fixture, target))
    {
        state.SkipWithError("the download was not verified");
        return;
    }
    std::filesystem::remove(target);
    for (auto _ : state)
    {
        if (!DownloadOnce(fixture, target))
        {
            state.SkipWithError("the download was not verified");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_UpdateDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The transfer alone, into memory that is dropped: what is left of the download when writing,
// reading back and digesting are taken away.
void BM_TransferOnly(benchmark::State& state)
{
    Fixture& fixture = Shared();
    ktHttpRequest request;
    request.url = fixture.Url();
    request.maxBytes = kFileBytes;
    for (auto _ : state)
    {
        std::size_t received = 0;
        const ktHttpResult result = ktHttpClient::Get(request, [&](const char*, std::size_t count) {
            received += count;
            return true;
        });
        if (!result.Ok() || received != kFileBytes)
        {
            state.SkipWithError("the transfer failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_TransferOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The digest alone, of the bytes in memory.
void BM_DigestOnly(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        MD5Context context;
        context.Add(fixture.bytes.data(), fixture.bytes.size());
        unsigned char digest[16];
        context.Finish(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_DigestOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CommandLineClient(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.server.IsOk() || fixture.folder.empty())
    {
        state.SkipWithError("no local server or scratch folder");
        return;
    }
    const std::string target = fixture.folder + "/client.bin";
    const std::string url = fixture.Url();
    std::vector<std::string> arguments = {"curl", "--silent", "--fail", "--noproxy", "*", "--output", target, url};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto fetch = [&] {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        std::error_code ignored;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
               std::filesystem::file_size(target, ignored) == kFileBytes;
    };
    if (!fetch())
    {
        state.SkipWithError("the command-line client failed");
        return;
    }
    std::filesystem::remove(target);
    for (auto _ : state)
    {
        if (!fetch())
        {
            state.SkipWithError("the command-line client failed");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_CommandLineClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double ours = reporter.Time("BM_UpdateDownload/iterations:5/real_time");
        const double client = reporter.Time("BM_CommandLineClient/iterations:5/real_time");
        if (ours > 0 && client > 0)
            std::printf("50 MB download and check %.0f ms, the command-line client %.0f ms: %.2f times (goal 1.5)\n",
                        ours, client, ours / client);
    });
}
