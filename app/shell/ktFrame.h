#pragma once

#include <wx/frame.h>

#include <memory>

class ktSocketRequestServer;
class wxSocketEvent;

// The program's main frame.
class ktFrame : public wxFrame
{
public:
    // Takes its menu bar from the layouts, when they hold one.
    ktFrame(const wxString& title, const wxSize& size);
    // The main frame pointer never outlives the frame.
    ~ktFrame() override;

    // The request server the frame hosts: none unless a starter sets one (the program never
    // does). The server's events must be aimed at this frame; the frame owns it from here on
    // and deletes the previous one.
    void SetRequestServer(std::unique_ptr<ktSocketRequestServer> server);
    ktSocketRequestServer* GetRequestServer() const { return requestServer_.get(); }

private:
    // The socket events of the request server, forwarded when there is one.
    void OnServerSocket(wxSocketEvent& event);
    void OnConnectionSocket(wxSocketEvent& event);

    std::unique_ptr<ktSocketRequestServer> requestServer_;

    wxDECLARE_EVENT_TABLE();
};
