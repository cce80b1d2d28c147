#include "app/shell/ktApp.h"
#include "app/shell/ktDocumentAppGenerators.h"

#include "app/shell/ktArtProvider.h"
#include "app/shell/ktCommandParser.h"
#include "app/shell/ktFrame.h"
#include "app/shell/ktUpdateChecker.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktImageManager.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHost.h"
#include "document/model/ktWorkspace.h"
#include "engine/Engine.h"
#include "output/Output.h"
#include "output/export/Export.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxBitmapFS.h"
#include "ui/toolkit/ktColourList.h"
#include "ui/toolkit/ktStyleNames.h"
#include "ui/toolkit/wxConfigEx.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxHyperLink.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/modes/ktModeRegistry.h"
#include "output/export/Export.h"
#include "ui/output/ktOutputWindow.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/CursorTable.h"
#include "ui/view/ktModeFactory.h"
#include "ui/view/ktOutputWindowFactory.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

ktFrame* mainFrame = nullptr;

namespace
{
const char* const kHistoryGroup = "/MRU";
const char* const kLocaleFolder = "locale";

// The application's startup update check, run once the event loop turns.
std::function<void(wxWindow*)>& StartupUpdateCheckSlot()
{
    static std::function<void(wxWindow*)> check;
    return check;
}

// The resource folder's files, located as the application locates them.
class ktAppFolderLocator : public ktResourceLocator
{
public:
    wxString Locate(const wxString& name) const override
    {
        return name.empty() ? wxString() : ktApp::GetResourcePath(name);
    }
};

// The file system's handler of archive members, unless one is there: resource paths name
// members of the resource archive.
void AddArchiveHandler()
{
    if (!wxFileSystem::HasHandlerForPath(wxString(kResourceArchiveName) + "#zip:probe.xrc"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
}

// Removes every item with the identifier from the bar's menus and their submenus.
void RemoveMenuItemEverywhere(wxMenuBar* bar, int id)
{
    wxMenu* menu = nullptr;
    while (wxMenuItem* item = bar->FindItem(id, &menu))
    {
        if (!menu)
            break;
        menu->Destroy(item);
        menu = nullptr;
    }
}

// Removes every item with the identifier together with the separator just above it.
void RemoveMenuItemWithSeparator(wxMenuBar* bar, int id)
{
    wxMenu* menu = nullptr;
    while (wxMenuItem* item = bar->FindItem(id, &menu))
    {
        if (!menu)
            break;
        const wxMenuItemList& items = menu->GetMenuItems();
        int position = items.IndexOf(item);
        menu->Destroy(item);
        if (position > 0)
        {
            wxMenuItem* above = menu->FindItemByPosition(static_cast<size_t>(position - 1));
            if (above && above->IsSeparator())
                menu->Destroy(above);
        }
        menu = nullptr;
    }
}
} // namespace

struct ktAppStepTable
{
    static const std::vector<ktAppStep>& Startup()
    {
        static const std::vector<ktAppStep> steps = {
            {"1", "configuration", &ktApp::InstallConfiguration},
            {"2", "base initialisation and command line", &ktApp::InitialiseBase},
            {"3", "application name", &ktApp::SetApplicationName},
            {"4", "cancel hook", &ktApp::InstallCancelHook},
            {"5", "document manager", &ktApp::CreateDocumentManager},
            {"7", "locale", &ktApp::InitialiseLocale},
            {"8", "virtual file system", &ktApp::AddFileSystemHandlers},
            {"9", "image handlers", &ktApp::AddImageHandlers},
            {"10", "art provider", &ktApp::PushArtProvider},
            {"11", "XML parser library", &ktApp::InitialiseXmlReader},
            {"12", "command script", &ktApp::CreateCommandParser},
            {"13", "default display properties", &ktApp::InitialiseDisplayDefaults},
            {"14", "style names", &ktApp::BuildStyleNames},
            {"15", "layouts", &ktApp::LoadLayouts},
            {"16", "view cursors", &ktApp::LoadViewCursors},
            {"17", "frame geometry", &ktApp::ReadFrameGeometry},
            {"19", "main frame", &ktApp::CreateMainFrame},
            {"20", "menus", &ktApp::PrepareMenus},
            {"21", "show", &ktApp::ShowMainFrame},
            {"23", "first documents", &ktApp::OpenFirstDocuments},
            {"24", "update check", &ktApp::QueueUpdateCheck},
        };
        return steps;
    }

    static const std::vector<ktAppStep>& Shutdown()
    {
        static const std::vector<ktAppStep> steps = {
            {"1", "command script", &ktApp::ReleaseCommandParser},
            {"3", "file history and document manager", &ktApp::SaveFileHistory},
            {"4", "default display properties", &ktApp::SaveDisplayDefaults},
            {"5", "named colours", &ktApp::ReleaseColourTable},
            {"6", "style names", &ktApp::ClearStyleNames},
            {"7", "configuration", &ktApp::ReleaseConfiguration},
            {"8", "view cursors", &ktApp::ReleaseViewCursors},
            {"9", "layouts", &ktApp::ReleaseLayouts},
            {"10", "cancel hook", &ktApp::RemoveCancelHook},
            {"11", "image store", &ktApp::ReleaseImageStore},
        };
        return steps;
    }
};

ktApp::ktApp()
{
    ResetProgramDir();
}

ktApp::~ktApp() = default;

const std::vector<ktAppStep>& ktApp::StartupSteps()
{
    return ktAppStepTable::Startup();
}

const std::vector<ktAppStep>& ktApp::ShutdownSteps()
{
    return ktAppStepTable::Shutdown();
}

wxString ktApp::GetResourcePath(const wxString& name)
{
    return BuildResourcePath(name);
}

std::unique_ptr<wxBitmap> LoadResourcePicture(const wxString& name)
{
    wxLogNull quiet;
    auto picture = std::make_unique<wxBitmapFS>(ktApp::GetResourcePath(name), wxBITMAP_TYPE_PNG);
    if (!picture->IsOk())
        return nullptr;
    return picture;
}

const std::map<wxString, int>& ktApp::GetLanguageTable()
{
    static const std::map<wxString, int> none;
    const wxLocaleEx* table = GetApplicationLocale();
    return table ? table->GetAvailableLanguages() : none;
}

wxMenu* ktApp::GetEditMenu()
{
    wxMenuBar* bar = mainFrame ? mainFrame->GetMenuBar() : nullptr;
    if (!bar)
        return nullptr;
    wxMenu* menu = nullptr;
    bar->FindItem(wxID_UNDO, &menu);
    return menu;
}

bool ktApp::OnInit()
{
    for (const ktAppStep& step : StartupSteps())
        (this->*step.run)();
    return true;
}

int ktApp::OnExit()
{
    for (const ktAppStep& step : ShutdownSteps())
        (this->*step.run)();
    return wxApp::OnExit();
}

void ktApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
}

bool ktApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    const wxString programPath = argc > 0 ? wxString(argv[0]) : wxString();
    ApplyCommandLine(parser, wxGetCwd(), programPath, *this);
    return true;
}

bool ktApp::OnCmdLineError(wxCmdLineParser& parser)
{
    // The usage text tells the user what went wrong; what was understood still counts.
    parser.Usage();
    OnCmdLineParsed(parser);
    return true;
}

// Start-up steps.

void ktApp::InstallConfiguration()
{
    // A document's page setup asks for the configuration early; it must find this one.
    SetConfig(new wxConfigEx("Plimsy", "Plimsy", wxString(), wxString(),
                             wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE));
    GetConfig(true);
}

void ktApp::InitialiseBase()
{
    // A refused command line has printed its usage text already; start-up goes on.
    wxApp::OnInit();
}

void ktApp::SetApplicationName()
{
    SetAppName("Plimsy");
    SetVendorName("Plimsy");
}

void ktApp::InstallCancelHook()
{
    StartEngine();
    StartOutput();
    // The view's app export commands reach the document's app entries through the shell.
    RegisterDocumentAppGenerators();
    // The export dialogs the view's commands ask through.
    StartExport();
    // The drawing view makes its interaction modes through the registry from now on.
    StartModes();
    // ... and its output window through the program's maker.
    StartOutputWindows();
    // ... and the texts its copy and copy-as commands put on the clipboard.
    StartExport();
    // Every edit of a document becomes an undo step through the document writer.
    snapshotIO_ = std::make_unique<ktDocIO>();
    RegisterSnapshotIO(snapshotIO_.get());
    // ... and documents open from and save to files through the same format.
    RegisterFileReader(snapshotIO_.get());
    RegisterFileWriter(snapshotIO_.get());
    // The one cancel hook of the process: evaluation threads are stopped through it.
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
}

void ktApp::CreateDocumentManager()
{
    // The toolkit no longer takes an interface flag: one document per frame page is its default.
    docManager = new wxDocManagerEx(0, true);
    RegisterDocumentTemplates(*docManager, xmlDocuments);
}

void ktApp::InitialiseLocale()
{
    SetApplicationLocale(&locale);
    language_ = StartProgramLocale(locale);
}

void ktApp::AddFileSystemHandlers()
{
    AddArchiveHandler();
    // Help pages that a followed link names are opened only inside the help book.
    wxFileSystem::AddHandler(new wxHyperlinkFSHandler(ktFrame::GetHelpBookPath() + "#zip:"));
    // The renderers find their pictures where the application finds its resources.
    if (GetUseResourceArchive())
        resourceLocator_ = std::make_unique<ktArchiveResourceLocator>(GetProgramDir() + kResourceArchiveName);
    else
        resourceLocator_ = std::make_unique<ktAppFolderLocator>();
    RegisterResourceLocator(resourceLocator_.get());
}

void ktApp::AddImageHandlers()
{
    // The toolkit refuses a second handler of a kind it has.
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxBMPHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxImage::AddHandler(new wxPCXHandler);
}

void ktApp::PushArtProvider()
{
    // The toolkit owns the providers on its stack and deletes them at exit.
    wxArtProvider::Push(new ktArtProvider);
}

void ktApp::InitialiseXmlReader()
{
    InstallXMLDOMReader();
}

void ktApp::CreateCommandParser()
{
    commandParser = std::make_unique<ktCommandParser>();
}

void ktApp::InitialiseDisplayDefaults()
{
    // The user's display styles, before any document exists.
    InitDefaultDisplayProperties();
    LoadDefaultDisplayProperties();
}

void ktApp::BuildStyleNames()
{
    BuildBrushStyleNames();
    BuildPenStyleNames();
    BuildLineWidthNames();
}

void ktApp::LoadLayouts()
{
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    resource->InitAllHandlers();
    LoadProgramLayouts(*resource, testMenu);
}

void ktApp::LoadViewCursors()
{
    CursorTable::Get();
}

void ktApp::ReadFrameGeometry()
{
    const ktFrameGeometry stored = ::ReadFrameGeometry(
        wxSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X), wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)));
    frameWidth_ = stored.width;
    frameHeight_ = stored.height;
    maximized_ = stored.maximized;
    storedSizeUsable_ = CheckFrameSize(frameWidth_, frameHeight_, maximized_, true);
}

void ktApp::CreateMainFrame()
{
    // The frame registers itself as the documents' host and the document layer's messenger.
    mainFrame = new ktFrame(docManager, nullptr, wxGetTranslation("Plimsy"), wxDefaultPosition,
                            wxSize(frameWidth_, frameHeight_), wxDEFAULT_FRAME_STYLE, testMenu);
    mainFrame->SetMinSize(wxSize(400, 300));
}

void ktApp::PrepareMenus()
{
    wxMenuBar* bar = mainFrame->GetMenuBar();
    if (!bar)
        return;

    wxMenu* holder = nullptr;
    if (wxMenuItem* recent = bar->FindItem(XRCID("RECENT_FILES"), &holder); recent && holder)
    {
        wxMenu* history = recent->GetSubMenu() ? recent->GetSubMenu() : holder;
        docManager->FileHistoryUseMenu(history);
        if (wxConfigBase* config = GetConfig(false))
        {
            config->SetPath(kHistoryGroup);
            docManager->FileHistoryLoad(*config);
            config->SetPath("/");
        }
    }
    FillLanguageMenu(bar, locale.GetAvailableLanguages(), language_);
    RemoveWithdrawnCommands(bar);
}

void ktApp::ShowMainFrame()
{
    mainFrame->Show();
    // A stored layout belongs to the stored window size: with the screen's size instead the
    // frame keeps the layout it was built with.
    if (storedSizeUsable_)
        mainFrame->RestoreToolPanelLayout();
    if (maximized_)
        mainFrame->Maximize();
    else
        mainFrame->Centre(wxBOTH);
    SetTopWindow(mainFrame);
}

void ktApp::OpenFirstDocuments()
{
    // Every document is shown in a drawing view, which needs its interaction modes and its
    // output window from the layers above it. A build without them says so and opens none,
    // rather than stopping before its window is usable.
    if (!HasModeFactory() || !HasOutputWindowFactory())
    {
        std::fprintf(stderr, "plimsy: the drawing view's modes and output window are not in this build; "
                             "no document is opened\n");
        return;
    }
    for (const wxString& path : files)
        docManager->CreateDocument(path, wxDOC_SILENT);
    if (files.empty())
        docManager->CreateDocument(wxString(), wxDOC_NEW);
}

void ktApp::QueueUpdateCheck()
{
    SetStartupUpdateCheck(&CheckForUpdatesAtStartup);
    QueueStartupUpdateCheck(mainFrame);
}

// Shut-down steps.

void ktApp::ReleaseCommandParser()
{
    // Its engines and named values go before the engine's own clean-up.
    commandParser.reset();
}

void ktApp::SaveFileHistory()
{
    if (!docManager)
    {
        RegisterSnapshotIO(nullptr);
        RegisterFileReader(nullptr);
        RegisterFileWriter(nullptr);
        snapshotIO_.reset();
        return;
    }
    if (wxConfigBase* config = GetConfig(true))
    {
        config->SetPath(kHistoryGroup);
        docManager->FileHistorySave(*config);
        config->SetPath("/");
    }
    delete docManager;
    docManager = nullptr;
    // No document is left to ask for the undo menu or to record a step.
    RegisterDocHost(nullptr);
    RegisterSnapshotIO(nullptr);
    RegisterFileReader(nullptr);
    RegisterFileWriter(nullptr);
    snapshotIO_.reset();
}

void ktApp::SaveDisplayDefaults()
{
    SaveDefaultDisplayProperties();
    FreeDefaultDisplayProperties();
}

void ktApp::ReleaseColourTable()
{
    ktColourList::Destroy();
}

void ktApp::ClearStyleNames()
{
    ClearBrushStyleNames();
    ClearPenStyleNames();
    ClearLineWidthNames();
}

void ktApp::ReleaseConfiguration()
{
    wxConfigBase::DontCreateOnDemand();
    if (wxConfigBase* config = SetConfig(nullptr))
    {
        config->Flush();
        delete config;
    }
}

void ktApp::ReleaseViewCursors()
{
    CursorTable::Destroy();
}

void ktApp::ReleaseLayouts()
{
    delete wxXmlResourceEx::Set(nullptr);
    RegisterResourceLocator(nullptr);
    SetApplicationLocale(nullptr);
}

void ktApp::RemoveCancelHook()
{
    // A worker that was abandoned and still runs keeps polling the hook: leave it in place.
    if (ktBackgroundEvaluate::ReapAbandoned() == 0 && ktBackgroundEvaluate::GetRunningCount() == 0)
        ClearAlgebraCancel();
}

void ktApp::ReleaseImageStore()
{
    ktImageManager::DestroyInstance();
}

void RegisterDocumentTemplates(wxDocManagerEx& manager, bool xmlDocuments, wxClassInfo* documentClass)
{
    wxClassInfo* document = documentClass ? documentClass : CLASSINFO(ktDoc);
    wxClassInfo* view = CLASSINFO(ktDrawView);
    const wxString files = wxGetTranslation("Plimsy Files");
    const wxString workbooks = wxGetTranslation("Plimsy Workbook Files");
    if (xmlDocuments)
        new wxDocTemplate(&manager, files, "*.xml;*.pz", wxString(), "xml", "PZ Doc", "PZ View", document, view,
                          wxTEMPLATE_VISIBLE);
    new wxDocTemplate(&manager, files, "*.pz", wxString(), "pz", "PZ Doc", "PZ View", document, view,
                      wxTEMPLATE_VISIBLE);
    // Two workbook templates: the first, hidden, is the one a path opened silently finds; the
    // second lists the type once in the file dialogs. Every template names the same document
    // type, so "New" never asks which one to make.
    new ktWorkspaceTemplate(&manager, workbooks, "*.plb", wxString(), "*.plb", "PZ Doc", "PZ View", document, view,
                            wxTEMPLATE_VISIBLE);
    manager.HideTemplate("*.plb");
    new ktWorkspaceTemplate(&manager, workbooks, "*.plb", wxString(), "*.plb", "PZ Doc", "PZ View", document, view,
                            wxTEMPLATE_VISIBLE);
    manager.HideTemplate("*.plb");
}

void LoadProgramLayouts(wxXmlResource& resource, bool testLayouts)
{
    // The layouts do not change while the program runs. Left to itself the resource object
    // looks at every layout file's time again before it makes each window, opening the
    // archive once per layout file: most of what building the main frame costs.
    resource.SetFlags(resource.GetFlags() | wxXRC_NO_RELOADING);
    // Through the same path as every other resource, so layouts and pictures never come
    // from two different archives.
    if (GetUseResourceArchive())
    {
        AddArchiveHandler();
        resource.Load(ktApp::GetResourcePath("*.xrc"));
        return;
    }
    static const char* const folderLayouts[] = {
        "kt_main_menubar.xrc", "kt_main_toolbar.xrc", "kt_about.xrc", "kt_symbols_dialog.xrc",
        "kt_error_dialog.xrc", "kt_test_dialog.xrc", "kt_edit_locus_dialog.xrc", "kt_edit_curve_dialog.xrc",
        "kt_edit_envelope_dialog.xrc", "kt_choose_function_dialog.xrc", "kt_image_export_dialog.xrc",
        "kt_plot_dialog.xrc", "kt_resolve_constraint_conflict_dialog.xrc",
        "kt_resolve_constraint_conflict_qual_dialog.xrc", "kt_resolve_constraint_conflict_dialog_draw.xrc",
        "kt_resolve_file_angle_mode_dialog.xrc", "kt_table_dialog.xrc", "kt_panel_annotations.xrc",
        "kt_panel_annotation_symbols.xrc", "kt_panel_calculations.xrc", "kt_panel_constraints.xrc",
        "kt_panel_constructions.xrc", "kt_panel_drawing.xrc", "kt_panel_output.xrc", "kt_panel_symbols.xrc",
        "kt_panel_title.xrc", "kt_panel_variables.xrc", "kt_statusbar_zoom.xrc", "kt_custom_commands.xrc",
        "kt_colorchoice_dialog.xrc", "kt_anim_export_dialog.xrc", "kt_context_menu_convert.xrc",
        "kt_context_menu_draw.xrc", "kt_figure_export_dialog.xrc", "kt_symbol_notebook.xrc"};
    static const char* const testLayoutFiles[] = {
        "kt_test_save_to_db.xrc",        "kt_test_load_from_db.xrc",
        "kt_test_save_figure_to_db.xrc", "kt_test_load_figure_from_db.xrc",
        "kt_test_edit_figure_categories.xrc", "kt_test_menu.xrc"};
    for (const char* name : folderLayouts)
        resource.Load(ktApp::GetResourcePath(name));
    if (testLayouts)
        for (const char* name : testLayoutFiles)
            resource.Load(ktApp::GetResourcePath(name));
}

void FillLanguageMenu(wxMenuBar* bar, const std::map<wxString, int>& languages, int chosen)
{
    wxMenuItem* holder = bar ? bar->FindItem(XRCID("LANGUAGE_MENU")) : nullptr;
    if (!holder || !holder->GetSubMenu())
        return;
    int n = 1;
    for (const auto& [description, code] : languages)
    {
        wxMenuItem* item = holder->GetSubMenu()->AppendRadioItem(
            wxXmlResource::GetXRCID(wxString::Format("LANGUAGE_%02d", n)), description, wxString());
        item->Check(code == chosen);
        ++n;
    }
}

void RemoveWithdrawnCommands(wxMenuBar* bar)
{
    if (!bar)
        return;
    // Export to PDF is not offered.
    RemoveMenuItemEverywhere(bar, XRCID("FILE_EXPORT_PDF"));
    // Updates are looked for at start-up only.
    RemoveMenuItemWithSeparator(bar, XRCID("HELP_CHECK_UPDATES"));
}

int StartProgramLocale(wxLocaleEx& locale)
{
    locale.ScanLanguages(GetProgramDir() + kLocaleFolder);
    // The language is stored by its canonical name: the toolkit's numbers change between
    // its versions. A name it does not know leaves English.
    int language = wxLANGUAGE_ENGLISH;
    wxString stored;
    if (wxConfigBase* config = GetConfig(false))
    {
        config->SetPath("/");
        if (config->Read("Locale", &stored) && !stored.empty())
            if (const wxLanguageInfo* info = wxLocale::FindLanguageInfo(stored))
                language = info->Language;
    }
    {
        // A language the system has no locale for still gets its catalogs; the toolkit's
        // complaint about the system locale is not the user's business.
        wxLogNull quiet;
        locale.Init(language, wxLOCALE_LOAD_DEFAULT);
    }
    wxLocale::AddCatalogLookupPathPrefix(".");
    wxLocale::AddCatalogLookupPathPrefix("..");
    wxLocale::AddCatalogLookupPathPrefix(kLocaleFolder);
    if (!GetProgramDir().empty())
        wxLocale::AddCatalogLookupPathPrefix(GetProgramDir() + kLocaleFolder);
    {
        wxLogNull quiet;
        locale.AddCatalog("wx");
        locale.AddCatalog("VQ");
    }
    // Numbers are written and read with a decimal point, whatever the language.
    std::setlocale(LC_NUMERIC, "C");
    return language;
}

bool CheckFrameSize(int& width, int& height, bool& maximized, bool fallBack)
{
    if (width >= 400 || height >= 300)
        return true;
    if (!fallBack)
        return false;
    const int screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    const int screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    width = screenWidth;
    height = screenHeight;
    if (wxConfigBase* config = GetConfig(false))
    {
        config->SetPath("/");
        width = config->ReadLong("Frame.Width", screenWidth);
        height = config->ReadLong("Frame.Height", screenHeight);
    }
    if (width < 400 && height < 300)
    {
        width = screenWidth;
        height = screenHeight;
    }
    maximized = width == screenWidth && height == screenHeight;
    return false;
}

void QueueStartupUpdateCheck(wxWindow* frame)
{
    // Never inside start-up: a shown window would wait for the network.
    if (!StartupUpdateCheckSlot() || !wxTheApp)
        return;
    // A weak reference: the queued call must neither keep the frame nor close it when it goes
    // (a shared window pointer destroys its window with its last copy).
    wxWeakRef<wxWindow> parent(frame);
    wxTheApp->CallAfter([parent] {
        if (StartupUpdateCheckSlot() && parent)
            StartupUpdateCheckSlot()(parent.get());
    });
}

void SetStartupUpdateCheck(std::function<void(wxWindow*)> check)
{
    StartupUpdateCheckSlot() = std::move(check);
}
