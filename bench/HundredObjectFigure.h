#pragma once

// The figure of 100 objects (40 points, 30 segments, 30 circles given by centre and rim
// point) held by distance, angle and incidence constraints, as the solver and facade
// benchmarks build it, and its twin for the reference constraint solver library. The circle
// through its rim point about its centre point has no step of the program's yet; a stand-in
// here computes it (centre, then radius to the rim).

#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/Construction.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphObject.h"

// The library's header uses memset without including its header.
#include <cstring>
#include <slvs.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The figure's shape, shared by the engine's figures and the reference library's.
namespace shape {

constexpr int Points = 40;
constexpr int Segments = 30;
constexpr int Circles = 30;
constexpr int Distances = 20;
constexpr double DistanceValue = 2.0;
constexpr int Incidences = 10;

inline s_point Start(int k)
{
    return s_point(k % 8 * 3.0, k / 8 * 2.0 + (k % 3) * 0.25);
}
inline int CircleCentre(int k)
{
    return k + 2;
}
inline int CircleRim(int k)
{
    return (k * 7 + 5) % Points;
}
// Angles join segment k and k + 1 for these k.
inline bool AngleAt(int k)
{
    return k % 3 == 0 && k + 3 < Segments;
}
// Point 30 + k lies on segment 3k.
inline int IncidentSegment(int k)
{
    return 3 * k;
}

} // namespace shape

// What the reference library's figures share: a workplane in group 1 (parameters 1 to 7,
// entities 101, 102 and 200), points in the plane, and the system over the arrays.
struct ReferenceSystem
{
    std::vector<Slvs_Param> params;
    std::vector<Slvs_Entity> entities;
    std::vector<Slvs_Constraint> constraints;
    std::vector<Slvs_hConstraint> failed;
    Slvs_System system{};
    // The first parameter of point k.
    std::vector<Slvs_hParam> point_param;
    Slvs_hParam next_param = 1;
    Slvs_hConstraint next_constraint = 1;

    static constexpr Slvs_hEntity Workplane = 200;
    static constexpr Slvs_hEntity Normal = 102;

    ReferenceSystem()
    {
        const Slvs_hParam ox = Param(1, 0), oy = Param(1, 0), oz = Param(1, 0);
        entities.push_back(Slvs_MakePoint3d(101, 1, ox, oy, oz));
        double qw, qx, qy, qz;
        Slvs_MakeQuaternion(1, 0, 0, 0, 1, 0, &qw, &qx, &qy, &qz);
        const Slvs_hParam nw = Param(1, qw), nx = Param(1, qx), ny = Param(1, qy), nz = Param(1, qz);
        entities.push_back(Slvs_MakeNormal3d(Normal, 1, nw, nx, ny, nz));
        entities.push_back(Slvs_MakeWorkplane(Workplane, 1, 101, Normal));
    }

    Slvs_hParam Param(Slvs_hGroup group, double value)
    {
        params.push_back(Slvs_MakeParam(next_param, group, value));
        return next_param++;
    }
    // Point k (entity PointEntity(k)) at p; points are added in order of k.
    void AddPoint(int k, Slvs_hGroup group, const s_point& p)
    {
        const Slvs_hParam u = Param(group, p.x.value);
        Param(group, p.y.value);
        point_param.push_back(u);
        entities.push_back(Slvs_MakePoint2d(PointEntity(k), group, Workplane, u, u + 1));
    }
    void AddConstraint(int type, double value, Slvs_hEntity pa, Slvs_hEntity pb, Slvs_hEntity ea, Slvs_hEntity eb)
    {
        constraints.push_back(Slvs_MakeConstraint(next_constraint++, 2, type, Workplane, value, pa, pb, ea, eb));
    }
    // Points the system at the arrays, once they are complete.
    void Hook()
    {
        failed.resize(constraints.size());
        system.param = params.data();
        system.params = static_cast<int>(params.size());
        system.entity = entities.data();
        system.entities = static_cast<int>(entities.size());
        system.constraint = constraints.data();
        system.constraints = static_cast<int>(constraints.size());
        system.failed = failed.data();
        system.faileds = static_cast<int>(failed.size());
        system.calculateFaileds = 0;
    }

    static Slvs_hEntity PointEntity(int k) { return static_cast<Slvs_hEntity>(1000 + k); }

    Slvs_Param& X(int k) { return params[point_param[k] - 1]; }
    Slvs_Param& Y(int k) { return params[point_param[k]]; }

    // Moves the held point and solves group 2; answers whether the library reports success.
    bool SolveWith(int held, const s_point& p)
    {
        X(held).val = p.x.value;
        Y(held).val = p.y.value;
        Slvs_Solve(&system, 2);
        return system.result == SLVS_RESULT_OKAY;
    }
};

// Stand-in for the circle concentric with its centre point and through its rim point.
class ConcentricThroughRimStep : public construction
{
public:
    ConcentricThroughRimStep(gobject* target, edge* concentric, edge* rim)
        : target_(target), concentric_(concentric), rim_(rim)
    {
    }
    int ready() const override
    {
        return has_valid_value(Centre()) && has_valid_value(Rim()) && has_valid_value(rim_.Get());
    }
    void compute() override
    {
        auto* circle = dynamic_cast<gbasic_geomobj*>(target_.Get());
        const gobject* centre = Centre();
        const gobject* rim = Rim();
        if (!circle || !centre || !rim || !is_incidence(*static_cast<const edge*>(rim_.Get())))
        {
            invalidate();
            return;
        }
        const s_point c = centre->point();
        was_solved = solved;
        solved = true;
        circle->set_circle(s_circle(c, distance(c, rim->point())));
    }
    void invalidate() override
    {
        clear_valid_value(target_.Get());
        construction::invalidate();
    }
    void mark_target() override { target_->set_dof(0); }
    KRGObject target() const override { return target_; }

private:
    const gobject* Centre() const { return static_cast<const edge*>(concentric_.Get())->other_end(target_.Get()); }
    const gobject* Rim() const { return static_cast<const edge*>(rim_.Get())->other_end(target_.Get()); }

    KRGObject target_;
    KRGObject concentric_;
    KRGObject rim_;
};

class RealStepsFactory : public construction_step_factory
{
public:
    construction* make_c_concentric_d(gobject* target, edge* concentric, edge* distance) override
    {
        return new ConcentricThroughRimStep(target, concentric, distance);
    }
};

namespace hundred {

// A small circle about the point's starting position, one turn in 200 frames.
inline s_point Dragged(const s_point& start, long frame)
{
    const double t = 0.0314159 * static_cast<double>(frame);
    return s_point(start.x.value + 0.2 * std::cos(t) - 0.2, start.y.value + 0.2 * std::sin(t));
}

// The hundred-object figure for the reference library, started from a solved figure: the
// moved point in group 1 (held), everything else in group 2 (solved). Angles are the ones
// the solved figure shows, in degrees, so that the start satisfies every constraint.
struct HundredObjectReference : ReferenceSystem
{
    int dragged = 0;
    s_point start;

    // Objects: the figure's lists points, segments and circles, of pointers or handles to its
    // graph objects; dragged is the index of the moved point, at `from` before the frames.
    template <class Objects>
    HundredObjectReference(const Objects& objects, int draggedPoint, const s_point& from)
        : dragged(draggedPoint), start(from)
    {
        for (int k = 0; k < shape::Points; ++k)
            AddPoint(k, k == dragged ? 1 : 2, objects.points[k]->point());
        for (int k = 0; k < shape::Segments; ++k)
            entities.push_back(
                Slvs_MakeLineSegment(SegmentEntity(k), 2, Workplane, PointEntity(k), PointEntity(k + 1)));
        for (int k = 0; k < shape::Circles; ++k)
        {
            const Slvs_hParam r = Param(2, objects.circles[k]->radius().value);
            entities.push_back(Slvs_MakeDistance(RadiusEntity(k), 2, Workplane, r));
            entities.push_back(Slvs_MakeCircle(CircleEntity(k), 2, Workplane, PointEntity(shape::CircleCentre(k)),
                                               Normal, RadiusEntity(k)));
        }
        for (int k = 0; k < shape::Circles; ++k)
            AddConstraint(SLVS_C_PT_ON_CIRCLE, 0, PointEntity(shape::CircleRim(k)), 0, CircleEntity(k), 0);
        for (int k = 0; k < shape::Distances; ++k)
            AddConstraint(SLVS_C_PT_PT_DISTANCE, shape::DistanceValue, PointEntity(2 * k), PointEntity(2 * k + 1), 0,
                          0);
        for (int k = 0; k < shape::Segments; ++k)
            if (shape::AngleAt(k))
                AddConstraint(SLVS_C_ANGLE, AngleDegrees(objects, k), 0, 0, SegmentEntity(k), SegmentEntity(k + 1));
        for (int k = 0; k < shape::Incidences; ++k)
            AddConstraint(SLVS_C_PT_ON_LINE, 0, PointEntity(30 + k), 0, SegmentEntity(shape::IncidentSegment(k)), 0);
        Hook();
    }

    static Slvs_hEntity SegmentEntity(int k) { return static_cast<Slvs_hEntity>(2000 + k); }
    static Slvs_hEntity RadiusEntity(int k) { return static_cast<Slvs_hEntity>(3000 + k); }
    static Slvs_hEntity CircleEntity(int k) { return static_cast<Slvs_hEntity>(4000 + k); }

    // The angle between the two segments' directions as the solved figure has it.
    template <class Objects>
    static double AngleDegrees(const Objects& objects, int k)
    {
        const s_vector a = objects.segments[k]->direction(), b = objects.segments[k + 1]->direction();
        const double cosine = dot_product(a, b).value / (a.length().value * b.length().value);
        return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / 3.141592653589793;
    }

    bool Frame(long frame) { return SolveWith(dragged, Dragged(start, frame)); }
};

} // namespace hundred
