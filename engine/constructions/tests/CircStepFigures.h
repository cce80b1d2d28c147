#pragma once

// Small figures for the circ step tests: graph objects and edges made directly, without an
// engine, each held by a counted handle. Edges hold their ends by plain pointer, so a test
// declares the objects before the edges between them.

#include "engine/core/KRReal.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/Construction.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace circ_figures {

inline KRGObject Point(double x, double y)
{
    return KRGObject(new gpoint(s_point(x, y)));
}
inline KRGObject Circle(double x, double y, double r)
{
    return KRGObject(new gbasic_circle(s_circle(x, y, r)));
}
// a x + b y + c = 0, kept normalised.
inline KRGObject Line(double a, double b, double c)
{
    return KRGObject(new gline(s_line(a, b, c)));
}
inline KRGObject Distance(const KRGObject& a, const KRGObject& b, double d)
{
    return KRGObject(new gdistance(a.Get(), b.Get(), KRReal(d)));
}
inline KRGObject Tangency(const KRGObject& a, const KRGObject& b)
{
    return KRGObject(new gtangency(a.Get(), b.Get()));
}
inline KRGObject Incidence(const KRGObject& a, const KRGObject& b)
{
    return KRGObject(new gincidence(a.Get(), b.Get()));
}
inline KRGObject Radius(const KRGObject& circle, double r)
{
    return KRGObject(new gradius(circle.Get(), KRReal(r)));
}

inline edge* Edge(const KRGObject& e)
{
    return static_cast<edge*>(e.Get());
}
inline gbasic_geomobj& Basic(const KRGObject& object)
{
    return *static_cast<gbasic_geomobj*>(object.Get());
}
inline void MoveTo(const KRGObject& object, double x, double y)
{
    Basic(object).set_center(s_point(x, y));
}
inline bool IsValid(const KRGObject& object)
{
    return (object->plan_flags & plan_flag::Changed) != 0 && (object->view_flags & view_flag::Updated) != 0;
}
inline bool IsInvalid(const KRGObject& object)
{
    return (object->plan_flags & plan_flag::Changed) == 0 && (object->view_flags & view_flag::Updated) == 0;
}

inline KRReal Infinite()
{
    return KRReal().SetKind(KRReal::PlusInfinity);
}
inline KRReal Indeterminate()
{
    return KRReal().SetKind(KRReal::Indeterminate);
}

inline void ExpectAt(const KRGObject& object, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(object->point().x.value, x, tolerance);
    EXPECT_NEAR(object->point().y.value, y, tolerance);
}

// The step's whole driver pass: pick the branch, then compute when ready.
inline void RunPass(construction& step)
{
    step.branch_changed = false;
    step.pick_branch();
    if (step.ready())
        step.compute();
    else
        step.invalidate();
}

} // namespace circ_figures
