// Display properties: one paint reads ten integer and flag properties of each of 10,000
// records, half of them styled on their own and half following the defaults of their kind;
// it must stay well under a 16.7 ms frame and allocate nothing. Saving the 37 default
// styles to the settings, writing the file and loading them back must stay under 50 ms.
#include <benchmark/benchmark.h>

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
std::atomic<long> allocations{0};
} // namespace

// Every allocation of the process is counted, so a paint that allocates shows. The replaced
// operators pair malloc with free; where the compiler inlines them it sees only the free and
// takes it for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace
{
void StartOnce()
{
    static bool started = [] {
        static wxInitializer toolkit;
        return toolkit.IsOk();
    }();
    benchmark::DoNotOptimize(started);
}

void ReadTenPropertiesOfEachRecord(benchmark::State& state)
{
    StartOnce();
    InitDefaultDisplayProperties();
    std::vector<ktDisplayProperties> records(10000);
    for (std::size_t i = 0; i < records.size(); i += 2)
    {
        records[i].SetLineWidth(static_cast<int>(i % 5));
        records[i].SetTransparency(static_cast<int>(i % 100));
        records[i].SetVisible(i % 3 != 0);
        records[i].SetLineStyle(101);
    }
    long allocated = 0;
    for (auto _ : state)
    {
        const long before = allocations.load(std::memory_order_relaxed);
        long sum = 0;
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            const ktDisplayProperties& record = records[i];
            const ktDisplayKind kind = static_cast<ktDisplayKind>(i % kDisplayKindCount);
            sum += record.GetLineWidth(kind) + record.GetLineStyle(kind) + record.GetPointSize(kind) +
                   record.GetVisible(kind) + record.GetTransparency(kind) + record.GetFillStyle(kind) +
                   record.GetArrowPlacement(kind) + record.GetPinned(kind) + record.GetHideDuringDrag(kind) +
                   record.GetAngleDegrees(kind);
        }
        benchmark::DoNotOptimize(sum);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations_per_paint"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    FreeDefaultDisplayProperties();
}
BENCHMARK(ReadTenPropertiesOfEachRecord)->Unit(benchmark::kMillisecond);

// The same paint reading the pen and brush colours too, which are copies of toolkit objects.
void ReadColoursOfEachRecord(benchmark::State& state)
{
    StartOnce();
    InitDefaultDisplayProperties();
    std::vector<ktDisplayProperties> records(10000);
    for (std::size_t i = 0; i < records.size(); i += 2)
        records[i].SetLineColour(wxColour(static_cast<unsigned char>(i), 0, 0));
    for (auto _ : state)
    {
        long sum = 0;
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            const ktDisplayKind kind = static_cast<ktDisplayKind>(i % kDisplayKindCount);
            sum += records[i].GetLineColour(kind).Red() + records[i].GetFillColour(kind).Green();
        }
        benchmark::DoNotOptimize(sum);
    }
    FreeDefaultDisplayProperties();
}
BENCHMARK(ReadColoursOfEachRecord)->Unit(benchmark::kMillisecond);

void SaveAndLoadTheDefaults(benchmark::State& state)
{
    StartOnce();
    const wxString path = wxFileName::CreateTempFileName("plimsy-bench-config");
    auto* config = new wxFileConfig(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    wxConfigBase* previous = SetConfig(config);
    InitDefaultDisplayProperties();
    for (auto _ : state)
    {
        SaveDefaultDisplayProperties();
        config->Flush();
        LoadDefaultDisplayProperties();
    }
    FreeDefaultDisplayProperties();
    SetConfig(previous);
    delete config;
    wxRemoveFile(path);
}
BENCHMARK(SaveAndLoadTheDefaults)->Unit(benchmark::kMillisecond);
} // namespace
