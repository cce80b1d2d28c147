#pragma once

// Doubles for the symbolic step tests: value holders that keep what the steps write, and a
// symbolic step context that hands out recognisable variables (u0, v0, s0, theta0, c0, d0,
// t0, p0/q0, ...) valued at the numbers asked for, answers lookups from tables the test
// fills, and records stale edges, distance relations and the reports of its added-variable
// store.

#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace sym_step_doubles {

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
    std::vector<Report> directions;
    int named_points = 0;
    RecordingStore store;
    int points = 0, scalars = 0, lines = 0, conics = 0, distances = 0, thetas = 0;
    bool point_on_line_mode = false;
    int points_on_lines = 0;

    void Refresh() override {}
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
    // Answers the known distance of the pair when there is one, else the variable "e".
    SymScalar CenterDistance(const gobject* a, const gobject* b, bool& found) override
    {
        SymScalar value;
        found = FindDistance(a, b, value);
        return found ? value : Variable(L"e", distance(a->point(), b->point()));
    }
    void RecordDirectionOriented(const KRGObject& a, const KRGObject& b, const SymScalar& angle) override
    {
        directions.push_back({L"direction", a.Get(), b.Get(), {angle}});
    }
    void RecordDirection(const KRGObject& a, const KRGObject& b, const SymScalar& angle) override
    {
        directions.push_back({L"plain direction", a.Get(), b.Get(), {angle}});
    }
    // Counts the calls; the point keeps its expressions.
    void IntroducePointVariables(SymPoint&, int) override { ++named_points; }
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
};

} // namespace sym_step_doubles
