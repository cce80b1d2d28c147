#include "gallery/testing/GalleryPeer.h"

#include "gallery/store/ktRepositoryHTTPConnection.h"
#include "ui/testing/Screenshots.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ktCustomDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dialog.h>

#include <cstdlib>

GalleryPeer::GalleryPeer()
    : server_([this](const LocalHttpRequest& request) {
          std::lock_guard<std::mutex> lock(mutex_);
          const auto found = replies_.find(request.path);
          return found == replies_.end() ? LocalHttpServer::Reply("none", "404 Not Found") : found->second;
      })
{
}

void GalleryPeer::Answer(const std::string& path, const std::string& rawReply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = rawReply;
}

void GalleryPeer::AnswerXml(const std::string& path, const std::string& xml)
{
    Answer(path, XmlReply(xml));
}

std::string GalleryPeer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(server_.Port());
}

std::string XmlReply(const std::string& body, const std::string& status)
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

void SetGalleryServiceUrl(const std::string& baseUrl)
{
    GetConfig(true)->Write(ktRepositoryHTTPConnection::kServiceBaseUrlKey, wxString::FromUTF8(baseUrl));
}

ScriptedDialogAnswers::ScriptedDialogAnswers(std::vector<int> answers)
    : answers_(std::move(answers)), previous_(SetModalRunner(this))
{
}

ScriptedDialogAnswers::~ScriptedDialogAnswers()
{
    SetModalRunner(previous_);
}

int ScriptedDialogAnswers::Run(wxDialog& dialog)
{
    Shown shown;
    shown.title = dialog.GetTitle();
    if (auto* custom = dynamic_cast<ktCustomDialog*>(&dialog))
        shown.message = custom->GetMessage();
    int first = wxID_ANY;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
        {
            shown.buttons[button->GetId()] = button->GetLabel();
            if (first == wxID_ANY)
                first = button->GetId();
        }
    const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR");
    if (shown_.empty() && !picture_.empty() && folder && *folder)
    {
        dialog.Show();
        for (int k = 0; k < 100 && !dialog.IsShownOnScreen(); ++k)
            wxTheApp->Yield(true);
        const wxImage picture = ScreenPictureOf(dialog);
        if (picture.IsOk())
            KeepScreenshot(picture, picture_);
        dialog.Hide();
    }
    shown_.push_back(shown);
    return next_ < answers_.size() ? answers_[next_++] : first;
}
