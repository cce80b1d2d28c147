#pragma once

// The dialog that saves the figure of a drawing view into the user's figure library and, when
// the user ticks "Submit", also posts it to the figure gallery service for review. The user
// types a name, a header and a footer (with the symbol pages' characters) and picks a library
// category, directly or through the figure browser's category explorer. A save captures the
// whole figure as pictures (full, half and quarter size), the document file, a metafile, an
// EPS file and the figure's clipboard form; the captures are written into a private temporary
// folder that goes when the save ends. The document keeps its file name and saved and
// modified flags; its selection is empty afterwards. Every message goes through NotifyUser and
// the modal loop through RunModal. Main thread only.

#include "ui/view/ktSymbolTable.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class ktDrawView;
class ktLocalFigureRepository;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxTextCtrl;

class ktSaveFigureToDBDialog : public wxDialog
{
public:
    static constexpr int kMaxPictureWidth = 688;
    static constexpr int kMaxPictureHeight = 585;
    // The gallery service's verdicts that mean the figure was taken.
    static const char* const kInsertSucceeded;
    static const char* const kUpdateSucceeded;
    static const char* const kSubmitPath;

    explicit ktSaveFigureToDBDialog(ktDrawView* view);
    ~ktSaveFigureToDBDialog() override;

    // Builds the window and runs it until one save has run to its end (true) or the user
    // cancels (false).
    bool Run();
    bool CreateControls();
    void RefreshCategories();
    void SelectCategory(int categoryId);
    // One save; false only when the user refuses to replace an existing figure.
    bool SaveFigure();
    wxString GetTitleText() const;
    wxString GetHeaderText() const;
    wxString GetFooterText() const;
    void OnCommand(wxCommandEvent& event);
    void OnTitleEnter(wxCommandEvent& event);
    // Every UTF-16 code unit above 0xFF as "&#x", lower-case hexadecimal digits and ";".
    static wxString EncodeCharacterReferences(const wxString& text);

    ktDrawView* view = nullptr;
    wxTextCtrl* titleText = nullptr;
    wxTextCtrl* headerText = nullptr;
    wxTextCtrl* footerText = nullptr;
    wxChoice* categoryChoice = nullptr;
    std::vector<int> categoryIds;
    wxButton* categoryExplorerButton = nullptr;
    wxCheckBox* submitCheckBox = nullptr;
    wxNotebook* symbolNotebook = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* cancelButton = nullptr;
    ktSymbolTable symbolMap;
    std::unique_ptr<ktLocalFigureRepository> localRepository;
    bool savedLocally = false;

private:
    // What one save captures of the figure, each file as base64 text.
    struct Captures
    {
        wxImage picture;
        wxString imageData;
        wxString smallImageData;
        wxString thumbnailImageData;
        wxString figureData;
        wxString emfData;
        wxString epsData;
        wxString clipboardData;
        std::vector<char> clipboardBytes;
        bool clipboardRead = false;
    };
    class PrivateFolder;

    void CapturePictures(PrivateFolder& folder, Captures& captures);
    void CaptureDocument(PrivateFolder& folder, Captures& captures);
    void CaptureClipboard(Captures& captures);
    bool StoreLocally(const Captures& captures, int categoryId);
    void Submit(const Captures& captures, int categoryId);
    void OpenCategoryExplorer();
    // Whether the command's character went into the focused text field (or the one that had
    // the focus before a symbol's button).
    bool InsertSymbol(int commandId);

    wxTextCtrl* symbolTarget_ = nullptr;
};
