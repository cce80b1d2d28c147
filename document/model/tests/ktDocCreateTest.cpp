// Creating items outside the edits: plain items, labelled image points, restored
// transformations and the images of a transformation; snapping positions to objects; the
// broadcasts that frame a removal; the plain-XML path test and the variable refresh.

#include "RemovalTesting.h"

#include "document/items/ktFunction.h"
#include "document/items/ktPointAttachment.h"
#include "document/model/ktItemManager.h"
#include "engine/core/Builders.h"
#include "engine/facade/VariableChangeHandler.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/GraphTypeCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace file_ktDocCreateTest {

using namespace algebra_building;
using removal_testing::RemovalFramework;

namespace
{
// Writes what it is told, under its name, into a log the test shares between managers.
class RecordingManager : public ktItemManager
{
public:
    RecordingManager(std::string managerName, std::vector<std::string>& sharedLog)
        : name(std::move(managerName)), log(sharedLog)
    {
    }
    void BeforeRemoveItems(ktDoc&, const std::vector<std::weak_ptr<ktItem>>& items,
                           const std::shared_ptr<ktDocEditGuard>& edit) override
    {
        log.push_back(name + " before " + std::to_string(items.size()));
        brackets.push_back(edit.get());
    }
    void AfterRemoveItems(ktDoc&) override { log.push_back(name + " after"); }

    std::string name;
    std::vector<std::string>& log;
    std::vector<const ktDocEditGuard*> brackets;
};

bool TiedByImageEdge(const KRGObject& image, const KRGObject& transformation)
{
    return image->edge_of_type_to(transformation.Get(), graph_type::gimage) != nullptr;
}
} // namespace

class Creation : public RemovalFramework
{
protected:
    // A label on the point, styled with a red text when asked.
    std::shared_ptr<ktLabel> AddStyledLabel(const std::shared_ptr<ktItem>& point)
    {
        auto label = AddLabel(point);
        ktDisplayProperties style;
        style.SetTextColour(*wxRED);
        label->SetDisplayProperties(style);
        return label;
    }
    // The translation along the vector from (0, 0) to (1, 0), without image yet.
    std::shared_ptr<ktTranslation> AddTranslationItem()
    {
        const auto start = AddPoint(0, 0);
        const auto end = AddPoint(1, 0);
        const KRGObject vector = engine->AddVector(start->GetEngineObject(), end->GetEngineObject(), true);
        return Add(std::make_shared<ktTranslation>(engine->AddTranslation(vector)));
    }
    std::vector<std::shared_ptr<ktItem>> Items() const { return document->GetItemSet()->GetItems(); }
    // The items in drawing order, back first.
    std::vector<ktItem*> Drawn()
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override { items.push_back(&item); }
            std::vector<ktItem*> items;
        } visitor;
        document->VisitItems(visitor, ktDoc::VisitOrder::Drawing);
        return visitor.items;
    }
    static int PositionOf(const std::vector<ktItem*>& items, const ktItem* item)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item)
                return static_cast<int>(i);
        return -1;
    }
    std::shared_ptr<ktLabel> LabelOf(const std::shared_ptr<ktItem>& point)
    {
        return document->FindLabelForPoint(point).lock();
    }
};

// --- plain items and image points ---

TEST_F(Creation, AddItemAppendsTheItemMarksTheDocumentModifiedAndRefersToIt)
{
    const auto first = AddPoint(0, 0);
    document->Modify(false);
    const auto point = std::make_shared<ktPoint>(engine->AddPoint(Real(1), Real(1), true));
    std::weak_ptr<ktItem> result = first;
    document->AddItem(result, point);
    EXPECT_EQ(result.lock(), point);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Walked(), Raw(first, point));
    EXPECT_EQ(document->GetItemSet()->FindItemForObject(point->GetEngineObject()).lock(), point);
    EXPECT_EQ(Drawn().back(), point.get());

    // Nothing to add leaves the result empty and the document as it was.
    document->Modify(false);
    document->AddItem(result, nullptr);
    EXPECT_TRUE(result.expired());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(Creation, AnImagePointGetsALabelStyledLikeTheSourcesLabelOrInTheDefaultStyle)
{
    struct Case
    {
        const char* what;
        bool sourceLabelled;
    };
    const Case cases[] = {{"source without a label", false}, {"source with a red label", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto source = AddPoint(1, 2);
        if (c.sourceLabelled)
            AddStyledLabel(source);
        const KRGObject enginePoint = engine->AddPoint(Real(3), Real(4), true);
        document->Modify(false);
        const std::size_t before = Items().size();

        std::weak_ptr<ktItem> result;
        document->AddTransformedPoint(result, enginePoint, source);

        const auto point = std::dynamic_pointer_cast<ktPoint>(result.lock());
        ASSERT_TRUE(point);
        EXPECT_EQ(point->GetEngineObject(), enginePoint);
        EXPECT_EQ(Items().size(), before + 2);
        EXPECT_TRUE(document->IsModified());
        const auto label = LabelOf(point);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->LockParent(0), point);
        EXPECT_TRUE(std::dynamic_pointer_cast<ktPointAttachment>(label->GetBehavior()));
        const ktDisplayProperties& style = label->GetDisplayProperties();
        if (c.sourceLabelled)
        {
            EXPECT_TRUE(style.IsSet(DisplayFlag::TextColour));
            EXPECT_EQ(style.GetTextColour(label->GetDisplayKind()), *wxRED);
        }
        else
        {
            EXPECT_EQ(style.GetMask(), ktPropertyMask{0});
        }
    }
}

// --- restored transformations ---

TEST_F(Creation, ARestoredTransformationJoinsTheDocumentOnlyWhenOnePairWasLinked)
{
    struct Case
    {
        const char* what;
        bool sourceFlag;
        bool imageFlag;
        bool imageAlive;
        bool emptyLists;
        bool accepted;
    };
    const Case cases[] = {
        {"a live flagged pair", true, true, true, false, true},
        {"the source entry unflagged", false, true, true, false, false},
        {"the image entry unflagged", true, false, true, false, false},
        {"the image gone", true, true, false, false, false},
        {"empty lists", true, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto start = AddPoint(0, 0);
        const auto end = AddPoint(1, 0);
        const KRGObject vector = engine->AddVector(start->GetEngineObject(), end->GetEngineObject(), true);
        const KRGObject translation = engine->AddTranslation(vector);
        const auto item = std::make_shared<ktTranslation>(translation);
        const auto source = AddPoint(2, 2);
        auto image = std::make_shared<ktPoint>(engine->AddPoint(Real(3), Real(2), true));
        const KRGObject imageObject = image->GetEngineObject();
        if (c.imageAlive)
            Add(image);
        const std::weak_ptr<ktItem> imageHandle = image;
        image.reset();
        ktTransformEntries sources{{source, c.sourceFlag}};
        ktTransformEntries images{{imageHandle, c.imageFlag}};
        if (c.emptyLists)
            sources.clear(), images.clear();
        item->SetSources(sources);
        item->SetCopies(images);
        const std::size_t before = Items().size();

        EXPECT_EQ(document->AddTransformItem(item, translation, sources, images), c.accepted);
        EXPECT_EQ(Items().size(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(document->GetItemSet()->FindItemForObject(translation).lock() == item, c.accepted);
        EXPECT_EQ(TiedByImageEdge(imageObject, translation), c.accepted);
    }
}

TEST_F(Creation, OnlyThePositionsBothListsHaveAreLinked)
{
    const auto translation = AddTranslationItem();
    const auto source = AddPoint(2, 2);
    const auto image = AddPoint(3, 2);
    const auto unpaired = AddPoint(5, 5);
    const ktTransformEntries sources{{source, true}, {unpaired, true}};
    const ktTransformEntries images{{image, true}};
    const auto item = std::make_shared<ktTranslation>(translation->GetEngineObject());

    EXPECT_TRUE(document->AddTransformItem(item, translation->GetEngineObject(), sources, images));
    EXPECT_TRUE(TiedByImageEdge(image->GetEngineObject(), translation->GetEngineObject()));
    EXPECT_FALSE(TiedByImageEdge(unpaired->GetEngineObject(), translation->GetEngineObject()));
}

// --- applying a transformation ---

TEST_F(Creation, TranslatingAMarkedPointMakesALabelledImagePointPairedWithIt)
{
    const auto translation = AddTranslationItem();
    const auto source = AddPoint(2, 2);
    AddStyledLabel(source);
    Corvane::MarkObject(source->GetEngineObject());
    document->Modify(false);
    const std::size_t before = Items().size();

    document->ApplyTransform(translation->GetEngineObject(), translation);

    ASSERT_EQ(Items().size(), before + 2);
    ASSERT_EQ(translation->GetSources().size(), 1u);
    ASSERT_EQ(translation->GetCopies().size(), 1u);
    EXPECT_EQ(translation->GetSources()[0].item.lock(), source);
    EXPECT_TRUE(translation->GetSources()[0].explicitTransform);
    EXPECT_TRUE(translation->GetCopies()[0].explicitTransform);
    const auto image = std::dynamic_pointer_cast<ktPoint>(translation->GetCopies()[0].item.lock());
    ASSERT_TRUE(image);
    EXPECT_NE(image, source);
    s_point at;
    ASSERT_TRUE(image->GetLocation(at));
    EXPECT_NEAR(at.x.value, 3.0, 1e-9);
    EXPECT_NEAR(at.y.value, 2.0, 1e-9);
    const auto label = LabelOf(image);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetDisplayProperties().GetTextColour(label->GetDisplayKind()), *wxRED);
    EXPECT_TRUE(document->IsModified());
    // The transform manager keeps a transformation with this pair.
    EXPECT_TRUE(document->AddTransformItem(std::make_shared<ktTranslation>(translation->GetEngineObject()),
                                           translation->GetEngineObject(), translation->GetSources(),
                                           translation->GetCopies()));
}

TEST_F(Creation, TranslatedGraphsAndCurvesAreMarkedCopiesOverTheImagesRange)
{
    const SymScalar x = Var(L"X");
    const SymScalar t = Var(L"T");
    struct Case
    {
        const char* what;
        KRGObject curve;
        bool cartesian;
        double start, end;
    };
    const Case cases[] = {
        // A graph's parameter is its x, which the translation by (1, 0) moves on.
        {"a function graph", engine->AddFunction(x * x, x, KRReal(-2), KRReal(3)), true, -1, 4},
        {"a polar function", engine->AddPolarFunction(Int(1) + t, t, KRReal(0), KRReal(2)), false, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.curve);
        const auto translation = AddTranslationItem();
        Corvane::MarkObject(c.curve);
        document->ApplyTransform(translation->GetEngineObject(), translation);
        engine->ClearMarks();
        ASSERT_EQ(translation->GetCopies().size(), 1u);
        const auto copy = std::dynamic_pointer_cast<ktFunction>(translation->GetCopies()[0].item.lock());
        ASSERT_TRUE(copy);
        EXPECT_EQ(dynamic_cast<ktCartesianFunction*>(copy.get()) != nullptr, c.cartesian);
        EXPECT_EQ(dynamic_cast<ktParametricCurve*>(copy.get()) != nullptr, !c.cartesian);
        EXPECT_TRUE(copy->transformedCopy);
        EXPECT_NE(copy->GetEngineObject(), c.curve);
        EXPECT_DOUBLE_EQ(copy->domainStart.value, c.start);
        EXPECT_DOUBLE_EQ(copy->domainEnd.value, c.end);
    }
}

TEST_F(Creation, TranslatingASegmentPairsItsEndsFlaggedBeforeTheSegmentDrawnBehindThem)
{
    const auto translation = AddTranslationItem();
    const auto a = AddPoint(0, 2);
    const auto b = AddPoint(2, 2);
    const auto segment = Add(std::make_shared<ktLineSegment>(
        engine->AddSegment(a->GetEngineObject(), b->GetEngineObject(), true)));
    Corvane::MarkObject(segment->GetEngineObject());

    document->ApplyTransform(translation->GetEngineObject(), translation);

    const ktTransformEntries& sources = translation->GetSources();
    const ktTransformEntries& copies = translation->GetCopies();
    ASSERT_EQ(sources.size(), 3u);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(sources[0].item.lock(), a);
    EXPECT_EQ(sources[1].item.lock(), b);
    EXPECT_EQ(sources[2].item.lock(), segment);
    const bool flags[] = {true, true, false};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sources[i].explicitTransform, flags[i]);
        EXPECT_EQ(copies[i].explicitTransform, flags[i]);
    }
    const auto imageSegment = std::dynamic_pointer_cast<ktLineSegment>(copies[2].item.lock());
    ASSERT_TRUE(imageSegment);
    EXPECT_TRUE(std::dynamic_pointer_cast<ktPoint>(copies[0].item.lock()));
    // The image segment is drawn behind both image points and their labels.
    const std::vector<ktItem*> drawn = Drawn();
    const int at = PositionOf(drawn, imageSegment.get());
    EXPECT_LT(at, PositionOf(drawn, copies[0].item.lock().get()));
    EXPECT_LT(at, PositionOf(drawn, copies[1].item.lock().get()));
}

TEST_F(Creation, EachKindOfImageGetsItsItemAndOutlinesGoBehindThePointsJustMade)
{
    const auto translation = AddTranslationItem();
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktItem>()> makeSource;
        std::function<bool(const ktItem&)> isExpectedClass;
        bool flag;
        int stepsBack;
    };
    const Case cases[] = {
        {"an infinite line",
         [&] { return Add(std::make_shared<ktLineInfinite>(engine->AddLine(Real(0), Real(1), Real(-3), true))); },
         [](const ktItem& item) { return dynamic_cast<const ktLineInfinite*>(&item) != nullptr; }, true, 0},
        {"a circle",
         [&] {
             const auto centre = AddPoint(5, 5);
             const auto rim = AddPoint(6, 5);
             return Add(std::make_shared<ktCircle>(
                 engine->AddCircle(centre->GetEngineObject(), rim->GetEngineObject(), true)));
         },
         [](const ktItem& item) { return dynamic_cast<const ktCircle*>(&item) != nullptr; }, false, 4},
        {"a vector",
         [&] {
             const auto a = AddPoint(7, 0);
             const auto b = AddPoint(8, 1);
             return Add(std::make_shared<ktVector>(
                 engine->AddVector(a->GetEngineObject(), b->GetEngineObject(), true)));
         },
         [](const ktItem& item) { return dynamic_cast<const ktVector*>(&item) != nullptr; }, false, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto source = c.makeSource();
        engine->ClearMarks();
        Corvane::MarkObject(source->GetEngineObject());

        document->ApplyTransform(translation->GetEngineObject(), translation);

        ASSERT_FALSE(translation->GetCopies().empty());
        EXPECT_EQ(translation->GetSources().back().item.lock(), source);
        const auto copy = translation->GetCopies().back().item.lock();
        ASSERT_TRUE(copy);
        EXPECT_TRUE(c.isExpectedClass(*copy));
        EXPECT_EQ(translation->GetCopies().back().explicitTransform, c.flag);
        const std::vector<ktItem*> drawn = Drawn();
        EXPECT_EQ(PositionOf(drawn, copy.get()), static_cast<int>(drawn.size()) - 1 - c.stepsBack);
    }
}

TEST_F(Creation, ATransformationItemOfAnotherKindDoesNotTakeTheObjectAndNothingIsImaged)
{
    const auto translation = AddTranslationItem();
    const auto source = AddPoint(2, 2);
    Corvane::MarkObject(source->GetEngineObject());
    const auto rotation = Add(std::make_shared<ktRotation>());
    const std::size_t before = Items().size();

    document->ApplyTransform(translation->GetEngineObject(), rotation);
    document->ApplyTransform(translation->GetEngineObject(), source);

    EXPECT_EQ(Items().size(), before);
    EXPECT_TRUE(rotation->GetSources().empty());
    EXPECT_FALSE(rotation->GetEngineObject());
}

TEST_F(Creation, AnItemTakingTheTransformationIsFoundUnderIt)
{
    const auto start = AddPoint(0, 0);
    const auto end = AddPoint(1, 0);
    const KRGObject vector = engine->AddVector(start->GetEngineObject(), end->GetEngineObject(), true);
    const KRGObject transformation = engine->AddTranslation(vector);
    const auto item = Add(std::make_shared<ktTranslation>());
    const auto source = AddPoint(2, 2);
    Corvane::MarkObject(source->GetEngineObject());

    document->ApplyTransform(transformation, item);

    EXPECT_EQ(item->GetEngineObject(), transformation);
    EXPECT_EQ(document->GetItemSet()->FindItemForObject(transformation).lock(), item);
    EXPECT_EQ(item->GetCopies().size(), 1u);
}

// --- snapping ---

TEST_F(Creation, PositionsSnapByMode)
{
    const KRGObject xAxis = engine->AddLine(Real(0), Real(1), Real(0), true);  // y = 0
    const KRGObject yAxis = engine->AddLine(Real(1), Real(0), Real(0), true);  // x = 0
    const KRGObject parallel = engine->AddLine(Real(0), Real(1), Real(-1), true);  // y = 1
    const KRGObject crossing = engine->AddLine(Real(1), Real(0), Real(-5), true);  // x = 5
    const s_region region(s_point(-2, -2), s_point(2, 2));
    const s_point position(3, 2);
    struct Case
    {
        const char* what;
        ktSnapMode mode;
        KRGObject first;
        KRGObject second;
        double x;
        double y;
    };
    using enum ktSnapMode;
    const Case cases[] = {
        {"a point: nearest point of the first object", Point, xAxis, {}, 3, 0},
        {"one object", Object, yAxis, {}, 0, 2},
        {"a curve", Curve, xAxis, yAxis, 3, 0},
        {"a point without an object", Point, {}, {}, 3, 2},
        {"intersection: the crossing inside the region", Intersection, xAxis, yAxis, 0, 0},
        {"intersection: parallel lines", Intersection, xAxis, parallel, 3, 2},
        {"intersection: one line twice", Intersection, xAxis, xAxis, 3, 2},
        {"intersection: the crossing outside the region", Intersection, xAxis, crossing, 3, 2},
        {"intersection with one object", Intersection, xAxis, {}, 3, 2},
        {"the number 2, which names no mode", static_cast<ktSnapMode>(2), xAxis, yAxis, 3, 2},
        {"free", Free, xAxis, yAxis, 3, 2},
        {"a transformation", Transformation, xAxis, yAxis, 3, 2},
        {"an unknown mode", static_cast<ktSnapMode>(9), xAxis, yAxis, 3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const s_point snapped = document->GetSnappedPoint(position, c.mode, c.first, c.second, region);
        EXPECT_NEAR(snapped.x.value, c.x, 1e-12);
        EXPECT_NEAR(snapped.y.value, c.y, 1e-12);
    }
}

// --- the removal broadcasts ---

TEST_F(Creation, TheRemovalBroadcastsReachEveryManagerInListOrder)
{
    std::vector<std::string> log;
    auto& managers = document->GetItemManagers();
    std::vector<RecordingManager*> recorders;
    for (const char* name : {"first", "second", "third"})
    {
        managers.push_back(std::make_unique<RecordingManager>(name, log));
        recorders.push_back(static_cast<RecordingManager*>(managers.back().get()));
    }
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(1, 0);
    const auto bracket = std::make_shared<ktDocEditGuard>(document, "Remove Items");

    document->NotifyBeforeRemoveItems({a, b}, bracket);
    document->NotifyAfterRemoveItems();

    EXPECT_EQ(log, (std::vector<std::string>{"first before 2", "second before 2", "third before 2", "first after",
                                             "second after", "third after"}));
    for (const RecordingManager* recorder : recorders)
        EXPECT_EQ(recorder->brackets, std::vector<const ktDocEditGuard*>{bracket.get()});
}

TEST_F(Creation, ARemovalAManagerAsksForAfterwardsRunsOnceAllManagersHeardTheFirstHasFinished)
{
    // A translation whose only image is gone: the transform manager asks for its removal.
    const auto translation = AddTranslationItem();
    const auto source = AddPoint(2, 2);
    {
        auto image = std::make_shared<ktPoint>(engine->AddPoint(Real(3), Real(2), true));
        translation->SetSources({{source, true}});
        translation->SetCopies({{image, true}});
    }
    std::vector<std::string> log;
    document->GetItemManagers().push_back(std::make_unique<RecordingManager>("last", log));

    document->NotifyAfterRemoveItems();

    EXPECT_EQ(log, (std::vector<std::string>{"last after", "last before 1", "last after"}));
    EXPECT_FALSE(document->GetItemSet()->GetSharedHandle(translation.get()));
}

// --- paths and variables ---

TEST(PlainXmlPaths, OnlyTheXmlExtensionInAnyCaseIsPlainXml)
{
    struct Case
    {
        const char* path;
        bool notXml;
    };
    const Case cases[] = {
        {"a.xml", false},       {"a.XML", false},     {"/tmp/figures/b.Xml", false}, {"a.plz", true},
        {"a.pz", true},         {"a.xml.pz", true},   {"xml", true},                 {"a.xmls", true},
        {"folder.xml/a", true}, {"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ktDoc::IsNotXmlPath(c.path), c.notXml);
    }
}

TEST_F(Creation, RefreshingTheEngineVariablesTellsTheDocumentOfARegistration)
{
    std::vector<int>& kinds = ViewOf(document)->variableKinds;
    wxTheApp->ProcessPendingEvents();
    kinds.clear();

    document->RefreshEngineVariables();

    ASSERT_TRUE(PumpUntil([&] { return !kinds.empty(); }));
    EXPECT_EQ(kinds, std::vector<int>{variable_change::Registered});
}

} // namespace file_ktDocCreateTest
