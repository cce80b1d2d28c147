// The members of ktDoc that make the box items: pictures, plot and table boxes, texts.
//
// A box gets an engine anchor (a null object of the graph) so that it has a place among the
// engine's objects. A picture is stored before its anchor is made: a picture that does not
// load leaves neither an item nor an anchor behind.

#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/image.h>

#include <functional>

namespace
{
using BoxMaker = std::function<std::shared_ptr<ktResizeableBox>(const wxRealRect&, const KRGObject& anchor)>;

void AddBox(ktDoc& document, std::weak_ptr<ktItem>& result, const wxRealRect& rectangle, const BoxMaker& make)
{
    result.reset();
    ktDoc::ItemSet* items = document.GetItemSet();
    Corvane* engine = items ? document.GetEngine() : nullptr;
    if (!engine)
        return;
    const std::shared_ptr<ktResizeableBox> box = make(rectangle, engine->AddNullObject());
    items->Add(box);
    document.Modify(true);
    result = box;
}

// A picture box showing the stored picture under the key, shrunk to the picture's shape.
void AddPictureBox(ktDoc& document, std::weak_ptr<ktItem>& result, const wxRealRect& rectangle,
                   const wxString& key)
{
    result.reset();
    if (!ktImageManager::GetInstance()->Contains(key))
        return;
    // The box is placed by its anchor, which the resolution at the end of the suspension
    // places: a box whose anchor was never placed is not shown.
    const ktDocResolveConstraints placing(&document);
    AddBox(document, result, rectangle, [&key](const wxRealRect& r, const KRGObject& anchor) {
        auto picture = std::make_shared<ktPicture>(r.x, r.y, r.width, r.height, anchor);
        picture->SetKey(key);
        picture->FitToImage();
        return picture;
    });
}
} // namespace

void ktDoc::AddPicture(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle)
{
    AddBox(*this, result, rectangle, [](const wxRealRect& r, const KRGObject& anchor) {
        return std::make_shared<ktPicture>(r.x, r.y, r.width, r.height, anchor);
    });
}

void ktDoc::AddPictureFromImage(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle, const wxImage& image)
{
    result.reset();
    if (!itemSet_)
        return;
    AddPictureBox(*this, result, rectangle, ktImageManager::GetInstance()->AddFromImage(image));
}

void ktDoc::AddPictureFromFile(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle, const wxString& path)
{
    result.reset();
    if (!itemSet_)
        return;
    AddPictureBox(*this, result, rectangle, ktImageManager::GetInstance()->AddFromFile(path));
}

void ktDoc::AddPlotBox(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle,
                       const std::shared_ptr<ktPlotData>& data, int windowId)
{
    AddBox(*this, result, rectangle, [&](const wxRealRect& r, const KRGObject& anchor) {
        return std::make_shared<ktPlotBox>(r.x, r.y, r.width, r.height, anchor, windowId, data);
    });
}

void ktDoc::AddTableBox(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle,
                        const std::shared_ptr<ktTableData>& data, int windowId)
{
    AddBox(*this, result, rectangle, [&](const wxRealRect& r, const KRGObject& anchor) {
        return std::make_shared<ktTableBox>(r.x, r.y, r.width, r.height, anchor, windowId, data);
    });
}

void ktDoc::AddText(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle, const wxString& text)
{
    // Placed at once, as a picture is.
    const ktDocResolveConstraints placing(this);
    AddBox(*this, result, rectangle, [&text](const wxRealRect& r, const KRGObject& anchor) {
        auto box = std::make_shared<ktText>(r.x, r.y, r.width, r.height, anchor);
        box->text = text;
        return box;
    });
}
