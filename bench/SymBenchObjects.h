#pragma once

// Figure objects for the construction benchmarks: graph points, circles and lines that carry
// a symbolic holder, without the centre and rim objects or the facade a drawn one brings.

#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"

#include <vector>

class BenchPoint : public gpoint, public SymGCirc
{
public:
    explicit BenchPoint(const s_point& p) : gpoint(p) {}
};

class BenchCircle : public gbasic_circle, public SymGCirc
{
public:
    explicit BenchCircle(const s_circle& c) : gbasic_circle(c) {}
    // A circle of the figure without the centre and rim objects of a drawn one.
    int type_code() const override { return graph_type::gcircle; }
};

class BenchLine : public gline, public SymGBasicLine
{
public:
    explicit BenchLine(const s_line& l) : gline(l) {}
};

// The constraints the construction steps of a benchmark read, held for the plan's lifetime.
struct BenchConstraints
{
    std::vector<KRGObject> edges;

    edge* Add(edge* e)
    {
        edges.emplace_back(e);
        return e;
    }
    // A counter-clockwise angle.
    edge* Angle(gobject* from, gobject* to, double value)
    {
        auto* angle = new SymAngle(from, to, SymAngleValue(SymScalar(KRReal(value)), false, false));
        angle->set_side_bits(gangle::CounterClockwise);
        return Add(angle);
    }
    edge* Distance(gobject* a, gobject* b, double value)
    {
        return Add(new SymDistance(a, b, SymScalar(KRReal(value)), true));
    }
};
