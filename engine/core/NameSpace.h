#pragma once

// A set of names that name generators check their candidates against. The facade's name
// spaces (simple, reference counted, lookup-map backed, arrays of them) derive from it; the
// constraint engine hands it the names of the objects it purges. Operations taken "on behalf
// of" a generator are ignored by spaces that belong to another generator; a null generator
// is nobody's. The base reserves nothing and answers every question with no.

class KRName;
class NameGenerator;

class NameSpace
{
public:
    NameSpace() = default;
    NameSpace(const NameSpace&) = delete;
    NameSpace& operator=(const NameSpace&) = delete;
    virtual ~NameSpace() = default;

    // The name is free again (for counting spaces: one reference fewer).
    virtual void Release(const KRName& name, const NameGenerator* owner)
    {
        (void)name, (void)owner;
    }
    virtual bool IsUsed(const KRName& name) const
    {
        (void)name;
        return false;
    }
    virtual void Reserve(const KRName& name, const NameGenerator* owner)
    {
        (void)name, (void)owner;
    }
    // True when the space took the reference.
    virtual bool AddReference(const KRName& name, const NameGenerator* owner)
    {
        (void)name, (void)owner;
        return false;
    }
    virtual void ClearFor(const NameGenerator* owner) { (void)owner; }
    virtual void ClearAll() {}
};
