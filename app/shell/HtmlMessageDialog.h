#pragma once

// The program's HTML message: a ktCustomDialog showing its message in an HTML window above its
// buttons, run through RunModal so that tests can answer it. The message is the caller's
// markup; a caller escapes any outside text it puts in (EscapeHtml). A link is opened in the
// desktop's browser only when it is an HTTPS address, so a page can never start a program or
// open a local file.

#include <wx/string.h>

class wxWindow;

// The identifiers of the dialog's first and second button.
constexpr int kHtmlMessageFirstButton = 5430;
constexpr int kHtmlMessageSecondButton = 5431;

// Shows the message with the first button, the second one when its label is not empty, and a
// translated "Cancel" (the standard cancel identifier) with cancel; answers the identifier of
// the button that closed it (Escape answers Cancel, else the second button, else the first).
int ShowHtmlMessage(wxWindow* parent, const wxString& title, const wxString& html, const wxString& first,
                    const wxString& second = wxString(), bool cancel = false);

// The text with "&", "<", ">" and '"' written as character entities.
wxString EscapeHtml(const wxString& text);

// The product's name as the user sees it: the application's display name, "Plimsy" without
// an application.
wxString AppDisplayName();

// What to check when no connection could be made, as HTML, naming the product.
wxString ConnectionHelpText();
