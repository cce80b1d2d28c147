#pragma once

// Undo and redo by whole-document snapshots. Each stored command holds one state of its
// document, written as UTF-16LE XML; executing a command (Do) empties the document and reads
// that state back, unless the snapshot reader can change in place the little that differs
// from the state shown (ktDocSnapshotIO::RestoreChanges). The command processor keeps the states S0 ... Sn in order, its current
// command being the state the document shows: undo executes the command before the current
// one, redo the one after it (the toolkit's Redo already works that way), so a command's own
// Undo is never used.
//
// A command holds its text as plain bytes with their count and, once compressed with zlib, as
// the packed stream only: between uses a long history keeps just the packed forms. The plain
// count stays when the plain bytes are freed, because inflating needs it; it is also the
// bound of every inflation. A command whose plain count is 0 holds no state and refuses Do.
//
// A command restores into the document it was made for, never into whichever document the
// application shows; the document owns its processor and with it every command, so the
// pointer never outlives the document.
//
// Writing and reading the XML is the document file format's (a layer above), which
// implements ktDocSnapshotIO and registers it at start-up. Without one nothing can be
// snapshotted: a bracket's command is then not stored and the failure is logged. The bytes
// read back are untrusted like any document file; the reader checks them.
//
// Main thread only.

#include <wx/cmdproc.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class ktDoc;
class ktDocXmlCommand;

class ktDocSnapshotIO
{
public:
    virtual ~ktDocSnapshotIO() = default;
    // Fills the command with the document's current state (Allocate and copy, or SetText);
    // false when the document could not be written.
    virtual bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) = 0;
    // Reads the command's state into the emptied document, holding a ktDocReadGuard while it
    // parses; false when the bytes are not a document it can read.
    virtual bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) = 0;
    // Whether the command's state can be read at all (well-formed and within the reader's
    // limits), asked before the document is emptied for it; a state that cannot is never
    // read. The default takes every state.
    virtual bool CheckSnapshot(ktDocXmlCommand& command)
    {
        (void)command;
        return true;
    }
    // Brings the document to the command's state by changing in place only what differs
    // from the state it shows, when every difference is one it can change in place; the
    // items stay, and the figure is resolved and its results recomputed as after a read.
    // False when it cannot: the caller then empties the document and reads the whole state,
    // which also undoes whatever was changed before the answer. The default never can.
    virtual bool RestoreChanges(ktDoc& document, ktDocXmlCommand& command)
    {
        (void)document;
        (void)command;
        return false;
    }
};

// Null unregisters; the caller keeps the object alive while it is registered.
void RegisterSnapshotIO(ktDocSnapshotIO* io);
ktDocSnapshotIO* GetSnapshotIO();

// The reading of document files that opening a document (ktDoc::OnOpenDocument) calls, in
// two steps; the document file format implements it beside ktDocSnapshotIO and registers
// both at start-up. Without one no file can be opened: every open fails with its message.
// Files are untrusted: a failure is an answer of false, never an exception.
class ktDocFileReader
{
public:
    virtual ~ktDocFileReader() = default;
    // Reads the file's document text (compressed: a deflated document; else plain XML). The
    // reader may ask how to treat a file whose angle mode differs from the program's and
    // clears angleModeAccepted when the file's mode is not taken. False when the file
    // cannot be read.
    virtual bool LoadFile(ktDoc& document, const wxString& path, bool compressed, bool& angleModeAccepted) = 0;
    // Parses the text read into the document through the adding edits, holding a
    // ktDocReadGuard; false when it is not a document it can read. The items read before a
    // failure stay; the caller takes them back.
    virtual bool ParseDocument(ktDoc& document, const wxString& path, bool compressed) = 0;
};

// Null unregisters; the caller keeps the object alive while it is registered.
void RegisterFileReader(ktDocFileReader* reader);
ktDocFileReader* GetFileReader();

// The writing of document files that saving a document (ktDoc::OnSaveDocument) calls; the
// document file format implements it beside the reader. Without one every save fails with
// its message.
class ktDocFileWriter
{
public:
    virtual ~ktDocFileWriter() = default;
    // Writes the whole document under the path (a deflated document unless the extension is
    // "xml"): into a new file in the same folder, renamed over the path once it is complete.
    // False, with the reason in message, when the document cannot be written whole or the
    // file cannot be made; the file that was there stays as it was and no new file is left.
    virtual bool SaveFile(ktDoc& document, const wxString& path, wxString& message) = 0;
};

// Null unregisters; the caller keeps the object alive while it is registered.
void RegisterFileWriter(ktDocFileWriter* writer);
ktDocFileWriter* GetFileWriter();

// A workbook opens each member from a temporary copy that has no extension and that is
// deleted afterwards. While a scope lives, opening takes the member's entry name instead of
// the temporary's: for the container (plain XML only by the entry's extension) and for the
// document's title, and it writes no converted copy beside the temporary. Main thread only;
// scopes do not nest.
class ktMemberOpenScope
{
public:
    explicit ktMemberOpenScope(const wxString& entryName);
    ~ktMemberOpenScope();
    ktMemberOpenScope(const ktMemberOpenScope&) = delete;
    ktMemberOpenScope& operator=(const ktMemberOpenScope&) = delete;
};
// The entry name of the member being opened; empty outside a ktMemberOpenScope.
wxString GetOpeningMemberName();

class ktDocXmlCommand : public wxCommand
{
public:
    ktDocXmlCommand(ktDoc* document, bool canUndo, const wxString& name);
    ktDocXmlCommand(const ktDocXmlCommand&) = delete;
    ktDocXmlCommand& operator=(const ktDocXmlCommand&) = delete;
    ~ktDocXmlCommand() override;

    // Restores the state into the document; false without a state or when it cannot be read.
    bool Do() override;
    // Never used: moving back executes the previous command.
    bool Undo() override { return false; }

    ktDoc* GetDocument() const { return document_; }

    // --- the two buffers ---
    // With length 0 the current plain bytes (null when none); otherwise frees both buffers
    // and gives a plain buffer of that length, whose count it records; null when that much
    // memory cannot be had.
    std::uint8_t* Allocate(std::size_t length);
    // Packs the plain bytes; on any zlib failure only the plain bytes stay. True when the
    // command holds the packed form afterwards.
    bool Compress();
    // Unpacks into a plain buffer of exactly the recorded count; a stream that inflates to
    // more or fewer bytes is refused and the command stays packed. True when plain bytes exist
    // afterwards.
    bool Inflate();
    // The plain bytes, inflating first when needed; null when neither form gives them.
    const std::uint8_t* GetPlainData();
    // Frees the plain bytes when the packed form exists.
    void ReleasePlain();
    std::size_t GetPlainLength() const { return plainLength_; }
    std::size_t GetPackedLength() const { return packedLength_; }
    bool HasPlain() const { return plain_ != nullptr; }
    bool HasPacked() const { return packed_ != nullptr; }
    bool HoldsState() const { return plainLength_ != 0; }
    // A command stored for the state the document shows now, written only when first needed
    // (ktDoc::WritePendingState, before the next edit changes anything): a file just read is
    // shown at once, and its state written while nothing is asked of the program. It holds no
    // state until then.
    void SetPendingWrite(bool pending) { pendingWrite_ = pending; }
    bool IsPendingWrite() const { return pendingWrite_; }

    // --- the text at the byte boundary: UTF-16LE without a byte-order mark ---
    // Encodes and compresses the text; false when it cannot be encoded or is empty.
    bool SetText(const wxString& text);
    // Decodes the state; false when there is none or the bytes are no UTF-16LE text.
    bool GetText(wxString& text);

    // Puts the state into the document inside a bracket that records nothing: changes in
    // place what differs, or else empties the document and reads the state; then recomputes
    // and refreshes the views.
    bool Restore();

protected:
    // Takes a packed stream and the count it should inflate to, as doubles build damaged steps.
    void AdoptPacked(const std::uint8_t* bytes, std::size_t packedLength, std::size_t plainLength);

private:
    void FreeBuffers();

    ktDoc* document_;
    std::unique_ptr<std::uint8_t[]> plain_;
    std::size_t plainLength_ = 0;
    std::unique_ptr<std::uint8_t[]> packed_;
    std::size_t packedLength_ = 0;
    bool pendingWrite_ = false;
};

// The document's processor, without a limit on the number of commands.
class ktDocXmlCommandProcessor : public wxCommandProcessor
{
public:
    ktDocXmlCommandProcessor() : wxCommandProcessor(-1) {}

    // A null command is ignored; otherwise the toolkit's: the commands after the current one
    // go, the command is appended and becomes current.
    void Store(wxCommand* command) override;
    // Executes the command before the current one, which then becomes current. The document
    // counts as modified exactly when the state it now shows is not the one marked as saved
    // (opened or written last), after Redo too.
    bool Undo() override;
    bool Redo() override;
    // There is a command before the current one and it can be undone.
    bool CanUndo() const override;
    // The state shown is not the one marked as saved; a history without a current command
    // shows nothing unsaved.
    bool IsDirty() const override;
    // CanRedo, DoCommand and UndoCommand stay the toolkit's: Redo above only follows the
    // saved state after the toolkit's own step.

private:
    void FollowSavedState();
};
