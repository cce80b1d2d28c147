#pragma once

// Doubles for the symbolic step tests: value holders that keep what the steps write, and a
// symbolic step context that hands out recognisable variables (u0, v0, s0, theta0, c0, d0,
// t0, p0/q0, ...) valued at the numbers asked for, answers lookups from tables the test
// fills, and records stale edges, distance relations and the reports of its added-variable
// store.

#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymGCurveBase.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/SymbolicStepContext.h"

#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace sym_step_doubles {

// A step that offers a numbers-only pass, run as a drive runs it: its branch picked, then the
// numbers alone or the whole step; false when the step was not ready after the pick.
template <class Step>
bool DriveStep(Step& step, bool numbersOnly)
{
    step.pick_branch();
    if (!step.ready())
        return false;
    if (numbersOnly)
        step.compute_numeric();
    else
        step.compute();
    return true;
}

inline SymScalar Variable(const std::wstring& name, const KRReal& value)
{
    return SymScalar(KRName(name), value, true);
}

class HolderDouble : public SymBasicGeomObjBase
{
public:
    // 0 nothing written yet; else the graph kind written last (5 circle, 6 point, 7 line).
    int kind = 0;
    SymScalar x, y, third;
    SymLine line;
    int centre_writes = 0;

    SymPoint GetPoint() const override { return SymPoint(x, y); }
    SymLine GetLine() const override { return line; }
    SymCircle GetCircle() const override { return SymCircle(x, y, third); }
    SymScalar GetRadius() const override { return third; }
    void SetPoint(const SymVector& p) override
    {
        x = p.GetX(), y = p.GetY(), third = SymScalar(0), kind = 6;
    }
    void SetCenter(const SymVector& p) override
    {
        x = p.GetX(), y = p.GetY();
        ++centre_writes;
    }
    void SetLine(const SymLine& l) override
    {
        line = l, third = l.GetC(), kind = 7;
    }
    void SetCircle(const SymCircle& c) override
    {
        x = c.center.GetX(), y = c.center.GetY(), third = c.radius, kind = 5;
    }
    SymScalar fourth;
    void SetCurveParameter(const SymScalar& t) override { fourth = t; }
    // The holder read as a circle: centre + radius (cos t, sin t).
    SymPoint PointAtParameter(const SymScalar& t) const override
    {
        return SymPoint(x + third * cos(t), y + third * sin(t));
    }
};

// A symbolic curve part: a circle of fixed symbolic centre and radius, with a type code the
// test chooses (22 a locus, 23 an envelope, 21 a plain curve).
class CurveDouble : public SymGCurveBase
{
public:
    CurveDouble(SymScalar cx, SymScalar cy, SymScalar r, int code = 21) : x(cx), y(cy), radius(r), type_code(code) {}
    SymScalar x, y, radius;
    int type_code;
    int tangent_calls = 0;

    SymPoint PointAtParameter(const SymScalar& t) override { return SymPoint(x + radius * cos(t), y + radius * sin(t)); }
    // The tangent at the point's own coordinates (taken from the test's table), normal Q - C.
    SymLine TangentAtCurvePoint(const KRGObject& point) override
    {
        ++tangent_calls;
        const s_point q = point->point();
        const SymPoint Q(SymScalar(q.x), SymScalar(q.y));
        return SymLine(SymVector(Q.GetX() - x, Q.GetY() - y), Q);
    }
    int GetTypeCode() const override { return type_code; }
};

class EllipseDouble : public SymGBasicEllipseBase
{
public:
    explicit EllipseDouble(SymGeometryAlgorithms* algorithms) : held(algorithms) {}
    SymEllipse GetEllipse() const override { return held; }
    void SetEllipse(const SymEllipse& conic) override
    {
        held = conic;
        ++writes;
    }
    SymEllipse held;
    int writes = 0;
};

struct Report
{
    std::wstring what;
    const gobject* first;
    const gobject* second;
    std::vector<SymScalar> values;
};

class RecordingStore : public AddedVariableNotifier
{
public:
    bool accepts = true;
    std::vector<Report> reports;

    bool Accepts(const SymScalar&) override { return accepts; }
    void DirectionAdded(const KRGObject& a, const KRGObject& b, const SymScalar& angle) override
    {
        reports.push_back({L"direction", a.Get(), b.Get(), {angle}});
    }
    void RadiusAdded(const KRGObject& circle, const SymScalar& value) override
    {
        reports.push_back({L"radius", circle.Get(), nullptr, {value}});
    }
    void CoordinatesAdded(const KRGObject& object, const SymVector& value) override
    {
        reports.push_back({L"coordinates", object.Get(), nullptr, {value.GetX(), value.GetY()}});
    }
    void AnimationAdded(const KRGObject& point, const KRGObject& curve, const SymScalar& parameter) override
    {
        reports.push_back({L"animation", point.Get(), curve.Get(), {parameter}});
    }
};

class StepContextDouble : public SymbolicStepContext
{
public:
    std::map<const gobject*, SymBasicGeomObjBase*> holders;
    std::map<const gobject*, SymGBasicEllipseBase*> ellipses;
    std::map<const edge*, SymScalar> edge_values;
    std::vector<edge*> stale;
    std::vector<const gobject*> assigned;
    std::vector<const void*> conic_algorithms;
    std::map<const edge*, SymVector> edge_directions;
    std::map<const edge*, SymPoint> edge_points;
    std::map<const edge*, SymCircle> edge_circles;
    // Known distances by the pair of objects, in the order asked.
    std::map<std::pair<const gobject*, const gobject*>, SymScalar> known_distances;
    std::vector<Report> distance_relations;
    RecordingStore store;
    int points = 0, scalars = 0, lines = 0, conics = 0, distances = 0, thetas = 0;
    bool point_on_line_mode = false;
    int points_on_lines = 0;

    int refreshes = 0;
    void Refresh() override { ++refreshes; }
    void ClearAddedVariables() override {}

    SymPoint NewFreePoint(const s_point& p) override
    {
        const std::wstring n = std::to_wstring(points++);
        return SymPoint(Variable(L"u" + n, p.x), Variable(L"v" + n, p.y));
    }
    SymLine NewFreeLine(const s_line& l) override
    {
        const std::wstring n = std::to_wstring(lines++);
        return SymLine(SymVector(new SymPolarVector(SymScalar(1), Variable(L"theta" + n, vector_angle(l.normal)))),
                       Variable(L"c" + n, l.c));
    }
    SymEllipse NewFreeConic(SymGeometryAlgorithms* algorithms, const s_ellipse&) override
    {
        ++conics;
        conic_algorithms.push_back(algorithms);
        return SymEllipse(algorithms);
    }
    SymScalar IntroduceFreeScalar(const KRReal& value) override
    {
        return Variable(L"s" + std::to_wstring(scalars++), value);
    }
    SymScalar NewDistanceVariable(const KRReal& value) override
    {
        return Variable(L"d" + std::to_wstring(distances++), value);
    }
    SymScalar NewThetaVariable(const KRReal& value) override
    {
        return Variable(L"t" + std::to_wstring(thetas++), value);
    }
    bool PointOnLineMode() const override { return point_on_line_mode; }
    // The point (p0, q0), ... at p.
    SymPoint NewFreePointOnLine(SymGeometryAlgorithms*, const SymLine&, const s_point& p) override
    {
        const std::wstring n = std::to_wstring(points_on_lines++);
        return SymPoint(Variable(L"p" + n, p.x), Variable(L"q" + n, p.y));
    }

    SymBasicGeomObjBase* GetSymGeomObj(const gobject* object) override
    {
        auto found = holders.find(object);
        return found == holders.end() ? nullptr : found->second;
    }
    SymGBasicEllipseBase* GetSymEllipsePart(const gobject* object) override
    {
        auto found = ellipses.find(object);
        return found == ellipses.end() ? nullptr : found->second;
    }
    SymScalar EdgeValue(const edge& e) override
    {
        auto found = edge_values.find(&e);
        return found == edge_values.end() ? SymScalar(0) : found->second;
    }
    SymVector GetSymDirection(const edge& e) override
    {
        auto found = edge_directions.find(&e);
        return found == edge_directions.end() ? SymVector(SymScalar(0), SymScalar(0)) : found->second;
    }
    SymPoint EdgeCoordinates(const edge& e) override
    {
        auto found = edge_points.find(&e);
        return found == edge_points.end() ? SymPoint(SymScalar(0), SymScalar(0)) : found->second;
    }
    SymCircle EdgeCircle(const edge& e) override
    {
        auto found = edge_circles.find(&e);
        return found == edge_circles.end() ? SymCircle() : found->second;
    }
    // The conic the test filled in for the edge; the default conic (the unit circle) for
    // any other.
    std::map<const edge*, SymEllipse> edge_conics;
    SymEllipse EdgeConic(const edge& e) override
    {
        auto found = edge_conics.find(&e);
        return found == edge_conics.end() ? SymEllipse(nullptr) : found->second;
    }
    bool FindDistance(const gobject* a, const gobject* b, SymScalar& value) override
    {
        auto found = known_distances.find({a, b});
        if (found == known_distances.end())
            return false;
        value = found->second;
        return true;
    }
    void AddDistanceRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value) override
    {
        distance_relations.push_back({L"distance", a.Get(), b.Get(), {value}});
    }
    void AssignPointVariables(const KRGObject& point) override
    {
        assigned.push_back(point.Get());
        if (SymBasicGeomObjBase* holder = GetSymGeomObj(point.Get()))
            holder->SetCenter(NewFreePoint(point->point()));
    }
    void NoteStaleEdge(edge* e) override { stale.push_back(e); }
    AddedVariableNotifier& AddedVariableStore() override { return store; }

    // ---- Division points, congruences and curve points.
    std::map<const gobject*, SymScalar> proportions;
    std::map<const edge*, SymScalar> animation_parameters;
    std::map<const edge*, SymScalar> distance_values;
    std::map<const gobject*, SymGCurveBase*> curves;
    std::map<std::pair<const gobject*, const gobject*>, SymScalar> found_parameters;
    bool skip_locus_tangents = false;
    int phis = 0;

    SymScalar NewPhiVariable(const KRReal& value) override { return Variable(L"phi" + std::to_wstring(phis++), value); }
    SymScalar ProportionValue(const gobject& vertex) override { return proportions.at(&vertex); }
    SymScalar AnimationParameter(const edge& e) override { return animation_parameters.at(&e); }
    void SetDistanceValue(edge& e, const SymScalar& value) override { distance_values[&e] = value; }
    SymGCurveBase* GetSymCurvePart(const gobject* object) override
    {
        auto found = curves.find(object);
        return found == curves.end() ? nullptr : found->second;
    }
    bool FindAnimationParameter(const KRGObject& point, const KRGObject& curve, SymScalar& parameter) override
    {
        auto found = found_parameters.find({point.Get(), curve.Get()});
        if (found == found_parameters.end())
            return false;
        parameter = found->second;
        return true;
    }
    bool SkipsLocusTangents() const override { return skip_locus_tangents; }

    // ---- Regular polygons and curve approximations.
    // Objects made free, in order; a held one gets a new free point (u, v names).
    std::vector<const gobject*> made_free;
    // Parameters known for a point on a curve; any other pair gets a new phi variable at the
    // point's projection parameter 0.
    std::map<std::pair<const gobject*, const gobject*>, SymScalar> curve_parameters;
    void MakeObjectFree(const KRGObject& object) override
    {
        made_free.push_back(object.Get());
        if (SymBasicGeomObjBase* holder = GetSymGeomObj(object.Get()))
            holder->SetCenter(NewFreePoint(object->point()));
    }
    SymScalar CurveParameterOfPoint(const KRGObject& point, const KRGObject& curve) override
    {
        auto found = curve_parameters.find({point.Get(), curve.Get()});
        if (found != curve_parameters.end())
            return found->second;
        KRReal t(0.0);
        int status = 0;
        curve->project_point(point->point(), t, status);
        return NewPhiVariable(t);
    }

    // --- for the circ steps at two distances ---
    // Named values become h0, h1, ... (definitions kept in order), named angles phi0, ...,
    // named vectors (px0, py0), ...; free radii r0, r1, .... Distances for constructions come
    // from `centre_distances` when filled there, else from the holders' values, and are kept
    // unnamed. Direction records and inferences are kept in `directions`.
    std::vector<SymScalar> named_distances;
    std::vector<SymScalar> named_angles;
    std::vector<SymVector> named_vectors;
    std::map<std::pair<const gobject*, const gobject*>, SymScalar> centre_distances;
    std::vector<Report> directions;
    int radii = 0;

    SymScalar IntroduceDistanceVariable(const SymScalar& value, int) override
    {
        if (value.IsZero() || value.IsOne())
            return value;
        named_distances.push_back(value);
        return Variable(L"h" + std::to_wstring(named_distances.size() - 1), value.CachedValue());
    }
    SymScalar IntroduceAngleVariable(const SymScalar& value, int) override
    {
        if (value.IsZero() || value.IsOne())
            return value;
        named_angles.push_back(value);
        return Variable(L"phi" + std::to_wstring(named_angles.size() - 1), value.CachedValue());
    }
    void IntroduceVectorVariables(SymVector& vector, int) override
    {
        const std::wstring n = std::to_wstring(named_vectors.size());
        named_vectors.push_back(vector);
        vector.SetCartesian(Variable(L"px" + n, vector.GetX().CachedValue()),
                            Variable(L"py" + n, vector.GetY().CachedValue()));
    }
    SymScalar NewRadiusVariable(const KRReal& value) override
    {
        return Variable(L"r" + std::to_wstring(radii++), value);
    }
    // A distance in `known_distances` is found in either order; else `centre_distances`, or
    // the holders' values unnamed.
    SymScalar DistanceBetween(const gobject* a, const gobject* b, bool& found) override
    {
        for (const auto& key : {std::make_pair(a, b), std::make_pair(b, a)})
        {
            auto known = known_distances.find(key);
            if (known != known_distances.end())
                return found = true, known->second;
        }
        found = false;
        auto known = centre_distances.find({a, b});
        if (known != centre_distances.end())
            return found = true, known->second;
        return (GetSymGeomObj(b)->GetPoint() - GetSymGeomObj(a)->GetPoint()).Length();
    }
    SymScalar DistanceToLine(const gobject* a, const gobject* line, bool& found) override
    {
        found = false;
        auto known = centre_distances.find({a, line});
        if (known != centre_distances.end())
            return found = true, known->second;
        const SymLine l = GetSymGeomObj(line)->GetLine();
        const SymPoint p = GetSymGeomObj(a)->GetPoint();
        return (l.GetA() * p.GetX() + l.GetB() * p.GetY() + l.GetC()) / l.GetNormal().Length();
    }
    // Turned by pi (an added "pi" variable) when it points away from the numeric direction.
    SymScalar OrientAngle(const SymScalar& angle, const gobject* from, const gobject* to) override
    {
        const KRReal v = angle.CachedValue();
        const s_vector w = to->point() - from->point();
        if (!(cos(v) * w.x + sin(v) * w.y < KRReal(0.0)))
            return angle;
        const SymScalar pi = Variable(L"pi", std::numbers::pi);
        return v > KRReal(std::numbers::pi) ? angle - pi : angle + pi;
    }
    void RecordDirection(const KRGObject& p, const KRGObject& q, const SymScalar& angle) override
    {
        directions.push_back({L"record", p.Get(), q.Get(), {angle}});
    }
    void InferDirection(const KRGObject& p, const KRGObject& q) override
    {
        directions.push_back({L"infer", p.Get(), q.Get(), {}});
    }
    void InferCongruenceDirections(const KRGObject& congruence) override
    {
        directions.push_back({L"congruence", congruence.Get(), nullptr, {}});
    }
    void InferTangentDirections(const KRGObject& p, const KRGObject& circle, const KRGObject& line) override
    {
        directions.push_back({L"tangent", p.Get(), circle.Get(), {}});
        (void)line;
    }

    // --- the circ from three distances and the line at two distances ---
    // Known directions, coordinates and lines through two objects, by the objects in the
    // order asked; every lookup is logged in `lookups` ("A" direction, "C" coordinates, "L"
    // line through).
    std::map<std::pair<const gobject*, const gobject*>, SymScalar> known_directions;
    std::map<const gobject*, SymVector> known_coordinates;
    std::map<std::pair<const gobject*, const gobject*>, SymLine> lines_through;
    std::vector<Report> lookups;

    bool FindDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle) override
    {
        lookups.push_back({L"A", p.Get(), q.Get(), {}});
        auto found = known_directions.find({p.Get(), q.Get()});
        if (found == known_directions.end())
            return false;
        angle = found->second;
        return true;
    }
    bool FindCoordinates(const gobject* object, SymVector& coordinates) const override
    {
        auto found = known_coordinates.find(object);
        if (found == known_coordinates.end())
            return false;
        coordinates = found->second;
        return true;
    }
    bool FindLineThrough(const gobject* a, const gobject* b, SymLine& line) const override
    {
        auto found = lines_through.find({a, b});
        if (found == lines_through.end())
            return false;
        line = found->second;
        return true;
    }

    // --- the conic tangency steps ---
    // Intersection records (a, b, result) in the order made, each holding its objects; new
    // point and line objects are plain graph objects at the value's cached number, with a
    // holder of their own.
    struct Intersection
    {
        KRGObject a, b, result;
    };
    std::vector<Intersection> intersections;
    std::vector<std::unique_ptr<HolderDouble>> made_holders;

    void AddIntersectionRelation(const KRGObject& a, const KRGObject& b, const KRGObject& result) override
    {
        intersections.push_back({a, b, result});
    }
    gobject* FindIntersectionResult(const gobject* a, const gobject* b) const override
    {
        for (const Intersection& r : intersections)
            if ((r.a.Get() == a && r.b.Get() == b) || (r.a.Get() == b && r.b.Get() == a))
                return r.result.Get();
        return nullptr;
    }
    void ReplaceInIntersections(const gobject* old, gobject* replacement) override
    {
        for (Intersection& r : intersections)
            for (KRGObject* end : {&r.a, &r.b, &r.result})
                if (end->Get() == old)
                    *end = KRGObject(replacement);
    }
    KRGObject NewPointObject(SymGeometryAlgorithms*, const SymPoint& p) override
    {
        KRGObject object(new gpoint(p.GetNumeric()));
        HoldMade(object).SetPoint(p);
        return object;
    }
    KRGObject NewLineObject(SymGeometryAlgorithms*, const SymLine& l) override
    {
        KRGObject object(new gline(l.GetNumericValue()));
        HoldMade(object).SetLine(l);
        return object;
    }

private:
    HolderDouble& HoldMade(const KRGObject& object)
    {
        made_holders.push_back(std::make_unique<HolderDouble>());
        holders[object.Get()] = made_holders.back().get();
        return *made_holders.back();
    }
};

// A step context and an algorithms object over it, with holders for the objects a test
// registers.
struct SymFigure
{
    StepContextDouble context;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<std::unique_ptr<HolderDouble>> holders;

    HolderDouble& Hold(const KRGObject& object)
    {
        holders.push_back(std::make_unique<HolderDouble>());
        context.holders[object.Get()] = holders.back().get();
        return *holders.back();
    }
    HolderDouble& HoldCirc(const KRGObject& object, const SymScalar& radius)
    {
        HolderDouble& holder = Hold(object);
        holder.third = radius;
        return holder;
    }
    // A holder at the point's symbolic position (X, Y), valued where the point is.
    HolderDouble& HoldPoint(const KRGObject& object, const std::wstring& xName, const std::wstring& yName)
    {
        HolderDouble& holder = Hold(object);
        holder.SetPoint(SymPoint(Variable(xName, object->point().x), Variable(yName, object->point().y)));
        return holder;
    }
};

} // namespace sym_step_doubles
