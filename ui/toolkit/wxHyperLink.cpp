#include "ui/toolkit/wxHyperLink.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sstream.h>
#include <wx/uri.h>
#include <wx/url.h>
#include <wx/utils.h>

#include <vector>

namespace
{
wxDesktopLauncher*& CurrentLauncher()
{
    static wxDesktopLauncher* launcher = nullptr;
    return launcher;
}

// The page a followed link's query names, relative to the help's root; empty when it could
// lead anywhere else: another protocol or archive, an absolute path, a step up, an escape
// left after unescaping, a control character.
wxString HelpPage(const wxString& helpRoot, const wxString& query)
{
    if (helpRoot.empty() || query.empty())
        return wxString();
    wxString page = query;
    if (page.StartsWith(helpRoot, &page) && page.empty())
        return wxString();
    if (page.StartsWith("/") || page.Contains(":") || page.Contains("\\") || page.Contains("%"))
        return wxString();
    for (wxUniChar c : page)
        if (c.GetValue() < 32 || c.GetValue() == 127)
            return wxString();
    // A "#" only as a page's anchor.
    const wxString path = page.BeforeFirst('#');
    for (const wxString& part : wxSplit(path, '/', '\0'))
        if (part == ".." || part == ".")
            return wxString();
    return page;
}

// The location with its "." and ".." steps folded, every "/" counting as a step's end whatever
// stands around it: the toolkit folds a ".." across a "#" the same way, so the page's anchor
// can climb too. Empty when a step climbs out of the root, or when a step ending in ".."
// remains, which the toolkit would fold as well. What is answered is opened as it is, so
// nothing is left for the toolkit to fold.
wxString FoldedInsideRoot(const wxString& root, const wxString& location)
{
    std::vector<wxString> steps;
    for (const wxString& step : wxSplit(location, '/', '\0'))
    {
        if (step == ".")
            continue;
        if (step == "..")
        {
            if (steps.empty())
                return wxString();
            steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    wxArrayString joined;
    for (const wxString& step : steps)
        joined.push_back(step);
    const wxString folded = wxJoin(joined, '/', '\0');
    if (!folded.StartsWith(root) || folded.Contains("../") || folded.EndsWith(".."))
        return wxString();
    return folded;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Launching

void wxDesktopLauncher::OpenInBrowser(const wxString& url)
{
    wxLaunchDefaultBrowser(url);
}

void wxDesktopLauncher::OpenWithDesktop(const wxString& address)
{
    const wxScopedCharBuffer utf8 = address.utf8_str();
    const char* argv[] = {"xdg-open", utf8.data(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC);
}

wxDesktopLauncher* SetDesktopLauncher(wxDesktopLauncher* launcher)
{
    wxDesktopLauncher* previous = CurrentLauncher();
    CurrentLauncher() = launcher;
    return previous;
}

wxDesktopLauncher& GetDesktopLauncher()
{
    static wxDesktopLauncher desktop;
    return CurrentLauncher() ? *CurrentLauncher() : desktop;
}

// ---------------------------------------------------------------------------------------------
// wxHyperLink

wxIMPLEMENT_DYNAMIC_CLASS(wxHyperLink, wxControl);

wxBEGIN_EVENT_TABLE(wxHyperLink, wxControl)
    EVT_LEFT_DOWN(wxHyperLink::OnClick)
    EVT_LEFT_DCLICK(wxHyperLink::OnClick)
    EVT_PAINT(wxHyperLink::OnPaint)
    EVT_ENTER_WINDOW(wxHyperLink::OnEnter)
    EVT_LEAVE_WINDOW(wxHyperLink::OnLeave)
wxEND_EVENT_TABLE()

wxHyperLink::wxHyperLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, label, pos, size, style, name);
}

bool wxHyperLink::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style, const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name))
        return false;
    SetLabel(label);
    url_.clear();
    visited_ = false;
    cursor_ = wxCursor(wxCURSOR_HAND);
    hoverColour_ = wxColour("RED");
    linkColour_ = wxColour("BLUE");
    visitedColour_ = wxColour("PURPLE");
    SetForegroundColour(linkColour_);
    wxFont font = GetFont();
    font.SetUnderlined(true);
    SetFont(font);
    backgroundColour_ = GetBackgroundColour();
    wxClientDC dc(this);
    dc.SetFont(font);
    dc.GetTextExtent(label, &bestWidth_, &bestHeight_);
    SetSize(bestWidth_, bestHeight_);
    return true;
}

void wxHyperLink::OnEnter(wxMouseEvent&)
{
    SetCursor(cursor_);
    SetForegroundColour(hoverColour_);
    Refresh();
}

void wxHyperLink::OnLeave(wxMouseEvent&)
{
    SetCursor(wxNullCursor);
    SetForegroundColour(visited_ ? visitedColour_ : linkColour_);
    Refresh();
}

void wxHyperLink::OnClick(wxMouseEvent&)
{
    visited_ = true;
    SetForegroundColour(visitedColour_);
    SetBackgroundColour(backgroundColour_);
    Refresh();
    OpenURL(url_.empty() ? GetLabel() : url_);
}

void wxHyperLink::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(GetLabel(), 0, 0);
}

void wxHyperLink::OpenURL(const wxString& address)
{
    // Addresses come from help and gallery pages: they reach the desktop as one argument
    // each, never as part of a command.
    if (address.StartsWith("http://") || address.StartsWith("ftp://"))
        GetDesktopLauncher().OpenInBrowser(address);
    else if (address.StartsWith("mailto:"))
        GetDesktopLauncher().OpenWithDesktop(address);
}

// ---------------------------------------------------------------------------------------------
// wxHyperlinkFSHandler

bool wxHyperlinkFSHandler::CanOpen(const wxString& location)
{
    if (GetProtocol(location) != "http")
        return false;
    wxString rest = location;
    if (rest.Contains("#"))
        rest = rest.BeforeLast('#');
    rest = rest.AfterFirst(':');
    if (!rest.StartsWith("//"))
        rest = (rest.StartsWith("/") ? "/" : "//") + rest;
    if (rest.find('/', 2) == wxString::npos)
        rest += "/";
    wxURL url("http:" + rest);
    return url.GetError() == wxURL_NOERR;
}

wxFSFile* wxHyperlinkFSHandler::OpenFile(wxFileSystem&, const wxString& location)
{
    const wxURI uri(location);
    wxURL url(uri);
    if (url.GetError() != wxURL_NOERR)
        return nullptr;
    const wxString address = url.BuildURI();
    GetDesktopLauncher().OpenInBrowser(address);
    if (uri.HasQuery())
    {
        const wxString page = HelpPage(helpRoot_, wxURI::Unescape(uri.GetQuery()));
        // The whole location is checked once joined: the page's own check cannot see how the
        // toolkit will read the root and the page together.
        const wxString location = page.empty() ? wxString() : FoldedInsideRoot(helpRoot_, helpRoot_ + page);
        if (!location.empty())
        {
            wxFileSystem help;
            return help.OpenFile(location, wxFS_READ);
        }
    }
    // The address is the page's text, never its markup.
    wxString shown = address;
    shown.Replace("&", "&amp;");
    shown.Replace("<", "&lt;");
    shown.Replace(">", "&gt;");
    const wxString note = "<p>" + shown + " " + _("was opened in your default browser") + "</p>";
    return new wxFSFile(new wxStringInputStream(note), wxString(), "text/html", wxString(), wxDateTime::Now());
}
