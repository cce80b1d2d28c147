// The online figure service's store reading a figure list of about 10 MB from a peer on the
// loopback host and making its records (5,000 figures, each with a thumbnail to check and
// decode; goal: under 1 s). Beside it the bytes alone fetched by the web client, the same text
// parsed into records without the network, and parsed by the SAX layer with no handler at all;
// the summary prints the handlers' share of the parse and the network's share of the whole.
// Each run is preceded by one untimed: the very first fetch also takes its memory from the
// system (page faults for some hundred megabytes of pictures), about a second more.
// Needs a display (the thumbnails become bitmaps): run under cmake/with-xvfb.

#include "gallery/store/ktRemoteFigureRepository.h"
#include "gallery/testing/GalleryFixture.h"
#include "ui/testing/LocalHttpServer.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxHTTPEx.h"
#include "ToolkitBenchmark.h"

#include <wx/memconf.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFigures = 5000;
const char* const kPath = "/orbexAccess.php?mode=figureList&categoryId=1";

// The reply's XML: every figure with its texts, a hash code and a 100 x 75 thumbnail, its
// header long enough that the whole comes to about 10 MB.
const std::string& ReplyText()
{
    static const std::string text = [] {
        const std::vector<unsigned char> png = PngOfSize(100, 75);
        const std::string thumbnail = Base64Codec().EncodeBytes(png.data(), static_cast<std::ptrdiff_t>(png.size())).utf8_string();
        const std::string header(1600, 'h');
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><figures>";
        char hash[40];
        for (int k = 0; k < kFigures; ++k)
        {
            std::snprintf(hash, sizeof hash, "%032x", k);
            xml += "<figure id=\"" + std::to_string(k + 1) + "\"><name>Figure " + std::to_string(k) +
                   "</name><header>" + header + "</header><footer>Footer &amp;#x3b1;</footer><fullPath>/Shapes/"
                   "</fullPath><hashCode>" + hash + "</hashCode><thumbnail>" + thumbnail + "</thumbnail></figure>";
        }
        return xml + "</figures>";
    }();
    return text;
}

LocalHttpServer& Peer()
{
    static LocalHttpServer* peer = [] {
        const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                  std::to_string(ReplyText().size()) + "\r\n\r\n" + ReplyText();
        return new LocalHttpServer([reply](const LocalHttpRequest&) { return reply; }, std::chrono::seconds(3600));
    }();
    return *peer;
}

void Remote_FigureListOf10MB(benchmark::State& state)
{
    // The settings live in memory: a benchmark never writes the user's.
    static wxMemoryConfig* config = new wxMemoryConfig();
    SetConfig(config);
    config->Write("/Gallery/ServiceBaseUrl", wxString::Format("http://127.0.0.1:%u", Peer().Port()));
    ktRemoteFigureRepository store;
    store.orbexMode = true;
    // Once untimed: the first run's time is the allocator's taking pages from the system.
    {
        ktFigureList warm;
        store.GetFiguresInCategory(warm, 1);
    }
    for (auto _ : state)
    {
        ktFigureList figures;
        store.GetFiguresInCategory(figures, 1);
        if (figures.size() != kFigures)
            state.SkipWithError("the reply did not give every figure");
        benchmark::DoNotOptimize(figures.data());
    }
    state.counters["MB"] = static_cast<double>(ReplyText().size()) / 1e6;
}
BENCHMARK(Remote_FigureListOf10MB)->Unit(benchmark::kMillisecond);

// The reply's bytes alone, fetched by the web client the store uses.
void Http_FigureListOf10MB(benchmark::State& state)
{
    ktHttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(Peer().Port()) + kPath;
    request.maxBytes = kMaxReplyBytes;
    for (auto _ : state)
    {
        std::string body;
        if (!ktHttpClient::GetText(request, body).Ok())
            state.SkipWithError("the reply did not come");
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(Http_FigureListOf10MB)->Unit(benchmark::kMillisecond);

// The same text into records, without the network.
void Parse_FigureListOf10MBIntoRecords(benchmark::State& state)
{
    const wxString text = wxString::FromUTF8(ReplyText());
    ktRepositoryXMLParser parser;
    parser.Parse(text, ktRepositoryXMLParser::kFigureReply, ktRepositoryXMLParser::kRemoteIdTarget);
    for (auto _ : state)
    {
        parser.Parse(text, ktRepositoryXMLParser::kFigureReply, ktRepositoryXMLParser::kRemoteIdTarget);
        if (parser.figures.size() != kFigures)
            state.SkipWithError("the parse did not give every figure");
        benchmark::DoNotOptimize(parser.figures.data());
    }
}
BENCHMARK(Parse_FigureListOf10MBIntoRecords)->Unit(benchmark::kMillisecond);

// The SAX layer alone over the same text: no handler is registered.
void Parse_FigureListOf10MBWithoutHandlers(benchmark::State& state)
{
    const wxString text = wxString::FromUTF8(ReplyText());
    ktXMLParser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.ParseString(text));
}
BENCHMARK(Parse_FigureListOf10MBWithoutHandlers)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double whole = reporter.Time("Remote_FigureListOf10MB");
        const double records = reporter.Time("Parse_FigureListOf10MBIntoRecords");
        const double bare = reporter.Time("Parse_FigureListOf10MBWithoutHandlers");
        if (whole > 0 && records > 0 && bare > 0)
            std::printf("10 MB figure list: %.0f ms in all (goal 1000); the parse into records %.0f ms, of which the "
                        "handlers %.0f%%; the SAX layer alone %.0f ms; the network and decoding %.0f%% of the whole\n",
                        whole, records, 100.0 * (records - bare) / records, bare, 100.0 * (whole - records) / whole);
    });
}
