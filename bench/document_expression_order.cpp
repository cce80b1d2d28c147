// Refreshing 200 expressions in dependency order in a 2,000-item document, each collecting
// the document's results by name on the way: a change of results runs this once, on the
// main thread, so it must stay under 100 ms.
#include <benchmark/benchmark.h>

#include "document/evaluation/ktResultGenerator.h"
#include "document/items/ktExpression.h"
#include "document/items/ktItemDocument.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "engine/facade/Corvane.h"

#include <wx/init.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

class Names : public ktResultGenerator::Manager
{
public:
    void MakeName(KRName& name, const KRName& requested, bool) override
    {
        taken.insert(requested.AsString());
        name = requested;
    }
    bool IsNameFree(const KRName& name) override { return taken.insert(name.AsString()).second; }
    void ReleaseName(const KRName& name) override { taken.erase(name.AsString()); }
    int MaxWeight() override { return 1000; }
    std::set<std::wstring> taken;
};

class Collector : public ktItemVisitor
{
public:
    Collector(ktResultMap& map, bool real) : map_(map), real_(real) {}
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&) override
    {
        const ktValueMode mode = item.GetValueMode();
        if (real_)
            item.SwitchValueMode(ktValueMode::Real);
        ktResult result;
        item.GetValue(result);
        item.SwitchValueMode(mode);
        map_[item.GetNameString().ToStdWstring()] = result;
    }

private:
    ktResultMap& map_;
    bool real_;
};

// 1,800 points and 200 expressions e0 = 1, e(i) = e(i-1) + e(i/2) + 1, stored in reverse,
// so that the order has to be found.
class Document : public ktItemDocument
{
public:
    Document()
    {
        for (int i = 0; i < 1800; ++i)
        {
            items.push_back(std::make_shared<ktPoint>(KRGObject()));
            set.Add(items.back());
        }
        auto names = std::make_shared<Names>();
        for (int i = 199; i >= 0; --i)
        {
            const std::wstring text =
                i == 0 ? L"1" : L"e" + std::to_wstring(i - 1) + L"+e" + std::to_wstring(i / 2) + L"+1";
            ktResultSettings settings;
            settings.name = KRName(L"e" + std::to_wstring(i));
            items.push_back(std::make_shared<ktExpression>(0.0, 0.0, KRMUIObject(text),
                                                           ktMeasurementArguments{names, nullptr, settings},
                                                           ktValueMode::Symbolic));
            set.Add(items.back());
        }
    }
    void VisitItems(ktItemVisitor& visitor, bool) override { set.Visit(visitor, ktDoc::VisitOrder::Drawing); }
    bool GetResultByName(const wxString&, ktResult&) const override { return false; }
    bool GetVariableByName(const wxString&, SymScalar&) const override { return false; }
    Corvane* GetEngine() override { return &engine; }
    MechanicsSystem* GetMechanicsSystem() override { return nullptr; }
    std::vector<std::weak_ptr<ktItem>> GetSelectedItems() const override { return {}; }
    void RemoveItem(const std::weak_ptr<ktItem>&) override {}
    void CollectResultsByName(ktResultMap& m, ktResultMap& e) override
    {
        m.clear();
        e.clear();
        Collector collector(e, false);
        VisitItems(collector, true);
    }
    void CollectRealResultsByName(ktResultMap& m, ktResultMap& e) override
    {
        m.clear();
        e.clear();
        Collector collector(e, true);
        VisitItems(collector, true);
    }

    ktDoc::ItemSet set;
    std::vector<std::shared_ptr<ktItem>> items;
    Corvane engine;
};

void BM_RefreshExpressionsInDependencyOrder(benchmark::State& state)
{
    static wxInitializer toolkit;
    static const bool started = (StartEngine(), true);
    (void)started;
    Document document;
    for (auto _ : state)
    {
        MarkCircularReferences(document);
        ktExpression::DependencyGraph graph;
        graph.Build(&document);
        std::vector<std::weak_ptr<ktItem>> order;
        graph.GetEvaluationOrder(order);
        int evaluated = 0;
        for (const auto& handle : order)
            if (auto* expression = dynamic_cast<ktExpression*>(handle.lock().get()))
            {
                expression->MarkForRecompute();
                evaluated += expression->Evaluate(&document, &document.engine) ? 1 : 0;
            }
        if (evaluated != 200)
            state.SkipWithError("not every expression was evaluated");
        benchmark::DoNotOptimize(evaluated);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_RefreshExpressionsInDependencyOrder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
