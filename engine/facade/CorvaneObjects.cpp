// The members of Corvane that add circles, conics, derived points and lines, function graphs,
// parametric curves, loci and envelopes. Each ends any open trial, creates the symbolic object
// with the facade's algorithms and offers it to the solver's guarded add; the object is
// returned even when the add refused it (it is then not in the graph).
//
// The objects come from the document, its reader and command scripts: a null handle where an
// object is needed gives a null handle and changes nothing.

#include "engine/facade/Corvane.h"

#include "engine/core/KRList.h"
#include "engine/core/NameGenerators.h"
#include "engine/core/Variables.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveTangent.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymLoci.h"
#include "engine/symgeom/SymPolygons.h"

namespace
{
bool AllGiven(std::initializer_list<const KRGObject*> objects)
{
    for (const KRGObject* object : objects)
        if (!*object)
            return false;
    return true;
}
} // namespace

KRGObject Corvane::AddCircle(const KRGObject& centre, const KRGObject& second, bool name)
{
    if (!AllGiven({&centre, &second}))
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGCircle(algorithms_.get(), centre.Get(), second.Get()), GeometryNameGenerator::Circle, name);
}

KRGObject Corvane::AddParabola(const KRGObject& point, const KRGObject& second, bool name)
{
    if (!AllGiven({&point, &second}))
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGCentralConic(algorithms_.get(), point.Get(), second.Get()), GeometryNameGenerator::Conic,
                 name);
}

KRGObject Corvane::AddCentralConic(const KRGObject& first, const KRGObject& second, const KRGObject& third, int kind,
                                   bool name)
{
    if (!AllGiven({&first, &second, &third}))
        return KRGObject();
    // Two foci and a point on the conic that is one of them leave a parabola of the two.
    if (third == first || third == second)
        return AddParabola(first, second, name);
    solver_.end_trial();
    return Adopt(new SymGCentralConic(algorithms_.get(), first.Get(), second.Get(), third.Get(), kind),
                 GeometryNameGenerator::Conic, name);
}

KRGObject Corvane::AddMidpoint(const KRGObject& a, const KRGObject& b, const KRGObject& c)
{
    if (!AllGiven({&a, &b, &c}))
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGMidpoint(algorithms_.get(), a.Get(), b.Get(), c.Get()), GeometryNameGenerator::Other, false);
}

KRGObject Corvane::AddPerpendicularBisector(const KRGObject& a, const KRGObject& b, const KRGObject& c)
{
    if (!AllGiven({&a, &b, &c}))
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGPerpendicularBisector(algorithms_.get(), a.Get(), b.Get(), c.Get()),
                 GeometryNameGenerator::Other, false);
}

KRGObject Corvane::AddAngleBisector(const KRGObject& a, const KRGObject& b, const KRGObject& c, int firstSide,
                                    int secondSide)
{
    if (!AllGiven({&a, &b, &c}))
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGAngleBisector(algorithms_.get(), a.Get(), b.Get(), c.Get(), firstSide, secondSide),
                 GeometryNameGenerator::Other, false);
}

KRGObject Corvane::AddCurveTangent(const KRGObject& a, const KRGObject& b, const KRGObject& c)
{
    if (!AllGiven({&a, &b, &c}))
        return KRGObject();
    solver_.end_trial();
    KRGObject tangent(new SymGCurveTangent(algorithms_.get(), a.Get(), b.Get(), c.Get()));
    // It stands for a relation the three already have: the duplicate test does not apply.
    solver_.insert(tangent.Get());
    tangent->AttachSymbolic(variables_);
    return tangent;
}

KRGObject Corvane::AddEmptyPolygon()
{
    solver_.end_trial();
    return Adopt(new SymGCurvilinearPolygon(algorithms_.get()), GeometryNameGenerator::Other, false);
}

KRGObject Corvane::AddDefinedCurve(gobject* curve, const std::vector<SymScalar>& expressions, const SymScalar& own,
                                   bool anyValue)
{
    KRGObject held(curve);
    OrderedSymScalarList parameters;
    for (SymScalar expression : expressions)
        expression.VarList(parameters);
    for (int i = 0; i < parameters.Count(); ++i)
    {
        SymScalar parameter = parameters.CopyAt(i);
        RVVariable* variable = RVVariable::From(parameter.Node());
        if (!variable || variable->NameEquals(own.Node()))
            continue;
        if (variables_.HasVariable(variable->Name().AsString()))
            continue;
        if (!anyValue && (parameter.Node()->TypeCode() != RVType::Variable || !(variable->Value() == KRReal(0))))
            continue;
        parameter.SetValue(KRReal(1));
    }
    solver_.end_trial();
    return Adopt(held.Get(), GeometryNameGenerator::Other, false);
}

KRGObject Corvane::AddFunction(const SymScalar& f, const SymScalar& x)
{
    return AddDefinedCurve(new SymGFunction(algorithms_.get(), f, x), {f}, x, false);
}

KRGObject Corvane::AddFunction(const SymScalar& f, const SymScalar& x, const KRReal& lower, const KRReal& upper)
{
    KRGObject graph = AddFunction(f, x);
    static_cast<SymGFunction&>(*graph).SetRange(lower, upper);
    return graph;
}

KRGObject Corvane::AddPolarFunction(const SymScalar& r, const SymScalar& theta, const KRReal& start,
                                    const KRReal& end, bool degrees)
{
    return AddDefinedCurve(new SymGPolarFunction(algorithms_.get(), r, theta, start, end, degrees), {r}, theta,
                           true);
}

KRGObject Corvane::AddDraggableParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& parameter,
                                               const KRReal& start, const KRReal& end)
{
    return AddDefinedCurve(new SymGDraggableParametricCurve(algorithms_.get(), x, y, parameter, start, end), {x, y},
                           parameter, false);
}

KRGObject Corvane::AddTracingCurve(gobject* curve, const KRGObject& driver)
{
    KRGObject held(curve);
    curve->AttachSymbolic(variables_);
    solver_.end_trial();
    solver_.add(curve);
    KRGObject dependency(new gdependency(driver.Get(), curve));
    solver_.insert(dependency.Get());
    return held;
}

KRGObject Corvane::AddLocus(const KRGObject& point, const SymScalar& parameter, KRReal& start, KRReal& end)
{
    if (!point)
        return KRGObject();
    return AddTracingCurve(new SymGLocus(algorithms_.get(), point.Get(), parameter, start, end), point);
}

KRGObject Corvane::AddEnvelope(const KRGObject& line, const SymScalar& parameter, KRReal& start, KRReal& end)
{
    if (!line)
        return KRGObject();
    return AddTracingCurve(new SymGEnvelope(algorithms_.get(), line.Get(), parameter, start, end), line);
}

KRGObject Corvane::AddCircleEnvelope(const KRGObject& circle, const SymScalar& parameter, int side, KRReal& start,
                                     KRReal& end)
{
    if (!circle || circle->type_code() != graph_type::gcircle || side == -1)
        return KRGObject();
    const int orientation = side == 0 ? 1 : -1;
    return AddTracingCurve(
        new SymGCircleEnvelope(algorithms_.get(), circle.Get(), orientation, parameter, start, end), circle);
}
