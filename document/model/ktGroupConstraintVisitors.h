#pragma once

// The visitors that find the group constraints of one kind, in the order of the walk.

#include "document/items/ktItemVisitor.h"

#include <memory>
#include <vector>

class GetCongruenceConstraintsVisitor : public ktItemVisitor
{
public:
    void VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle) override;

    std::vector<std::weak_ptr<ktItem>> groups;
};

class GetParallelConstraintsVisitor : public ktItemVisitor
{
public:
    void VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle) override;

    std::vector<std::weak_ptr<ktItem>> groups;
};
