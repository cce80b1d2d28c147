#include "gallery/store/ktRemoteFigureRepository.h"

#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/wxHTTPEx.h"

#include <wx/gauge.h>

namespace gallery_remote
{
const char* const kAccessPath = "/orbexAccess.php?mode=";

wxString IdText(int id)
{
    return wxString::Format("%u", static_cast<unsigned>(id));
}
} // namespace gallery_remote

using namespace gallery_remote;

ktRemoteFigureRepository::ktRemoteFigureRepository() = default;
ktRemoteFigureRepository::~ktRemoteFigureRepository() = default;

bool ktRemoteFigureRepository::IsHashCode(const wxString& code)
{
    if (code.length() != 32)
        return false;
    for (wxUniChar c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

wxString ktRemoteFigureRepository::HashesField(const ktFigureList& figures)
{
    wxString field;
    for (const auto& figure : figures)
    {
        if (!figure || !IsHashCode(figure->hashCode))
            continue;
        if (!field.empty())
            field += ",";
        field += figure->hashCode;
    }
    return field;
}

std::unique_ptr<ktRepositoryHTTPConnection> ktRemoteFigureRepository::Connect()
{
    auto connection = std::make_unique<ktRepositoryHTTPConnection>();
    connection->orbexMode = orbexMode;
    if (transport_)
        connection->SetTransport(*transport_);
    if (pause_)
        connection->SetRetryPause(pause_);
    connection->SetContentType("text/xml");
    if (!connection->ConnectToServer(false))
        return nullptr;
    return connection;
}

wxString ktRemoteFigureRepository::ReadReply(ktRepositoryHTTPConnection& connection, const wxString& path)
{
    wxString reply;
    connection.GetPage(reply, path, progressGauge);
    connection.Close();
    return reply;
}

void ktRemoteFigureRepository::SetGaugeFull()
{
    if (progressGauge)
        progressGauge->SetValue(100);
}

void ktRemoteFigureRepository::DecodeTexts(ktRepositoryFigure& figure) const
{
    figure.header = decodeCharacterReferences(figure.header);
    figure.footer = decodeCharacterReferences(figure.footer);
    figure.name = decodeCharacterReferences(figure.name);
}

bool ktRemoteFigureRepository::TakeReply(const wxString& reply, int mode, ktCategoryList* categories,
                                         ktFigureList* figures)
{
    const bool parsed = replyParser.Parse(reply, mode, ktRepositoryXMLParser::kRemoteIdTarget);
    if (parsed && categories)
        *categories = std::move(replyParser.categories);
    if (parsed && figures)
        *figures = std::move(replyParser.figures);
    replyParser.categories.clear();
    replyParser.figures.clear();
    return parsed;
}

bool ktRemoteFigureRepository::TestConnection()
{
    if (!orbexMode)
        return true;
    std::unique_ptr<ktRepositoryHTTPConnection> connection = Connect();
    if (!connection)
        return false;
    wxString reply;
    const bool read = connection->GetPage(reply, wxString(kAccessPath) + "test", nullptr);
    connection->Close();
    return read && !reply.empty();
}

bool ktRemoteFigureRepository::GetSubcategories(ktCategoryList& categories, int parentId)
{
    return ListCategories(categories, IdText(parentId));
}

bool ktRemoteFigureRepository::GetAllCategories(ktCategoryList& categories)
{
    return ListCategories(categories, wxString());
}

bool ktRemoteFigureRepository::ListCategories(ktCategoryList& categories, const wxString& parentId)
{
    if (!orbexMode)
        return true;
    std::unique_ptr<ktRepositoryHTTPConnection> connection = Connect();
    if (!connection)
        return false;
    return FetchCategories(categories, *connection, wxString(kAccessPath) + "categoryList&categoryId=" + parentId);
}

bool ktRemoteFigureRepository::GetFiguresInCategory(ktFigureList& figures, int categoryId)
{
    if (!orbexMode)
        return true;
    return PostForFigures(figures, wxString(kAccessPath) + "figureList&categoryId=" + IdText(categoryId)).has_value();
}

bool ktRemoteFigureRepository::SearchFigures(ktFigureList& figures, const wxString& text)
{
    if (!orbexMode)
        return true;
    // Encoded once more: "+", "/" and "=" would not survive a query that is form-decoded.
    return PostForFigures(figures, "/orbexSearch.php?q=" + UrlEncode(Base64Codec().EncodeText(text))).value_or(false);
}

std::optional<bool> ktRemoteFigureRepository::PostForFigures(ktFigureList& figures, const wxString& path)
{
    std::unique_ptr<ktRepositoryHTTPConnection> connection = Connect();
    if (!connection)
        return std::nullopt;
    connection->SetFormContentType();
    connection->AddFormField("hashes", HashesField(figures));
    return FetchFigures(figures, *connection, path);
}

bool ktRemoteFigureRepository::GetFigureWithId(std::unique_ptr<ktRepositoryFigure>& figure, int figureId)
{
    if (!orbexMode)
        return true;
    std::unique_ptr<ktRepositoryHTTPConnection> connection = Connect();
    if (!connection)
        return false;
    const wxString reply = ReadReply(*connection, wxString(kAccessPath) + "figureData&figureId=" + IdText(figureId));
    SetGaugeFull();
    if (reply.empty())
        return false;
    ktFigureList received;
    if (!TakeReply(reply, ktRepositoryXMLParser::kFigureReply, nullptr, &received) || received.empty())
        return false;
    DecodeTexts(*received.front());
    figure = std::move(received.front());
    return true;
}

bool ktRemoteFigureRepository::FetchCategories(ktCategoryList& categories, ktRepositoryHTTPConnection& connection,
                                               const wxString& path)
{
    if (!orbexMode)
        return true;
    const wxString reply = ReadReply(connection, path);
    if (reply.empty())
        return false;
    return TakeReply(reply, ktRepositoryXMLParser::kCategoryReply, &categories, nullptr);
}

bool ktRemoteFigureRepository::FetchFigures(ktFigureList& figures, ktRepositoryHTTPConnection& connection,
                                            const wxString& path)
{
    if (!orbexMode)
        return true;
    const wxString reply = ReadReply(connection, path);
    SetGaugeFull();
    if (reply.empty())
        return false;
    ktFigureList received;
    if (!TakeReply(reply, ktRepositoryXMLParser::kFigureReply, nullptr, &received))
        return false;

    const std::size_t held = figures.size();
    ktFigureList appended;
    for (auto& reply : received)
    {
        bool placed = false;
        for (std::size_t k = 0; k < held && !placed; ++k)
        {
            if (!figures[k])
                continue;
            ktRepositoryFigure& mine = *figures[k];
            if (mine.name.CmpNoCase(reply->name) != 0)
                continue;
            if (mine.userCreated)
                mine.name += " (local)";
            else
            {
                figures[k] = std::move(reply);
                placed = true;
            }
        }
        if (!placed)
            appended.push_back(std::move(reply));
    }
    for (auto& figure : appended)
    {
        DecodeTexts(*figure);
        figures.push_back(std::move(figure));
    }
    return true;
}
