#include "app/shell/ktFrame.h"

#include "app/shell/ktApp.h"
#include "app/shell/ktSocketRequestServer.h"

#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/socket.h>

wxBEGIN_EVENT_TABLE(ktFrame, wxFrame)
    EVT_SOCKET(ktSocketRequestServer::kListenerId, ktFrame::OnServerSocket)
    EVT_SOCKET(ktSocketRequestServer::kConnectionId, ktFrame::OnConnectionSocket)
wxEND_EVENT_TABLE()

ktFrame::ktFrame(const wxString& title, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER)
{
    // Without the layout the frame goes on without menus; the failed load has been logged.
    wxLogNull quiet;
    if (wxMenuBar* bar = wxXmlResourceEx::Get()->LoadMenuBar(this, "kt_main_menubar"))
        SetMenuBar(bar);
}

ktFrame::~ktFrame()
{
    // Its sockets stop sending events to the frame before the frame goes.
    requestServer_.reset();
    if (mainFrame == this)
        mainFrame = nullptr;
}

void ktFrame::SetRequestServer(std::unique_ptr<ktSocketRequestServer> server)
{
    requestServer_ = std::move(server);
}

void ktFrame::OnServerSocket(wxSocketEvent&)
{
    if (requestServer_)
        requestServer_->OnConnection();
}

void ktFrame::OnConnectionSocket(wxSocketEvent& event)
{
    if (requestServer_)
        requestServer_->OnSocketEvent(event);
}
