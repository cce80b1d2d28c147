#pragma once

// The envelope of a family of curves: the traced items drawn once per value of one variable
// of the figure as it runs from a start to an end value in a number of steps.
//
// The item keeps only the trace: the variable, the three numbers, the traced items (weak
// handles: a traced item that goes is skipped) and its engine object, a placeholder. The
// drawing of the family is costly and is cached outside the document, by whoever draws it;
// those caches register as listeners and are told when the traces they hold are stale. The
// item holds its listeners weakly, so a cache that goes needs no unregistering: it is skipped
// when the item tells its listeners, and dropped when it reaches the head of the list.
//
// The numbers come from users and document files and may be infinite or indeterminate; they
// travel through KRReal arithmetic and never throw. Main thread only.

#include "document/items/ktItemRow.h"
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

#include <memory>
#include <vector>

// Told that an envelope's traces must be drawn again.
class ktEnvelopeItemListener
{
public:
    virtual void OnEnvelopeChanged(const std::weak_ptr<ktItem>& envelope) = 0;

protected:
    ~ktEnvelopeItemListener() = default;
};

class ktEnvelope : public ktSelectedFlag<ktOnEngineObject<ktItem>>
{
public:
    // An empty trace: no variable, 0 to 0 in 0 steps, nothing traced.
    ktEnvelope() = default;
    ktEnvelope(const SymScalar& variable, const KRReal& start, const KRReal& end, const KRReal& stepCount,
               std::vector<std::weak_ptr<ktItem>> tracedItems, KRGObject object);
    KT_ITEM_ROW_MEMBERS

    // Only while shown, and then as any item is.
    bool IsVisible(const ItemLookup& lookup, bool ignoreHidden) const override;

    void GetTraceParameters(SymScalar& variable, KRReal& start, KRReal& end, KRReal& stepCount) const;
    // Stores the four; true when the variable's text or any number differs from before (an
    // infinite value differs from a finite one of the same marker).
    bool SetTraceParameters(const SymScalar& variable, const KRReal& start, const KRReal& end,
                            const KRReal& stepCount);
    // The variable's increment from one traced value to the next. With one step the only value
    // is the start, and the increment is made larger than the whole range so that a drawing
    // loop stops after it.
    KRReal GetStepSize() const;

    const std::vector<std::weak_ptr<ktItem>>& GetTracedItems() const { return tracedItems_; }
    // Whether the item is one of the traced items; never for a gone item.
    bool HasTracedItem(const std::weak_ptr<ktItem>& item) const;

    // Appends the listener while it lives. Gone listeners at the head of the list are dropped
    // first, after the list is put in owner order.
    void AddListener(const std::weak_ptr<ktEnvelopeItemListener>& listener);
    // Each live listener in list order, with the handle.
    void NotifyListeners(const std::weak_ptr<ktItem>& envelope) const;
    std::size_t GetListenerCount() const { return listeners_.size(); }

    // Cleared by the view while a drag runs for envelopes that hide during drags.
    bool shown = true;

private:
    SymScalar variable_;
    KRReal start_{0.0};
    KRReal end_{0.0};
    KRReal stepCount_{0.0};
    std::vector<std::weak_ptr<ktItem>> tracedItems_;
    std::vector<std::weak_ptr<ktEnvelopeItemListener>> listeners_;
};
