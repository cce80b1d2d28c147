#pragma once

// The mechanics items of a figure in an exported app: glyphs the HTML app's runtime draws (an
// arrow for an applied force, a turning arrow for a torque on a segment or on an infinite line,
// a mass symbol, a spring-damper-actuator between two points). A glyph writes one drawing call
// and reads the generated variables of the objects it is attached to by name: a point's X and
// Y, an infinite line's A, B and C (AppletAttachedItem). Only the force has variables of its
// own, its components name + "X" and name + "Y", which the recompute function assigns every
// frame, so the arrow follows them. Colours go as rgba texts with the item's transparency.
//
// Lua apps draw no glyph (a glyph writes at most its condition's two lines there); the Java
// applet and Mathematica write nothing. A glyph whose attached names are missing writes no
// call: a call naming no point would not run.
//
// Each class derives from the abstract class of its kind, which fixes its attachment count;
// SymScalarAppletGlyph gives them the visibility condition and the shape of their draws.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletMechanicsAppliedForce : public AppletAttachedItem
{
protected:
    AppletMechanicsAppliedForce() : AppletAttachedItem(1) {}
};

class AppletMechanicsMassObject : public AppletAttachedItem
{
protected:
    AppletMechanicsMassObject() : AppletAttachedItem(1) {}
};

class AppletMechanicsAppliedTorque : public AppletAttachedItem
{
protected:
    AppletMechanicsAppliedTorque() : AppletAttachedItem(2) {}
};

class AppletMechanicsInfiniteLineAppliedTorque : public AppletAttachedItem
{
protected:
    AppletMechanicsInfiniteLineAppliedTorque() : AppletAttachedItem(1) {}
};

class AppletMechanicsSpringDamperActuator : public AppletAttachedItem
{
protected:
    AppletMechanicsSpringDamperActuator() : AppletAttachedItem(2) {}
};

class AppletMechanicsRotationalSpringDamperActuator : public AppletAttachedItem
{
protected:
    AppletMechanicsRotationalSpringDamperActuator() : AppletAttachedItem(2) {}
};

// A glyph: the JavaScript draw is the class's call inside the condition's lines, the Lua draw
// the condition's lines alone, the definitions the condition.
template <class Kind> class SymScalarAppletGlyph : public Kind
{
public:
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar condition;
    bool hasCondition = false;

protected:
    // The call; empty when an attached name it needs is missing.
    virtual std::wstring DrawCall() const = 0;
    // "A0X, A0Y" for the first attached point, ", A1X, A1Y" added for two; empty when an
    // attached name is missing.
    std::wstring PointNames(int count) const;
    // "'rgba(r, g, b, a)'" of the line and of the fill colour, a from the transparency.
    std::wstring LineRgba() const;
    std::wstring FillRgba() const;
    std::wstring WidthText() const { return std::to_wstring(this->lineWidth); }
};

class SymScalarAppletMechanicsAppliedForce : public SymScalarAppletGlyph<AppletMechanicsAppliedForce>
{
public:
    // The force vector's coordinates.
    SymScalarAppletMechanicsAppliedForce(const SymScalar& x, const SymScalar& y) : x(x), y(y) {}

    std::wstring GetXName() const { return name + L"X"; }
    std::wstring GetYName() const { return name + L"Y"; }
    // X, Y, then the condition.
    void CollectDefinitions(SymScalarList& definitions) override;

    SymScalar x;
    SymScalar y;

protected:
    std::wstring DrawCall() const override;
};

class SymScalarAppletMechanicsMassObject : public SymScalarAppletGlyph<AppletMechanicsMassObject>
{
protected:
    std::wstring DrawCall() const override;
};

class SymScalarAppletMechanicsAppliedTorque : public SymScalarAppletGlyph<AppletMechanicsAppliedTorque>
{
protected:
    std::wstring DrawCall() const override;
};

class SymScalarAppletMechanicsInfiniteLineAppliedTorque
    : public SymScalarAppletGlyph<AppletMechanicsInfiniteLineAppliedTorque>
{
protected:
    std::wstring DrawCall() const override;
};

class SymScalarAppletMechanicsSpringDamperActuator : public SymScalarAppletGlyph<AppletMechanicsSpringDamperActuator>
{
public:
    // The mechanics object's component flags in their stored order.
    SymScalarAppletMechanicsSpringDamperActuator(bool spring, bool damper, bool actuator)
        : spring(spring), damper(damper), actuator(actuator)
    {
    }

    // "true" with a spring, else "false": the runtime draws a spring or a plain link.
    std::wstring GetSpringFlagText() const { return spring ? L"true" : L"false"; }

    bool spring;
    bool damper;
    bool actuator;

protected:
    std::wstring DrawCall() const override;
};

// Has no drawing: its draw is a comment.
class SymScalarAppletMechanicsRotationalSpringDamperActuator
    : public SymScalarAppletGlyph<AppletMechanicsRotationalSpringDamperActuator>
{
protected:
    std::wstring DrawCall() const override;
};
