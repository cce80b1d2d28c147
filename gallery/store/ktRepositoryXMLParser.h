#pragma once

// Reads the online figure service's replies into the store's records. A category reply is a
// "categories" element of "category" elements (attributes "id" and "numFigures"; children
// "name", "fullPath", an "image" or "thumbnail", and "subcategory" elements with an "id" and a
// "subcategoryName"); a figure list is a "figures" element of "figure" elements (attribute
// "id"; children "name", "header", "footer", "fullPath", "hashCode" and a picture); a figure's
// data is one "figureDetail" with the same children and "figureData", the figure's document
// fragment in base64.
//
// A reply is outside bytes and is read as such: by the hardened SAX layer (no document type,
// nothing external, depth and size capped); ids and counts only as plain decimal digits within
// the int range; pictures only as PNG bytes that pass the picture check; base64 decoded into a
// buffer sized from its bound. An element that refers to the last category, figure or
// subcategory entry when there is none is ignored.
//
// The lists own the records of the last reply until a caller takes them; a new reply drops
// what no caller took.

#include "document/fileformat/xml/ktXMLParser.h"
#include "gallery/store/ktFigureRepository.h"

class ktRepositoryXMLParser : public ktXMLParser
{
public:
    static constexpr int kCategoryReply = 0;
    static constexpr int kFigureReply = 1;
    // Where an "id" attribute goes: the record's remoteId, or its id.
    static constexpr int kRemoteIdTarget = 0;
    static constexpr int kLocalIdTarget = 1;

    ktRepositoryXMLParser();
    ~ktRepositoryXMLParser() override;

    // Empties both lists, then reads the reply; false when the text is not well-formed XML
    // within the layer's limits (what was read before the fault stays in the lists).
    bool Parse(const wxString& text, int mode, int idTarget);

    // The value of a text of ASCII digits alone within the int range; false otherwise.
    static bool ReadDecimal(const wxString& text, int& value);

    bool handlersRegistered = false;
    int mode = kCategoryReply;
    int idTarget = kRemoteIdTarget;
    ktCategoryList categories;
    ktFigureList figures;

    class ElementHandler;

private:
    void RegisterHandlers();
    ktRepositoryCategory* LastCategory() const { return categories.empty() ? nullptr : categories.back().get(); }
    ktRepositoryFigure* LastFigure() const { return figures.empty() ? nullptr : figures.back().get(); }
    ktRepositoryObject* LastRecord() const;
    void SetId(ktRepositoryObject& record, int id) const;

    // What each element does, at its start and at its end.
    void StartCategories(wxStringToStringHashMap& attributes);
    void StartCategory(wxStringToStringHashMap& attributes);
    void StartSubcategory(wxStringToStringHashMap& attributes);
    void EndSubcategoryName(const wxString& text);
    void StartFigures(wxStringToStringHashMap& attributes);
    void StartFigureDetail(wxStringToStringHashMap& attributes);
    void StartFigure(wxStringToStringHashMap& attributes);
    void EndName(const wxString& text);
    void EndFullPath(const wxString& text);
    void EndPicture(const wxString& text);
    void EndHeader(const wxString& text);
    void EndFooter(const wxString& text);
    void EndHashCode(const wxString& text);
    void EndFigureData(const wxString& text);
};
