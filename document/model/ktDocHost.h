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

    // The frame's notebook of document pages, one page per open document view in the order
    // the documents were opened. The page at the index shows the image of the notebook's
    // image list at that index; an index out of range is ignored. A host without such a
    // notebook ignores both.
    virtual void SetNotebookPageImage(int /*page*/, int /*image*/) {}
    // Brings the page at the index to the front; an index out of range is ignored.
    virtual void SelectNotebookPage(int /*page*/) {}
    // Shows the angle mode (0 radians, 1 degrees) in the frame's angle-mode control after the
    // program's default mode changed; a host without such a control ignores it.
    virtual void SyncAngleModeChoice(int /*mode*/) {}
};

// Null unregisters; the caller keeps the host alive while it is registered.
void RegisterDocHost(ktDocHost* host);
// Null while none is registered.
ktDocHost* GetDocHost();
