#pragma once

// A base with a raised script (MUISuperscript) or a lowered one (MUISubscript). The script is
// laid out one level up, and overlaps the base by the display's script overlap.

#include "engine/mathlayout/MUIComposites.h"

class MUISuperscript : public MUIBinaryObject
{
public:
    using MUIBinaryObject::MUIBinaryObject;

    const KRMUIObject& Base() const { return first_; }
    const KRMUIObject& Script() const { return second_; }

    int Kind() const override { return MUIKind::Superscript; }
    void Measure(int level) override;
    // The base at the level, the script one level up.
    void Place(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;

    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;
    SymKRMUIObject MakeSymbolicTwin() const override;

protected:
    // Sets the script's height offset against the base and the node's axis and height.
    virtual void AlignScript(int overlap);
};

class MUISubscript : public MUISuperscript
{
public:
    using MUISuperscript::MUISuperscript;

    int Kind() const override { return MUIKind::Subscript; }

    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;
    SymKRMUIObject MakeSymbolicTwin() const override;

protected:
    void AlignScript(int overlap) override;
};
