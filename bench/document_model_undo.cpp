// The undo bracket's costs. Every changed edit writes and compresses the whole document once:
// for a 1,000-item figure that must stay well under 100 ms. Nested brackets that change
// nothing cost only a counter: 10^6 of them under 10 ms.
//
// The document writer stands above the document, so the snapshot here is written by a
// stand-in that produces one element per item of the size the writer's item elements have
// (about 300 characters: kind, name, object, display properties); the command's UTF-16LE
// encoding and zlib compression are the real ones.
#include <benchmark/benchmark.h>

#include "document/items/ktItemVisitor.h"
#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"

#include <wx/init.h>

#include <memory>

namespace
{
class ItemElementWriter : public ktDocSnapshotIO, private ktItemVisitor
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        text_.clear();
        text_ << "<?xml version=\"1.0\" encoding=\"UTF-16\"?><document type=\"geometry\"><items>";
        count_ = 0;
        document.VisitItems(*this, false);
        text_ << "</items></document>";
        return command.SetText(text_);
    }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return false; }

private:
    void VisitItem(ktItem&, const std::weak_ptr<ktItem>&) override
    {
        ++count_;
        text_ << "<point id=\"" << count_ << "\" name=\"P" << count_ << "\" x=\"" << 0.125 * count_
              << "\" y=\"" << 1.0 / count_ << "\" hidden=\"0\" locked=\"0\" draw_index=\"" << count_
              << "\"><point_properties style=\"1\" size=\"3\" colour=\"#336699\"/>"
                 "<text_properties font=\"Sans\" size=\"10\" bold=\"0\"/><label offset_x=\"4\" offset_y=\"-4\"/></point>";
    }

    wxString text_;
    int count_ = 0;
};

struct UndoFigure
{
    ItemElementWriter writer;
    ktDoc document;

    explicit UndoFigure(int items)
    {
        RegisterSnapshotIO(&writer);
        document.SetCommandProcessor(document.OnCreateCommandProcessor());
        for (int i = 0; i < items; ++i)
            document.GetItemSet()->Add(std::make_shared<ktPoint>(KRGObject()));
    }
    ~UndoFigure() { RegisterSnapshotIO(nullptr); }
};

void BM_ChangedEditSnapshot(benchmark::State& state)
{
    static wxInitializer toolkit;
    UndoFigure figure(static_cast<int>(state.range(0)));
    const wxString name = "Move";
    std::size_t packed = 0;
    for (auto _ : state)
    {
        {
            ktDocEditGuard bracket(&figure.document, name);
            bracket.unchanged = 0;
        }
        auto* command = static_cast<ktDocXmlCommand*>(figure.document.GetCommandProcessor()->GetCurrentCommand());
        packed = command->GetPackedLength();
        state.PauseTiming();
        // Keeps the history, and with it the memory, from growing with the iterations.
        if (figure.document.GetCommandProcessor()->GetCommands().GetCount() > 64)
            figure.document.ClearUndoHistory();
        state.ResumeTiming();
    }
    state.counters["packed bytes"] = static_cast<double>(packed);
}

void BM_UnchangedNestedBrackets(benchmark::State& state)
{
    static wxInitializer toolkit;
    UndoFigure figure(1);
    const wxString name = "Set Value";
    const int count = static_cast<int>(state.range(0));
    ktDocEditGuard outer(&figure.document, name);
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
        {
            ktDocEditGuard inner(&figure.document, name);
            inner.unchanged = 0;
        }
        benchmark::DoNotOptimize(figure.document.GetEditDepth());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(BM_ChangedEditSnapshot)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedNestedBrackets)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
