#include "document/fileformat/xml/XMLChString.h"

#include "document/fileformat/xml/XMLStrings.h"

#include <algorithm>

XMLChString::XMLChString(const XMLCh* text) : wxString(WxStringFromXMLCh(text)) {}

XMLChString& XMLChString::operator=(const XMLChString& other)
{
    if (this != &other)
    {
        wxString::operator=(other);
        units_.reset();
    }
    return *this;
}

const XMLCh* XMLChString::GetXMLCh()
{
    if (!units_)
    {
        const std::u16string utf16 = UTF16FromWide(ToStdWstring());
        units_ = std::make_unique<XMLCh[]>(utf16.size() + 1);
        std::copy(utf16.begin(), utf16.end(), units_.get());
        units_[utf16.size()] = 0;
    }
    return units_.get();
}
