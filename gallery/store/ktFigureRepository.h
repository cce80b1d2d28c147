#pragma once

// The figure gallery's records and the interface its two stores share: the local library on
// disk and the online figure service. A figure is a document fragment in the clipboard's
// "XML" format with its picture, name, header, footer and a hash code of its content.

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxCustomDataObject;

class ktRepositoryObject
{
public:
    ktRepositoryObject();
    virtual ~ktRepositoryObject();

    // The row id in the local library; -1 when the object does not come from it.
    int id = -1;
    // The id in the online service; -1 when not set.
    int remoteId = -1;
    // For a figure, the category that holds it; -1 when not set.
    int categoryId = -1;
    // Kept with the record's other ids; no store reads or writes it.
    int spare = -1;
    wxString name;
    // The path of the directory the object lies in: "/" at the top, else "/A/B/".
    wxString fullPath;
    // A category's icon, or a figure's thumbnail or full picture, as the operation says.
    wxBitmap picture;
};

class ktRepositoryCategory : public ktRepositoryObject
{
public:
    struct Subcategory
    {
        wxString name;
        int id = -1;
    };

    // -1: the figures were not counted.
    int numFigures = -1;
    // Filled only from the online service's replies.
    std::vector<Subcategory> subcategories;
};

class ktRepositoryFigure : public ktRepositoryObject
{
public:
    ktRepositoryFigure();
    ~ktRepositoryFigure() override;

    wxString header;
    wxString footer;
    wxString description;
    // The figure's document fragment in the clipboard's "XML" format, or null.
    std::unique_ptr<wxCustomDataObject> documentData;
    // Two hash codes are equal when they are equal ignoring case.
    wxString hashCode;
    // True for a figure the user saved, false for one imported from the online service.
    bool userCreated = false;
    // The encoded picture (PNG) as received or supplied, and its length; null and 0 when none.
    std::unique_ptr<unsigned char[]> imageBytes;
    int imageLength = 0;
};

// The picture of PNG bytes that pass the picture check (PictureCheck.h); an empty picture for
// any other bytes, so that no other decoder ever reads a store's or a peer's pictures.
wxBitmap PictureFromPngBytes(const unsigned char* bytes, std::size_t size);

using ktCategoryList = std::vector<std::unique_ptr<ktRepositoryCategory>>;
using ktFigureList = std::vector<std::unique_ptr<ktRepositoryFigure>>;

class ktAbstractFigureRepository
{
public:
    virtual ~ktAbstractFigureRepository();

    // Each lists into the caller's vector, whose records the caller owns.
    virtual bool GetSubcategories(ktCategoryList& categories, int parentId) = 0;
    virtual bool GetFiguresInCategory(ktFigureList& figures, int categoryId) = 0;
    virtual bool GetFigureWithId(std::unique_ptr<ktRepositoryFigure>& figure, int figureId) = 0;
    virtual bool SearchFigures(ktFigureList& figures, const wxString& text) = 0;

    // Texts from the online service carry every character above U+00FF as "&#x" with three or
    // four lower-case hexadecimal digits and ";"; this gives the text with those characters
    // back (a pair of surrogate references gives one character). A reference with digits that
    // are not hexadecimal is dropped, with one message per call. Four digits with a leading
    // zero, and any other count of digits, stay as they are.
    wxString decodeCharacterReferences(const wxString& text) const;
};
