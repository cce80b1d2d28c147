#include "document/items/ktEnvelope.h"

#include <algorithm>
#include <utility>

namespace
{
// Equal kinds and equal values; the KRReal != reads the values only, so an infinity would
// equal its finite marker.
bool Differs(const KRReal& a, const KRReal& b)
{
    return !(a == b);
}

std::wstring TextOf(SymScalar variable)
{
    return variable.AsString(15);
}
} // namespace

ktEnvelope::ktEnvelope(const SymScalar& variable, const KRReal& start, const KRReal& end, const KRReal& stepCount,
                       std::vector<std::weak_ptr<ktItem>> tracedItems, KRGObject object)
    : variable_(variable), start_(start), end_(end), stepCount_(stepCount), tracedItems_(std::move(tracedItems))
{
    engineObject = std::move(object);
}

bool ktEnvelope::IsVisible(const ItemLookup& lookup, bool ignoreHidden) const
{
    return ktItem::IsVisible(lookup, ignoreHidden) && shown;
}

void ktEnvelope::GetTraceParameters(SymScalar& variable, KRReal& start, KRReal& end, KRReal& stepCount) const
{
    variable = variable_;
    start = start_;
    end = end_;
    stepCount = stepCount_;
}

bool ktEnvelope::SetTraceParameters(const SymScalar& variable, const KRReal& start, const KRReal& end,
                                    const KRReal& stepCount)
{
    const bool changed = TextOf(variable) != TextOf(variable_) || Differs(start, start_) || Differs(end, end_) ||
                         Differs(stepCount, stepCount_);
    variable_ = variable;
    start_ = start;
    end_ = end;
    stepCount_ = stepCount;
    return changed;
}

KRReal ktEnvelope::GetStepSize() const
{
    const KRReal range = end_ - start_;
    if (stepCount_ == KRReal(1.0))
        return range + KRReal(1.0);
    return range * (stepCount_ - KRReal(1.0)).Reciprocal();
}

bool ktEnvelope::HasTracedItem(const std::weak_ptr<ktItem>& item) const
{
    const std::shared_ptr<ktItem> wanted = item.lock();
    if (!wanted)
        return false;
    return std::any_of(tracedItems_.begin(), tracedItems_.end(),
                       [&](const std::weak_ptr<ktItem>& traced) { return traced.lock() == wanted; });
}

void ktEnvelope::AddListener(const std::weak_ptr<ktEnvelopeItemListener>& listener)
{
    std::stable_sort(listeners_.begin(), listeners_.end(),
                     [](const auto& a, const auto& b) { return a.owner_before(b); });
    const auto firstLive = std::find_if(listeners_.begin(), listeners_.end(),
                                        [](const auto& handle) { return !handle.expired(); });
    listeners_.erase(listeners_.begin(), firstLive);
    if (!listener.expired())
        listeners_.push_back(listener);
}

void ktEnvelope::NotifyListeners(const std::weak_ptr<ktItem>& envelope) const
{
    // A listener may add listeners while it is told; the copy keeps the walk valid.
    const auto listeners = listeners_;
    for (const auto& handle : listeners)
        if (const auto listener = handle.lock())
            listener->OnEnvelopeChanged(envelope);
}
