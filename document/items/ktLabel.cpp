#include "document/items/ktLabel.h"

#include "engine/solver/GraphObject.h"

KRGObject ktLabel::GetLabelledObject() const
{
    const std::shared_ptr<ktItem> labelled = GetParent(0).lock();
    return labelled ? labelled->GetEngineObject() : KRGObject();
}

wxString ktLabel::GetLabelText() const
{
    const KRGObject object = GetLabelledObject();
    return object ? wxString(object->name_text()) : wxString();
}
