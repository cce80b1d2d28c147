#include "ui/rendering/ktBoxEditors.h"

#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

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

// The controls are made for each showing and taken down after it, so that a dialog shown
// again starts from what it holds then.
class ShownControls
{
public:
    explicit ShownControls(wxDialog& dialog) : dialog_(dialog) {}
    ShownControls(const ShownControls&) = delete;
    ShownControls& operator=(const ShownControls&) = delete;
    ~ShownControls()
    {
        dialog_.SetSizer(nullptr);
        dialog_.DestroyChildren();
    }

    // The column of the content and the OK and Cancel buttons under it, fitted.
    void Lay(wxSizer* content)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(content, 1, wxEXPAND | wxALL, 8);
        column->Add(dialog_.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        dialog_.SetSizerAndFit(column);
    }

private:
    wxDialog& dialog_;
};

// The least editor of a box's data: its title; the box's window edits the rest.
int EditTitle(wxDialog& dialog, wxString& title)
{
    ShownControls controls(dialog);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dialog, wxID_ANY, wxGetTranslation("Title:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* field = new wxTextCtrl(&dialog, wxID_ANY, title, wxDefaultPosition, wxSize(260, -1));
    field->SetName("title");
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    controls.Lay(row);
    field->SetFocus();
    const int answer = dialog.wxDialog::ShowModal();
    if (answer == wxID_OK)
        title = field->GetValue();
    return answer;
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
    return plot_ ? file_ktBoxEditors::EditTitle(*this, plot_->properties.title) : wxID_CANCEL;
}

ktTableEditDialog::ktTableEditDialog(ktDoc* document, wxWindow* parent, std::shared_ptr<ktTableData> data,
                                     wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), document_(document), data_(std::move(data))
{
}

int ktTableEditDialog::ShowModal()
{
    return data_ ? file_ktBoxEditors::EditTitle(*this, data_->properties.title) : wxID_CANCEL;
}

ktTextEditor::ktTextEditor(wxWindow* parent, wxWindowID id, const wxRealRect& viewRect, const wxRect& pixelRect,
                           const wxString& title, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), viewRect_(viewRect), pixelRect_(pixelRect)
{
}

int ktTextEditor::ShowModal()
{
    file_ktBoxEditors::ShownControls controls(*this);
    auto* content = new wxBoxSizer(wxVERTICAL);
    // At least the box's own size, so that the lines break about where the box breaks them.
    const wxSize size(std::max(pixelRect_.width, 320), std::max(pixelRect_.height, 120));
    auto* editor = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                                      wxRE_MULTILINE | wxWANTS_CHARS);
    editor->SetName("text");
    editor->GetBuffer().Copy(buffer_);
    editor->GetBuffer().SetBasicStyle(buffer_.GetBasicStyle());
    content->Add(editor, 1, wxEXPAND);
    content->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation("Ctrl+Enter closes the editor with OK.")), 0,
                 wxTOP, 4);
    controls.Lay(content);
    // Enter starts a new paragraph in the text: Ctrl+Enter is the keyboard's OK.
    editor->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) && event.ControlDown())
            EndModal(wxID_OK);
        else
            event.Skip();
    });
    // The caret goes to the end once the dialog is shown: placed before, it was put back to
    // the start after the first key, which then ended up behind everything typed after it.
    wxWeakRef<wxRichTextCtrl> shown(editor);
    CallAfter([shown] {
        if (shown)
        {
            shown->SetFocus();
            shown->SetInsertionPointEnd();
        }
    });
    const int answer = wxDialog::ShowModal();
    if (answer == wxID_OK)
    {
        const wxRichTextAttr basic = buffer_.GetBasicStyle();
        buffer_.ResetAndClearCommands();
        buffer_.Copy(editor->GetBuffer());
        buffer_.SetBasicStyle(basic);
    }
    return answer;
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
