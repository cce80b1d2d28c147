#include "document/items/ktResizeableBox.h"

#include <utility>

ktResizeableBox::ktResizeableBox(double left, double top, double boxWidth, double boxHeight, KRGObject object)
    : x(left), y(top), width(boxWidth), height(boxHeight), aspectRatio(boxHeight > 0 ? boxWidth / boxHeight : 0),
      engineObject(std::move(object))
{
}

void ktResizeableBox::SetAspectRatio(int mode, double ratio)
{
    aspectMode = mode;
    aspectRatio = ratio;
}

ktPicture::ktPicture(double left, double top, double boxWidth, double boxHeight, KRGObject object)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object))
{
}

bool ktPicture::SetImageFromFile(const wxString& fileName)
{
    return SetKey(ktImageManager::GetInstance()->AddFromFile(fileName));
}

bool ktPicture::SetImage(const wxImage& image)
{
    return SetKey(ktImageManager::GetInstance()->AddFromImage(image));
}

bool ktPicture::SetImageFromData(const wxString& data, const wxString& fileName)
{
    return SetKey(ktImageManager::GetInstance()->AddFromData(data, fileName));
}

bool ktPicture::SetKey(const wxString& key)
{
    if (!ktImageManager::GetInstance()->Contains(key))
        return false;
    pictureKey_ = key;
    UpdateAspectFromImage();
    return true;
}

std::shared_ptr<wxImageEx> ktPicture::GetImage() const
{
    return GetImageVariant(0);
}

std::shared_ptr<wxImageEx> ktPicture::GetImageVariant(int variant) const
{
    return ktImageManager::GetInstance()->GetImage(pictureKey_, variant);
}

wxString ktPicture::GetFileName() const
{
    return ktImageManager::GetInstance()->GetPath(pictureKey_);
}

const wxString& ktPicture::GetImageData() const
{
    return ktImageManager::GetInstance()->GetData(pictureKey_);
}

bool ktPicture::HasImage() const
{
    const auto image = GetImage();
    return image && image->IsOk();
}

void ktPicture::UpdateAspectFromImage()
{
    const auto image = GetImage();
    if (image && image->IsOk() && image->GetWidth() > 0 && image->GetHeight() > 0)
        SetAspectRatio(ktBoxAspect::FollowDraggedEdge, static_cast<double>(image->GetWidth()) / image->GetHeight());
}

void ktPicture::FitToImage()
{
    const auto image = GetImage();
    if (!image || !image->IsOk() || width <= 0 || height <= 0 || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return;
    const double pictureRatio = static_cast<double>(image->GetWidth()) / image->GetHeight();
    const double boxRatio = width / height;
    if (pictureRatio > boxRatio)
        height = width / pictureRatio;
    else if (pictureRatio < boxRatio)
        width = height * pictureRatio;
}

ktPlotBox::ktPlotBox(double left, double top, double boxWidth, double boxHeight, KRGObject object, int windowId,
                     std::shared_ptr<ktPlotData> data)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object)), windowId_(windowId), data_(std::move(data))
{
}

ktTableBox::ktTableBox(double left, double top, double boxWidth, double boxHeight, KRGObject object, int windowId,
                       std::shared_ptr<ktTableData> data)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object)), windowId_(windowId), data_(std::move(data))
{
}

ktText::ktText(double left, double top, double boxWidth, double boxHeight, KRGObject object)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object))
{
}
