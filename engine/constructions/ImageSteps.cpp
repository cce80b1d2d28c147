#include "engine/constructions/ImageSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/CachedCast.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/solver/Transformations.h"

using namespace step_support;

namespace {

bool IsLineValue(const gobject& object)
{
    const int kind = object.current_type();
    return kind == graph_type::gline || kind == graph_type::gsegment;
}

// +1 when the line points along the target's current normal (values compared).
int OrientationAgainst(const s_line& line, const KRGObject& target)
{
    return target && dot_product(line.normal, target->line().normal) > KRReal(0.0) ? 1 : -1;
}

s_line Oriented(const s_line& line, int orientation)
{
    return orientation == -1 ? line.opposite() : line;
}

SymLine Oriented(const SymLine& line, int orientation)
{
    return orientation == -1 ? line.Negated() : line;
}

s_line ReflectedLine(const KRGObject& source, const KRGObject& mirror)
{
    return reflection_transform(mirror->line()).apply_to_line(source->line());
}

// The numeric map of the step: the transformation's, inverted when asked.
transform StepMap(const KRGObject& transformation, int inverse)
{
    const gtransform* vertex = CachedCast<gtransform>(transformation.Get());
    if (!vertex)
        return transform();
    return inverse != 0 ? vertex->get_transform().inverse() : vertex->get_transform();
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_reflection

construct_reflection::construct_reflection(gobject* sourceObject, gobject* mirrorLine, gobject* targetObject)
    : mirror(mirrorLine), source(sourceObject), target_(targetObject)
{
}

int construct_reflection::ready() const
{
    return has_valid_value(source.Get()) && has_valid_value(mirror.Get()) ? 1 : 0;
}

void construct_reflection::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_reflection::pick_branch()
{
    if (source && mirror && IsLineValue(*source))
        orientation = OrientationAgainst(ReflectedLine(source, mirror), target_);
    branch_changed = false;
}

void construct_reflection::compute()
{
    if (source && mirror)
    {
        if (source->current_type() == graph_type::gpoint)
        {
            if (gbasic_geomobj* point = writable(target_))
                point->set_point(reflect_point(source->point(), mirror->line()));
        }
        else if (IsLineValue(*source))
        {
            if (auto* line = dynamic_cast<gline*>(target_.Get()))
                line->SetLine(Oriented(ReflectedLine(source, mirror), orientation));
        }
    }
    record_success(*this);
}

void construct_reflection::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_transformation_image

construct_transformation_image::construct_transformation_image(gobject* transformationObject, gobject* sourceObject,
                                                               gobject* targetObject, int inverseFlag)
    : transformation(transformationObject), source(sourceObject), inverse(inverseFlag), target_(targetObject)
{
}

int construct_transformation_image::ready() const
{
    return has_valid_value(source.Get()) && has_valid_value(transformation.Get()) ? 1 : 0;
}

void construct_transformation_image::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_transformation_image::pick_branch()
{
    orientation = 1;
    if (source && IsLineValue(*source))
        orientation = OrientationAgainst(StepMap(transformation, inverse).apply_to_line(source->line()), target_);
    branch_changed = false;
}

void construct_transformation_image::compute()
{
    auto* vertex = CachedCast<gtransform>(transformation.Get());
    if (vertex && source && target_)
    {
        if (auto* basic = CachedCast<gbasic_geomobj>(source.Get()))
            basic->update_image(target_.Get(), vertex, inverse != 0, orientation);
        else if (auto* conic = CachedCast<gellipse>(source.Get()))
            conic->update_image(target_.Get(), vertex, inverse != 0, orientation);
        else
            target_->set_image_value(*source, StepMap(transformation, inverse), orientation);
    }
    mark_valid(target_.Get());
    record_success(*this);
}

void construct_transformation_image::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// SymConstructReflection

SymConstructReflection::SymConstructReflection(SymGeometryAlgorithms* symbolicAlgorithms, gobject* sourceObject,
                                               gobject* mirrorLine, gobject* targetObject)
    : construct_reflection(sourceObject, mirrorLine, targetObject), SymConstruction(symbolicAlgorithms)
{
}

void SymConstructReflection::compute()
{
    construct_reflection::compute();
    if (!source || !mirror)
        return;
    const bool isPoint = source->current_type() == graph_type::gpoint;
    if (!isPoint && !IsLineValue(*source))
        return;
    SymbolicStepContext& context = step_context();
    const SymBasicGeomObjBase* from = context.GetSymGeomObj(source.Get());
    const SymBasicGeomObjBase* in = context.GetSymGeomObj(mirror.Get());
    SymBasicGeomObjBase* to = context.GetSymGeomObj(target().Get());
    if (!from || !in || !to)
        return invalidate();
    const SymTransform reflection = MakeReflectionTransform(in->GetLine(), SymConstruction::GetContext());
    if (isPoint)
        to->SetPoint(reflection.Apply(from->GetPoint()));
    else
        to->SetLine(Oriented(reflection.ApplyToLine(from->GetLine()), orientation));
}

// ---------------------------------------------------------------------------------------
// SymConstructTransformationImage

SymConstructTransformationImage::SymConstructTransformationImage(SymGeometryAlgorithms* symbolicAlgorithms,
                                                                 gobject* transformationObject, gobject* sourceObject,
                                                                 gobject* targetObject, int inverseFlag)
    : construct_transformation_image(transformationObject, sourceObject, targetObject, inverseFlag),
      SymConstruction(symbolicAlgorithms)
{
}

void SymConstructTransformationImage::compute()
{
    construct_transformation_image::compute();
    // A transformation vertex of a symbolic plan is always its own symbolic part; without one
    // the plan is miswired and the image gives up. A source or image without the symbolic
    // part its kind writes through has no expressions to carry: the numeric image stands.
    const SymGTransformBase* part = SymTransformPartOf(transformation.Get());
    if (!part)
        return invalidate();
    WriteImage(*part);
}

void SymConstructTransformationImage::WriteImage(const SymGTransformBase& part)
{
    const KRGObject image = target();
    if (!source || !image)
        return;
    // Read in place: writing an image changes the image object, never the transformation's map.
    const SymTransform& map = part.GetTransform();
    const bool inverted = inverse != 0;
    SymbolicStepContext& context = step_context();
    switch (source->type_code())
    {
    // A central conic's symbolic part is a conic part too, so its image is mapped as a conic.
    case graph_type::gellipse:
    case graph_type::gcentral_conic:
    {
        const SymGBasicEllipseBase* from = context.GetSymEllipsePart(source.Get());
        SymGBasicEllipseBase* to = context.GetSymEllipsePart(image.Get());
        if (!from || !to)
            return;
        from->Transform(*to, map, inverted);
        return;
    }
    case graph_type::SymGFunction:
    {
        const SymGFunctionBase* from = SymFunctionPartOf(source.Get());
        if (!from)
            return;
        if (part.IsTranslation() || part.IsDilatation())
        {
            SymGFunctionBase* to = SymFunctionPartOf(image.Get());
            if (!to)
                return;
            if (part.IsTranslation())
            {
                const SymGTranslationBase* translation = SymTranslationPartOf(transformation.Get());
                if (!translation)
                    return;
                from->Translate(*to, translation->GetVector(), inverted);
                return;
            }
            const SymGCentralTransformBase* central = SymCentralTransformPartOf(transformation.Get());
            if (!central)
                return;
            from->Dilate(*to, central->GetCentre(), central->GetValue(), inverted);
            return;
        }
        SymGParametricCurveBase* to = SymParametricCurvePartOf(image.Get());
        if (!to)
            return;
        from->Transform(*to, map, inverted);
        return;
    }
    case graph_type::SymGPolarFunction:
    case graph_type::SymGLocus:
    case graph_type::SymGEnvelope:
    case graph_type::SymGCircleEnvelope:
    case graph_type::SymGParametricCurve:
    case graph_type::SymGDraggableParametricCurve:
    {
        const SymGParametricCurveBase* from = SymParametricCurvePartOf(source.Get());
        SymGParametricCurveBase* to = SymParametricCurvePartOf(image.Get());
        if (!from || !to)
            return;
        from->Transform(*to, map, inverted);
        return;
    }
    default:
    {
        const SymBasicGeomObjBase* from = context.GetSymGeomObj(source.Get());
        SymBasicGeomObjBase* to = context.GetSymGeomObj(image.Get());
        if (!from || !to)
            return;
        from->StoreImage(*to, map, inverted, orientation);
        // The source's centre is re-derived, so that later steps see it named or taken from
        // its coordinates constraint.
        const int code = source->type_code();
        if (code == graph_type::gcircle || code == graph_type::gpoint)
            context.NameImagePoint(source);
        return;
    }
    }
}
