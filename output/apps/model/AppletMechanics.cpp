#include "output/apps/model/AppletMechanics.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "output/apps/model/AppletTexts.h"

template <class Kind> void SymScalarAppletGlyph<Kind>::WriteJavaScriptDraw(IndentWriter& w, const std::wstring&)
{
    // The call names the app's own context: a glyph is never drawn into a trace's.
    const std::wstring call = DrawCall();
    if (call.empty())
        return;
    this->BeginJavaScriptCondition(w);
    w.AddLine(call);
    this->EndJavaScriptCondition(w);
}

template <class Kind> void SymScalarAppletGlyph<Kind>::WriteLuaDraw(IndentWriter& w, const std::wstring&)
{
    this->WriteLuaConditionAlone(w);
}

template <class Kind> void SymScalarAppletGlyph<Kind>::CollectDefinitions(SymScalarList& definitions)
{
    if (hasCondition)
        this->AppendDefinition(definitions, L"Vis", condition);
}

template <class Kind> std::wstring SymScalarAppletGlyph<Kind>::PointNames(int count) const
{
    if (this->AttachedNameCount() < count)
        return {};
    std::wstring names;
    for (int i = 0; i < count; ++i)
        names += (i == 0 ? L"" : L", ") + this->AttachedName(i, L"X") + L", " + this->AttachedName(i, L"Y");
    return names;
}

template <class Kind> std::wstring SymScalarAppletGlyph<Kind>::LineRgba() const
{
    return L"'rgba(" +
           FormatRgbaComponents(this->GetLineRed(), this->GetLineGreen(), this->GetLineBlue(), this->transparency) +
           L")'";
}

template <class Kind> std::wstring SymScalarAppletGlyph<Kind>::FillRgba() const
{
    return L"'rgba(" +
           FormatRgbaComponents(this->GetFillRed(), this->GetFillGreen(), this->GetFillBlue(), this->transparency) +
           L")'";
}

template class SymScalarAppletGlyph<AppletMechanicsAppliedForce>;
template class SymScalarAppletGlyph<AppletMechanicsMassObject>;
template class SymScalarAppletGlyph<AppletMechanicsAppliedTorque>;
template class SymScalarAppletGlyph<AppletMechanicsInfiniteLineAppliedTorque>;
template class SymScalarAppletGlyph<AppletMechanicsSpringDamperActuator>;
template class SymScalarAppletGlyph<AppletMechanicsRotationalSpringDamperActuator>;

void SymScalarAppletMechanicsAppliedForce::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"X", x);
    AppendDefinition(definitions, L"Y", y);
    SymScalarAppletGlyph::CollectDefinitions(definitions);
}

std::wstring SymScalarAppletMechanicsAppliedForce::DrawCall() const
{
    const std::wstring point = PointNames(1);
    if (point.empty())
        return {};
    return L"drawForceArrow(TranMat, ctx, " + point + L", " + GetXName() + L", " + GetYName() + L", " + WidthText() +
           L", " + LineRgba() + L", " + FillRgba() + L");";
}

std::wstring SymScalarAppletMechanicsMassObject::DrawCall() const
{
    const std::wstring point = PointNames(1);
    if (point.empty())
        return {};
    return L"drawMass(TranMat, ctx, " + point + L", " + WidthText() + L", " + LineRgba() + L", " + FillRgba() + L");";
}

std::wstring SymScalarAppletMechanicsAppliedTorque::DrawCall() const
{
    const std::wstring points = PointNames(2);
    if (points.empty())
        return {};
    return L"drawAppliedTorque(TranMat, ctx, " + points + L", " + WidthText() + L", " + LineRgba() + L", " +
           FillRgba() + L");";
}

std::wstring SymScalarAppletMechanicsInfiniteLineAppliedTorque::DrawCall() const
{
    if (AttachedNameCount() < 1)
        return {};
    return L"drawInfiniteLineAppliedTorque(wrld, TranMat, ctx, " + AttachedName(0, L"A") + L", " +
           AttachedName(0, L"B") + L", " + AttachedName(0, L"C") + L", " + WidthText() + L", " + LineRgba() + L", " +
           FillRgba() + L");";
}

std::wstring SymScalarAppletMechanicsSpringDamperActuator::DrawCall() const
{
    const std::wstring points = PointNames(2);
    if (points.empty())
        return {};
    // Neither a fill nor the damper and actuator flags: the runtime draws a spring or a link.
    return L"drawSDA(TranMat, ctx, " + points + L", " + LineRgba() + L", " + WidthText() + L", " +
           GetSpringFlagText() + L");";
}

std::wstring SymScalarAppletMechanicsRotationalSpringDamperActuator::DrawCall() const
{
    return L"/* placeholder for RotationalSpringDamperActuator draw code */";
}
