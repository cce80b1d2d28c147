#pragma once

// A small figure for the symbolic context's lookups: graph points, lines, segments and
// circles with symbolic parts (as the symbolic twins have), entered into a solver graph so
// that their constraints stand in the ends' incidence lists, and a context over that graph.

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Variables.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include <string>
#include <vector>

namespace context_figure {

class TestPoint : public gpoint, public SymGCirc
{
public:
    explicit TestPoint(const s_point& p) : gpoint(p) { SymGCirc::SetPoint(SymPoint(SymScalar(p.x), SymScalar(p.y))); }
};

class TestLine : public gline, public SymGBasicLine
{
public:
    explicit TestLine(const s_line& l) : gline(l)
    {
        SymGBasicLine::SetLine(SymLine(SymScalar(l.normal.x), SymScalar(l.normal.y), SymScalar(l.c)));
    }
};

class TestSegment : public gsegment, public SymGBasicLine
{
public:
    TestSegment(gobject* a, gobject* b) : gsegment(a, b)
    {
        const s_line l = line();
        SymGBasicLine::SetLine(SymLine(SymScalar(l.normal.x), SymScalar(l.normal.y), SymScalar(l.c)));
    }
};

// A circle about its centre point through its rim point, its symbolic radius given.
class TestCircle : public gcircle, public SymGCirc
{
public:
    TestCircle(gobject* centre, gobject* rim, const SymScalar& radius) : gcircle(centre, rim)
    {
        const s_point c = centre->point();
        SymGCirc::SetCircle(SymCircle(SymScalar(c.x), SymScalar(c.y), radius));
    }
};

inline SymScalar Var(const std::wstring& name, double value)
{
    return SymScalar(KRName(name), KRReal(value), true);
}

inline double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

// The generated name a variable or an intermediate variable carries; empty for others.
inline std::wstring NameOf(const SymScalar& s)
{
    RValue* node = s.Node();
    if (auto* iv = node ? RVIntermediateVariable::From(node) : nullptr)
        return NameOf(iv->Variable());
    if (auto* v = node ? RVVariable::From(node) : nullptr)
        return v->Name().AsString();
    return L"";
}

// The same expression node.
inline bool Same(const SymScalar& a, const SymScalar& b)
{
    return a.Node() && a.Node() == b.Node();
}

inline std::wstring Sub(const wchar_t* base, int k)
{
    return KRName(base, std::to_wstring(k)).AsString();
}

// The objects first: the graph goes before them, detaching its edges; the context goes
// before the graph.
struct Figure
{
    std::vector<KRGObject> objects;
    constraint_engine engine;
    SymbolicContext context{nullptr, &engine};

    ~Figure() { context.SetEngine(nullptr); }

    gobject* Add(gobject* object)
    {
        objects.emplace_back(object);
        engine.add(object);
        return object;
    }
    gobject* Point(double x, double y) { return Add(new TestPoint(s_point(x, y))); }
    gobject* Line(double a, double b, double c) { return Add(new TestLine(s_line(a, b, c))); }
    gobject* Segment(gobject* a, gobject* b) { return Add(new TestSegment(a, b)); }
    gobject* Circle(gobject* centre, gobject* rim, const SymScalar& radius)
    {
        return Add(new TestCircle(centre, rim, radius));
    }
    gobject* Distance(gobject* a, gobject* b, const SymScalar& value)
    {
        return Add(new SymDistance(a, b, value, true));
    }
    static SymBasicGeomObj& Part(const gobject* object) { return *GetSymGeomObj(object); }
    static void MarkComputed(gobject* object) { object->set_plan_flag(plan_flag::Recomputed, true); }
};

} // namespace context_figure
