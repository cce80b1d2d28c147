#pragma once

// The events the document queues on its first view: the figure was moved by a
// transformation, and the variables or functions changed. Both go through the main thread's
// event queue, so the view handles them after the engine call that caused them returned.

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

wxDECLARE_EVENT(ktEVT_DOC_TRANSFORM, ktDocTransformEvent);
// The event's integer is the kind: 1 variables, 2 functions.
wxDECLARE_EVENT(ktEVT_DOC_VARIABLES_CHANGED, wxCommandEvent);
