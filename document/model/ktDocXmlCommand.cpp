#include "document/model/ktDocXmlCommand.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/Registration.h"

#include <wx/log.h>
#include <wx/strconv.h>

#include <zlib.h>

#include <cstring>
#include <limits>
#include <new>

void RegisterSnapshotIO(ktDocSnapshotIO* io)
{
    Registration<ktDocSnapshotIO>::Set(io);
}

ktDocSnapshotIO* GetSnapshotIO()
{
    return Registration<ktDocSnapshotIO>::Get();
}

void RegisterFileReader(ktDocFileReader* reader)
{
    Registration<ktDocFileReader>::Set(reader);
}

ktDocFileReader* GetFileReader()
{
    return Registration<ktDocFileReader>::Get();
}

void RegisterFileWriter(ktDocFileWriter* writer)
{
    Registration<ktDocFileWriter>::Set(writer);
}

ktDocFileWriter* GetFileWriter()
{
    return Registration<ktDocFileWriter>::Get();
}

namespace file_ktDocXmlCommand
{
wxString& OpeningMemberName()
{
    static wxString name;
    return name;
}
} // namespace file_ktDocXmlCommand

ktMemberOpenScope::ktMemberOpenScope(const wxString& entryName)
{
    file_ktDocXmlCommand::OpeningMemberName() = entryName;
}

ktMemberOpenScope::~ktMemberOpenScope()
{
    file_ktDocXmlCommand::OpeningMemberName().clear();
}

wxString GetOpeningMemberName()
{
    return file_ktDocXmlCommand::OpeningMemberName();
}

ktDocXmlCommand::ktDocXmlCommand(ktDoc* document, bool canUndo, const wxString& name)
    : wxCommand(canUndo, name), document_(document)
{
}

ktDocXmlCommand::~ktDocXmlCommand() = default;

void ktDocXmlCommand::FreeBuffers()
{
    plain_.reset();
    packed_.reset();
    plainLength_ = 0;
    packedLength_ = 0;
}

std::uint8_t* ktDocXmlCommand::Allocate(std::size_t length)
{
    if (length == 0)
        return plain_.get();
    FreeBuffers();
    plain_.reset(new (std::nothrow) std::uint8_t[length]);
    if (plain_)
        plainLength_ = length;
    return plain_.get();
}

void ktDocXmlCommand::AdoptPacked(const std::uint8_t* bytes, std::size_t packedLength, std::size_t plainLength)
{
    FreeBuffers();
    packed_.reset(new (std::nothrow) std::uint8_t[packedLength]);
    if (!packed_)
        return;
    std::memcpy(packed_.get(), bytes, packedLength);
    packedLength_ = packedLength;
    plainLength_ = plainLength;
}

bool ktDocXmlCommand::Compress()
{
    if (packed_)
        return true;
    if (!plain_ || plainLength_ > std::numeric_limits<uLong>::max())
        return false;
    uLongf packedLength = compressBound(static_cast<uLong>(plainLength_));
    std::unique_ptr<Bytef[]> work(new (std::nothrow) Bytef[packedLength]);
    // Every committed edit packs the whole document while the user waits: the fastest level
    // still packs a document's UTF-16 text to a small part of its size.
    if (!work ||
        compress2(work.get(), &packedLength, plain_.get(), static_cast<uLong>(plainLength_), Z_BEST_SPEED) != Z_OK)
        return false;
    packed_.reset(new (std::nothrow) std::uint8_t[packedLength]);
    if (!packed_)
        return false;
    std::memcpy(packed_.get(), work.get(), packedLength);
    packedLength_ = packedLength;
    ReleasePlain();
    return true;
}

bool ktDocXmlCommand::Inflate()
{
    if (plain_)
        return true;
    if (!packed_ || plainLength_ == 0 || plainLength_ > std::numeric_limits<uLongf>::max())
        return false;
    std::unique_ptr<std::uint8_t[]> plain(new (std::nothrow) std::uint8_t[plainLength_]);
    if (!plain)
        return false;
    // zlib writes at most the recorded count; a stream that needs more fails with
    // Z_BUF_ERROR, one that gives fewer bytes is caught by the length test.
    uLongf length = static_cast<uLongf>(plainLength_);
    if (uncompress(plain.get(), &length, packed_.get(), static_cast<uLong>(packedLength_)) != Z_OK ||
        length != plainLength_)
        return false;
    plain_ = std::move(plain);
    return true;
}

const std::uint8_t* ktDocXmlCommand::GetPlainData()
{
    return Inflate() ? plain_.get() : nullptr;
}

void ktDocXmlCommand::ReleasePlain()
{
    if (packed_)
        plain_.reset();
}

bool ktDocXmlCommand::SetText(const wxString& text)
{
    wxMBConvUTF16LE utf16;
    std::size_t length = 0;
    const wxCharBuffer bytes = utf16.cWC2MB(text.wc_str(), text.length(), &length);
    if (!bytes.data() || length == 0 || length == wxCONV_FAILED)
        return false;
    std::uint8_t* plain = Allocate(length);
    if (!plain)
        return false;
    std::memcpy(plain, bytes.data(), length);
    Compress();
    return true;
}

bool ktDocXmlCommand::GetText(wxString& text)
{
    const std::uint8_t* bytes = GetPlainData();
    if (!bytes)
        return false;
    wxMBConvUTF16LE utf16;
    std::size_t length = 0;
    const wxWCharBuffer wide = utf16.cMB2WC(reinterpret_cast<const char*>(bytes), plainLength_, &length);
    ReleasePlain();
    if (!wide.data() || length == wxCONV_FAILED)
        return false;
    text.assign(wide.data(), length);
    return true;
}

bool ktDocXmlCommand::Do()
{
    return Restore();
}

bool ktDocXmlCommand::Restore()
{
    if (!document_ || !HoldsState())
        return false;
    ktDocSnapshotIO* io = GetSnapshotIO();
    if (!io)
    {
        wxLogError("The document state \"%s\" cannot be restored: no document reader is available.", GetName());
        return false;
    }
    // Checked before the document is emptied, so a damaged step leaves the document as it is.
    // The check reads the whole text; a restore that changes only what differs does without
    // it, having compared every line it takes. Without another command's state to go back to
    // (a roll-back restores the state it holds itself) the command is checked first.
    wxCommandProcessor* processor = document_->GetCommandProcessor();
    const bool checkFirst = !processor || !processor->GetCurrentCommand() || processor->GetCurrentCommand() == this;
    const auto damaged = [this] {
        ReleasePlain();
        wxLogError("The document state \"%s\" is damaged and cannot be restored.", GetName());
        return false;
    };
    if (!Inflate() || (checkFirst && !io->CheckSnapshot(*this)))
        return damaged();
    ktDocEditGuard bracket(document_, "dummy");
    // Most steps move a few points of a big figure: reading it whole again would keep the
    // user waiting for what did not change.
    bool changedInPlace = false;
    // Whatever it throws (memory on a large document) costs only the shortcut: reading the
    // state whole also takes back what it changed.
    try
    {
        changedInPlace = io->RestoreChanges(*document_, *this);
    }
    catch (...)
    {
        changedInPlace = false;
    }
    bool read = changedInPlace;
    if (!changedInPlace)
    {
        if (!checkFirst && !io->CheckSnapshot(*this))
        {
            // The shortcut may have moved points before it gave up: the document goes back to
            // the state the current command holds.
            document_->RollBack();
            return damaged();
        }
        document_->Clear();
        read = io->ParseSnapshot(*document_, *this);
    }
    ReleasePlain();
    if (!read)
    {
        wxLogError("The document state \"%s\" could not be read back.", GetName());
        // The document is half read: it goes back to the state it showed, when that is
        // another command's.
        if (processor && processor->GetCurrentCommand() && processor->GetCurrentCommand() != this)
        {
            document_->RollBack();
            return false;
        }
    }
    if (!changedInPlace)
        document_->Recompute(false);
    document_->UpdateVariableBasedMeasurements();
    document_->UpdateAllViews();
    return read;
}

void ktDocXmlCommandProcessor::Store(wxCommand* command)
{
    if (command)
        wxCommandProcessor::Store(command);
}

bool ktDocXmlCommandProcessor::Undo()
{
    if (!m_currentCommand)
        return false;
    const auto previous = m_currentCommand->GetPrevious();
    if (!previous)
        return false;
    auto* command = static_cast<wxCommand*>(previous->GetData());
    if (!command->CanUndo() || !DoCommand(*command))
        return false;
    m_currentCommand = previous;
    SetMenuStrings();
    FollowSavedState();
    return true;
}

bool ktDocXmlCommandProcessor::Redo()
{
    if (!wxCommandProcessor::Redo())
        return false;
    FollowSavedState();
    return true;
}

void ktDocXmlCommandProcessor::FollowSavedState()
{
    // Restoring a state marks the document modified as any edit does; back at the saved state
    // it has nothing left to save.
    if (auto* command = dynamic_cast<ktDocXmlCommand*>(GetCurrentCommand()))
        if (ktDoc* document = command->GetDocument())
            document->Modify(IsDirty());
}

bool ktDocXmlCommandProcessor::CanUndo() const
{
    if (!m_currentCommand)
        return false;
    const auto previous = m_currentCommand->GetPrevious();
    return previous && static_cast<wxCommand*>(previous->GetData())->CanUndo();
}

bool ktDocXmlCommandProcessor::IsDirty() const
{
    return m_currentCommand && m_currentCommand != m_lastSavedCommand;
}
