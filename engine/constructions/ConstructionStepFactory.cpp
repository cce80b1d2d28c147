#include "engine/constructions/ConstructionStepFactory.h"

#include "engine/constructions/BisectorSteps.h"
#include "engine/constructions/CircOneDistance.h"
#include "engine/constructions/CircOwnConstraints.h"
#include "engine/constructions/CircThreeDistances.h"
#include "engine/constructions/CircTwoDistances.h"
#include "engine/constructions/CongruenceSteps.h"
#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/constructions/CurvePointSteps.h"
#include "engine/constructions/DivisionPointSteps.h"
#include "engine/constructions/ImageSteps.h"
#include "engine/constructions/LineSteps.h"
#include "engine/constructions/NgonSteps.h"
#include "engine/constructions/TransformationSteps.h"
#include "engine/core/Registration.h"

construction* construction_step_factory::make_c_d(gobject* target, edge* e)
{
    return new construct_c_d(target, e);
}

construction* construction_step_factory::make_c_d_d(gobject* target, edge* first, edge* second, edge* third)
{
    return new construct_c_d_d(target, first, second, third);
}

construction* construction_step_factory::make_c_d_d_free_radius(gobject* target, edge* first, edge* second)
{
    return new construct_c_d_d_free_radius(target, first, second);
}

construction* construction_step_factory::make_c_d_radius(gobject* target, edge* distanceEdge, edge* radiusEdge)
{
    return new construct_c_d_radius(target, distanceEdge, radiusEdge);
}

construction* construction_step_factory::make_c_d_d_d(gobject* target, edge* first, edge* second, edge* third)
{
    return new construct_c_d_d_d(target, first, second, third);
}

construction* construction_step_factory::make_c_concentric(gobject* target, edge* concentricEdge)
{
    return new construct_c_concentric(target, concentricEdge);
}

construction* construction_step_factory::make_c_concentric_d(gobject* target, edge* concentricEdge,
                                                             edge* distanceEdge)
{
    return new construct_c_concentric_d(target, concentricEdge, distanceEdge);
}

construction* construction_step_factory::make_c_concentric_radius(gobject* target, edge* concentricEdge,
                                                                  edge* radiusEdge)
{
    return new construct_c_concentric_radius(target, concentricEdge, radiusEdge);
}

construction* construction_step_factory::make_c_radius(gobject* target, edge* radiusEdge)
{
    return new construct_c_radius(target, radiusEdge);
}

construction* construction_step_factory::make_c_coordinates(gobject* target, edge* coordinatesEdge)
{
    return new construct_c_coordinates(target, coordinatesEdge);
}

construction* construction_step_factory::make_c_equation(gobject* target, edge* equationEdge)
{
    return new construct_c_equation(target, equationEdge);
}

construction* construction_step_factory::make_l_d(gobject* target, edge* e)
{
    return new construct_l_d(target, e);
}

construction* construction_step_factory::make_l_a(gobject* target, edge* angleEdge)
{
    return new construct_l_a(target, angleEdge);
}

construction* construction_step_factory::make_l_dir(gobject* target, edge* directionEdge)
{
    return new construct_l_dir(target, directionEdge);
}

construction* construction_step_factory::make_l_parallel_d(gobject* target, edge* distanceEdge)
{
    return new construct_l_parallel_d(target, distanceEdge);
}

construction* construction_step_factory::make_l_d_d(gobject* target, edge* first, edge* second)
{
    return new construct_l_d_d(target, first, second);
}

construction* construction_step_factory::make_l_a_d(gobject* target, edge* angleEdge, edge* distanceEdge)
{
    return new construct_l_a_d(target, angleEdge, distanceEdge);
}

construction* construction_step_factory::make_l_dir_d(gobject* target, edge* directionEdge, edge* distanceEdge)
{
    return new construct_l_dir_d(target, directionEdge, distanceEdge);
}

construction* construction_step_factory::make_l_equation(gobject* target, edge* equationEdge)
{
    return new construct_l_equation(target, equationEdge);
}

construction* construction_step_factory::make_translation_v(gobject* vectorObject, gtranslation* translation)
{
    return new construct_translation_v(vectorObject, translation);
}

construction* construction_step_factory::make_reflection_l(gobject* lineObject, greflection* reflection)
{
    return new construct_reflection_l(lineObject, reflection);
}

construction* construction_step_factory::make_reflection_p_p(gobject* sourcePoint, gobject* imagePoint,
                                                             greflection* reflection)
{
    return new construct_reflection_p_p(sourcePoint, imagePoint, reflection);
}

construction* construction_step_factory::make_central_transform_p(gobject* centrePoint,
                                                                  gcentral_transform* transformation)
{
    return new construct_central_transform_p(centrePoint, transformation);
}

construction* construction_step_factory::make_p_central_transform(gobject* transformation, gobject* target)
{
    return new construct_p_central_transform(transformation, target);
}

// The image edge's role is 1 on the edge to the source: a target at that end is the pre-image.
construction* construction_step_factory::make_transformation_image(gobject* transformation, gobject* source,
                                                                   gobject* image, int mode)
{
    return new construct_transformation_image(transformation, source, image, mode);
}

construction* construction_step_factory::make_reflection(gobject* object, gobject* mirrorLine, gobject* target)
{
    return new construct_reflection(object, mirrorLine, target);
}

construction* construction_step_factory::make_perpendicular_bisector(gobject* a, gobject* b, gobject* line)
{
    return new construct_perpendicular_bisector(a, b, line);
}

construction* construction_step_factory::make_angle_bisector_mid_line(gobject* l1, gobject* l2, int selector1,
                                                                      int selector2, gobject* bisector)
{
    return new construct_angle_bisector_mid_line(l1, l2, selector1, selector2, bisector);
}

construction* construction_step_factory::make_mid_point(gobject* first, gobject* second, gobject* target, int mode)
{
    return new construct_mid_point(first, second, target, mode);
}

construction* construction_step_factory::make_proportional_point(gobject* first, gobject* second, gobject* target,
                                                                 gobject* relation, int mode)
{
    return new construct_proportional_point(first, second, target, relation, mode);
}

construction* construction_step_factory::make_congruence_endpoint(gobject* p, gobject* q, gobject* r, edge* knownEdge,
                                                                  gobject* congruence)
{
    return new construct_congruence_endpoint(p, q, r, knownEdge, congruence);
}

construction* construction_step_factory::make_congruence_midpoint(gobject* a, gobject* b, gobject* congruence)
{
    return new construct_congruence_midpoint(a, b, congruence);
}

construction* construction_step_factory::make_p_vector_difference(gobject* target, edge* differenceEdge)
{
    return new construct_p_vector_difference(target, differenceEdge);
}

construction* construction_step_factory::make_p_on_curve(gobject* target, edge* onCurveEdge)
{
    return new construct_p_on_curve(target, onCurveEdge);
}

construction* construction_step_factory::make_p_animation(gobject* target, edge* animationEdge)
{
    return new construct_p_animation(target, animationEdge);
}

construction* construction_step_factory::make_curve_tangent(gobject* curve, gobject* point, gobject* tangent)
{
    return new construct_curve_tangent(curve, point, tangent);
}

construction* construction_step_factory::make_curve_approximation(gobject* approximation)
{
    return new construct_curve_approximation(approximation);
}

construction* construction_step_factory::make_curve_approximation_p(gobject* approximation, edge* pointEdge)
{
    return new construct_curve_approximation_p(approximation, pointEdge);
}

construction* construction_step_factory::make_curve_approximation_p_p(gobject* approximation, edge* firstPointEdge,
                                                                      edge* secondPointEdge)
{
    return new construct_curve_approximation_p_p(approximation, firstPointEdge, secondPointEdge);
}

construction* construction_step_factory::make_c_curve_approximation_point(gobject* target, edge* pointEdge)
{
    return new construct_c_curve_approximation_point(target, pointEdge);
}

construction* construction_step_factory::make_ngon_p(gobject* ngon, edge* cornerEdge)
{
    return new construct_ngon_p(ngon, cornerEdge);
}

construction* construction_step_factory::make_ngon_p_p(gobject* ngon, edge* firstCornerEdge, edge* secondCornerEdge)
{
    return new construct_ngon_p_p(ngon, firstCornerEdge, secondCornerEdge);
}

construction* construction_step_factory::make_c_ngon_special_point(gobject* target, edge* cornerEdge, edge* second)
{
    return new construct_c_ngon_special_point(target, second ? second : cornerEdge);
}

void RegisterConstructionSteps()
{
    static construction_step_factory factory;
    Registration<construction_factory>::Set(&factory);
}
