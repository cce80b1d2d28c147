#include "UndoTesting.h"
#include "document/testing/RecordingLog.h"

#include <wx/log.h>

#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace file_ktDocUndoTest {

namespace
{
std::vector<wxString> CommandNames(ktDoc* document)
{
    std::vector<wxString> names;
    for (wxObject* command : document->GetCommandProcessor()->GetCommands())
        names.push_back(static_cast<wxCommand*>(command)->GetName());
    return names;
}
} // namespace

TEST_F(UndoFramework, NestedBracketsRecordOnlyAtTheOutermostChangedClose)
{
    struct Case
    {
        const char* name;
        std::int32_t outer;
        std::int32_t middle;
        std::int32_t inner;
        std::size_t added;
    };
    const Case cases[] = {
        {"outer changed", 0, 1, 1, 1},
        {"all changed", 0, 0, 0, 1},
        {"only inner ones changed", 1, 0, 0, 0},
        {"nothing changed", 1, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* document = NewDocument();
        ASSERT_NE(document, nullptr);
        {
            ktDocEditGuard outer(document, "Move");
            // The first bracket stored the state before it.
            EXPECT_EQ(CommandCount(document), 1u);
            {
                ktDocEditGuard middle(document, "Set Value");
                {
                    ktDocEditGuard inner(document, "Move");
                    document->GetItemSet()->Add(Named("A"));
                    EXPECT_EQ(document->GetEditDepth(), 3);
                    inner.unchanged = c.inner;
                }
                middle.unchanged = c.middle;
            }
            EXPECT_EQ(CommandCount(document), 1u);
            EXPECT_EQ(document->GetPendingEditName(), "Move");
            outer.unchanged = c.outer;
        }
        EXPECT_EQ(document->GetEditDepth(), 0);
        EXPECT_EQ(CommandCount(document), 1 + c.added);
        EXPECT_EQ(CurrentName(document), "Move");
    }
}

TEST_F(UndoFramework, TheOutermostNameNamesTheStepAndTheMenu)
{
    ktDoc* document = NewDocument();
    {
        ktDocEditGuard outer(document, "Add Point");
        AddItem(document, "A", "Add Incidence");
        AddItem(document, "B", "Add Point");
        outer.unchanged = 0;
    }
    AddItem(document, "C", "Add Circle");
    EXPECT_EQ(CommandNames(document), (std::vector<wxString>{"Add Point", "Add Point", "Add Circle"}));
    // The frame's Edit menu was found once and names the step the document shows.
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(document->GetCommandProcessor()->GetEditMenu(), &host.menu);
    EXPECT_EQ(host.menu.GetLabel(wxID_UNDO), "&Undo Add Circle\tCtrl+Z");
    EXPECT_TRUE(host.menu.IsEnabled(wxID_UNDO));
    EXPECT_FALSE(host.menu.IsEnabled(wxID_REDO));
}

TEST_F(UndoFramework, ASharedBracketClosesWhenItsLastOwnerLetsGo)
{
    ktDoc* document = NewDocument();
    auto first = std::make_shared<ktDocEditGuard>(document, "Drag Selection");
    auto second = first;
    document->GetItemSet()->Add(Named("A"));
    first->unchanged = 0;
    first.reset();
    EXPECT_EQ(document->GetEditDepth(), 1);
    EXPECT_EQ(CommandCount(document), 1u);
    second.reset();
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(CommandCount(document), 2u);

    // The update suspension is shared the same way.
    auto suspension = std::make_shared<ktDocResolveConstraints>(document);
    auto other = suspension;
    const int updates = ViewOf(document)->updates;
    suspension.reset();
    EXPECT_EQ(document->GetUpdateSuspension(), 1);
    EXPECT_EQ(ViewOf(document)->updates, updates);
    other.reset();
    EXPECT_EQ(document->GetUpdateSuspension(), 0);
    EXPECT_EQ(ViewOf(document)->updates, updates + 1);
}

TEST_F(UndoFramework, GuardsOnNoDocumentDoNothing)
{
    ktDoc* document = NewDocument();
    {
        ktDocEditGuard edit(nullptr, "Move");
        ktDocResolveConstraints update(nullptr);
        ktDocReadGuard read(nullptr);
        edit.unchanged = 0;
        edit.MarkRollback();
        EXPECT_EQ(edit.GetDocument(), nullptr);
    }
    EXPECT_EQ(snapshots.writes, 0);
    EXPECT_EQ(CommandCount(document), 0u);
    EXPECT_FALSE(document->IsRollbackMarked());
}

TEST_F(UndoFramework, UnbalancedClosesAreIgnored)
{
    ktDoc* document = NewDocument();
    const int updates = ViewOf(document)->updates;
    document->EndEdit(0);
    EXPECT_EQ(document->EndUpdate(), 0);
    document->EndRead();
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(document->GetUpdateSuspension(), 0);
    EXPECT_FALSE(document->IsReading());
    EXPECT_EQ(snapshots.writes, 0);
    EXPECT_EQ(ViewOf(document)->updates, updates);
    // A bracket opened afterwards counts from 0 as ever.
    AddItem(document, "A");
    EXPECT_EQ(CommandCount(document), 2u);
}

// A refused or cancelled step leaves the document as it was, the question whether to save it
// included: unmodified stays unmodified, modified stays modified.
TEST_F(UndoFramework, ARolledBackStepLeavesTheModifiedFlagAsItWas)
{
    for (const bool before : {false, true})
    {
        SCOPED_TRACE(before ? "modified before" : "saved before");
        ktDoc* document = NewDocument();
        AddItem(document, "A");
        document->Modify(before);
        {
            ktDocEditGuard edit(document, "Add Angle Constraint");
            document->GetItemSet()->Add(Named("B"));
            document->Modify(true);
            edit.unchanged = 0;
            edit.MarkRollback();
        }
        EXPECT_EQ(ItemNames(*document), "A");
        EXPECT_EQ(document->IsModified(), before);
    }
}

TEST_F(UndoFramework, ARollbackMarkRestoresTheCurrentStateAndAddsNoCommand)
{
    ktDoc* document = NewDocument();
    AddItem(document, "A");
    ASSERT_EQ(ItemNames(*document), "A");
    ASSERT_EQ(CommandCount(document), 2u);
    const int reads = snapshots.reads;
    {
        ktDocEditGuard outer(document, "Move");
        document->GetItemSet()->Add(Named("B"));
        outer.unchanged = 0;
        {
            ktDocEditGuard inner(document, "Set Value");
            document->GetItemSet()->Add(Named("C"));
            inner.unchanged = 0;
            inner.MarkRollback();
        }
        // The mark waits for the outermost close.
        EXPECT_EQ(ItemNames(*document), "ABC");
        EXPECT_TRUE(document->IsRollbackMarked());
    }
    EXPECT_EQ(ItemNames(*document), "A");
    EXPECT_EQ(snapshots.reads, reads + 1);
    EXPECT_TRUE(snapshots.readingWhileParsed);
    EXPECT_FALSE(document->IsRollbackMarked());
    EXPECT_EQ(CommandCount(document), 2u);
    EXPECT_EQ(document->GetEditDepth(), 0);
}

TEST_F(UndoFramework, AfterClearingTheHistoryOneEditLeavesTwoStatesToMoveBetween)
{
    ktDoc* document = NewDocument();
    // As a loaded file: built without undo steps worth keeping.
    AddItem(document, "A", "Load File");
    AddItem(document, "B", "Load File");
    document->ClearUndoHistory();
    EXPECT_EQ(CommandCount(document), 0u);
    EXPECT_EQ(host.menu.GetLabel(wxID_UNDO), "&Undo\tCtrl+Z");

    AddItem(document, "C", "Add Circle");
    EXPECT_EQ(CommandNames(document), (std::vector<wxString>{"Add Circle", "Add Circle"}));
    wxCommandProcessor* processor = document->GetCommandProcessor();
    EXPECT_TRUE(processor->CanUndo());
    EXPECT_FALSE(processor->CanRedo());

    const std::size_t commands = CommandCount(document);
    ASSERT_TRUE(processor->Undo());
    EXPECT_EQ(ItemNames(*document), "AB");
    EXPECT_FALSE(processor->CanUndo());
    EXPECT_FALSE(processor->Undo());
    EXPECT_EQ(ItemNames(*document), "AB");
    EXPECT_EQ(host.menu.GetLabel(wxID_REDO), "&Redo Add Circle\tCtrl+Y");

    ASSERT_TRUE(processor->Redo());
    EXPECT_EQ(ItemNames(*document), "ABC");
    // Restoring recorded nothing.
    EXPECT_EQ(CommandCount(document), commands);
    EXPECT_EQ(document->GetEditDepth(), 0);

    // An edit after an undo drops the step that could have been redone.
    ASSERT_TRUE(processor->Undo());
    AddItem(document, "D", "Add Line");
    EXPECT_EQ(CommandNames(document), (std::vector<wxString>{"Add Circle", "Add Line"}));
    EXPECT_EQ(ItemNames(*document), "ABD");
}

TEST_F(UndoFramework, AStepRestoresIntoItsOwnDocumentWhateverTheFrameShows)
{
    ktDoc* first = NewDocument();
    ktDoc* second = NewDocument();
    AddItem(first, "A");
    AddItem(second, "X");
    AddItem(second, "Y");
    // The first document is the one the frame shows.
    manager.ActivateView(first->GetFirstView(), true);
    ASSERT_EQ(manager.GetCurrentDocument(), first);

    ASSERT_TRUE(second->GetCommandProcessor()->Undo());
    EXPECT_EQ(ItemNames(*second), "X");
    EXPECT_EQ(ItemNames(*first), "A");

    // So does a roll-back.
    {
        ktDocEditGuard bracket(second, "Move");
        second->GetItemSet()->Add(Named("Z"));
        bracket.MarkRollback();
    }
    EXPECT_EQ(ItemNames(*second), "X");
    EXPECT_EQ(ItemNames(*first), "A");
}

// A state that could not be written leaves the kept states without the edit: undoing to one of
// them would throw the edit away unseen. The history is emptied instead, and the user told.
TEST_F(UndoFramework, AStateThatCouldNotBeWrittenEmptiesTheHistorySoThatNoUndoDropsTheEdit)
{
    ktDoc* document = NewDocument();
    AddItem(document, "A");
    ASSERT_EQ(CommandCount(document), 2u);
    RecordingLog log;
    snapshots.failWrites = true;
    AddItem(document, "B", "Add Circle");
    EXPECT_EQ(ItemNames(*document), "AB");
    EXPECT_EQ(CommandCount(document), 0u);
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.messages[0].Contains("\"Add Circle\"")) << log.messages[0];
    // Once the document can be written again, the next edit starts a new history.
    snapshots.failWrites = false;
    AddItem(document, "C", "Add Point");
    EXPECT_EQ(CommandCount(document), 2u);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(ItemNames(*document), "AB");
    EXPECT_EQ(log.messages.size(), 1u);
}

// A writer that throws while a bracket closes (from the guard's destructor) costs the step
// and is reported; the program goes on and the document keeps the change.
TEST_F(UndoFramework, AWriterThatThrowsWhileABracketClosesCostsOnlyTheStep)
{
    ktDoc* document = NewDocument();
    AddItem(document, "A");
    ASSERT_EQ(CommandCount(document), 2u);
    RecordingLog log;
    snapshots.throwWrites = true;
    AddItem(document, "B", "Add Circle");
    EXPECT_EQ(ItemNames(*document), "AB");
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(CommandCount(document), 0u);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.messages[0].Contains("\"Add Circle\"")) << log.messages[0];
    EXPECT_TRUE(log.messages[0].Contains("memory")) << log.messages[0];

    // The same while the edit itself throws: its own exception is the one that arrives, and
    // the user, told already, is not told again.
    log.messages.clear();
    EXPECT_THROW(
        {
            ktDocEditGuard bracket(document, "Add Line");
            document->GetItemSet()->Add(Named("C"));
            bracket.unchanged = 0;
            throw std::runtime_error("edit failed");
        },
        std::runtime_error);
    EXPECT_EQ(ItemNames(*document), "ABC");
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(log.messages.size(), 0u);

    // The writer works again: the next step starts a new history from the whole document.
    snapshots.throwWrites = false;
    AddItem(document, "D", "Add Point");
    EXPECT_EQ(CommandCount(document), 2u);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(ItemNames(*document), "ABC");
    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    EXPECT_EQ(ItemNames(*document), "ABCD");
}

TEST_F(UndoFramework, ARefreshThatThrowsWhileASuspensionEndsIsReported)
{
    ktDoc* document = NewDocument();
    RecordingView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    RecordingLog log;
    view->throwOnUpdate = true;
    {
        ktDocEditGuard bracket(document, "Add Point");
        ktDocResolveConstraints update(document);
        document->GetItemSet()->Add(Named("A"));
        bracket.unchanged = 0;
    }
    EXPECT_EQ(document->GetUpdateSuspension(), 0);
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(ItemNames(*document), "A");
    // The step was still recorded after the failed refresh.
    EXPECT_EQ(CurrentName(document), "Add Point");
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.messages[0].Contains("memory")) << log.messages[0];
    view->throwOnUpdate = false;
}

// After "Add A", an outer bracket runs the complete nested step "Add B" and throws before it
// marks itself changed: the document shows B, so the history must hold it too.
TEST_F(UndoFramework, AStepANestedBracketCompletedIsRecordedWhenTheOuterEditThrows)
{
    struct Case
    {
        const char* name;
        bool nestedChanged;
        bool outerThrows;
        std::vector<wxString> steps;
    };
    const Case cases[] = {
        {"a completed nested step, then a throw", true, true, {"Add A", "Add A", "Group"}},
        {"nothing changed, then a throw", false, true, {"Add A", "Add A"}},
        {"a completed nested step, no throw, outer unchanged", true, false, {"Add A", "Add A"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* document = NewDocument();
        AddItem(document, "A", "Add A");
        auto edit = [&] {
            ktDocEditGuard outer(document, "Group");
            if (c.nestedChanged)
                AddItem(document, "B", "Add B");
            if (c.outerThrows)
                throw std::runtime_error("outer edit failed");
        };
        if (c.outerThrows)
            EXPECT_THROW(edit(), std::runtime_error);
        else
            edit();
        EXPECT_EQ(document->GetEditDepth(), 0);
        EXPECT_EQ(CommandNames(document), c.steps);
        if (c.steps.size() == 3)
        {
            // Undo and Redo move between the states the document showed.
            ASSERT_TRUE(document->GetCommandProcessor()->Undo());
            EXPECT_EQ(ItemNames(*document), "A");
            ASSERT_TRUE(document->GetCommandProcessor()->Redo());
            EXPECT_EQ(ItemNames(*document), "AB");
        }
        // A later step starts afresh: an unchanged bracket records nothing.
        {
            ktDocEditGuard later(document, "Look");
        }
        EXPECT_EQ(CommandNames(document), c.steps);
    }
}

TEST_F(UndoFramework, WithoutAWriterNothingIsStoredAndTheFailureIsLogged)
{
    ktDoc* document = NewDocument();
    RecordingLog log;
    RegisterSnapshotIO(nullptr);
    AddItem(document, "A");
    RegisterSnapshotIO(&snapshots);
    EXPECT_EQ(CommandCount(document), 0u);
    // Told once, though neither the first state nor the step could be kept.
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(UndoFramework, WithoutACommandProcessorBracketsStoreNothing)
{
    // A document made outside the framework has no processor.
    ktDoc document;
    ASSERT_EQ(document.GetCommandProcessor(), nullptr);
    AddItem(&document, "A");
    AddItem(&document, "B");
    // The initial state was written once and counted as stored all the same.
    EXPECT_EQ(snapshots.writes, 3);
    EXPECT_EQ(ItemNames(document), "AB");
    document.RollBack();
    EXPECT_EQ(ItemNames(document), "AB");
    auto command = std::make_unique<ktDocXmlCommand>(&document, true, "x");
    EXPECT_FALSE(document.StoreUndoCommand(command.get()));
}

TEST_F(UndoFramework, AStepThatCannotBeReadLeavesTheDocumentAtItsCurrentState)
{
    ktDoc* document = NewDocument();
    AddItem(document, "A");
    AddItem(document, "B");
    RecordingLog log;
    snapshots.failReads = 1;
    wxCommandProcessor* processor = document->GetCommandProcessor();
    EXPECT_FALSE(processor->Undo());
    EXPECT_EQ(CurrentName(document), "Add Point");
    // The half-read document went back to the state the processor stands at.
    EXPECT_EQ(ItemNames(*document), "AB");
    EXPECT_FALSE(log.messages.empty());
    EXPECT_EQ(CommandCount(document), 3u);
}

TEST_F(UndoFramework, ClearEmptiesTheDocumentAndItsEngine)
{
    ktDoc* document = NewDocument();
    document->GetEngine();
    document->GetItemSet()->Add(Named("A"));
    document->InvalidateSymbolicResults();
    ASSERT_TRUE(document->AreResultsStale());
    document->Clear();
    EXPECT_EQ(ItemNames(*document), "");
    EXPECT_EQ(document->GetMechanicsSystem(), nullptr);
    EXPECT_FALSE(document->AreResultsStale());
}

// ---------------------------------------------------------------------------------------
// The snapshot command's buffers

TEST(ktDocXmlCommandTest, TextCrossesAsUtf16LittleEndianAndIsKeptPacked)
{
    ktDocXmlCommand command(nullptr, true, "Add Point");
    EXPECT_TRUE(command.CanUndo());
    EXPECT_FALSE(command.HoldsState());
    EXPECT_FALSE(command.Do());
    EXPECT_FALSE(command.Undo());

    // A character beyond the first plane is written as a surrogate pair.
    const wxString text = wxString::FromUTF8("<p name=\"\xCE\xB1\xF0\x9D\x94\xB8\"/>");
    ASSERT_TRUE(command.SetText(text));
    EXPECT_TRUE(command.HasPacked());
    EXPECT_FALSE(command.HasPlain());
    EXPECT_EQ(command.GetPlainLength(), 2 * (text.length() + 1));

    const std::uint8_t* bytes = command.GetPlainData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], '<');
    EXPECT_EQ(bytes[1], 0);
    const std::size_t alpha = 2 * 9;
    EXPECT_EQ(bytes[alpha], 0xB1);
    EXPECT_EQ(bytes[alpha + 1], 0x03);
    EXPECT_EQ(bytes[alpha + 2], 0x35);
    EXPECT_EQ(bytes[alpha + 3], 0xD8);
    EXPECT_EQ(bytes[alpha + 4], 0x38);
    EXPECT_EQ(bytes[alpha + 5], 0xDD);
    command.ReleasePlain();
    EXPECT_FALSE(command.HasPlain());

    wxString back;
    ASSERT_TRUE(command.GetText(back));
    EXPECT_EQ(back, text);
    EXPECT_FALSE(command.HasPlain());
}

TEST(ktDocXmlCommandTest, AllocateStartsAFreshStateAndLengthZeroGivesTheCurrentBytes)
{
    ktDocXmlCommand command(nullptr, true, "x");
    EXPECT_EQ(command.Allocate(0), nullptr);
    std::uint8_t* bytes = command.Allocate(4);
    ASSERT_NE(bytes, nullptr);
    std::memcpy(bytes, "a\0b\0", 4);
    EXPECT_EQ(command.Allocate(0), bytes);
    ASSERT_TRUE(command.Compress());
    EXPECT_EQ(command.Allocate(0), nullptr);
    EXPECT_GT(command.GetPackedLength(), 0u);
    command.Allocate(2);
    EXPECT_FALSE(command.HasPacked());
    EXPECT_EQ(command.GetPlainLength(), 2u);
    EXPECT_EQ(command.GetPackedLength(), 0u);
}

TEST(ktDocXmlCommandTest, BytesThatAreNoUtf16TextAreRefused)
{
    ktDocXmlCommand command(nullptr, true, "x");
    // An odd count, and a lone low surrogate.
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{'<', 0, 'a'}, std::vector<std::uint8_t>{'<', 0, 0x00, 0xDC}})
    {
        std::memcpy(command.Allocate(bytes.size()), bytes.data(), bytes.size());
        wxString text = "kept";
        EXPECT_FALSE(command.GetText(text));
        EXPECT_EQ(text, "kept");
    }
    EXPECT_FALSE(command.SetText(""));
}

namespace
{
// A command whose packed stream and recorded count disagree, as damaged memory or a foreign
// stream would leave it.
class TamperedCommand : public ktDocXmlCommand
{
public:
    TamperedCommand(const std::string& plain, std::size_t recorded, ktDoc* document = nullptr)
        : ktDocXmlCommand(document, true, "Move")
    {
        uLongf length = compressBound(plain.size());
        std::vector<Bytef> packed(length);
        compress(packed.data(), &length, reinterpret_cast<const Bytef*>(plain.data()), plain.size());
        AdoptPacked(packed.data(), length, recorded);
    }
};
} // namespace

TEST(ktDocXmlCommandTest, InflationIsBoundedByTheRecordedCount)
{
    const std::string plain(4096, 'x');
    struct Case
    {
        const char* name;
        std::size_t recorded;
        bool inflates;
    };
    for (const Case& c : {Case{"exact", 4096, true}, Case{"stream longer than recorded", 16, false},
                          Case{"stream shorter than recorded", 8192, false}})
    {
        SCOPED_TRACE(c.name);
        TamperedCommand command(plain, c.recorded);
        EXPECT_EQ(command.Inflate(), c.inflates);
        EXPECT_EQ(command.GetPlainData() != nullptr, c.inflates);
        EXPECT_EQ(command.HasPlain(), c.inflates);
        EXPECT_TRUE(command.HasPacked());
    }
    TamperedCommand garbage("", 0);
    EXPECT_FALSE(garbage.Inflate());
}

TEST_F(UndoFramework, ADamagedStepLeavesTheDocumentAsItIs)
{
    ktDoc* document = NewDocument();
    AddItem(document, "A");
    RecordingLog log;
    const int reads = snapshots.reads;
    TamperedCommand damaged("<items><item name=\"B\"/></items>", 8, document);
    EXPECT_FALSE(damaged.Do());
    EXPECT_EQ(ItemNames(*document), "A");
    EXPECT_EQ(snapshots.reads, reads);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.messages[0].Contains("damaged")) << log.messages[0];
}

}  // namespace file_ktDocUndoTest
