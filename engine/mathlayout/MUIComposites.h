#pragma once

// The plain composites: layout objects with one, two or three children. They write nothing of
// their own; the layout classes derive from them and give the children their meaning. A child
// that is not given, or given or set as a null handle, is a new empty text, so a composite
// never holds a null child.

#include "engine/core/FormulaCaret.h"

class MUIUnaryObject : public MUIObject
{
public:
    MUIUnaryObject();
    explicit MUIUnaryObject(const KRMUIObject& child);

    const KRMUIObject& Child() const { return child_; }
    void SetChild(const KRMUIObject& child);

    // Stores the origin and the level and places the child at the same level.
    void Place(int level, int x, int y) override;

    // One child: the caret enters it from either side and leaves the node when it leaves
    // the child.
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    void LeaveChild(MUIPosition& position, int direction) override;
    bool Contains(const MUIPosition& position) const override;
    MUIPosition HitTest(int x, int y) override;
    MUISelection SelectionBetween(const MUIPosition& p, const MUIPosition& q) override;
    SymKRMUIObject MakeSymbolicTwin() const override;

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

    // Two children side by side (a base and its script): the caret runs through the first,
    // then the second.
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    void LeaveChild(MUIPosition& position, int direction) override;
    bool Contains(const MUIPosition& position) const override;
    MUIPosition HitTest(int x, int y) override;
    MUISelection SelectionBetween(const MUIPosition& p, const MUIPosition& q) override;
    SymKRMUIObject MakeSymbolicTwin() const override;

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

    // The plain three-child node has no caret path of its own: Navigate answers NotHere.
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    void LeaveChild(MUIPosition& position, int direction) override;
    bool Contains(const MUIPosition& position) const override;
    MUIPosition HitTest(int x, int y) override;
    MUISelection SelectionBetween(const MUIPosition& p, const MUIPosition& q) override;
    SymKRMUIObject MakeSymbolicTwin() const override;

protected:
    KRMUIObject first_;
    KRMUIObject second_;
    KRMUIObject third_;
};
