#pragma once

// The view's app generators (ktAppExportServices.h) answered by the document's own app entries,
// which run the output layer's generation driver. The view cannot reach the document's entries
// through the output layer, which stands below it, so the shell joins the two.

#include "ui/view/ktAppExportServices.h"

class ktDocumentAppGenerators : public ktAppGenerators
{
public:
    wxString GenerateJavaApplet(ktDoc& document) override;
    wxString GenerateMathematicaApp(ktDoc& document) override;
    void GenerateHtmlApp(ktDoc& document, bool embed, const wxString& css, bool standalone, wxString& program,
                         wxString& head, wxString& tail) override;
    wxString GenerateLuaApp(ktDoc& document) override;
    // Every target is offered: each writer writes every control the export dialogs offer.
};

// The one instance, registered with the view by the program's start-up.
void RegisterDocumentAppGenerators();
