// The members of ktDoc that make the engine facade and its mechanics system, and the
// engine's callbacks into the document.

#include "document/model/ktDoc.h"

#include "document/items/ktItem.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemRemover.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/docview.h>

wxDEFINE_EVENT(ktEVT_GEOMETRY_TRANSFORMED, ktDocTransformEvent);
wxDEFINE_EVENT(ktEVT_VARIABLES_CHANGED, wxCommandEvent);

ktDocTransformEvent::ktDocTransformEvent(wxEventType type, const ktDocTransformRecord& record)
    : wxCommandEvent(type, wxID_ANY), record_(record)
{
}

void ktDoc::GetEngineVariables(VariableArray& variables)
{
    if (Corvane* engine = GetEngine())
        engine->GetVariables(variables);
}

void ktDoc::GetEngineFunctions(FunctionArray& functions)
{
    if (Corvane* engine = GetEngine())
        engine->GetFunctions(functions);
}

KRGObject GetItemEngineObject(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    return held ? held->GetEngineObject() : KRGObject();
}

Corvane* ktDoc::GetEngine()
{
    if (engine_)
        return engine_.get();
    try
    {
        engine_ = std::make_unique<Corvane>();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    engine_->SetVariableChangeHandler(std::make_unique<VariableChangeHandler>(this));
    engine_->Solver().set_transform_handler(std::make_unique<TransformEventHandler>(this));
    engine_->SetObjectCreationHandler(std::make_unique<ObjectCreationHandler>(this));
    // The mechanics outputs read the system; it lives exactly as long as its facade.
    mechanics_ = std::make_unique<MechanicsSystem>(*engine_);
    return engine_.get();
}

void ktDoc::DeleteEngine()
{
    // The member is cleared before the objects go, so nothing reached from their destructors
    // finds a half-destroyed engine.
    std::unique_ptr<MechanicsSystem> mechanics = std::move(mechanics_);
    std::unique_ptr<Corvane> engine = std::move(engine_);
    mechanics.reset();
    engine.reset();
}

MechanicsSystem* ktDoc::GetMechanicsSystem()
{
    return mechanics_.get();
}

std::shared_ptr<ktDoc::ItemLookup> ktDoc::CreateItemLookup()
{
    return std::make_shared<ItemLookup>(this);
}

std::weak_ptr<ktItem> ktDoc::FindItemForObject(const KRGObject& object, bool askManagers)
{
    std::weak_ptr<ktItem> found;
    if (itemSet_)
        found = itemSet_->FindItemForObject(object);
    if (!found.expired() || !askManagers)
        return found;
    for (const auto& manager : managers_)
    {
        found = manager->FindItemForObject(*this, object);
        if (!found.expired())
            break;
    }
    return found;
}

void ktDoc::notify(const KRGObject& object)
{
    if (mechanics_ && object && !object->is_mechanics())
        mechanics_->RemoveObject(object.Get(), nullptr);
    RemoveItemOfObject(object);
}

void ktDoc::RemoveItemOfObject(const KRGObject& object)
{
    if (const std::shared_ptr<ktDocItemRemover> remover = GetItemRemover())
        remover->OnObjectRemoved(object);
}

std::shared_ptr<ktDocItemRemover> ktDoc::GetItemRemover()
{
    if (auto remover = itemRemover_.lock())
        return remover;
    auto remover = std::make_shared<ktDocItemRemover>(this);
    itemRemover_ = remover;
    return remover;
}

void ktDoc::VariableChangeHandler::changed(int kind)
{
    if (!document_)
        return;
    // The containers only read the engine here, so this never leads to a second hand-over.
    document_->GetFunctionContainer().Refresh();
    document_->GetVariableContainer().Refresh();
    document_->FollowVariablesWithBoxes();
    document_->UpdateVariableBasedMeasurements();
    document_->InvalidateAfterVariableChange();
    if (wxView* view = document_->GetFirstView())
    {
        auto* event = new wxCommandEvent(ktEVT_VARIABLES_CHANGED, wxID_ANY);
        event->SetEventObject(document_);
        event->SetInt(kind);
        wxQueueEvent(view, event);
    }
}

void ktDoc::TransformEventHandler::figure_transformed(const transform& t)
{
    if (!document_)
        return;
    wxView* view = document_->GetFirstView();
    if (!view)
        return;
    ktDocTransformRecord record;
    record.figureTransform = t;
    record.figureTransform.update_cache();
    record.scaleFactor = record.figureTransform.scale_factor();
    const s_point origin = record.figureTransform.apply_to_point(s_point(0, 0));
    record.translation = s_vector(origin.x, origin.y);
    auto* event = new ktDocTransformEvent(ktEVT_GEOMETRY_TRANSFORMED, record);
    event->SetId(-1);
    event->SetEventObject(document_);
    wxQueueEvent(view, event);
}

void ktDoc::ObjectCreationHandler::notify(const KRGObject& object)
{
    if (document_)
        document_->notify(object);
}

void ktDoc::ObjectCreationHandler::created(const KRGObject& object, const KRGObject&)
{
    if (!document_ || !object)
        return;
    std::shared_ptr<ktItem> item;
    switch (object->type_code())
    {
    case graph_type::gpoint:
        item = document_->AddPointItem(object);
        break;
    case graph_type::gsegment:
        item = document_->AddLineSegmentItem(object, {});
        break;
    default:
        break;
    }
    if (item && collectCreatedItems)
        createdItems.push_back(item);
}

std::weak_ptr<ktItem> ktDoc::ItemLookup::FindItem(const gobject* object) const
{
    if (!document_ || !object)
        return {};
    return document_->FindItemForObject(KRGObject(const_cast<gobject*>(object)), true);
}
