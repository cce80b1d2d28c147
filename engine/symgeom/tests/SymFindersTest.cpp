#include "engine/constructions/CurvePointSteps.h"
#include "engine/constructions/ImageSteps.h"
#include "engine/constructions/LineSteps.h"
#include "engine/constructions/SymCentralConicSteps.h"
#include "engine/constructions/SymCircTwoDistances.h"
#include "engine/constructions/SymCircsOnConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveTangent.h"
#include "engine/symgeom/SymFinders.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/CountingAllocations.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace file_SymFindersTest {

// Every allocation of this test program is counted, so that a finder asked without creating
// can be shown to allocate nothing.
using counting_allocations::allocations;

namespace
{

using namespace engine_category;

// An edge of any construction category, type code and freedom, between two objects.
class CategoryEdge : public edge
{
public:
    CategoryEdge(gobject* first, gobject* second, int category, int typeCode, int dofCount)
        : edge(first, second), category_(category), type_(typeCode)
    {
        set_dof(dofCount);
    }
    int type_code() const override { return type_; }
    int ce_type() const override { return category_; }

private:
    int category_;
    int type_;
};

// A circle twin as the circle Parts build it, with the shared circ finder.
class TestCircle : public gbasic_circle, public SymGCirc
{
public:
    TestCircle(SymGeometryAlgorithms* algorithms, bool fixedRadius) : gbasic_circle(s_circle()), SymGCirc(algorithms)
    {
        set_view_flag(view_flag::FixedRadius, fixedRadius);
    }
    bool find_construction(construction*& step, bool create) override
    {
        return FindSymCircConstruction(*this, Algorithms(), step, create);
    }
};

// A central conic twin with the conic finder; its symbolic kind is given.
class TestConic : public gcentral_conic, public SymGeomObj
{
public:
    TestConic(SymGeometryAlgorithms* algorithms, gobject* f1, gobject* f2, gobject* p, int kind)
        : gcentral_conic(f1, f2, p, kind), SymGeomObj(algorithms), symbolic_kind(kind)
    {
    }
    TestConic(SymGeometryAlgorithms* algorithms, gobject* focus, gobject* vertexPoint)
        : gcentral_conic(focus, vertexPoint), SymGeomObj(algorithms), symbolic_kind(kind_parabola)
    {
    }
    bool find_construction(construction*& step, bool create) override
    {
        return FindSymCentralConicConstruction(*this, Algorithms(), symbolic_kind, step, create);
    }
    int symbolic_kind;
};

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : type.name();
}

struct Finders : ::testing::Test
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    constraint_engine engine;

    template <class T> T* Add(T* object)
    {
        engine.add(object);
        return object;
    }
    SymGPoint* Point(double x = 0, double y = 0, std::uint16_t anchors = 0)
    {
        auto* p = Add(new SymGPoint(&algorithms, SymPoint(SymScalar(x), SymScalar(y))));
        p->anchor_flags = anchors;
        return p;
    }
    TestCircle* Circle(bool fixedRadius = true) { return Add(new TestCircle(&algorithms, fixedRadius)); }
    SymGLine* Line() { return Add(new SymGLine(&algorithms, SymLine(SymScalar(1), SymScalar(0), SymScalar(0)))); }
    gellipse* Ellipse() { return Add(new gellipse()); }
    edge* Edge(gobject* first, gobject* second, int category, int typeCode = graph_type::gdistance, int dofCount = 1)
    {
        return Add(new CategoryEdge(first, second, category, typeCode, dofCount));
    }
    // The pair of image edges under a translation; answers the edge at the image.
    edge* ImageOf(gobject* source, gobject* image)
    {
        auto* t = Add(new gtranslation(s_vector(1, 0)));
        engine.add_image_edges(t, source, image, 2);
        return image->edge_of_type_to(t, graph_type::gimage);
    }

    // The count the planner would see: the open edges' freedom, plus 2 when pinned.
    static void Settle(gobject* v)
    {
        int count = (v->anchor_flags & (anchor_flag::Fixed | anchor_flag::Anchored)) ? anchor_flag::PinnedDof : 0;
        for (edge* e = v->first_open_edge(); e; e = v->next_open_edge())
            count += e->dof();
        v->constraint_count = count;
    }
    static void Planned(edge* e) { e->set_plan_flag(plan_flag::Known, true); }

    // The step class the finder makes ("" for none). Asked first without creating: the same
    // answer, no step and no allocation.
    static std::string StepOf(gobject* v, std::unique_ptr<construction>* keep = nullptr)
    {
        Settle(v);
        construction* probe = reinterpret_cast<construction*>(&probe);
        const long before = allocations.load();
        const bool answer = v->find_construction(probe, false);
        EXPECT_EQ(allocations.load(), before);
        EXPECT_EQ(probe, nullptr);
        construction* step = nullptr;
        EXPECT_EQ(v->find_construction(step, true), answer);
        EXPECT_EQ(answer, step != nullptr);
        if (!step)
            return "";
        EXPECT_EQ(step->target().Get(), v);
        std::string name = Demangled(typeid(*step));
        if (keep)
            keep->reset(step);
        else
            delete step;
        return name;
    }
};

struct Case
{
    const char* name;
    std::function<gobject*(Finders&)> build;
    const char* step;
};

void RunCases(Finders& f, const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gobject* v = c.build(f);
        EXPECT_EQ(Finders::StepOf(v), c.step);
    }
}

TEST_F(Finders, PointsAndCirclesByTheirOpenEdges)
{
    using F = Finders;
    const std::uint16_t fixedHeld = anchor_flag::Fixed | anchor_flag::Anchored;
    RunCases(*this,
             {
                 {"free point", [](F& f) { return f.Point(); }, "SymNullPointConstruction"},
                 {"fixed and held", [&](F& f) { return f.Point(0, 0, fixedHeld); }, "SymNullPointConstruction"},
                 {"fixed only", [](F& f) { return f.Point(0, 0, anchor_flag::Fixed); }, "null_construction"},
                 {"fixed radius, two distances",
                  [](F& f)
                  {
                      auto* c = f.Circle(true);
                      f.Edge(c, f.Point(0, 0), Distance);
                      f.Edge(c, f.Point(5, 0), Distance);
                      return c;
                  },
                  "SymConstructCDD"},
                 {"free radius, two distances",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, f.Point(0, 0), Distance);
                      f.Edge(c, f.Point(5, 0), Distance);
                      return c;
                  },
                  "SymConstructCDDFreeRadius"},
                 {"two distances from concentric points",
                  [](F& f)
                  {
                      auto* c = f.Circle(true);
                      auto* p = f.Point();
                      auto* q = f.Point(1, 0);
                      f.Add(new gconcentric(p, q));
                      f.Edge(c, p, Distance);
                      f.Edge(c, q, Distance);
                      return c;
                  },
                  ""},
                 {"distance and radius",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, f.Point(), Distance);
                      f.Edge(c, nullptr, Radius, graph_type::gradius);
                      return c;
                  },
                  "SymConstructCDRadius"},
                 {"on a curve",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Add(new gon_curve(p, f.Ellipse()));
                      return p;
                  },
                  "SymConstructPOnCurve"},
                 {"on-curve edge to a point",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Add(new gon_curve(f.Point(), c));
                      return c;
                  },
                  "SymConstructCD"},
                 {"animated circle",
                  [](F& f)
                  {
                      auto* c = f.Circle();
                      f.Edge(c, f.Ellipse(), Animation);
                      return static_cast<gobject*>(c);
                  },
                  ""},
                 {"animated point",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Ellipse(), Animation);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructPAnimation"},
                 {"conic axis end",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Ellipse(), ConicAxis);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructCEllipseSpecialPoint"},
                 {"touching a conic",
                  [](F& f)
                  {
                      auto* c = f.Circle();
                      f.Edge(c, f.Ellipse(), EllipseTangency);
                      return static_cast<gobject*>(c);
                  },
                  "SymConstructCTouchesEllipse"},
                 {"radius alone",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, nullptr, Radius);
                      return static_cast<gobject*>(c);
                  },
                  "SymConstructCRadius"},
                 {"conic focus",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Ellipse(), ConicFocus, 60, 2);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructCConicFocus"},
                 {"conic focus and more",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Ellipse(), ConicFocus, 60, 1);
                      f.Edge(p, f.Point(), Coordinates, 82, 1);
                      return p;
                  },
                  ""},
                 {"coordinates",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, nullptr, Coordinates, 82, 2);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructCCoordinates"},
                 {"on a line, touching a conic",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Line(), Distance, graph_type::gincidence);
                      f.Add(new gon_curve(p, f.Ellipse()));
                      return p;
                  },
                  "SymConstructCTouchesEllipseOnLine"},
                 {"on a circle and a conic",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Circle(), Distance, graph_type::gincidence);
                      f.Add(new gon_curve(p, f.Ellipse()));
                      return p;
                  },
                  ""},
                 {"incident and animated along the same curve",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      auto* curve = f.Ellipse();
                      f.Edge(p, curve, Distance, graph_type::gincidence);
                      f.Edge(p, curve, Animation, graph_type::ganimation);
                      return p;
                  },
                  "SymConstructPAnimation"},
                 {"vector difference",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(f.Point(), p, VectorDifference, 70, 2);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructPVectorDifference"},
                 {"dependent end",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(f.Point(), p, Dependency, 68, 2);
                      return static_cast<gobject*>(p);
                  },
                  "null_construction"},
                 {"driving end",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Point(), Dependency, 68, 2);
                      return static_cast<gobject*>(p);
                  },
                  ""},
                 {"image",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.ImageOf(f.Point(), p);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructTransformationImage"},
                 {"concentric",
                  [](F& f)
                  {
                      auto* c = f.Circle();
                      f.Edge(f.Point(), c, Concentric, 55, 2);
                      return static_cast<gobject*>(c);
                  },
                  "SymConstructCConcentric"},
                 {"conic centre",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Ellipse(), ConicCentre, 0, 2);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructCEllipseSpecialPoint"},
                 {"n-gon centre",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Point(), NgonCenter, 78, 2);
                      return static_cast<gobject*>(p);
                  },
                  "null_construction"},
                 {"n-gon corner",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      f.Edge(p, f.Point(), NgonPoint, 79, 2);
                      return static_cast<gobject*>(p);
                  },
                  "SymConstructCNgonSpecialPoint"},
                 {"equation, free radius",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, nullptr, Equation, 84, 3);
                      return static_cast<gobject*>(c);
                  },
                  "SymConstructCEquation"},
                 {"equation, fixed radius",
                  [](F& f)
                  {
                      auto* c = f.Circle(true);
                      f.Edge(c, nullptr, Equation, 84, 3);
                      return static_cast<gobject*>(c);
                  },
                  ""},
                 {"definition",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, nullptr, ObjectDefinition, 0, 3);
                      return static_cast<gobject*>(c);
                  },
                  "construct_ob_definition"},
                 {"concentric at a distance",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(f.Point(), c, Concentric, 55, 2);
                      f.Edge(c, f.Point(), Distance);
                      return c;
                  },
                  "SymConstructCConcentricD"},
                 {"concentric at a distance from the centre",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      auto* centre = f.Point();
                      f.Edge(centre, c, Concentric, 55, 2);
                      f.Edge(c, centre, Distance);
                      return c;
                  },
                  ""},
                 {"concentric with a radius",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(f.Point(), c, Concentric, 55, 2);
                      f.Edge(c, nullptr, Radius);
                      return c;
                  },
                  "SymConstructCConcentricRadius"},
                 {"three distances",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      for (int k = 0; k < 3; ++k)
                          f.Edge(c, f.Point(k, k * k), Distance);
                      return c;
                  },
                  "SymConstructCDDD"},
                 {"two distances and a radius",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, f.Point(0, 0), Distance);
                      f.Edge(c, f.Point(1, 0), Distance);
                      f.Edge(c, nullptr, Radius);
                      return c;
                  },
                  "SymConstructCDDRadius"},
                 {"three distances, pinned",
                  [](F& f)
                  {
                      auto* p = f.Point(0, 0, anchor_flag::Fixed);
                      f.Edge(p, f.Point(1, 0), Distance);
                      return p;
                  },
                  ""},
                 {"on an n-gon's side and its corner",
                  [](F& f)
                  {
                      auto* p = f.Point();
                      auto* side = f.Line();
                      auto* ngon = f.Point(3, 3);
                      f.Edge(side, ngon, Dependency, 68, 0);
                      f.Edge(p, side, Distance, graph_type::gincidence);
                      f.Edge(p, ngon, NgonPoint, 79, 2);
                      return p;
                  },
                  "SymConstructCNgonSpecialPoint"},
                 {"count 4",
                  [](F& f)
                  {
                      auto* c = f.Circle(false);
                      f.Edge(c, nullptr, Equation, 84, 4);
                      return static_cast<gobject*>(c);
                  },
                  ""},
             });
}

TEST_F(Finders, LinesSegmentsAndVectorsByTheirOpenEdges)
{
    using F = Finders;
    RunCases(*this,
             {
                 {"free line", [](F& f) { return f.Line(); }, "SymNullLineConstruction"},
                 {"pinned line",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      l->anchor_flags = anchor_flag::Anchored;
                      return static_cast<gobject*>(l);
                  },
                  "SymNullLineConstruction"},
                 {"tangent to a conic",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Ellipse(), EllipseTangency);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructLTangentEllipse"},
                 {"distance",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Point(), Distance);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructLD"},
                 {"angle",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Line(), Angle, graph_type::gangle);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructLA"},
                 {"direction",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, nullptr, Direction, graph_type::gdirection);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructLDir"},
                 {"equation",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, nullptr, Equation, 83, 2);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructLEquation"},
                 {"distance of two freedoms",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Line(), Distance, graph_type::gdistance, 2);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructLParallelD"},
                 {"two distances",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Point(), Distance);
                      f.Edge(l, f.Point(1, 1), Distance);
                      return l;
                  },
                  "SymConstructLDD"},
                 {"segment between its ends",
                  [](F& f) { return f.Add(new SymGSegment(&f.algorithms, f.Point(0, 0), f.Point(1, 2))); },
                  "SymConstructLDD"},
                 {"vector between its ends",
                  [](F& f) { return f.Add(new SymGVector(&f.algorithms, f.Point(0, 0), f.Point(1, 2))); },
                  "SymConstructLDD"},
                 {"distance and direction",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Point(), Distance);
                      f.Edge(l, nullptr, Direction, graph_type::gdirection);
                      return l;
                  },
                  "SymConstructLDirD"},
                 {"dependent line",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(f.Point(), l, Dependency, 68, 2);
                      return static_cast<gobject*>(l);
                  },
                  "null_construction"},
                 {"image",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.ImageOf(f.Line(), l);
                      return static_cast<gobject*>(l);
                  },
                  "SymConstructTransformationImage"},
                 {"definition",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, nullptr, ObjectDefinition, 0, 2);
                      return static_cast<gobject*>(l);
                  },
                  "construct_ob_definition"},
                 {"tangent through a point",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Ellipse(), EllipseTangency);
                      f.Edge(f.Point(), l, Distance, graph_type::gincidence);
                      return l;
                  },
                  "SymConstructLTangentEllipseTP"},
                 {"tangent at an angle",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Ellipse(), EllipseTangency);
                      f.Edge(l, f.Line(), Angle, graph_type::gangle);
                      return l;
                  },
                  "SymConstructLTangentEllipseAngle"},
                 {"tangent in a direction",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Ellipse(), EllipseTangency);
                      f.Edge(l, nullptr, Direction, graph_type::gdirection);
                      return l;
                  },
                  "SymConstructLTangentEllipseDirection"},
                 {"tangent at a distance",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, f.Ellipse(), EllipseTangency);
                      f.Edge(l, f.Point(), Distance);
                      return l;
                  },
                  ""},
                 {"three freedoms",
                  [](F& f)
                  {
                      auto* l = f.Line();
                      f.Edge(l, nullptr, Equation, 83, 3);
                      return static_cast<gobject*>(l);
                  },
                  ""},
             });
}

// The angle edge goes to the step before the distance edge, as the numeric step takes them.
TEST_F(Finders, ALineAtAnAngleAndADistanceTakesTheAngleFirst)
{
    auto* l = Line();
    edge* distance = Edge(l, Point(), Distance);
    edge* angle = Edge(l, Line(), Angle, graph_type::gangle);
    std::unique_ptr<construction> step;
    ASSERT_EQ(StepOf(l, &step), "SymConstructLAD");
    auto* lad = dynamic_cast<construct_l_a_d*>(step.get());
    ASSERT_NE(lad, nullptr);
    EXPECT_EQ(lad->angle_edge.Get(), angle);
    EXPECT_EQ(lad->distance_edge.Get(), distance);
}

TEST_F(Finders, ATwinWithoutAlgorithmsPlansAsItsGraphClass)
{
    auto* p = Point();
    p->SetAlgorithms(nullptr);
    EXPECT_EQ(StepOf(p), "null_construction");
}

// The conic of two foci and a point, its defining edges planned except those the case keeps.
struct ConicFinders : Finders
{
    TestConic* Conic(int kind = kind_ellipse)
    {
        auto* k = Add(new TestConic(&algorithms, Point(-1, 0), Point(1, 0), Point(0, 2), kind));
        for (edge* e = k->first_edge(); e; e = k->next_edge())
            Planned(e);
        return k;
    }
    edge* OnCurve(gobject* conic) { return Add(new gon_curve(Point(3, 3), conic)); }
    edge* Focus(gobject* conic) { return Add(new gconic_focus(conic, Point(4, 4), 0)); }
};

TEST_F(ConicFinders, CentralConicsByTheirOpenEdges)
{
    using F = Finders;
    auto conic = [](F& f, int kind = kind_ellipse) { return static_cast<ConicFinders&>(f).Conic(kind); };
    auto onCurve = [](F& f, gobject* k, int n)
    {
        for (int i = 0; i < n; ++i)
            static_cast<ConicFinders&>(f).OnCurve(k);
    };
    auto focus = [](F& f, gobject* k) { return static_cast<ConicFinders&>(f).Focus(k); };
    RunCases(*this,
             {
                 {"free", [=](F& f) { return conic(f); }, "SymNullConicConstruction"},
                 {"axis end",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      f.Edge(k, f.Point(), ConicAxis);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructEllipseAx"},
                 {"one point",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 1);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurve"},
                 {"fixed, one point",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 1);
                      k->anchor_flags = anchor_flag::Fixed;
                      return static_cast<gobject*>(k);
                  },
                  ""},
                 {"image, then one point",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      f.ImageOf(conic(f), k);
                      onCurve(f, k, 1);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurve"},
                 {"pinned",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      k->anchor_flags = anchor_flag::Anchored;
                      return static_cast<gobject*>(k);
                  },
                  "null_construction"},
                 {"centre",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      f.Edge(k, f.Point(), ConicCentre, 0, 2);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructEllipseC"},
                 {"one focus",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      focus(f, k);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicFocus"},
                 {"two points",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 2);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurve2"},
                 {"dependent",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      f.Edge(f.Point(), k, Dependency, 68, 2);
                      return static_cast<gobject*>(k);
                  },
                  "null_construction"},
                 {"three points",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 3);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurve3"},
                 {"a point and a focus",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 1);
                      focus(f, k);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurveFocus"},
                 {"four points",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 4);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurve4"},
                 {"two foci",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      focus(f, k);
                      focus(f, k);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicFocusFocus"},
                 {"by its own definition",
                  [](F& f)
                  {
                      auto* k = f.Add(
                          new TestConic(&f.algorithms, f.Point(-1, 0), f.Point(1, 0), f.Point(0, 2), kind_ellipse));
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurveFocusFocus"},
                 {"by its own definition, symbolically a parabola",
                  [](F& f)
                  {
                      auto* k = f.Add(
                          new TestConic(&f.algorithms, f.Point(-1, 0), f.Point(1, 0), f.Point(0, 2), kind_ellipse));
                      k->symbolic_kind = kind_parabola;
                      return static_cast<gobject*>(k);
                  },
                  ""},
                 {"equation",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      f.Edge(k, nullptr, Equation, 85, 5);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructConicEquation"},
                 {"five points",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 5);
                      return static_cast<gobject*>(k);
                  },
                  "SymConstructCentralConicOncurve5"},
                 {"six freedoms",
                  [=](F& f)
                  {
                      auto* k = conic(f);
                      onCurve(f, k, 6);
                      return static_cast<gobject*>(k);
                  },
                  ""},
             });
}

// An image conic after its skipped image edge: a second image edge alone builds it, one
// with further edges after it does not.
TEST_F(ConicFinders, ASecondImageEdgeBuildsTheConicOnlyWhenItIsTheLastOpenEdge)
{
    auto* k = Conic();
    ImageOf(Conic(), k);
    auto* t = Add(new gtranslation(s_vector(0, 1)));
    engine.add_image_edges(t, Point(), k, 2);
    EXPECT_EQ(StepOf(k), "SymConstructTransformationImage");

    auto* m = Conic();
    ImageOf(Conic(), m);
    auto* u = Add(new gtranslation(s_vector(0, 1)));
    engine.add_image_edges(u, Point(), m, 2);
    OnCurve(m);
    m->constraint_count = 2;
    construction* step = nullptr;
    EXPECT_FALSE(m->find_construction(step, true));
    EXPECT_EQ(step, nullptr);
}

// A parabola's two foci rebuild it from its source through the skipped image edge.
TEST_F(ConicFinders, TheFociOfAnImageParabolaKeepTheSkippedImageEdge)
{
    auto* k = Add(new TestConic(&algorithms, Point(1, 0), Point(0, 0)));
    for (edge* e = k->first_edge(); e; e = k->next_edge())
        Planned(e);
    edge* image = ImageOf(Conic(), k);
    Focus(k);
    Focus(k);
    std::unique_ptr<construction> step;
    ASSERT_EQ(StepOf(k, &step), "SymConstructCentralConicFocusFocus");
    EXPECT_EQ(static_cast<SymConstructCentralConicFocusFocus*>(step.get())->image_edge.Get(), image);

    auto* e = Conic(kind_ellipse);
    ImageOf(Conic(), e);
    Focus(e);
    Focus(e);
    ASSERT_EQ(StepOf(e, &step), "SymConstructCentralConicFocusFocus");
    EXPECT_EQ(static_cast<SymConstructCentralConicFocusFocus*>(step.get())->image_edge.Get(), nullptr);
}

// ---------------------------------------------------------------------------------------
// The curve tangent

struct CurveTangent : Finders
{
};

TEST_F(CurveTangent, MakesTheSymbolicTangentStepOverTheNumericStepsObjects)
{
    const struct
    {
        const char* name;
        std::function<gobject*(CurveTangent&)> curve;
    } cases[] = {
        {"conic", [](CurveTangent& f) { return f.Ellipse(); }},
        {"central conic", [](CurveTangent& f)
         { return f.Add(new TestConic(&f.algorithms, f.Point(-1, 0), f.Point(1, 0), f.Point(0, 2), kind_ellipse)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gobject* curve = c.curve(*this);
        gobject* point = Point(2, 0);
        gobject* line = Line();
        auto* tangent = Add(new SymGCurveTangent(&algorithms, curve, point, line));
        // The line's dependency edge is planned: the line is the part to build.
        Planned(tangent->derived_dependency());
        tangent->constraint_count = 4;
        construction* made = nullptr;
        ASSERT_TRUE(tangent->find_construction(made, true));
        std::unique_ptr<construction> step(made);
        auto* symbolic = dynamic_cast<SymConstructCurveTangent*>(made);
        ASSERT_NE(symbolic, nullptr);
        EXPECT_EQ(symbolic->curve.Get(), curve);
        EXPECT_EQ(symbolic->point.Get(), point);
        EXPECT_EQ(symbolic->target().Get(), line);
        EXPECT_EQ(symbolic->algorithms(), &algorithms);
    }
}

TEST_F(CurveTangent, AVisitorReachesItThroughItsOwnEntry)
{
    struct Visitor : gobjectVisitor
    {
        SymGCurveTangent* seen = nullptr;
        void VisitCurveTangent(SymGCurveTangent& object) override { seen = &object; }
    } visitor;
    auto* tangent = Add(new SymGCurveTangent(&algorithms, Ellipse(), Point(), Line()));
    Accept(*tangent, visitor);
    EXPECT_EQ(visitor.seen, tangent);
    // No visibility condition of its own: the graph object's answers.
    const gobject& vertex = *tangent;
    EXPECT_FALSE(vertex.HasExpressionVertex());
    EXPECT_TRUE(vertex.IsVisible());
}

} // namespace

// ---------------------------------------------------------------------------------------
// The twins themselves

namespace
{

TEST_F(Finders, TheCircleAndTheCentralConicTwinsAnswerWithTheirFamiliesFinders)
{
    auto* circle = Add(new SymGCircle(&algorithms, Point(0, 0), Point(3, 4)));
    EXPECT_EQ(StepOf(circle), "SymConstructCConcentricD");

    auto* conic = Add(new SymGCentralConic(&algorithms, Point(-1, 0), Point(1, 0), Point(0, 2), kind_ellipse));
    EXPECT_EQ(StepOf(conic), "SymConstructCentralConicOncurveFocusFocus");

    auto* parabola = Add(new SymGCentralConic(&algorithms, Point(0, 0), Point(1, 0)));
    EXPECT_EQ(StepOf(parabola), "SymConstructCentralConicFocusFocus");
}

} // namespace

}  // namespace file_SymFindersTest
