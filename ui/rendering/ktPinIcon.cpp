#include "ui/rendering/ktPinIcon.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/toolkit/wxBitmapFS.h"

ktPinPictures::ktPinPictures()
{
    const auto read = [](const char* name) {
        const wxString location = LocateResource(name);
        return location.empty() ? wxBitmap() : wxBitmap(wxBitmapFS(location, wxBITMAP_TYPE_PNG));
    };
    pictures_[ktPinPicture::Pinned] = read(kPinnedFile);
    pictures_[ktPinPicture::Free] = read(kFreeFile);
}

const wxBitmap& ktPinPictures::Get(int index) const
{
    static const wxBitmap none;
    if (index != ktPinPicture::Pinned && index != ktPinPicture::Free)
        return none;
    return pictures_[index];
}

int ktPinPictures::IndexFor(ktItem& item)
{
    return IsItemPinned(item) ? ktPinPicture::Pinned : ktPinPicture::Free;
}

bool IsItemPinned(ktItem& item)
{
    return item.GetDisplayProperties().GetPinned(item.GetDisplayKind());
}

wxPoint PinIconTopLeft(const wxRect& label, const wxSize& picture)
{
    // The label's middle pixel row; halves are whole pixels, truncated.
    const int cy = (2 * label.y + label.height - 1) / 2;
    return wxPoint(label.x - picture.x - picture.x / 2, cy - picture.y / 2);
}

void DrawPinIcon(vnDC* dc, const wxRect& label, const wxBitmap& picture, int targetId)
{
    if (!dc)
        return;
    const wxSize size = picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
    dc->recorder.SetCurrentTarget(targetId);
    dc->DrawBitmap(picture, PinIconTopLeft(label, size), true);
}

void ktPinTarget::Notify(ktDoc* document)
{
    if (document && !item.expired())
        document->SetItemPinned(item);
}
