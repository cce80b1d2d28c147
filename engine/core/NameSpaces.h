#pragma once

// The name spaces the facade's generators check against: a generator's own record of the
// names it handed out (SimpleNameSpace), the same with a count of references per name, for
// result names that several measurements share (ReferenceCountedNameSpace), and a fixed
// array of spaces that answers for all of them (NameSpaceArray). Names are compared as text.
//
// Ownership: a space does not own its owner generator, which it only compares with; a
// NameSpaceArray owns its members.

#include "engine/core/NameSpace.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SimpleNameSpace : public NameSpace
{
public:
    // The owner is not owned; operations on behalf of another generator are ignored.
    explicit SimpleNameSpace(const NameGenerator* owner) : owner_(owner) {}

    void Release(const KRName& name, const NameGenerator* owner) override;
    bool IsUsed(const KRName& name) const override;
    void Reserve(const KRName& name, const NameGenerator* owner) override;
    void ClearFor(const NameGenerator* owner) override;
    void ClearAll() override { names_.clear(); }

    const NameGenerator* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(names_.size()); }

protected:
    // A set rather than a list: which names are held is all that is asked, and a figure with
    // thousands of named objects asks it for every candidate.
    std::unordered_set<std::wstring> names_;

private:
    const NameGenerator* owner_;
};

// A name is free again only when every reference to it has been released.
class ReferenceCountedNameSpace : public SimpleNameSpace
{
public:
    using SimpleNameSpace::SimpleNameSpace;

    // The last reference takes the name out.
    void Release(const KRName& name, const NameGenerator* owner) override;
    // A name not yet used enters with one reference.
    void Reserve(const KRName& name, const NameGenerator* owner) override;
    // One more reference (a new name enters with one); refused for another generator.
    bool AddReference(const KRName& name, const NameGenerator* owner) override;
    // The clears empty the set of names; the counts stay.

    // The references counted for the name (0 when none).
    int References(const KRName& name) const;

private:
    std::unordered_map<std::wstring, int> counts_;
};

class NameSpaceArray : public NameSpace
{
public:
    explicit NameSpaceArray(int capacity);

    // Appends the member while the count is below the capacity and answers true; a member
    // that does not fit is destroyed and false answered.
    bool push(std::unique_ptr<NameSpace> member);
    int Count() const { return static_cast<int>(members_.size()); }
    int Capacity() const { return capacity_; }

    // Passed to every member in order.
    void Release(const KRName& name, const NameGenerator* owner) override;
    // Any member uses it.
    bool IsUsed(const KRName& name) const override;
    void Reserve(const KRName& name, const NameGenerator* owner) override;
    // Every member is asked; true when any accepted.
    bool AddReference(const KRName& name, const NameGenerator* owner) override;
    void ClearFor(const NameGenerator* owner) override;
    void ClearAll() override;

private:
    int capacity_;
    std::vector<std::unique_ptr<NameSpace>> members_;
};
