#pragma once

// The toolkit, the engine and a snapshot writer, started once, for the benchmarks of document
// edits. Their brackets record no undo step worth reading back, so the writer is never asked
// for more than the opening state.

#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

class EmptyEditSnapshots : public ktDocSnapshotIO
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("<items/>"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return false; }
};

inline void StartDocumentEditsOnce()
{
    static wxInitializer toolkit;
    static const bool started = [] {
        StartEngine();
        static EmptyEditSnapshots snapshots;
        RegisterSnapshotIO(&snapshots);
        return true;
    }();
    benchmark::DoNotOptimize(started);
}
