#pragma once

// For the tests of item removal and of the item managers: a document with a real facade,
// whose undo snapshots keep the items themselves, so that an undo brings back the very items
// a removal took out (the real reader would rebuild them from the file).

#include "UndoTesting.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocItemRemover.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <wx/cmdproc.h>
#include <wx/tokenzr.h>

#include <memory>
#include <vector>

namespace removal_testing {

// A snapshot is the list of the document's items in storage order, each an index into the
// items the writer ever met.
class ItemKeepingSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        wxString text = "<kept>";
        for (const auto& item : document.GetItemSet()->GetItems())
        {
            std::size_t index = 0;
            while (index < kept.size() && kept[index] != item)
                ++index;
            if (index == kept.size())
                kept.push_back(item);
            text << index << ",";
        }
        text << "</kept>";
        return command.SetText(text);
    }

    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ktDocReadGuard reading(&document);
        wxString text;
        if (!command.GetText(text) || !text.StartsWith("<kept>") || !text.EndsWith("</kept>"))
            return false;
        wxStringTokenizer indices(text.Mid(6, text.length() - 13), ",", wxTOKEN_STRTOK);
        while (indices.HasMoreTokens())
        {
            unsigned long index = 0;
            if (!indices.GetNextToken().ToULong(&index) || index >= kept.size())
                return false;
            document.GetItemSet()->Add(kept[index]);
        }
        return true;
    }

    std::vector<std::shared_ptr<ktItem>> kept;
};

class RemovalFramework : public DocumentFramework
{
protected:
    RemovalFramework()
    {
        document = NewDocument();
        engine = document ? document->GetEngine() : nullptr;
    }
    ~RemovalFramework() override
    {
        // The items only the snapshots keep go while their facade is still there.
        snapshots.kept.clear();
        CloseAll();
    }

    template <class Item>
    std::shared_ptr<Item> Add(std::shared_ptr<Item> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
    std::shared_ptr<ktPoint> AddPoint(double x, double y)
    {
        return Add(std::make_shared<ktPoint>(
            engine->AddPoint(algebra_building::Real(x), algebra_building::Real(y), true)));
    }
    std::shared_ptr<ktLabel> AddLabel(const std::shared_ptr<ktItem>& parent)
    {
        auto label = std::make_shared<ktLabel>();
        label->SetParent(parent, 0);
        return Add(label);
    }
    // The items a walk meets, in storage order.
    std::vector<ktItem*> Walked()
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override { items.push_back(&item); }
            std::vector<ktItem*> items;
        } visitor;
        document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
        return visitor.items;
    }
    template <class... Items>
    static std::vector<ktItem*> Raw(const Items&... items)
    {
        return {items.get()...};
    }
    std::size_t CommandCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    wxString CurrentName() const
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }
    // A step of its own before the test's, so that the first bracket's record of the state
    // before it does not count as the test's step.
    void RecordStartingState()
    {
        ktDocEditGuard bracket(document, "Start");
        bracket.unchanged = 0;
    }

    ItemKeepingSnapshots snapshots;
    MenuHost host;
    ktDoc* document = nullptr;
    Corvane* engine = nullptr;
};

} // namespace removal_testing
