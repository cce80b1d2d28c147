#include "app/shell/ktFigureServiceBrowser.h"

namespace
{
ktFigureServiceBrowser* registeredServiceBrowser = nullptr;
}

void RegisterFigureServiceBrowser(ktFigureServiceBrowser* browser)
{
    registeredServiceBrowser = browser;
}

ktFigureServiceBrowser* GetFigureServiceBrowser()
{
    return registeredServiceBrowser;
}
