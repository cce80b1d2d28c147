// What reading a table box costs: a table of 1,000 rows and 10 columns, each column naming a
// distance measurement of the figure and each row a height of its own, read into a document
// that holds the figure (its variable held by a coordinate constraint, its measurements made
// by the edits). Every column is looked up by name and consolidated through the engine, and
// every row height goes through the scratch map to the table's data. Must read in under 50 ms.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktVariableContainer.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/mathlayout/MathMLDOM.h"

#include <memory>
#include <string>

namespace
{
constexpr int kRows = 1000;
constexpr int kColumns = 10;

// The figure the table names: the variable k, and the distances d0 to d9 of the origin to
// points along the x axis.
std::unique_ptr<ktDoc> TableFigure()
{
    auto document = std::make_unique<ktDoc>();
    const auto held = document->AddPoint(s_point(0.5, 2.0), KRReal(0.0));
    const SymScalar k(std::wstring(L"k"), KRReal(2.0), false);
    document->AddCoordinateConstraint(held, ktValue(SymExpression(SymPoint(k, SymScalar(2))), 0));
    document->GetVariableContainer().Refresh();
    const auto origin = document->AddPoint(s_point(0, 0), KRReal(0.0));
    for (int i = 0; i < kColumns; ++i)
    {
        const auto point = document->AddPoint(s_point(i + 1, 0), KRReal(0.0));
        const auto distance = document->AddDistanceMeasure(origin, point, ktValueMode::Real, nullptr, nullptr, false);
        if (auto* result = dynamic_cast<ktItemSymbolicResult*>(distance.lock().get()))
            result->SetName("d" + std::to_string(i));
    }
    return document;
}

std::string TableText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n"
                       "<table id=\"900\" x=\"0\" y=\"0\" width=\"400\" height=\"300\" var=\"k\" max=\"10\" "
                       "min=\"0\" rows=\"" +
                       std::to_string(kRows) + "\" scroll_x=\"0\" scroll_y=\"0\">\n";
    for (int i = 0; i < kColumns; ++i)
        text += "<table_column name=\"d" + std::to_string(i) + "\" index=\"" + std::to_string(i) + "\" width=\"" +
                std::to_string(60 + i) + "\"/>\n";
    for (int i = 0; i < kRows; ++i)
        text += "<table_row index=\"" + std::to_string(i) + "\" height=\"" + std::to_string(20 + i % 7) + "\"/>\n";
    return text + "<table_properties show_labels=\"1\" horz_alignment=\"1\" vert_alignment=\"1\"/>\n</table>\n"
                  "</document></kt>\n";
}

void BM_ReadLargeTable(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = TableText();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<ktDoc> document = TableFigure();
        state.ResumeTiming();
        {
            ktDocReadGuard reading(document.get());
            ktDocXmlParser reader(document.get(), 0);
            if (!reader.ParseBuffer(text.data(), text.size()))
                state.SkipWithError("the text was not read");
        }
        state.PauseTiming();
        const auto table = std::dynamic_pointer_cast<ktTableBox>(document->GetItemSet()->GetItems().back());
        if (!table || table->GetVisualOutputData()->results.size() != kColumns ||
            table->GetVisualOutputData()->rowHeights.size() < kRows / 2)
            state.SkipWithError("the table was not read whole");
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kRows + kColumns));
}
} // namespace

BENCHMARK(BM_ReadLargeTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
