#include "gallery/ui/ktSaveFigureToDBDialog.h"

#include "document/display/ktUserNotifier.h"
#include "document/fileformat/ktDocIO.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/store/ktRepositoryHTTPConnection.h"
#include "gallery/ui/ktLoadFigureFromDBDialog.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/MD5.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

const char* const ktSaveFigureToDBDialog::kInsertSucceeded = "InsertSucceeded";
const char* const ktSaveFigureToDBDialog::kUpdateSucceeded = "UpdateSucceeded";
const char* const ktSaveFigureToDBDialog::kSubmitPath = "/figureGallery/dbAdmin.php?action=addFigure&categoryId=";

namespace
{
constexpr long kSaveMessageStyle = wxOK | wxICON_INFORMATION;
const char* const kSaveCaption = "Plimsy";

void TellUser(const wxString& message)
{
    NotifyUser(message, kSaveCaption, kSaveMessageStyle);
}

void TellSubmissionFailed()
{
    TellUser(_("Submission to the Figure Gallery failed, either the Figure Gallery is down, or you are not "
               "connected to the internet, please try again later."));
}
} // namespace

// The save's files live in a folder only this user can enter, each created at once under its
// final name and never through a link, so no other process can plant or swap one; the folder
// and whatever is in it go when the save ends, however it ends.
class ktSaveFigureToDBDialog::PrivateFolder
{
public:
    PrivateFolder()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/plimsy-save-XXXXXX").utf8_string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~PrivateFolder()
    {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The new empty file's path; empty when it could not be made.
    wxString NewFile(const char* name)
    {
        if (path_.empty())
            return wxString();
        const std::string file = path_ + "/" + name;
        const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return wxString();
        close(descriptor);
        return wxString::FromUTF8(file);
    }

private:
    std::string path_;
};

ktSaveFigureToDBDialog::ktSaveFigureToDBDialog(ktDrawView* drawView)
    : view(drawView), localRepository(std::make_unique<ktLocalFigureRepository>(false))
{
    // The symbol buttons send button clicks (menu commands when they come from a menu); the
    // category explorer's button is one of them.
    Bind(wxEVT_MENU, &ktSaveFigureToDBDialog::OnCommand, this);
    Bind(wxEVT_BUTTON, &ktSaveFigureToDBDialog::OnCommand, this);
    Bind(wxEVT_TEXT_ENTER, &ktSaveFigureToDBDialog::OnTitleEnter, this, XRCID("EXPORT_TITLE_TEXT"));
}

ktSaveFigureToDBDialog::~ktSaveFigureToDBDialog() = default;

bool ktSaveFigureToDBDialog::CreateControls()
{
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    if (!resource || !resource->LoadDialog(this, nullptr, "TEST_FIGURE_EXPORT"))
        return false;
    titleText = XRCCTRL(*this, "EXPORT_TITLE_TEXT", wxTextCtrl);
    headerText = XRCCTRL(*this, "EXPORT_HEADER_TEXT", wxTextCtrl);
    footerText = XRCCTRL(*this, "EXPORT_FOOTER_TEXT", wxTextCtrl);
    categoryChoice = XRCCTRL(*this, "EXPORT_CATEGORY", wxChoice);
    if (titleText)
        titleText->SetWindowStyleFlag(titleText->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);

    saveButton = new wxButton(this, wxID_OK, _("Save"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    // Enter in the header or footer saves; the name field keeps its Enter to itself.
    saveButton->SetDefault();
    cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    categoryExplorerButton = XRCCTRL(*this, "OPEN_CATEGORY_EXPLORER", wxButton);
    submitCheckBox = XRCCTRL(*this, "SUBMIT_TO_FIGURE_GALLERY", wxCheckBox);
    if (submitCheckBox)
        submitCheckBox->SetValue(false);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(saveButton);
    buttonRow->Add(cancelButton);
    symbolNotebook = dynamic_cast<wxNotebook*>(resource->LoadObject(this, "SYMBOL_NOTEBOOK", "wxNotebook"));
    // A click on a symbol leaves the keyboard focus in the text field it is meant for.
    if (symbolNotebook)
        for (wxWindow* page : symbolNotebook->GetChildren())
            for (wxWindow* button : page->GetChildren())
                button->SetCanFocus(false);
    // Even so, a pointer's click makes the toolkit report the symbol's button as focused while
    // the field keeps the keyboard, and without a window manager no field is ever told it has
    // the focus: the symbol goes to the field the user last clicked, typed in or focused, as
    // long as nothing but a symbol took the focus since.
    for (wxTextCtrl* field : {titleText, headerText, footerText})
        if (field)
        {
            const auto remember = [this, field](wxEvent& event) {
                event.Skip();
                symbolTarget_ = field;
            };
            field->Bind(wxEVT_SET_FOCUS, remember);
            field->Bind(wxEVT_LEFT_DOWN, remember);
            field->Bind(wxEVT_KEY_DOWN, remember);
            field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
                event.Skip();
                if (event.GetWindow() && symbolMap.GetCharacter(event.GetWindow()->GetId()) == 0)
                    symbolTarget_ = nullptr;
            });
        }

    if (wxSizer* sizer = GetSizer())
    {
        const auto spacers = [sizer](int count) {
            for (int i = 0; i < count; ++i)
                sizer->Add(3, 3);
        };
        const int flags = wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM;
        spacers(2);
        if (symbolNotebook)
            sizer->Add(symbolNotebook, 0, flags, 4);
        spacers(2);
        sizer->Add(buttonRow, 0, flags, 4);
        spacers(4);
    }
    else
        delete buttonRow;
    Fit();

    if (!titleText || !headerText || !footerText || !categoryChoice || !symbolNotebook)
        return false;
    RefreshCategories();
    return true;
}

bool ktSaveFigureToDBDialog::Run()
{
    if (!CreateControls())
        return false;
    if (RunModal(*this) != wxID_OK)
        return false;
    while (!SaveFigure())
        if (RunModal(*this) != wxID_OK)
            return false;
    return true;
}

void ktSaveFigureToDBDialog::RefreshCategories()
{
    categoryIds.clear();
    if (!categoryChoice)
        return;
    categoryChoice->Clear();

    // Depth first from the root, each level's children by name; the root itself is not listed.
    std::vector<std::tuple<int, wxString, wxString>> pending{{0, wxString(), wxString()}};
    while (!pending.empty())
    {
        const auto [id, name, prefix] = pending.back();
        pending.pop_back();
        if (id != 0)
        {
            categoryIds.push_back(id);
            categoryChoice->Append(prefix + name);
        }
        ktCategoryList children;
        localRepository->GetSubcategories(children, id);
        // Of siblings with one name only the last returned stays.
        std::vector<std::pair<wxString, int>> byName;
        for (const auto& child : children)
        {
            auto same = std::find_if(byName.begin(), byName.end(),
                                     [&](const auto& entry) { return entry.first == child->name; });
            if (same != byName.end())
                same->second = child->id;
            else
                byName.emplace_back(child->name, child->id);
        }
        // Code unit by code unit; pushed greatest first so the smallest comes off first.
        std::sort(byName.begin(), byName.end(),
                  [](const auto& a, const auto& b) { return a.first.compare(b.first) > 0; });
        for (const auto& [childName, childId] : byName)
            pending.emplace_back(childId, childName, prefix + "   ");
    }
    if (categoryIds.empty())
        return;
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (document && document->galleryCategory != 0)
        SelectCategory(document->galleryCategory);
    else
        categoryChoice->SetSelection(0);
}

void ktSaveFigureToDBDialog::SelectCategory(int categoryId)
{
    if (!categoryChoice || categoryIds.empty())
        return;
    const auto found = std::find(categoryIds.begin(), categoryIds.end(), categoryId);
    categoryChoice->SetSelection(found == categoryIds.end() ? 0 : static_cast<int>(found - categoryIds.begin()));
}

wxString ktSaveFigureToDBDialog::GetTitleText() const
{
    return titleText ? titleText->GetValue() : wxString();
}

wxString ktSaveFigureToDBDialog::GetHeaderText() const
{
    return headerText ? headerText->GetValue() : wxString();
}

wxString ktSaveFigureToDBDialog::GetFooterText() const
{
    return footerText ? footerText->GetValue() : wxString();
}

void ktSaveFigureToDBDialog::OnCommand(wxCommandEvent& event)
{
    event.Skip();
    if (event.GetId() == XRCID("OPEN_CATEGORY_EXPLORER"))
    {
        OpenCategoryExplorer();
        return;
    }
    if (event.GetId() == wxID_OK || event.GetId() == wxID_CANCEL)
        return;
    if (InsertSymbol(event.GetId()))
        event.Skip(false);
}

bool ktSaveFigureToDBDialog::InsertSymbol(int commandId)
{
    // Only into one of this dialog's text fields: a symbol never lands anywhere else.
    wxWindow* focus = wxWindow::FindFocus();
    wxTextCtrl* field = symbolTarget_;
    if (focus && (focus == titleText || focus == headerText || focus == footerText))
        field = static_cast<wxTextCtrl*>(focus);
    if (!field)
        return false;
    const char16_t character = symbolMap.GetCharacter(commandId);
    if (character == 0)
        return false;
    // At the field's caret (over its selection). The keyboard focus is left alone: the field
    // kept it, and giving it again would select the field's whole text.
    field->WriteText(wxString(wxUniChar(static_cast<unsigned>(character))));
    return true;
}

void ktSaveFigureToDBDialog::OnTitleEnter(wxCommandEvent&)
{
    // Consumed: Enter in the name field never presses Save.
}

void ktSaveFigureToDBDialog::OpenCategoryExplorer()
{
    ktLoadFigureFromDBDialog explorer(view, ktLoadFigureFromDBDialog::kCategoryExplorerMode, false);
    const bool chosen = explorer.Run();
    RefreshCategories();
    if (chosen && !explorer.history.empty())
    {
        const int id = explorer.history.back().first;
        if (std::find(categoryIds.begin(), categoryIds.end(), id) != categoryIds.end())
            SelectCategory(id);
    }
}

wxString ktSaveFigureToDBDialog::EncodeCharacterReferences(const wxString& text)
{
    wxString encoded;
    const auto reference = [&encoded](unsigned unit) { encoded << wxString::Format("&#x%x;", unit); };
    for (const wxUniChar character : text)
    {
        const unsigned value = character.GetValue();
        if (value <= 0xFF)
            encoded << character;
        else if (value <= 0xFFFF)
            reference(value);
        else
        {
            reference(0xD800 + ((value - 0x10000) >> 10));
            reference(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
    }
    return encoded;
}

bool ktSaveFigureToDBDialog::SaveFigure()
{
    ktDoc* document = view ? view->GetDoc() : nullptr;
    if (!document)
        return true;
    const int selection = categoryChoice ? categoryChoice->GetSelection() : wxNOT_FOUND;
    const int categoryId = selection == wxNOT_FOUND || selection >= static_cast<int>(categoryIds.size())
                               ? 0
                               : categoryIds[static_cast<std::size_t>(selection)];
    document->galleryCategory = categoryId;

    const int replaced = localRepository->getFigureId(GetTitleText(), categoryId, true);
    if (replaced != 0 && NotifyUser("A Figure of that name already exists, replace it with this one?", "Plimsy",
                                    wxYES_NO | wxICON_QUESTION) != wxYES)
        return false;

    document->SetFigureName(GetTitleText());
    document->SetFooterText(GetFooterText());
    document->SetHeaderText(GetHeaderText());

    Captures captures;
    {
        ktDocEditGuard bracket(document, _("Import Figure"));
        PrivateFolder folder;
        CapturePictures(folder, captures);
        CaptureDocument(folder, captures);
        const wxString emf = folder.NewFile("dbEmfExp.emf");
        if (!emf.empty() && view->ExportWholeDrawingEmf(emf))
            captures.emfData = Base64Codec().EncodeFile(emf);
        const wxString eps = folder.NewFile("dbEpsExp.eps");
        if (!eps.empty() && view->ExportWholeDrawingEps(eps))
            captures.epsData = Base64Codec().EncodeFile(eps);
        CaptureClipboard(captures);

        // The old figure goes only once the new one is safely stored.
        savedLocally = StoreLocally(captures, categoryId);
        if (savedLocally && replaced != 0)
            localRepository->deleteFigure(replaced);

        if (submitCheckBox && submitCheckBox->GetValue())
            Submit(captures, categoryId);
    }
    if (savedLocally)
        TellUser(_("Figure successfully saved to local figure gallery"));
    else
        TellUser(_("Unfortunately, the attempt to save this as a template has failed, we apologize for the "
                   "inconvenience."));
    return true;
}

void ktSaveFigureToDBDialog::CapturePictures(PrivateFolder& folder, Captures& captures)
{
    const wxString path = folder.NewFile("dbExp.png");
    if (path.empty() ||
        !view->ExportBitmapFitted(path, kMaxPictureWidth, kMaxPictureHeight, ktDrawView::BitmapPng, nullptr))
        return;
    const Base64Codec codec;
    captures.imageData = codec.EncodeFile(path);
    if (!captures.picture.LoadFile(path, wxBITMAP_TYPE_PNG))
        return;
    const int width = captures.picture.GetWidth();
    const int height = captures.picture.GetHeight();
    // Each smaller copy written over the same file and read back as PNG bytes.
    const auto scaled = [&](int divisor) {
        if (width / divisor < 1 || height / divisor < 1)
            return wxString();
        const wxImage copy = captures.picture.Scale(width / divisor, height / divisor, wxIMAGE_QUALITY_HIGH);
        return copy.SaveFile(path, wxBITMAP_TYPE_PNG) ? codec.EncodeFile(path) : wxString();
    };
    captures.smallImageData = scaled(2);
    captures.thumbnailImageData = scaled(4);
}

void ktSaveFigureToDBDialog::CaptureDocument(PrivateFolder& folder, Captures& captures)
{
    ktDoc* document = view->GetDoc();
    const wxString path = folder.NewFile("dbExp.tq");
    if (path.empty())
        return;
    const wxString fileName = document->GetFilename();
    const wxString title = document->GetTitle();
    const bool saved = document->GetDocumentSaved();
    const bool modified = document->IsModified();
    document->SetFilename(path, false);
    if (document->OnSaveDocument(path))
        captures.figureData = Base64Codec().EncodeFile(path);
    // The save names the document after the copy and tells its windows; they are told again,
    // so that no window goes on showing the temporary name.
    document->SetTitle(title);
    document->SetFilename(fileName, true);
    document->SetDocumentSaved(saved);
    document->Modify(modified);
}

void ktSaveFigureToDBDialog::CaptureClipboard(Captures& captures)
{
    wxCommandEvent none;
    view->OnSelectAll(none);
    view->OnCopy(none);
    view->OnClearSelection(none);
    {
        ktClipboardAccess clipboard;
        wxCustomDataObject data(GetDocumentClipboardFormat());
        if (clipboard && wxTheClipboard->IsSupported(data.GetFormat()) && wxTheClipboard->GetData(data))
        {
            const char* bytes = static_cast<const char*>(data.GetData());
            captures.clipboardBytes.assign(bytes, bytes + data.GetSize());
            captures.clipboardData = Base64Codec().EncodeBytes(bytes, static_cast<std::ptrdiff_t>(data.GetSize()));
            captures.clipboardRead = true;
        }
    }
    if (!captures.clipboardRead)
        NotifyUser("Clipboard failed", "Message", wxOK | wxICON_INFORMATION);
}

bool ktSaveFigureToDBDialog::StoreLocally(const Captures& captures, int categoryId)
{
    ktRepositoryFigure record;
    record.name = GetTitleText();
    record.header = GetHeaderText();
    record.footer = GetFooterText();
    record.categoryId = categoryId;
    if (captures.picture.IsOk())
        record.picture = wxBitmap(captures.picture);
    if (!captures.imageData.empty())
    {
        std::size_t length = Base64Codec::DecodedLength(captures.imageData.length());
        auto bytes = std::make_unique<unsigned char[]>(length);
        if (Base64Codec().DecodeToBuffer(captures.imageData, bytes.get(), length))
        {
            record.imageBytes = std::move(bytes);
            record.imageLength = static_cast<int>(length);
        }
    }
    // Without the clipboard form the record carries no document: the store refuses it.
    if (captures.clipboardRead)
    {
        record.documentData = std::make_unique<wxCustomDataObject>(GetDocumentClipboardFormat());
        record.documentData->SetData(captures.clipboardBytes.size(), captures.clipboardBytes.data());
    }
    record.hashCode = MD5OfString(captures.clipboardData);
    record.userCreated = true;
    return localRepository->addFigureToRepository(record, true);
}

void ktSaveFigureToDBDialog::Submit(const Captures& captures, int categoryId)
{
    ktRepositoryHTTPConnection connection;
    // Without an address nothing is sent, and the user is told so.
    if (connection.BaseUrl().empty() || !connection.ConnectToServer(false))
    {
        TellSubmissionFailed();
        return;
    }
    connection.SetFormContentType();
    connection.AddFormField("name", EncodeCharacterReferences(GetTitleText()));
    connection.AddFormField("footer", EncodeCharacterReferences(GetFooterText()));
    connection.AddFormField("header", EncodeCharacterReferences(GetHeaderText()));
    connection.AddFormField("figureData", captures.figureData);
    connection.AddFormField("imageData", captures.imageData);
    connection.AddFormField("smallImageData", captures.smallImageData);
    connection.AddFormField("thumbnailImageData", captures.thumbnailImageData);
    connection.AddFormField("emfData", captures.emfData);
    connection.AddFormField("epsData", captures.epsData);
    connection.AddFormField("clipboardData", captures.clipboardData);
    connection.AddFormField("fullPath", localRepository->getCategoryPath(categoryId));
    connection.AddFormField("unreviewed", "1");
    wxString reply;
    connection.GetPage(reply, kSubmitPath + wxString::Format("%d", categoryId), nullptr);
    connection.Close();
    // Only the two verdicts of success count; anything else, silence included, is a failure.
    if (reply == kInsertSucceeded || reply == kUpdateSucceeded)
        TellUser(_("Figure successfully submitted to the Figure Gallery, it will now be reviewed and will be made "
                   "accessible to all users once approved."));
    else
        TellSubmissionFailed();
}
