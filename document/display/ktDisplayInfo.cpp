#include "document/display/ktDisplayInfo.h"

#include "engine/core/Registration.h"

#include <wx/gdicmn.h>

void RegisterDisplayInfo(ktDisplayInfo* info)
{
    Registration<ktDisplayInfo>::Set(info);
}

int GetDisplayDepth()
{
    if (const ktDisplayInfo* info = Registration<ktDisplayInfo>::Get())
        return info->Depth();
    return wxDisplayDepth();
}
