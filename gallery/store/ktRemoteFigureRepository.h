#pragma once

// The figure store of the online figure service: categories, a category's figures, one
// figure with its document data, and a search, each a request whose reply is XML
// (ktRepositoryXMLParser). It works only in service mode (orbexMode); outside it every
// operation answers true at once, sends nothing and leaves its arguments alone, so a browser
// shows the local library alone.
//
// Requests (below the service's base address, ktRepositoryHTTPConnection):
//   "/orbexAccess.php?mode=test"                                 GET, TestConnection
//   "/orbexAccess.php?mode=categoryList&categoryId=<id or none>" GET, categories
//   "/orbexAccess.php?mode=figureList&categoryId=<id>"           POST "hashes", figures
//   "/orbexAccess.php?mode=figureData&figureId=<id>"             GET, one figure
//   "/orbexSearch.php?q=<base64 of the text's UTF-8, URL-encoded>" POST "hashes", figures
// GETs carry "Content-Type: text/xml". The form field "hashes" names the figures the caller
// already holds, so the service leaves them out: their hash codes, in the vector's order,
// joined by ","; a code that is not 32 hexadecimal digits is left out (the service must never
// receive text that could change its query).
//
// A reply that fails (no connection, a status outside 200-299, a body beyond the cap, text
// that is not UTF-8, XML the parser refuses) hands nothing to the caller. Records handed over
// belong to the caller; records replaced in the caller's vector, and those of a reply no
// caller took, are deleted.

#include "gallery/store/ktFigureRepository.h"
#include "gallery/store/ktRepositoryHTTPConnection.h"
#include "gallery/store/ktRepositoryXMLParser.h"

#include <functional>
#include <memory>
#include <optional>

class wxGauge;

class ktRemoteFigureRepository : public ktAbstractFigureRepository
{
public:
    ktRemoteFigureRepository();
    ~ktRemoteFigureRepository() override;
    ktRemoteFigureRepository(const ktRemoteFigureRepository&) = delete;
    ktRemoteFigureRepository& operator=(const ktRemoteFigureRepository&) = delete;

    // Replaces the vector's records with the parent's subcategories.
    bool GetSubcategories(ktCategoryList& categories, int parentId) override;
    // Merges the category's figures into the vector (FetchFigures) and answers true even when
    // the reply failed, as long as the service could be reached.
    bool GetFiguresInCategory(ktFigureList& figures, int categoryId) override;
    // The figure with its document data and picture; the gauge ends at 100.
    bool GetFigureWithId(std::unique_ptr<ktRepositoryFigure>& figure, int figureId) override;
    bool SearchFigures(ktFigureList& figures, const wxString& text) override;
    // Whether the service answers its test request with some text.
    virtual bool TestConnection();
    // The top categories (an empty category id).
    virtual bool GetAllCategories(ktCategoryList& categories);
    // Reads a category reply from the connection and hands its categories over in place of
    // the vector's; closes the connection.
    virtual bool FetchCategories(ktCategoryList& categories, ktRepositoryHTTPConnection& connection,
                                 const wxString& path);
    // Reads a figure reply and merges it into the vector: a reply figure named (ignoring case)
    // like one of the vector's earlier figures takes that figure's place when it is an
    // imported one; a user-created one keeps its place with " (local)" after its name, and the
    // reply figure is appended with the rest. Appended figures have their character references
    // decoded. Closes the connection; the gauge ends at 100.
    virtual bool FetchFigures(ktFigureList& figures, ktRepositoryHTTPConnection& connection, const wxString& path);

    // The form field "hashes" for the vector's figures.
    static wxString HashesField(const ktFigureList& figures);
    // A hash code as the service writes it: 32 hexadecimal digits.
    static bool IsHashCode(const wxString& code);

    // What every connection is given (ktRepositoryHTTPConnection::SetTransport, SetRetryPause).
    void SetTransport(const ktHttpRequest& transport) { transport_ = transport; }
    void SetRetryPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // Borrowed; reading progress is shown on it when set.
    wxGauge* progressGauge = nullptr;
    ktRepositoryXMLParser replyParser;
    bool orbexMode = false;

private:
    // A connection in this store's mode with the content type "text/xml", connected; null
    // when the service cannot be reached.
    std::unique_ptr<ktRepositoryHTTPConnection> Connect();
    // Requests the categories below the parent (its id as text, or empty for the top).
    bool ListCategories(ktCategoryList& categories, const wxString& parentId);
    // Connects, posts the "hashes" of the vector's figures to the path and merges the reply:
    // FetchFigures' answer, or none when the service could not be reached.
    std::optional<bool> PostForFigures(ktFigureList& figures, const wxString& path);
    // Reads the path's reply; empty text on failure. Closes the connection.
    wxString ReadReply(ktRepositoryHTTPConnection& connection, const wxString& path);
    // Parses the reply and takes the asked-for records out of the parser, dropping the rest;
    // false, taking nothing, when the parser refused the reply.
    bool TakeReply(const wxString& reply, int mode, ktCategoryList* categories, ktFigureList* figures);
    void DecodeTexts(ktRepositoryFigure& figure) const;
    void SetGaugeFull();

    std::optional<ktHttpRequest> transport_;
    std::function<void()> pause_;
};
