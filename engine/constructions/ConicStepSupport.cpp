#include "engine/constructions/ConicStepSupport.h"

#include "engine/constructions/StepSupport.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"

bool GetConicValue(const gobject* object, s_ellipse& out)
{
    if (const auto* conic = dynamic_cast<const gellipse*>(object))
    {
        out = conic->conic();
        return true;
    }
    if (const auto* equation = dynamic_cast<const gellipse_equation*>(object))
    {
        out = equation->conic_value();
        return true;
    }
    return false;
}

KRReal focal_size(const s_ellipse& conic)
{
    KRReal size;
    conic.minor_semi_axis(size);
    return size;
}

bool is_finite_conic(const s_ellipse& conic)
{
    using step_support::is_finite_point;
    switch (conic.kind)
    {
    case kind_ellipse:
    case kind_hyperbola:
        return is_finite_point(conic.point1) && is_finite_point(conic.point2) && is_finite_point(conic.point3());
    case kind_parabola:
        return is_finite_point(conic.point1) && is_finite_point(conic.point2);
    default:
        for (const KRReal& c : conic.coefficients)
            if (!is_finite_value(c))
                return false;
        return true;
    }
}
