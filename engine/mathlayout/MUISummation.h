#pragma once

// A large operator with limits: the sum sign (MUISummation) or the integral sign
// (MUIIntegration), an upper limit over it, a lower limit under it (both one level up), and
// the body to its right with its axis on the middle of the sign. Both signs take their box
// from the display's sum sign extent.

#include "engine/mathlayout/MUIComposites.h"

class MUISummation : public MUITernaryObject
{
public:
    // The children in this order: upper limit, lower limit, body.
    using MUITernaryObject::MUITernaryObject;

    const KRMUIObject& Upper() const { return first_; }
    const KRMUIObject& Lower() const { return second_; }
    const KRMUIObject& Body() const { return third_; }
    const MUIBox& Sign() const { return sign_; }

    int Kind() const override { return MUIKind::Summation; }
    void Measure(int level) override;
    // The limits one level up, the body at the level.
    void Place(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;

    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;

    // The caret enters the wider limit from the left and the body from the right; up and
    // down move between the limits at the caret's x.
    int Navigate(MUIPosition& position, int direction, bool deep) override;
    MUIPosition HitTest(int x, int y) override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    virtual int SignHeight(int level);
    virtual void DrawSign(int level, int x, int y);

private:
    MUIBox sign_;
};

class MUIIntegration : public MUISummation
{
public:
    // The children in this order: upper limit, lower limit, integrand.
    using MUISummation::MUISummation;

    int Kind() const override { return MUIKind::Integration; }

    // "integrate(integrand,lower,upper)"; in a row followed by the text "dx" the row writes
    // it with its variable (IntegralTextWith).
    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;
    SymKRMUIObject MakeSymbolicTwin() const override;
    // "integrate(integrand,variable,lower,upper)".
    std::wstring IntegralTextWith(const std::wstring& variable) const;

    int SignHeight(int level) override;
    void DrawSign(int level, int x, int y) override;
};
