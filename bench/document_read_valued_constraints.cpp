// A stored figure of valued constraints read as a user opens it: 500 points, a distance held
// between each of 250 pairs and the first point of each pair held at its coordinates, 500
// constraints in all, every value the one the figure already meets. Each adding edit finds no
// equivalent, makes its engine edge and leaves the resolution to the end of the read (the
// document's reading count holds it back), and the figure is resolved once. The whole read
// must take under 300 ms.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"

#include <memory>
#include <string>

namespace
{
constexpr int kPairs = 250;

std::string Number(int value) { return "<cn type = 'integer'>" + std::to_string(value) + "</cn>"; }

std::string Stored(const std::string& mathml)
{
    return "<symscalar name=\"value\" evaluate=\"1\">\n<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>" +
           mathml + "</math>]]>\n</symscalar>\n";
}

// Pair k: (3 (k mod 25), 3 (k div 25)) and one to the right of it.
std::string ValuedConstraintsText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n";
    for (int k = 0; k < kPairs; ++k)
    {
        const int x = 3 * (k % 25);
        const int y = 3 * (k / 25);
        for (int end = 0; end < 2; ++end)
        {
            const int id = 2 * k + end + 1;
            text += "<point name=\"\" id=\"" + std::to_string(id) + "\" index=\"" + std::to_string(id - 1) +
                    "\" x=\"" + std::to_string(x + end) + ".0000000000\" y=\"" + std::to_string(y) +
                    ".0000000000\" draw_index=\"" + std::to_string(id - 1) + "\"/>\n";
        }
    }
    int id = 2 * kPairs + 1;
    for (int k = 0; k < kPairs; ++k, ++id)
        text += "<distance_constraint id=\"" + std::to_string(id) + "\" index=\"-1\" "
                "attach_mode=\"constant_clearance\" x=\"0.5000000000\" y=\"0.2500000000\" draw_index=\"" +
                std::to_string(id) + "\">\n<parent id=\"" + std::to_string(2 * k + 1) + "\"/><parent id=\"" +
                std::to_string(2 * k + 2) + "\"/>\n" + Stored(Number(1)) + "</distance_constraint>\n";
    for (int k = 0; k < kPairs; ++k, ++id)
        text += "<coordinate_constraint id=\"" + std::to_string(id) + "\" draw_index=\"" + std::to_string(id) +
                "\" index=\"-1\" attach_mode=\"constant_clearance\" x=\"0.5000000000\" y=\"0.2500000000\">\n"
                "<parent id=\"" +
                std::to_string(2 * k + 1) + "\"/>\n" +
                Stored("<vector>" + Number(3 * (k % 25)) + Number(3 * (k / 25)) + "</vector>") +
                "</coordinate_constraint>\n";
    return text + "</document></kt>\n";
}

void BM_ReadValuedConstraints(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = ValuedConstraintsText();
    std::size_t items = 0;
    bool read = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        state.ResumeTiming();
        {
            ktDocEditGuard bracket(document.get(), "Open");
            {
                ktDocReadGuard reading(document.get());
                ktDocXmlParser reader(document.get(), 0);
                read = reader.ParseBuffer(text.data(), text.size()) && read;
            }
            document->ResolveConstraints();
        }
        state.PauseTiming();
        items = 0;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<const ktDistanceConstraint*>(item.get()) ||
                dynamic_cast<const ktCoordinateConstraint*>(item.get()))
                ++items;
        document.reset();
        state.ResumeTiming();
    }
    if (!read)
        state.SkipWithError("the text was not read");
    else if (items != static_cast<std::size_t>(2 * kPairs))
        state.SkipWithError("a constraint was not read");
    state.counters["constraints"] = static_cast<double>(items);
    state.SetItemsProcessed(state.iterations() * 2 * kPairs);
}
} // namespace

BENCHMARK(BM_ReadValuedConstraints)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
