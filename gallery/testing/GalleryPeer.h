#pragma once

// The online figure service as the gallery's tests meet it: a peer on 127.0.0.1 (an ephemeral
// port) that records every request and answers each path, query included, with the reply
// scripted for it, "404 Not Found" otherwise; the same over HTTPS through the loopback TLS
// server with its test-time certificate authority. And the user's side of the retry
// question: a modal runner that answers the dialogs in turn and keeps what they said.

#include "app/testing/LoopbackTlsServer.h"
#include "ui/testing/LocalHttpServer.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/string.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class GalleryPeer
{
public:
    GalleryPeer();
    GalleryPeer(const GalleryPeer&) = delete;
    GalleryPeer& operator=(const GalleryPeer&) = delete;

    // The raw reply to the path (with its query).
    void Answer(const std::string& path, const std::string& rawReply);
    // A 200 reply of the text as XML.
    void AnswerXml(const std::string& path, const std::string& xml);

    std::string BaseUrl() const;
    std::vector<LocalHttpRequest> Requests() const { return server_.Requests(); }
    // Connections accepted, requests or not (a connection check sends none).
    int Connections() const { return server_.Connections(); }
    LocalHttpServer& Server() { return server_; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    LocalHttpServer server_;
};

// A raw reply: the status, "Content-Type: text/xml" and the body with its length.
std::string XmlReply(const std::string& body, const std::string& status = "200 OK");

// Points the online figure service's setting at the address (empty: no service).
void SetGalleryServiceUrl(const std::string& baseUrl);

// Answers each modal dialog with the next answer (the first button's id when none is left)
// without a modal loop, and records each one's title and message (a ktCustomDialog's text).
class ScriptedDialogAnswers : public ktModalRunner
{
public:
    explicit ScriptedDialogAnswers(std::vector<int> answers = {});
    ~ScriptedDialogAnswers() override;
    ScriptedDialogAnswers(const ScriptedDialogAnswers&) = delete;
    ScriptedDialogAnswers& operator=(const ScriptedDialogAnswers&) = delete;

    int Run(wxDialog& dialog) override;
    // The first dialog is also shown and kept as a picture of that name in the folder
    // PLIMSY_SCREENSHOT_DIR names (nothing when it names none).
    void KeepPicture(const wxString& name) { picture_ = name; }

    struct Shown
    {
        wxString title;
        wxString message;
        // The labels of the dialog's buttons by id.
        std::map<int, wxString> buttons;
    };
    const std::vector<Shown>& Dialogs() const { return shown_; }

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
    std::vector<Shown> shown_;
    wxString picture_;
    ktModalRunner* previous_;
};
