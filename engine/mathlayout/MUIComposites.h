#pragma once

// The plain composites: layout objects with one, two or three children. They write nothing of
// their own; the layout classes derive from them and give the children their meaning. A child
// that is not given, or given or set as a null handle, is a new empty text, so a composite
// never holds a null child.

#include "engine/core/FormulaLayout.h"

class MUIUnaryObject : public MUIObject
{
public:
    MUIUnaryObject();
    explicit MUIUnaryObject(const KRMUIObject& child);

    const KRMUIObject& Child() const { return child_; }
    void SetChild(const KRMUIObject& child);

    // Stores the origin and the level and places the child at the same level.
    void Place(int level, int x, int y) override;

protected:
    KRMUIObject child_;
};

class MUIBinaryObject : public MUIObject
{
public:
    MUIBinaryObject(const KRMUIObject& first, const KRMUIObject& second);

    const KRMUIObject& First() const { return first_; }
    const KRMUIObject& Second() const { return second_; }
    void SetFirst(const KRMUIObject& first);
    void SetSecond(const KRMUIObject& second);

    // Stores the origin and the level and places both children at the same level.
    void Place(int level, int x, int y) override;

protected:
    KRMUIObject first_;
    KRMUIObject second_;
};

class MUITernaryObject : public MUIObject
{
public:
    MUITernaryObject(const KRMUIObject& first, const KRMUIObject& second, const KRMUIObject& third);

    const KRMUIObject& First() const { return first_; }
    const KRMUIObject& Second() const { return second_; }
    const KRMUIObject& Third() const { return third_; }
    void SetFirst(const KRMUIObject& first);
    void SetSecond(const KRMUIObject& second);
    void SetThird(const KRMUIObject& third);

    // Stores the origin and the level and places the children at the same level.
    void Place(int level, int x, int y) override;

protected:
    KRMUIObject first_;
    KRMUIObject second_;
    KRMUIObject third_;
};
