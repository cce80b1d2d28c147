// Write and read back an object graph of 10^5 nodes with much sharing, as in a large
// expression whose sub-expressions are reused.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/KRSerialize.h"

namespace
{
constexpr int kNodeCode = 1;

class BenchNode : public KRSequenceableObject
{
public:
    std::int32_t payload = 0;
    BenchNode* left = nullptr;
    BenchNode* right = nullptr;

    void Write(KRWriteFile& file) override
    {
        file.WriteInt32(kNodeCode);
        file.WriteInt32(payload);
        file.WriteObjectRef(left);
        file.WriteObjectRef(right);
    }
    void Read(KRReadFile& file) override
    {
        payload = file.ReadInt32();
        left = static_cast<BenchNode*>(file.ReadObjectRef());
        right = static_cast<BenchNode*>(file.ReadObjectRef());
    }
};

class BenchFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override
    {
        if (typeCode != kNodeCode)
            return nullptr;
        nodes.push_back(std::make_unique<BenchNode>());
        return nodes.back().get();
    }
    void Discard(KRSequenceableObject*) override {}

    std::vector<std::unique_ptr<BenchNode>> nodes;
};

// Node i refers to nodes i / 2 and i / 3: most nodes are shared, and records nest only
// logarithmically deep (a chain through i - 1 would exceed the reader's nesting cap).
std::vector<std::unique_ptr<BenchNode>> MakeGraph(int count)
{
    std::vector<std::unique_ptr<BenchNode>> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        auto node = std::make_unique<BenchNode>();
        node->payload = i;
        if (i > 0)
        {
            node->left = nodes[static_cast<std::size_t>(i / 2)].get();
            node->right = nodes[static_cast<std::size_t>(i / 3)].get();
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void ZeroNumbers(std::vector<std::unique_ptr<BenchNode>>& nodes)
{
    for (auto& node : nodes)
        node->SetSequenceNumber(0);
}

// A count, then a reference to every node in turn: the earlier nodes are already written
// when a later one refers to them, so most references are bare numbers.
RefCountHandle<KRBufObject> WriteAll(std::vector<std::unique_ptr<BenchNode>>& nodes)
{
    KRMemWriteFile file;
    auto pass = [&] {
        ZeroNumbers(nodes);
        file.WriteInt32(static_cast<std::int32_t>(nodes.size()));
        for (auto& node : nodes)
            file.WriteObjectRef(node.get());
    };
    pass();
    file.BeginWritePass();
    pass();
    return file.GetBuffer();
}

void BM_WriteGraph(benchmark::State& state)
{
    auto nodes = MakeGraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        RefCountHandle<KRBufObject> buffer = WriteAll(nodes);
        benchmark::DoNotOptimize(buffer->GetData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadGraph(benchmark::State& state)
{
    auto nodes = MakeGraph(static_cast<int>(state.range(0)));
    RefCountHandle<KRBufObject> buffer = WriteAll(nodes);
    for (auto _ : state)
    {
        BenchFactory factory;
        KRMemReadFile reader(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
        std::int32_t count = reader.ReadCount(4);
        for (std::int32_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(reader.ReadObjectRef());
        if (reader.Failed() || factory.nodes.size() != nodes.size())
            state.SkipWithError("the graph did not read back");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}

BENCHMARK(BM_WriteGraph)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGraph)->Arg(100000)->Unit(benchmark::kMillisecond);
