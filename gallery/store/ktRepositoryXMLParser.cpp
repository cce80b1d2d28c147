#include "gallery/store/ktRepositoryXMLParser.h"

#include "document/fileformat/ktDocIO.h"
#include "ui/toolkit/Base64Codec.h"

#include <wx/dataobj.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

// One element's start and end, each a member of the parser or nothing.
class ktRepositoryXMLParser::ElementHandler : public ktXMLHandler
{
public:
    using Start = void (ktRepositoryXMLParser::*)(wxStringToStringHashMap&);
    using End = void (ktRepositoryXMLParser::*)(const wxString&);

    ElementHandler(ktRepositoryXMLParser& parser, Start start, End end) : parser_(parser), start_(start), end_(end) {}

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (start_)
            (parser_.*start_)(attributes);
    }
    void EndElement(const wxString&, wxString text) override
    {
        if (end_)
            (parser_.*end_)(text);
    }

private:
    ktRepositoryXMLParser& parser_;
    Start start_;
    End end_;
};

namespace gallery_replies
{
// The bytes of base64 text, in a buffer of the decoder's bound; empty for no bytes.
std::vector<unsigned char> DecodeBase64(const wxString& text, std::size_t extra = 0)
{
    std::vector<unsigned char> bytes(Base64Codec::DecodedLength(text.length()) + extra, 0);
    std::size_t size = bytes.size();
    if (bytes.empty() || !Base64Codec().DecodeToBuffer(text, bytes.data(), size))
        return {};
    bytes.resize(size);
    return bytes;
}

bool IsTrailingSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace gallery_replies

using namespace gallery_replies;

ktRepositoryXMLParser::ktRepositoryXMLParser() = default;
ktRepositoryXMLParser::~ktRepositoryXMLParser() = default;

void ktRepositoryXMLParser::RegisterHandlers()
{
    using P = ktRepositoryXMLParser;
    const struct
    {
        const char* name;
        ElementHandler::Start start;
        ElementHandler::End end;
    } table[] = {
        {"category", &P::StartCategory, nullptr},
        {"name", nullptr, &P::EndName},
        {"categories", &P::StartCategories, nullptr},
        {"description", nullptr, nullptr},
        {"image", nullptr, &P::EndPicture},
        {"thumbnail", nullptr, &P::EndPicture},
        {"imageData", nullptr, &P::EndPicture},
        {"subcategory", &P::StartSubcategory, nullptr},
        {"subcategoryName", nullptr, &P::EndSubcategoryName},
        {"figure", &P::StartFigure, nullptr},
        {"header", nullptr, &P::EndHeader},
        {"footer", nullptr, &P::EndFooter},
        {"figureDetail", &P::StartFigureDetail, nullptr},
        {"figures", &P::StartFigures, nullptr},
        {"figureData", nullptr, &P::EndFigureData},
        {"fullPath", nullptr, &P::EndFullPath},
        {"hashCode", nullptr, &P::EndHashCode},
    };
    for (const auto& row : table)
        AddHandler(row.name, std::make_shared<ElementHandler>(*this, row.start, row.end));
    handlersRegistered = true;
}

bool ktRepositoryXMLParser::Parse(const wxString& text, int replyMode, int target)
{
    if (!handlersRegistered)
        RegisterHandlers();
    mode = replyMode;
    idTarget = target;
    categories.clear();
    figures.clear();
    return ParseString(text);
}

bool ktRepositoryXMLParser::ReadDecimal(const wxString& text, int& value)
{
    if (text.empty() || text.length() > 10)
        return false;
    long long parsed = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
        parsed = parsed * 10 + (c.GetValue() - '0');
    }
    if (parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

ktRepositoryObject* ktRepositoryXMLParser::LastRecord() const
{
    if (mode == kCategoryReply)
        return LastCategory();
    return LastFigure();
}

void ktRepositoryXMLParser::SetId(ktRepositoryObject& record, int id) const
{
    (idTarget == kRemoteIdTarget ? record.remoteId : record.id) = id;
}

void ktRepositoryXMLParser::StartCategories(wxStringToStringHashMap&)
{
    categories.clear();
}

void ktRepositoryXMLParser::StartCategory(wxStringToStringHashMap& attributes)
{
    auto category = std::make_unique<ktRepositoryCategory>();
    int value = 0;
    if (ReadDecimal(attributes["id"], value))
        SetId(*category, value);
    if (ReadDecimal(attributes["numFigures"], value))
        category->numFigures = value;
    categories.push_back(std::move(category));
}

void ktRepositoryXMLParser::StartSubcategory(wxStringToStringHashMap& attributes)
{
    ktRepositoryCategory* category = LastCategory();
    if (!category)
        return;
    ktRepositoryCategory::Subcategory entry;
    entry.id = 0;
    ReadDecimal(attributes["id"], entry.id);
    category->subcategories.push_back(entry);
}

void ktRepositoryXMLParser::EndSubcategoryName(const wxString& text)
{
    ktRepositoryCategory* category = LastCategory();
    if (category && !category->subcategories.empty())
        category->subcategories.back().name = text;
}

void ktRepositoryXMLParser::StartFigures(wxStringToStringHashMap&)
{
    figures.clear();
}

void ktRepositoryXMLParser::StartFigureDetail(wxStringToStringHashMap&)
{
    figures.clear();
    figures.push_back(std::make_unique<ktRepositoryFigure>());
}

void ktRepositoryXMLParser::StartFigure(wxStringToStringHashMap& attributes)
{
    auto figure = std::make_unique<ktRepositoryFigure>();
    int id = 0;
    ReadDecimal(attributes["id"], id);
    SetId(*figure, id);
    figures.push_back(std::move(figure));
}

void ktRepositoryXMLParser::EndName(const wxString& text)
{
    ktRepositoryObject* record = LastRecord();
    if (!record)
        return;
    wxString name = text;
    name.Replace(wxString(wxUniChar(0x92)), "'");
    while (!name.empty() && IsTrailingSpace(name.Last()))
        name.RemoveLast();
    record->name = name;
}

void ktRepositoryXMLParser::EndFullPath(const wxString& text)
{
    if (ktRepositoryObject* record = LastRecord())
        record->fullPath = text;
}

void ktRepositoryXMLParser::EndPicture(const wxString& text)
{
    ktRepositoryObject* record = LastRecord();
    if (!record)
        return;
    std::vector<unsigned char> bytes = DecodeBase64(text);
    // Kept only as a picture the check lets through: these bytes may be stored in the library.
    record->picture = PictureFromPngBytes(bytes.data(), bytes.size());
    if (mode != kFigureReply || !record->picture.IsOk())
        return;
    auto* figure = static_cast<ktRepositoryFigure*>(record);
    figure->imageBytes = std::make_unique<unsigned char[]>(bytes.size());
    std::memcpy(figure->imageBytes.get(), bytes.data(), bytes.size());
    figure->imageLength = static_cast<int>(bytes.size());
}

void ktRepositoryXMLParser::EndHeader(const wxString& text)
{
    if (ktRepositoryFigure* figure = LastFigure())
        figure->header = text;
}

void ktRepositoryXMLParser::EndFooter(const wxString& text)
{
    if (ktRepositoryFigure* figure = LastFigure())
        figure->footer = text;
}

void ktRepositoryXMLParser::EndHashCode(const wxString& text)
{
    if (mode != kFigureReply)
        return;
    if (ktRepositoryFigure* figure = LastFigure())
        figure->hashCode = text;
}

void ktRepositoryXMLParser::EndFigureData(const wxString& text)
{
    ktRepositoryFigure* figure = LastFigure();
    if (!figure)
        return;
    // Ten zero bytes beyond the decoder's bound, as the document reader has always been given.
    const std::vector<unsigned char> bytes = DecodeBase64(text, 10);
    figure->documentData = std::make_unique<wxCustomDataObject>(GetDocumentClipboardFormat());
    figure->documentData->SetData(bytes.size(), bytes.data());
}
