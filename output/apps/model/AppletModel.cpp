#include "output/apps/model/AppletModel.h"

#include "engine/core/IndentWriter.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "output/apps/model/AppletGeometryObject.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletTexts.h"

#include <cmath>

// --- the object list ---

AppletGeometryObjectList::~AppletGeometryObjectList()
{
    while (!IsEmpty())
        delete static_cast<AppletGeometryObject*>(RemoveFirst());
}

void AppletGeometryObjectList::Add(AppletGeometryObject* object)
{
    if (!object)
        return;
    object->name = L"JGOB" + std::to_wstring(Count());
    object->listIndex_ = Count();
    Append(object);
    if (object->engineObject_)
        Index(*object);
}

AppletGeometryObject* AppletGeometryObjectList::FindByEngineObject(const gobject* engineObject) const
{
    if (!engineObject)
        return nullptr;
    const auto found = byEngineObject_.find(engineObject);
    return found == byEngineObject_.end() ? nullptr : found->second;
}

void AppletGeometryObjectList::SetEngineObject(AppletGeometryObject& object, const gobject* engineObject)
{
    object.engineObject_ = engineObject;
    if (object.listIndex_ >= 0 && engineObject)
        Index(object);
}

void AppletGeometryObjectList::Index(AppletGeometryObject& object)
{
    // Objects may be given their engine object after later objects were: the index keeps the
    // one first in list order.
    AppletGeometryObject*& entry = byEngineObject_[object.engineObject_];
    if (!entry || object.listIndex_ < entry->listIndex_)
        entry = &object;
}

void AppletGeometryObjectList::MarkStatic(const SymScalarList& variables)
{
    AppletGeometryObjectListIterator it(*this);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->MarkStatic(variables);
}

void AppletGeometryObjectList::ResolveReferences(AppletModel& model)
{
    AppletGeometryObjectListIterator it(*this);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->ResolveReferences(model);
}

void AppletGeometryObjectList::WriteMathematicaSetup(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(*this);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteMathematicaSetup(w);
}

void AppletGeometryObjectList::WriteMathematicaDynamics(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(*this);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteMathematicaDynamics(w);
}

// --- the model ---

AppletModel::AppletModel()
{
    inputs.UseIdentifiers(identifiers);
    outputs.UseIdentifiers(identifiers);
}

AppletModel::~AppletModel()
{
    // The draw list first (it only points into the objects), then the objects, the outputs and
    // the inputs, in that order.
    drawList.clear();
    while (!objects.IsEmpty())
        delete static_cast<AppletGeometryObject*>(objects.RemoveFirst());
    while (!outputs.IsEmpty())
        delete static_cast<UIElement*>(outputs.RemoveFirst());
}

void AppletModel::WriteJavaDeclarations(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteJavaDeclaration(w);
}

void AppletModel::WriteJavaCompute(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteJavaCompute(w);
}

void AppletModel::WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteJavaDraw(graphicsName, w);
}

void AppletModel::WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteJavaBounds(boundsName, w);
}

void AppletModel::WriteJavaScriptDeclarations(IndentWriter& w, CodeGenerator& generator)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
    {
        w.AddLine(L"// Declare " + o->name);
        o->WriteJavaScriptDeclaration(w, generator);
    }
}

void AppletModel::WriteJavaScriptCompute(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        if (!o->noRecompute)
        {
            w.AddLine(L"// Compute " + o->name);
            o->WriteJavaScriptCompute(w);
        }
}

void AppletModel::WriteJavaScriptDraw(IndentWriter& w)
{
    for (AppletGeometryObject* o : drawList)
    {
        w.AddLine(L"// Draw " + o->name);
        o->WriteJavaScriptDraw(w, L"ctx");
    }
}

void AppletModel::WriteJavaScriptBounds(IndentWriter& w)
{
    AppletGeometryObjectListIterator first(objects);
    for (AppletGeometryObject* o = first.First(); o; o = first.Next())
        if (!o->noRecompute)
        {
            w.AddLine(L"// Bounds " + o->name);
            o->WriteJavaScriptBounds(w);
        }
    AppletGeometryObjectListIterator second(objects);
    for (AppletGeometryObject* o = second.First(); o; o = second.Next())
        if (!o->noRecompute)
        {
            w.AddLine(L"// ILine Bounds " + o->name);
            o->WriteJavaScriptInfiniteLineBounds(w);
        }
}

void AppletModel::MarkDraggablePoints(const std::vector<const gobject*>& engineObjects)
{
    for (const gobject* engineObject : engineObjects)
        if (auto* point = dynamic_cast<AppletGeometryPoint*>(objects.FindByEngineObject(engineObject)))
            point->draggable = true;
}

void AppletModel::WriteLuaDeclarations(IndentWriter& w, CodeGenerator& generator)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
    {
        w.AddLine(L"-- Declare " + o->name);
        o->WriteLuaDeclaration(w, generator);
    }
}

void AppletModel::WriteLuaCompute(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        if (!o->noRecompute)
        {
            w.AddLine(L"-- Compute " + o->name);
            o->WriteLuaCompute(w);
        }
}

void AppletModel::WriteLuaDraw(IndentWriter& w)
{
    for (AppletGeometryObject* o : drawList)
    {
        w.AddLine(L"-- Draw " + o->name);
        o->WriteLuaDraw(w, L"ctx");
    }
}

void AppletModel::WriteLuaBounds(IndentWriter& w)
{
    AppletGeometryObjectListIterator first(objects);
    for (AppletGeometryObject* o = first.First(); o; o = first.Next())
        if (!o->noRecompute)
        {
            w.AddLine(L"-- Bounds " + o->name);
            o->WriteLuaBounds(w);
        }
    AppletGeometryObjectListIterator second(objects);
    for (AppletGeometryObject* o = second.First(); o; o = second.Next())
        if (!o->noRecompute)
        {
            w.AddLine(L"-- ILine Bounds " + o->name);
            o->WriteLuaInfiniteLineBounds(w);
        }
}

void AppletModel::WriteMathematicaGraphics(IndentWriter& w)
{
    const AppletGeometryObject* last = static_cast<AppletGeometryObject*>(objects.Last());
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteMathematicaGraphics(w, o == last);
}

void AppletModel::WriteMathematicaExtra(IndentWriter& w)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->WriteMathematicaExtra(w);
}

void AppletModel::WriteJavaInputSteps(const std::wstring& objectPrefix, IndentWriter& w)
{
    inputs.WriteJavaIncrement(objectPrefix, w);
}

void AppletModel::CollectDefinitions(SymScalarList& definitions)
{
    AppletGeometryObjectListIterator it(objects);
    for (AppletGeometryObject* o = it.First(); o; o = it.Next())
        o->CollectDefinitions(definitions);
}

void AppletModel::CollectOutputExpressions(SymScalarList& expressions)
{
    KRListIterator it(outputs);
    for (void* e = it.First(); e; e = it.Next())
    {
        UIElement* element = static_cast<UIElement*>(e);
        if (element->kind == ElementKind::Scalar)
        {
            if (auto* scalar = dynamic_cast<ScalarUIElement*>(element))
                expressions.Append(scalar->scalar);
        }
        else if (element->kind == ElementKind::Vector || element->kind == ElementKind::DragHandle)
        {
            if (auto* vector = dynamic_cast<VectorUIElement*>(element))
            {
                expressions.Append(vector->vector.GetX());
                expressions.Append(vector->vector.GetY());
            }
        }
        element->AppendExtraVariables(expressions);
    }
}

void AppletModel::SetFirstBounds(s_region region)
{
    firstBounds.left = region.left;
    firstBounds.right = region.right;
    firstBounds.top = region.top;
    firstBounds.bottom = region.bottom;
    firstBounds.set = region.set;
    automaticBounds = false;
}

void AppletModel::SetSecondBounds(s_region region)
{
    secondBounds.left = region.left;
    secondBounds.right = region.right;
    secondBounds.top = region.top;
    secondBounds.bottom = region.bottom;
    secondBounds.set = region.set;
    automaticBounds = false;
}

double AppletModel::BoundsAspectRatio(const s_region& region)
{
    // The non-finite kinds of a document's region carry only markers in their values.
    const double h = AppDouble(region.top - region.bottom);
    if (std::fabs(h) < 1e-8)
        return 1;
    const double ratio = std::fabs(AppDouble(region.right - region.left)) * (1 / h);
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}

int AppletModel::GetCanvasWidth() const
{
    if (automaticBounds)
        return canvasWidth;
    const double r = BoundsAspectRatio(secondBounds);
    if (r * canvasHeight > canvasWidth)
        return canvasWidth;
    return static_cast<int>(std::ceil(canvasHeight * r));
}

int AppletModel::GetCanvasHeight() const
{
    if (automaticBounds)
        return canvasHeight;
    const double r = BoundsAspectRatio(firstBounds);
    if (r * canvasHeight > canvasWidth)
        return static_cast<int>(std::ceil(canvasWidth / r));
    return canvasHeight;
}

AppletGeometryPoint* AppletModel::AddPoint(gobject* enginePoint)
{
    if (AppletGeometryObject* found = objects.FindByEngineObject(enginePoint))
        return dynamic_cast<AppletGeometryPoint*>(found);
    SymBasicGeomObj* symbolic = GetSymGeomObj(enginePoint);
    if (!symbolic)
        return nullptr;
    const SymPoint position = symbolic->GetPoint();
    auto* point = new SymScalarAppletGeometryPoint(position.GetX(), position.GetY());
    if (auto* visibility = dynamic_cast<ControlledVisibilityVertex*>(enginePoint); visibility && visibility->HasCondition())
    {
        point->condition = visibility->GetCondition();
        point->hasCondition = true;
    }
    objects.SetEngineObject(*point, enginePoint);
    objects.Add(point);
    return point;
}

AppletGeometryPoint* AppletModel::AddLabelledPoint(gobject* enginePoint, const std::wstring& label)
{
    AppletGeometryPoint* point = AddPoint(enginePoint);
    if (point)
    {
        point->labelText = label;
        point->showLabel = true;
    }
    return point;
}
