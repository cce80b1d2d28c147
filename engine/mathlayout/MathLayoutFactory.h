#pragma once

// The formula layout as the kernel reaches it: the factory that makes the layout classes of
// this folder, registered at start-up (StartEngine).

#include "engine/core/FormulaLayout.h"

class MathLayoutFactory : public MUIFactory
{
public:
    KRMUIObject MakeString(const std::wstring& text) override;
    // A row of the items; with no items an empty row.
    KRMUIObject MakeRow(const std::vector<KRMUIObject>& items) override;
    KRMUIObject MakeParentheses(const KRMUIObject& child) override;
    KRMUIObject MakeSubscript(const KRMUIObject& base, const KRMUIObject& subscript) override;
    KRMUIObject MakeSuperscript(const KRMUIObject& base, const KRMUIObject& superscript) override;
    KRMUIObject MakeDivide(const KRMUIObject& numerator, const KRMUIObject& denominator) override;
    KRMUIObject MakeSqrt(const KRMUIObject& child) override;
    KRMUIObject MakeAbs(const KRMUIObject& child) override;
    KRMUIObject MakeArray(const MUICellGrid& cells) override;
    KRMUIObject MakePiecewise(const KRMUIObject& child) override;
    KRMUIObject MakeSummation(const KRMUIObject& upper, const KRMUIObject& lower, const KRMUIObject& body) override;
    KRMUIObject MakeIntegration(const KRMUIObject& upper, const KRMUIObject& lower, const KRMUIObject& body) override;
};

// Registers the process-wide layout factory (one static instance).
void RegisterMathLayout();
