#pragma once

// What the document needs of the main frame. The document never reaches for a frame itself:
// the application shell registers the real host at start-up, tests register a double. With
// none registered, the document runs headless (scripts, the regression runner): its undo
// history works as ever and no menu is touched.

class wxMenu;

class ktDocHost
{
public:
    virtual ~ktDocHost() = default;
    // The menu of the frame's menu bar that holds the Undo command (wxID_UNDO), which the
    // command processor keeps labelled; null when the frame has no menu bar or no such item.
    virtual wxMenu* GetUndoMenu() = 0;
};

// Null unregisters; the caller keeps the host alive while it is registered.
void RegisterDocHost(ktDocHost* host);
// Null while none is registered.
ktDocHost* GetDocHost();
