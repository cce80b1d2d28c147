// The members of ktDrawView that copy: the stock copy and cut, and the pictures of the whole
// canvas, of a dragged region and of the selection.
//
// Every access to the clipboard opens it, sets or skips, and closes it. A copy changes nothing
// a user could see afterwards: the selection it takes for the moment, the boxes' handles it
// hides and the modified flag are given back, and it records no undo step. The tool's overlay
// is kept out of pictures by a switch of the paint, never by changing the mode stack, so no
// mode hears a leave or an enter and the stack stays as it was.
//
// Cut removes only what reached the clipboard's fragment: a clipboard that does not open, or a
// selection that cannot be written, removes nothing and tells the user. The fragment holds the
// selection as the copy writes it; what the removal takes along (items that depend on the
// selected ones, points nothing else uses) goes as it does with Delete, and Undo gives it back.

#include "document/display/ktUserNotifier.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktClipboardData.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktModeFactory.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcscreen.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/wupdlock.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace file_ktDrawViewCopy
{
ktFormulaPictureSource* formulaPictureSource = nullptr;
ktClipboardOpener clipboardOpener = nullptr;

// The screen's horizontal pixels per inch, which the clipboard bitmaps are rendered at.
int ScreenDpi()
{
    const wxSize ppi = wxScreenDC().GetPPI();
    return ppi.x > 0 ? ppi.x : 96;
}

// The rectangle grown by a tenth about its centre, each value truncated toward zero.
wxRect Enlarged(const wxRect& rect)
{
    const double width = 1.1 * rect.width;
    const double height = 1.1 * rect.height;
    return wxRect(static_cast<int>(rect.x + (rect.width - width) / 2),
                  static_cast<int>(rect.y + (rect.height - height) / 2), static_cast<int>(width),
                  static_cast<int>(height));
}

// The view's overlay switch raised while it lives, given back as it was.
class OverlayOff
{
public:
    explicit OverlayOff(ktDrawView& view) : view_(view), was_(view.IsOverlaySuppressed())
    {
        view_.SetOverlaySuppressed(true);
    }
    ~OverlayOff() { view_.SetOverlaySuppressed(was_); }
    OverlayOff(const OverlayOff&) = delete;
    OverlayOff& operator=(const OverlayOff&) = delete;

private:
    ktDrawView& view_;
    bool was_;
};

// While it lives only the selected items are painted, the selected boxes without their
// frames and handles; both given back as they were.
class SelectionPicture
{
public:
    SelectionPicture(ktDrawView& view, const std::vector<std::weak_ptr<ktItem>>& selection)
        : view_(view), was_(view.GetSelectedItemsOnly())
    {
        for (const std::weak_ptr<ktItem>& item : selection)
            if (auto box = std::dynamic_pointer_cast<ktResizeableBox>(item.lock()))
            {
                boxes_.emplace_back(box, box->showHandles);
                box->showHandles = false;
            }
        view_.SetSelectedItemsOnly(true);
    }
    ~SelectionPicture()
    {
        view_.SetSelectedItemsOnly(was_);
        for (const auto& [box, shown] : boxes_)
            box->showHandles = shown;
    }
    SelectionPicture(const SelectionPicture&) = delete;
    SelectionPicture& operator=(const SelectionPicture&) = delete;

private:
    ktDrawView& view_;
    bool was_;
    std::vector<std::pair<std::shared_ptr<ktResizeableBox>, bool>> boxes_;
};

struct CopyRow
{
    const char* command;
    int stockId;
    ktDrawView::CommandHandler handler;
};

const CopyRow kCopyRows[] = {
    {nullptr, wxID_COPY, &ktDrawView::OnCopy},
    {nullptr, wxID_CUT, &ktDrawView::OnCut},
    {"EDIT_COPY_DRAWING", 0, &ktDrawView::OnCopyDrawing},
    {"EDIT_COPY_MARQUEE", 0, &ktDrawView::OnCopyMarquee},
};
} // namespace file_ktDrawViewCopy

void RegisterFormulaPictureSource(ktFormulaPictureSource* source)
{
    file_ktDrawViewCopy::formulaPictureSource = source;
}

ktFormulaPictureSource* GetFormulaPictureSource()
{
    return file_ktDrawViewCopy::formulaPictureSource;
}

void SetClipboardOpener(ktClipboardOpener opener)
{
    file_ktDrawViewCopy::clipboardOpener = opener;
}

ktClipboardAccess::ktClipboardAccess()
    : open_(file_ktDrawViewCopy::clipboardOpener ? file_ktDrawViewCopy::clipboardOpener() : wxTheClipboard->Open())
{
}

ktClipboardAccess::~ktClipboardAccess()
{
    if (open_)
        wxTheClipboard->Close();
}

void ktDrawView::AddCopyCommands(std::vector<CommandEntry>& list)
{
    namespace copy = file_ktDrawViewCopy;
    for (const copy::CopyRow& row : copy::kCopyRows)
    {
        bool found = false;
        for (CommandEntry& entry : list)
        {
            const bool same = row.command ? entry.command && std::strcmp(entry.command, row.command) == 0
                                          : !entry.command && entry.stockId == row.stockId;
            if (!same)
                continue;
            entry.handler = row.handler;
            entry.events |= MenuCommand;
            found = true;
        }
        if (!found)
            list.push_back(CommandEntry{row.command, row.stockId, MenuCommand, row.handler, nullptr});
    }
}

void ktDrawView::OnCopy(wxCommandEvent& event)
{
    if (const std::shared_ptr<Mode> mode = GetMode(); mode && mode->OnCopy(event))
        return;
    if (!GetDoc())
        return;
    const ktClipboardAccess clipboard;
    if (!clipboard)
        return;
    if (std::unique_ptr<wxDataObjectComposite> composite = MakeCopyComposite())
        wxTheClipboard->SetData(composite.release());
}

std::unique_ptr<wxDataObjectComposite> ktDrawView::MakeCopyComposite()
{
    ktDoc* document = GetDoc();
    if (!document)
        return nullptr;
    // Never marked changed: the selection taken for the moment below leaves no step.
    const ktDocEditGuard bracket(document, "dummy");
    const std::size_t selected = document->GetSelectionCount();
    const bool modified = document->IsModified();
    // In the composite's order: fragment, text, formula bitmap, formula metafile.
    std::unique_ptr<wxDataObjectSimple> parts[4];
    if (selected == 0)
    {
        document->SelectItems();
        parts[0] = MakeDocumentFragment(*document);
        document->ClearSelection();
        document->Modify(modified);
    }
    else
        parts[0] = MakeDocumentFragment(*document);
    if (selected == 1)
    {
        if (ktCopyTextSource* source = GetCopyTextSource())
            if (const wxString mathml = source->MakeText(*document, 0); !mathml.empty())
                parts[1] = std::make_unique<wxTextDataObject>(mathml);
        if (!parts[1])
            parts[1] = MakeLabelTextData(*document);
    }
    if (ktFormulaPictureSource* pictures = GetFormulaPictureSource())
    {
        parts[2] = pictures->MakeBitmap(*document);
        parts[3] = pictures->MakeMetafile(*document);
    }
    const bool formulaPictures = parts[2] && parts[3];

    auto composite = std::make_unique<wxDataObjectComposite>();
    for (std::unique_ptr<wxDataObjectSimple>& part : parts)
        if (part)
            composite->Add(part.release(), false);
    if (!formulaPictures)
        CopyPictureToComposite(composite.get());
    return composite;
}

void ktDrawView::OnCut(wxCommandEvent& event)
{
    if (const std::shared_ptr<Mode> mode = GetMode(); mode && mode->OnCut(event))
        return;
    ktDoc* document = GetDoc();
    if (!document || document->GetSelectionCount() == 0)
        return;
    std::unique_ptr<wxCustomDataObject> fragment = MakeDocumentFragment(*document);
    if (!fragment)
    {
        NotifyUser(wxGetTranslation("The selection could not be written for the clipboard, so nothing was cut."),
                   wxGetTranslation("Cut"), wxOK | wxICON_ERROR | wxCENTRE);
        return;
    }
    bool placed = false;
    {
        const ktClipboardAccess clipboard;
        // The clipboard owns what it is given, taken or not.
        placed = clipboard && wxTheClipboard->SetData(fragment.release());
    }
    if (!placed)
    {
        NotifyUser(wxGetTranslation("The clipboard could not be opened or refused the selection, so nothing was cut."),
                   wxGetTranslation("Cut"), wxOK | wxICON_ERROR | wxCENTRE);
        return;
    }
    ktDocEditGuard bracket(document, wxGetTranslation("Cut"));
    document->RemoveSelectedItems();
    if (const std::shared_ptr<Mode> mode = GetMode())
        mode->OnDocumentChanged();
    bracket.unchanged = 0;
}

void ktDrawView::OnCopyDrawing(wxCommandEvent&)
{
    if (!canvas_)
        return;
    const wxWindowUpdateLocker frozen(canvas_);
    const ktClipboardAccess clipboard;
    if (!clipboard)
        return;
    auto composite = std::make_unique<wxDataObjectComposite>();
    CopyDrawingToComposite(composite.get());
    wxTheClipboard->SetData(composite.release());
}

void ktDrawView::OnCopyMarquee(wxCommandEvent&)
{
    std::shared_ptr<Mode> mode = GetModeFactory().CreateCopyMarqueeMode(*this);
    ClearSelectionAndResetMode();
    PushMode(std::move(mode));
}

void ktDrawView::CopyRegionToClipboard(const wxRect& region)
{
    if (!canvas_)
        return;
    const wxWindowUpdateLocker frozen(canvas_);
    const ktClipboardAccess clipboard;
    if (!clipboard)
        return;
    auto composite = std::make_unique<wxDataObjectComposite>();
    CopyRegionToComposite(region, composite.get());
    wxTheClipboard->SetData(composite.release());
}

void ktDrawView::CopyDrawingToComposite(wxDataObjectComposite* composite)
{
    if (!canvas_ || !composite)
        return;
    const wxWindowUpdateLocker frozen(canvas_);
    const wxSize size = canvas_->GetSize();
    if (const std::unique_ptr<wxEnhMetaFile> metafile = RenderMetafile(wxEmptyString, wxRect(size));
        metafile && metafile->IsOk())
        composite->Add(new wxEnhMetaFileSimpleDataObject(*metafile), true);
    ExportBitmap(wxEmptyString, file_ktDrawViewCopy::ScreenDpi(), BitmapClipboard, composite, wxRect());
}

void ktDrawView::CopyRegionToComposite(const wxRect& region, wxDataObjectComposite* composite)
{
    if (!GetZoom() || !composite)
        return;
    if (const std::unique_ptr<wxEnhMetaFile> metafile = RenderMetafile(wxEmptyString, region);
        metafile && metafile->IsOk())
        composite->Add(new wxEnhMetaFileSimpleDataObject(*metafile), true);
    ExportBitmap(wxEmptyString, file_ktDrawViewCopy::ScreenDpi(), BitmapClipboard, composite, region);
}

void ktDrawView::CopyPictureToComposite(wxDataObjectComposite* composite)
{
    ktDoc* document = GetDoc();
    if (!document || !composite)
        return;
    const file_ktDrawViewCopy::OverlayOff overlayOff(*this);
    const std::vector<std::weak_ptr<ktItem>> selection = document->GetSelectionList();
    if (selection.empty())
    {
        CopyDrawingToComposite(composite);
        return;
    }
    const bool modified = document->IsModified();
    const std::shared_ptr<Mode> mode = GetMode();
    const bool overlayDrawn = mode && mode->GetKind() == SelectModeKind && mode->HasOverlayDrawn();
    {
        const file_ktDrawViewCopy::SelectionPicture only(*this, selection);
        CopyRegionToComposite(file_ktDrawViewCopy::Enlarged(GetSelectionExtent()), composite);
    }
    // The selection mode forgets what its last overlay showed: the picture's paints may have
    // passed over it.
    if (overlayDrawn)
        mode->OnDocumentChanged();
    document->Modify(modified);
}
