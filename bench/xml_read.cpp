// Reading a document through the SAX reading layer: ParseBuffer of about 10 MB of UTF-16 in
// the form the program's writer gives (declaration, nested elements of a few attributes each,
// CDATA text), with a handler registered for every element name that reads attributes and
// text as the document reader does. The reference is the XML parser library's own SAX2 reader
// with empty handlers over the same bytes in the same run. Goal: ours within 1.5 times the
// reference.
#include "bench/Comparison.h"
#include "document/fileformat/xml/XMLStrings.h"
#include "document/fileformat/xml/ktXMLParser.h"

#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace xercesc;

namespace
{
// About `bytes` bytes of UTF-16LE document text.
const std::string& Document(std::size_t bytes)
{
    static std::string text;
    if (!text.empty())
        return text;
    std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<kt app=\"plimsy\" version=\"3\">\n";
    xml += L"\t<document name=\"bench\" id=\"1\">\n";
    for (int k = 0; 2 * xml.size() < bytes; ++k)
    {
        const std::wstring id = std::to_wstring(k);
        xml += L"\t\t<point id=\"" + id + L"\" index=\"" + id + L"\" draw_index=\"" + id +
               L"\" x=\"" + std::to_wstring(0.25 * k) + L"\" y=\"-1.5000000000\" name=\"P&lt;" + id + L"&gt;\">\n";
        xml += L"\t\t\t<display color=\"00ff00\" width=\"2\" visible=\"1\"/>\n";
        xml += L"\t\t\t<symscalar byte_count=\"0\"><![CDATA[<apply><plus/><ci>x</ci><cn>" + id +
               L"</cn></apply>]]></symscalar>\n";
        xml += L"\t\t</point>\n";
    }
    xml += L"\t</document>\n</kt>\n";
    text = UTF16LEBytesFromWide(xml);
    return text;
}

constexpr std::size_t kBytes = 10u * 1000u * 1000u;

// Reads what a reader's handler reads: the attributes the writer gives the element at its
// start, its text at its end.
class ReadingHandler : public ktXMLHandler
{
public:
    explicit ReadingHandler(std::vector<wxString> names) : names_(std::move(names)) {}
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        for (const wxString& name : names_)
            seen += attributes[name].length();
    }
    void EndElement(const wxString&, wxString text) override { seen += text.length(); }
    std::size_t seen = 0;

private:
    std::vector<wxString> names_;
};

void BM_ReadDocument_ours(benchmark::State& state)
{
    const std::string& bytes = Document(kBytes);
    ktXMLParser parser;
    std::vector<std::shared_ptr<ReadingHandler>> handlers;
    auto add = [&](const wchar_t* element, std::vector<wxString> names) {
        handlers.push_back(std::make_shared<ReadingHandler>(std::move(names)));
        parser.AddHandler(element, handlers.back());
    };
    add(L"kt", {L"app", L"version"});
    add(L"document", {L"name", L"id"});
    add(L"point", {L"id", L"index", L"draw_index", L"x", L"y", L"name"});
    add(L"display", {L"color", L"width", L"visible"});
    add(L"symscalar", {L"byte_count"});
    for (auto _ : state)
    {
        if (!parser.ParseBuffer(bytes.data(), bytes.size()))
            state.SkipWithError("the document did not parse");
        for (const auto& handler : handlers)
            benchmark::DoNotOptimize(handler->seen);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadDocument_ours)->Name("ReadDocument/ours")->Unit(benchmark::kMillisecond);

void BM_ReadDocument_reference(benchmark::State& state)
{
    const std::string& bytes = Document(kBytes);
    XMLPlatformUtils::Initialize();
    {
        std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        DefaultHandler empty;
        reader->setContentHandler(&empty);
        reader->setErrorHandler(&empty);
        for (auto _ : state)
        {
            MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), u"0", false);
            reader->parse(source);
        }
    }
    XMLPlatformUtils::Terminate();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadDocument_reference)->Name("ReadDocument/reference")->Unit(benchmark::kMillisecond);
} // namespace

COMPARISON_MAIN()
