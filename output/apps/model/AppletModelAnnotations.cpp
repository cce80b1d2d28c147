// The model's builders of envelopes, pictures, mechanics glyphs and typeset expressions.

#include "output/apps/model/AppletModel.h"

#include "engine/geometry/SymVector.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPicture.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletGeometryTrace.h"
#include "output/apps/model/AppletMathExpression.h"
#include "output/apps/model/AppletMechanics.h"
#include "output/apps/model/AppletTexts.h"

namespace file_AppletModelAnnotations
{
// The object's condition from its visibility source (a glyph's mechanics object), then the
// object into the list, which names it.
template <class Object> Object* AddWithCondition(AppletGeometryObjectList& objects, Object* object, gobject* source)
{
    CopyVisibilityCondition(source, object->condition, object->hasCondition);
    objects.Add(object);
    return object;
}
} // namespace file_AppletModelAnnotations

using namespace file_AppletModelAnnotations;

SymScalarAppletGeometryTrace* AppletModel::AddTrace(const SymScalar& parameter, const KRReal& start,
                                                    const KRReal& end, const KRReal& count, gobject* visibilitySource)
{
    return AddWithCondition(objects, new SymScalarAppletGeometryTrace(parameter, start, end, count), visibilitySource);
}

SymScalarAppletGeometryPicture* AppletModel::AddPicture(const std::wstring& imageData, const s_region& region,
                                                        gobject* visibilitySource)
{
    const std::wstring identifier = L"tqImage_" + std::to_wstring(pictureCount++);
    auto* picture = new SymScalarAppletGeometryPicture(identifier, AppDouble(region.left), AppDouble(region.top),
                                                       AppDouble(region.right), AppDouble(region.bottom));
    pictures[identifier] = imageData;
    return AddWithCondition(objects, picture, visibilitySource);
}

AppletMathExpression* AppletModel::AddMathExpression(double x, double y, const SymKRMUIObject& formula,
                                                     gobject* visibilitySource)
{
    return AddWithCondition(objects, new AppletMathExpression(x, y, formula), visibilitySource);
}

SymScalarAppletMechanicsAppliedForce* AppletModel::AddAppliedForce(gobject* mechanicsObject, gobject* enginePoint,
                                                                   const SymVector& force)
{
    AppletGeometryPoint* point = AddPoint(enginePoint);
    if (!point)
        return nullptr;
    auto* glyph = new SymScalarAppletMechanicsAppliedForce(force.GetX(), force.GetY());
    glyph->AddAttachedName(point->name);
    return AddWithCondition(objects, glyph, mechanicsObject);
}

SymScalarAppletMechanicsMassObject* AppletModel::AddMass(gobject* mechanicsObject, gobject* enginePoint)
{
    AppletGeometryPoint* point = AddPoint(enginePoint);
    if (!point)
        return nullptr;
    auto* glyph = new SymScalarAppletMechanicsMassObject;
    glyph->AddAttachedName(point->name);
    return AddWithCondition(objects, glyph, mechanicsObject);
}

SymScalarAppletMechanicsAppliedTorque* AppletModel::AddSegmentTorque(gobject* mechanicsObject, gobject* engineSegment)
{
    SymScalarAppletGeometryLineSegment* segment = AddLineSegment(engineSegment, false);
    if (!segment || !segment->start || !segment->end)
        return nullptr;
    auto* glyph = new SymScalarAppletMechanicsAppliedTorque;
    glyph->AddAttachedName(segment->start->name);
    glyph->AddAttachedName(segment->end->name);
    return AddWithCondition(objects, glyph, mechanicsObject);
}

SymScalarAppletMechanicsInfiniteLineAppliedTorque* AppletModel::AddLineTorque(gobject* mechanicsObject,
                                                                              gobject* engineLine)
{
    SymScalarAppletGeometryInfiniteLine* line = AddInfiniteLine(engineLine, false);
    if (!line)
        return nullptr;
    auto* glyph = new SymScalarAppletMechanicsInfiniteLineAppliedTorque;
    glyph->AddAttachedName(line->name);
    return AddWithCondition(objects, glyph, mechanicsObject);
}

SymScalarAppletMechanicsSpringDamperActuator* AppletModel::AddSpringDamperActuator(gobject* mechanicsObject,
                                                                                   gobject* firstPoint,
                                                                                   gobject* secondPoint)
{
    auto* element = dynamic_cast<SpringDamperActuatorForceObject*>(mechanicsObject);
    if (!element)
        return nullptr;
    AppletGeometryPoint* first = AddPoint(firstPoint);
    AppletGeometryPoint* second = first ? AddPoint(secondPoint) : nullptr;
    if (!second)
        return nullptr;
    const SpringDamperActuator& law = element->Law();
    auto* glyph = new SymScalarAppletMechanicsSpringDamperActuator(law.HasSpring(), law.HasDamper(), law.HasActuator());
    glyph->AddAttachedName(first->name);
    glyph->AddAttachedName(second->name);
    return AddWithCondition(objects, glyph, mechanicsObject);
}

SymScalarAppletMechanicsRotationalSpringDamperActuator* AppletModel::AddRotationalSpringDamperActuator(
    gobject* mechanicsObject)
{
    return AddWithCondition(objects, new SymScalarAppletMechanicsRotationalSpringDamperActuator, mechanicsObject);
}
