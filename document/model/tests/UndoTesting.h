#pragma once

// Doubles for the undo and update tests: a snapshot writer and reader that keep a document's
// item list (the names of its NamedItems) as the snapshot text, and a frame host with an Edit
// menu.

#include "document/testing/DocumentFramework.h"
#include "document/testing/ModelTesting.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHost.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/testing/RegisteredSnapshots.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/tokenzr.h>

#include <new>
#include <string>

// The names of the document's items in storage order.
inline std::string ItemNames(ktDoc& document)
{
    NameVisitor visitor;
    document.VisitItems(visitor, false);
    return Join(visitor.names);
}

class ItemListSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ++writes;
        if (failWrites)
            return false;
        if (throwWrites)
            throw std::bad_alloc();
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
            {
                // Only the named items are kept.
                if (auto* named = dynamic_cast<NamedItem*>(&item))
                    text << "<item name=\"" << wxString::FromUTF8(named->name) << "\"/>";
            }
            wxString text = "<items>";
        } visitor;
        document.VisitItems(visitor, false);
        wxString& text = visitor.text;
        text << "</items>";
        return command.SetText(text);
    }

    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ++reads;
        ktDocReadGuard reading(&document);
        readingWhileParsed = document.IsReading();
        wxString text;
        if (failReads > 0)
        {
            --failReads;
            return false;
        }
        if (!command.GetText(text) || !text.StartsWith("<items>") || !text.EndsWith("</items>"))
            return false;
        wxStringTokenizer items(text.Mid(7, text.length() - 15), "/>", wxTOKEN_STRTOK);
        while (items.HasMoreTokens())
        {
            wxString name = items.GetNextToken().AfterFirst('"').BeforeLast('"');
            document.GetItemSet()->Add(Named(name.ToStdString(wxConvUTF8)));
        }
        return true;
    }

    int writes = 0;
    int reads = 0;
    bool failWrites = false;
    // The writer runs out of memory, as it may on a large document.
    bool throwWrites = false;
    // The number of reads still to fail.
    int failReads = 0;
    bool readingWhileParsed = false;
};

class MenuHost : public ktDocHost
{
public:
    MenuHost()
    {
        menu.Append(wxID_UNDO, "&Undo");
        menu.Append(wxID_REDO, "&Redo");
        RegisterDocHost(this);
    }
    MenuHost(const MenuHost&) = delete;
    MenuHost& operator=(const MenuHost&) = delete;
    ~MenuHost() override { RegisterDocHost(nullptr); }
    wxMenu* GetUndoMenu() override
    {
        ++asked;
        return &menu;
    }

    wxMenu menu;
    int asked = 0;
};

// The framework with a snapshot writer and reader and a frame host registered. They outlive
// the documents, whose processors keep the host's menu and reach the writer: the documents are
// closed before they go.
class UndoFramework : public DocumentFramework
{
protected:
    ~UndoFramework() override { CloseAll(); }

    static std::size_t CommandCount(ktDoc* document) { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    static wxString CurrentName(ktDoc* document)
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }
    // An edit that adds a named item inside its own bracket.
    static void AddItem(ktDoc* document, const std::string& name, const wxString& step = "Add Point")
    {
        ktDocEditGuard bracket(document, step);
        document->GetItemSet()->Add(Named(name));
        bracket.unchanged = 0;
    }

    ItemListSnapshots snapshots;
    MenuHost host;
};
