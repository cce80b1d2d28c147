#include "engine/constructions/CurveApproximationSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/solver/ConicVertices.h"

#include <numbers>

using namespace step_support;

namespace curve_approximation_steps {

std::int32_t RawIndex(const edge* sampleEdge)
{
    const auto* sample = dynamic_cast<const gcurve_approximation_point*>(sampleEdge);
    return sample ? sample->index() : 0;
}

KRReal BaseParameter(const gcurve_approximation& approximation, const gobject& point)
{
    KRReal parameter(0.0);
    int status = 0;
    if (const gobject* base = approximation.curve())
        base->project_point(point.point(), parameter, status);
    return parameter;
}

KRReal SampleParameter(const gcurve_approximation& approximation, const gcurve_approximation_point& sample)
{
    return sample.first_end ? BaseParameter(approximation, *sample.first_end) : KRReal(0.0);
}

} // namespace curve_approximation_steps

using namespace curve_approximation_steps;

namespace {

gcurve_approximation* ApproximationOf(const KRGObject& object)
{
    return dynamic_cast<gcurve_approximation*>(object.Get());
}

KRReal Index(std::int64_t i) { return KRReal(static_cast<double>(i)); }

// Stores t0 and the end parameter t0 + n*d.
void Store(gcurve_approximation& approximation, const KRReal& t0, const KRReal& d)
{
    approximation.set_parameters(t0, t0 + Index(approximation.point_count()) * d);
}

// Records a missing second sample: the approximation's flags stay as they are.
void NoSecondSample(construction& step)
{
    step.was_solved = step.solved;
    step.solved = false;
}

// From samples of absolute indices i1, i2 at base parameters u1, u2: d := (u2 - u1)/(i2 - i1),
// t0 := u1 - i1*d. Equal indices or a parameter that is not finite answer false and store
// nothing.
bool TwoSampleParametrisation(gcurve_approximation& approximation, std::int32_t i1, const KRReal& u1,
                              std::int32_t i2, const KRReal& u2)
{
    if (i1 == i2)
        return false;
    const KRReal d = (u2 - u1) * Index(static_cast<std::int64_t>(i2) - i1).Reciprocal();
    const KRReal t0 = u1 - Index(i1) * d;
    if (!is_finite_value(d) || !is_finite_value(t0))
        return false;
    Store(approximation, t0, d);
    return true;
}

void MarkApproximationSolved(construction& step, gobject* approximation)
{
    mark_valid(approximation);
    record_success(step);
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_curve_approximation

construct_curve_approximation::construct_curve_approximation(gobject* approximation) : target_(approximation) {}

void construct_curve_approximation::invalidate() { give_up(*this, target_.Get()); }

void construct_curve_approximation::mark_target()
{
    if (target_)
        target_->set_dof(2);
}

void construct_curve_approximation::mark_solved() { MarkApproximationSolved(*this, target_.Get()); }

void construct_curve_approximation::compute()
{
    gcurve_approximation* approximation = ApproximationOf(target_);
    const gcurve_approximation_point* first =
        approximation ? approximation->point_edge_other_than(approximation->point_count()) : nullptr;
    const gcurve_approximation_point* second = first ? approximation->point_edge_other_than(first->index()) : nullptr;
    if (!second)
    {
        NoSecondSample(*this);
        return;
    }
    if (!TwoSampleParametrisation(*approximation, approximation->normalize_index(first->index()),
                                  SampleParameter(*approximation, *first),
                                  approximation->normalize_index(second->index()),
                                  SampleParameter(*approximation, *second)))
    {
        invalidate();
        return;
    }
    mark_solved();
}

// ---------------------------------------------------------------------------------------
// construct_curve_approximation_p

construct_curve_approximation_p::construct_curve_approximation_p(gobject* approximation, edge* sampleEdge)
    : sample_edge(sampleEdge), target_(approximation)
{
    sample_point = other_end(sample_edge, target_.Get());
    sample_index = RawIndex(sampleEdge);
}

int construct_curve_approximation_p::ready() const { return has_valid_value(sample_point.Get()); }

void construct_curve_approximation_p::invalidate() { give_up(*this, target_.Get()); }

void construct_curve_approximation_p::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

void construct_curve_approximation_p::pick_branch()
{
    sample_point = other_end(sample_edge, target_.Get());
    sample_index = RawIndex(static_cast<const edge*>(sample_edge.Get()));
}

void construct_curve_approximation_p::mark_solved() { MarkApproximationSolved(*this, target_.Get()); }

void construct_curve_approximation_p::compute()
{
    gcurve_approximation* approximation = ApproximationOf(target_);
    if (!approximation || !sample_point)
    {
        invalidate();
        return;
    }
    const KRReal u = BaseParameter(*approximation, *sample_point);
    const std::int32_t i = approximation->normalize_index(sample_index);
    if (approximation->closed())
    {
        const KRReal d = KRReal(2.0 * std::numbers::pi) * Index(approximation->point_count()).Reciprocal();
        const KRReal t0 = u - Index(i) * d;
        if (!is_finite_value(d) || !is_finite_value(t0))
        {
            invalidate();
            return;
        }
        Store(*approximation, t0, d);
        mark_solved();
        return;
    }
    const gcurve_approximation_point* second = approximation->point_edge_other_than(sample_index);
    if (!second)
    {
        NoSecondSample(*this);
        return;
    }
    if (!TwoSampleParametrisation(*approximation, i, u, approximation->normalize_index(second->index()),
                                  SampleParameter(*approximation, *second)))
    {
        invalidate();
        return;
    }
    mark_solved();
}

// ---------------------------------------------------------------------------------------
// construct_curve_approximation_p_p

construct_curve_approximation_p_p::construct_curve_approximation_p_p(gobject* approximation, edge* firstSampleEdge,
                                                                     edge* secondSampleEdge)
    : sample_edge1(firstSampleEdge), sample_edge2(secondSampleEdge), target_(approximation)
{
    construct_curve_approximation_p_p::pick_branch();
}

int construct_curve_approximation_p_p::ready() const
{
    return has_valid_value(sample_point1.Get()) && has_valid_value(sample_point2.Get());
}

void construct_curve_approximation_p_p::invalidate() { give_up(*this, target_.Get()); }

void construct_curve_approximation_p_p::mark_target() { fully_fixed(target_); }

void construct_curve_approximation_p_p::pick_branch()
{
    sample_point1 = other_end(sample_edge1, target_.Get());
    sample_point2 = other_end(sample_edge2, target_.Get());
    sample_index1 = RawIndex(static_cast<const edge*>(sample_edge1.Get()));
    sample_index2 = RawIndex(static_cast<const edge*>(sample_edge2.Get()));
}

void construct_curve_approximation_p_p::mark_solved() { MarkApproximationSolved(*this, target_.Get()); }

void construct_curve_approximation_p_p::compute()
{
    gcurve_approximation* approximation = ApproximationOf(target_);
    if (!approximation || !sample_point1 || !sample_point2)
    {
        invalidate();
        return;
    }
    const std::int32_t i1 = approximation->normalize_index(sample_index1);
    const std::int32_t i2 = approximation->normalize_index(sample_index2);
    KRReal u1 = BaseParameter(*approximation, *sample_point1);
    KRReal u2 = BaseParameter(*approximation, *sample_point2);
    const KRReal tolerance(1e-8);
    const KRReal turn(2.0 * std::numbers::pi);
    if (i2 < i1 && u1 < u2 + tolerance && approximation->on_closed_conic())
        u1 = u1 + turn;
    else if (i2 > i1 && u2 < u1 + tolerance && approximation->on_closed_conic())
        u2 = u2 + turn;
    if (!TwoSampleParametrisation(*approximation, i1, u1, i2, u2))
    {
        invalidate();
        return;
    }
    mark_solved();
}

// ---------------------------------------------------------------------------------------
// construct_c_curve_approximation_point

construct_c_curve_approximation_point::construct_c_curve_approximation_point(gobject* samplePoint, edge* sampleEdge)
    : sample_edge(sampleEdge), target_(samplePoint)
{
    approximation = other_end(sample_edge, target_.Get());
}

int construct_c_curve_approximation_point::ready() const { return has_valid_value(approximation.Get()); }

void construct_c_curve_approximation_point::invalidate() { give_up(*this, target_.Get()); }

void construct_c_curve_approximation_point::mark_target() { fully_fixed(target_); }

void construct_c_curve_approximation_point::pick_branch()
{
    approximation = bind_known(sample_edge, target_.Get());
}

void construct_c_curve_approximation_point::compute()
{
    const gcurve_approximation* known = ApproximationOf(approximation);
    gbasic_geomobj* circ = writable(target_);
    if (!known || !circ || !known->curve())
    {
        invalidate();
        return;
    }
    const KRReal t0 = known->start_parameter();
    const KRReal d = (known->end_parameter() - t0) * Index(known->point_count()).Reciprocal();
    const std::int32_t i = known->normalize_index(RawIndex(static_cast<const edge*>(sample_edge.Get())));
    const s_point p = known->curve()->point_at_parameter(t0 + Index(i) * d);
    if (!is_finite_point(p))
    {
        invalidate();
        return;
    }
    // The circ keeps its kind and radius: a circle at a sample stays a circle.
    circ->set_center(p);
}
