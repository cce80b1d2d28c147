#pragma once

// A square-root sign around its radicand.

#include "engine/mathlayout/MUIComposites.h"

class MUISqrt : public MUIUnaryObject
{
public:
    using MUIUnaryObject::MUIUnaryObject;

    // Where the radicand sits inside the sign, as the display gave it at the last Measure.
    int ContentDx() const { return contentDx_; }
    int ContentDy() const { return contentDy_; }

    int Kind() const override { return MUIKind::Sqrt; }
    void Measure(int level) override;
    void Draw(int level, int x, int y) override;

    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;

    SymKRMUIObject MakeSymbolicTwin() const override;

private:
    int contentDx_ = 0;
    int contentDy_ = 0;
};
