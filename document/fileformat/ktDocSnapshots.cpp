// The undo history's snapshots: the document text written into a command and read back,
// whole or, where only points moved, by changing those points in place.

#include "document/fileformat/ktDocIO.h"

#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItem.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/CircVertices.h"

#include <wx/cmdproc.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace file_ktDocSnapshots
{
// One written line of a snapshot: its UTF-16LE code units, without the line feed. The writer
// puts every start tag, end tag and text on a line of its own and escapes line feeds inside
// attribute values, so two states of one document line up line by line while their items
// and their order are the same.
using Units = std::u16string_view;

std::vector<Units> SplitLines(const std::u16string& text)
{
    std::vector<Units> lines;
    const Units all(text);
    std::size_t start = 0;
    while (start < all.size())
    {
        const std::size_t end = all.find(u'\n', start);
        const std::size_t stop = end == Units::npos ? all.size() : end;
        lines.push_back(all.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

// The bytes as code units; odd trailing bytes are dropped (no state the writer made has any).
std::u16string UnitsOf(const std::uint8_t* bytes, std::size_t length)
{
    std::u16string text(length / 2, u'\0');
    for (std::size_t k = 0; k < text.size(); ++k)
        text[k] = static_cast<char16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    return text;
}

// A start tag read from its line: the element's name and its attributes in written order.
struct StartTag
{
    Units name;
    std::vector<std::pair<Units, Units>> attributes;
};

bool IsNameUnit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.' || c == u':';
}

// The start tag the line holds as the writer writes one (blanks, '<', name, name="value"
// pairs, '>' or '/>') into tag, whose list of attributes keeps its room from line to line;
// false for any other line.
bool ReadStartTag(Units line, StartTag& tag)
{
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && (line[at] == u' ' || line[at] == u'\t' || line[at] == u'\r'))
            ++at;
    };
    const auto readName = [&]() -> Units {
        const std::size_t start = at;
        while (at < line.size() && IsNameUnit(line[at]))
            ++at;
        return line.substr(start, at - start);
    };
    tag.attributes.clear();
    skipBlanks();
    if (at >= line.size() || line[at] != u'<')
        return false;
    ++at;
    tag.name = readName();
    if (tag.name.empty())
        return false;
    for (;;)
    {
        skipBlanks();
        if (at >= line.size())
            return false;
        if (line.substr(at) == u">" || line.substr(at) == u"/>")
            return true;
        const Units name = readName();
        if (name.empty() || at + 1 >= line.size() || line[at] != u'=' || line[at + 1] != u'"')
            return false;
        at += 2;
        const std::size_t end = line.find(u'"', at);
        if (end == Units::npos)
            return false;
        tag.attributes.emplace_back(name, line.substr(at, end - at));
        at = end + 1;
    }
}

wxString TextOf(Units units)
{
    wxString text;
    text.reserve(units.size());
    for (char16_t c : units)
        text.Append(wxUniChar(static_cast<unsigned>(c)));
    return text;
}

// Whether the attribute holds a number the writer gives an item (its own "id", or a
// reference to one): numbers given in writing order, which two writings of one figure may
// give differently.
bool IsItemNumber(Units element, Units attribute)
{
    if (attribute == u"id")
        return true;
    if (element == u"line_segment" || element == u"vector")
        return attribute == u"pt1" || attribute == u"pt2";
    if (element == u"circle")
        return attribute == u"center" || attribute == u"radius";
    return false;
}

// Where a point goes, named by the engine index it has in the state shown, and where that
// index goes.
struct PointChange
{
    int shownIndex = -1;
    int index = -1;
    std::optional<s_point> place;
};

// Compares two writings of a document line by line. They are the same state when every
// line is equal but for the numbers items are given, renumbered one to one throughout, and
// the bookkeeping of results (their place in the result table, whether complete). With
// `moves`, points may also stand elsewhere, objects have other engine indices and attached
// items (whose places follow their parents) other places: each line that asks for that is
// collected. False for any other difference.
class StateComparison
{
public:
    explicit StateComparison(bool moves) : moves_(moves) {}

    bool Compare(const std::vector<Units>& shownLines, const std::vector<Units>& wantedLines)
    {
        const std::vector<Units> shown = WithoutResultValues(shownLines);
        const std::vector<Units> wanted = WithoutResultValues(wantedLines);
        if (shown.size() != wanted.size())
            return false;
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (!CompareLine(shown[k], wanted[k]))
                return false;
        return true;
    }

    const std::vector<PointChange>& Changes() const { return changes_; }

private:
    static Units Trimmed(Units line)
    {
        const std::size_t start = line.find_first_not_of(u" \t\r");
        return start == Units::npos ? Units() : line.substr(start);
    }

    // The lines without the values of results (a measurement's value texts, written only once
    // worked out): worked out again from the figure, they are no part of its state.
    static std::vector<Units> WithoutResultValues(const std::vector<Units>& lines)
    {
        std::vector<Units> kept;
        kept.reserve(lines.size());
        bool inResult = false;
        bool inValue = false;
        for (Units line : lines)
        {
            const Units text = Trimmed(line);
            if (inValue)
            {
                inValue = text != u"</symscalar>";
                continue;
            }
            if (inResult && text.substr(0, 20) == u"<symscalar name=\"val" && text.back() == u'>' &&
                text.substr(text.size() - 2) != u"/>")
            {
                inValue = true;
                continue;
            }
            if (text.substr(0, 2) == u"</" && text != u"</symscalar>")
                inResult = false;
            else if (text.find(u" value_id=\"") != Units::npos)
                inResult = text.substr(text.size() - 2) != u"/>";
            kept.push_back(line);
        }
        return kept;
    }

    bool Pair(Units shown, Units wanted)
    {
        const auto [forward, addedForward] = forward_.emplace(wanted, shown);
        const auto [backward, addedBackward] = backward_.emplace(shown, wanted);
        return (addedForward || forward->second == shown) && (addedBackward || backward->second == wanted);
    }

    bool CompareLine(Units shown, Units wanted)
    {
        const bool equal = shown == wanted;
        // Lines without attributes (texts, end tags, comments) must be equal.
        if (shown.find(u'=') == Units::npos && wanted.find(u'=') == Units::npos)
            return equal;
        if (!ReadStartTag(shown, shownTag_))
            return equal;
        if (!equal && !ReadStartTag(wanted, wantedTag_))
            return false;
        const StartTag* const before = &shownTag_;
        const StartTag* const after = equal ? &shownTag_ : &wantedTag_;
        if (before->name != after->name || before->attributes.size() != after->attributes.size())
            return false;
        const bool point = after->name == u"point";
        bool attached = false;
        for (const auto& attribute : after->attributes)
            attached = attached || attribute.first == u"attach_mode";
        PointChange change;
        std::optional<Units> x;
        std::optional<Units> y;
        bool moved = false;
        for (std::size_t k = 0; k < after->attributes.size(); ++k)
        {
            const auto& [name, value] = after->attributes[k];
            const Units old = before->attributes[k].second;
            if (before->attributes[k].first != name)
                return false;
            if (IsItemNumber(after->name, name))
            {
                if (!Pair(old, value))
                    return false;
                continue;
            }
            if (old == value && !point)
                continue;
            // Where a result is kept and whether it is complete: a value worked out from the
            // figure, worked out again once the figure is resolved.
            if (name == u"value_id" || name == u"value_is_valid")
                continue;
            if (!moves_ && old != value)
                return false;
            if (name == u"index")
            {
                change.shownIndex = ktDocXmlParser::ktDocXmlHandler::ReadInt(TextOf(old)).value_or(-1);
                change.index = ktDocXmlParser::ktDocXmlHandler::ReadInt(TextOf(value)).value_or(-1);
                moved = moved || old != value;
            }
            else if (point && (name == u"x" || name == u"y"))
            {
                (name == u"x" ? x : y) = value;
                moved = moved || old != value;
            }
            else if (!(attached && (name == u"x" || name == u"y")) && old != value)
                return false;
        }
        if (!moved)
            return true;
        // The line is found again by the engine index it shows.
        if (change.shownIndex < 0 || change.index < 0)
            return false;
        if (point)
        {
            s_point place;
            if (!x || !y || !ktDocXmlParser::ktDocXmlHandler::ParsePoint(TextOf(*x), TextOf(*y), place))
                return false;
            change.place = place;
        }
        changes_.push_back(change);
        return true;
    }

    bool moves_;
    StartTag shownTag_;
    StartTag wantedTag_;
    std::unordered_map<Units, Units> forward_;
    std::unordered_map<Units, Units> backward_;
    std::vector<PointChange> changes_;
};

// Writes the document as a snapshot holds it into the memory; false when the text would be
// cut short by a failing view or stream (it would restore a damaged state later). Without
// resultValues the complete values of results are left out.
bool WriteState(ktDocIO& io, ktDoc& document, wxByteVectorOutputStream& memory, bool resultValues)
{
    bool written = false;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        written = io.WriteDocument(document, stream, false, false, false, true, resultValues);
    }
    return written && memory.IsOk();
}

// The document as a snapshot of it would be written, as code units, but for the values of
// results: the comparison drops them from the stored state, and writing their formulas took
// the greater part of a restore; none when it cannot be written.
std::optional<std::u16string> WrittenState(ktDocIO& io, ktDoc& document)
{
    wxByteVectorOutputStream memory;
    if (!WriteState(io, document, memory, false))
        return std::nullopt;
    const std::vector<std::uint8_t>& bytes = memory.GetBytes();
    return UnitsOf(bytes.data(), bytes.size());
}

// The state shown as the history holds it: the text of the command that is current, when that
// is another command than the one restored and its state is written. Edits that record no
// step may have changed the document since; the points moved by this text then leave a
// state that is not the one wanted, and the check after the moves sends the restore down the
// road that reads the state whole, as a comparison with the state shown would have.
std::optional<std::u16string> HistoryState(ktDoc& document, ktDocXmlCommand& restored)
{
    wxCommandProcessor* processor = document.GetCommandProcessor();
    auto* current = processor ? dynamic_cast<ktDocXmlCommand*>(processor->GetCurrentCommand()) : nullptr;
    if (!current || current == &restored || current->IsPendingWrite() || !current->HoldsState())
        return std::nullopt;
    const bool keptPlain = current->HasPlain();
    const std::uint8_t* bytes = current->GetPlainData();
    if (!bytes)
        return std::nullopt;
    std::u16string text = UnitsOf(bytes, current->GetPlainLength());
    if (!keptPlain)
        current->ReleasePlain();
    return text;
}

// Every item's engine object.
class EngineObjectsVisitor : public ktItemVisitor
{
public:
    std::vector<KRGObject> objects;

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
    {
        if (KRGObject object = item.GetEngineObject())
            objects.push_back(std::move(object));
    }
};
} // namespace file_ktDocSnapshots

bool ktDocIO::WriteSnapshot(ktDoc& document, ktDocXmlCommand& command)
{
    wxByteVectorOutputStream memory;
    if (!file_ktDocSnapshots::WriteState(*this, document, memory, true))
        return false;
    const std::vector<std::uint8_t>& written = memory.GetBytes();
    const std::size_t length = written.size();
    std::uint8_t* bytes = command.Allocate(length);
    if (!bytes)
        return false;
    if (length != 0)
        std::memcpy(bytes, written.data(), length);
    command.Compress();
    return true;
}

bool ktDocIO::CheckSnapshot(ktDocXmlCommand& command)
{
    const std::uint8_t* bytes = command.GetPlainData();
    if (!bytes || command.GetPlainLength() == 0)
        return false;
    // The SAX layer alone, with no handler: well-formed, within its size and nesting limits.
    ktXMLParser checker;
    return checker.ParseBuffer(bytes, command.GetPlainLength());
}

bool ktDocIO::ParseSnapshot(ktDoc& document, ktDocXmlCommand& command)
{
    const std::uint8_t* bytes = command.GetPlainData();
    const std::size_t length = command.GetPlainLength();
    if (!bytes || length == 0)
        return false;
    {
        ktDocReadGuard reading(&document);
        ktDocXmlParser reader(&document, 0);
        // The state is this document's own: its result ids name results of its store.
        reader.SetReadingOwnState(true);
        if (!reader.ParseBuffer(bytes, length))
            return false;
    }
    for (wxView* view : document.GetViewsVector())
        if (auto* settings = dynamic_cast<ktViewSettingsIO*>(view))
            if (!settings->ReadViewSettings(reinterpret_cast<const char*>(bytes), length))
                return false;
    return true;
}

bool ktDocIO::RestoreChanges(ktDoc& document, ktDocXmlCommand& command)
{
    using namespace file_ktDocSnapshots;
    Corvane* engine = document.GetEngine();
    const std::uint8_t* bytes = command.GetPlainData();
    // A figure the planner cannot place is left as the reader builds it, unresolved; an open
    // trial would put its own order back over the one restored here.
    if (!engine || !bytes || engine->Solver().trial_open || engine->IsUnderdetermined())
        return false;
    // The state shown, as the current step holds it, or else written afresh. Which points move
    // is read from it; that the moves give the state wanted is checked below on the state
    // then written, so a step that no longer holds what is shown costs only the shortcut.
    std::optional<std::u16string> shownText = HistoryState(document, command);
    if (!shownText)
        shownText = WrittenState(*this, document);
    if (!shownText)
        return false;
    const std::u16string wantedText = UnitsOf(bytes, command.GetPlainLength());
    const std::vector<Units> wanted = SplitLines(wantedText);
    StateComparison moves(true);
    if (!moves.Compare(SplitLines(*shownText), wanted))
        return false;

    // The items' engine objects by the index each has now; the indices wanted put them in
    // order as the reader's do (objects without an item are not written, and take the places
    // left).
    EngineObjectsVisitor items;
    document.VisitItems(items, ktDoc::VisitOrder::Storage);
    const std::unordered_map<const gobject*, int> indices = engine->GetObjectIndices();
    const int count = static_cast<int>(indices.size());
    std::unordered_map<int, KRGObject> byIndex;
    for (const KRGObject& object : items.objects)
    {
        const auto found = indices.find(object.Get());
        if (found == indices.end() || found->second < 0 || found->second >= count)
            return false;
        byIndex.emplace(found->second, object);
    }
    std::unordered_map<int, int> wantedIndex;
    for (const auto& [index, object] : byIndex)
        wantedIndex.emplace(index, index);
    for (const PointChange& change : moves.Changes())
    {
        const auto found = byIndex.find(change.shownIndex);
        if (found == byIndex.end() || change.index >= count || (change.place && !ToGPoint(found->second)))
            return false;
        wantedIndex[change.shownIndex] = change.index;
    }
    // Two objects wanted at one place would leave the order to chance.
    std::vector<bool> taken(static_cast<std::size_t>(count), false);
    for (const auto& [index, target] : wantedIndex)
    {
        if (taken[static_cast<std::size_t>(target)])
            return false;
        taken[static_cast<std::size_t>(target)] = true;
    }

    std::vector<std::pair<KRGObject, int>> placements;
    placements.reserve(byIndex.size());
    for (const auto& [index, object] : byIndex)
        placements.emplace_back(object, wantedIndex[index]);
    std::sort(placements.begin(), placements.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    engine->SetObjectIndices(placements);
    for (const PointChange& change : moves.Changes())
    {
        if (!change.place)
            continue;
        const KRGObject& object = byIndex[change.shownIndex];
        ToGPoint(object)->SetLocation(*change.place);
        engine->RefreshObjectVariables(object);
    }
    // A state read back has nothing selected.
    document.ClearSelection();
    // The results were read with the state on the general road; here they are worked out
    // again for where the points now stand.
    document.Recompute(true);
    // What followed the points (attached items, values, whatever the figure derives) must
    // have come out as the state holds it; else only reading it whole restores it.
    const std::optional<std::u16string> restoredText = WrittenState(*this, document);
    return restoredText && StateComparison(false).Compare(SplitLines(*restoredText), wanted);
}
