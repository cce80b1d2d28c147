// Reading a transformation with many sources and images, as a user reopening or undoing a
// figure whose 500 points were dilated at once reads it: the centre, the 500 points and their
// 500 images (free points in the text), then one dilation by 2 whose 500 explicit pairs the
// document links through the engine transformation. The whole read must take under 100 ms:
// the linking must stay linear in the pairs.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"

#include <memory>
#include <string>

namespace
{
constexpr int kPairs = 500;

std::string DilationText(int pairs)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n"
                       "<point id=\"1\" x=\"0.0000000000\" y=\"0.0000000000\"/>\n";
    // Sources at 2 + i, images at 2 + pairs + i, each twice as far from the centre.
    for (int i = 0; i < pairs; ++i)
        text += "<point id=\"" + std::to_string(2 + i) + "\" x=\"" + std::to_string(i % 25) + ".5000000000\" y=\"" +
                std::to_string(i / 25) + ".2500000000\"/>\n";
    for (int i = 0; i < pairs; ++i)
        text += "<point id=\"" + std::to_string(2 + pairs + i) + "\" x=\"" + std::to_string(2 * (i % 25) + 1) +
                ".0000000000\" y=\"" + std::to_string(2 * (i / 25)) + ".5000000000\"/>\n";
    text += "<dilation id=\"" + std::to_string(2 + 2 * pairs) +
            "\" point=\"1\" attach_mode=\"constant_clearance\" x=\"-0.2000000000\" y=\"0.2000000000\" type=\"0\">\n";
    for (int i = 0; i < pairs; ++i)
        text += "<transformed_child id=\"" + std::to_string(2 + i) + "\" type=\"source\" explicit_transform=\"1\"/>\n";
    for (int i = 0; i < pairs; ++i)
        text += "<transformed_child id=\"" + std::to_string(2 + pairs + i) +
                "\" type=\"transformed\" explicit_transform=\"1\"/>\n";
    text += "<parent id=\"1\"/>\n<symscalar name=\"value\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" "
            "encoding=\"UTF-16\"?><math><cn type = 'integer'>2</cn></math>]]></symscalar>\n</dilation>\n";
    return text + "</document></kt>\n";
}

void BM_ReadDilationOfManyPoints(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = DilationText(kPairs);
    std::size_t linked = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        state.ResumeTiming();
        {
            ktDocEditGuard bracket(document.get(), "Open");
            ktDocReadGuard reading(document.get());
            ktDocXmlParser reader(document.get(), 0);
            if (!reader.ParseBuffer(text.data(), text.size()))
                state.SkipWithError("the text was not read");
        }
        state.PauseTiming();
        linked = 0;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (const auto* dilation = dynamic_cast<const ktDilation*>(item.get()))
                linked = dilation->GetCopies().size();
        if (linked != static_cast<std::size_t>(kPairs))
            state.SkipWithError("the dilation was not read with all its images");
        document.reset();
        state.ResumeTiming();
    }
    state.counters["images"] = static_cast<double>(linked);
    state.SetItemsProcessed(state.iterations() * kPairs);
}
} // namespace

BENCHMARK(BM_ReadDilationOfManyPoints)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
