#include "document/fileformat/xml/XMLParserLibrary.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <mutex>

void StartXMLParserLibrary()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xercesc::XMLPlatformUtils::Initialize(); });
}
