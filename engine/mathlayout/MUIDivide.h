#pragma once

// A fraction: numerator over denominator, the narrower centred on the wider, with a bar that
// reaches past both by the display's overhang.

#include "engine/mathlayout/MUIComposites.h"

class MUIDivide : public MUIBinaryObject
{
public:
    using MUIBinaryObject::MUIBinaryObject;

    const KRMUIObject& Numerator() const { return first_; }
    const KRMUIObject& Denominator() const { return second_; }

    int Kind() const override { return MUIKind::Divide; }
    void Measure(int level) override;
    void Draw(int level, int x, int y) override;

    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;

    // From outside the caret enters the wider part; up and down move between numerator and
    // denominator at the caret's x.
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    MUIPosition HitTest(int x, int y) override;
    SymKRMUIObject MakeSymbolicTwin() const override;
};
