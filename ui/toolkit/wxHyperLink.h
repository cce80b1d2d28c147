#pragma once

// Links to web pages and mail. wxHyperLink shows its label underlined, red under the mouse,
// purple once visited, and on a click hands its address (its label when it has none) to the
// desktop: http and ftp addresses to the default browser, mailto addresses to the desktop's
// opener, never through a command string; any other address (https included) does nothing.
// wxHyperlinkFSHandler serves "http" locations in the program's HTML windows (the help): a
// followed web link opens the browser, and the window shows a note, or the help page the
// link's query names. A query is only ever opened inside the help's own folder or archive.

#include <wx/control.h>
#include <wx/filesys.h>

class wxMouseEvent;
class wxPaintEvent;

// How addresses leave the program. Tests replace it with one that records them.
class wxDesktopLauncher
{
public:
    virtual ~wxDesktopLauncher() = default;
    // The address in the user's default browser.
    virtual void OpenInBrowser(const wxString& url);
    // The address given, as its one argument, to the desktop's opener, which starts the
    // program the desktop registers for it; the opener is not waited for.
    virtual void OpenWithDesktop(const wxString& address);
};

// The launcher in use; null restores the desktop's. The previous one is returned (not owned).
wxDesktopLauncher* SetDesktopLauncher(wxDesktopLauncher* launcher);
wxDesktopLauncher& GetDesktopLauncher();

class wxHyperLink : public wxControl
{
public:
    wxHyperLink() = default;
    wxHyperLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "hyperlink");
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "hyperlink");

    const wxString& GetURL() const { return url_; }
    void SetURL(const wxString& url) { url_ = url; }
    bool IsVisited() const { return visited_; }

    void OnClick(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    // http:// and ftp:// addresses to the browser, mailto: to the desktop's opener.
    static void OpenURL(const wxString& address);

protected:
    wxSize DoGetBestSize() const override { return wxSize(bestWidth_, bestHeight_); }

private:
    wxString url_;
    bool visited_ = false;
    wxCursor cursor_;
    wxColour hoverColour_;
    wxColour linkColour_;
    wxColour visitedColour_;
    wxColour backgroundColour_;
    int bestWidth_ = 0;
    int bestHeight_ = 0;

    wxDECLARE_DYNAMIC_CLASS(wxHyperLink);
    wxDECLARE_EVENT_TABLE();
};

class wxHyperlinkFSHandler : public wxFileSystemHandler
{
public:
    // helpRoot: the location of the help's own folder or archive ("/.../help.zip#zip:" or a
    // folder with its separator); queries naming pages outside it are refused. Empty refuses
    // every query.
    explicit wxHyperlinkFSHandler(const wxString& helpRoot = wxString()) : helpRoot_(helpRoot) {}

    bool CanOpen(const wxString& location) override;
    wxFSFile* OpenFile(wxFileSystem& fs, const wxString& location) override;

private:
    wxString helpRoot_;
};
