#pragma once

// What the export dialogs' benchmarks share: a figure's variables, each fixing the x coordinate
// of an engine point of its own, solved once at the end.

#include "document/model/ktDoc.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <string>

namespace export_benchmark
{
// The variables v0, v1, ... with their index as value.
inline void AddCoordinateVariables(ktDoc& document, int count)
{
    using namespace algebra_building;
    Corvane* engine = document.GetEngine();
    for (int k = 0; k < count; ++k)
    {
        const std::wstring name = L"v" + std::to_wstring(k);
        const KRGObject point = engine->AddPoint(Real(k), Real(0), true);
        engine->AddCoordinates(point, Var(name.c_str(), k), Int(0));
    }
    engine->ResolveConstraints();
}
} // namespace export_benchmark
