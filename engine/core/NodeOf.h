#pragma once

// The helper base that gives a node class what every node class has in the same form: its
// type code, the empty node the object-graph reader fills, and the checked cast that tests a
// node's kind. The recipe for a new node class is in RValue.h.

#include "engine/core/RValue.h"

#include <typeinfo>

// Self derives from NodeOf<Self, Code, Base>, which derives from Base and takes over Base's
// constructors. A code stands for one class: a node reporting Self's code is a Self, or a
// subclass that writes the same code (and reads back as Self).
template <class Self, int Code, class Base>
class NodeOf : public Base
{
public:
    static constexpr int kTypeCode = Code;

    using Base::Base;
    NodeOf() = default;
    // A class that copies its nodes (a deep clone) gets its own code on the copy too.
    NodeOf(const NodeOf& other) : Base(other) {}

    // The node the object-graph reader fills with Read; the factory's registration line
    // names it.
    static RValue* CreateEmpty() { return new Self(); }

    // The node as this class, or null when it is null or of another kind. A node of a
    // subclass with a code of its own is another kind. The code rejects other kinds cheaply;
    // the dynamic_cast keeps a stand-in that borrows this code without being this class
    // (a test double) from being taken for it.
    static Self* From(RValue* node)
    {
        if (!node || node->TypeCode() != Code)
            return nullptr;
        // The exact class is by far the common case, and comparing type identities is much
        // cheaper than a dynamic_cast; canonical ordering asks this on every comparison.
        if (typeid(*node) == typeid(Self))
            return static_cast<Self*>(node);
        return dynamic_cast<Self*>(node);
    }

private:
    // Takes no room; the code is set before any constructor body of Self runs.
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, Code};
};

// `other` as the family class of `self` (one of its bases), or null when it is not one. Fast
// when both are of the same class, the common case while comparing operands.
template <class Family>
Family* AsFamilyOf(const Family& self, RValue* other)
{
    if (!other)
        return nullptr;
    if (typeid(*other) == typeid(self))
        return static_cast<Family*>(other);
    return dynamic_cast<Family*>(other);
}

// True when the node exists and reports the code; for kinds whose class is not built yet,
// and where the exact code matters more than the class.
inline bool IsKind(const RValue* node, int code)
{
    return node && node->TypeCode() == code;
}
