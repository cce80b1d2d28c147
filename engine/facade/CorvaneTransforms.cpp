// The members of Corvane that add transformations and congruences, make and restore images
// and change a transformation's value. Every one ends any open trial first. The definition
// edges and image edges are inserted without the guarded add's checks: they join a new
// transformation, so no edge of their kind can already join the same ends.
//
// The objects come from the document and its reader: a null handle or an object of the wrong
// kind is refused (a null handle, or false) and changes nothing.

#include "engine/facade/Corvane.h"

#include "engine/core/NameGenerators.h"
#include "engine/facade/TransformedObjectCreationHandler.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymCongruences.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymTransformations.h"
#include "engine/symgeom/SymbolicContext.h"

#include <numbers>
#include <vector>

namespace
{
// The generator kind an object of the type code is named from.
int NameKindOfImage(int code)
{
    switch (code)
    {
    case graph_type::gpoint: return GeometryNameGenerator::Point;
    case graph_type::gsegment:
    case graph_type::gline: return GeometryNameGenerator::Line;
    case graph_type::gvector: return GeometryNameGenerator::Vector;
    case graph_type::gcircle: return GeometryNameGenerator::Circle;
    case graph_type::gellipse:
    case graph_type::gcentral_conic: return GeometryNameGenerator::Conic;
    default: return GeometryNameGenerator::Other;
    }
}

bool NamedByAnother(const gob_list& objects, const gobject* object, const std::wstring& name)
{
    gob_list_iterator walk(objects);
    while (gobject* other = walk.next_raw())
        if (other != object && other->name.AsString() == name)
            return true;
    return false;
}

// Names every image before the document hears of it. An image takes its source's name
// primed; a name another object bears already (a second image of one source) is taken as any
// taken name is: the image is named as a new object of its kind.
class ImageNaming : public KRObjectCreationHandler
{
public:
    ImageNaming(Corvane& facade, KRObjectCreationHandler& next) : facade_(facade), next_(next) {}

    void created(const KRGObject& image, const KRGObject& source) override
    {
        const KRName primed = image->name;
        const std::wstring text = primed.AsString();
        if (!text.empty())
        {
            if (facade_.IsNameUsed(primed) || NamedByAnother(facade_.Solver().objects, image.Get(), text))
                facade_.RegisterObjectName(image, facade_.ObjectNames().NewName(NameKindOfImage(image->type_code())));
            else
            {
                facade_.RegisterObjectName(image, primed);
                facade_.ObjectNames().ForKind(GeometryNameGenerator::Other).Reserve(primed);
            }
        }
        next_.created(image, source);
    }

private:
    Corvane& facade_;
    KRObjectCreationHandler& next_;
};

bool IsTransformation(const gobject* object)
{
    const int code = object ? object->type_code() : -1;
    return code >= graph_type::gtranslation && code <= graph_type::gdilatation;
}

bool IsSegment(const gobject* object)
{
    return object && object->type_code() == graph_type::gsegment;
}

// The end the two segments share, tested start with start, start with end, end with start,
// end with end; null when they share none.
gobject* SharedEnd(const gsegment& first, const gsegment& second)
{
    if (first.first_end() == second.first_end() || first.first_end() == second.second_end())
        return first.first_end();
    if (first.second_end() == second.first_end() || first.second_end() == second.second_end())
        return first.second_end();
    return nullptr;
}
} // namespace

void Corvane::InsertDefinitionEdge(gobject* transformation, gobject* definingObject, int dof)
{
    auto* definition = new gtransform_definition(transformation, definingObject);
    KRGObject held(definition);
    definition->set_dof(dof);
    solver_.insert(definition);
}

KRGObject Corvane::AddCentralTransform(const KRGObject& centre, const SymScalar& value, bool rotation)
{
    if (!centre || centre->type_code() != graph_type::gpoint)
        return KRGObject();
    const SymPoint at = SymbolicPointOf(centre.Get());
    KRGObject transformation(rotation ? static_cast<gobject*>(new SymGRotation(algorithms_.get(), at, value))
                                      : static_cast<gobject*>(new SymGDilatation(algorithms_.get(), at, value)));
    solver_.end_trial();
    if (!solver_.add(transformation.Get()))
        return transformation;
    transformation->AttachSymbolic(variables_);
    // A new variable starts where a user would want to see the transformation at work.
    if (transformation->HasExpressionVertex())
        dynamic_cast<SymGCentralTransform&>(*transformation)
            .SetVertexValue(KRReal(rotation ? std::numbers::pi / 2 : 2.0));
    variablesDirty_ = true;
    UpdateVariables(false);
    InsertDefinitionEdge(transformation.Get(), centre.Get(), 2);
    static_cast<gtransform&>(*transformation).recompute();
    return transformation;
}

KRGObject Corvane::AddDilation(const KRGObject& centre, const SymScalar& factor)
{
    return AddCentralTransform(centre, factor, false);
}

KRGObject Corvane::AddRotation(const KRGObject& centre, const SymScalar& angle)
{
    return AddCentralTransform(centre, angle, true);
}

KRGObject Corvane::AddTranslation(const KRGObject& vectorObject)
{
    auto* vector = vectorObject && vectorObject->type_code() == graph_type::gvector
                       ? dynamic_cast<gsegment*>(vectorObject.Get())
                       : nullptr;
    if (!vector)
        return KRGObject();
    // The vector object's own value is written by the plan; its ends already hold theirs.
    const auto* symbolic = dynamic_cast<const SymGVector*>(vector);
    const SymVector displacement = symbolic ? symbolic->GetDisplacement()
                                            : SymVector(SymScalar(vector->direction().x), SymScalar(vector->direction().y));
    solver_.end_trial();
    KRGObject translation(new SymGTranslation(algorithms_.get(), displacement));
    if (!solver_.add(translation.Get()))
        return translation;
    // One degree of freedom each: together they fix the translation's two.
    InsertDefinitionEdge(translation.Get(), vector, 1);
    InsertDefinitionEdge(translation.Get(), vector->first_end(), 1);
    InsertDefinitionEdge(translation.Get(), vector->second_end(), 1);
    return translation;
}

KRGObject Corvane::AddReflection(const KRGObject& line)
{
    const int code = line ? line->type_code() : -1;
    const SymBasicGeomObj* part = GetSymGeomObj(line.Get());
    if (!part || (code != graph_type::gline && code != graph_type::gsegment))
        return KRGObject();
    solver_.end_trial();
    KRGObject reflection(new SymGReflection(algorithms_.get(), part->GetLine()));
    if (!solver_.add(reflection.Get()))
        return reflection;
    InsertDefinitionEdge(reflection.Get(), line.Get(), 2);
    return reflection;
}

void Corvane::TransformMarkedObjects(const KRGObject& transformation, TransformedObjectCreationHandler& handler)
{
    auto* map = IsTransformation(transformation.Get()) ? static_cast<gtransform*>(transformation.Get()) : nullptr;
    if (!map)
        return;
    handler.SetFacade(this);
    solver_.end_trial();
    // Taken before the first image joins the list, so that images are not mapped again.
    std::vector<KRGObject> marked;
    gob_list_iterator walk(solver_.objects);
    while (gobject* object = walk.next())
        if (object->is_marked() && object != map)
            marked.emplace_back(object);
    ImageNaming naming(*this, handler);
    for (const KRGObject& object : marked)
        object->make_image(&solver_, map, &naming);
    handler.SetFacade(nullptr);
}

bool Corvane::AddTransformImage(const KRGObject& transformation, const KRGObject& source, const KRGObject& image)
{
    gobject* map = transformation.Get();
    if (!IsTransformation(map) || !source || !image || source == image || source == transformation ||
        image == transformation)
        return false;
    for (const KRGObject& object : {transformation, source, image})
        if (object->is_edge() || GetObjectIndex(object) < 0)
            return false;
    solver_.end_trial();
    solver_.add_image_edges(static_cast<gtransform*>(map), source.Get(), image.Get(), 2);
    return true;
}

void Corvane::SetTransformValue(const KRGObject& transformation, const SymScalar& value)
{
    const int code = transformation ? transformation->type_code() : -1;
    if (code != graph_type::grotation && code != graph_type::gdilatation)
        return;
    auto* central = dynamic_cast<SymGCentralTransform*>(transformation.Get());
    if (!central)
        return;
    solver_.end_trial();
    // The figure keeps its current angle or factor: a new variable takes it over.
    const KRReal current = central->GetNumericValue();
    central->SetValue(SymScalar(0));
    central->UntieQuantity();
    UpdateVariables(true);
    central->SetValue(value);
    central->RebuildTransform();
    transformation->AttachSymbolic(variables_);
    if (transformation->HasExpressionVertex())
        central->SetVertexValue(current);
    variablesDirty_ = true;
    UpdateVariables(false);
    ResolveConstraints(false);
}

KRGObject Corvane::AddCongruence(const KRGObject& first, const KRGObject& second)
{
    if (!IsSegment(first.Get()) || !IsSegment(second.Get()) || first == second)
        return KRGObject();
    auto* a = static_cast<gsegment*>(first.Get());
    auto* b = static_cast<gsegment*>(second.Get());
    solver_.end_trial();
    gobject* common = SharedEnd(*a, *b);
    KRGObject congruence(common ? static_cast<gobject*>(new SymGCongruence3(algorithms_.get(), a, b, common))
                                : static_cast<gobject*>(new SymGCongruence4(algorithms_.get(), a, b)));
    if (!solver_.add(congruence.Get()))
        return KRGObject();
    return congruence;
}
