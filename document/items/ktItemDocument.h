#pragma once

// What an item may ask of the document that holds it. Items never include the document: the
// document implements this interface and hands itself to the items that need it, so the
// items stand below the document model. Families add the questions they need here.

#include "engine/core/Unfinished.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class Corvane;
class MechanicsSystem;
class SymScalar;
class ktItem;
class ktItemVisitor;
class ktResult;

// Result name text → a copy of the result of that name.
using ktResultMap = std::map<std::wstring, ktResult>;

class ktItemDocument
{
public:
    virtual ~ktItemDocument() = default;

    // Presents every item to the visitor, in storage order or in drawing order.
    virtual void VisitItems(ktItemVisitor& visitor, bool drawingOrder) = 0;
    // The result of that name; false when the document has none.
    virtual bool GetResultByName(const wxString& name, ktResult& result) const = 0;
    // The value of the document variable of that name; false when there is none.
    virtual bool GetVariableByName(const wxString& name, SymScalar& value) const = 0;
    // The engine facade; null before the document made one.
    virtual Corvane* GetEngine() = 0;
    // The mechanics system; null while the document has none.
    virtual MechanicsSystem* GetMechanicsSystem() = 0;
    // The selected items in the order of selection.
    virtual std::vector<std::weak_ptr<ktItem>> GetSelectedItems() const = 0;
    // Removes the item with what depends on it, as one undoable step.
    virtual void RemoveItem(const std::weak_ptr<ktItem>& item) = 0;
    // Removes the selected items with what depends on them, as one undoable step. A document
    // without a remover stops here rather than pretend it removed them.
    virtual void RemoveSelectedItems() { Unfinished("ktItemDocument::RemoveSelectedItems"); }
    // The results of the measurements and of the expressions by result name, in each item's
    // own value mode; equation measures are left out. When two items carry one name, the
    // later in drawing order wins.
    virtual void CollectResultsByName(ktResultMap& measurements, ktResultMap& expressions) = 0;
    // The same, each result read in real mode.
    virtual void CollectRealResultsByName(ktResultMap& measurements, ktResultMap& expressions) = 0;
    // The one result of that name as the collections above give it, a measurement's before an
    // expression's; false, the result untouched, when there is none. Here both collections
    // are made for the one name: a document that answers many names in a row does better.
    virtual bool FindResultByName(const std::wstring& name, bool real, ktResult& result);
};
