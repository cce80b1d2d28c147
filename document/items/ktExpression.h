#pragma once

// The expression items: free expressions and annotation expressions.

#include "document/items/ktItemRow.h"

class ktExpressionAnnotation : public ktSelectedFlag<ktItem>
{
public:
    using ktSelectedFlag<ktItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
    int GetResultCount() const override { return 1; }
    bool HasSymbolicResult() const override { return false; }
};

class ktExpression : public ktExpressionAnnotation
{
public:
    using ktExpressionAnnotation::ktExpressionAnnotation;
    KT_ITEM_ROW_MEMBERS
    bool CanConvertToReal() const override { return false; }
    bool HasRealResult() const override { return false; }
};
