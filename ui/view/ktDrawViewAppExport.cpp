// The members of ktDrawView behind the app export commands and the desktop-widget bundle.
//
// Every command edits a copy of the document's settings in its dialog and stores it back only
// on OK, so a cancelled dialog changes nothing. The app name becomes file and folder names and
// is refused before anything is stored when it could lead out of the output directory. Files
// are written beside their target and renamed over it, as UTF-8 without a byte-order mark
// with "\n" line ends (the style-sheet copy of the bundle keeps CR LF, as the widget host
// expects); a file or folder that cannot be written is named in a message box.

#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/xml/NewGuidString.h"
#include "document/model/ktDoc.h"
#include "document/model/ktNamedFiles.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/ktAppExportServices.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktFileExportSettings.h"
#include "ui/view/ktModeFactory.h"
#include "ui/view/ktViewFrame.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>
#include <wx/wupdlock.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace file_ktDrawViewAppExport
{
// The reverse-domain prefix of the bundle's identifier; a new GUID follows it each export.
constexpr const char* kWidgetIdPrefix = "org.plimsy.widget.";
// The preview picture's larger side, and the size the property list announces.
constexpr int kWidgetPreviewSide = 768;
// The canvas sizes the JavaScript page and the widget accept; others keep the stored value.
constexpr std::uint32_t kMinCanvasSide = 30;
constexpr std::uint32_t kMaxCanvasSide = 1500;
// The app's bounds: the drawing's extent grown by this factor about its centre.
constexpr double kBoundsGrowth = 1.1;

struct AppCommand
{
    const char* command;
    ktDrawView::CommandHandler handler;
};

const AppCommand kAppCommands[] = {
    {"FILE_EXPORT_JAVA_APPLET", &ktDrawView::OnExportJavaApplet},
    {"COPY_MATHEMATICA_APPLET", &ktDrawView::OnCopyMathematicaApplet},
    {"FILE_EXPORT_JAVASCRIPT", &ktDrawView::OnExportJavaScript},
    {"FILE_EXPORT_LUA", &ktDrawView::OnExportLua},
    {"FILE_EXPORT_WIDGET", &ktDrawView::OnExportWidget},
    {"FILE_EXPORT_HTML", &ktDrawView::OnExportHtml},
};

void ShowMessage(const wxString& message)
{
    wxMessageDialog box(nullptr, message, wxGetTranslation("App Export"), wxOK | wxICON_ERROR);
    RunModal(box);
}

void ShowPathError(const wxString& path)
{
    ShowMessage(wxString::Format(wxGetTranslation("Cannot write \"%s\"."), path));
}

// The bytes replace the file whole, or the file stays as it was.
bool WriteBytes(const wxString& path, const void* bytes, std::size_t size)
{
    const wxLogNull quiet;
    wxTempFile file;
    return file.Open(path) && (size == 0 || file.Write(bytes, size)) && file.Commit();
}

bool WriteUtf8(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return WriteBytes(path, utf8.data(), utf8.length());
}

// The resource's bytes; none when it is missing.
std::optional<std::string> ReadResource(const wxString& name)
{
    const wxLogNull quiet;
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(BuildResourcePath(name), wxFS_READ));
    wxInputStream* stream = file ? file->GetStream() : nullptr;
    if (!stream)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (stream->CanRead())
    {
        stream->Read(buffer, sizeof buffer);
        const std::size_t got = stream->LastRead();
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// A runtime text of the resources, every line followed by "\n"; none when it is missing.
std::optional<wxString> CopyTextFileLines(const wxString& name)
{
    const std::optional<std::string> bytes = ReadResource(name);
    if (!bytes)
        return std::nullopt;
    wxString lines;
    wxString line;
    for (const wxUniChar c : wxString::FromUTF8(bytes->data(), bytes->size()))
    {
        if (c == '\n')
        {
            lines << line << '\n';
            line.clear();
        }
        else if (c != '\r')
            line << c;
    }
    if (!line.empty())
        lines << line << '\n';
    return lines;
}

// The runtime texts an app is written with, read before anything is written: an app without
// its runtime does not run, so a missing file is named to the user and nothing is written.
std::optional<wxString> ReadRuntime(std::initializer_list<const char*> names)
{
    wxString runtime;
    for (const char* name : names)
    {
        const std::optional<wxString> lines = CopyTextFileLines(name);
        if (!lines)
        {
            ShowMessage(wxString::Format(
                wxGetTranslation("The app's runtime file \"%s\" is missing from the program's resources: the app "
                                 "was not written."),
                name));
            return std::nullopt;
        }
        runtime << *lines;
    }
    return runtime;
}

// The runtime files of each target, in the order the export appends them after the program.
std::optional<wxString> CopyJavaRuntimeFiles()
{
    return ReadRuntime({"Utility.j", "RealCanv.j"});
}

std::optional<wxString> CopyJavaScriptRuntime()
{
    return ReadRuntime({"common.js"});
}

std::optional<wxString> CopyLuaRuntime()
{
    return ReadRuntime({"common.lua"});
}

struct Placeholder
{
    const char* name;
    wxString value;
};

// The placeholders replaced in one pass, so that a value holding a placeholder's name (an app
// name is the user's) stays as it is.
template <std::size_t N>
wxString FillPlaceholders(const wxString& text, const Placeholder (&placeholders)[N])
{
    wxString filled;
    std::size_t at = 0;
    while (at < text.length())
    {
        bool replaced = false;
        if (text[at] == '%')
            for (const Placeholder& placeholder : placeholders)
            {
                const wxString name(placeholder.name);
                if (text.compare(at, name.length(), name) == 0)
                {
                    filled << placeholder.value;
                    at += name.length();
                    replaced = true;
                    break;
                }
            }
        if (!replaced)
            filled << text[at++];
    }
    return filled;
}

// The property list is XML: a name holding markup characters must not break it.
wxString EscapeXml(const wxString& text)
{
    wxString escaped;
    for (const wxUniChar c : text)
    {
        if (c == '&')
            escaped << "&amp;";
        else if (c == '<')
            escaped << "&lt;";
        else if (c == '>')
            escaped << "&gt;";
        else if (c == '"')
            escaped << "&quot;";
        else if (c == '\'')
            escaped << "&apos;";
        else
            escaped << c;
    }
    return escaped;
}

// The text as one object of a composite, replacing the clipboard; false when it did not open.
bool PutTextOnClipboard(const wxString& text)
{
    const ktClipboardAccess clipboard;
    if (!clipboard)
        return false;
    auto composite = std::make_unique<wxDataObjectComposite>();
    composite->Add(new wxTextDataObject(text), true);
    return wxTheClipboard->SetData(composite.release());
}

// The drawing's extent grown about its centre; all zero for an empty drawing.
s_region GrownDrawingBounds(ktDrawView& view)
{
    const wxRealRect extent = view.GetDrawingExtentWorld();
    const double width = extent.width * kBoundsGrowth;
    const double height = extent.height * kBoundsGrowth;
    const double left = extent.x - (width - extent.width) / 2;
    const double bottom = extent.y - (height - extent.height) / 2;
    return s_region(KRReal(left), KRReal(bottom), KRReal(left + width), KRReal(bottom + height));
}

// The stored size unless the edited one lies within the accepted range.
std::uint32_t CheckedSide(std::uint32_t edited, std::uint32_t stored)
{
    return edited >= kMinCanvasSide && edited <= kMaxCanvasSide ? edited : stored;
}

// A rectangle the user picked becomes the app's bounds and its canvas region (the pixel
// corners taken as plain numbers); an empty one keeps the bounds the command set from the
// drawing. The settings are stored either way.
void StorePickedRegion(ktDoc& document, const ktZoom& zoom, const wxRect& rect)
{
    ktAppletSettings settings = document.appletSettings;
    if (rect.width != 0)
    {
        settings.SetBounds(zoom.PixelRectToWorldRegion(rect));
        settings.SetSecondBounds(s_region(s_point(KRReal(double(rect.x)), KRReal(double(rect.y + rect.height - 1))),
                                          s_point(KRReal(double(rect.x + rect.width - 1)), KRReal(double(rect.y)))));
    }
    document.appletSettings = settings;
}

void PushAppExportMode(ktDrawView& view, const ktFileExportSettings& settings)
{
    if (std::shared_ptr<ktDrawView::Mode> mode = GetModeFactory().CreateFileExportMode(view, settings))
        view.PushMode(std::move(mode));
}

// The common start of the app commands: the dialog on a copy of the settings, the name check,
// the canvas frozen (held by the caller until its command ends), the checked canvas size, the
// bounds, and the settings stored. False when the command ends here.
bool StartAppExport(ktDrawView& view, ktAppExportKind kind, std::optional<wxWindowUpdateLocker>& frozen)
{
    ktDoc* document = view.GetDoc();
    const bool needsTransform = kind != ktAppExportKind::Mathematica;
    if (!document || (needsTransform && !view.GetZoom()))
        return false;
    // Reached while its entry would be shown disabled: the user hears why nothing is written.
    if (!CanExportApp(kind))
    {
        NotifyCommandUnavailable();
        return false;
    }
    if (kind == ktAppExportKind::JavaScript || kind == ktAppExportKind::Lua || kind == ktAppExportKind::Widget)
        ktBackgroundEvaluate::CancelAll();
    ktAppletSettings settings = document->appletSettings;
    if (!GetAppExportDialogs().AskAppletSettings(view.GetCanvas(), view, kind, settings))
        return false;
    // The name becomes file names; the Mathematica app goes to the clipboard under none, and
    // its dialog has no row for one.
    if (wxString message; kind != ktAppExportKind::Mathematica && !CheckAppName(settings.name, message))
    {
        ShowMessage(message);
        return false;
    }
    if (kind != ktAppExportKind::Mathematica && view.GetCanvas())
        frozen.emplace(view.GetCanvas());
    if (kind == ktAppExportKind::JavaScript || kind == ktAppExportKind::Widget)
    {
        settings.width = CheckedSide(settings.width, document->appletSettings.width);
        settings.height = CheckedSide(settings.height, document->appletSettings.height);
    }
    settings.SetBounds(GrownDrawingBounds(view));
    document->appletSettings = settings;
    return true;
}

// The JavaScript, Lua and widget exports alike: once the settings are asked for, the app is
// written at once for the whole figure, or, without automatic scaling, for the region the user
// drags. `fill` adds what the kind reads besides its path.
void RunAppExport(ktDrawView& view, ktAppExportKind kind, ktFileExportSettings::Kind exportKind,
                  const char* extension,
                  const std::function<void(const ktAppletSettings&, ktFileExportSettings&)>& fill,
                  const std::function<void(const ktFileExportSettings&)>& writeWhole)
{
    std::optional<wxWindowUpdateLocker> frozen;
    if (!StartAppExport(view, kind, frozen))
        return;
    const ktAppletSettings& settings = view.GetDoc()->appletSettings;
    ktFileExportSettings exported;
    exported.kind = exportKind;
    exported.path = AppOutputPath(settings, extension);
    if (fill)
        fill(settings, exported);
    if (settings.autoScale)
        writeWhole(exported);
    else
        PushAppExportMode(view, exported);
}
} // namespace file_ktDrawViewAppExport

void ktDrawView::AddAppExportCommands(std::vector<CommandEntry>& list)
{
    namespace app = file_ktDrawViewAppExport;
    for (CommandEntry& entry : list)
    {
        if (!entry.command)
            continue;
        for (const app::AppCommand& row : app::kAppCommands)
            if (std::strcmp(entry.command, row.command) == 0)
            {
                entry.handler = row.handler;
                entry.events |= MenuCommand;
                // The applet copy keeps the copy-as rule of its entry: no menu offers it yet.
                if (std::strcmp(row.command, "COPY_MATHEMATICA_APPLET") != 0)
                    entry.update = &ktDrawView::OnUpdateAppExport;
            }
        if (std::strncmp(entry.command, "LANGUAGE_", 9) == 0)
        {
            entry.handler = &ktDrawView::OnLanguage;
            entry.events |= MenuCommand;
        }
    }
}

void ktDrawView::OnUpdateAppExport(wxUpdateUIEvent& event)
{
    // The page of expressions needs no generator; each command is named once, in the table.
    const int id = event.GetId();
    const auto is = [id](const char* command) { return id == wxXmlResource::GetXRCID(command); };
    bool enable = false;
    if (is("FILE_EXPORT_HTML"))
        enable = CanExportHtmlPage();
    else if (is("FILE_EXPORT_JAVA_APPLET"))
        enable = CanExportApp(ktAppExportKind::JavaApplet);
    else if (is("FILE_EXPORT_JAVASCRIPT"))
        enable = CanExportApp(ktAppExportKind::JavaScript);
    else if (is("FILE_EXPORT_LUA"))
        enable = CanExportApp(ktAppExportKind::Lua);
    else if (is("FILE_EXPORT_WIDGET"))
        enable = CanExportApp(ktAppExportKind::Widget);
    event.Enable(enable);
}

void ktDrawView::OnExportJavaApplet(wxCommandEvent&)
{
    namespace app = file_ktDrawViewAppExport;
    std::optional<wxWindowUpdateLocker> frozen;
    if (!app::StartAppExport(*this, ktAppExportKind::JavaApplet, frozen))
        return;
    ktDoc* document = GetDoc();
    const std::optional<wxString> runtime = app::CopyJavaRuntimeFiles();
    if (!runtime)
        return;
    const wxString path = AppOutputPath(document->appletSettings, ".java");
    const ktAppletViewScope viewScope(document->appletSettings, GetZoom());
    wxString text = GetAppGenerators().GenerateJavaApplet(*document);
    text << *runtime;
    if (!app::WriteUtf8(path, text))
        app::ShowPathError(path);
}

void ktDrawView::OnCopyMathematicaApplet(wxCommandEvent&)
{
    namespace app = file_ktDrawViewAppExport;
    std::optional<wxWindowUpdateLocker> frozen;
    if (!app::StartAppExport(*this, ktAppExportKind::Mathematica, frozen))
        return;
    ktDoc* document = GetDoc();
    const ktClipboardAccess clipboard;
    if (!clipboard)
        return;
    auto composite = std::make_unique<wxDataObjectComposite>();
    const ktAppletViewScope viewScope(document->appletSettings, GetZoom());
    composite->Add(new wxTextDataObject(GetAppGenerators().GenerateMathematicaApp(*document)), true);
    wxTheClipboard->SetData(composite.release());
}

void ktDrawView::OnExportJavaScript(wxCommandEvent&)
{
    file_ktDrawViewAppExport::RunAppExport(
        *this, ktAppExportKind::JavaScript, ktFileExportSettings::JavaScriptAppExport, ".html",
        [this](const ktAppletSettings& settings, ktFileExportSettings& exported) {
            const wxString documentPath = GetDoc()->GetFilename();
            exported.cssText = ReadNamedTextLines(documentPath, settings.cssFile.GetFullPath(),
                                                  wxGetTranslation("the style sheet of its app"));
            exported.scriptText = ReadNamedTextLines(documentPath, settings.jsFile.GetFullPath(),
                                                     wxGetTranslation("the script of its app"));
        },
        [this](const ktFileExportSettings& exported) {
            WriteJavaScriptApp(exported.path, wxRect(), true, exported.cssText, exported.scriptText, true);
        });
}

void ktDrawView::OnExportLua(wxCommandEvent&)
{
    file_ktDrawViewAppExport::RunAppExport(
        *this, ktAppExportKind::Lua, ktFileExportSettings::LuaAppExport, ".lua", nullptr,
        [this](const ktFileExportSettings& exported) { WriteLuaApp(exported.path, wxRect()); });
}

void ktDrawView::OnExportWidget(wxCommandEvent&)
{
    file_ktDrawViewAppExport::RunAppExport(
        *this, ktAppExportKind::Widget, ktFileExportSettings::WidgetExport, ".wdgt", nullptr,
        [this](const ktFileExportSettings& exported) { WriteWidgetBundle(exported.path, wxRect()); });
}

void ktDrawView::OnExportHtml(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    // Reached while its entry would be shown disabled: the user hears why nothing is written.
    if (!CanExportHtmlPage())
    {
        NotifyCommandUnavailable();
        return;
    }
    ktBackgroundEvaluate::CancelAll();
    ktHtmlSettings settings = document->htmlSettings;
    if (!GetAppExportDialogs().AskHtmlSettings(GetCanvas(), *this, settings))
        return;
    document->htmlSettings = settings;
    std::optional<wxWindowUpdateLocker> frozen;
    if (GetCanvas())
        frozen.emplace(GetCanvas());
    if (ktViewFrame* frame = GetMainFrame(); frame && frame->GetFrameWindow())
        frame->GetFrameWindow()->SetFocus();
    ktFileExportSettings exported;
    exported.kind = ktFileExportSettings::HtmlPageExport;
    file_ktDrawViewAppExport::PushAppExportMode(*this, exported);
}

bool ktDrawView::WriteJavaScriptApp(const wxString& pagePath, const wxRect& rect, bool embed, const wxString& css,
                                    const wxString& script, bool standalone)
{
    namespace app = file_ktDrawViewAppExport;
    ktDoc* document = GetDoc();
    const ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return false;
    const std::optional<wxString> runtime = app::CopyJavaScriptRuntime();
    if (!runtime)
        return false;
    app::StorePickedRegion(*document, *zoom, rect);
    wxString program;
    wxString head;
    wxString tail;
    const ktAppletViewScope viewScope(document->appletSettings, zoom);
    GetAppGenerators().GenerateHtmlApp(*document, embed, css, standalone, program, head, tail);
    wxString page;
    page << head << program << *runtime << script << tail;
    if (!app::WriteUtf8(pagePath, page))
    {
        app::ShowPathError(pagePath);
        return false;
    }
    return true;
}

bool ktDrawView::WriteLuaApp(const wxString& path, const wxRect& rect)
{
    namespace app = file_ktDrawViewAppExport;
    ktDoc* document = GetDoc();
    const ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return false;
    const std::optional<wxString> runtime = app::CopyLuaRuntime();
    if (!runtime)
        return false;
    app::StorePickedRegion(*document, *zoom, rect);
    wxString program;
    {
        const ktAppletViewScope viewScope(document->appletSettings, zoom);
        program = GetAppGenerators().GenerateLuaApp(*document);
    }
    program << *runtime;
    const bool written = app::WriteUtf8(path, program);
    if (!written)
        app::ShowPathError(path);
    // The program is on the clipboard even when its file could not be written.
    if (GetDoc())
        app::PutTextOnClipboard(program);
    return written;
}

bool ktDrawView::WriteWidgetBundle(const wxString& bundlePath, const wxRect& rect)
{
    namespace app = file_ktDrawViewAppExport;
    ktDoc* document = GetDoc();
    const ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return false;
    const ktAppletSettings settings = document->appletSettings;
    // The name becomes the page's file name inside the bundle; a document may carry any.
    if (wxString message; !CheckAppName(settings.name, message))
    {
        app::ShowMessage(message);
        return false;
    }
    const auto inBundle = [&bundlePath](const wxString& name) { return wxFileName(bundlePath, name).GetFullPath(); };
    const wxString pageName = settings.name.Upper() + ".html";
    const wxString pagePath = inBundle(pageName);
    const wxString previewPath = inBundle("Default.png");
    const wxString iconPath = inBundle("Icon.png");
    const wxString plistPath = inBundle("Info.plist");
    const wxString cssName = settings.cssFile.GetFullName();
    // The page's runtime and the property list's form, before the bundle folder is made.
    if (!app::ReadRuntime({"common.js", "widget.plist"}))
        return false;
    const wxString plistForm = app::CopyTextFileLines("widget.plist").value_or(wxString());

    if (!wxDirExists(bundlePath))
    {
        const wxLogNull quiet;
        wxFileName::Mkdir(bundlePath, 0777);
    }
    if (!wxDirExists(bundlePath))
    {
        app::ShowPathError(bundlePath);
        return false;
    }

    const wxString script = ReadNamedTextLines(document->GetFilename(), settings.jsFile.GetFullPath(),
                                               wxGetTranslation("the script of its app"));
    if (!WriteJavaScriptApp(pagePath, rect, false, cssName, script, false))
        return false;

    // The preview: the picked region, or the bounds the command set; an empty region (an
    // empty figure) has no picture to show.
    const wxRect region = rect.width != 0 ? rect : zoom->WorldRegionToPixelRect(settings.bounds);
    const wxRect2DDouble viewRect = zoom->PixelRectToViewRect(region);
    if (viewRect.m_width > 0 && viewRect.m_height > 0)
    {
        const double fitted = std::min(app::kWidgetPreviewSide / viewRect.m_width * 25.4,
                                       app::kWidgetPreviewSide / viewRect.m_height * 25.4);
        const int dpi = fitted < 1e6 ? static_cast<int>(fitted) : 0;
        wxImage preview;
        if (dpi > 0 && RenderToImage(preview, dpi, BitmapPng, true, region))
        {
            wxMemoryOutputStream encoded;
            if (!preview.SaveFile(encoded, wxBITMAP_TYPE_PNG))
                app::ShowPathError(previewPath);
            else
            {
                std::string bytes(encoded.GetSize(), '\0');
                encoded.CopyTo(bytes.data(), bytes.size());
                if (!app::WriteBytes(previewPath, bytes.data(), bytes.size()))
                    app::ShowPathError(previewPath);
            }
        }
    }

    if (const std::optional<std::string> icon = app::ReadResource("widget.png"))
        if (!app::WriteBytes(iconPath, icon->data(), icon->size()))
            app::ShowPathError(iconPath);

    // The style sheet is read whole before its copy is written, and a sheet that already lies
    // in the bundle (a second export there) is left alone: copying a file onto itself would
    // empty it.
    const wxString cssSource = settings.cssFile.GetFullPath();
    if (!cssName.empty() && cssName != "." && cssName != ".." && wxFileExists(cssSource) &&
        MayReadFileNamedByDocument(document->GetFilename(), cssSource, wxGetTranslation("the style sheet of its app")))
    {
        const wxString cssTarget = inBundle(cssName);
        if (!wxFileName(cssSource).SameAs(wxFileName(cssTarget)))
        {
            wxString copy = ReadTextLines(cssSource);
            copy.Replace("\n", "\r\n");
            if (!app::WriteUtf8(cssTarget, copy))
                app::ShowPathError(cssTarget);
        }
    }

    const wxString side = wxString::Format("%d", app::kWidgetPreviewSide);
    const app::Placeholder placeholders[] = {
        {"%NAME%", app::EscapeXml(settings.name)},
        {"%WIDTH%", side},
        {"%HEIGHT%", side},
        {"%HTML%", app::EscapeXml(pageName)},
        {"%ID%", app::kWidgetIdPrefix + NewGuidString()},
    };
    const wxString plist = app::FillPlaceholders(plistForm, placeholders);
    if (!app::WriteUtf8(plistPath, plist))
    {
        app::ShowPathError(plistPath);
        return false;
    }
    return true;
}
