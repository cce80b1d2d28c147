// The item managers around a removal of the selection: axes and permanent items survive and
// are selected again, a function-equation constraint takes its function along, a
// transformation with nothing left goes, a resultant acceleration still wanted as a result is
// hidden instead; and the removal of the selection itself.

#include "RemovalTesting.h"

#include "document/evaluation/ktResultSettings.h"
#include "document/model/ktItemManager.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace file_ktItemManagerTest {

using namespace algebra_building;
using removal_testing::RemovalFramework;

namespace
{
bool Contains(const std::vector<ktItem*>& items, const ktItem* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Keeps result settings, as the mechanics outputs will.
class AccelerationWithSettings : public ktResultantAcceleration
{
public:
    using ktResultantAcceleration::ktResultantAcceleration;
    using ktResultantAcceleration::GetResultSettings;
    using ktResultantAcceleration::SetResultSettings;
    bool GetResultSettings(ktResultSettings& out) const override
    {
        out = settings;
        return true;
    }
    bool SetResultSettings(const ktResultSettings& in) override
    {
        settings = in;
        return true;
    }
    ktResultSettings settings;
};

} // namespace

class Managers : public RemovalFramework
{
protected:
    std::shared_ptr<ktLineAxis> AddAxis(int index)
    {
        const KRGObject line = index == 0 ? engine->AddLine(Real(0), Real(1), Real(0), true)
                                          : engine->AddLine(Real(1), Real(0), Real(0), true);
        return Add(std::make_shared<ktLineAxis>(line, index));
    }
    // The selection as the views leave it: marked, and the document told.
    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        for (const auto& item : items)
            item->SetSelected(true);
        document->ItemsChanged();
    }
    std::vector<ktItem*> Selected()
    {
        std::vector<ktItem*> selected;
        for (ktItem* item : Walked())
            if (item->IsSelected())
                selected.push_back(item);
        return selected;
    }
    int ViewUpdates() { return ViewOf(document)->updates; }
    std::shared_ptr<ktDocEditGuard> Bracket() { return std::make_shared<ktDocEditGuard>(document, "Remove Items"); }

    // A translation along a vector with one pair of a transformed point and its image. Only
    // the document holds the image, so that it expires once removed.
    struct Translated
    {
        std::shared_ptr<ktPoint> source;
        std::weak_ptr<ktItem> image;
        std::shared_ptr<ktTranslation> translation;
    };
    Translated AddTranslation(bool explicitPair = true)
    {
        Translated t;
        const auto start = AddPoint(0, 0);
        const auto end = AddPoint(1, 0);
        const KRGObject vector = engine->AddVector(start->GetEngineObject(), end->GetEngineObject(), true);
        t.translation = Add(std::make_shared<ktTranslation>(engine->AddTranslation(vector)));
        t.source = AddPoint(2, 2);
        const auto image = AddPoint(3, 2);
        t.image = image;
        t.translation->SetSources({{t.source, explicitPair}});
        t.translation->SetCopies({{image, explicitPair}});
        return t;
    }
};

// --- the managers on their own ---

TEST_F(Managers, TheAxesManagerRemembersAndDeselectsTheSelectedAxesAndSelectsThemAgain)
{
    const auto x = AddAxis(0);
    const auto y = AddAxis(1);
    struct Case
    {
        const char* what;
        bool xSelected;
        bool ySelected;
        std::int32_t code;
    };
    const Case cases[] = {
        {"both", true, true, 3},
        {"the axis of index 0", true, false, 1},
        {"the axis of index 1", false, true, 2},
        {"none", false, false, 0},
    };
    ktAxesManager& manager = *document->axesManager;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        x->SetSelected(c.xSelected);
        y->SetSelected(c.ySelected);
        document->UpdateAxesSelection(false);
        EXPECT_EQ(manager.GetAxesCode(), c.code);
        EXPECT_FALSE(x->IsSelected());
        EXPECT_FALSE(y->IsSelected());
        document->UpdateAxesSelection(true);
        EXPECT_EQ(x->IsSelected(), c.xSelected);
        EXPECT_EQ(y->IsSelected(), c.ySelected);
    }
    // Without a document nothing is remembered or changed.
    manager.RememberAndDeselect(nullptr);
    manager.Reselect(nullptr);
    EXPECT_EQ(manager.GetAxesCode(), 0);
}

TEST_F(Managers, APermanentItemIsSetAsideBeforeAndSelectedAgainAfter)
{
    const auto permanent = AddPoint(1, 1);
    permanent->displayProperties.SetPermanent(true);
    const auto plain = AddPoint(2, 2);
    std::weak_ptr<ktItem> expired;
    {
        auto gone = AddPoint(3, 3);
        expired = gone;
        document->GetItemSet()->Remove(gone);
    }
    Select({permanent, plain});
    ktPermanentItemManager& manager = *document->permanentItemManager;

    const int updates = ViewUpdates();
    manager.BeforeRemoveItems(*document, {permanent, plain, expired}, Bracket());
    EXPECT_EQ(ViewUpdates(), updates + 1);
    EXPECT_FALSE(permanent->IsSelected());
    EXPECT_TRUE(plain->IsSelected());

    manager.AfterRemoveItems(*document);
    EXPECT_TRUE(permanent->IsSelected());
    // The list was emptied: a second end selects nothing.
    permanent->SetSelected(false);
    manager.AfterRemoveItems(*document);
    EXPECT_FALSE(permanent->IsSelected());

    // Nothing permanent: the views are not told.
    const int later = ViewUpdates();
    manager.BeforeRemoveItems(*document, {plain}, Bracket());
    EXPECT_EQ(ViewUpdates(), later);
}

TEST_F(Managers, AFunctionEquationConstraintSelectsItsFunction)
{
    const auto function = Add(std::make_shared<ktCartesianFunction>(
        engine->AddFunction(Pow(Var(L"X"), Int(2)), Var(L"X"), KRReal(0), KRReal(2)), KRReal(0), KRReal(2)));
    const auto constraint = Add(std::make_shared<ktCartesianFunctionEquationConstraint>());
    constraint->SetParent(function, 0);
    const auto orphan = Add(std::make_shared<ktCartesianFunctionEquationConstraint>());
    const auto point = AddPoint(1, 1);

    document->functionEquationManager->BeforeRemoveItems(*document, {constraint, orphan, point}, Bracket());
    EXPECT_TRUE(function->IsSelected());
    EXPECT_FALSE(point->IsSelected());
}

TEST_F(Managers, ATransformationThatKeepsAValidPairStays)
{
    const Translated t = AddTranslation();
    document->transformManager->AfterRemoveItems(*document);
    EXPECT_FALSE(t.translation->IsSelected());
    EXPECT_TRUE(Contains(Walked(), t.translation.get()));
}

TEST_F(Managers, AResultantAccelerationWantedAsAResultIsHiddenInstead)
{
    const auto point = AddPoint(0, 0);
    const auto other = AddPoint(1, 0);
    const auto constraint = Add(std::make_shared<ktDistanceConstraint>(
        engine->AddDistance(point->GetEngineObject(), other->GetEngineObject(), Real(1)), point, other));

    struct Case
    {
        const char* what;
        bool result;
        bool replacing;
        bool kept;
    };
    const Case cases[] = {
        {"a result", true, false, true},
        {"a result being replaced", true, true, false},
        {"held only for its constraint", false, false, false},
        {"held only, being replaced", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto acceleration = Add(std::make_shared<AccelerationWithSettings>(c.result));
        acceleration->SetParent(constraint, 0);
        acceleration->settings.output = true;
        constraint->SetConstraintFlag(true);
        acceleration->SetSelected(true);
        document->replacing = c.replacing;
        const auto bracket = Bracket();
        const int updates = ViewUpdates();

        document->resultantAccelerationManager->BeforeRemoveItems(*document, {acceleration}, bracket);

        EXPECT_EQ(acceleration->IsSelected(), !c.kept);
        EXPECT_EQ(acceleration->resultFlag, c.kept ? false : c.result);
        EXPECT_EQ(acceleration->settings.ShowInOutput(), !c.kept);
        EXPECT_EQ(bracket->unchanged, c.kept ? 0 : 1);
        EXPECT_EQ(ViewUpdates(), updates + (c.kept ? 1 : 0));
        // Kept, it still holds the constraint released; removed, it lets it go.
        EXPECT_EQ(constraint->GetConstraintFlag(), c.kept);
        document->GetItemSet()->Remove(acceleration);
    }
    document->replacing = false;
}
// --- the removal of the selection ---

TEST_F(Managers, SelectedAxesStayAndAreSelectedAgainWhileTheSelectedPointGoes)
{
    const auto x = AddAxis(0);
    const auto y = AddAxis(1);
    struct Case
    {
        const char* what;
        bool xSelected;
    };
    const Case cases[] = {{"both axes", true}, {"only the axis of index 1", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto point = AddPoint(1, 1);
        Select({point, y});
        x->SetSelected(c.xSelected);
        document->RemoveSelectedItems();
        EXPECT_FALSE(Contains(Walked(), point.get()));
        EXPECT_TRUE(Contains(Walked(), x.get()));
        EXPECT_TRUE(Contains(Walked(), y.get()));
        EXPECT_EQ(x->IsSelected(), c.xSelected);
        EXPECT_TRUE(y->IsSelected());
    }
}

TEST_F(Managers, ASelectedPermanentItemSurvivesAndIsSelectedAgain)
{
    const auto permanent = AddPoint(1, 1);
    permanent->displayProperties.SetPermanent(true);
    const auto plain = AddPoint(2, 2);
    Select({permanent, plain});
    document->RemoveSelectedItems();
    EXPECT_EQ(Walked(), Raw(permanent));
    EXPECT_TRUE(permanent->IsSelected());
}

TEST_F(Managers, RemovingAFunctionEquationConstraintRemovesItsFunction)
{
    const auto function = Add(std::make_shared<ktCartesianFunction>(
        engine->AddFunction(Pow(Var(L"X"), Int(2)), Var(L"X"), KRReal(0), KRReal(2)), KRReal(0), KRReal(2)));
    bool added = false;
    const auto constraint = Add(std::make_shared<ktCartesianFunctionEquationConstraint>(
        engine->AddFunctionEquation(function->GetEngineObject(), Pow(Var(L"x"), Int(3)), Var(L"x"), added)));
    ASSERT_TRUE(added);
    constraint->SetParent(function, 0);
    const auto other = AddPoint(1, 1);
    Select({constraint});
    document->RemoveSelectedItems();
    EXPECT_EQ(Walked(), Raw(other));
}

TEST_F(Managers, ATransformationWithNothingLeftGoesInASecondRemovalOfTheSameStep)
{
    RecordStartingState();
    const Translated lastImage = AddTranslation();
    const Translated keeps = AddTranslation();
    const auto secondImage = AddPoint(4, 2);
    keeps.translation->SetSources({{keeps.source, true}, {keeps.source, true}});
    keeps.translation->SetCopies({{keeps.image, true}, {secondImage, true}});
    const Translated empty = AddTranslation();
    empty.translation->SetSources({});
    empty.translation->SetCopies({});
    const Translated unflagged = AddTranslation(false);
    const auto axis = AddAxis(0);
    const std::size_t steps = CommandCount();

    Select({lastImage.image.lock(), keeps.image.lock(), axis});
    document->RemoveSelectedItems();

    const std::vector<ktItem*> left = Walked();
    EXPECT_FALSE(Contains(left, lastImage.translation.get()));
    EXPECT_TRUE(Contains(left, keeps.translation.get()));
    EXPECT_FALSE(Contains(left, empty.translation.get()));
    EXPECT_FALSE(Contains(left, unflagged.translation.get()));
    EXPECT_FALSE(keeps.translation->IsSelected());
    // The second removal left the axis as the first one did: selected again.
    EXPECT_TRUE(Contains(left, axis.get()));
    EXPECT_TRUE(axis->IsSelected());
    EXPECT_EQ(CommandCount(), steps + 1);
    EXPECT_EQ(CurrentName(), "Remove Items");
}

// The second removal runs even when the first removed nothing.
TEST_F(Managers, ATransformationWithEmptyListsGoesAfterARemovalThatOnlyHidLabels)
{
    const Translated empty = AddTranslation();
    empty.translation->SetSources({});
    empty.translation->SetCopies({});
    const auto point = AddPoint(5, 5);
    const auto label = AddLabel(point);
    Select({label});

    document->RemoveSelectedItems();

    EXPECT_FALSE(Contains(Walked(), empty.translation.get()));
    EXPECT_TRUE(Contains(Walked(), label.get()));
}

// A transformation the second removal cannot take out (its engine object is not in the
// figure) ends the passes instead of being asked for again and again.
TEST_F(Managers, ATransformationThatCannotBeRemovedEndsThePasses)
{
    const auto stray = Add(std::make_shared<ktTranslation>(KRGObject(new gtranslation(s_vector(1, 0)))));
    const auto point = AddPoint(5, 5);
    Select({point});

    document->RemoveSelectedItems();

    EXPECT_FALSE(Contains(Walked(), point.get()));
    EXPECT_TRUE(Contains(Walked(), stray.get()));
}

TEST_F(Managers, ASelectedResultantAccelerationIsHiddenUnlessReplaced)
{
    const auto point = AddPoint(0, 0);
    const auto other = AddPoint(1, 0);
    const auto constraint = Add(std::make_shared<ktDistanceConstraint>(
        engine->AddDistance(point->GetEngineObject(), other->GetEngineObject(), Real(1)), point, other));
    for (const bool replacing : {false, true})
    {
        SCOPED_TRACE(replacing ? "replacing" : "removing");
        const auto acceleration = Add(std::make_shared<AccelerationWithSettings>(true));
        acceleration->SetParent(constraint, 0);
        constraint->SetConstraintFlag(true);
        Select({acceleration});
        document->replacing = replacing;
        RecordStartingState();
        const std::size_t steps = CommandCount();
        {
            // The mechanics outputs' refresh after a resolution is not built yet: the figure
            // is kept from resolving, as while a file is read.
            ktDocReadGuard noResolution(document);
            document->RemoveSelectedItems();
        }

        // Kept, it is no longer selected; replaced, it went.
        EXPECT_EQ(Contains(Walked(), acceleration.get()), !replacing);
        if (!replacing)
        {
            EXPECT_FALSE(acceleration->IsSelected());
        }
        EXPECT_EQ(constraint->GetConstraintFlag(), !replacing);
        // Hiding it changed the document: the step is recorded.
        EXPECT_EQ(CommandCount(), steps + 1);
        document->GetItemSet()->Remove(acceleration);
    }
    document->replacing = false;
}

TEST_F(Managers, ASelectionOfOnlyALabelHidesIt)
{
    const auto point = AddPoint(1, 1);
    const auto label = AddLabel(point);
    RecordStartingState();
    const std::size_t steps = CommandCount();
    Select({label});

    document->RemoveSelectedItems();

    EXPECT_EQ(Walked(), Raw(point, label));
    EXPECT_FALSE(label->GetDisplayProperties().GetVisible(label->GetDisplayKind()));
    EXPECT_EQ(CommandCount(), steps + 1);
    EXPECT_EQ(CurrentName(), "Remove Items");

    // Hiding it again changes nothing.
    EXPECT_FALSE(document->SetItemsHidden(label, true));
    EXPECT_EQ(CommandCount(), steps + 1);
    EXPECT_TRUE(document->SetItemsHidden(label, false));
    EXPECT_EQ(CurrentName(), "Show Item");
    EXPECT_TRUE(label->GetDisplayProperties().GetVisible(label->GetDisplayKind()));
    EXPECT_FALSE(document->SetItemsHidden(std::weak_ptr<ktItem>(), true));
}
} // namespace file_ktItemManagerTest
