#include "engine/constructions/BisectorSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

#include <cmath>
#include <numbers>
#include <utility>

using namespace step_support;

namespace {

void WriteLine(construction& step, const KRGObject& target, const s_line& line)
{
    auto* writable = dynamic_cast<gline*>(target.Get());
    if (!writable)
        return give_up(step, target.Get());
    writable->SetLine(line);
    record_success(step);
}

bool IsPolar(const SymVector& v)
{
    return v.Representation().Kind() == SymVectorKind::Polar;
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_perpendicular_bisector

construct_perpendicular_bisector::construct_perpendicular_bisector(gobject* a, gobject* b, gobject* targetObject)
    : point_a(a), point_b(b), target_(targetObject)
{
}

int construct_perpendicular_bisector::ready() const
{
    return has_valid_value(point_a.Get()) && has_valid_value(point_b.Get()) ? 1 : 0;
}

void construct_perpendicular_bisector::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_perpendicular_bisector::compute()
{
    if (!point_a || !point_b || !target_)
        return give_up(*this, target_.Get());
    WriteLine(*this, target_, perpendicular_bisector(point_a->point(), point_b->point(), target_->line()));
}

void construct_perpendicular_bisector::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_angle_bisector_mid_line

construct_angle_bisector_mid_line::construct_angle_bisector_mid_line(gobject* firstLine, gobject* secondLine,
                                                                     int firstOrientation, int secondOrientation,
                                                                     gobject* targetObject)
    : line1(firstLine), line2(secondLine), orientation1(firstOrientation), orientation2(secondOrientation),
      target_(targetObject)
{
    if (!line1 || !line2 || !target_)
        return;
    const s_line bisector = angle_bisector(line1->line(), orientation1, line2->line(), orientation2);
    // The bisector runs as the first line's side does, from the vertex into the angle it
    // halves: the angle from it to the second line, on that line's side, is then half the
    // angle of the two lines, whichever way the line was drawn. A line runs along the right
    // normal of its normal, as a segment runs from its first end to its second. Only where
    // the sides give no way into the angle (lines along each other) does the line keep the
    // way it was drawn.
    const auto way = [](const gobject& line, int orientation) {
        // A segment's line may be kept the other way round; its ends tell its way.
        const bool ends = line.type_code() == graph_type::gsegment || line.type_code() == graph_type::gvector;
        const s_vector normal = line.line().normal, along = line.direction();
        const double x = ends ? along.x.value : normal.y.value, y = ends ? along.y.value : -normal.x.value;
        const double length = std::hypot(x, y);
        return length > 0.0 ? std::pair{orientation * x / length, orientation * y / length} : std::pair{0.0, 0.0};
    };
    const auto [x1, y1] = way(*line1, orientation1);
    const auto [x2, y2] = way(*line2, orientation2);
    const double intoX = x1 - x2, intoY = y1 - y2;
    // Along the left normal of the way into the angle: the normal of a line running that way.
    const double along = bisector.normal.y.value * intoX - bisector.normal.x.value * intoY;
    if (std::isfinite(along) && std::hypot(intoX, intoY) > step_tolerance::NearlyZero)
        sign = along > 0.0 ? 1 : -1;
    else
        sign = dot_product(bisector.normal, target_->line().normal) > KRReal(0.0) ? 1 : -1;
}

int construct_angle_bisector_mid_line::ready() const
{
    return has_valid_value(line1.Get()) && has_valid_value(line2.Get()) ? 1 : 0;
}

void construct_angle_bisector_mid_line::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_angle_bisector_mid_line::compute()
{
    if (!line1 || !line2)
        return invalidate();
    const s_line first = line1->line();
    const s_line second = line2->line();
    const KRReal cosine = dot_product(first.normal, second.normal);
    const KRReal tolerance(step_tolerance::NearlyZero);
    if (fabs(KRReal(1.0) + cosine) < tolerance || fabs(KRReal(1.0) - cosine) < tolerance)
        return invalidate();
    const s_line bisector = angle_bisector(first, orientation1, second, orientation2);
    WriteLine(*this, target_, sign < 0 ? bisector.opposite() : bisector);
}

void construct_angle_bisector_mid_line::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// The symbolic bisectors

SymVector SymGeometryAlgorithms::BisectorDirection(SymVector V1, SymVector V2)
{
    if (IsPolar(V1) && IsPolar(V2))
    {
        const SymScalar a1 = V1.Angle();
        const SymScalar a2 = V2.Angle();
        SymScalar theta = (a1 + a2) / SymScalar(2);
        if (std::fabs(a1.CachedValue().value - a2.CachedValue().value) > std::numbers::pi)
            theta = theta + Pi();
        return SymVector(new SymPolarVector(SymScalar(1), theta));
    }
    V1.Representation().Normalize();
    V2.Representation().Normalize();
    return V1 + V2;
}

SymLine SymGeometryAlgorithms::AngleBisectorLine(const SymLine& L1, int o1, const SymLine& L2, int o2,
                                                 const SymPoint& P, bool use_point)
{
    const SymVector N1 = o1 == -1 ? L1.GetNormal().Negated() : L1.GetNormal();
    const SymVector N2 = o2 == -1 ? L2.GetNormal().Negated() : L2.GetNormal();
    const SymVector d = BisectorDirection(N1, N2).Perpendicular();
    return SymLine(d, use_point ? P : IntersectLines(L1, L2));
}

bool SymConstructPerpendicularBisector::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    const SymBasicGeomObjBase* a = context.GetSymGeomObj(point_a.Get());
    const SymBasicGeomObjBase* b = context.GetSymGeomObj(point_b.Get());
    SymBasicGeomObjBase* line = context.GetSymGeomObj(target().Get());
    if (!a || !b || !line)
        return false;
    line->SetLine(SymGeometryAlgorithms::PerpendicularBisector(a->GetPoint(), b->GetPoint()));
    return true;
}

bool SymConstructAngleBisectorMidLine::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    const SymBasicGeomObjBase* first = context.GetSymGeomObj(line1.Get());
    const SymBasicGeomObjBase* second = context.GetSymGeomObj(line2.Get());
    SymBasicGeomObjBase* line = context.GetSymGeomObj(target().Get());
    if (!first || !second || !line)
        return false;
    // Two segments sharing an end whose symbolic value is of this pass: the bisector passes
    // through that end.
    SymPoint through(SymScalar(0), SymScalar(0));
    bool useEnd = false;
    if (line1->type_code() == graph_type::gsegment && line2->type_code() == graph_type::gsegment)
    {
        const gobject* end =
            static_cast<const gsegment*>(line1.Get())->common_end(static_cast<const gsegment*>(line2.Get()));
        const SymBasicGeomObjBase* endValue = end ? context.GetSymGeomObj(end) : nullptr;
        if (endValue && (end->plan_flags & plan_flag::Recomputed) != 0)
        {
            through = endValue->GetPoint();
            useEnd = true;
        }
    }
    const SymLine bisector =
        algorithms()->AngleBisectorLine(first->GetLine(), orientation1, second->GetLine(), orientation2, through, useEnd);
    line->SetLine(sign < 0 ? bisector.Negated() : bisector);
    return true;
}
