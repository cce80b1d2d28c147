// The members of ktDoc for result delivery: the answers of the evaluation threads reach the
// document as events and complete ones are filed in its result table.

#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocVisitors.h"
#include "engine/facade/Corvane.h"

#include <wx/xrc/xmlres.h>

#include <limits>
#include <utility>

ktResultChangedEvent::ktResultChangedEvent(std::int32_t index, std::int32_t status, ktSerializedValue value)
    : wxCommandEvent(wxEVT_MENU, wxXmlResource::GetXRCID("DOC_RESULT_CHANGED")),
      index_(index),
      status_(status),
      value_(std::move(value))
{
}

ktResultChangedEvent::ktResultChangedEvent(const ktResultChangedEvent& other)
    : wxCommandEvent(other),
      index_(other.index_),
      status_(other.status_),
      value_(other.value_)
{
    value_.DeepCopy();
}

void ktResultChangedEvent::GetResult(ktResult& result) const
{
    result = ktResult();
    result.index = index_;
    result.status = status_;
    if (!value_.HasBuffer())
        return;
    result.currentValue = ktValue(value_);
    if (result.firstValue.IsEmpty())
        result.firstValue = result.currentValue;
}

ktDoc::BackgroundEvaluateHandler::BackgroundEvaluateHandler(ktDoc* document)
    : eventId_(wxXmlResource::GetXRCID("DOC_RESULT_CHANGED")),
      document_(document)
{
}

void ktDoc::BackgroundEvaluateHandler::Notify(int index, int status, ktSerializedValue value)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!document_)
        return;
    // Queued, not added: the queue takes the event over instead of cloning it, so no buffer is
    // ever reachable from two threads.
    auto* event = new ktResultChangedEvent(index, status, std::move(value));
    event->SetId(eventId_);
    wxQueueEvent(document_, event);
}

void ktDoc::BackgroundEvaluateHandler::Detach()
{
    std::lock_guard<std::mutex> hold(lock_);
    document_ = nullptr;
}

void ktDoc::OnResultChanged(wxCommandEvent& event)
{
    const auto* changed = dynamic_cast<const ktResultChangedEvent*>(&event);
    if (!changed)
        return;
    ktResult result;
    changed->GetResult(result);
    if (result.status == ktResultStatus::Complete)
    {
        if (resultTable_)
            resultTable_->Store(result.index, result.currentValue.Serialize());
        UpdatePlotAndTableResults();
    }
    // The result settings the selection list offers depend on the answers.
    SelectionChanged();
    UpdateAllViews();
}

void ktDoc::GetStoredResult(std::int32_t index, ktResult& result) const
{
    result = resultTable_ ? resultTable_->Lookup(index) : ktResult();
}

Corvane* ktDoc::ResultManager::Facade() const
{
    // Only a facade the document already has: naming a result never builds the engine.
    return document_ ? document_->engine_.get() : nullptr;
}

void ktDoc::ResultManager::MakeName(KRName& name, const KRName& requested, bool keep)
{
    name = KRName();
    Corvane* facade = Facade();
    if (!facade)
        return;
    if (requested.AsString().empty())
        name = facade->NewResultName();
    // A kept name already in use gains one more user instead of being renamed.
    else if (keep && facade->AddResultNameReference(requested))
        name = requested;
    else
        name = facade->MakeUniqueResultName(requested);
}

bool ktDoc::ResultManager::IsNameFree(const KRName& name)
{
    Corvane* facade = Facade();
    if (!facade || facade->IsVariableNameUsed(name))
        return false;
    facade->MakeUniqueResultName(name);
    return true;
}

void ktDoc::ResultManager::ReleaseName(const KRName& name)
{
    if (Corvane* facade = Facade())
        facade->ReleaseResultName(name);
}

int ktDoc::ResultManager::MaxWeight()
{
    return document_ ? ktDoc::GetMaxDiagramResultWeight() : std::numeric_limits<std::int32_t>::max();
}
