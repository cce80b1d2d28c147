#pragma once

// The factory through which the graph's construction finders get the numeric plan steps.
// It overrides every operation of the base. StartEngine registers one
// instance for the life of the program.

#include "engine/solver/Construction.h"

class construction_step_factory : public construction_factory
{
public:
    construction* make_c_d(gobject* target, edge* e) override;
    construction* make_c_d_d(gobject* target, edge* first, edge* second, edge* third) override;
    construction* make_c_d_d_free_radius(gobject* target, edge* first, edge* second) override;
    construction* make_c_d_radius(gobject* target, edge* distanceEdge, edge* radiusEdge) override;
    construction* make_c_d_d_d(gobject* target, edge* first, edge* second, edge* third) override;
    construction* make_c_concentric(gobject* target, edge* concentricEdge) override;
    construction* make_c_concentric_d(gobject* target, edge* concentricEdge, edge* distanceEdge) override;
    construction* make_c_concentric_radius(gobject* target, edge* concentricEdge, edge* radiusEdge) override;
    construction* make_c_radius(gobject* target, edge* radiusEdge) override;
    construction* make_c_coordinates(gobject* target, edge* coordinatesEdge) override;
    construction* make_c_equation(gobject* target, edge* equationEdge) override;
    construction* make_l_d(gobject* target, edge* e) override;
    construction* make_l_a(gobject* target, edge* angleEdge) override;
    construction* make_l_dir(gobject* target, edge* directionEdge) override;
    construction* make_l_parallel_d(gobject* target, edge* distanceEdge) override;
    construction* make_l_d_d(gobject* target, edge* first, edge* second) override;
    construction* make_l_a_d(gobject* target, edge* angleEdge, edge* distanceEdge) override;
    construction* make_l_dir_d(gobject* target, edge* directionEdge, edge* distanceEdge) override;
    construction* make_l_equation(gobject* target, edge* equationEdge) override;
    construction* make_translation_v(gobject* vectorObject, gtranslation* translation) override;
    construction* make_reflection_l(gobject* lineObject, greflection* reflection) override;
    construction* make_reflection_p_p(gobject* sourcePoint, gobject* imagePoint, greflection* reflection) override;
    construction* make_central_transform_p(gobject* centrePoint, gcentral_transform* transformation) override;
    construction* make_p_central_transform(gobject* transformation, gobject* target) override;
    construction* make_transformation_image(gobject* transformation, gobject* source, gobject* image,
                                            int mode) override;
    construction* make_reflection(gobject* object, gobject* mirrorLine, gobject* target) override;
    construction* make_perpendicular_bisector(gobject* a, gobject* b, gobject* line) override;
    construction* make_angle_bisector_mid_line(gobject* l1, gobject* l2, int selector1, int selector2,
                                               gobject* bisector) override;
    construction* make_mid_point(gobject* first, gobject* second, gobject* target, int mode) override;
    construction* make_proportional_point(gobject* first, gobject* second, gobject* target, gobject* relation,
                                          int mode) override;
    construction* make_congruence_endpoint(gobject* p, gobject* q, gobject* r, edge* knownEdge,
                                           gobject* congruence) override;
    construction* make_congruence_midpoint(gobject* a, gobject* b, gobject* congruence) override;
    construction* make_p_vector_difference(gobject* target, edge* differenceEdge) override;
    construction* make_p_on_curve(gobject* target, edge* onCurveEdge) override;
    construction* make_p_animation(gobject* target, edge* animationEdge) override;
    construction* make_curve_tangent(gobject* curve, gobject* point, gobject* tangent) override;
    construction* make_curve_approximation(gobject* approximation) override;
    construction* make_curve_approximation_p(gobject* approximation, edge* pointEdge) override;
    construction* make_curve_approximation_p_p(gobject* approximation, edge* firstPointEdge,
                                               edge* secondPointEdge) override;
    construction* make_c_curve_approximation_point(gobject* target, edge* pointEdge) override;
    construction* make_ngon_p(gobject* ngon, edge* cornerEdge) override;
    construction* make_ngon_p_p(gobject* ngon, edge* firstCornerEdge, edge* secondCornerEdge) override;
    // The corner edge, or the second edge when there is one.
    construction* make_c_ngon_special_point(gobject* target, edge* cornerEdge, edge* second) override;
};

// Registers the program's factory; calling it again is harmless.
void RegisterConstructionSteps();
