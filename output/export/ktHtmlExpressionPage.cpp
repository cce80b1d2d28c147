#include "output/export/ktHtmlExpressionPage.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/model/ktDoc.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktResultImage.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/view/ktDrawView.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/ffile.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace file_ktHtmlExpressionPage
{
// The expand() script, one literal per line as the page has always carried it.
const char* const kScript[] = {
    "\tfunction expand(src, id, str, clickedRow, mathml_type) \n",
    "\t{ \n",
    "\t\tvar i = src.substring(src.length - 1); \n",
    "\t\tvar source_name = src.substring(0, src.length - 1); \n",
    "\t\ts = new String(str); \n",
    "\t\ts = s.replace(/</g, \"&lt;\"); \n",
    "\t\ts = s.replace(/>/g, \"&gt; \"); \n",
    "\t\ts = s.replace(/,/g, \", \"); \n",
    "\t\ts = s.replace(/\\+/g, \" + \"); \n",
    "\t\ts = s.replace(/\\*/g, \" * \"); \n",
    "\t\tif (document.getElementById(id + \"_hidden\").value == (src + mathml_type)) \n",
    "\t\t{ \n",
    "\t\t\tdocument.getElementById(id).innerHTML = ''; \n",
    "\t\t\tdocument.getElementById(id).className = 'NoExpression';\n\t",
    "\t\t\tdocument.getElementById(src).className = 'unSelected';\n\t",
    "\t\t\tdocument.getElementById(id + \"_hidden\").value = ''; \n\t",
    "\t\t} \n",
    "\t\telse \n",
    "\t\t{ \n",
    "\t\t\tvar row = document.getElementById(clickedRow); \n",
    "\t\t\tcells=row.getElementsByTagName('td'); \n",
    "\t\t\tfor (var j=0; j<cells.length; j++) { \n",
    "\t\t\t\tif (cells[j].className == 'selectedExpression')  \n",
    "\t\t\t\t\tcells[j].className = 'unSelected'; } \n",
    "\t\t\tif (source_name == 'image')\n ",
    "\t\t\t{ \n",
    "\t\t\t\tdocument.getElementById(id).innerHTML = '<img src=\"' + s + '\"/>'; \n",
    "\t\t\t} \n",
    "\t\t\telse \n",
    "\t\t\t{ \n",
    "\t\t\t\tdocument.getElementById(id).innerHTML = s; \n",
    "\t\t\t} \n",
    "\t\t\tdocument.getElementById(id + \"_hidden\").value = (src + mathml_type); \n",
    "\t\t\tdocument.getElementById(src).className = 'selectedExpression'; \n",
    "\t\t\tdocument.getElementById(id).className = 'code'; \n",
    "\t\t} \n",
    "\t} \n",
};

// The inline style sheet, after "</script><style>", ending the head.
const char* const kStyle[] = {
    ".code \n",
    "{ \n",
    "\tfont-family: courier; \n",
    "\tfont-size: 10pt; \n",
    "\tborder: 2px solid #DEDADC; \n",
    "\tmargin: 0px; \n",
    "\tpadding: 6px; \n",
    "} \n",
    ".NoExpression \n",
    "{ \n",
    "\tbackground-color: #ffffff; \n",
    "\tpadding: 4px; \n",
    "} \n",
    ".selectedExpression \n",
    "{ \n",
    "\tborder-right: 2px solid #DEDADC; \n",
    "\tborder-left: 2px solid #DEDADC; \n",
    "\tborder-top: 2px solid #DEDADC; \n",
    "\ttext-align: center; \n",
    "\tpadding: 4px; \n",
    "\tvertical-align: middle; \n",
    "} \n",
    ".unSelected \n",
    "{ \n",
    "\tborder-right: 2px solid #ffffff; \n",
    "\tborder-left: 2px solid #ffffff; \n",
    "\tborder-top: 2px solid #ffffff; \n",
    "\ttext-align: center; \n",
    "\tbackground-color: #ffffff; \n",
    "\tpadding: 4px; \n",
    "\tvertical-align: middle; \n",
    "} \n",
    "div img {\n",
    "\tvertical-align:middle;\n",
    "\tmargin:0 auto;\n",
    "}\n",
    ".mathLink {\tfont-size: 8pt; } \n",
    ".mathLink a {\tcolor: #666; }\t \n",
    ".name { font-weight: bold; text-align:center; }\t \n",
    "body \n",
    "{ \n",
    "\tfont-family: 'Trebuchet MS', 'Lucida Grande', Arial, Helvetica, sans-serif; \n",
    "\tfont-size: 12pt; \n",
    "} \n",
    ".Heading {\n",
    "\tfont-family: 'Trebuchet MS', 'Lucida Grande', Arial, Helvetica, sans-serif;\n",
    "\tfont-size: 17pt;\n",
    "\tcolor: #082642;\n",
    "\ttext-align: center;\n",
    "\tfont-weight: bold;\n",
    "\twidth: 800;\n",
    "}\n",
    "</style></head><body>\n",
};

struct FormIcon
{
    const char* form;
    const char* file;
};

const FormIcon kFormIcons[] = {
    {"MathML", "mathML.png"}, {"Maple", "maple.png"},   {"Mathematica", "mathematica.png"},
    {"Derive", "derive.png"}, {"Mupad", "mupad.png"},   {"TI-Nspire", "nspire.png"},
    {"Maxima", "maxima.png"}, {"text", "text.png"},     {"image", "image.png"},
};

// The display kind whose default line width is the picture's margin.
constexpr ktDisplayKind kMarginDisplayKind = 7;

wxString IconFileOf(const wxString& form)
{
    for (const FormIcon& icon : kFormIcons)
        if (form == icon.form)
            return icon.file;
    return wxString();
}

// The MathML texts: structured, in the stored angle unit, with the variables' values.
ExpressionOutputOptions MathMLLayout()
{
    ExpressionOutputOptions options;
    options.withDefinitions = 1;
    options.degrees = 0;
    options.numberFormat = 7;
    options.variableValues = 1;
    return options;
}

// The text of the result's current value in the form; empty for an unknown form or a value
// without an expression.
wxString FormText(const ktResult& result, const wxString& form)
{
    const SymExpression expression = result.GetValue().GetExpression(0);
    SymExpressionObject* object = expression.Object();
    if (!object)
        return wxString();
    if (form == "MathML Content")
        return object->ToMathML(false, true, MathMLLayout());
    if (form == "MathML Presentation")
        return object->ToMathML(true, false, MathMLLayout());
    if (form == "MathML Both")
        return object->ToMathML(true, true, MathMLLayout());
    if (form == "Maple")
        return object->AsMaple();
    if (form == "Mathematica")
        return object->AsMathematica();
    if (form == "Derive")
        return object->AsDerive();
    if (form == "Mupad")
        return object->AsMuPAD();
    if (form == "Maxima")
        return object->AsMaxima();
    if (form == "TI-Nspire")
        return object->AsNSpire();
    if (form == "text")
        return object->AsString(kNumberFormatDefault);
    return wxString();
}

// Every occurrence of each pair's first text replaced by its second, the pairs in order.
wxString ReplaceInOrder(const wxString& text, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    wxString replaced = text;
    for (const auto& [from, to] : pairs)
        replaced.Replace(from, to);
    return replaced;
}

bool IsPlainNameCharacter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}
} // namespace file_ktHtmlExpressionPage

ktHtmlExpressionPage::ktHtmlExpressionPage(ktDrawView& view, const ktHtmlSettings& settings, const wxRect& region)
    : view_(view), settings_(settings), x_(region.x), y_(region.y), width_(region.width), height_(region.height)
{
    imagesName_ = settings_.outputFile.GetName() + "_images";
}

wxString ktHtmlExpressionPage::EscapeForScript(const wxString& text)
{
    // The attribute is decoded before the script reads the string, so "&" goes first and no
    // entity in the text is decoded; the backslash goes before the quote and the line breaks,
    // whose escapes bring backslashes of their own.
    return file_ktHtmlExpressionPage::ReplaceInOrder(text, {{"&", "&amp;"},
                                                            {"\\", "\\\\"},
                                                            {"<", "&lt;"},
                                                            {">", "&gt;"},
                                                            {"'", "&#039;"},
                                                            {"\"", "\\\""},
                                                            {"\n", "\\n"},
                                                            {"\r", "\\r"}});
}

wxString ktHtmlExpressionPage::TextToHtml(const wxString& text)
{
    wxString html = text;
    html.Replace("\\n", text.Contains("</") ? "" : "<br/>");
    return html;
}

wxString ktHtmlExpressionPage::EscapeText(const wxString& text)
{
    return file_ktHtmlExpressionPage::ReplaceInOrder(
        text, {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&#039;"}});
}

wxString ktHtmlExpressionPage::CheckedImageName(const wxString& resultName, std::set<wxString>& taken)
{
    namespace here = file_ktHtmlExpressionPage;
    wxString name;
    for (const wxUniChar c : resultName)
        name += here::IsPlainNameCharacter(c) ? c : wxUniChar('_');
    if (name.empty() || name[0] == '.')
        name = "_" + name.Mid(name.empty() ? 0 : 1);
    wxString candidate = name;
    for (int suffix = 2; taken.count(candidate); ++suffix)
        candidate = wxString::Format("%s_%d", name, suffix);
    taken.insert(candidate);
    return candidate;
}

wxFileName ktHtmlExpressionPage::GetImagesFolder()
{
    wxFileName folder = wxFileName::DirName(settings_.outputFile.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) +
                                            imagesName_);
    if (!imagesFolderMade_)
    {
        imagesFolderReady_ = folder.DirExists() || folder.Mkdir(0777, wxPATH_MKDIR_FULL);
        imagesFolderMade_ = true;
    }
    return folder;
}

bool ktHtmlExpressionPage::Write()
{
    namespace here = file_ktHtmlExpressionPage;
    imagesFolderMade_ = false;
    copiedIcons_.clear();
    // The screenshot and the icons' names are the page's own: a result of one of those names
    // takes another file.
    takenImageNames_ = {"screenshot"};
    for (const here::FormIcon& icon : here::kFormIcons)
        takenImageNames_.insert(wxFileName(icon.file).GetName());

    const wxString title = EscapeText(settings_.GetTitle());
    page_ = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/><title>";
    page_ << title << "</title><script>\n";
    for (const char* line : here::kScript)
        page_ << line;
    page_ << "</script><style>";
    for (const char* line : here::kStyle)
        page_ << line;

    page_ << wxString::Format("<div class=\"Heading\">%s</div>", title);
    page_ << wxString::Format("<div>%s</div>", TextToHtml(settings_.GetHeader()));

    const wxFileName screenshot(GetImagesFolder().GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR), "screenshot.png");
    if (imagesFolderReady_)
        view_.ExportBitmap(screenshot.GetFullPath(), wxScreenDC().GetPPI().x, ktDrawView::BitmapPng, nullptr,
                           wxRect(x_, y_, width_, height_));
    page_ << "<div style=\"width:810px;text-align:center;\"><img src=\"./" << imagesName_ << "/"
          << "screenshot.png" << "\" /></div>\n";

    page_ << wxString::Format("<div>%s</div>", TextToHtml(settings_.GetFooter()));
    if (view_.GetDoc())
        WriteExpressionTable();
    page_ << "</body></html>\n";
    return SaveFile();
}

void ktHtmlExpressionPage::WriteExpressionTable()
{
    ktResultMap measurements;
    ktResultMap expressions;
    view_.GetDoc()->CollectResultsByName(measurements, expressions);
    page_ << wxString::Format("<div class=\"Heading\">%s</div>", wxGetTranslation("Expressions"));
    page_ << "<table width=\"800\" cellpadding=\"0\" cellspacing=\"0\">\n";
    int enabled = 0;
    for (const auto& [form, shown] : settings_.outputForms)
        enabled += shown ? 1 : 0;
    page_ << wxString::Format("<tr><th>Name</th><th colspan=\"%d\">Input</th></tr>\n", enabled);
    int row = 0;
    for (const ktResultMap* map : {&measurements, &expressions})
        for (const auto& [name, result] : *map)
        {
            ktExportVariableSettings output;
            if (settings_.FindOutputSettings(name, output) && output.shown)
                WriteRow(name, result, output.label, row++);
        }
    page_ << "</table>\n";
}

void ktHtmlExpressionPage::WriteRow(const wxString& resultName, const ktResult& result, const wxString& label, int row)
{
    namespace here = file_ktHtmlExpressionPage;
    const wxString imageFile = WriteRowImage(resultName, result);
    const wxString rowId = wxString::Format("row%d", row);
    const wxString preRowId = wxString::Format("prerow%d", row);
    page_ << wxString::Format("\n<tr align=\"center\" id=\"%s\">\n", preRowId);
    page_ << wxString::Format("<td width=\"100\" class=\"name\">%s</td>\n", EscapeText(label));
    int cells = 0;
    for (const auto& [form, shown] : settings_.outputForms)
    {
        if (!shown)
            continue;
        const wxString icon = CopyFormIcon(form);
        const wxString cell = wxString::Format("%s%d", form, row);
        if (form == "MathML")
        {
            const wxString content = EscapeForScript(here::FormText(result, "MathML Content"));
            const wxString presentation = EscapeForScript(here::FormText(result, "MathML Presentation"));
            const wxString both = EscapeForScript(here::FormText(result, "MathML Both"));
            page_ << wxString::Format("<td width=\"180\" valign=\"top\" class=\"unSelected\" id=\"%s\">", cell);
            page_ << wxString::Format("<img alt=\"%s Input\" src=\"./%s/%s\" /><br/> ", form, imagesName_, icon);
            page_ << wxString::Format("<span class=\"mathLink\"><a href=\"javascript:void 0;\" "
                                      "onclick='expand(\"%s\", \"%s\", \"%s\", \"%s\", \"0\");'>Content</a> | \n",
                                      cell, rowId, content, preRowId);
            page_ << wxString::Format("<a href=\"javascript:void 0;\" "
                                      "onclick='expand(\"%s\", \"%s\", \"%s\", \"%s\", \"1\");'>Presentation</a> | \n",
                                      cell, rowId, presentation, preRowId);
            page_ << wxString::Format("<a href=\"javascript:void 0;\" "
                                      "onclick='expand(\"%s\", \"%s\", \"%s\", \"%s\", \"2\");'>Both</a></span>\n",
                                      cell, rowId, both, preRowId);
            page_ << "</td>\n\n";
        }
        else
        {
            const wxString text = EscapeForScript(here::FormText(result, form));
            page_ << wxString::Format("<td width=\"45\" valign=\"top\" class=\"unSelected\" id=\"%s\">", cell);
            page_ << wxString::Format("<a title=\"%s Input\" href=\"javascript:void 0;\" "
                                      "onclick='expand(\"%s\", \"%s\", \"%s\", \"%s\", \"0\");'>",
                                      form, cell, rowId, text, preRowId);
            page_ << wxString::Format("<img border=\"0\" alt=\"%s Input\" src=\"./%s/%s\" /> ", form, imagesName_, icon);
            page_ << "</td>\n\n";
        }
        ++cells;
    }
    CopyFormIcon("image");
    page_ << wxString::Format(
        "<td width=\"45\" valign=\"top\" class=\"unSelected\" id=\"image%d\"><a title=\"Image\" "
        "href=\"javascript:void 0;\" onclick='expand(\"image%d\", \"row%d\", \"./%s/%s\", \"prerow%d\", "
        "\"0\");'><img border=\"0\" alt=\"Image\" src=\"./%s/image.png\" /> </td>",
        row, row, row, imagesName_, imageFile, row, imagesName_);
    page_ << "</tr>\n";
    page_ << wxString::Format("<tr><td width=\"800\" colspan=\"%d\"><input type=\"hidden\" id=\"%s_hidden\"/><div "
                              "class=\"NoExpression\" id=\"%s\"></div></td></tr>\n\n",
                              cells + 2, rowId, rowId);
}

wxString ktHtmlExpressionPage::WriteRowImage(const wxString& resultName, const ktResult& result)
{
    const wxString file = CheckedImageName(resultName, takenImageNames_) + ".png";
    const wxFileName folder = GetImagesFolder();
    if (imagesFolderReady_)
        SaveResultPicture(result, wxFileName(folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR), file).GetFullPath());
    return file;
}

bool ktHtmlExpressionPage::SaveResultPicture(const ktResult& result, const wxString& path)
{
    namespace here = file_ktHtmlExpressionPage;
    vnMathStyle style;
    style.colour = *wxBLACK;
    style.SetFont(std::make_shared<wxFont>(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    int margin = 0;
    if (const ktDisplayProperties* defaults = GetDefaultDisplayProperties(here::kMarginDisplayKind))
        margin = defaults->GetLineWidth(here::kMarginDisplayKind);
    const ktResultImage image;
    wxRect bounds;
    {
        wxBitmap scratch(1, 1);
        wxMemoryDC memory(scratch);
        vnDC dc(&memory);
        bounds = image.MeasureResult(&dc, result, wxPoint(0, 0), style, ktResultFlag::ShowName);
    }
    bounds.Inflate(margin);
    if (bounds.width <= 0 || bounds.height <= 0)
        return false;
    wxBitmap bitmap(bounds.width, bounds.height);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vnDC dc(&memory);
        image.DrawResult(&dc, result, wxPoint(-bounds.x, -bounds.y), style, ktResultFlag::ShowName);
    }
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxString ktHtmlExpressionPage::CopyFormIcon(const wxString& form)
{
    const wxString icon = file_ktHtmlExpressionPage::IconFileOf(form);
    const wxFileName folder = GetImagesFolder();
    if (icon.empty() || !imagesFolderReady_ || !copiedIcons_.insert(icon).second)
        return icon;
    wxFileSystem files;
    std::unique_ptr<wxFSFile> source(files.OpenFile(BuildResourcePath("html/" + icon), wxFS_READ));
    wxInputStream* in = source ? source->GetStream() : nullptr;
    if (!in)
    {
        wxLogError(wxGetTranslation("The page's icon %s is missing from the program's resources."), icon);
        return icon;
    }
    const wxFileName target(folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR), icon);
    wxFileOutputStream out(target.GetFullPath());
    if (out.IsOk())
        in->Read(out);
    return icon;
}

bool ktHtmlExpressionPage::SaveFile()
{
    const wxFileName folder = wxFileName::DirName(settings_.outputFile.GetPath(wxPATH_GET_VOLUME));
    if (!folder.DirExists() && !folder.Mkdir(0777, wxPATH_MKDIR_FULL))
        return false;
    wxFFile file(settings_.outputFile.GetFullPath(), "wb");
    if (!file.IsOpened())
        return false;
    const wxScopedCharBuffer utf8 = page_.utf8_str();
    const bool written = file.Write(utf8.data(), utf8.length()) == utf8.length() && file.Close();
    page_.clear();
    return written;
}
