#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktResult.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/core/RefineFlags.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/ModelTesting.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/VariableEngine.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace file_ktDocTest {

namespace
{
TEST_F(DocumentFramework, TheTemplateMakesAndTheManagerDestroysADocument)
{
    ktDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetClassInfo()->GetClassName(), L"ktDoc");
    EXPECT_NE(ViewOf(document), nullptr);
    EXPECT_EQ(document->GetItemManagers().size(), 8u);
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);
    EXPECT_NE(document->GetCommandProcessor(), nullptr);
    EXPECT_EQ(document->GetReferencePoint().x, 0);

    // The managers in the order every change reaches them.
    const auto& managers = document->GetItemManagers();
    EXPECT_EQ(managers[0].get(), document->congruenceManager);
    EXPECT_EQ(managers[1].get(), document->parallelManager);
    EXPECT_EQ(managers[2].get(), document->transformManager);
    EXPECT_EQ(managers[3].get(), document->functionEquationManager);
    EXPECT_EQ(managers[4].get(), document->permanentItemManager);
    EXPECT_EQ(managers[5].get(), document->axesManager);
    EXPECT_EQ(managers[6].get(), document->visualOutputManager);
    EXPECT_EQ(managers[7].get(), document->resultantAccelerationManager);

    document->GetEngine();
    auto item = Named("P", EnginePoint());
    document->GetItemSet()->Add(item);
    ASSERT_TRUE(document->Close());
    document->DeleteAllViews();
    EXPECT_TRUE(manager.GetDocuments().empty());
    // The document let go of its items.
    EXPECT_EQ(item.use_count(), 1);
}

TEST_F(DocumentFramework, VisitsItemsInTheOrderAsked)
{
    ktDoc* document = NewDocument();
    auto a = Named("A"), b = Named("B"), c = Named("C");
    document->GetItemSet()->Add(a);
    document->GetItemSet()->Add(b);
    document->GetItemSet()->Add(c, std::weak_ptr<ktItem>(a));
    struct Case
    {
        ktDoc::VisitOrder order;
        const char* expected;
    };
    using enum ktDoc::VisitOrder;
    for (const Case& walk : {Case{Storage, "ABC"}, Case{Drawing, "CAB"}, Case{ReverseDrawing, "BAC"}})
    {
        SCOPED_TRACE(static_cast<int>(walk.order));
        NameVisitor visitor;
        document->VisitItems(visitor, walk.order);
        EXPECT_EQ(Join(visitor.names), walk.expected);
    }
    NameVisitor storage, drawing;
    document->VisitItems(storage, false);
    document->VisitItems(drawing, true);
    EXPECT_EQ(Join(storage.names), "ABC");
    EXPECT_EQ(Join(drawing.names), "CAB");

    std::map<std::shared_ptr<ktItem>, int> indices;
    document->GetDrawOrderIndices(indices);
    EXPECT_EQ(indices[c], 0);
    EXPECT_EQ(indices[a], 1);
    EXPECT_EQ(indices[b], 2);
}

TEST_F(DocumentFramework, ClosingAModifiedDocumentStillAsksToSave)
{
    struct AskingDoc : ktDoc
    {
        int asked = 0;
        bool modifiedWhenAsked = false;
        bool OnSaveModified() override
        {
            ++asked;
            modifiedWhenAsked = IsModified();
            return false; // the user cancels
        }
    } document;
    document.Modify(true);
    EXPECT_FALSE(document.Close());
    EXPECT_EQ(document.asked, 1);
    EXPECT_TRUE(document.modifiedWhenAsked);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentFramework, TheWeightLevelComesFromTheSettingsClamped)
{
    struct Case
    {
        const char* name;
        long stored;
        bool present;
        int level;
    };
    const Case cases[] = {
        {"absent", 0, false, 4}, {"negative", -3, true, 0}, {"too large", 9, true, 6},
        {"in range", 2, true, 2}, {"huge", 2147483647L, true, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        config.Config().DeleteAll();
        if (c.present)
            config.Config().Write("//DocDefaults/MaxDiagramResultWeight", c.stored);
        ktDoc::ForgetDefaults();
        EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 6);
        ktDoc document;
        EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), c.level);
        EXPECT_EQ(ktDoc::GetMaxDiagramResultWeight(), ktDiagramWeight::WeightOfLevel(c.level));
    }
    EXPECT_EQ(ktDiagramWeight::WeightOfLevel(0), 0);
    EXPECT_EQ(ktDiagramWeight::WeightOfLevel(-3), 0);
    EXPECT_EQ(ktDiagramWeight::WeightOfLevel(5), 256);
    EXPECT_EQ(ktDiagramWeight::WeightOfLevel(9), 2147483647);
}

TEST_F(DocumentFramework, SettingTheWeightLevelReachesEveryDocumentAndTheSettings)
{
    ktDoc* first = NewDocument();
    ktDoc* second = NewDocument();
    const int updatesBefore = ViewOf(second)->updates;
    first->SetMaxDiagramResultWeight(2);
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 2);
    EXPECT_EQ(config.Config().Read("//DocDefaults/MaxDiagramResultWeight", -1L), 2);
    EXPECT_GT(ViewOf(first)->updates, 0);
    EXPECT_EQ(ViewOf(second)->updates, updatesBefore);

    second->SetMaxDiagramResultWeight(9);
    EXPECT_EQ(config.Config().Read("//DocDefaults/MaxDiagramResultWeight", -1L), 6);
    // A new document starts with the configured level.
    ktDoc third;
    EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 6);
    // The settings' own path is left where it was.
    EXPECT_EQ(config.Config().GetPath(), "");
}

TEST_F(DocumentFramework, WithoutSettingsTheLevelIsFour)
{
    wxConfigBase* previous = SetConfig(nullptr);
    ktDoc::ForgetDefaults();
    {
        ktDoc document;
        EXPECT_EQ(ktDoc::GetMaxDiagramResultWeightLevel(), 4);
    }
    // The page setup may have made the program's own configuration meanwhile.
    delete SetConfig(previous);
}

TEST_F(DocumentFramework, TheEngineIsMadeOnceWithItsHandlersAndMechanicsSystem)
{
    ktDoc* document = NewDocument();
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);
    Corvane* engine = document->GetEngine();
    ASSERT_NE(engine, nullptr);
    KRObjectCreationHandler* creation = engine->ObjectCreationHandler();
    transform_event_handler* transformHandler = engine->Solver().transform_handler.get();
    EXPECT_NE(creation, nullptr);
    EXPECT_NE(transformHandler, nullptr);
    ASSERT_NE(document->GetMechanicsSystem(), nullptr);
    EXPECT_EQ(&document->GetMechanicsSystem()->Engine(), engine);

    EXPECT_EQ(document->GetEngine(), engine);
    EXPECT_EQ(engine->ObjectCreationHandler(), creation);
    EXPECT_EQ(engine->Solver().transform_handler.get(), transformHandler);

    document->DeleteEngine();
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);
    Corvane* fresh = document->GetEngine();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->ObjectCreationHandler(), nullptr);
    EXPECT_NE(document->GetMechanicsSystem(), nullptr);
}

TEST_F(DocumentFramework, HandsOutTheEngineStoresAndTheEngineObjectsOfItems)
{
    ktDoc* document = NewDocument();
    Corvane* engine = document->GetEngine();
    ASSERT_NE(engine, nullptr);
    engine->Variables().FindOrCreateVariableVertex(SymScalar(std::wstring(L"k"), KRReal(3.0), false));
    VariableArray variables;
    document->GetEngineVariables(variables);
    ASSERT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.GetName(0).AsString(), L"k");
    FunctionArray functions;
    functions.Resize(2);
    document->GetEngineFunctions(functions);
    EXPECT_EQ(functions.Count(), 0);

    const KRGObject point = EnginePoint(1, 2);
    std::weak_ptr<ktItem> reference;
    {
        auto item = Named("P", point);
        reference = item;
        EXPECT_EQ(GetItemEngineObject(reference).Get(), point.Get());
    }
    EXPECT_FALSE(GetItemEngineObject(reference));
}

TEST_F(DocumentFramework, TransformsAreQueuedOnTheFirstView)
{
    ktDoc* document = NewDocument();
    Corvane* engine = document->GetEngine();
    RecordingView* view = ViewOf(document);

    struct Case
    {
        const char* name;
        transform t;
        double scale;
        double dx, dy;
    };
    const Case cases[] = {
        {"translation", transform(s_vector(1, 0), s_vector(0, 1), s_vector(3, -2), s_vector(1, 0), s_vector(0, 1), s_vector(-3, 2)), 1, 3, -2},
        {"singular", transform(s_vector(1, 2), s_vector(2, 4), s_vector(1, 1), s_vector(0, 0), s_vector(0, 0), s_vector(0, 0)), 0, 1, 1},
        {"dilation", transform(s_vector(2, 0), s_vector(0, 2), s_vector(0, 0), s_vector(0.5, 0), s_vector(0, 0.5), s_vector(0, 0)), 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->transforms.clear();
        engine->Solver().transform_handler->figure_transformed(c.t);
        // Queued, not sent: the view sees it once the event loop runs.
        EXPECT_TRUE(view->transforms.empty());
        view->ProcessPendingEvents();
        ASSERT_EQ(view->transforms.size(), 1u);
        const ktDocTransformRecord& record = view->transforms[0];
        EXPECT_NEAR(record.scaleFactor.value, c.scale, 1e-12);
        EXPECT_NEAR(record.translation.x.value, c.dx, 1e-12);
        EXPECT_NEAR(record.translation.y.value, c.dy, 1e-12);
    }

    // Without a view nothing is queued.
    ktDoc lonely;
    lonely.GetEngine()->Solver().transform_handler->figure_transformed(cases[0].t);
}

TEST_F(DocumentFramework, VariableChangesAreQueuedOnTheFirstView)
{
    ktDoc* document = NewDocument();
    ktDoc::VariableChangeHandler handler(document);
    handler.changed(2);
    handler.changed(1);
    // The toolkit hands out one queued event per call.
    for (int event = 0; event < 2; ++event)
        ViewOf(document)->ProcessPendingEvents();
    EXPECT_EQ(ViewOf(document)->variableKinds, (std::vector<int>{2, 1}));
}

// Records what the engine's callbacks ask of the document.
struct CreationDoc : ktDoc
{
    std::vector<std::string> calls;
    std::shared_ptr<ktItem> AddPointItem(const KRGObject&) override
    {
        calls.push_back("point");
        return Named("p");
    }
    std::shared_ptr<ktItem> AddLineSegmentItem(const KRGObject&, const std::vector<std::weak_ptr<ktItem>>& references) override
    {
        calls.push_back(references.empty() ? "segment" : "segment with references");
        return Named("s");
    }
    void RemoveItemOfObject(const KRGObject& object) override
    {
        calls.push_back(object ? "remove" : "remove nothing");
    }
};

TEST_F(DocumentFramework, EngineCreatedPointsAndSegmentsGetItems)
{
    CreationDoc document;
    KRObjectCreationHandler* handler = document.GetEngine()->ObjectCreationHandler();
    const KRGObject a = EnginePoint(0, 0), b = EnginePoint(1, 0);
    const KRGObject segment(new gsegment(a.Get(), b.Get()));
    const KRGObject vector(new gvector(a.Get(), b.Get()));

    ktDoc::ClearCreatedItems();
    handler->created(a, KRGObject());
    EXPECT_TRUE(ktDoc::createdItems.empty());

    ktDoc::collectCreatedItems = true;
    handler->created(segment, a);
    handler->created(vector, a);
    handler->created(KRGObject(), a);
    ktDoc::collectCreatedItems = false;

    EXPECT_EQ(document.calls, (std::vector<std::string>{"point", "segment"}));
    EXPECT_EQ(NamesOf(ktDoc::createdItems), "s");
    ktDoc::ClearCreatedItems();

    handler->notify(a);
    EXPECT_EQ(document.calls.back(), "remove");
}

TEST_F(DocumentFramework, FindsTheItemOfAnEngineObject)
{
    struct RecordingManager : ktItemManager
    {
        int asked = 0;
        std::weak_ptr<ktItem> answer;
        std::weak_ptr<ktItem> FindItemForObject(ktDoc&, const KRGObject&) override
        {
            ++asked;
            return answer;
        }
    };
    ktDoc document;
    auto recording = std::make_unique<RecordingManager>();
    RecordingManager& manager = *recording;
    document.GetItemManagers().push_back(std::move(recording));

    const KRGObject owned = EnginePoint(), kept = EnginePoint();
    auto item = Named("P", owned);
    auto group = Named("G");
    manager.answer = group;
    document.GetItemSet()->Add(item);

    EXPECT_EQ(document.FindItemForObject(owned, true).lock(), item);
    EXPECT_EQ(manager.asked, 0);
    EXPECT_TRUE(document.FindItemForObject(kept, false).expired());
    EXPECT_EQ(manager.asked, 0);
    EXPECT_EQ(document.FindItemForObject(kept, true).lock(), group);
    EXPECT_EQ(manager.asked, 1);

    // The lookup the edits and the view use asks the managers too.
    const auto lookup = document.CreateItemLookup();
    EXPECT_EQ(lookup->FindItem(owned.Get()).lock(), item);
    EXPECT_EQ(lookup->FindItem(kept.Get()).lock(), group);
    EXPECT_TRUE(lookup->FindItem(nullptr).expired());
}

TEST_F(DocumentFramework, TheResultEventIdIsTheResourceId)
{
    struct TableDoc : ktDoc
    {
        using ktDoc::GetEventTable;
    } document;
    const wxEventTableEntry* entries = document.GetEventTable()->entries;
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries[0].m_id, wxXmlResource::GetXRCID("DOC_RESULT_CHANGED"));
    EXPECT_EQ(entries[0].m_eventType, wxEVT_MENU);
}
} // namespace

// ---------------------------------------------------------------------------------------
// Result delivery

namespace
{
using algebra_building::Int;
using algebra_building::Var;

ktSerializedValue Record(const SymExpression& expression)
{
    return ktValue(expression, 0).Serialize();
}

std::wstring StoredText(ktDoc* document, std::int32_t index)
{
    ktResult stored;
    document->GetStoredResult(index, stored);
    return stored.currentValue.IsEmpty() ? L"" : std::wstring(stored.currentValue.GetExpression(0).AsString(15));
}
} // namespace

TEST_F(DocumentFramework, ResultEventsFileOnlyCompleteAnswersUnderTheirIndex)
{
    ktDoc* document = NewDocument();
    RecordingView* view = ViewOf(document);
    auto handler = document->GetBackgroundHandler();
    ASSERT_NE(handler, nullptr);
    const SymExpression x(Var(L"x")), y(Var(L"y"));
    struct Step
    {
        const char* what;
        int index;
        int status;
        SymExpression value;
        const wchar_t* filedAt7;
    };
    const Step steps[] = {
        {"a partial answer files nothing", 7, ktResultStatus::Partial, x, L""},
        {"a pending answer files nothing", 7, ktResultStatus::Pending, x, L""},
        {"a complete answer is filed", 7, ktResultStatus::Complete, x, L"x"},
        {"a later complete answer replaces it", 7, ktResultStatus::Complete, y, L"y"},
        {"another index leaves it", 8, ktResultStatus::Complete, x, L"y"},
        {"index -1 is never filed", -1, ktResultStatus::Complete, x, L"y"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        const int updates = view->updates;
        handler->Notify(step.index, step.status, Record(step.value));
        // Queued, never handled at once.
        EXPECT_EQ(view->updates, updates);
        document->ProcessPendingEvents();
        EXPECT_EQ(view->updates, updates + 1);
        EXPECT_EQ(StoredText(document, 7), step.filedAt7);
    }
    EXPECT_EQ(StoredText(document, 8), L"x");
    EXPECT_EQ(StoredText(document, -1), L"");

    // A plain command event with the same id is not a result.
    const int updates = view->updates;
    wxCommandEvent other(wxEVT_MENU, wxXmlResource::GetXRCID("DOC_RESULT_CHANGED"));
    document->ProcessEvent(other);
    EXPECT_EQ(view->updates, updates);
}

TEST(ktResultChangedEventTest, CarriesIndexStatusAndAPrivateCopyOfTheValue)
{
    ktResultChangedEvent event(4, ktResultStatus::Partial, Record(SymExpression(Var(L"x") + Int(1))));
    EXPECT_EQ(event.GetEventType(), wxEVT_MENU);
    EXPECT_EQ(event.GetId(), wxXmlResource::GetXRCID("DOC_RESULT_CHANGED"));
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto* copy = dynamic_cast<ktResultChangedEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ktResult result;
    copy->GetResult(result);
    EXPECT_EQ(result.index, 4);
    EXPECT_EQ(result.status, ktResultStatus::Partial);
    EXPECT_EQ(result.currentValue.GetExpression(0).AsString(15), L"(x+1)");
    EXPECT_EQ(result.firstValue.GetSerial(), result.currentValue.GetSerial());

    // Without a value the result's values stay empty.
    ktResultChangedEvent empty(-1, ktResultStatus::None, ktSerializedValue());
    empty.GetResult(result);
    EXPECT_EQ(result.index, -1);
    EXPECT_TRUE(result.currentValue.IsEmpty());
    EXPECT_TRUE(result.firstValue.IsEmpty());
}

TEST_F(DocumentFramework, AWorkersAnswerArrivesOnTheMainThreadAndIsFiled)
{
    ktDoc* document = NewDocument();
    RecordingView* view = ViewOf(document);
    ktEvaluationParameters parameters;
    parameters.complexity = 75;
    parameters.complexityLimit = 525;
    parameters.flags = RefineFlag::SubstituteAll;
    ktBackgroundEvaluate job;
    job.SetHandler(document->GetBackgroundHandler());
    job.Start(ktValue(SymExpression(Var(L"x") + Int(1)), 0), parameters);
    const int index = job.GetResult().index;
    ASSERT_NE(index, -1);
    const int updates = view->updates;
    ASSERT_TRUE(PumpUntil([&] { return view->updates > updates; }));
    // The filed value is the worker's refined answer, which the job hands out too.
    const ktResult answer = job.GetResult();
    EXPECT_EQ(answer.status, ktResultStatus::Complete);
    EXPECT_EQ(StoredText(document, index), std::wstring(answer.currentValue.GetExpression(0).AsString(15)));
    EXPECT_EQ(StoredText(document, index), L"(1+x)");
    job.Stop();
}

TEST_F(DocumentFramework, AHandlerThatOutlivesItsDocumentPostsNothing)
{
    ktDoc* document = NewDocument();
    auto handler = document->GetBackgroundHandler();
    ASSERT_TRUE(document->Close());
    document->DeleteAllViews();
    ASSERT_TRUE(manager.GetDocuments().empty());
    // The document is gone; a late answer must not reach it.
    handler->Notify(3, ktResultStatus::Complete, Record(SymExpression(Var(L"x"))));
    EXPECT_EQ(handler.use_count(), 1);
}

TEST_F(DocumentFramework, TheResultManagerNamesThroughTheFacade)
{
    ktDoc* document = NewDocument();
    auto names = document->GetResultManager();
    ASSERT_NE(names, nullptr);
    const KRName d(std::wstring(L"d"));

    // Before the facade exists nothing is named and no name is free; asking builds nothing.
    KRName made(std::wstring(L"old"));
    names->MakeName(made, d, true);
    EXPECT_EQ(made.AsString(), L"");
    EXPECT_FALSE(names->IsNameFree(d));
    names->ReleaseName(d);
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);

    ASSERT_NE(document->GetEngine(), nullptr);
    KRName first, second;
    names->MakeName(first, KRName(), false);
    names->MakeName(second, KRName(), false);
    EXPECT_NE(first.AsString(), L"");
    EXPECT_NE(first.AsString(), second.AsString());

    // A free name is reserved by asking; then it is taken.
    EXPECT_TRUE(names->IsNameFree(d));
    EXPECT_FALSE(names->IsNameFree(d));
    KRName derived;
    names->MakeName(derived, d, false);
    EXPECT_NE(derived.AsString(), L"d");
    EXPECT_NE(derived.AsString(), L"");
    EXPECT_FALSE(names->IsNameFree(derived));
    // Kept: the taken name itself, with one more user, so one release leaves it taken.
    KRName kept;
    names->MakeName(kept, d, true);
    EXPECT_EQ(kept.AsString(), L"d");
    names->ReleaseName(d);
    EXPECT_FALSE(names->IsNameFree(d));
    names->ReleaseName(d);
    EXPECT_TRUE(names->IsNameFree(d));
}

TEST_F(DocumentFramework, TheResultManagersMaximumWeightFollowsTheLevel)
{
    ktDoc* document = NewDocument();
    auto names = document->GetResultManager();
    struct Case
    {
        int level;
        int weight;
    };
    for (const Case& c : {Case{3, 64}, Case{4, 128}, Case{6, 2147483647}, Case{0, 0}})
    {
        SCOPED_TRACE(c.level);
        document->SetMaxDiagramResultWeight(c.level);
        EXPECT_EQ(names->MaxWeight(), c.weight);
    }
    document->SetMaxDiagramResultWeight(3);
    ASSERT_TRUE(document->Close());
    document->DeleteAllViews();
    // Outliving its document, it names nothing and limits nothing.
    EXPECT_EQ(names->MaxWeight(), 2147483647);
    KRName made;
    names->MakeName(made, KRName(), false);
    EXPECT_EQ(made.AsString(), L"");
}

}  // namespace file_ktDocTest
