// Labels of points, visibility conditions, item texts and renaming, constraints set aside,
// and the readers of typed texts, over a document with a real facade.

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/solver/GraphFlags.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ItemDocumentTest.h"
#include "document/testing/ModelTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace file_ktDocNamesTest {

using namespace algebra_building;

namespace
{
// A point item that answers as a constraint, for the planner's question.
class ConstraintLike : public ktPoint
{
public:
    using ktPoint::ktPoint;
    int GetConstraintKind() const override { return 1; }
};

ControlledVisibilityVertex& Visibility(const std::shared_ptr<ktItem>& item)
{
    return dynamic_cast<ControlledVisibilityVertex&>(*item->GetEngineObject().Get());
}

// The text the spliced form of a condition parses to.
std::wstring SplicedPiecewise(const std::wstring& condition)
{
    AlgebraParser parser(true);
    SymExpression parsed = parser.Parse(L"piecewise({1 ," + condition + L"},{0 , otherwise })", false);
    EXPECT_EQ(parser.ErrorCode(), 0);
    return parsed.AsString(15);
}

} // namespace

struct DocumentNames : ItemDocumentTest
{
    // A point of the document's facade, named by it (A, B, ...), with its item.
    std::shared_ptr<ktPoint> AddPoint(double x = 0, double y = 0)
    {
        return Add(std::make_shared<ktPoint>(document->GetEngine()->AddPoint(Real(x), Real(y), true)));
    }
    std::shared_ptr<ktLabel> AddLabel(const std::shared_ptr<ktItem>& parent)
    {
        auto label = std::make_shared<ktLabel>();
        label->SetParent(parent, 0);
        return Add(label);
    }
    static std::wstring NameOf(const std::shared_ptr<ktItem>& item)
    {
        return item->GetEngineObject()->name.AsString();
    }
};

// --- labels ---

TEST_F(DocumentNames, ThePointsFirstLabelInWalkOrderIsFound)
{
    const auto other = AddPoint();
    const auto point = AddPoint(1, 0);
    AddLabel(other);
    // A label that names the point only as its second parent is not the point's.
    auto second = std::make_shared<ktLabel>();
    second->SetParent(other, 0);
    second->SetParent(point, 1);
    Add(second);
    const auto first = AddLabel(point);
    AddLabel(point);

    EXPECT_EQ(document->FindLabelForPoint(point).lock(), first);
    EXPECT_TRUE(document->FindLabelForPoint(AddPoint(2, 0)).expired());
    EXPECT_TRUE(document->FindLabelForPoint(std::weak_ptr<ktItem>()).expired());
}

// --- visibility conditions ---

TEST_F(DocumentNames, AConditionReachesTheEngineAsThePiecewiseOfTheParsedRelation)
{
    const auto point = AddPoint();
    ASSERT_TRUE(point->GetDisplayProperties().SetVisibleCondition("x>0", 0));
    document->UpdateVisibilityCondition(point);

    EXPECT_TRUE(Visibility(point).HasCondition());
    EXPECT_EQ(Visibility(point).GetCondition().Node()->TypeCode(), RVType::Piecewise);
    EXPECT_EQ(Visibility(point).GetCondition().AsString(15), SplicedPiecewise(L"x>0"));
}

TEST_F(DocumentNames, AnEmptyConditionMakesTheObjectAlwaysVisible)
{
    const auto point = AddPoint();
    ASSERT_TRUE(point->GetDisplayProperties().SetVisibleCondition("x>0", 0));
    document->UpdateVisibilityCondition(point);
    ASSERT_TRUE(Visibility(point).HasCondition());

    ASSERT_TRUE(point->GetDisplayProperties().SetVisibleCondition("", 0));
    document->UpdateVisibilityCondition(point);
    EXPECT_FALSE(Visibility(point).HasCondition());
    EXPECT_TRUE(point->GetEngineObject()->IsVisible());
}

TEST_F(DocumentNames, ATextThatIsNoConditionChangesNothing)
{
    const auto point = AddPoint();
    ASSERT_TRUE(point->GetDisplayProperties().SetVisibleCondition("x>0", 0));
    document->UpdateVisibilityCondition(point);
    const std::wstring before = Visibility(point).GetCondition().AsString(15);

    // The first would close the piece early and append one of its own if it were spliced.
    for (const char* text : {"1},{0, y<0", "x>", "x+1"})
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(point->GetDisplayProperties().SetVisibleCondition(text, 0));
        document->UpdateVisibilityCondition(point);
        EXPECT_TRUE(Visibility(point).HasCondition());
        EXPECT_EQ(Visibility(point).GetCondition().AsString(15), before);
    }
}

TEST_F(DocumentNames, AnItemWithoutAnEngineObjectOrGoneIsLeftAlone)
{
    auto bare = Add(std::make_shared<ktLabel>());
    ASSERT_TRUE(bare->GetDisplayProperties().SetVisibleCondition("x>0", 0));
    document->UpdateVisibilityCondition(bare);
    document->UpdateVisibilityCondition(std::weak_ptr<ktItem>());
}

// --- names and item texts ---

TEST_F(DocumentNames, RenamingToANameInUseFailsUnlessTakenNamesAreAllowed)
{
    EXPECT_FALSE(document->RenameObject(EnginePoint(), L"P", true)) << "no facade yet";
    const auto a = AddPoint();
    const auto b = AddPoint(1, 0);
    ASSERT_EQ(NameOf(a), L"A");
    ASSERT_EQ(NameOf(b), L"B");

    EXPECT_FALSE(document->RenameObject(a->GetEngineObject(), L"B", false));
    EXPECT_EQ(NameOf(a), L"A");
    EXPECT_TRUE(document->RenameObject(a->GetEngineObject(), L"P", false));
    EXPECT_EQ(NameOf(a), L"P");
    EXPECT_TRUE(document->RenameObject(a->GetEngineObject(), L"B", true));
    EXPECT_EQ(NameOf(a), L"B");
}

TEST_F(DocumentNames, ALabelsTextRenamesTheObjectItShows)
{
    const auto a = AddPoint();
    const auto b = AddPoint(1, 0);
    const auto label = AddLabel(a);

    EXPECT_TRUE(document->SetItemText(label, L"P", false));
    EXPECT_EQ(NameOf(a), L"P");
    // A label may show a name another object carries.
    EXPECT_TRUE(document->SetItemText(label, L"B", true));
    EXPECT_EQ(NameOf(a), L"B");
    EXPECT_EQ(NameOf(b), L"B");
    // Other items have no text of this kind.
    EXPECT_FALSE(document->SetItemText(b, L"Q", false));
    EXPECT_EQ(NameOf(b), L"B");
    EXPECT_FALSE(document->SetItemText(std::weak_ptr<ktItem>(), L"Q", false));
    // A label without a parent renames nothing.
    EXPECT_FALSE(document->SetItemText(Add(std::make_shared<ktLabel>()), L"Q", false));
}

// --- constraints set aside ---

TEST_F(DocumentNames, AConstraintIsUnplannedWhileThePlannerHasNotMarkedItsObjectKnown)
{
    const KRGObject known = EnginePoint();
    known->set_plan_flag(plan_flag::Known, true);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        bool unplanned;
    };
    const Case cases[] = {
        {"a constraint not known", Add(std::make_shared<ConstraintLike>(EnginePoint())), true},
        {"a constraint known", Add(std::make_shared<ConstraintLike>(known)), false},
        {"a constraint without an object", Add(std::make_shared<ConstraintLike>()), false},
        {"no constraint", Add(std::make_shared<ktPoint>(EnginePoint())), false},
        {"no item", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document->IsUnplannedConstraint(c.item), c.unplanned);
    }
}

TEST_F(DocumentNames, ASuspendedObjectIsRemovedFromTheFigureAndRemembered)
{
    const auto kept = Add(std::make_shared<ktPoint>(EnginePoint()));
    const auto beforeFacade = Add(std::make_shared<ktPoint>(EnginePoint()));
    // Without a facade nothing is set aside.
    document->SuspendObject(beforeFacade);
    EXPECT_FALSE(document->IsObjectSuspended(beforeFacade));
    EXPECT_EQ(beforeFacade->GetEngineObject()->state(), object_state::Present);

    const auto suspended = AddPoint();
    document->SuspendObject(suspended);
    document->SuspendObject(Add(std::make_shared<ktLabel>()));
    EXPECT_TRUE(document->IsObjectSuspended(suspended));
    EXPECT_EQ(suspended->GetEngineObject()->state(), object_state::Deleted);
    EXPECT_FALSE(document->IsObjectSuspended(kept));
    EXPECT_EQ(kept->GetEngineObject()->state(), object_state::Present);
    EXPECT_FALSE(document->IsObjectSuspended(std::weak_ptr<ktItem>()));
}

}  // namespace file_ktDocNamesTest
