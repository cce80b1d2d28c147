#include "ui/rendering/ktEnvelopeBufferSet.h"

#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/ktZoomChange.h"

#include <utility>
#include <vector>

std::shared_ptr<ktEnvelopeBufferSet> ktEnvelopeBufferSet::Create(ktZoom* zoom)
{
    std::shared_ptr<ktEnvelopeBufferSet> set(new ktEnvelopeBufferSet(zoom));
    set->zoomListener_ = std::make_shared<ZoomHandler>(set);
    set->envelopeListener_ = std::make_shared<EnvelopeItemHandler>(set);
    if (zoom)
        zoom->AddHandler(set->zoomListener_);
    return set;
}

std::shared_ptr<ktImageBuffer> ktEnvelopeBufferSet::Find(const std::weak_ptr<ktItem>& envelope) const
{
    const auto found = buffers_.find(envelope);
    return found == buffers_.end() ? nullptr : found->second;
}

void ktEnvelopeBufferSet::Store(std::shared_ptr<ktImageBuffer> buffer, const std::weak_ptr<ktItem>& envelope)
{
    if (const auto item = std::dynamic_pointer_cast<ktEnvelope>(envelope.lock()))
        item->AddListener(envelopeListener_);
    buffers_.erase(envelope);
    buffers_.emplace(envelope, std::move(buffer));
}

void ktEnvelopeBufferSet::Drop(const std::weak_ptr<ktItem>& envelope)
{
    buffers_.erase(envelope);
}

bool ktEnvelopeBufferSet::DropDependents(const std::weak_ptr<ktItem>& item)
{
    // Collected first and dropped after the walk, so the walk never meets a removed entry.
    std::vector<std::weak_ptr<ktItem>> dependents;
    for (const auto& [key, buffer] : buffers_)
    {
        const auto envelope = std::dynamic_pointer_cast<ktEnvelope>(key.lock());
        if (envelope && envelope->HasTracedItem(item))
            dependents.push_back(key);
    }
    for (const std::weak_ptr<ktItem>& key : dependents)
        Drop(key);
    return !dependents.empty();
}

void ktEnvelopeBufferSet::ZoomHandler::OnZoomChanged(int flags)
{
    if (const auto set = set_.lock(); set && (flags & (zoom_change::Zoom | zoom_change::ModelScale)) != 0)
        set->Clear();
}

void ktEnvelopeBufferSet::EnvelopeItemHandler::OnEnvelopeChanged(const std::weak_ptr<ktItem>& envelope)
{
    if (const auto set = set_.lock())
        set->Drop(envelope);
}
