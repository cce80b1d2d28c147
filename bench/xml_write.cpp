// Writing a document through the streaming XML writer: 10,000 elements of five attributes
// each, about 2 MB of UTF-16 (goal: under 20 ms, linear in the size). The reference is the
// XML parser library's own serializer writing the same tree to UTF-16 in memory; ours streams
// and builds no tree, so it should be faster.
#include "bench/Comparison.h"
#include "document/fileformat/xml/XMLStrings.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"

#include <wx/mstream.h>
#include <wx/strconv.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <charconv>
#include <string>

using namespace xercesc;

namespace
{
struct Record
{
    std::int32_t id;
    std::wstring name;
    double x;
    double y;
    std::uint32_t flags;
};

Record RecordAt(int k)
{
    return {k, L"point " + std::to_wstring(k) + L" <&>", 0.25 * k, -1.5 * k, static_cast<std::uint32_t>(k % 7)};
}

std::wstring Fixed(double value)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    return std::wstring(buffer, result.ptr);
}

void BM_WriteDocument_ours(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        wxMemoryOutputStream target;
        wxMBConvUTF16LE conv;
        wxUnicodeOutputStream stream(target, conv, false);
        wxXmlOutputStream xml(&stream);
        xml.StartElement(L"doc");
        for (int k = 0; k < count; ++k)
        {
            const Record r = RecordAt(k);
            xml.StartElement(L"item");
            xml.WriteAttribute(L"id", r.id);
            xml.WriteAttribute(L"name", wxString(r.name));
            xml.WriteAttribute(L"x", r.x);
            xml.WriteAttribute(L"y", r.y);
            xml.WriteAttribute(L"flags", r.flags);
            xml.EndElement();
        }
        xml.EndElement();
        bytes = target.GetSize();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(count);
}
BENCHMARK(BM_WriteDocument_ours)->Name("WriteDocument/ours")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_WriteDocument_reference(benchmark::State& state)
{
    static const bool initialised = [] {
        XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
    const int count = static_cast<int>(state.range(0));
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    DOMDocument* document = implementation->createDocument(nullptr, u"doc", nullptr);
    DOMElement* root = document->getDocumentElement();
    auto set = [](DOMElement* element, const char16_t* name, const std::wstring& value) {
        element->setAttribute(name, UTF16FromWide(value).c_str());
    };
    for (int k = 0; k < count; ++k)
    {
        const Record r = RecordAt(k);
        DOMElement* item = document->createElement(u"item");
        set(item, u"id", std::to_wstring(r.id));
        set(item, u"name", r.name);
        set(item, u"x", Fixed(r.x));
        set(item, u"y", Fixed(r.y));
        set(item, u"flags", std::to_wstring(r.flags));
        root->appendChild(item);
    }
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        DOMLSSerializer* serializer = implementation->createLSSerializer();
        serializer->getDomConfig()->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
        DOMLSOutput* output = implementation->createLSOutput();
        MemBufFormatTarget target;
        output->setEncoding(u"UTF-16");
        output->setByteStream(&target);
        serializer->write(document, output);
        bytes = target.getLen();
        benchmark::DoNotOptimize(bytes);
        output->release();
        serializer->release();
    }
    document->release();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(count);
}
BENCHMARK(BM_WriteDocument_reference)->Name("WriteDocument/reference")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

COMPARISON_MAIN()
