#include "ui/toolkit/wxConfigEx.h"

wxConfigEx::wxConfigEx(const wxString& appName, const wxString& vendorName, const wxString& localFilename,
                       const wxString& globalFilename, long style)
    : wxFileConfig(appName, vendorName, localFilename, globalFilename, style | wxCONFIG_USE_LOCAL_FILE)
{
}
