#include "ui/rendering/ktBoxEditors.h"

#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/sstream.h>

namespace file_ktBoxEditors
{
void AppendEscaped(wxString& out, const wxString& text)
{
    for (const wxUniChar c : text)
    {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
}

// A font face as it may stand inside the quoted CSS string of a quoted style attribute: a
// character that could end either (a quote, a backslash, a semicolon, markup, a line end) is
// left out. Real face names hold none of them.
wxString SafeFontFace(const wxString& face)
{
    wxString safe;
    for (const wxUniChar c : face)
        if (c >= 0x20 && c != '\'' && c != '"' && c != '\\' && c != ';' && c != '<' && c != '>' && c != '&' &&
            c != 0x7F)
            safe += c;
    return safe;
}

// The run's style in the words the text box's HTML reader understands: a span for the face,
// size and colour, and b, i, u around it.
void AppendRun(wxString& out, const wxString& text, const wxRichTextAttr& style)
{
    wxString css;
    if (const wxString face = style.HasFontFaceName() ? SafeFontFace(style.GetFontFaceName()) : wxString();
        !face.empty())
        css += wxString::Format("font-family:'%s';", face);
    if (style.HasFontPointSize() && style.GetFontSize() > 0)
        css += wxString::Format("font-size:%dpt;", style.GetFontSize());
    if (style.HasTextColour() && style.GetTextColour().IsOk())
    {
        const wxColour colour = style.GetTextColour();
        css += wxString::Format("color:'%02X%02X%02X';", colour.Red(), colour.Green(), colour.Blue());
    }
    const bool bold = style.HasFontWeight() && style.GetFontWeight() >= wxFONTWEIGHT_BOLD;
    const bool italic = style.HasFontItalic() && style.GetFontStyle() == wxFONTSTYLE_ITALIC;
    const bool underlined = style.HasFontUnderlined() && style.GetFontUnderlined();
    if (bold)
        out += "<b>";
    if (italic)
        out += "<i>";
    if (underlined)
        out += "<u>";
    out += css.empty() ? wxString("<span>") : "<span style=\"" + css + "\">";
    AppendEscaped(out, text);
    out += "</span>";
    if (underlined)
        out += "</u>";
    if (italic)
        out += "</i>";
    if (bold)
        out += "</b>";
}

const char* AlignmentName(wxTextAttrAlignment alignment)
{
    switch (alignment)
    {
    case wxTEXT_ALIGNMENT_CENTRE:
        return "center";
    case wxTEXT_ALIGNMENT_RIGHT:
        return "right";
    default:
        return "left";
    }
}

// The editors' controls are not built yet. Shown for real, an editor answers as if cancelled,
// so that activating a box read from a file changes nothing instead of stopping the program.
int NotYetShown()
{
    return wxID_CANCEL;
}
} // namespace file_ktBoxEditors

wxString PlotCaption(const ktPlotData& plot)
{
    if (!plot.properties.title.empty())
        return plot.properties.title;
    wxString caption = "Plot of ";
    const wxString variable = plot.GetVariableName().AsString();
    for (std::size_t i = 0; i < plot.results.size(); ++i)
    {
        wxString result;
        plot.GetResultName(result, i);
        if (i > 0)
            caption += ", ";
        caption += wxString::Format("%s vs %s", result, variable);
    }
    return caption;
}

wxString TableCaption(const ktTableData& table)
{
    return table.properties.title.empty() ? wxString("Table") : table.properties.title;
}

ktPlotEditDialog::ktPlotEditDialog(ktDoc* document, std::shared_ptr<ktPlotData> plot, const wxRealRect& range,
                                   const wxSize& plotSize, wxWindowID id, const wxString& caption,
                                   const wxPoint& position, const wxSize& size, long style, const wxString& name)
    : wxDialog(nullptr, id, caption, position, size, style, name), document_(document), plot_(std::move(plot)),
      range_(range), plotSize_(plotSize)
{
}

int ktPlotEditDialog::ShowModal()
{
    return file_ktBoxEditors::NotYetShown();
}

ktTableEditDialog::ktTableEditDialog(ktDoc* document, wxWindow* parent, std::shared_ptr<ktTableData> data,
                                     wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), document_(document), data_(std::move(data))
{
}

int ktTableEditDialog::ShowModal()
{
    return file_ktBoxEditors::NotYetShown();
}

ktTextEditor::ktTextEditor(wxWindow* parent, wxWindowID id, const wxRealRect& viewRect, const wxRect& pixelRect,
                           const wxString& title, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), viewRect_(viewRect), pixelRect_(pixelRect)
{
}

int ktTextEditor::ShowModal()
{
    return file_ktBoxEditors::NotYetShown();
}

bool ktTextEditor::SetContent(const wxString& xml, const wxRichTextAttr& basicStyle)
{
    buffer_.ResetAndClearCommands();
    bool loaded = true;
    if (!xml.empty())
    {
        wxRichTextXMLHandlerEx handler;
        wxStringInputStream in(xml);
        loaded = handler.LoadFile(&buffer_, in);
        if (!loaded)
            buffer_.ResetAndClearCommands();
    }
    buffer_.SetBasicStyle(basicStyle);
    return loaded;
}

wxString ktTextEditor::GetHTML()
{
    using namespace file_ktBoxEditors;
    wxString html = "<html><body>";
    for (wxRichTextObjectList::compatibility_iterator node = buffer_.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        const auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph)
            continue;
        html += wxString::Format("<p align=\"%s\">", AlignmentName(paragraph->GetAttributes().GetAlignment()));
        for (wxRichTextObjectList::compatibility_iterator run = paragraph->GetChildren().GetFirst(); run;
             run = run->GetNext())
        {
            const auto* text = wxDynamicCast(run->GetData(), wxRichTextPlainText);
            if (text && !text->GetText().empty())
                AppendRun(html, text->GetText(), text->GetAttributes());
        }
        html += "</p>";
    }
    html += "</body></html>";
    return html;
}
