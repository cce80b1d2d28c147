#pragma once

// What the frame's "FILE_LOAD_FIGURE_FROM_ORBEX" runs: the figure browser on the online figure
// service, which opens the chosen figure as a new document of its own. The browser belongs to
// the gallery above the frame, which registers it at start-up; tests register a double. With
// none registered the command is shown disabled, and reached anyway it tells the user it is
// not available.

class ktFigureServiceBrowser
{
public:
    virtual ~ktFigureServiceBrowser() = default;
    // Runs the browser modally without a view.
    virtual void Run() = 0;
};

// Null unregisters; the caller keeps the browser alive while it is registered.
void RegisterFigureServiceBrowser(ktFigureServiceBrowser* browser);
// The registered browser, or null.
ktFigureServiceBrowser* GetFigureServiceBrowser();
