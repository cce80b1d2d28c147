#include "app/shell/ktDocumentAppGenerators.h"

#include "document/model/ktDoc.h"

wxString ktDocumentAppGenerators::GenerateJavaApplet(ktDoc& document)
{
    wxString text;
    document.GenerateJavaApplet(text);
    return text;
}

wxString ktDocumentAppGenerators::GenerateMathematicaApp(ktDoc& document)
{
    wxString text;
    document.GenerateMathematicaApp(text);
    return text;
}

void ktDocumentAppGenerators::GenerateHtmlApp(ktDoc& document, bool embed, const wxString& css, bool standalone,
                                              wxString& program, wxString& head, wxString& tail)
{
    document.GenerateJavaScriptApp(program, head, tail, embed, css, standalone);
}

wxString ktDocumentAppGenerators::GenerateLuaApp(ktDoc& document)
{
    wxString text;
    document.GenerateLuaApp(text);
    return text;
}

void RegisterDocumentAppGenerators()
{
    static ktDocumentAppGenerators generators;
    RegisterAppGenerators(&generators);
}
