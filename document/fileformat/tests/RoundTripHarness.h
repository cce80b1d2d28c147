#pragma once

// The round trip every element family adds its documents to: a document D1 built through the
// edits is written as T1, read into a fresh D2, written as T2, read into a fresh D3 and written
// as T3. D1 and D2 must match item by item and T2 must equal T3 byte for byte; each T1 is a
// seed of the reader's fuzz target.
//
// Items are matched in storage order: their class, category, display kind, display record
// (its set flags and the writer's groups of it), parent count and attach mode, and their
// places in the engine order and the drawing order. A family adds what its items carry
// beyond that (names, values, modes, label positions, result settings) to ExpectSameItem.

#include "ReaderTesting.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAttachedItem.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace reader_testing
{
// The document as the undo history writes it, or as a file holds it with its settings:
// UTF-16LE bytes.
inline std::string WriteDocumentBytes(ktDoc& document, bool* written = nullptr, bool withSettings = false)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        const bool ok = io.WriteDocument(document, stream, false, withSettings, false, true);
        if (written)
            *written = ok;
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The items' part of the document text as the writer's passes give it: with everyPass, each
// pass walks every item (the passes' own rule); else as the writer runs them, one walk in pass
// 0 and each later pass over the items pass 0 noted for it. UTF-16LE bytes.
inline std::string WriteItemPasses(ktDoc& document, bool everyPass)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        ktDocXmlOutputVisitor visitor(&document, &stream, false, false);
        visitor.BeginPass();
        if (everyPass)
            document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
        else
            visitor.MarkItems(document);
        while (visitor.NextPass())
        {
            visitor.BeginPass();
            if (everyPass)
                document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
            else
                visitor.VisitPassItems();
        }
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The writer's groups of a record, as text, to compare records whole.
inline std::string GroupsText(const ktDisplayProperties& properties, ktDisplayKind kind)
{
    wxMemoryOutputStream memory;
    wxMBConvUTF16LE conv;
    {
        wxUnicodeOutputStream text(memory, conv, false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("groups");
        WriteDisplayPropertyGroups(stream, properties, kind);
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline void ExpectSameItem(ktDoc& firstDocument, const std::shared_ptr<ktItem>& first, ktDoc& secondDocument,
                           const std::shared_ptr<ktItem>& second, int firstDraw, int secondDraw)
{
    EXPECT_EQ(DynamicType(first).name(), DynamicType(second).name());
    EXPECT_EQ(first->GetCategory(), second->GetCategory());
    EXPECT_EQ(first->GetDisplayKind(), second->GetDisplayKind());
    EXPECT_EQ(first->GetDisplayProperties().GetMask(), second->GetDisplayProperties().GetMask());
    EXPECT_EQ(GroupsText(first->GetDisplayProperties(), first->GetDisplayKind()),
              GroupsText(second->GetDisplayProperties(), second->GetDisplayKind()));
    EXPECT_EQ(firstDocument.GetEngineObjectIndex(first), secondDocument.GetEngineObjectIndex(second));
    EXPECT_EQ(firstDraw, secondDraw);
    const auto* firstAttached = dynamic_cast<ktAttachedItem*>(first.get());
    const auto* secondAttached = dynamic_cast<ktAttachedItem*>(second.get());
    ASSERT_EQ(firstAttached == nullptr, secondAttached == nullptr);
    if (firstAttached)
    {
        EXPECT_EQ(firstAttached->GetParentCount(), secondAttached->GetParentCount());
        EXPECT_EQ(firstAttached->GetPlacementMode(), secondAttached->GetPlacementMode());
    }
}

inline void ExpectSameItems(ktDoc& first, ktDoc& second)
{
    const auto firstItems = first.GetItemSet()->GetItems();
    const auto secondItems = second.GetItemSet()->GetItems();
    ASSERT_EQ(firstItems.size(), secondItems.size());
    std::map<std::shared_ptr<ktItem>, int> firstDraw;
    std::map<std::shared_ptr<ktItem>, int> secondDraw;
    first.GetDrawOrderIndices(firstDraw);
    second.GetDrawOrderIndices(secondDraw);
    for (std::size_t i = 0; i < firstItems.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectSameItem(first, firstItems[i], second, secondItems[i], firstDraw[firstItems[i]],
                       secondDraw[secondItems[i]]);
    }
}

struct RoundTrip
{
    std::string t1;
    std::string t2;
    std::string t3;
    ktDoc* d2 = nullptr;
    ktDoc* d3 = nullptr;
};

// Writes D1, reads and writes twice. What the text does not carry (the file's name, and the
// title until the document element's reader is built) is given to the fresh documents.
// makeDocument makes a fresh document through the template; withSettings writes the texts as a
// file holds them.
template <class MakeDocument>
RoundTrip RunRoundTrip(ktDoc& d1, MakeDocument makeDocument, bool withSettings = false)
{
    RoundTrip trip;
    const auto readInto = [&](const std::string& text) {
        ktDoc* fresh = makeDocument();
        EXPECT_NE(fresh, nullptr);
        if (!fresh)
            return fresh;
        fresh->SetTitle(d1.GetTitle());
        fresh->SetFilename(d1.GetFilename(), false);
        ktDocXmlParser reader(fresh, 0);
        EXPECT_TRUE(ReadText(fresh, reader, text));
        return fresh;
    };
    trip.t1 = WriteDocumentBytes(d1, nullptr, withSettings);
    // The writer's one walk gives every family's items as a walk in every pass does. A
    // background result that lands between the two writes (each job answers once) makes them
    // differ: they are written again, a few times at most.
    std::string oneWalk, everyPass;
    for (int attempt = 0; attempt < 3 && (attempt == 0 || oneWalk != everyPass); ++attempt)
    {
        oneWalk = WriteItemPasses(d1, false);
        everyPass = WriteItemPasses(d1, true);
    }
    EXPECT_EQ(oneWalk, everyPass);
    trip.d2 = readInto(trip.t1);
    if (!trip.d2)
        return trip;
    trip.t2 = WriteDocumentBytes(*trip.d2, nullptr, withSettings);
    trip.d3 = readInto(trip.t2);
    if (!trip.d3)
        return trip;
    trip.t3 = WriteDocumentBytes(*trip.d3, nullptr, withSettings);
    return trip;
}

// A figure built through the edits in a fresh document, and its round trip with the checks
// every family's trip shares: both readings made, and the same items in each.
class FigureRoundTrip : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    std::weak_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)); }

    // False, with a failure, when a reading is missing.
    bool RunChecked(RoundTrip& trip)
    {
        trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
        if (!trip.d2 || !trip.d3)
        {
            ADD_FAILURE() << "no document read";
            return false;
        }
        ExpectSameItems(*document, *trip.d2);
        ExpectSameItems(*trip.d2, *trip.d3);
        return true;
    }

    // The round trip, with what a family's items carry beyond the harness's checks compared
    // between the first and the second document, then between the second and the third; the
    // second and third texts compared as text, so that a difference shows as lines.
    template <class Compare>
    RoundTrip RunComparing(Compare compare)
    {
        RoundTrip trip;
        if (!RunChecked(trip))
            return trip;
        compare(*document, *trip.d2, false);
        compare(*trip.d2, *trip.d3, true);
        EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
        return trip;
    }

    ktDoc* document = nullptr;
};
} // namespace reader_testing
