// The figure browser dialog: its window, contents, shared pictures and layout.

#include "gallery/ui/ktLoadFigureFromDBDialog.h"

#include "app/shell/ktApp.h"
#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/store/ktRemoteFigureRepository.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

ktLoadFigureFromDBDialog* ktLoadFigureFromDBDialog::s_instance = nullptr;
bool ktLoadFigureFromDBDialog::s_remoteReachable = true;
wxFont ktLoadFigureFromDBDialog::s_nameFont;
std::array<wxBitmap, ktLoadFigureFromDBDialog::kSharedBitmapCount> ktLoadFigureFromDBDialog::s_bitmaps;
bool ktLoadFigureFromDBDialog::s_bitmapsLoaded = false;

ktLoadFigureFromDBDialog::ktLoadFigureFromDBDialog(ktDrawView* view_, int mode_, bool localStoreInactive)
    : wxDialog(nullptr, wxID_ANY, _("Import a Figure"), wxDefaultPosition, wxSize(850, 700),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxWANTS_CHARS, "dialog"),
      view(view_), mode(mode_)
{
    SetMinSize(wxSize(768, 500));
    BuildContents(localStoreInactive);
    CentreOnScreen(wxBOTH);
    for (int id : {kBackId, kHomeId, kMainButtonId, kSelectKeepId, kAddCategoryId, kDeleteId, kCutId, kPasteId,
                   kRenameId, kReconnectId})
        Bind(wxEVT_BUTTON, &ktLoadFigureFromDBDialog::OnCommand, this, id);
    Bind(wxEVT_BUTTON, &ktLoadFigureFromDBDialog::OnSearch, this, kGoId);
    Bind(wxEVT_TEXT_ENTER, &ktLoadFigureFromDBDialog::OnSearch, this, kSearchFieldId);
    Bind(wxEVT_SIZE, &ktLoadFigureFromDBDialog::OnSize, this);
    Bind(wxEVT_IDLE, &ktLoadFigureFromDBDialog::OnIdle, this);
    Bind(wxEVT_MOUSEWHEEL, &ktLoadFigureFromDBDialog::OnMouseWheel, this);
}

ktLoadFigureFromDBDialog::~ktLoadFigureFromDBDialog()
{
    // The panels read the dialog through s_instance until they go.
    DestroyChildren();
    if (s_instance == this)
        s_instance = nullptr;
}

void ktLoadFigureFromDBDialog::BuildContents(bool localStoreInactive)
{
    s_instance = this;
    localStore = std::make_unique<ktLocalFigureRepository>(localStoreInactive);
    remoteStore = std::make_unique<ktRemoteFigureRepository>();
    LoadSharedBitmaps();
    topPanel = new TopPanel(this);
    bottomPanel = new BottomPanel(this);
    mainPanel = new MainPanel(this);
    topPanel->CreateControls();
    bottomPanel->CreateControls();
    topPanel->LayoutRightButtons();
    remoteStore->progressGauge = bottomPanel->gauge;
}

void ktLoadFigureFromDBDialog::LayoutPanels()
{
    topPanel->LayoutControls();
    bottomPanel->LayoutControls();
    mainPanel->LayoutPage();
}

bool ktLoadFigureFromDBDialog::InServiceMode() const
{
    return remoteStore && remoteStore->orbexMode;
}

wxBitmap ktLoadFigureFromDBDialog::LoadResourceBitmap(const wxString& name)
{
    const std::unique_ptr<wxBitmap> picture = LoadResourcePicture(name);
    return picture ? *picture : wxBitmap();
}

void ktLoadFigureFromDBDialog::LoadSharedBitmaps()
{
    if (s_bitmapsLoaded)
        return;
    static const char* const names[kSharedBitmapCount] = {"folder.png", "folder_up.png", "home.png",
                                                          "folder_new.png", "delete.png", "cut.png",
                                                          "paste.png", "edit.png", "refresh.png"};
    for (int i = 0; i < kSharedBitmapCount; ++i)
        s_bitmaps[i] = LoadResourceBitmap(names[i]);
    s_bitmapsLoaded = true;
}

const wxBitmap& ktLoadFigureFromDBDialog::GetSharedBitmap(SharedBitmap which)
{
    return s_bitmaps[which];
}

wxSize ktLoadFigureFromDBDialog::PictureSize(const wxBitmap& picture)
{
    return picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
}

void ktLoadFigureFromDBDialog::FitLabelToText(wxStaticText& label)
{
    wxClientDC dc(&label);
    dc.SetFont(label.GetFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(label.GetLabelText(), &width, &height);
    label.SetSize(width, height);
}
