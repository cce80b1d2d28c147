#pragma once

// The document's variables and user functions, kept in step with the engine, which is the
// authority on which exist. After the engine's set changes, Refresh rebuilds a container from
// it: new entries get a default range, entries the engine no longer has are dropped, entries
// it keeps keep what the user set (range, lock, animation, style). When the user changes an
// entry, Apply (one) or UpdateEngine (all) hands it to the engine, which resolves again and
// tells the document, whose variable-change handler refreshes both containers; the refresh
// only reads the engine, so a push never leads to a second one.
//
// Entries are kept by value under their name text, in UTF-16 order (the document file lists
// them so). Names come from files and the variables panel: a name that is not stored yields
// one shared empty entry, which is reset before it is handed out, so whatever a caller did to
// it never reaches the next one. Without an owning document nothing is pushed or refreshed.
// Main thread only.

#include "document/model/ktVariable.h"
#include "engine/core/Utf16Order.h"

#include <iterator>
#include <map>
#include <string>

class FunctionArray;
class VariableArray;
class ktDoc;

// Variables by name text, in the containers' order.
using ktVariableMap = std::map<std::wstring, ktVariable, Utf16Less>;

class ktVariableBaseContainer
{
public:
    explicit ktVariableBaseContainer(ktDoc* owner = nullptr) : document_(owner) {}
    // The text and the document are copied; the derived containers copy their entries.
    ktVariableBaseContainer(const ktVariableBaseContainer&) = default;
    ktVariableBaseContainer& operator=(const ktVariableBaseContainer&) = default;
    virtual ~ktVariableBaseContainer() = default;

    // Hands the entry of the name to the engine; whether anything was handed over. False here.
    virtual bool Apply(const std::wstring& name);
    // Hands every entry to the engine. Nothing here.
    virtual void UpdateEngine();
    // Takes the engine's entries in; needs the owning document (its callers check).
    virtual void SyncFromEngine() = 0;

    ktDoc* GetDocument() const { return document_; }
    void SetDocument(ktDoc* owner) { document_ = owner; }

    // The entry the panels start from (the animation dialog's choice, for one).
    std::wstring text;

protected:
    void MarkDocumentModified();

    ktDoc* document_;
};

// The entries of one kind with what both containers do alike.
template <class Entry>
class ktVariableContainerOf : public ktVariableBaseContainer
{
public:
    using Map = std::map<std::wstring, Entry, Utf16Less>;
    using ktVariableBaseContainer::ktVariableBaseContainer;

    // Marks every entry stale, takes the engine's entries in and drops those still stale; the
    // document is marked modified unless there were no entries before or after, so that a
    // command that made nothing does not leave a new document asking to be saved. Nothing
    // without an owning document.
    void Refresh()
    {
        if (!document_)
            return;
        const bool hadEntries = !entries_.empty();
        for (auto& entry : entries_)
            entry.second.stale = 1;
        SyncFromEngine();
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.stale != 0 ? entries_.erase(it) : std::next(it);
        if (hadEntries || !entries_.empty())
            MarkDocumentModified();
    }

    const Map& GetEntries() const { return entries_; }
    bool IsEmpty() const { return entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

protected:
    // The stored entry, or the shared empty one reset to its empty state.
    Entry& Find(const std::wstring& name)
    {
        const auto found = entries_.find(name);
        if (found != entries_.end())
            return found->second;
        static Entry empty;
        empty = Entry();
        return empty;
    }
    bool Get(const std::wstring& name, Entry& entry) const
    {
        const auto found = entries_.find(name);
        if (found == entries_.end())
            return false;
        entry = found->second;
        return true;
    }

    Map entries_;
};

class ktVariableContainer : public ktVariableContainerOf<ktVariable>
{
public:
    using ktVariableContainerOf<ktVariable>::ktVariableContainerOf;

    // The stored variable, or the shared empty one.
    ktVariable& FindVariable(const std::wstring& name) { return Find(name); }
    // False, with variable untouched, when none is stored under the name.
    bool GetVariable(const std::wstring& name, ktVariable& variable) const { return Get(name, variable); }

    // One entry holding the stored value, lock and range; the document is marked modified.
    bool Apply(const std::wstring& name) override;
    // The stored values and locks into the engine's own array, which is handed back.
    void UpdateEngine() override;
    void SyncFromEngine() override;
    // Every stored variable with its value, lock and range, as the engine takes a document's.
    void FillArray(VariableArray& variables) const;
};

class ktFunctionContainer : public ktVariableContainerOf<ktFunctionVariable>
{
public:
    using ktVariableContainerOf<ktFunctionVariable>::ktVariableContainerOf;

    // The stored function, or the shared empty one.
    ktFunctionVariable& FindFunction(const std::wstring& name) { return Find(name); }
    // False, with function untouched, when none is stored under the name.
    bool GetFunction(const std::wstring& name, ktFunctionVariable& function) const { return Get(name, function); }

    // The stored definition, as a new function of the name, goes to the engine alone.
    bool Apply(const std::wstring& name) override;
    // The stored applications' functions replace the engine's functions of their names.
    void UpdateEngine() override;
    void SyncFromEngine() override;
    // Every stored function that holds an application, rebuilt from its definition.
    void FillArray(FunctionArray& functions) const;
};
