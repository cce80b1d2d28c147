#include "RenderingFixture.h"

#include "document/items/ktItems.h"
#include "engine/solver/CircVertices.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <gtest/gtest.h>

#include <memory>

namespace file_ktItemTargetTest {

using rendering_testing::RendererTest;

std::shared_ptr<ktPoint> SelectablePoint()
{
    return std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(1, 2))));
}

TEST_F(RendererTest, ATargetReachesItsLivingItem)
{
    const auto point = SelectablePoint();
    ktItemTarget target(point, 2);
    EXPECT_FALSE(target.IsSelected());
    target.SetSelected(true);
    EXPECT_TRUE(point->IsSelected());
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(target.GetCategory(), ktItemCategory::Point);
    EXPECT_TRUE(target.EditsInPlace());
    EXPECT_EQ(target.Activate(nullptr, nullptr), nullptr);
    target.Notify(nullptr);
}

TEST_F(RendererTest, TargetsOfADeletedItemStayUsable)
{
    auto point = SelectablePoint();
    auto measure = std::make_shared<ktDistanceMeasure>();
    ktItemTarget plain(point, -1);
    const auto holder = MakeOutputNameTarget(measure, wxRect(1, 2, 3, 4));
    ASSERT_NE(holder, nullptr);
    const auto request = holder->GetEditRequest(nullptr);
    ASSERT_NE(request, nullptr);
    point.reset();
    measure.reset();

    EXPECT_FALSE(plain.IsSelected());
    plain.SetSelected(true);
    EXPECT_FALSE(plain.IsSelected());
    EXPECT_EQ(plain.GetCategory(), 99);
    EXPECT_EQ(plain.GetEditRequest(nullptr), nullptr);

    // The holder still answers its request, whose item now locks to nothing.
    EXPECT_EQ(holder->GetCategory(), 99);
    const auto again = holder->Activate(nullptr, nullptr);
    EXPECT_EQ(again, request);
    EXPECT_TRUE(again->item.expired());
    EXPECT_EQ(again->GetFont(nullptr), *wxNORMAL_FONT);
}

TEST_F(RendererTest, TheOutputNameHolderAnswersItsOneRequestForEveryId)
{
    const auto measure = std::make_shared<ktDistanceMeasure>();
    const wxRect picked(5, 6, 70, 20);
    const auto holder = MakeOutputNameTarget(measure, picked);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->targetId, -1);
    const auto request = holder->GetEditRequest(nullptr);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->GetKind(), ktEditKind::OutputName);
    EXPECT_EQ(request->item.lock(), measure);
    EXPECT_EQ(request->rect, picked);
    EXPECT_TRUE(request->text.empty());
    EXPECT_EQ(request->valueIndex, -1);
    EXPECT_FALSE(request->pairInput);
    EXPECT_FALSE(request->angleValue);
    for (const int id : {-1, 0, 1, 2, 7})
    {
        SCOPED_TRACE(id);
        holder->targetId = id;
        EXPECT_EQ(holder->GetEditRequest(nullptr), request);
        EXPECT_EQ(holder->Activate(nullptr, nullptr), request);
    }
    // The image, the holder and the caller share one request.
    EXPECT_GE(request.use_count(), 2);

    std::weak_ptr<ktItem> gone = std::make_shared<ktDistanceMeasure>();
    EXPECT_EQ(MakeOutputNameTarget(gone, picked), nullptr);
}

TEST_F(RendererTest, EachRequestKindAnswersItsConstant)
{
    const struct
    {
        const char* name;
        std::shared_ptr<ktEditRequest> request;
        int kind;
    } cases[] = {
        {"symbolic", std::make_shared<ktEditRequestSymbolic>(), 2},
        {"label", std::make_shared<ktEditRequestLabel>(), 3},
        {"expression", std::make_shared<ktEditRequestExpression>(), 4},
        {"annotation", std::make_shared<ktEditRequestAnnotation>(), 5},
        {"output name", std::make_shared<ktEditRequestOutputName>(), 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request->GetKind(), c.kind);
        EXPECT_EQ(c.request->rect, wxRect(0, 0, 0, 0));
        EXPECT_EQ(c.request->valueIndex, -1);
    }
}

TEST_F(RendererTest, ARequestsFontIsItsLivingItemsZoomedFont)
{
    const auto point = SelectablePoint();
    point->GetDisplayProperties().SetTextFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    ktZoom zoom;
    zoom.SetZoomAndPan(KRReal(2.7), s_vector(0, 0));
    ktEditRequestLabel request;
    EXPECT_EQ(request.GetFont(&zoom), *wxNORMAL_FONT);
    request.item = point;
    EXPECT_EQ(request.GetFont(&zoom).GetPointSize(), 27);
    EXPECT_EQ(request.GetFont(nullptr).GetPointSize(), 10);
}

} // namespace file_ktItemTargetTest
