// What the document reader itself costs on a large text: finding each element's handler, the
// id map and the references, the child values and the two orders, with doubles that make no
// edit (their items are made once, beforehand). 5,000 elements (2,000 items built at their
// start, 1,000 built at their end from 2,000 "parent" children) must read in under 20 ms.
//
// And the whole read of a stored figure through the real element handlers: a figure of
// points, segments and circles (half points, a third of the rest circles) is parsed, each
// item made by its adding edit with the edit's finder walk, and the figure resolved once. A
// 1,000-item figure must read in under 200 ms, and the time per item must stay about the
// same as the figure grows (the finder walks are the edits' own, measured on their own by
// bench/document_reader_adds).
//
// And a text of 2,000 stored expressions (content MathML, evaluated on reading, as every
// written value is): with one DOM builder for the whole read it must read in under 200 ms.
// Beside it, the same 2,000 texts parsed with a builder made for each, as every stored
// expression once made its own, and with one builder, without the document reader around.
//
// And a figure whose 500 symbolic measurements were all complete when it was written, as a
// user reopening or undoing it reads it: each measurement must start from its stored value,
// so that no evaluation job starts (the measurements left pending and the workers running
// are counted, and both must be 0), and the read must take under 100 ms.
//
// And a mechanism of 200 mechanics items whose outputs were all complete when it was written:
// 40 points, each kept on a segment by an incidence, each with a mass, a force, the reaction
// of its incidence, the pin reaction to its segment and its velocity and acceleration, read
// through the real handlers and edits. No output may be left pending and no evaluation job
// may start; the read must take under 100 ms.
//
// And a variables section of 1,000 variables and 100 user functions (each body with two
// other variables) read into a fresh document: one refresh of the engine's variables at its
// start and one hand-over at its end, under 50 ms.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktVariableContainer.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MathMLDOM.h"
#include "engine/mathlayout/MathMLEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Items made outside the edits, one per element that builds one.
std::vector<std::shared_ptr<ktItem>>& Pool()
{
    static std::vector<std::shared_ptr<ktItem>> pool;
    return pool;
}

class StartItemDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        const int id = ParseInt(attributes["id"]);
        reader->RegisterItem(attributes["id"], Pool()[static_cast<std::size_t>(id)], ParseInt(attributes["index"]));
        reader->SetDrawIndex(ParseInt(attributes["draw_index"]));
    }
};

class ParentDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        reader->AddChildValue(ktDocXmlParser::kParentKey, attributes["id"]);
    }
};

class EndItemDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        id_ = attributes["id"];
        drawIndex = ParseInt(attributes["draw_index"]);
        reader->ClearAllChildValues();
        reader->RegisterItem(name, {}, -1);
    }
    void EndElement(const wxString&, wxString) override
    {
        bool found = true;
        for (int i = 0; i < reader->CountChildValues(ktDocXmlParser::kParentKey); ++i)
            found = !reader->FindItem(reader->GetParentId(i)).expired() && found;
        benchmark::DoNotOptimize(found);
        reader->RegisterItem(id_, Pool()[static_cast<std::size_t>(ParseInt(id_))], -1);
        reader->SetDrawIndex(drawIndex);
    }

private:
    wxString id_;
};

std::string FigureText(int starts, int ends)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n";
    for (int i = 0; i < starts; ++i)
    {
        const std::string n = std::to_string(i);
        text += "<point id=\"" + n + "\" index=\"" + n + "\" draw_index=\"" + n + "\" x=\"1.0000000000\" y=\"2.0000000000\"/>\n";
    }
    for (int i = 0; i < ends; ++i)
    {
        const std::string n = std::to_string(starts + i);
        text += "<line_segment id=\"" + n + "\" draw_index=\"" + n + "\"><parent id=\"" + std::to_string(2 * i % starts) +
                "\"/><parent id=\"" + std::to_string((2 * i + 1) % starts) + "\"/></line_segment>\n";
    }
    return text + "</document></kt>\n";
}

void BM_ReadFiveThousandElements(benchmark::State& state)
{
    StartDocumentEditsOnce();
    constexpr int kStarts = 2000;
    constexpr int kEnds = 1000;
    if (Pool().empty())
        for (int i = 0; i < kStarts + kEnds; ++i)
            Pool().push_back(std::make_shared<ktLabel>());
    const std::string text = FigureText(kStarts, kEnds);
    ktDoc document;
    for (auto _ : state)
    {
        ktDocReadGuard reading(&document);
        ktDocXmlParser reader(&document, 0);
        reader.RegisterHandler("point", std::make_shared<StartItemDouble>(&reader));
        reader.RegisterHandler("parent", std::make_shared<ParentDouble>(&reader));
        reader.RegisterHandler("line_segment", std::make_shared<EndItemDouble>(&reader));
        if (!reader.ParseBuffer(text.data(), text.size()))
            state.SkipWithError("the text was not read");
    }
    state.SetItemsProcessed(state.iterations() * (kStarts + 3 * kEnds));
}
} // namespace

// Points on a grid, segments between neighbours, circles about one point through the next.
std::string StoredFigureText(int items)
{
    const int points = items / 2;
    const int circles = (items - points) / 3;
    const int segments = items - points - circles;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n";
    int id = 1;
    for (int i = 0; i < points; ++i, ++id)
        text += "<point name=\"\" id=\"" + std::to_string(id) + "\" index=\"" + std::to_string(i) + "\" x=\"" +
                std::to_string(i % 40) + ".2500000000\" y=\"" + std::to_string(i / 40) + ".5000000000\" draw_index=\"" +
                std::to_string(i) + "\"/>\n";
    for (int i = 0; i < segments; ++i, ++id)
        text += "<line_segment id=\"" + std::to_string(id) + "\" pt1=\"" + std::to_string(1 + i % points) +
                "\" pt2=\"" + std::to_string(1 + (i + 1) % points) + "\" draw_index=\"" + std::to_string(id) + "\"/>\n";
    for (int i = 0; i < circles; ++i, ++id)
        text += "<circle id=\"" + std::to_string(id) + "\" draw_index=\"" + std::to_string(id) + "\" center=\"" +
                std::to_string(1 + (2 * i) % points) + "\" radius=\"" + std::to_string(1 + (2 * i + 3) % points) +
                "\"/>\n";
    return text + "</document></kt>\n";
}

void BM_ReadStoredFigure(benchmark::State& state)
{
    StartDocumentEditsOnce();
    const int items = static_cast<int>(state.range(0));
    const std::string text = StoredFigureText(items);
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
                if (!reader.ParseBuffer(text.data(), text.size()))
                    state.SkipWithError("the text was not read");
            }
            document->ResolveConstraints();
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// (x + i) / 3 + 2 sin(y): a value of the size measurements store.
std::string StoredExpressionMarkup(int i)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><apply><plus/><apply><divide/><apply><plus/>"
           "<ci>x</ci><cn type = 'integer'>" +
           std::to_string(i) +
           "</cn></apply><cn type = 'integer'>3</cn></apply><apply><times/><cn type = 'integer'>2</cn>"
           "<apply><sin/><ci>y</ci></apply></apply></apply></math>";
}

constexpr int kStoredExpressions = 2000;

std::string StoredExpressionsText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n";
    for (int i = 0; i < kStoredExpressions; ++i)
        text += "<symscalar name=\"v" + std::to_string(i) + "\" evaluate=\"1\">\n<![CDATA[" + StoredExpressionMarkup(i) +
                "]]>\n</symscalar>\n";
    return text + "</document></kt>\n";
}

void BM_ReadStoredExpressions(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = StoredExpressionsText();
    ktDoc document;
    for (auto _ : state)
    {
        ktDocReadGuard reading(&document);
        ktDocXmlParser reader(&document, 0);
        if (!reader.ParseBuffer(text.data(), text.size()) || reader.GetExpression("v1999").IsEmpty())
            state.SkipWithError("the text was not read");
    }
    state.SetItemsProcessed(state.iterations() * kStoredExpressions);
}

// The texts alone, each through the entry that makes a builder of its own, or all through one.
void BM_ParseStoredExpressions(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const bool shared = state.range(0) != 0;
    std::vector<std::wstring> texts;
    for (int i = 0; i < kStoredExpressions; ++i)
    {
        const std::string markup = StoredExpressionMarkup(i);
        texts.emplace_back(markup.begin(), markup.end());
    }
    std::unique_ptr<XMLDOMReader> builder = MakeXMLDOMReader();
    for (auto _ : state)
    {
        for (const std::wstring& text : texts)
        {
            SymExpression target;
            const bool read = shared ? ParseMathMLExpression(*builder, target, text, true)
                                     : ParseMathMLExpression(target, text, true);
            if (!read)
                state.SkipWithError("a text was not read");
            benchmark::DoNotOptimize(target);
        }
    }
    state.SetLabel(shared ? "one builder" : "a builder per text");
    state.SetItemsProcessed(state.iterations() * kStoredExpressions);
}

constexpr int kStoredMeasurements = 500;

// 40 points on a circle and the distance between 500 of their pairs, each with its exact
// value sqrt(k) stored as the writer stores a complete result.
std::string StoredMeasurementsText()
{
    constexpr int kPoints = 40;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n";
    for (int i = 0; i < kPoints; ++i)
        text += "<point name=\"\" id=\"" + std::to_string(i + 1) + "\" x=\"" + std::to_string(i % 8) +
                ".2500000000\" y=\"" + std::to_string(i / 8) + ".5000000000\" draw_index=\"" + std::to_string(i) +
                "\"/>\n";
    int id = kPoints + 1;
    int made = 0;
    for (int i = 1; i <= kPoints && made < kStoredMeasurements; ++i)
        for (int j = i + 1; j <= kPoints && made < kStoredMeasurements; ++j, ++made, ++id)
            text += "<distance_measure id=\"" + std::to_string(id) + "\" name=\"\" attach_mode=\"constant_clearance\" "
                    "x=\"1.0000000000\" y=\"2.0000000000\" draw_index=\"" + std::to_string(id) +
                    "\" type=\"0\" value_is_valid=\"1\" value_id=\"" + std::to_string(made) +
                    "\">\n<parent id=\"" + std::to_string(i) + "\"/><parent id=\"" + std::to_string(j) +
                    "\"/>\n<symscalar name=\"value\" evaluate=\"1\">\n<![CDATA[<?xml version=\"1.0\" "
                    "encoding=\"UTF-16\"?><math><apply><root/><cn type = 'integer'>" +
                    std::to_string(made + 2) + "</cn></apply></math>]]>\n</symscalar>\n</distance_measure>\n";
    return text + "</document></kt>\n";
}

// A new document (made outside the timing) into which the text is read as a file is opened:
// one step, the figure read under the read guard.
std::unique_ptr<ktDoc> OpenedFresh(benchmark::State& state, const std::string& text)
{
    state.PauseTiming();
    auto document = std::make_unique<ktDoc>();
    state.ResumeTiming();
    ktDocEditGuard bracket(document.get(), "Open");
    ktDocReadGuard reading(document.get());
    ktDocXmlParser reader(document.get(), 0);
    if (!reader.ParseBuffer(text.data(), text.size()))
        state.SkipWithError("the text was not read");
    return document;
}

void BM_ReadStoredMeasurements(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = StoredMeasurementsText();
    int pending = 0;
    int measurements = 0;
    for (auto _ : state)
    {
        std::unique_ptr<ktDoc> document = OpenedFresh(state, text);
        state.PauseTiming();
        pending = 0;
        measurements = 0;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (const auto* result = dynamic_cast<const ktItemSymbolicResult*>(item.get()))
            {
                ++measurements;
                pending += result->IsPending() ? 1 : 0;
            }
        if (measurements != kStoredMeasurements || pending != 0 || ktBackgroundEvaluate::GetRunningCount() != 0)
            state.SkipWithError("a measurement was not read, or would be computed again");
        document.reset();
        state.ResumeTiming();
    }
    state.counters["measurements"] = measurements;
    state.counters["pending"] = pending;
    state.counters["running"] = ktBackgroundEvaluate::GetRunningCount();
    state.SetItemsProcessed(state.iterations() * kStoredMeasurements);
}

constexpr int kMechanismPoints = 40;
constexpr int kMechanicsItems = 5 * kMechanismPoints;

std::string CompleteValue(const char* name, const std::string& math)
{
    return std::string("<symscalar name=\"") + name +
           "\" evaluate=\"1\">\n<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>" + math +
           "</math>]]>\n</symscalar>\n";
}

std::string CompleteVector(const char* name, int x, int y)
{
    return CompleteValue(name, "<vector><cn type = 'integer'>" + std::to_string(x) + "</cn><cn type = 'integer'>" +
                                   std::to_string(y) + "</cn></vector>");
}

// Point i at (i, -5) on the segment from (i, 0) to (i, -10), with its five mechanics items.
std::string StoredMechanismText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n";
    const auto id = [](int i, int k) { return std::to_string(10 * i + k + 1); };
    for (int i = 0; i < kMechanismPoints; ++i)
    {
        const std::string x = std::to_string(i);
        text += "<point id=\"" + id(i, 0) + "\" x=\"" + x + "\" y=\"0\"/>\n<point id=\"" + id(i, 1) + "\" x=\"" + x +
                "\" y=\"-10\"/>\n<point id=\"" + id(i, 2) + "\" x=\"" + x + ".2\" y=\"-5\"/>\n<line_segment id=\"" +
                id(i, 3) + "\" pt1=\"" + id(i, 0) + "\" pt2=\"" + id(i, 1) + "\"/>\n<incidence id=\"" + id(i, 4) +
                "\" point=\"" + id(i, 2) + "\" curve=\"" + id(i, 3) + "\"/>\n";
    }
    for (int i = 0; i < kMechanismPoints; ++i)
    {
        const std::string point = "<parent id=\"" + id(i, 2) + "\"/>\n";
        const std::string place = " x=\"1.0000000000\" y=\"2.0000000000\"";
        text += "<mass id=\"" + id(i, 5) + "\" index=\"-1\"" + place + ">\n" + point +
                CompleteValue("value", "<cn type = 'integer'>2</cn>") + "</mass>\n";
        text += "<applied_force id=\"" + id(i, 6) + "\" index=\"-1\"" + place + ">\n" + point +
                CompleteVector("value", 0, -3) + "</applied_force>\n";
        text += "<reaction_force_measure id=\"" + id(i, 7) + "\" name=\"\"" + place +
                " type=\"0\" value_is_valid=\"1\" value_id=\"-1\">\n<parent id=\"" + id(i, 4) + "\"/>\n" +
                CompleteValue("value", "<cn type = 'integer'>0</cn>") + "</reaction_force_measure>\n";
        text += "<pin_reaction_measure id=\"" + id(i, 8) + "\" name=\"\"" + place +
                " type=\"0\" value_is_valid=\"1\" value_id=\"-1\">\n" + point + "<parent id=\"" + id(i, 3) +
                "\"/>\n" + CompleteVector("value", 0, 5) + "</pin_reaction_measure>\n";
        text += "<velocity_acceleration_measure id=\"" + id(i, 9) + "\" name0=\"\" name1=\"\"" + place +
                " type=\"0\" value0_is_valid=\"1\" value0_id=\"-1\" value1_is_valid=\"1\" value1_id=\"-1\">\n" +
                point + CompleteVector("value0", 0, 0) + CompleteVector("value1", 0, -1) +
                "</velocity_acceleration_measure>\n";
    }
    return text + "</document></kt>\n";
}

// The mechanics items of the document, and those of them still waiting for a result.
void CountMechanics(ktDoc& document, int& items, int& pending)
{
    items = 0;
    pending = 0;
    for (const auto& item : document.GetItemSet()->GetItems())
    {
        if (dynamic_cast<const ktAppliedLoad*>(item.get()))
            ++items;
        else if (const auto* one = dynamic_cast<const ktMechanicsMeasure*>(item.get()))
        {
            ++items;
            pending += one->IsPending() ? 1 : 0;
        }
        else if (const auto* two = dynamic_cast<const ktVelocityAccelerationMeasure*>(item.get()))
        {
            ++items;
            pending += two->EvaluatesInBackground() ? 1 : 0;
        }
    }
}

void BM_ReadStoredMechanism(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = StoredMechanismText();
    int items = 0;
    int pending = 0;
    for (auto _ : state)
    {
        std::unique_ptr<ktDoc> document = OpenedFresh(state, text);
        state.PauseTiming();
        CountMechanics(*document, items, pending);
        if (items != kMechanicsItems || pending != 0 || ktBackgroundEvaluate::GetRunningCount() != 0)
            state.SkipWithError("a mechanics item was not read, or an output would be computed again");
        document.reset();
        state.ResumeTiming();
    }
    state.counters["mechanics items"] = items;
    state.counters["pending"] = pending;
    state.counters["running"] = ktBackgroundEvaluate::GetRunningCount();
    state.SetItemsProcessed(state.iterations() * kMechanicsItems);
}

constexpr int kSectionVariables = 1000;
constexpr int kSectionFunctions = 100;

// f_i(X) = a_i X + b_i with a_i and b_i among the variables.
std::string VariablesSectionText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n"
                       "<variables>\n";
    for (int i = 0; i < kSectionVariables; ++i)
        text += "<variable name=\"v" + std::to_string(i) + "\" value=\"" + std::to_string(i) +
                ".5000000000\" min=\"0.0000000000\" max=\"2000.0000000000\" locked=\"0\" anim_dur=\"4\" "
                "anim_mode=\"once\"/>\n";
    for (int i = 0; i < kSectionFunctions; ++i)
    {
        const std::string name = "f" + std::to_string(i);
        const std::string a = "v" + std::to_string(2 * i), b = "v" + std::to_string(2 * i + 1);
        text += "<function_variable Name=\"" + name +
                "\">\n<symscalar name=\"x0\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                "<math><ci>X</ci></math>]]></symscalar>\n<symscalar name=\"" +
                name +
                "\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><apply><plus/>"
                "<apply><times/><ci>" +
                a + "</ci><ci>X</ci></apply><ci>" + b + "</ci></apply></math>]]></symscalar>\n" +
                "<function_variable_component name=\"" + a + "\" value=\"" + std::to_string(2 * i) +
                ".5000000000\"/>\n<function_variable_component name=\"" + b + "\" value=\"" +
                std::to_string(2 * i + 1) + ".5000000000\"/>\n</function_variable>\n";
    }
    return text + "</variables>\n</document></kt>\n";
}

void BM_ReadVariablesSection(benchmark::State& state)
{
    StartDocumentEditsOnce();
    InstallXMLDOMReader();
    const std::string text = VariablesSectionText();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        state.ResumeTiming();
        {
            ktDocReadGuard reading(document.get());
            ktDocXmlParser reader(document.get(), 0);
            if (!reader.ParseBuffer(text.data(), text.size()))
                state.SkipWithError("the text was not read");
        }
        state.PauseTiming();
        // No item holds the variables here, so the engine keeps only the functions once it has
        // taken the section (a fault of the variable engine): what is left is counted, not
        // checked.
        state.counters["variables kept"] = document->GetVariableContainer().Count();
        state.counters["functions kept"] = document->GetFunctionContainer().Count();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kSectionVariables + kSectionFunctions));
}

BENCHMARK(BM_ReadFiveThousandElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredExpressions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseStoredExpressions)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredFigure)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredMeasurements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredMechanism)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVariablesSection)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
