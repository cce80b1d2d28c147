// The picture and text box elements: their writing and their reading.

#include "document/fileformat/ktDocXmlBoxElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktImageManager.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "ui/toolkit/PictureCheck.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/colour.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace file_ktDocXmlBoxElements
{
double BoxReal(double value)
{
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// The box's rectangle as the element gives it; a coordinate or size that does not read, or is
// not finite, is 0.
wxRealRect ReadRectangle(wxStringToStringHashMap& attributes)
{
    using Handler = ktDocXmlParser::ktDocXmlHandler;
    const auto real = [&attributes](const char* name) {
        return Handler::ReadReal(AttributeText(attributes, name)).value_or(0.0);
    };
    return wxRealRect(real("x"), real("y"), real("width"), real("height"));
}

void WriteRectangle(ktDocXmlOutputVisitor& visitor, const ktResizeableBox& box, const std::weak_ptr<ktItem>& handle)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.WriteAttribute("x", BoxReal(box.x));
    stream.WriteAttribute("y", BoxReal(box.y));
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
    stream.WriteAttribute("width", BoxReal(box.width));
    stream.WriteAttribute("height", BoxReal(box.height));
}

// The content of a box element: its CDATA text, without the character data the writer puts
// around it. A hand-written element with plain text instead gives that text, trimmed.
wxString BoxContent(const ktDocXmlParser& reader, wxString text, bool trimSection)
{
    wxString section = reader.GetCDataText();
    if (trimSection)
        section.Trim(true).Trim(false);
    if (!section.empty())
        return section;
    return text.Trim(true).Trim(false);
}

// A blank (white) picture of the size, stored; an empty key beyond the pixel cap of the
// picture loads, or for a size that is not positive.
wxString StoreBlankPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > kMaxPicturePixels)
        return {};
    wxImage blank(width, height, false);
    if (!blank.IsOk())
        return {};
    blank.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    return ktImageManager::GetInstance()->AddFromImage(blank);
}

// Makes the box at the element's start, registered (with no id of its own) as the current
// item, so that the display groups act on it.
class BoxHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

protected:
    void BeginBox(const wxString& element, wxStringToStringHashMap& attributes, bool picture)
    {
        box_.reset();
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const wxRealRect rectangle = ReadRectangle(attributes);
        if (picture)
            document->AddPicture(box_, rectangle);
        else
            document->AddText(box_, rectangle);
        reader->RegisterItem(element, box_, -1);
        reader->SetDrawIndex(ParseInt(AttributeText(attributes, "draw_index")));
    }

    std::weak_ptr<ktItem> box_;
};
} // namespace file_ktDocXmlBoxElements

class DXH_Picture : public file_ktDocXmlBoxElements::BoxHandler
{
public:
    using BoxHandler::BoxHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        BeginBox(element, attributes, true);
        sourceWidth_ = ReadInt(AttributeText(attributes, "source_width")).value_or(0);
        sourceHeight_ = ReadInt(AttributeText(attributes, "source_height")).value_or(0);
        path_ = AttributeText(attributes, "path");
        key_ = AttributeText(attributes, "key");
        hasMask_ = ParseColour(AttributeText(attributes, "mask"), mask_);
    }

    void EndElement(const wxString&, wxString text) override
    {
        using namespace file_ktDocXmlBoxElements;
        ktItemLock<ktPicture> picture(box_);
        if (!picture || sourceWidth_ <= 0 || sourceHeight_ <= 0)
            return;
        const wxString data = BoxContent(*reader, std::move(text), true);
        if (data.empty())
            TakeStoredPicture(*picture.Get());
        else
            picture->SetImageFromData(data, path_);
        if (const std::shared_ptr<wxImageEx> image = picture->GetImage(); image && image->IsOk())
            reader->CountPicturePixels(static_cast<std::uint64_t>(image->GetWidth()) *
                                       static_cast<std::uint64_t>(image->GetHeight()));
        if (hasMask_)
            picture->SetMaskColour(mask_);
    }

private:
    // The store's picture under the key, else the picture of the file, else a blank one of the
    // source size. The store reads only a regular file within its cap, so a path naming a
    // directory, a device or a pipe loads nothing; a file outside the document's folder only
    // when the user agrees (ktNamedFiles.h).
    void TakeStoredPicture(ktPicture& picture) const
    {
        ktImageManager* store = ktImageManager::GetInstance();
        if (store->Contains(key_) && picture.SetKey(key_))
            return;
        if (!path_.empty() && wxFileExists(path_) &&
            reader->MayReadNamedFile(path_, wxGetTranslation("the source of a picture")) &&
            picture.SetKey(store->AddFromFile(path_)))
            return;
        picture.SetKey(file_ktDocXmlBoxElements::StoreBlankPicture(sourceWidth_, sourceHeight_));
    }

    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    wxString path_;
    wxString key_;
    wxColour mask_;
    bool hasMask_ = false;
};

class DXH_Text : public file_ktDocXmlBoxElements::BoxHandler
{
public:
    using BoxHandler::BoxHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        BeginBox(element, attributes, false);
    }

    void EndElement(const wxString&, wxString text) override
    {
        if (ktItemLock<ktText> box(box_); box)
            box->SetHTML(file_ktDocXmlBoxElements::BoxContent(*reader, std::move(text), false));
    }
};

void RegisterBoxElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("picture", std::make_shared<DXH_Picture>(&reader));
    reader.RegisterHandler("text", std::make_shared<DXH_Text>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlBoxElements;
    if (!Gate(item, handle, WritePass::Labels, WriteRule::Plain) || !stream_ || !document_)
        return;
    const std::shared_ptr<wxImageEx> image = item.GetImage();
    const bool hasImage = image && image->IsOk();
    stream_->StartElement("picture");
    WriteRectangle(*this, item, handle);
    stream_->WriteAttribute("source_width", static_cast<std::int32_t>(hasImage ? image->GetWidth() : 0));
    stream_->WriteAttribute("source_height", static_cast<std::int32_t>(hasImage ? image->GetHeight() : 0));
    stream_->WriteAttribute("path", item.GetFileName());
    stream_->WriteAttribute("key", item.GetKey());
    if (hasImage && image->HasMask())
        WriteColourAttribute(wxColour(image->GetMaskRed(), image->GetMaskGreen(), image->GetMaskBlue()), "mask");
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    if (embedData_ && hasImage)
    {
        const wxString& data = item.GetImageData();
        if (!data.empty())
            stream_->WriteCData(data);
    }
    stream_->EndElement();
}

void ktDocXmlOutputVisitor::VisitText(ktText& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlBoxElements;
    if (!Gate(item, handle, WritePass::Labels, WriteRule::Plain) || !stream_ || !document_)
        return;
    stream_->StartElement("text");
    WriteRectangle(*this, item, handle);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    stream_->WriteCData(item.text);
    stream_->EndElement();
}
