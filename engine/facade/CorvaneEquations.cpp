// The members of Corvane that answer a curve's equations: the implicit equation in X and Y
// and the parametric pair in t.
//
// Lines, segments, vectors, circles and conics are answered here from their symbolic values;
// every other curve answers through its curve part. Asked numerically, the value is first
// rebuilt from the object's current numbers, so that the equation has numbers for
// coefficients whatever expressions define the object. Answers share no node with the figure:
// the caller may keep them while the figure changes.

#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/solver/LineVertices.h"
#include "engine/simplify/Pipelines.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurves.h"
#include "engine/symgeom/SymbolicContext.h"

namespace
{
int CodeInCorvaneEquations(const KRGObject& object)
{
    return object ? object->type_code() : -1;
}

bool IsSegmentLike(int code)
{
    return code == graph_type::gsegment || code == graph_type::gvector;
}

SymScalar ParameterInCorvaneEquations()
{
    return SymScalar(std::wstring(L"t"), KRReal(1), false);
}

// What the caller receives: nothing shared with the figure.
SymScalar Detached(SymScalar value)
{
    value.DeepCopy();
    return value;
}

SymScalar FinishedInCorvaneEquations(SymScalar value)
{
    value.DeepCopy();
    return value.EvaluateIV();
}

SymCircle CircleOf(const SymBasicGeomObj& part, bool symbolic)
{
    SymCircle circle = part.GetCircle();
    if (symbolic)
        return circle;
    const s_circle numeric = circle.GetNumeric();
    return SymCircle(SymScalar(numeric.center.x), SymScalar(numeric.center.y), SymScalar(numeric.radius));
}

SymLine LineOf(const SymBasicGeomObj& part, bool symbolic)
{
    SymLine line = part.GetLine();
    if (symbolic)
        return line;
    const s_line numeric = line.GetNumericValue();
    return SymLine(SymScalar(numeric.normal.x), SymScalar(numeric.normal.y), SymScalar(numeric.c));
}

// The conic part of a conic given by its coefficients (2) or of a central conic (27).
SymGBasicEllipse* ConicPartOf(const KRGObject& object)
{
    const int code = CodeInCorvaneEquations(object);
    if (code != graph_type::gellipse && code != graph_type::gcentral_conic)
        return nullptr;
    return dynamic_cast<SymGBasicEllipse*>(object.Get());
}
} // namespace

bool Corvane::ImplicitCurveEquation(const KRGObject& object, SymScalar& equation, int lineForm, bool symbolic)
{
    // A measurement leaves the frame of its answer pinned (the first point at the origin); an
    // equation gives the curve where the figure has it.
    context_->UpdateNumericValues();
    const int code = CodeInCorvaneEquations(object);
    if (code == graph_type::gellipse)
    {
        // A conic known only by its coefficients has no other form to rebuild from numbers.
        const SymGBasicEllipse* conic = ConicPartOf(object);
        if (!conic)
            return false;
        equation = FinishedInCorvaneEquations(conic->GetEllipse().GetEquation());
        return true;
    }
    const SymBasicGeomObj* part = ::GetSymGeomObj(object.Get());
    if (graph_type::IsAnyCircleCode(code) || code == graph_type::gline || IsSegmentLike(code))
    {
        if (!part)
            return false;
        equation = FinishedInCorvaneEquations(graph_type::IsAnyCircleCode(code) ? CircleOf(*part, symbolic).GetEquation()
                                           : LineOf(*part, symbolic).Equation(lineForm != 0));
        return true;
    }
    SymGCurve* curve = GetSymCurvePart(object.Get());
    if (!curve)
        return false;
    SymScalar answer = equation;
    if (!curve->GetImplicitEquation(answer, symbolic))
        return false;
    answer.MakeUnique();
    equation = answer.EvaluateIV();
    return true;
}

bool Corvane::CurveEquation(const KRGObject& object, SymScalar& x, SymScalar& y, bool symbolic)
{
    context_->UpdateNumericValues();
    const int code = CodeInCorvaneEquations(object);
    const SymScalar t = ParameterInCorvaneEquations();
    if (code == graph_type::gellipse)
        return false;
    const SymBasicGeomObj* part = ::GetSymGeomObj(object.Get());
    if ((graph_type::IsAnyCircleCode(code) || code == graph_type::gline || IsSegmentLike(code)) && !part)
        return false;
    if (graph_type::IsAnyCircleCode(code))
    {
        SymScalar px, py;
        CircleOf(*part, symbolic).PointAtAngle(t, px, py);
        x = Detached(px);
        y = Detached(py);
        return true;
    }
    if (code == graph_type::gline)
    {
        SymScalar px, py;
        LineOf(*part, symbolic).PointAtParameter(t, px, py);
        x = FinishedInCorvaneEquations(px);
        y = FinishedInCorvaneEquations(py);
        return true;
    }
    if (IsSegmentLike(code))
    {
        const gobject* start = static_cast<const gsegment*>(object.Get())->first_end();
        const SymBasicGeomObj* startPart = ::GetSymGeomObj(start);
        if (!startPart)
            return false;
        const SymLine line = LineOf(*part, symbolic);
        SymScalar x0 = startPart->GetPoint().GetX(), y0 = startPart->GetPoint().GetY();
        if (!symbolic)
        {
            x0 = SymScalar(x0.CachedValue());
            y0 = SymScalar(y0.CachedValue());
        }
        // Along the direction (b, -a) of the normal (a, b), from the start at t = 0.
        x = FinishedInCorvaneEquations(x0 + line.GetB() * t);
        y = FinishedInCorvaneEquations(y0 - line.GetA() * t);
        return true;
    }
    if (code == graph_type::gcentral_conic)
    {
        const SymGBasicEllipse* conic = ConicPartOf(object);
        if (!conic)
            return false;
        SymEllipse value = conic->GetEllipse();
        if (!symbolic)
        {
            const s_ellipse numeric = value.GetNumeric();
            const KRReal* k = numeric.coefficients;
            value = SymEllipse(algorithms_.get(), SymScalar(k[0]), SymScalar(k[1]), SymScalar(k[2]),
                               SymScalar(k[3]), SymScalar(k[4]), SymScalar(k[5]));
        }
        SymScalar px, py;
        value.PointAtParameter(t, px, py);
        x = Detached(px);
        y = Detached(py);
        return true;
    }
    SymGCurve* curve = GetSymCurvePart(object.Get());
    if (!curve)
        return false;
    if (!curve->GetParametricEquations(x, y, symbolic))
        return false;
    for (SymScalar* output : {&x, &y})
    {
        output->MakeUnique();
        *output = output->EvaluateIV();
        EvaluateIVFunctional definitions;
        definitions.Apply(*output);
        if (!symbolic)
        {
            SymScalar simplified;
            QuickSimplifyMorpher().Morph(simplified, *output);
            *output = simplified;
        }
    }
    return true;
}
