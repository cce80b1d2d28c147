#pragma once

// The group constraints of congruent segments or angles and of parallel lines, with their
// annotations.

#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktMultiConstraintBase.h"

class ktCongruenceAnnotation : public ktAnnotationOf<ktItem>
{
public:
    using ktAnnotationOf<ktItem>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
};

class ktCongruenceConstraint : public ktMultiConstraintBase
{
public:
    using ktMultiConstraintBase::ktMultiConstraintBase;
    KT_ITEM_ROW_MEMBERS
};

class ktParallelAnnotation : public ktSelectedFlag<ktItem>
{
public:
    using ktSelectedFlag<ktItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
};

class ktParallelConstraint : public ktMultiConstraintBase
{
public:
    using ktMultiConstraintBase::ktMultiConstraintBase;
    KT_ITEM_ROW_MEMBERS
};
