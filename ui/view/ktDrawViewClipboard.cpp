// The members of ktDrawView that put results on the clipboard as text, paste figure
// fragments and pictures, and import a figure from the library.
//
// The clipboard is shared with every other program: its "XML" bytes are read as untrusted
// (an odd byte count or a broken UTF-16 sequence is refused before the reader sees them, and
// the reader keeps its own limits), and a pasted picture is refused beyond the picture
// store's pixel cap before an item is made for it.

#include "document/display/ktUserNotifier.h"
#include "document/fileformat/ktDocIO.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/PictureCheck.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewScaleVisitors.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace file_ktDrawViewClipboard
{
ktCopyTextSource* copyTextSource = nullptr;
ktFigureLibraryFactory* figureLibraryFactory = nullptr;

// The copy-as commands and the format number each hands on.
struct CopyAsRow
{
    const char* command;
    ktDrawView::CommandHandler handler;
};

const CopyAsRow kCopyAsRows[] = {
    {"COPY_CONTENT_MATHML", &ktDrawView::OnCopyAs<1>},   {"COPY_PRESENTATION_MATHML", &ktDrawView::OnCopyAs<2>},
    {"COPY_TEX_WIKIPEDIA", &ktDrawView::OnCopyAs<3>},    {"COPY_TEX_INLINE", &ktDrawView::OnCopyAs<4>},
    {"COPY_TEX_STANDALONE", &ktDrawView::OnCopyAs<5>},   {"COPY_MATHEMATICA_INPUT", &ktDrawView::OnCopyAs<6>},
    {"COPY_MAPLE_INPUT", &ktDrawView::OnCopyAs<7>},      {"COPY_DERIVE_INPUT", &ktDrawView::OnCopyAs<8>},
    {"COPY_MUPAD_INPUT", &ktDrawView::OnCopyAs<9>},      {"COPY_MAXIMA_INPUT", &ktDrawView::OnCopyAs<10>},
    {"COPY_NSPIRE_INPUT", &ktDrawView::OnCopyAs<11>},    {"COPY_STRING_INPUT", &ktDrawView::OnCopyAs<12>},
    {"COPY_C", &ktDrawView::OnCopyAs<13>},               {"COPY_CPP", &ktDrawView::OnCopyAs<14>},
    {"COPY_JAVA", &ktDrawView::OnCopyAs<15>},            {"COPY_JAVASCRIPT", &ktDrawView::OnCopyAs<16>},
    {"COPY_ACTIONSCRIPT", &ktDrawView::OnCopyAs<17>},    {"COPY_CSHARP", &ktDrawView::OnCopyAs<18>},
    {"COPY_LUA", &ktDrawView::OnCopyAs<19>},             {"COPY_VBA", &ktDrawView::OnCopyAs<20>},
    {"COPY_VB_DOTNET", &ktDrawView::OnCopyAs<21>},       {"COPY_MATLAB", &ktDrawView::OnCopyAs<22>},
};

constexpr const char* kLoadFigureCommand = "FILE_LOAD_FIGURE_FROM_DB";

// Whether the bytes are whole UTF-16LE: an even count, every lead surrogate followed by a
// trail surrogate and no trail surrogate alone. The reader would refuse the rest later, after
// the document's state had been written for the bracket.
bool IsWellFormedUtf16(const unsigned char* bytes, std::size_t length)
{
    if (length % 2 != 0)
        return false;
    bool expectTrail = false;
    for (std::size_t at = 0; at < length; at += 2)
    {
        const unsigned unit = bytes[at] | (unsigned{bytes[at + 1]} << 8);
        const bool lead = unit >= 0xD800 && unit <= 0xDBFF;
        const bool trail = unit >= 0xDC00 && unit <= 0xDFFF;
        if (expectTrail != trail)
            return false;
        expectTrail = lead;
    }
    return !expectTrail;
}

std::uint32_t Checksum(const unsigned char* bytes, std::size_t length)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: a large fragment goes in pieces.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    for (std::size_t at = 0; at < length; at += kPiece)
        crc = crc32(crc, bytes + at, static_cast<uInt>(std::min(kPiece, length - at)));
    return static_cast<std::uint32_t>(crc);
}

// The centre pixel of a pixel rectangle, as integer division gives it.
wxPoint CentrePixel(const wxRect& rect)
{
    return wxPoint((2 * rect.x + rect.width - 1) / 2, (2 * rect.y + rect.height - 1) / 2);
}
} // namespace file_ktDrawViewClipboard

void RegisterCopyTextSource(ktCopyTextSource* source)
{
    file_ktDrawViewClipboard::copyTextSource = source;
}

ktCopyTextSource* GetCopyTextSource()
{
    return file_ktDrawViewClipboard::copyTextSource;
}

void RegisterFigureLibraryFactory(ktFigureLibraryFactory* factory)
{
    file_ktDrawViewClipboard::figureLibraryFactory = factory;
}

ktFigureLibraryFactory* GetFigureLibraryFactory()
{
    return file_ktDrawViewClipboard::figureLibraryFactory;
}

class ktDrawView::SelectPastedItemsVisitor : public ktItemVisitor
{
public:
    void Run(ktDoc& document, int pass)
    {
        pass_ = pass;
        document.VisitItems(*this, ktDoc::VisitOrder::Storage);
    }

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
    {
        switch (pass_)
        {
        case 0:
            existing_.insert(handle);
            break;
        case 1:
            if (!existing_.count(handle))
            {
                item.SetSelected(true);
                if (std::shared_ptr<ktItem> held = handle.lock())
                    pasted_.push_back(std::move(held));
                if (!dynamic_cast<ktPoint*>(&item) && !dynamic_cast<ktLabel*>(&item))
                    otherThanPointsPasted = true;
            }
            break;
        case 2:
            if (!overlaps && !item.IsSelected())
                for (const std::shared_ptr<ktItem>& pasted : pasted_)
                    if (item.IsEquivalentTo(pasted))
                    {
                        overlaps = true;
                        break;
                    }
            break;
        case 3:
            if (dynamic_cast<ktLabel*>(&item) || (otherThanPointsPasted && dynamic_cast<ktPoint*>(&item)))
                item.SetSelected(false);
            break;
        default:
            break;
        }
    }

    bool overlaps = false;
    bool otherThanPointsPasted = false;

private:
    int pass_ = 0;
    std::set<std::weak_ptr<ktItem>, std::owner_less<std::weak_ptr<ktItem>>> existing_;
    std::vector<std::shared_ptr<ktItem>> pasted_;
};

class ktDrawView::GetAttachedItemListVisitor : public ktItemVisitor
{
public:
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (dynamic_cast<ktAttachedItem*>(&item))
            items.push_back(handle);
    }

    std::vector<std::weak_ptr<ktItem>> items;
};

void ktDrawView::AddClipboardCommands(std::vector<CommandEntry>& list)
{
    namespace clip = file_ktDrawViewClipboard;
    AddCopyCommands(list);
    for (CommandEntry& entry : list)
    {
        if (!entry.command && entry.stockId == wxID_PASTE)
        {
            entry.handler = &ktDrawView::OnPaste;
            entry.events |= MenuCommand;
        }
        else if (entry.command)
            for (const clip::CopyAsRow& row : clip::kCopyAsRows)
                if (std::strcmp(entry.command, row.command) == 0)
                {
                    entry.handler = row.handler;
                    entry.events |= MenuCommand;
                }
    }
    // The menu state's row says when the import is offered; it gets its handler here.
    for (CommandEntry& entry : list)
        if (entry.command && std::strcmp(entry.command, clip::kLoadFigureCommand) == 0)
        {
            entry.handler = &ktDrawView::OnLoadFigureFromLibrary;
            entry.events |= MenuCommand;
            return;
        }
    list.push_back(CommandEntry{clip::kLoadFigureCommand, 0, MenuCommand, &ktDrawView::OnLoadFigureFromLibrary,
                                &ktDrawView::OnUpdateLoadFigure});
}

void ktDrawView::CopyAs(wxCommandEvent& event, int format)
{
    if (const std::shared_ptr<Mode> mode = GetMode(); mode && mode->OnCopy(event))
        return;
    ktDoc* document = GetDoc();
    if (!document)
        return;
    wxClipboardLocker locker;
    if (!locker)
        return;
    auto* composite = new wxDataObjectComposite;
    if (ktCopyTextSource* source = GetCopyTextSource())
    {
        const wxString text = source->MakeText(*document, format);
        if (!text.empty())
            composite->Add(new wxTextDataObject(text), false);
    }
    // An empty composite empties the clipboard: what was copied before is not left to be
    // pasted as if it were the selection's.
    if (composite->GetFormatCount() == 0)
    {
        delete composite;
        wxTheClipboard->Clear();
        return;
    }
    wxTheClipboard->SetData(composite);
}

bool ktDrawView::PasteImage(const wxImage& image)
{
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    if (!document || !zoom || !image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    // Bitmaps and TIFF pictures are bounded only after decoding: the cap is checked here.
    const std::uint64_t pixels = std::uint64_t(image.GetWidth()) * std::uint64_t(image.GetHeight());
    if (pixels > kMaxPicturePixels)
        return false;
    ktDocEditGuard bracket(document, wxGetTranslation("Paste Image"));
    const wxRect place = FitPictureToWindow(image.GetSize(), GetCanvasClientSize());
    const s_point topLeft = zoom->ScreenToView(place.GetTopLeft());
    const s_vector size = zoom->PixelVectorToView(wxPoint(place.width, place.height));
    std::weak_ptr<ktItem> picture;
    document->AddPictureFromImage(picture, wxRealRect(topLeft.x.value, topLeft.y.value, size.x.value, size.y.value),
                                  image);
    if (picture.expired())
        return false;
    document->UpdateAllViews();
    bracket.unchanged = 0;
    return true;
}

wxRect ktDrawView::FitPictureToWindow(const wxSize& image, const wxSize& client)
{
    // 64-bit products: a picture at the store's cap times a wide window passes the int range.
    const std::int64_t W = client.x;
    const std::int64_t H = client.y;
    std::int64_t w = image.x;
    std::int64_t h = image.y;
    bool scaled = false;
    if (10 * w > 9 * W && w > 0)
    {
        h = h * W / w;
        w = W;
        scaled = true;
    }
    if (10 * h > 9 * H && h > 0)
    {
        w = w * H / h;
        h = H;
        scaled = true;
    }
    if (scaled)
    {
        w = static_cast<std::int64_t>(static_cast<double>(w) * 0.9);
        h = static_cast<std::int64_t>(static_cast<double>(h) * 0.9);
    }
    return wxRect(static_cast<int>((W - w) / 2), static_cast<int>((H - h) / 2), static_cast<int>(w),
                  static_cast<int>(h));
}

void ktDrawView::OnPaste(wxCommandEvent& event)
{
    namespace clip = file_ktDrawViewClipboard;
    if (const std::shared_ptr<Mode> mode = GetMode(); mode && mode->OnPaste(event))
        return;
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Paste"));
    wxClipboardLocker locker;
    if (!locker)
        return;
    const wxDataFormat xml = GetDocumentClipboardFormat();
    if (wxTheClipboard->IsSupported(xml))
    {
        wxCustomDataObject data(xml);
        if (!wxTheClipboard->GetData(data))
            return;
        const auto* bytes = static_cast<const unsigned char*>(data.GetData());
        const std::size_t length = data.GetSize();
        const std::uint32_t checksum = clip::Checksum(bytes, length);
        if (checksum == lastPasteChecksum_)
            ++pasteRepeatCount_;
        else
        {
            lastPasteChecksum_ = checksum;
            pasteRepeatCount_ = 0;
        }
        wxString message;
        if (!bytes || !clip::IsWellFormedUtf16(bytes, length))
            message = wxGetTranslation("Parse error");
        SelectPastedItemsVisitor marks;
        GetAttachedItemListVisitor attached;
        double oldScale = zoom->GetModelScaleX();
        bool read = false;
        if (message.empty())
        {
            marks.Run(*document, 0);
            document->ClearSelection();
            document->VisitItems(attached, ktDoc::VisitOrder::Storage);
            read = ktDocIO().PasteXml(*document, data, message, true);
            if (!read && message.empty())
                message = wxGetTranslation("Parse error");
        }
        if (!read)
        {
            // Whatever was half read goes with the bracket: no step, the figure as it was.
            bracket.MarkRollback();
            NotifyUser(message, wxGetTranslation("Paste Error"), wxOK | wxICON_ERROR | wxCENTRE);
            return;
        }
        document->ResolveConstraints();
        const double newScale = zoom->GetModelScaleX();
        if (newScale != oldScale && std::abs(newScale) > 1e-8)
            for (const std::weak_ptr<ktItem>& item : attached.items)
                if (const std::shared_ptr<ktItem> held = item.lock())
                    AdjustAttachedItemsForScaleVisitor::ScaleItemOffsets(*held, oldScale / newScale);
        marks.Run(*document, 1);
        marks.Run(*document, 2);
        if (marks.overlaps)
        {
            const int shift = 20 * (pasteRepeatCount_ + 1);
            const wxPoint from(0, 0);
            const wxPoint to(shift, -shift);
            document->DragSelection(zoom->ScreenToWorld(from), zoom->ScreenToWorld(to), zoom->ScreenToView(from),
                                    zoom->ScreenToView(to));
        }
        document->InvalidateSymbolicResults();
        document->Recompute(false);
        marks.Run(*document, 3);
        document->ItemsChanged();
        bracket.unchanged = 0;
        return;
    }
    if (wxTheClipboard->IsSupported(wxDF_BITMAP))
    {
        wxBitmapDataObject data;
        if (wxTheClipboard->GetData(data) && data.GetBitmap().IsOk() &&
            PasteImage(data.GetBitmap().ConvertToImage()))
            bracket.unchanged = 0;
    }
}

void ktDrawView::ImportFigure()
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Import Figure"));
    SelectPastedItemsVisitor marks;
    marks.Run(*document, 0);
    document->ClearSelection();
    wxCommandEvent paste(wxEVT_MENU, 0);
    OnPaste(paste);
    marks.Run(*document, 1);
    ktZoom* zoom = GetZoom();
    if (zoom && canvas_)
    {
        const wxRect client(wxPoint(0, 0), GetCanvasClientSize());
        const wxRect fitted(static_cast<int>(client.x * 0.9), static_cast<int>(client.y * 0.9),
                            static_cast<int>(client.width * 0.9), static_cast<int>(client.height * 0.9));
        wxRect extent = GetSelectionExtent();
        if (extent.width != 0 && extent.height != 0)
        {
            const double factor = std::min(double(fitted.width) / extent.width, double(fitted.height) / extent.height);
            document->ScaleSelection(factor);
            document->ResolveConstraints();
            extent = GetSelectionExtent();
        }
        const s_point clientCentre = zoom->ScreenToView(file_ktDrawViewClipboard::CentrePixel(client));
        const s_point extentCentre =
            zoom->WorldToView(zoom->ScreenToWorld(file_ktDrawViewClipboard::CentrePixel(extent)));
        const s_vector shift = zoom->ViewVectorToWorld(clientCentre - extentCentre);
        const s_point start = zoom->ViewToWorld(extentCentre);
        document->DragSelection(start, start + shift, extentCentre, clientCentre);
    }
    marks.Run(*document, 3);
    document->ItemsChanged();
    bracket.unchanged = 0;
}

void ktDrawView::OnLoadFigureFromLibrary(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    ktFigureLibraryFactory* factory = GetFigureLibraryFactory();
    if (!document)
        return;
    if (!factory)
    {
        // Reached while its entry would be shown disabled.
        NotifyCommandUnavailable();
        return;
    }
    const std::unique_ptr<ktFigureLibraryDialog> dialog = factory->Create(*this);
    if (!dialog || !dialog->Run())
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Import Figure"));
    ImportFigure();
    dialog->ResetNewPointLabels();
    if (!document->GetDocumentSaved())
        document->SetFilename(dialog->GetFileName(), false);
    document->Modify(true);
    bracket.unchanged = 0;
}
