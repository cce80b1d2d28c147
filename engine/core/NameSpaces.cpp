#include "engine/core/NameSpaces.h"

#include "engine/core/KRName.h"

#include <algorithm>

void SimpleNameSpace::Release(const KRName& name, const NameGenerator* owner)
{
    if (owner == owner_)
        names_.erase(name.AsString());
}

bool SimpleNameSpace::IsUsed(const KRName& name) const
{
    return names_.count(name.AsString()) != 0;
}

void SimpleNameSpace::Reserve(const KRName& name, const NameGenerator* owner)
{
    if (owner == owner_)
        names_.insert(name.AsString());
}

void SimpleNameSpace::ClearFor(const NameGenerator* owner)
{
    if (owner == owner_)
        names_.clear();
}

void ReferenceCountedNameSpace::Release(const KRName& name, const NameGenerator* owner)
{
    if (owner != Owner())
        return;
    const std::wstring text = name.AsString();
    auto found = counts_.find(text);
    if (found == counts_.end())
    {
        // Never counted: a plain reservation made before counting began.
        names_.erase(text);
        return;
    }
    if (--found->second <= 0)
    {
        counts_.erase(found);
        names_.erase(text);
    }
}

void ReferenceCountedNameSpace::Reserve(const KRName& name, const NameGenerator* owner)
{
    if (owner != Owner() || IsUsed(name))
        return;
    const std::wstring text = name.AsString();
    names_.insert(text);
    counts_[text] = 1;
}

bool ReferenceCountedNameSpace::AddReference(const KRName& name, const NameGenerator* owner)
{
    if (owner != Owner())
        return false;
    const std::wstring text = name.AsString();
    if (names_.count(text))
        ++counts_[text];
    else
    {
        names_.insert(text);
        counts_[text] = 1;
    }
    return true;
}

int ReferenceCountedNameSpace::References(const KRName& name) const
{
    auto found = counts_.find(name.AsString());
    return found == counts_.end() ? 0 : found->second;
}

NameSpaceArray::NameSpaceArray(int capacity) : capacity_(std::max(capacity, 0))
{
    members_.reserve(static_cast<std::size_t>(capacity_));
}

bool NameSpaceArray::push(std::unique_ptr<NameSpace> member)
{
    if (!member || Count() >= capacity_)
        return false;
    members_.push_back(std::move(member));
    return true;
}

void NameSpaceArray::Release(const KRName& name, const NameGenerator* owner)
{
    for (auto& member : members_)
        member->Release(name, owner);
}

bool NameSpaceArray::IsUsed(const KRName& name) const
{
    return std::any_of(members_.begin(), members_.end(),
                       [&](const std::unique_ptr<NameSpace>& member) { return member->IsUsed(name); });
}

void NameSpaceArray::Reserve(const KRName& name, const NameGenerator* owner)
{
    for (auto& member : members_)
        member->Reserve(name, owner);
}

bool NameSpaceArray::AddReference(const KRName& name, const NameGenerator* owner)
{
    bool accepted = false;
    for (auto& member : members_)
        accepted = member->AddReference(name, owner) || accepted;
    return accepted;
}

void NameSpaceArray::ClearFor(const NameGenerator* owner)
{
    for (auto& member : members_)
        member->ClearFor(owner);
}

void NameSpaceArray::ClearAll()
{
    for (auto& member : members_)
        member->ClearAll();
}
