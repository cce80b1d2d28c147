// The symbolic curve approximation and arc: sample positions, the exact arc length and area
// term, the summed terms of approximations, the sample bookkeeping and the construction choice.

#include "engine/symgeom/SymCurveApproximation.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Integral.h"
#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CompoundObjectEditor.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymCurves.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/SymbolicContext.h"

#include <algorithm>

namespace {

std::vector<gcurve_approximation_point*> PointEdges(const gobject& approximation)
{
    std::vector<gcurve_approximation_point*> found;
    for (edge* e : IncidentEdges(approximation))
        if (e->type_code() == graph_type::gcurve_approximation_point && e->second_end == &approximation)
            found.push_back(static_cast<gcurve_approximation_point*>(e));
    return found;
}

SymScalar TwoPiInSymCurveApproximation()
{
    return SymScalar(2) * MakePi();
}

SymScalar Sum(const SymScalar& summand, const SymScalar& k, const SymScalar& lower, const SymScalar& upper)
{
    return SymScalar(new UnevaluatedSumRValue(summand, k, lower, upper));
}

SymScalar Integral(const SymScalar& integrand, const SymScalar& u, const SymScalar& lower, const SymScalar& upper)
{
    return SymScalar(new IntegralRValue(integrand, u, lower, upper));
}

} // namespace

SymGCurveApproximation::SymGCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* curve,
                                               const SymScalar& count, bool closed, bool arc)
    : SymVisibleVertex<gcurve_approximation>(curve, SymGNgon::NumericCornerCount(count), closed, arc),
      SymGeomObj(algorithms), count_(count)
{
}

SymGCurveApproximation::SymGCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* curve,
                                               const SymScalar& count, bool closed, bool arc,
                                               std::int32_t highestCreated, std::int32_t highestRealised,
                                               bool closingPieceAbsent)
    : SymGCurveApproximation(algorithms, curve, count, closed, arc)
{
    SetHighestIndices(highestCreated, highestRealised);
    closing_absent_ = closingPieceAbsent;
}

void SymGCurveApproximation::SetHighestIndices(std::int32_t created, std::int32_t realised)
{
    highest_created_ = ClampStoredIndex(created);
    highest_realised_ = std::min(ClampStoredIndex(realised), highest_created_);
}

// ---------------------------------------------------------------------------------------
// Indices and positions

bool SymGCurveApproximation::IsPlainCount() const
{
    RValue* node = count_.Node();
    return node && node->IsNumber();
}

SymScalar SymGCurveApproximation::NormalizeIndex(std::int32_t index) const
{
    if (index >= 0)
        return SymScalar(static_cast<int>(index));
    return count_ + SymScalar(static_cast<int>(index) + (closed() ? 0 : 1));
}

SymScalar SymGCurveApproximation::SymbolicIndex(std::int32_t index) const
{
    return NormalizeIndex(index);
}

bool SymGCurveApproximation::accepts_index(std::int32_t index) const
{
    return index <= highest_realised_ && index >= (closed() ? 0 : -1);
}

bool SymGCurveApproximation::AcceptsIndex(std::int32_t index) const
{
    return accepts_index(index);
}

bool SymGCurveApproximation::accepts_index_pair(std::int32_t first, std::int32_t second) const
{
    if (IsPlainCount())
        return false;
    const std::int32_t end = closed() ? 0 : -1;
    return (first == highest_realised_ && second == end) || (first == end && second == highest_realised_);
}

SymScalar SymGCurveApproximation::EffectiveEndParameter() const
{
    return HasEndParameter() ? EndParameter() : StartParameter() + ParameterStep();
}

SymPoint SymGCurveApproximation::PointAtParameter(const SymScalar& k)
{
    return IsArc() ? CurvePoint(k) : SamplePoint(k);
}

SymPoint SymGCurveApproximation::SamplePoint(const SymScalar& k)
{
    return CurvePoint(StartParameter() + k * ParameterStep());
}

SymPoint SymGCurveApproximation::CurvePoint(const SymScalar& t)
{
    if (SymGCurve* part = GetSymCurvePart(curve()))
        return part->PointAtParameter(t);
    if (const SymBasicGeomObj* value = GetSymGeomObj(curve()))
        return value->PointAtParameter(t);
    return SymPoint(SymScalar(0), SymScalar(0));
}

SymScalar SymGCurveApproximation::NewSymbol(const KRReal& value) const
{
    SymGeometryAlgorithms* algorithms = Algorithms();
    return SymbolicContext::From(algorithms ? algorithms->context : nullptr).NewSymbolVariable(value);
}

void SymGCurveApproximation::SetCount(const KRReal& value)
{
    const std::int32_t n = SymCount::NumericCount(value);
    // A number node keeps its number whatever value it is given: a plain count becomes the
    // new number, so that exact measures follow it.
    if (IsPlainCount())
        count_ = SymScalar(static_cast<int>(n));
    else
        count_.SetValue(KRReal(static_cast<double>(n)));
    set_point_count(n);
}

// ---------------------------------------------------------------------------------------
// Exact measures

SymScalar SymGCurveApproximation::GetLength(std::int32_t a, std::int32_t b)
{
    if (IsArc())
        return ArcLength();
    return SummedTerm(SegmentPerimeterContribution(), a, b);
}

SymScalar SymGCurveApproximation::GetAreaTerm(const gobject* start, const gobject* end, std::int32_t a,
                                              std::int32_t b)
{
    if (IsArc())
        return ArcAreaTerm(start, end, a, b);
    return SummedTerm(SegmentAreaContribution(), a, b);
}

KRReal SymGCurveApproximation::value() const
{
    // The length is built afresh, with a fresh integration variable where it needs one.
    return const_cast<SymGCurveApproximation*>(this)->GetLength(0, 1).CachedValue();
}

SymScalar SymGCurveApproximation::ArcLength()
{
    const SymScalar t0 = StartParameter();
    SymScalar t1 = EffectiveEndParameter();
    if (curve() && curve()->type_code() == graph_type::gcircle)
    {
        const SymBasicGeomObj* circle = GetSymGeomObj(curve());
        const SymScalar r = circle ? circle->GetRadius() : SymScalar(0);
        if (t1.CachedValue() < t0.CachedValue())
            t1 = t1 + TwoPiInSymCurveApproximation();
        return r * (t1 - t0);
    }
    // The polar radius r(u) is |P(u)|, so sqrt(r^2 + r'^2) is the speed of P: one integrand
    // serves every curve.
    const SymScalar u = NewSymbol(t0.CachedValue());
    const SymPoint p = CurvePoint(u);
    const SymScalar dx = p.GetX().Derivative(u);
    const SymScalar dy = p.GetY().Derivative(u);
    return Integral(sqrt(dx * dx + dy * dy), u, t0, t1);
}

SymScalar SymGCurveApproximation::ArcAreaTerm(const gobject* start, const gobject* end, std::int32_t a,
                                              std::int32_t b)
{
    if (NormalizeIndex(b).CachedValue() < NormalizeIndex(a).CachedValue())
        return -ArcAreaTerm(end, start, b, a);
    const SymScalar t0 = StartParameter();
    SymScalar t1 = EffectiveEndParameter();
    const SegmentAreaContribution straight;
    const SymPoint p = SymbolicPointOf(start);
    const SymPoint q = SymbolicPointOf(end);
    const int code = curve() ? curve()->type_code() : -1;
    if (code == graph_type::gcircle)
    {
        const SymBasicGeomObj* circle = GetSymGeomObj(curve());
        const SymScalar r = circle ? circle->GetRadius() : SymScalar(0);
        // The same turn the length takes: an end parameter below the start runs on through
        // 2 pi, and the area term must follow the same way round.
        if (t1.CachedValue() < t0.CachedValue())
            t1 = t1 + TwoPiInSymCurveApproximation();
        const SymPoint c = SymbolicPointOf(CentreObject(curve()));
        return (t0 - t1) * r * r / SymScalar(2) + straight.Value(p, c) + straight.Value(c, q);
    }
    const SymScalar u = NewSymbol(t0.CachedValue());
    const SymPoint at = CurvePoint(u);
    if (code == graph_type::SymGPolarFunction)
    {
        const SymScalar rr = at.GetX() * at.GetX() + at.GetY() * at.GetY();
        const SymPoint origin(SymScalar(0), SymScalar(0));
        return -Integral(rr / SymScalar(2), u, t0, t1) + straight.Value(p, origin) + straight.Value(origin, q);
    }
    return Integral(at.GetY() * at.GetX().Derivative(u), u, t0, t1);
}

SymScalar SymGCurveApproximation::SummedTerm(const SegmentFunction& f, std::int32_t a, std::int32_t b)
{
    if (a == b)
        return SymScalar(0);
    if (b < a)
    {
        const SymScalar reversed = SummedTerm(f, b, a);
        return f.ChangesSign() ? -reversed : reversed;
    }
    const SymScalar k = NewSymbol(KRReal(0.0));
    const SymScalar summand = f.Value(SamplePoint(k), SamplePoint(k + SymScalar(1)));
    const SymScalar A = NormalizeIndex(a);
    const SymScalar B = NormalizeIndex(b);
    const SymScalar last = count_ - SymScalar(1);
    if (a < 0 && b >= 0)
    {
        SymScalar sum = Sum(summand, k, SymScalar(0), last);
        if (b >= 1)
            sum = sum - Sum(summand, k, SymScalar(0), B - SymScalar(1));
        if (a < -1)
            sum = sum - Sum(summand, k, A, last);
        return f.ChangesSign() ? -sum : sum;
    }
    // Both on one side of 0: the pieces between the two points, counted as the mixed case
    // counts them (up to point B - 1).
    return Sum(summand, k, A, B - SymScalar(1));
}

// ---------------------------------------------------------------------------------------
// Points and bookkeeping

gobject* SymGCurveApproximation::FindPoint(std::int32_t index) const
{
    for (gcurve_approximation_point* e : PointEdges(*this))
        if (e->index() == index)
            return e->first_end;
    return nullptr;
}

std::vector<gobject*> SymGCurveApproximation::CollectPoints() const
{
    std::vector<gobject*> points;
    points.reserve(static_cast<std::size_t>(highest_created_ + 2));
    for (std::int32_t i = LowestIndex(); i <= highest_created_; ++i)
        points.push_back(FindPoint(i));
    if (!closed())
        points.push_back(FindPoint(-1));
    return points;
}

bool SymGCurveApproximation::GetEndIndices(gobject*& first, gobject*& last, bool& oppositeSigns) const
{
    if (IsPlainCount())
        return false;
    const std::vector<gcurve_approximation_point*> edges = PointEdges(*this);
    if (edges.size() < 2)
        return false;
    const gcurve_approximation_point* lowest = edges.front();
    const gcurve_approximation_point* highest = edges.front();
    for (const gcurve_approximation_point* e : edges)
    {
        if (e->index() < lowest->index())
            lowest = e;
        if (e->index() > highest->index())
            highest = e;
    }
    first = lowest->first_end;
    last = highest->first_end;
    oppositeSigns = static_cast<std::int64_t>(lowest->index()) * highest->index() < 0;
    return true;
}

std::vector<gobject*> SymGCurveApproximation::Dependents() const
{
    return ChainDependents(CollectPoints());
}

bool SymGCurveApproximation::mark_parts_pending()
{
    return is_marked() && MarkDependentsPending(Dependents());
}

void SymGCurveApproximation::settle_pending()
{
    if (is_marked())
        return;
    gcurve_approximation::settle_pending();
    SettleDependents(Dependents());
}

void SymGCurveApproximation::RemoveSamplesAbove(CompoundObjectEditor& editor)
{
    std::vector<gobject*> samples;
    for (std::int32_t i = highest_realised_ + 1; i <= highest_created_; ++i)
        samples.push_back(FindPoint(i));
    if (RemoveThroughEditor(editor, samples))
        highest_created_ = highest_realised_;
}

void SymGCurveApproximation::RemoveFinalPiece(CompoundObjectEditor& editor)
{
    if (closing_absent_)
        return;
    closing_absent_ = true;
    RemoveJoiningSegment(editor, FindPoint(highest_realised_), FindPoint(closed() ? 0 : -1));
}

void SymGCurveApproximation::AddFinalPiece(CompoundObjectEditor& editor)
{
    editor.CloseCurveApproximation(*this);
    closing_absent_ = false;
}

void SymGCurveApproximation::SynchronizeCount(CompoundObjectEditor& editor)
{
    const std::int32_t n = point_count();
    const std::int32_t realised = highest_realised_ + 1;
    const bool plain = IsPlainCount();
    if (n == realised)
    {
        if (plain && closing_absent_)
            AddFinalPiece(editor);
        else if (!plain)
            RemoveFinalPiece(editor);
        return;
    }
    if (realised > n)
    {
        if (!plain)
        {
            // The final piece ends at the old last sample: it goes before the range shrinks.
            RemoveFinalPiece(editor);
            highest_realised_ = std::max(n - 1, 0);
            return;
        }
        highest_realised_ = std::max(n - 1, 0);
        RemoveSamplesAbove(editor);
        AddFinalPiece(editor);
        return;
    }
    RemoveFinalPiece(editor);
    if (highest_created_ < n - 1)
        editor.AddCurveApproximationPoints(*this, highest_created_ + 1, n - 1);
    else
        highest_realised_ = n - 1;
    if (plain)
        AddFinalPiece(editor);
    else
        closing_absent_ = true;
}

// ---------------------------------------------------------------------------------------
// Construction choice

bool SymGCurveApproximation::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count < 2 || constraint_count > 5)
        return false;
    // The open edges in incidence order (dependency, point edges, then count edges); a count
    // edge takes one degree and plays no part in the choice.
    std::vector<edge*> open;
    int counts = 0;
    for (edge* e : OpenIncidentEdges(*this))
    {
        if (e->ce_type() == engine_category::Count)
            ++counts;
        else
            open.push_back(e);
    }
    const int given = constraint_count - counts;
    const int point = engine_category::CurveApproximationPoint;
    auto category = [&open](std::size_t k) { return k < open.size() ? open[k]->ce_type() : -1; };
    if (category(0) != engine_category::Dependency)
        return false;
    SymGeometryAlgorithms* algorithms = Algorithms();
    switch (given)
    {
    case 2:
        if (create)
            step = new SymConstructCurveApproximation(algorithms, this);
        return true;
    case 3:
        if (category(1) != point)
            return false;
        if (create)
            step = new SymConstructCurveApproximationP(algorithms, this, open[1]);
        return true;
    case 4:
        if (category(1) != point || category(2) != point || closed())
            return false;
        if (create)
            step = new SymConstructCurveApproximationPP(algorithms, this, open[1], open[2]);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// The shared arc

SymGCurveApproximation* FindSharedArc(const gobject* a, const gobject* b, gcurve_approximation_point** edgeA,
                                      gcurve_approximation_point** edgeB)
{
    if (!a || !b)
        return nullptr;
    for (edge* e : IncidentEdges(*a))
    {
        if (e->type_code() != graph_type::gcurve_approximation_point || e->first_end != a)
            continue;
        auto* arc = dynamic_cast<SymGCurveApproximation*>(e->second_end);
        if (!arc || !arc->IsArc())
            continue;
        edge* other = b->edge_of_type_to(arc, graph_type::gcurve_approximation_point);
        if (!other)
            continue;
        if (edgeA)
            *edgeA = static_cast<gcurve_approximation_point*>(e);
        if (edgeB)
            *edgeB = static_cast<gcurve_approximation_point*>(other);
        return arc;
    }
    return nullptr;
}

void SymGCurveApproximation::SetCountExpression(const SymScalar& count)
{
    count_ = count;
    set_point_count(SymCount::NumericCount(count.CachedValue()));
}
