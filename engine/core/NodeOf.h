#pragma once

// The helper base that gives a node class what every node class has in the same form: its
// type code, the empty node the object-graph reader fills, and the checked cast that tests a
// node's kind. The recipe for a new node class is in RValue.h.

#include "engine/core/RValue.h"

// Self derives from NodeOf<Self, Code, Base>, which derives from Base and takes over Base's
// constructors. A code stands for one class: a node reporting Self's code is a Self, or a
// subclass that writes the same code (and reads back as Self).
template <class Self, int Code, class Base>
class NodeOf : public Base
{
public:
    static constexpr int kTypeCode = Code;

    using Base::Base;

    int TypeCode() const override { return Code; }

    // The node the object-graph reader fills with Read; the factory's registration line
    // names it.
    static RValue* CreateEmpty() { return new Self(); }

    // The node as this class, or null when it is null or of another kind. A node of a
    // subclass with a code of its own is another kind. The code rejects other kinds cheaply;
    // the dynamic_cast keeps a stand-in that borrows this code without being this class
    // (a test double) from being taken for it.
    static Self* From(RValue* node)
    {
        return node && node->TypeCode() == Code ? dynamic_cast<Self*>(node) : nullptr;
    }
};

// True when the node exists and reports the code; for kinds whose class is not built yet,
// and where the exact code matters more than the class.
inline bool IsKind(const RValue* node, int code)
{
    return node && node->TypeCode() == code;
}
