// Removing items through the engine's reports of the objects it purges, with their labels,
// as one undo step; replacing an item's engine object.

#include "RemovalTesting.h"

#include "document/model/ktItemManager.h"
#include "engine/mechanics/MechanicsSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace file_ktDocItemRemoverTest {

using namespace algebra_building;
using removal_testing::RemovalFramework;

namespace
{
bool Contains(const std::vector<ktItem*>& items, const ktItem* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Tells what it is told, and whether the item was still in the set then.
struct RecordingManager : ktItemManager
{
    void OnItemRemoved(ktDoc& document, const std::weak_ptr<ktItem>& item) override
    {
        const auto held = item.lock();
        removed.push_back(held.get());
        inSetWhenTold.push_back(held && document.GetItemSet()->GetSharedHandle(held.get()) != nullptr);
        staleWhenTold = document.AreResultsStale();
    }
    std::vector<ktItem*> removed;
    std::vector<bool> inSetWhenTold;
    bool staleWhenTold = false;
};

// A document without an engine.
class EnginelessDoc : public ktDoc
{
public:
    Corvane* GetEngine() override { return nullptr; }
};
} // namespace

// A point that carries a segment, a circle and a distance measure, the points and the two
// curves with labels. The engine purges a point no remaining object uses along with the last
// object that used it, so the other two points are kept in use by a segment of their own.
struct PointFigure
{
    std::shared_ptr<ktPoint> p, q, r;
    std::shared_ptr<ktLabel> pLabel, qLabel, rLabel, segmentLabel, circleLabel;
    std::shared_ptr<ktLineSegment> segment, keeper;
    std::shared_ptr<ktCircle> circle;
    std::shared_ptr<ktDistanceMeasure> distance;
};

class ItemRemoval : public RemovalFramework
{
protected:
    PointFigure BuildPointFigure()
    {
        PointFigure f;
        f.p = AddPoint(0, 0);
        f.pLabel = AddLabel(f.p);
        f.q = AddPoint(3, 4);
        f.qLabel = AddLabel(f.q);
        f.segment = Add(std::make_shared<ktLineSegment>(engine->AddSegment(f.p->GetEngineObject(), f.q->GetEngineObject(), true)));
        f.segmentLabel = AddLabel(f.segment);
        f.circle = Add(std::make_shared<ktCircle>(engine->AddCircle(f.p->GetEngineObject(), f.q->GetEngineObject(), true)));
        f.circleLabel = AddLabel(f.circle);
        // Real mode: its number is computed when asked, no evaluation job runs.
        f.distance = Add(std::make_shared<ktDistanceMeasure>(ktMeasurementArguments{}, std::initializer_list<std::weak_ptr<ktItem>>{f.p, f.q},
                                                             ktValueMode::Real));
        f.r = AddPoint(-2, 1);
        f.rLabel = AddLabel(f.r);
        f.keeper = Add(std::make_shared<ktLineSegment>(engine->AddSegment(f.q->GetEngineObject(), f.r->GetEngineObject(), true)));
        return f;
    }
};

TEST_F(ItemRemoval, RemovingASelectedPointRemovesWhatDependsOnItWithTheLabelsInOneStep)
{
    ASSERT_NE(engine, nullptr);
    PointFigure f = BuildPointFigure();
    RecordStartingState();
    const std::vector<ktItem*> left = Raw(f.q, f.qLabel, f.r, f.rLabel, f.keeper);
    const KRGObject objects[] = {f.p->GetEngineObject(), f.segment->GetEngineObject(), f.circle->GetEngineObject()};
    std::weak_ptr<ktItem> point = f.p;
    document->Modify(false);
    f.p->SetSelected(true);
    document->ItemsChanged();

    document->RemoveSelectedItems();

    ASSERT_EQ(CommandCount(), 3u);
    EXPECT_EQ(CurrentName(), "Remove Items");
    EXPECT_TRUE(document->IsModified());
    for (const KRGObject& object : objects)
        EXPECT_TRUE(document->FindItemForObject(object, false).expired());
    // The measure has no engine object: it drops out of the walks once its point is gone, as
    // it is when only the document held it (the snapshots here keep items, a file does not).
    snapshots.kept.clear();
    f = PointFigure();
    EXPECT_TRUE(point.expired());
    EXPECT_EQ(Walked(), left);
    EXPECT_EQ(document->GetItemSet()->GetCount(), left.size());
}

TEST_F(ItemRemoval, UndoBringsBackEverythingTheRemovalTookOut)
{
    PointFigure f = BuildPointFigure();
    RecordStartingState();
    const std::vector<ktItem*> before = Walked();
    ASSERT_EQ(before.size(), 12u);
    document->RemoveItem(f.p);
    ASSERT_EQ(Walked().size(), 6u);

    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(Walked(), before);
    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    EXPECT_EQ(Walked(), Raw(f.q, f.qLabel, f.distance, f.r, f.rLabel, f.keeper));
}

TEST_F(ItemRemoval, AnItemWithoutEngineObjectIsRemovedAlone)
{
    PointFigure f = BuildPointFigure();
    auto text = Add(std::make_shared<ktText>(0, 0, 10, 10, KRGObject()));
    const std::size_t count = document->GetItemSet()->GetCount();
    RecordStartingState();

    document->GetItemRemover()->RemoveItem(text, true);

    EXPECT_EQ(document->GetItemSet()->GetCount(), count - 1);
    EXPECT_FALSE(Contains(Walked(), text.get()));
    EXPECT_EQ(CommandCount(), 3u);
    EXPECT_EQ(CurrentName(), "Remove Items");
}

// Without the flag an item with an engine object is taken out of the set at once as well; its
// dependents still go with the engine's reports.
TEST_F(ItemRemoval, WithoutTheEngineFlagTheItemLeavesTheSetAtOnce)
{
    PointFigure f = BuildPointFigure();
    document->GetItemRemover()->RemoveItem(f.segment, false);
    EXPECT_EQ(Walked(), Raw(f.p, f.pLabel, f.q, f.qLabel, f.circle, f.circleLabel, f.distance, f.r, f.rLabel, f.keeper));
}

TEST_F(ItemRemoval, TwoRemovalsWhileTheFirstRemoverIsHeldFormOneStep)
{
    PointFigure f = BuildPointFigure();
    RecordStartingState();
    {
        const std::shared_ptr<ktDocItemRemover> held = document->GetItemRemover();
        EXPECT_EQ(document->GetItemRemover(), held);
        document->RemoveItem(f.keeper);
        EXPECT_EQ(CommandCount(), 2u);
        document->RemoveItem(f.segment);
        EXPECT_EQ(CommandCount(), 2u);
    }
    EXPECT_EQ(CommandCount(), 3u);
    EXPECT_EQ(CurrentName(), "Remove Items");
    // r went too: nothing left used it.
    EXPECT_EQ(Walked(), Raw(f.p, f.pLabel, f.q, f.qLabel, f.circle, f.circleLabel, f.distance));
    // Released, the next removal gets a remover of its own.
    EXPECT_NE(document->GetItemRemover(), nullptr);
    EXPECT_EQ(CommandCount(), 3u);
}

TEST_F(ItemRemoval, ARemoverThatRemovedNothingRecordsNoStep)
{
    PointFigure f = BuildPointFigure();
    RecordStartingState();
    {
        const auto remover = document->GetItemRemover();
        // An expired handle, an object no item stands for, and none at all.
        std::weak_ptr<ktItem> expired;
        {
            auto gone = std::make_shared<ktText>(0, 0, 10, 10, KRGObject());
            expired = gone;
        }
        remover->RemoveItem(expired, true);
        remover->OnObjectRemoved(engine->AddPoint(Real(7), Real(7), true));
        remover->OnObjectRemoved(KRGObject());
        EXPECT_FALSE(remover->HasChanged());
    }
    EXPECT_EQ(CommandCount(), 2u);
    EXPECT_EQ(Walked().size(), 12u);
}

TEST_F(ItemRemoval, WithoutAnEngineNothingIsRemoved)
{
    EnginelessDoc enginelessDocument;
    auto text = std::make_shared<ktText>(0, 0, 10, 10, KRGObject());
    enginelessDocument.GetItemSet()->Add(text);
    {
        const auto remover = enginelessDocument.GetItemRemover();
        remover->RemoveItem(text, true);
        remover->RemoveItem(text, false);
        EXPECT_FALSE(remover->HasChanged());
    }
    EXPECT_EQ(enginelessDocument.GetItemSet()->GetCount(), 1u);
    EXPECT_FALSE(enginelessDocument.IsModified());
}

TEST_F(ItemRemoval, TheManagersAreToldOfEachRemovedItemWhileItIsStillInTheSet)
{
    PointFigure f = BuildPointFigure();
    auto recording = std::make_unique<RecordingManager>();
    RecordingManager* manager = recording.get();
    document->GetItemManagers().push_back(std::move(recording));

    document->RemoveItem(f.segment);

    EXPECT_EQ(manager->removed, Raw(f.segment));
    EXPECT_EQ(manager->inSetWhenTold, std::vector<bool>{true});
    EXPECT_TRUE(manager->staleWhenTold);
}

// The label index of a remover follows items added while it is held; only the first label of
// an item goes with it, and one that went before its parent is skipped.
TEST_F(ItemRemoval, TheLabelOfEachRemovedItemIsFoundAsTheDocumentStands)
{
    const auto a = AddPoint(0, 0);
    const auto aLabel = AddLabel(a);
    const auto b = AddPoint(1, 0);
    const auto bFirst = AddLabel(b);
    const auto bSecond = AddLabel(b);
    const auto bThird = AddLabel(b);
    const auto c = AddPoint(2, 0);
    const auto cLabel = AddLabel(c);
    const auto remover = document->GetItemRemover();

    document->RemoveItem(a);
    EXPECT_EQ(Walked(), Raw(b, bFirst, bSecond, bThird, c, cLabel));
    // Added after the remover indexed the labels.
    const auto s = AddPoint(5, 5);
    const auto sLabel = AddLabel(s);
    document->RemoveItem(s);
    EXPECT_EQ(Walked(), Raw(b, bFirst, bSecond, bThird, c, cLabel));

    remover->RemoveFromItemSet(bFirst);
    // The document's own search, a walk, names the same label as the remover's index.
    EXPECT_EQ(document->FindLabelForPoint(b).lock(), bSecond);
    document->RemoveItem(b);
    EXPECT_EQ(Walked(), Raw(bThird, c, cLabel));
}

TEST_F(ItemRemoval, TheEngineAndMechanicsSystemsPurgeComesFirst)
{
    PointFigure f = BuildPointFigure();
    ASSERT_NE(document->GetMechanicsSystem(), nullptr);
    // Marked deleted by an earlier engine operation that reported to nobody.
    engine->Solver().mark_deleted(f.circle->GetEngineObject().Get());
    document->GetItemRemover()->RemoveSelectedItems();
    EXPECT_FALSE(Contains(Walked(), f.circle.get()));
    EXPECT_FALSE(Contains(Walked(), f.circleLabel.get()));
    EXPECT_TRUE(Contains(Walked(), f.p.get()));
}

// --- replacing an item's engine object ---

TEST_F(ItemRemoval, AnItemThatTakesANewEngineObjectIsFoundUnderItOnly)
{
    PointFigure f = BuildPointFigure();
    const KRGObject old = engine->AddDistance(f.p->GetEngineObject(), f.q->GetEngineObject(), Real(5));
    const KRGObject replacement = engine->AddDistance(f.p->GetEngineObject(), f.r->GetEngineObject(), Real(2));
    ASSERT_TRUE(old && replacement);
    auto constraint = Add(std::make_shared<ktDistanceConstraint>(old, f.p, f.q));
    ktDoc::ItemSet& items = *document->GetItemSet();

    EXPECT_TRUE(items.ChangeEngineObject(constraint, replacement));
    EXPECT_EQ(constraint->GetEngineObject(), replacement);
    EXPECT_EQ(items.FindItemForObject(replacement).lock(), constraint);
    EXPECT_TRUE(items.FindItemForObject(old).expired());
}

TEST_F(ItemRemoval, AnItemThatRefusesANewEngineObjectLeavesTheLookupUnchanged)
{
    PointFigure f = BuildPointFigure();
    const KRGObject vector = engine->AddVector(f.p->GetEngineObject(), f.q->GetEngineObject(), true);
    const KRGObject translation = engine->AddTranslation(vector);
    ASSERT_TRUE(translation);
    auto transform = Add(std::make_shared<ktTranslation>(translation));
    ktDoc::ItemSet& items = *document->GetItemSet();
    const KRGObject otherPoint = engine->AddPoint(Real(9), Real(9), true);
    const auto function = Add(std::make_shared<ktCartesianFunction>(
        engine->AddFunction(Pow(Var(L"X"), Int(2)), Var(L"X"), KRReal(0), KRReal(2)), KRReal(0), KRReal(2)));
    bool added = false;
    const auto equation = Add(std::make_shared<ktCartesianFunctionEquationConstraint>(
        engine->AddFunctionEquation(function->GetEngineObject(), Pow(Var(L"x"), Int(3)), Var(L"x"), added), function));
    ASSERT_TRUE(added);

    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        KRGObject offered;
    };
    const Case cases[] = {
        {"a point offered a point", f.p, otherPoint},
        {"a translation offered a point", transform, otherPoint},
        {"a translation offered nothing", transform, KRGObject()},
        {"a segment offered a translation", f.segment, translation},
        {"a function equation offered a point", equation, otherPoint},
        {"a function equation offered its function", equation, function->GetEngineObject()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const KRGObject before = c.item->GetEngineObject();
        EXPECT_FALSE(items.ChangeEngineObject(c.item, c.offered));
        EXPECT_EQ(c.item->GetEngineObject(), before);
        EXPECT_EQ(items.FindItemForObject(before).lock(), c.item);
        EXPECT_TRUE(items.FindItemForObject(otherPoint).expired());
    }
    EXPECT_FALSE(items.ChangeEngineObject(std::weak_ptr<ktItem>(), otherPoint));
}
} // namespace file_ktDocItemRemoverTest
