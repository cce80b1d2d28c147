// The box creators: each makes its box on an anchor of its own, in front of every item, and
// marks the document modified; a picture that does not load leaves the items and the engine
// as they were.

#include "document/items/ktImageManager.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GobList.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ItemDocumentTest.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace file_ktDocBoxesTest {

wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 120, 60);
    return image;
}

struct DocumentBoxes : ItemDocumentTest
{
    static void SetUpTestSuite()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
    void TearDown() override { ktImageManager::DestroyInstance(); }

    void SetUp() override
    {
        engine = document->GetEngine();
        ASSERT_TRUE(engine);
        // Something already drawn, which every new box must cover.
        Add(std::make_shared<ktPoint>(engine->AddPoint(algebra_building::Real(1), algebra_building::Real(2), true)));
        document->Modify(false);
    }

    int EngineObjectCount()
    {
        int count = 0;
        gob_list_iterator walk(engine->Solver().objects);
        while (walk.next())
            ++count;
        return count;
    }
    std::vector<ktItem*> DrawingOrder()
    {
        struct : ktItemVisitor
        {
            std::vector<ktItem*> items;
            void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override { items.push_back(&item); }
        } walk;
        document->VisitItems(walk, ktDoc::VisitOrder::Drawing);
        return walk.items;
    }

    Corvane* engine = nullptr;
    const wxRealRect rectangle{10, 20, 100, 100};
};

TEST_F(DocumentBoxes, EachCreatorDrawsItsBoxInFrontOnAnAnchorOfItsOwn)
{
    using Creator = std::function<void(ktDoc&, std::weak_ptr<ktItem>&, const wxRealRect&)>;
    const struct
    {
        const char* name;
        Creator create;
        const char* typeName;
    } creators[] = {
        {"empty picture", [](ktDoc& d, auto& result, const auto& r) { d.AddPicture(result, r); }, "picture"},
        {"picture from an image",
         [](ktDoc& d, auto& result, const auto& r) { d.AddPictureFromImage(result, r, Picture(4, 4)); }, "picture"},
        {"plot", [](ktDoc& d, auto& result, const auto& r) { d.AddPlotBox(result, r, std::make_shared<ktPlotData>()); },
         "plot"},
        {"table",
         [](ktDoc& d, auto& result, const auto& r) { d.AddTableBox(result, r, std::make_shared<ktTableData>()); },
         "table"},
        {"text", [](ktDoc& d, auto& result, const auto& r) { d.AddText(result, r, "words"); }, "text"},
    };
    for (const auto& c : creators)
    {
        SCOPED_TRACE(c.name);
        document->Modify(false);
        const std::size_t items = document->GetItemSet()->GetCount();
        const int objects = EngineObjectCount();

        std::weak_ptr<ktItem> result;
        c.create(*document, result, rectangle);

        const auto box = std::dynamic_pointer_cast<ktResizeableBox>(result.lock());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetTypeName(), c.typeName);
        EXPECT_EQ(document->GetItemSet()->GetCount(), items + 1);
        EXPECT_EQ(DrawingOrder().back(), box.get());
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(EngineObjectCount(), objects + 1);
        ASSERT_TRUE(box->GetEngineObject());
        EXPECT_EQ(document->FindItemForObject(box->GetEngineObject(), false).lock(), box);
        EXPECT_EQ(box->x, 10);
        EXPECT_EQ(box->y, 20);
    }
}

TEST_F(DocumentBoxes, APictureBoxTakesTheShapeOfItsPicture)
{
    const wxString path = wxFileName::CreateTempFileName("plimsy-doc-picture");
    ASSERT_TRUE(Picture(200, 100).SaveFile(path, wxBITMAP_TYPE_PNG));
    std::weak_ptr<ktItem> result;
    document->AddPictureFromFile(result, rectangle, path);
    wxRemoveFile(path);

    const auto picture = std::dynamic_pointer_cast<ktPicture>(result.lock());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->HasImage());
    EXPECT_EQ(picture->GetFileName(), path);
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 50);
    EXPECT_DOUBLE_EQ(picture->aspectRatio, 2.0);
}

TEST_F(DocumentBoxes, APictureThatDoesNotLoadChangesNothing)
{
    wxLogNull quiet;
    const std::size_t items = document->GetItemSet()->GetCount();
    const int objects = EngineObjectCount();
    const std::vector<ktItem*> order = DrawingOrder();

    std::weak_ptr<ktItem> result = document->GetItemSet()->GetItems().front();
    document->AddPictureFromFile(result, rectangle, wxFileName::GetTempDir() + "/absent-picture.png");
    EXPECT_TRUE(result.expired());
    document->AddPictureFromFile(result, rectangle, wxFileName::GetTempDir());
    EXPECT_TRUE(result.expired());
    document->AddPictureFromImage(result, rectangle, wxImage());
    EXPECT_TRUE(result.expired());

    EXPECT_EQ(document->GetItemSet()->GetCount(), items);
    EXPECT_EQ(DrawingOrder(), order);
    EXPECT_EQ(EngineObjectCount(), objects);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ktImageManager::GetInstance()->GetCount(), 0u);
}

} // namespace file_ktDocBoxesTest
