#pragma once

#include "app/shell/DocumentTemplates.h"
#include "app/shell/ProgramLayouts.h"
#include "app/shell/ktCommandLine.h"
#include "ui/toolkit/wxLocaleEx.h"

#include <wx/app.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ktCommandParser;
class ktDocIO;
class ktFrame;
class ktResourceLocator;
class wxDocManagerEx;
class wxMenu;
class wxBitmap;
class wxMenuBar;
class wxXmlResource;

// The program's main frame; null until start-up makes it.
extern ktFrame* mainFrame;

class ktApp;

// One step of start-up or shut-down: its number in the sequence, its name and what it does.
struct ktAppStep
{
    const char* number;
    const char* name;
    void (ktApp::*run)();
};

// The application object: start-up and shut-down of the program. The command line's result is
// kept in the start options it derives from.
class ktApp : public wxApp, public ktStartOptions
{
public:
    ktApp();
    ~ktApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // Prints the usage text and applies what was understood: start-up goes on.
    bool OnCmdLineError(wxCmdLineParser& parser) override;

    // The path of the named resource file (archive member or file of the resource folder).
    static wxString GetResourcePath(const wxString& name);
    // Language descriptions to the toolkit's language numbers, of the installed languages.
    static const std::map<wxString, int>& GetLanguageTable();
    // The menu of the main frame's menu bar that holds Undo; null without one.
    static wxMenu* GetEditMenu();

    // The start-up and shut-down sequences, in the order they run.
    static const std::vector<ktAppStep>& StartupSteps();
    static const std::vector<ktAppStep>& ShutdownSteps();

    wxDocManagerEx* docManager = nullptr;
    wxLocaleEx locale;
    // The command-script interpreter, from start-up to shut-down; nothing in the program hands
    // it a script.
    std::unique_ptr<ktCommandParser> commandParser;

private:
    friend struct ktAppStepTable;
    void InstallConfiguration();
    void InitialiseBase();
    void SetApplicationName();
    void InstallCancelHook();
    void CreateDocumentManager();
    void InitialiseLocale();
    void AddFileSystemHandlers();
    void AddImageHandlers();
    void PushArtProvider();
    void InitialiseXmlReader();
    void CreateCommandParser();
    void InitialiseDisplayDefaults();
    void BuildStyleNames();
    void LoadLayouts();
    // The modes' cursors, loaded before the first view opens.
    void LoadViewCursors();
    void ReadFrameGeometry();
    void CreateMainFrame();
    void PrepareMenus();
    void ShowMainFrame();
    void OpenFirstDocuments();
    void QueueUpdateCheck();

    void ReleaseCommandParser();
    void SaveFileHistory();
    void SaveDisplayDefaults();
    void ReleaseColourTable();
    void ClearStyleNames();
    void ReleaseConfiguration();
    void ReleaseViewCursors();
    void ReleaseLayouts();
    void RemoveCancelHook();
    void ReleaseImageStore();

    int language_ = wxLANGUAGE_ENGLISH;
    bool storedSizeUsable_ = false;
    bool maximized_ = true;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::unique_ptr<ktResourceLocator> resourceLocator_;
    // The undo history's snapshot writer, registered from start-up until the documents are gone.
    std::unique_ptr<ktDocIO> snapshotIO_;
};

wxDECLARE_APP(ktApp);

// The PNG picture of the named resource, or none when it does not load.
std::unique_ptr<wxBitmap> LoadResourcePicture(const wxString& name);

// Whether the frame size is usable (at least 400 wide or 300 high); false, changing nothing,
// when it is not and fallBack is false. With fallBack the stored size is read again (the
// screen size when none is stored) and, when that is no better, the screen size is taken;
// maximized is then set exactly when the size is the screen's.
bool CheckFrameSize(int& width, int& height, bool& maximized, bool fallBack);

// The program's locale: the installed languages below the program's "locale" folder, the
// language stored under "Locale" (its canonical name; English when none or unknown), the
// catalogs "wx" and "VQ", and the C library's numbers in the "C" form. Answers the language.
int StartProgramLocale(wxLocaleEx& locale);


// Appends one radio item per installed language ("LANGUAGE_01", ... in the table's order) to
// the submenu of "LANGUAGE_MENU", checking the chosen language's; nothing without that item.
void FillLanguageMenu(wxMenuBar* bar, const std::map<wxString, int>& languages, int chosen);

// Removes the commands the program does not offer, whatever the layouts hold: "FILE_EXPORT_PDF"
// and "HELP_CHECK_UPDATES" (with the separator above it), wherever they are.
void RemoveWithdrawnCommands(wxMenuBar* bar);

// The update check that start-up queues to run once the event loop turns, so that the shown
// window never waits for it; none by default. It is handed the main frame.
void SetStartupUpdateCheck(std::function<void(wxWindow*)> check);
// Queues the update check (when one is set) to run after the current event has been handled.
void QueueStartupUpdateCheck(wxWindow* frame);
