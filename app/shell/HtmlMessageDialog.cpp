#include "app/shell/HtmlMessageDialog.h"

#include "app/shell/ktHttpClient.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/ktCustomDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

int ShowHtmlMessage(wxWindow* parent, const wxString& title, const wxString& html, const wxString& first,
                    const wxString& second, bool cancel)
{
    constexpr int kWidth = 420;
    ktCustomDialog dialog(parent, title, html, first, second, cancel, true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxHtmlWindow(&dialog, wxID_ANY, wxDefaultPosition, wxSize(kWidth, 180), wxHW_SCROLLBAR_AUTO);
    text->SetPage(html);
    // As tall as the message, within reason: the question at its end must not hide below a
    // scroll bar.
    if (wxHtmlContainerCell* content = text->GetInternalRepresentation())
    {
        content->Layout(kWidth);
        text->SetMinSize(wxSize(kWidth, std::clamp(content->GetHeight() + 16, 120, 480)));
    }
    text->Bind(wxEVT_HTML_LINK_CLICKED, [](wxHtmlLinkEvent& event) {
        const wxString href = event.GetLinkInfo().GetHref();
        std::string scheme, host;
        if (ktHttpClient::SplitAddress(href.utf8_string(), scheme, host) && scheme == "https")
            wxLaunchDefaultBrowser(href);
    });
    sizer->Add(text, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    const auto addButton = [&](int id, const wxString& label) {
        auto* button = new wxButton(&dialog, id, label);
        button->Bind(wxEVT_BUTTON, [&dialog, id](wxCommandEvent&) { dialog.EndModal(id); });
        buttons->Add(button, 0, wxLEFT, 8);
        return button;
    };
    addButton(kHtmlMessageFirstButton, first)->SetDefault();
    int escape = kHtmlMessageFirstButton;
    if (!second.empty())
    {
        addButton(kHtmlMessageSecondButton, second);
        escape = kHtmlMessageSecondButton;
    }
    if (cancel)
    {
        addButton(wxID_CANCEL, _("Cancel"));
        escape = wxID_CANCEL;
    }
    dialog.SetEscapeId(escape);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    dialog.SetSizerAndFit(sizer);
    return RunModal(dialog);
}

wxString EscapeHtml(const wxString& text)
{
    wxString escaped;
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

wxString AppDisplayName()
{
    return wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Plimsy");
}

wxString ConnectionHelpText()
{
    wxString text = _("Please make sure:<br/><ul><li>You are connected to internet</li><li>You are not behind a proxy "
                      "server</li><li>Any firewall has been set to allow %s to access the internet</li></ul>");
    text.Replace("%s", AppDisplayName(), false);
    return text;
}
