#include "document/items/ktDirection.h"

#include <wx/translation.h>

wxString ktDirection::DirectionName() const
{
    return slope ? wxGetTranslation("slope") : wxGetTranslation("direction");
}
