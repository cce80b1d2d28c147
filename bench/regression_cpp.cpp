// Writing a C++ test program: 100 test-case files of 20 figure elements each (points,
// segments, constraints and measurements with MathML values) read into one program and
// written out. The reference is the SAX layer's parse of the same files without handlers, in
// the same run, so the ratio shows the writer's share. Goal: the whole run under 2 s.
#include "bench/Comparison.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "regression/ktTestCPP.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int kFiles = 100;

// The case files, made once in a folder of their own.
const std::vector<wxString>& CaseFiles()
{
    static std::vector<wxString> paths;
    if (!paths.empty())
        return paths;
    const auto folder = std::filesystem::temp_directory_path() / "plimsy-bench-regression-cpp";
    std::filesystem::create_directories(folder);
    for (int file = 0; file < kFiles; ++file)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document name=\"case " +
                          std::to_string(file) + ".xml\">\n";
        // 20 elements: 8 points, 4 segments, 4 distance constraints, 4 distance measures.
        for (int k = 0; k < 8; ++k)
            xml += "<point id=\"" + std::to_string(k) + "\" name=\"P" + std::to_string(k) + "\" x=\"" +
                   std::to_string(k) + ".5\" y=\"-" + std::to_string(k) + "\"/>\n";
        for (int k = 0; k < 4; ++k)
            xml += "<line_segment id=\"" + std::to_string(10 + k) + "\" pt1=\"" + std::to_string(2 * k) +
                   "\" pt2=\"" + std::to_string(2 * k + 1) + "\"/>\n";
        for (const char* kind : {"distance_constraint", "distance_measure"})
            for (int k = 0; k < 4; ++k)
                xml += std::string("<") + kind + " id=\"" + std::to_string(20 + k) + "\"><parent id=\"" +
                       std::to_string(2 * k) + "\"/><parent id=\"" + std::to_string(2 * k + 1) +
                       "\"/><symscalar name=\"value\"><![CDATA[<math><apply><plus/><cn>" + std::to_string(k) +
                       "</cn><apply><root/><cn>2</cn></apply></apply></math>]]></symscalar></" + kind + ">\n";
        xml += "</document>\n";
        const auto path = folder / ("case" + std::to_string(file) + ".xml");
        std::ofstream(path, std::ios::binary) << xml;
        paths.push_back(wxString::FromUTF8(path.string()));
    }
    return paths;
}

void BM_WriteCpp_ours(benchmark::State& state)
{
    const auto& paths = CaseFiles();
    // The values' MathML is read through the XML layer, as in the program.
    InstallXMLDOMReader();
    const wxString output =
        wxString::FromUTF8((std::filesystem::temp_directory_path() / "plimsy-bench-regression-cpp" / "out.cpp").string());
    for (auto _ : state)
    {
        ktTestCPP writer;
        if (!writer.OpenOutput(output, false))
            state.SkipWithError("the output could not be opened");
        writer.WriteFileHeader();
        for (const wxString& path : paths)
            writer.ReadTestFile(path);
        writer.WriteMain();
        wxString message;
        if (!writer.CloseOutput(message))
            state.SkipWithError("the output could not be written");
    }
}
BENCHMARK(BM_WriteCpp_ours)->Name("WriteCpp/ours")->Unit(benchmark::kMillisecond);

void BM_WriteCpp_reference(benchmark::State& state)
{
    const auto& paths = CaseFiles();
    ktXMLParser parser;
    for (auto _ : state)
        for (const wxString& path : paths)
            benchmark::DoNotOptimize(parser.ParseFile(path));
}
BENCHMARK(BM_WriteCpp_reference)->Name("WriteCpp/reference")->Unit(benchmark::kMillisecond);
} // namespace

COMPARISON_MAIN()
