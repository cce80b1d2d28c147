// The symbolic side of the mechanics system's balance: the generalized forces and the mass
// matrix terms of 50 force objects (25 point masses and 25 springs between neighbouring
// points) for 4 coordinates. The points hang on four angles q0..q3 through the intermediate
// variables c_i = cos(q_i) and s_i = sin(q_i), as the symbolic context names them; every
// derivative expands them first. bench/mechanics_generalized_forces.py runs this beside the
// same computation in SymPy and prints the ratio.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kCoordinates = 4;
constexpr int kObjects = 50;
constexpr double kAngles[kCoordinates] = {0.3, 0.7, 1.1, 1.9};

// The weight of c_i and s_i in point k; the SymPy side uses the same rule.
int Arm(int k, int i)
{
    return 2 + (k + 2 * i) % 7;
}

struct Figure
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    std::vector<SymScalar> q;
    std::vector<KRGObject> points;
    std::vector<KRGObject> forces;
    MechanicsSettings settings;

    Figure()
    {
        std::vector<SymScalar> c, s;
        for (int i = 0; i < kCoordinates; ++i)
        {
            const std::wstring index = std::to_wstring(i);
            q.emplace_back(L"q" + index, KRReal(kAngles[i]), false);
            c.push_back(SymScalar(new RVIntermediateVariable(L"c" + index, cos(q[i], false))));
            s.push_back(SymScalar(new RVIntermediateVariable(L"s" + index, sin(q[i], false))));
        }
        for (int k = 0; k < kObjects; ++k)
        {
            SymScalar x, y;
            for (int i = 0; i < kCoordinates; ++i)
            {
                x = x + SymScalar(Arm(k, i)) * c[i];
                y = y + SymScalar(Arm(k, i)) * s[i];
            }
            points.emplace_back(new SymGPoint(&algorithms, SymPoint(x, y)));
        }
        for (int k = 0; k < kObjects; ++k)
        {
            if (k % 2 == 0)
                forces.emplace_back(new MassObject(points[k].Get(), SymScalar(1 + k), KRReal(1.0 + k)));
            else
                forces.emplace_back(new SpringDamperActuatorForceObject(
                    points[k].Get(), points[k - 1].Get(),
                    new SpringDamperActuator(new Spring(SymScalar(2), KRReal(2.0), SymScalar(6), KRReal(6.0)),
                                             nullptr, nullptr)));
        }
        settings.gravity.symbolic_value = SymScalar(KRReal(9.81));
        settings.time.symbolic_value = SymScalar(L"t", KRReal(0.0), false);
        settings.angle_to_horizontal.symbolic_value = Pi() / SymScalar(2);
        for (KRGObject& force : forces)
            static_cast<ForceObject&>(*force).StoreSymbolicGeometry();
    }
};

// Every generalized force and inertia term, in the order the SymPy side builds them.
std::vector<SymScalar> Terms(const Figure& figure)
{
    std::vector<SymScalar> terms;
    for (const KRGObject& object : figure.forces)
    {
        const auto& force = static_cast<const ForceObject&>(*object);
        for (int j = 0; j < kCoordinates; ++j)
        {
            terms.push_back(force.GetGeneralizedForce(figure.q[j], figure.settings));
            for (int i = 0; i < kCoordinates; ++i)
                terms.push_back(force.GetInertiaTerm(figure.settings, figure.q[i], figure.q[j]));
        }
    }
    return terms;
}

void GeneralizedForcesAndInertia(benchmark::State& state)
{
    StartEngine();
    Figure figure;
    for (auto _ : state)
        benchmark::DoNotOptimize(Terms(figure));
    // The sizes and the sum of the values at the figure's angles, which the SymPy side
    // prints too.
    double nodes = 0;
    double sum = 0;
    for (SymScalar& term : Terms(figure))
    {
        nodes += term.NodeCount();
        term.ReevaluateReals();
        sum += term.CachedValue().value;
    }
    state.counters["nodes"] = nodes;
    state.counters["value_sum"] = sum;
}

} // namespace

BENCHMARK(GeneralizedForcesAndInertia)->Unit(benchmark::kMillisecond);
