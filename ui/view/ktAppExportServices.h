#pragma once

// What the app export commands of the drawing view need from the layers above it: the settings
// dialogs and the HTML expression page writer of the export layer, and the document's app
// generators. Each layer registers its part at start-up; tests register doubles. While either
// part is missing the app export commands are shown disabled (a command reachable from a
// menu must not stop the program), and a command reached anyway tells the user it is not
// available and writes nothing.
//
// The output paths of an app are formed here from the settings the dialog edited: the output
// directory ("path" of the settings) and the app name. The name becomes file and folder names,
// so it is checked before anything is written (CheckAppName). Main thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

class ktDoc;
class ktDrawView;
class wxWindow;
struct ktAppletSettings;
struct ktHtmlSettings;

// The settings dialogs, in the order of the view's commands.
enum class ktAppExportKind
{
    JavaApplet,
    Mathematica,
    JavaScript,
    Lua,
    Widget,
};

class ktAppExportDialogs
{
public:
    virtual ~ktAppExportDialogs() = default;
    // Whether the object offers the app settings dialogs, and the page's dialog and writer:
    // the export layer's parts may come one at a time, and a command whose part is missing
    // stays disabled.
    virtual bool OffersAppletSettings() const { return true; }
    virtual bool OffersHtmlPage() const { return true; }
    // Runs the kind's settings dialog over the parent on the settings (a copy the command
    // owns); true when the user confirmed it, the settings then holding what was edited.
    virtual bool AskAppletSettings(wxWindow* parent, ktDrawView& view, ktAppExportKind kind,
                                   ktAppletSettings& settings) = 0;
    virtual bool AskHtmlSettings(wxWindow* parent, ktDrawView& view, ktHtmlSettings& settings) = 0;
    // Writes the HTML page of expressions for the region (canvas pixels) the user dragged;
    // whether it wrote. It reports its own failures.
    virtual bool WriteHtmlPage(ktDrawView& view, const ktHtmlSettings& settings, const wxRect& region) = 0;
};

// The document's app generators over its stored ktAppletSettings. The Java, HTML and Lua
// generators mark the document modified; the Mathematica one does not.
class ktAppGenerators
{
public:
    virtual ~ktAppGenerators() = default;
    virtual wxString GenerateJavaApplet(ktDoc& document) = 0;
    virtual wxString GenerateMathematicaApp(ktDoc& document) = 0;
    // The page's script, head and tail.
    virtual void GenerateHtmlApp(ktDoc& document, bool embed, const wxString& css, bool standalone,
                                 wxString& program, wxString& head, wxString& tail) = 0;
    virtual wxString GenerateLuaApp(ktDoc& document) = 0;
};

// Null unregisters; the caller keeps the object alive while it is registered. With nothing
// registered the getters answer a stand-in whose every call tells the user the command is not
// available and answers false or empty texts.
void RegisterAppExportDialogs(ktAppExportDialogs* dialogs);
ktAppExportDialogs& GetAppExportDialogs();
bool HasAppExportDialogs();
// Registered and offering its part.
bool HasAppletSettingsDialogs();
bool HasHtmlPageExport();
void RegisterAppGenerators(ktAppGenerators* generators);
ktAppGenerators& GetAppGenerators();
bool HasAppGenerators();

// Whether the name can name an app's files and bundle folder inside the output directory:
// not empty, no path separator, no "..", no control character. False with the message to
// show otherwise.
bool CheckAppName(const wxString& name, wxString& message);

// The app's files in the settings' output directory: the name followed by the extension
// (".html", ".lua", ".wdgt"); the Java file takes the name of its class instead
// (ktAppletSettings::JavaClassName).
wxString AppOutputPath(const ktAppletSettings& settings, const wxString& extension);

// The text of the file, every line followed by "\n"; empty when it does not exist, does not
// open or is larger than 16 MiB (the files are named by documents and may be gone).
wxString ReadTextLines(const wxString& path);
// As ReadTextLines, for a file the document at documentPath names (its app's style sheet or
// script): one outside the document's folder is read only when the user agrees to a question
// naming it (ktNamedFiles.h); declined, the text is empty.
wxString ReadNamedTextLines(const wxString& documentPath, const wxString& path, const wxString& purpose);
