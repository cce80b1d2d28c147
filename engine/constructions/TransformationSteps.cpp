#include "engine/constructions/TransformationSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/solver/Transformations.h"

using namespace step_support;

namespace {

// The symbolic value holder of a given, or null.
SymBasicGeomObjBase* HolderOf(SymbolicStepContext& context, const KRGObject& object)
{
    return object ? context.GetSymGeomObj(object.Get()) : nullptr;
}

// The common tail of the rotations, dilatations and reflections: the map rebuilt from the
// symbolic definition, its matrix entries named, the named map stored.
void RebuildNamed(SymGTransformBase& part, SymbolicStepContext& context)
{
    part.RebuildTransform();
    SymTransform map = part.GetTransform();
    context.IntroduceTransformVariables(map);
    part.SetTransform(map);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The definition steps

construct_transformation_definition::construct_transformation_definition(gobject* given, gobject* transformationObject)
    : transformation(transformationObject), given_(given)
{
}

int construct_transformation_definition::ready() const
{
    return given_ && given_->is_updated() ? 1 : 0;
}

void construct_transformation_definition::invalidate()
{
    clear_valid_value(transformation.Get());
}

construct_central_transform_p::construct_central_transform_p(gobject* centrePoint,
                                                             gcentral_transform* transformationObject)
    : construct_transformation_definition(centrePoint, transformationObject), centre_point(centrePoint)
{
}

void construct_central_transform_p::compute()
{
    if (auto* central = dynamic_cast<gcentral_transform*>(transformation.Get()); central && centre_point)
    {
        central->set_centre(centre_point->point());
        central->recompute();
    }
    record_success(*this);
}

construct_reflection_l::construct_reflection_l(gobject* mirrorLine, greflection* reflection)
    : construct_transformation_definition(mirrorLine, reflection), mirror(mirrorLine)
{
}

void construct_reflection_l::compute()
{
    if (auto* reflection = dynamic_cast<greflection*>(transformation.Get()); reflection && mirror)
    {
        reflection->set_axis(mirror->line());
        reflection->recompute();
    }
    record_success(*this);
}

construct_translation_v::construct_translation_v(gobject* vectorObject, gtranslation* translation)
    : construct_transformation_definition(vectorObject, translation), vector_source(vectorObject)
{
}

void construct_translation_v::compute()
{
    if (auto* translation = dynamic_cast<gtranslation*>(transformation.Get()); translation && vector_source)
    {
        translation->set_vector(vector_source->direction());
        translation->recompute();
    }
    record_success(*this);
}

// ---------------------------------------------------------------------------------------
// construct_p_central_transform

construct_p_central_transform::construct_p_central_transform(gobject* transformationObject, gobject* targetPoint)
    : transformation(transformationObject), target_(targetPoint)
{
}

int construct_p_central_transform::ready() const
{
    return transformation && transformation->is_updated() ? 1 : 0;
}

void construct_p_central_transform::invalidate()
{
    clear_valid_value(target_.Get());
}

void construct_p_central_transform::compute()
{
    const auto* central = dynamic_cast<const gcentral_transform*>(transformation.Get());
    gbasic_geomobj* point = writable(target_);
    if (central && point)
        point->set_point(central->centre_point());
    record_success(*this);
}

void construct_p_central_transform::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_reflection_p_p

construct_reflection_p_p::construct_reflection_p_p(gobject* a, gobject* b, greflection* reflection)
    : point_a(a), point_b(b), transformation(reflection)
{
}

int construct_reflection_p_p::ready() const
{
    return has_valid_value(point_a.Get()) && has_valid_value(point_b.Get()) ? 1 : 0;
}

void construct_reflection_p_p::invalidate()
{
    give_up(*this, transformation.Get());
}

void construct_reflection_p_p::compute()
{
    if (auto* reflection = dynamic_cast<greflection*>(transformation.Get()); reflection && point_a && point_b)
    {
        reflection->set_axis(perpendicular_bisector(point_a->point(), point_b->point(), reflection->axis_line()));
        reflection->recompute();
    }
    record_success(*this);
}

// ---------------------------------------------------------------------------------------
// The symbolic twins

// A transformation without its symbolic part, or a given without its symbolic value, is a
// wiring fault: the step then invalidates, as a free object's step does.

void SymConstructCentralTransformP::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    SymGCentralTransformBase* central = SymCentralTransformPartOf(transformation.Get());
    SymGTransformBase* part = SymTransformPartOf(transformation.Get());
    const SymBasicGeomObjBase* centre = HolderOf(context, centre_point);
    if (!central || !part || !centre)
        return invalidate();
    central->SetCentre(centre->GetPoint());
    RebuildNamed(*part, context);
}

void SymConstructReflectionL::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    SymGReflectionBase* reflection = SymReflectionPartOf(transformation.Get());
    SymGTransformBase* part = SymTransformPartOf(transformation.Get());
    const SymBasicGeomObjBase* line = HolderOf(context, mirror);
    if (!reflection || !part || !line)
        return invalidate();
    reflection->SetMirrorLine(line->GetLine());
    RebuildNamed(*part, context);
}

void SymConstructReflectionPP::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    SymGReflectionBase* reflection = SymReflectionPartOf(transformation.Get());
    SymGTransformBase* part = SymTransformPartOf(transformation.Get());
    const SymBasicGeomObjBase* a = HolderOf(context, point_a);
    const SymBasicGeomObjBase* b = HolderOf(context, point_b);
    if (!reflection || !part || !a || !b)
        return invalidate();
    reflection->SetMirrorLine(SymGeometryAlgorithms::PerpendicularBisector(a->GetPoint(), b->GetPoint()));
    RebuildNamed(*part, context);
}

void SymConstructTranslationV::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    SymGTranslationBase* translation = SymTranslationPartOf(transformation.Get());
    // A vector object's symbolic vector is its end point minus its start point.
    const auto* segment = dynamic_cast<const gsegment*>(vector_source.Get());
    const SymBasicGeomObjBase* start = segment ? HolderOf(context, KRGObject(segment->first_end())) : nullptr;
    const SymBasicGeomObjBase* end = segment ? HolderOf(context, KRGObject(segment->second_end())) : nullptr;
    if (!translation || !start || !end)
        return invalidate();
    translation->SetVector(end->GetPoint() - start->GetPoint());
    // The symbolic translation rebuilds its map from the new vector.
    if (auto* vertex = dynamic_cast<gtransform*>(transformation.Get()))
        vertex->recompute();
}
