#include "document/fileformat/xml/ktXMLHandler.h"

bool ktXMLHandler::ParseBool(const wxString& text)
{
    return text == L"1" || text == L"true" || text == L"t";
}
