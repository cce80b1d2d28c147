#pragma once

// The transformations: dilation, reflection, rotation and translation.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktTransform : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    int GetConstraintKind() const override;
};

class ktDilation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS
};

class ktReflection : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS
};

class ktRotation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS
};

class ktTranslation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS
};
