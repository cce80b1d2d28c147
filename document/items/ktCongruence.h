#pragma once

// The group constraints of congruent segments or angles and of parallel lines, with their
// annotations.
//
// A congruence group's edges are the engine's congruence constraints, each naming its first
// and second congruent object; a parallel group's edges are the engine's angle edges of
// parallel lines, each joining its two lines. Both groups are chained by the document's
// managers (ktItemManager.h).

#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktMultiConstraintBase.h"

class ktResult;

// A tic mark on one item that shows a relation without constraining anything. It carries no
// label text. Each family of marks (Mark) keeps its own count: the tic count a new mark starts
// with is the one the user last gave a mark of the same family, in any document.
template <class Mark>
class ktTicMarkAnnotation : public ktSelectedFlag<ktItem>, public ktAnnotation
{
public:
    explicit ktTicMarkAnnotation(std::weak_ptr<ktItem> marked);
    void OnDisplayPropertiesChanged(const ktDisplayProperties& properties) override;
    // The tic count, and no text.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    // Empty: a mark has no value.
    void GetValue(ktResult& result) const;
    // The item the mark stands on.
    const std::weak_ptr<ktItem>& GetMarkedItem() const { return markedItem; }

    // The tic count of the family's next new mark; 1 in a fresh process.
    static int& LastTicCount();

private:
    std::weak_ptr<ktItem> markedItem;
};

// A tic mark on one segment or angle that shows congruence.
class ktCongruenceAnnotation : public ktTicMarkAnnotation<ktCongruenceAnnotation>
{
public:
    explicit ktCongruenceAnnotation(std::weak_ptr<ktItem> marked = {}) : ktTicMarkAnnotation(std::move(marked)) {}
    KT_ITEM_ROW_MEMBERS
};

class ktCongruenceConstraint : public ktMultiConstraintBase
{
public:
    explicit ktCongruenceConstraint(KRGObject first);
    KT_ITEM_ROW_MEMBERS
};

// A parallel mark on one line; the congruence marks keep a count of their own.
class ktParallelAnnotation : public ktTicMarkAnnotation<ktParallelAnnotation>
{
public:
    explicit ktParallelAnnotation(std::weak_ptr<ktItem> marked = {}) : ktTicMarkAnnotation(std::move(marked)) {}
    KT_ITEM_ROW_MEMBERS
};

class ktParallelConstraint : public ktMultiConstraintBase
{
public:
    explicit ktParallelConstraint(KRGObject first);
    KT_ITEM_ROW_MEMBERS
};
