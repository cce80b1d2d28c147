// The transformed-copy operations on a real document, solved: the copies stand where the
// transformation takes their sources (worked out here) and follow them; the pairs are
// recorded with their flags in the engine's order; outlines go back behind their new points;
// a translation or reflection is reused, shown again when hidden; the marks the engine reads
// are cleared after every transformation; and the refusals (a value that is no scalar, a
// mirror without direction, a gone defining item, an unknown kind).

#include "EditingTesting.h"
#include "document/items/ktConic.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDocDrawOrderList.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocAddTransformsTest {

using algebra_building::Int;
using algebra_building::Real;

using Items = std::vector<std::weak_ptr<ktItem>>;

class AddTransforms : public EditingFramework
{
protected:
    void SetUp() override { document = FreshDocument(); }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    template <class T>
    std::vector<std::shared_ptr<ktItem>> ItemsOf()
    {
        std::vector<std::shared_ptr<ktItem>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<T*>(item.get()))
                found.push_back(item);
        return found;
    }
    std::vector<ktItem*> DrawOrder()
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& visited, const std::weak_ptr<ktItem>&) override { items.push_back(&visited); }
            std::vector<ktItem*> items;
        } visitor;
        document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
        return visitor.items;
    }
    std::size_t DrawIndex(const std::shared_ptr<ktItem>& item)
    {
        const std::vector<ktItem*> order = DrawOrder();
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), item.get()) - order.begin());
    }
    // The vertical mirror x = 0.
    std::shared_ptr<ktItem> Mirror()
    {
        return document->AddLineInfinite(s_line(s_vector(1, 0), s_point(0, 0)), {}).lock();
    }
    // No engine object of the figure carries the engine's mark.
    bool NothingMarked()
    {
        for (const auto& item : document->GetItemSet()->GetItems())
            if (const KRGObject object = item->GetEngineObject(); object && object->is_marked())
                return false;
        return true;
    }
    static bool Near(const s_point& p, double x, double y) { return std::hypot(p.x.value - x, p.y.value - y) < 1e-9; }
    static ktValue Scalar(double value) { return ktValue(SymExpression(Real(value)), 0); }

    ktDoc* document = nullptr;
};

TEST_F(AddTransforms, ARotationMakesOneItemAndACopyOfEachThatFollowsItsSource)
{
    const auto centre = Point(1, 1);
    const auto a = Point(3, 1);
    const auto b = Point(1, 4);
    const std::size_t points = ItemsOf<ktPoint>().size();
    const auto made = document->AddRotation({a, b}, centre, Scalar(std::numbers::pi / 2)).lock();
    document->ResolveConstraints();
    auto* rotation = dynamic_cast<ktRotation*>(made.get());
    ASSERT_TRUE(rotation);
    EXPECT_EQ(ItemsOf<ktRotation>().size(), 1u);
    EXPECT_EQ(ItemsOf<ktPoint>().size(), points + 2);
    // Registered after its copies: last in the drawing order.
    EXPECT_EQ(DrawOrder().back(), made.get());
    EXPECT_EQ(rotation->GetParent(0).lock(), centre);

    ASSERT_EQ(rotation->GetSources().size(), 2u);
    ASSERT_EQ(rotation->GetCopies().size(), 2u);
    EXPECT_EQ(rotation->GetSources()[0].item.lock(), a);
    EXPECT_EQ(rotation->GetSources()[1].item.lock(), b);
    const auto copyA = rotation->GetCopies()[0].item.lock();
    const auto copyB = rotation->GetCopies()[1].item.lock();
    ASSERT_TRUE(copyA && copyB);
    EXPECT_TRUE(rotation->GetCopies()[0].explicitTransform);
    // A quarter turn about (1, 1): (3, 1) goes to (1, 3), (1, 4) to (-2, 1).
    EXPECT_TRUE(Near(copyA->GetPosition(), 1, 3));
    EXPECT_TRUE(Near(copyB->GetPosition(), -2, 1));
    EXPECT_TRUE(NothingMarked());

    // Dragging the source by (1, 1) drags the copy by (-1, 1).
    document->ClearSelection();
    a->SetSelected(true);
    document->MarkSelectionStale();
    document->DragSelection(s_point(3, 1), s_point(4, 2), s_point(0, 0), s_point(0, 0));
    document->DragSelectedItems();
    EXPECT_TRUE(Near(a->GetPosition(), 4, 2));
    EXPECT_TRUE(Near(copyA->GetPosition(), 0, 4));
}

TEST_F(AddTransforms, ADilationKeepsTheGivenFactorAndScalesAboutItsCentre)
{
    const auto centre = Point(1, 0);
    const auto a = Point(2, 2);
    const auto made = document->AddDilation({a}, centre, Scalar(3)).lock();
    document->ResolveConstraints();
    auto* dilation = dynamic_cast<ktDilation*>(made.get());
    ASSERT_TRUE(dilation);
    EXPECT_EQ(dilation->GetFactorText(), "3");
    ASSERT_EQ(dilation->GetCopies().size(), 1u);
    EXPECT_TRUE(Near(dilation->GetCopies()[0].item.lock()->GetPosition(), 4, 6));
}

TEST_F(AddTransforms, ReflectingASegmentRecordsItsEndsBeforeItAndASharedEndOnce)
{
    const auto mirror = Mirror();
    const auto p = Point(1, 0);
    const auto q = Point(2, 1);
    const auto r = Point(3, 0);
    const auto pq = document->AddLineSegment(p, q).lock();
    const auto pr = document->AddLineSegment(p, r).lock();

    const auto one = document->AddReflection({pq}, mirror).lock();
    auto* reflection = dynamic_cast<ktReflection*>(one.get());
    ASSERT_TRUE(reflection);
    struct Expected
    {
        std::shared_ptr<ktItem> source;
        bool explicitTransform;
    };
    const auto check = [](const ktTransform& transform, const std::vector<Expected>& expected) {
        ASSERT_EQ(transform.GetSources().size(), expected.size());
        ASSERT_EQ(transform.GetCopies().size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_EQ(transform.GetSources()[k].item.lock(), expected[k].source);
            EXPECT_EQ(transform.GetSources()[k].explicitTransform, expected[k].explicitTransform);
            EXPECT_EQ(transform.GetCopies()[k].explicitTransform, expected[k].explicitTransform);
            EXPECT_FALSE(transform.GetCopies()[k].item.expired());
        }
    };
    check(*reflection, {{p, true}, {q, true}, {pq, false}});
    document->ResolveConstraints();
    const auto image = reflection->GetCopies()[2].item.lock();
    ASSERT_TRUE(dynamic_cast<ktLineSegment*>(image.get()));
    s_point start, end;
    ASSERT_TRUE(static_cast<ktLine*>(image.get())->GetFirstPointLocation(start));
    ASSERT_TRUE(static_cast<ktLine*>(image.get())->GetSecondPointLocation(end));
    EXPECT_TRUE(Near(start, -1, 0));
    EXPECT_TRUE(Near(end, -2, 1));

    // Two segments sharing an end, in a fresh reflection (a second mirror): the end once.
    const auto otherMirror = document->AddLineInfinite(s_line(s_vector(0, 1), s_point(0, -5)), {}).lock();
    const auto two = document->AddReflection({pq, pr}, otherMirror).lock();
    auto* second = dynamic_cast<ktReflection*>(two.get());
    ASSERT_TRUE(second);
    check(*second, {{p, true}, {q, true}, {pq, false}, {r, true}, {pr, false}});
    EXPECT_TRUE(NothingMarked());
}

TEST_F(AddTransforms, OutlinesGoBackBehindTheirNewPointsByTheirKind)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktItem>()> make;
        std::size_t stepsBack;
    };
    const std::vector<Case> cases = {
        {"a polygon of five pieces",
         [&] {
             std::vector<KRGObject> vertices;
             for (const auto& [x, y] : std::vector<std::pair<double, double>>{{2, 0}, {4, 0}, {5, 2}, {3, 4}, {1, 2}})
                 vertices.push_back(Point(x, y)->GetEngineObject());
             return document->AddPolygon(vertices, Items{}).lock();
         },
         10},
        {"an ellipse", [&] { return document->AddEllipse(Point(2, 10), Point(6, 10), Point(4, 12)).lock(); }, 6},
        {"a parabola", [&] { return document->AddParabola(Point(3, 20), Point(3, 19)).lock(); }, 4},
    };
    double mirrorX = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto source = c.make();
        ASSERT_TRUE(source);
        // A reflection of its own each time, so that every defining point is imaged anew.
        mirrorX -= 1.0;
        const auto line = document->AddLineInfinite(s_line(s_vector(1, 0), s_point(mirrorX, 0)), {}).lock();
        const auto made = document->AddReflection({source}, line).lock();
        auto* reflection = dynamic_cast<ktReflection*>(made.get());
        ASSERT_TRUE(reflection);
        ASSERT_FALSE(reflection->GetCopies().empty());
        const auto copy = reflection->GetCopies().back().item.lock();
        ASSERT_TRUE(copy);
        EXPECT_EQ(DynamicType(copy), DynamicType(source));
        // Appended last before the reflection item, then moved back.
        const std::size_t count = DrawOrder().size();
        EXPECT_EQ(DrawIndex(copy), count - 2 - c.stepsBack);
    }
}

TEST_F(AddTransforms, AReflectionInALineIsReusedAndShownAgain)
{
    const auto mirror = Mirror();
    const auto a = Point(2, 0);
    const auto b = Point(3, 3);
    const auto first = document->AddReflection({a}, mirror).lock();
    ASSERT_TRUE(first);
    ASSERT_TRUE(document->SetItemsHidden(first, true));
    const auto again = document->AddReflection({b}, mirror).lock();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(first->GetDisplayProperties().GetVisible(first->GetDisplayKind()));
    EXPECT_EQ(ItemsOf<ktReflection>().size(), 1u);
    // The new item's pair is appended to those recorded.
    auto* reflection = static_cast<ktReflection*>(first.get());
    ASSERT_EQ(reflection->GetSources().size(), 2u);
    EXPECT_EQ(reflection->GetSources()[1].item.lock(), b);
    document->ResolveConstraints();
    EXPECT_TRUE(Near(reflection->GetCopies()[1].item.lock()->GetPosition(), -3, 3));
    EXPECT_TRUE(NothingMarked());

    // A translation along a vector likewise; a line on the same engine object is no vector.
    const auto tail = Point(0, 10);
    const auto head = Point(1, 12);
    const auto vector = document->AddVector(tail, head).lock();
    const auto translation = document->AddTranslation({a}, vector).lock();
    ASSERT_TRUE(dynamic_cast<ktTranslation*>(translation.get()));
    EXPECT_EQ(document->AddTranslation({b}, vector).lock(), translation);
    EXPECT_EQ(ItemsOf<ktTranslation>().size(), 1u);
    document->ResolveConstraints();
    auto* along = static_cast<ktTranslation*>(translation.get());
    ASSERT_EQ(along->GetCopies().size(), 2u);
    EXPECT_TRUE(Near(along->GetCopies()[1].item.lock()->GetPosition(), 4, 5));
}

TEST_F(AddTransforms, MarksAreClearedSoTheNextTransformationTakesOnlyItsOwnItems)
{
    const auto mirror = Mirror();
    const auto a = Point(2, 0);
    const auto b = Point(5, 5);
    ASSERT_FALSE(document->AddReflection({a}, mirror).expired());
    const auto centre = Point(0, 0);
    const auto rotation = document->AddRotation({b}, centre, Scalar(1.0)).lock();
    auto* made = dynamic_cast<ktRotation*>(rotation.get());
    ASSERT_TRUE(made);
    ASSERT_EQ(made->GetSources().size(), 1u);
    EXPECT_EQ(made->GetSources()[0].item.lock(), b);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(AddTransforms, RefusedRequestsMakeNothing)
{
    const auto centre = Point(0, 0);
    const auto a = Point(2, 0);
    const auto twin = Point(2, 0);
    const auto mirror = Mirror();
    const auto degenerate = document->AddLineSegment(a, twin).lock();
    ASSERT_TRUE(degenerate);
    struct Case
    {
        const char* what;
        std::function<std::weak_ptr<ktItem>()> run;
    };
    const std::vector<Case> cases = {
        {"an angle that is a vector",
         [&] { return document->AddRotation({a}, centre, ktValue(SymExpression(SymVector(Int(1), Int(2))), 0)); }},
        {"a factor without a value", [&] { return document->AddDilation({a}, centre, ktValue()); }},
        {"a gone centre", [&] { return document->AddRotation({a}, std::weak_ptr<ktItem>(), Scalar(1)); }},
        {"a centre that is no point", [&] { return document->AddDilation({a}, mirror, Scalar(2)); }},
        {"a mirror without direction", [&] { return document->AddReflection({centre}, degenerate); }},
        {"a mirror that is a point", [&] { return document->AddReflection({a}, centre); }},
        {"an unknown kind", [&] { return document->AddTransform({a}, mirror, ktValue(), 4); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t items = document->GetItemSet()->GetCount();
        EXPECT_TRUE(c.run().expired());
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_TRUE(NothingMarked());
    }

    // An empty list still makes the transformation item, with empty lists.
    const auto empty = document->AddDilation({}, centre, Scalar(2)).lock();
    auto* dilation = dynamic_cast<ktDilation*>(empty.get());
    ASSERT_TRUE(dilation);
    EXPECT_TRUE(dilation->GetSources().empty());
    EXPECT_EQ(DrawOrder().back(), empty.get());
}

} // namespace file_ktDocAddTransformsTest
