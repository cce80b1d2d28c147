#include "engine/constructions/SymCircThreeDistances.h"

#include "engine/constructions/CircTwoDistances.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

#include <utility>

namespace {

// One given as the algorithms take it. Only the parts of the holder a case asks for are
// read.
struct GivenInSymCircThreeDistances
{
    bool circ = false;
    SymScalar d;
    int e = 0;
    int t = 0;
    SymBasicGeomObjBase* holder = nullptr;
};

bool Touch(const gobject* a, const gobject* b)
{
    return SymbolicStepContext::FindIncidentEdge(const_cast<gobject*>(a), b, graph_type::gtangency) != nullptr;
}

bool LieOn(const gobject* a, const gobject* b)
{
    return SymbolicStepContext::FindIncidentEdge(const_cast<gobject*>(a), b, graph_type::gincidence) != nullptr;
}

bool IsTangencyInSymCircThreeDistances(const edge& e)
{
    return e.type_code() == graph_type::gtangency;
}

} // namespace

const KRGObject& SymConstructCDDD::Known(int i) const
{
    return i == 1 ? known1 : i == 2 ? known2 : known3;
}

const edge& SymConstructCDDD::EdgeAt(int i) const
{
    return *static_cast<const edge*>((i == 1 ? edge1 : i == 2 ? edge2 : edge3).Get());
}

bool SymConstructCDDD::IsPointOnTarget(const edge& e) const
{
    return target_ && is_incidence(e) && edge_from_circumference(e, *target_);
}

bool SymConstructCDDD::AllMutuallyTouching() const
{
    const gobject* t = target_.Get();
    return Touch(Known(1).Get(), Known(2).Get()) && Touch(Known(2).Get(), Known(3).Get()) &&
           Touch(Known(3).Get(), Known(1).Get()) && Touch(t, Known(1).Get()) && Touch(t, Known(2).Get()) &&
           Touch(t, Known(3).Get());
}

bool SymConstructCDDD::CircTouchesBothLines(int circ, int lineA, int lineB) const
{
    const gobject* t = target_.Get();
    return Touch(Known(circ).Get(), Known(lineA).Get()) && Touch(Known(circ).Get(), Known(lineB).Get()) &&
           Touch(t, Known(1).Get()) && Touch(t, Known(2).Get()) && Touch(t, Known(3).Get());
}

bool SymConstructCDDD::PointOnTouchingCirc(int x, int y) const
{
    if (is_incidence(EdgeAt(y)) && IsTangencyInSymCircThreeDistances(EdgeAt(x)))
        std::swap(x, y);
    return is_incidence(EdgeAt(x)) && IsTangencyInSymCircThreeDistances(EdgeAt(y)) && LieOn(Known(x).Get(), Known(y).Get());
}

bool SymConstructCDDD::HasPointOnTouchingCirc() const
{
    return PointOnTouchingCirc(1, 2) || PointOnTouchingCirc(2, 3) || PointOnTouchingCirc(1, 3);
}

bool SymConstructCDDD::HasIncidence(int a, int b) const
{
    return LieOn(Known(a).Get(), Known(b).Get());
}

int SymConstructCDDD::TryTwoPointsAndTangentLine(int a, int b, int k, SymCircle& out, int& fail)
{
    gobject* t = target_.Get();
    if (!LieOn(Known(a).Get(), t) || !LieOn(Known(b).Get(), t) || !Touch(Known(k).Get(), t))
        return 0;
    SymbolicStepContext& context = step_context();
    SymBasicGeomObjBase* Ha = context.GetSymGeomObj(Known(a).Get());
    SymBasicGeomObjBase* Hb = context.GetSymGeomObj(Known(b).Get());
    SymBasicGeomObjBase* Hk = context.GetSymGeomObj(Known(k).Get());
    if (!Ha || !Hb || !Hk)
        return 0;
    // The point on the line goes first: the target touches the line there.
    if (HasIncidence(a, k))
        out = algorithms()->CircleTangentToLineAtPoint(Ha->GetPoint(), Hb->GetPoint(), Hk->GetLine(), fail);
    else if (HasIncidence(b, k))
        out = algorithms()->CircleTangentToLineAtPoint(Hb->GetPoint(), Ha->GetPoint(), Hk->GetLine(), fail);
    else
        return 0;
    return 1;
}

SymCircle SymConstructCDDD::ThroughThreePoints()
{
    SymbolicStepContext& context = step_context();
    SymScalar A23, A31, A12, D23, D13, D12;
    const bool a23 = context.FindDirection(known2, known3, A23);
    const bool a31 = context.FindDirection(known3, known1, A31);
    const bool a12 = context.FindDirection(known1, known2, A12);
    const bool d23 = context.FindDistance(known2.Get(), known3.Get(), D23);
    const bool d13 = context.FindDistance(known1.Get(), known3.Get(), D13);
    const bool d12 = context.FindDistance(known1.Get(), known2.Get(), D12);
    const SymPoint P1 = context.GetSymGeomObj(known1.Get())->GetPoint();
    const SymPoint P2 = context.GetSymGeomObj(known2.Get())->GetPoint();
    const SymPoint P3 = context.GetSymGeomObj(known3.Get())->GetPoint();
    // The difference of two directions is the inscribed angle over the third side, up to a
    // multiple of pi, which the algorithm's absolute value absorbs.
    SymGeometryAlgorithms& algorithms = *this->algorithms();
    if (d23 && a31 && a12)
        return algorithms.CircleThroughThreePointsByChordAngle(P1, P2, P3, D23, A12 - A31);
    if (d13 && a23 && a12)
        return algorithms.CircleThroughThreePointsByChordAngle(P1, P2, P3, D13, A23 - A12);
    if (d12 && a23 && a31)
        return algorithms.CircleThroughThreePointsByChordAngle(P1, P2, P3, D12, A23 - A31);
    return algorithms.CircleThroughThreePoints(P1, P2, P3);
}

int SymConstructCDDD::ComputeCircle(SymCircle& out)
{
    if (!target_ || !known1 || !known2 || !known3 || !edge1 || !edge2 || !edge3)
        return 1;
    SymbolicStepContext& context = step_context();
    SymGeometryAlgorithms& algorithms = *this->algorithms();
    const int sides[4] = {0, side1, side2, side3};
    GivenInSymCircThreeDistances g[4];
    for (int i = 1; i <= 3; ++i)
        g[i].d = EdgeOffset(EdgeAt(i), *target_, *Known(i), sides[i]);
    for (int i = 1; i <= 3; ++i)
    {
        bool targetAtLeastOther = false;
        g[i].e = edge_radius_coefficient(EdgeAt(i), *target_, sides[i], circ_radius(*target_), targetAtLeastOther);
        g[i].t = sides[i];
    }
    for (int i = 1; i <= 3; ++i)
    {
        g[i].holder = context.GetSymGeomObj(Known(i).Get());
        g[i].circ = is_circ_kind(*Known(i));
        if (!g[i].holder)
            return 1;
    }
    SymBasicGeomObjBase* targetHolder = context.GetSymGeomObj(target_.Get());
    if (!targetHolder)
        return 1;
    const s_point T = targetHolder->GetPoint().GetNumeric();

    auto P = [&](int i) { return g[i].holder->GetPoint(); };
    auto C = [&](int i) { return g[i].holder->GetCircle(); };
    auto L = [&](int i) { return g[i].holder->GetLine(); };

    int fail = 0;
    int lines[3], circs[3], lineCount = 0, circCount = 0;
    for (int i = 1; i <= 3; ++i)
        (g[i].circ ? circs[circCount++] : lines[lineCount++]) = i;

    switch (lineCount)
    {
    case 3:
        out = algorithms.CircAtDistancesFromThreeLines(L(1), g[1].d, g[1].e, -g[1].t, L(2), g[2].d, g[2].e, -g[2].t,
                                                       L(3), g[3].d, g[3].e, -g[3].t, &fail);
        break;
    case 2:
    {
        const int a = lines[0], b = lines[1], k = circs[0];
        if (CircTouchesBothLines(k, a, b))
        {
            // Which way along line a the target lies from the given circle.
            const s_line la = L(a).GetNumericValue();
            const s_vector u = la.normal.left_normal();
            const s_point c = C(k).GetNumeric().center;
            const int s = dot_product(u, T - c) > KRReal(0) ? 1 : -1;
            out = algorithms.CircleTangentToTwoLinesAndCircle(C(k), L(a), s, L(b), fail);
        }
        else
            out = algorithms.CircAtDistancesFromCircAndTwoLines(P(k), g[k].d, g[k].e, L(a), g[a].d, g[a].e, -g[a].t,
                                                                HasIncidence(k, a), L(b), g[b].d, g[b].e, -g[b].t,
                                                                HasIncidence(k, b), branch, &fail, 0);
        break;
    }
    case 1:
    {
        const int a = circs[0], b = circs[1], k = lines[0];
        if (TryTwoPointsAndTangentLine(a, b, k, out, fail))
            break;
        if (AllMutuallyTouching())
            out = algorithms.CircleTangentToTwoCirclesAndLine(C(a), g[a].e, C(b), g[b].e, L(k), fail);
        else
            out = algorithms.CircAtDistancesFromTwoCircsAndLine(P(a), g[a].d, g[a].e, P(b), g[b].d, g[b].e, L(k),
                                                                g[k].d, g[k].e, -g[k].t, branch, &fail, 0);
        break;
    }
    default:
        if (IsPointOnTarget(EdgeAt(1)) && IsPointOnTarget(EdgeAt(2)) && IsPointOnTarget(EdgeAt(3)))
            out = ThroughThreePoints();
        else if (AllMutuallyTouching())
            out = algorithms.CircleTangentToThreeTangentCircles(C(1), g[1].e, C(2), g[2].e, C(3), g[3].e, branch,
                                                                target_->point(), &fail);
        else
            out = algorithms.CircAtDistancesFromThreeCircs(P(1), g[1].d, -g[1].e, P(2), g[2].d, -g[2].e, P(3),
                                                           g[3].d, -g[3].e, branch, fail, HasPointOnTouchingCirc());
        break;
    }
    return fail;
}

bool SymConstructCDDD::ComputeSymbolic()
{
    SymCircle circle(SymScalar(0), SymScalar(0), SymScalar(0));
    if (ComputeCircle(circle) != 0)
        return false;
    SymBasicGeomObjBase* holder = step_context().GetSymGeomObj(target_.Get());
    if (!holder)
        return false;
    holder->SetCircle(circle);
    return true;
}
