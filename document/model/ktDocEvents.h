#pragma once

// The events the document queues on its first view: the figure was moved by a
// transformation, and the variables or functions changed. Both go through the main thread's
// event queue, so the view handles them after the engine call that caused them returned.

#include "document/evaluation/ktResult.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericTransform.h"

#include <wx/event.h>

// What the view needs to keep the figure in place on the screen after the engine moved it.
struct ktDocTransformRecord
{
    // The factor by which lengths changed: sqrt|det| of the linear part, 0 when singular.
    KRReal scaleFactor;
    // The image of the origin.
    s_vector translation;
    transform figureTransform;
};

// The transform event. It owns its record, so a record whose event no view handles is still
// freed.
class ktDocTransformEvent : public wxCommandEvent
{
public:
    ktDocTransformEvent(wxEventType type, const ktDocTransformRecord& record);
    wxEvent* Clone() const override { return new ktDocTransformEvent(*this); }
    const ktDocTransformRecord& GetRecord() const { return record_; }

private:
    ktDocTransformRecord record_;
};

wxDECLARE_EVENT(ktEVT_GEOMETRY_TRANSFORMED, ktDocTransformEvent);
// The event's integer is the kind: 1 variables, 2 functions.
wxDECLARE_EVENT(ktEVT_VARIABLES_CHANGED, wxCommandEvent);

// A background job's answer on its way to the main thread. A menu-command event whose id is
// that of "DOC_RESULT_CHANGED", so the document's event table routes it. Its buffers are
// private to the event: a copy takes copies of them, because their counts are not atomic.
class ktResultChangedEvent : public wxCommandEvent
{
public:
    ktResultChangedEvent(std::int32_t index, std::int32_t status, ktSerializedValue value);
    ktResultChangedEvent(const ktResultChangedEvent& other);
    ktResultChangedEvent& operator=(const ktResultChangedEvent&) = delete;
    wxEvent* Clone() const override { return new ktResultChangedEvent(*this); }

    // Index and status; a carried value becomes the current value, and the first one too.
    void GetResult(ktResult& result) const;
    std::int32_t GetIndex() const { return index_; }
    std::int32_t GetStatus() const { return status_; }

private:
    std::int32_t index_;
    std::int32_t status_;
    ktSerializedValue value_;
};
