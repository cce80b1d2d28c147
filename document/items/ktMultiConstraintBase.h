#pragma once

// The base of the group constraints that stand for a list of engine constraints: congruent
// segments or angles, parallel lines. The document's group managers chain a group's members
// pairwise, (m1, m2), (m2, m3), ..., and give the item the chain through SetEdges; the item
// itself only answers what the edges join. A group is shown while any one of its members is.
//
// Members. Each edge joins two member objects; the members of a group are the distinct
// objects its edges join, in order of first appearance. Which edges count and which two
// objects an edge joins is the subclass's, given to the constructor as a reader.
//
// Trust. The edge list also comes from document files, in any order and shape (older files
// hold a star, (A, B), (A, C), ...), and the engine may purge an edge while the item still
// holds it. An edge's ends are therefore read once, when the edge enters the list and the
// engine still holds it, and kept as counted handles: a purged edge's own end pointers are
// never followed. An edge of another kind, or one the engine had already let go, joins
// nothing. IsHeldByEngine tells the managers which edges they may still remove.
//
// Selection. Each member has a selection bit (its position in CollectObjects order), set by
// the group's image targets; the item counts as selected while any bit is set.

#include "document/items/ktItemRow.h"

#include <cstdint>
#include <utility>
#include <vector>

class ktMultiConstraintBase : public ktItem
{
public:
    // The two members one edge joins; false for an edge that is not of the group's kind.
    using MemberReader = bool (*)(const gobject& edge, KRGObject& first, KRGObject& second);

    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    int GetConstraintKind() const override;

    // Copies the engine constraints in their order; the list is cleared first unless append.
    void GetEdges(std::vector<KRGObject>& list, bool append) const;
    // Takes a copy of the list (unless it is the item's own) and clears the selection.
    void SetEdges(const std::vector<KRGObject>& newEdges);
    std::size_t GetEdgeCount() const { return edges.size(); }
    // The edges that join two members: those the group put into the engine. An edge of
    // another kind, which a file may have named, belongs to no group and is left out.
    void GetMemberEdges(std::vector<KRGObject>& list) const;
    // Clears every member bit and the selection mark of every edge.
    void ClearSelection();
    // False outside the bits.
    bool IsMemberSelected(int i) const;
    // Grows the bits as needed; a negative index is ignored.
    void SetMemberSelected(int i, bool flag);

    // Whether an edge of the group joins the object.
    virtual bool ContainsObject(const KRGObject& object) const;
    // The distinct members, in order of first appearance; the list is cleared first unless
    // append (objects already in it are not consulted).
    virtual void CollectObjects(std::vector<KRGObject>& objects, bool append) const;
    // The first member of the first edge; empty when that edge joins nothing.
    virtual KRGObject GetFirstObject() const;

    bool IsGroupConstraint() const override { return true; }
    // The items of the members, in CollectObjects order; an empty handle for a member no
    // item stands for.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;
    bool IsSelected() const override;
    // Sets or clears the bits of members 0 to the number of edges, and of every member.
    void SetSelected(bool selected) override;

    // Whether the engine still has the object in its graph: it is there and not deleted.
    static bool IsHeldByEngine(const KRGObject& object);

    // The group's number, 1 to the number of groups of its kind; the managers write it and
    // the image draws it as its count of tic marks.
    std::int32_t index = 0;

protected:
    // A group of one edge, or of none when the handle is empty.
    ktMultiConstraintBase(KRGObject first, MemberReader reader);

private:
    struct Edge
    {
        KRGObject object;
        // Empty both when the edge joins nothing.
        KRGObject first;
        KRGObject second;
    };
    Edge Read(const KRGObject& object) const;

    MemberReader reader_;
    std::vector<Edge> edges;
    std::vector<bool> memberSelection;
};
