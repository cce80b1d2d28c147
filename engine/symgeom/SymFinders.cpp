// The construction finders of the symbolic circs, straight objects and central conics, and
// the finder members of the point, circle, line, segment and vector twins.

#include "engine/symgeom/SymFinders.h"

#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/constructions/CurvePointSteps.h"
#include "engine/constructions/ImageSteps.h"
#include "engine/constructions/NgonSteps.h"
#include "engine/constructions/SymCentralConicSteps.h"
#include "engine/constructions/SymCircOneDistance.h"
#include "engine/constructions/SymCircOwnConstraints.h"
#include "engine/constructions/SymCircThreeDistances.h"
#include "engine/constructions/SymCircTwoDistances.h"
#include "engine/constructions/SymCircsOnConic.h"
#include "engine/constructions/SymEllipseSteps.h"
#include "engine/constructions/SymLineSteps.h"
#include "engine/constructions/SymLineTwoDistances.h"
#include "engine/constructions/SymNullConstructions.h"
#include "engine/constructions/SymOnlyCurveSteps.h"
#include "engine/constructions/SymTangentLinesToConic.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/Construction.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <new>

namespace {

// Enough for the five edges of a conic after a skipped image edge.
constexpr int EdgesRead = 6;

// The first open edges in incidence order and how many there are. The walk is on the
// stack: the incidence list's own cursor would allocate.
struct OpenEdgesInSymFinders
{
    edge* e[EdgesRead] = {};
    int count = 0;

    explicit OpenEdgesInSymFinders(const gobject& vertex)
    {
        if (!vertex.incidence())
            return;
        gob_list_iterator walk(*vertex.incidence());
        for (gobject* x = walk.next_open(); x; x = walk.next_open())
        {
            if (count < EdgesRead)
                e[count] = static_cast<edge*>(x);
            ++count;
        }
    }
};

int Category(const edge* e) { return e ? e->construction_type() : -1; }
int TypeOf(const gobject* object) { return object ? object->type_code() : -1; }
gobject* FarEnd(const edge* e, const gobject& vertex) { return e ? e->other_end(&vertex) : nullptr; }

bool IsIncidence(const edge* e) { return TypeOf(e) == graph_type::gincidence; }

// The fixed-radius mark, which points carry too: a point is a circle of radius 0, and three
// constraints over-determine it. The numeric circ finder reads the same mark.
bool RadiusFixed(const gobject& v) { return (v.view_flags & view_flag::FixedRadius) != 0; }

bool IsStraight(const gobject* object)
{
    const int code = TypeOf(object);
    return code == graph_type::gline || code == graph_type::gsegment || code == graph_type::gvector;
}

bool IsConic(const gobject* object)
{
    const int code = TypeOf(object);
    return code == graph_type::gellipse || code == graph_type::gcentral_conic;
}

// The answer of a row that holds: true, and the step when asked for one. An allocation
// failure leaves the step null.
template <class Step, class... Arguments> bool Make(construction*& step, bool create, Arguments... arguments)
{
    if (create)
    {
        try
        {
            step = new Step(arguments...);
        }
        catch (const std::bad_alloc&)
        {
            step = nullptr;
        }
    }
    return true;
}

// The image of the source at the far end of the edge's partner, through the edge's
// transformation; an image edge without its partner builds nothing.
bool MakeImage(SymGeometryAlgorithms* algorithms, gobject& vertex, edge* e, construction*& step, bool create)
{
    auto* image = dynamic_cast<gimage*>(e);
    if (!image || !image->pair)
        return false;
    return Make<SymConstructTransformationImage>(step, create, algorithms, image->first_end, image->pair->second_end,
                                                 &vertex, static_cast<int>(image->is_source));
}

// The dependent end of a lone dependency edge keeps its value.
bool DependsAlone(const edge* e1, const edge* e2, const gobject& vertex)
{
    return !e2 && e1->second_end == &vertex;
}

// ---------------------------------------------------------------------------------------
// Circs

bool CircOneEdge(gbasic_geomobj& v, SymGeometryAlgorithms* a, edge* e1, bool isPoint, construction*& step,
                 bool create)
{
    using namespace engine_category;
    switch (Category(e1))
    {
    case ConicAxis:
        return Make<SymConstructCEllipseSpecialPoint>(step, create, a, &v, e1, false);
    case EllipseTangency:
        return Make<SymConstructCTouchesEllipse>(step, create, a, &v, e1);
    case Distance:
        return Make<SymConstructCD>(step, create, a, &v, e1);
    case Radius:
        return Make<SymConstructCRadius>(step, create, a, &v, e1);
    case OnCurve:
        if (TypeOf(FarEnd(e1, v)) == graph_type::gpoint)
            return Make<SymConstructCD>(step, create, a, &v, e1);
        return Make<SymConstructPOnCurve>(step, create, a, &v, e1);
    case Animation:
        return isPoint && Make<SymConstructPAnimation>(step, create, a, &v, e1);
    case CurveApproximationPoint:
        return Make<SymConstructCCurveApproximationPoint>(step, create, a, &v, e1);
    default:
        return false;
    }
}

// A point on a conic at a distance from one of the conic's foci: the two edges in either
// order, the distance a plain one between two points.
bool AtFocalDistance(const gbasic_geomobj& v, const edge* onCurve, const edge* distance, bool isPoint)
{
    if (!isPoint || Category(onCurve) != engine_category::OnCurve || TypeOf(distance) != graph_type::gdistance)
        return false;
    const gobject* focus = FarEnd(distance, v);
    return TypeOf(focus) == graph_type::gpoint &&
           SymConstructCOnConicAtFocalDistance::IsFocusOf(focus, FarEnd(onCurve, v));
}

bool CircTwoFromDistance(gbasic_geomobj& v, SymGeometryAlgorithms* a, edge* e1, edge* e2, edge* e3, bool isPoint,
                         construction*& step, bool create)
{
    using namespace engine_category;
    const int c2 = Category(e2);
    if (c2 == Distance && !v.distance_pair_degenerate(e1, e2))
    {
        if (v.is_dimension())
            return Make<SymConstructCDD>(step, create, a, &v, e1, e2, e3);
        return Make<SymConstructCDDFreeRadius>(step, create, a, &v, e1, e2);
    }
    if (c2 == Radius)
        return Make<SymConstructCDRadius>(step, create, a, &v, e1, e2);
    if (c2 == Animation && IsIncidence(e1) && FarEnd(e1, v) == FarEnd(e2, v) && isPoint)
        return Make<SymConstructPAnimation>(step, create, a, &v, e2);
    if (c2 == CurveApproximationPoint && IsIncidence(e1))
        return Make<SymConstructCCurveApproximationPoint>(step, create, a, &v, e2);
    if (c2 == OnCurve && IsIncidence(e1) && IsStraight(FarEnd(e1, v)) && IsConic(FarEnd(e2, v)))
        return Make<SymConstructCTouchesEllipseOnLine>(step, create, a, &v, e2, e1);
    if (!e3 && AtFocalDistance(v, e2, e1, isPoint))
        return Make<SymConstructCOnConicAtFocalDistance>(step, create, a, &v, e2, e1);
    return false;
}

bool CircTwoEdges(gbasic_geomobj& v, SymGeometryAlgorithms* a, const OpenEdgesInSymFinders& open, bool isPoint,
                  construction*& step, bool create)
{
    using namespace engine_category;
    edge* e1 = open.e[0];
    edge* e2 = open.e[1];
    const int c2 = Category(e2);
    switch (Category(e1))
    {
    case ConicFocus:
        return !e2 && Make<SymConstructCConicFocus>(step, create, a, &v, e1);
    case Coordinates:
        return !e2 && Make<SymConstructCCoordinates>(step, create, a, &v, e1);
    case OnCurve:
        if (c2 == Animation && FarEnd(e1, v) == FarEnd(e2, v) && isPoint)
            return Make<SymConstructPAnimation>(step, create, a, &v, e2);
        if (!open.e[2] && AtFocalDistance(v, e1, e2, isPoint))
            return Make<SymConstructCOnConicAtFocalDistance>(step, create, a, &v, e1, e2);
        return c2 == CurveApproximationPoint && Make<SymConstructCCurveApproximationPoint>(step, create, a, &v, e2);
    case Distance:
        return CircTwoFromDistance(v, a, e1, e2, open.e[2], isPoint, step, create);
    case VectorDifference:
        return !e2 && Make<SymConstructPVectorDifference>(step, create, a, &v, e1);
    case Dependency:
        return DependsAlone(e1, e2, v) && Make<null_construction>(step, create, &v);
    case Image:
        return !e2 && MakeImage(a, v, e1, step, create);
    case Concentric:
        return !e2 && Make<SymConstructCConcentric>(step, create, a, &v, e1);
    case ConicAxis:
        return c2 == Distance && Make<SymConstructCEllipseSpecialPoint>(step, create, a, &v, e1, false);
    case ConicCentre:
        return !e2 && Make<SymConstructCEllipseSpecialPoint>(step, create, a, &v, e1, true);
    case NgonCenter:
        return !e2 && Make<null_construction>(step, create, &v);
    case NgonPoint:
        return !e2 && Make<SymConstructCNgonSpecialPoint>(step, create, a, &v, e1);
    default:
        return false;
    }
}

// The point at the ratio of a proportional point, when the point's incidence carries the
// relation's other two parts too.
bool HeldByProportionalPoint(const gobject& v, const edge* e1, const edge* e2, const edge* e3)
{
    if (e3 || e2->second_end != &v || !IsIncidence(e1))
        return false;
    const gobject* far = FarEnd(e2, v);
    if (TypeOf(far) != graph_type::gproportionalpoint)
        return false;
    const auto* relation = dynamic_cast<const gproportionalpoint*>(far);
    return relation && relation->others_lie_on(e1);
}

bool CircThreeEdges(gbasic_geomobj& v, SymGeometryAlgorithms* a, const OpenEdgesInSymFinders& open, construction*& step,
                    bool create)
{
    using namespace engine_category;
    edge* e1 = open.e[0];
    edge* e2 = open.e[1];
    edge* e3 = open.e[2];
    const int c2 = Category(e2);
    const int c3 = Category(e3);
    const bool freeRadius = !RadiusFixed(v);
    switch (Category(e1))
    {
    case Equation:
        return freeRadius && !e2 && Make<SymConstructCEquation>(step, create, a, &v, e1);
    case ObjectDefinition:
        return freeRadius && !e2 && Make<construct_ob_definition>(step, create, e1, &v);
    case Concentric:
        if (freeRadius && c2 == Distance && FarEnd(e2, v) != FarEnd(e1, v))
            return Make<SymConstructCConcentricD>(step, create, a, &v, e1, e2);
        return freeRadius && c2 == Radius && Make<SymConstructCConcentricRadius>(step, create, a, &v, e1, e2);
    case Distance:
        if (freeRadius && c2 == Distance && c3 == Distance)
            return Make<SymConstructCDDD>(step, create, a, &v, e1, e2, e3);
        if (freeRadius && c2 == Distance && c3 == Radius)
            return Make<SymConstructCDDRadius>(step, create, a, &v, e1, e2, e3);
        if (c2 == Dependency && HeldByProportionalPoint(v, e1, e2, e3))
            return Make<null_construction>(step, create, &v);
        if (c2 == NgonPoint && IsIncidence(e1))
        {
            const gobject* carrier = FarEnd(e1, v);
            const gobject* ngon = FarEnd(e2, v);
            if (carrier && ngon && carrier->is_adjacent(ngon))
                return Make<SymConstructCNgonSpecialPoint>(step, create, a, &v, e2);
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Straight objects

bool StraightOneEdge(gbasic_geomobj& v, SymGeometryAlgorithms* a, edge* e1, construction*& step, bool create)
{
    using namespace engine_category;
    switch (Category(e1))
    {
    case EllipseTangency:
        return Make<SymConstructLTangentEllipse>(step, create, a, &v, e1);
    case Distance:
        return Make<SymConstructLD>(step, create, a, &v, e1);
    case Angle:
        return Make<SymConstructLA>(step, create, a, &v, e1);
    case Direction:
        return Make<SymConstructLDir>(step, create, a, &v, e1);
    default:
        return false;
    }
}

bool StraightTwoEdges(gbasic_geomobj& v, SymGeometryAlgorithms* a, edge* e1, edge* e2, construction*& step,
                      bool create)
{
    using namespace engine_category;
    const int c2 = Category(e2);
    switch (Category(e1))
    {
    case Equation:
        return !e2 && Make<SymConstructLEquation>(step, create, a, &v, e1);
    case Distance:
        if (e1->dof() == 2)
            return Make<SymConstructLParallelD>(step, create, a, &v, e1);
        if (c2 == Distance)
            return Make<SymConstructLDD>(step, create, a, &v, e1, e2);
        if (c2 == Angle)
            return Make<SymConstructLAD>(step, create, a, &v, e2, e1);
        return c2 == Direction && Make<SymConstructLDirD>(step, create, a, &v, e2, e1);
    case Dependency:
        return DependsAlone(e1, e2, v) && Make<null_construction>(step, create, &v);
    case Image:
        return !e2 && MakeImage(a, v, e1, step, create);
    case ObjectDefinition:
        return !e2 && Make<construct_ob_definition>(step, create, e1, &v);
    case EllipseTangency:
        switch (TypeOf(e2))
        {
        case graph_type::gincidence:
            return Make<SymConstructLTangentEllipseTP>(step, create, a, &v, e1, e2);
        case graph_type::gangle:
            return Make<SymConstructLTangentEllipseAngle>(step, create, a, &v, e1, e2);
        case graph_type::gdirection:
            return Make<SymConstructLTangentEllipseDirection>(step, create, a, &v, e1, e2);
        default:
            return false;
        }
    default:
        return false;
    }
}

bool Pinned(const gobject& v) { return (v.anchor_flags & (anchor_flag::Fixed | anchor_flag::Anchored)) != 0; }

} // namespace

bool FindSymCircConstruction(gbasic_geomobj& vertex, SymGeometryAlgorithms* algorithms, construction*& step,
                             bool create)
{
    step = nullptr;
    const bool isPoint = vertex.type_code() == graph_type::gpoint;
    switch (vertex.constraint_count)
    {
    case 0:
        return Make<SymNullPointConstruction>(step, create, algorithms, &vertex);
    case 1:
        return CircOneEdge(vertex, algorithms, OpenEdgesInSymFinders(vertex).e[0], isPoint, step, create);
    case 2:
        // A point the user drags gets fresh variables where it is; one fixed for good
        // keeps its numbers.
        if (vertex.is_anchored())
            return Make<SymNullPointConstruction>(step, create, algorithms, &vertex);
        if (vertex.is_fixed())
            return Make<null_construction>(step, create, &vertex);
        return CircTwoEdges(vertex, algorithms, OpenEdgesInSymFinders(vertex), isPoint, step, create);
    case 3:
        return !Pinned(vertex) && CircThreeEdges(vertex, algorithms, OpenEdgesInSymFinders(vertex), step, create);
    default:
        return false;
    }
}

bool FindSymStraightConstruction(gbasic_geomobj& vertex, SymGeometryAlgorithms* algorithms, construction*& step,
                                 bool create)
{
    step = nullptr;
    switch (vertex.constraint_count)
    {
    case 0:
        return Make<SymNullLineConstruction>(step, create, algorithms, &vertex);
    case 1:
        return StraightOneEdge(vertex, algorithms, OpenEdgesInSymFinders(vertex).e[0], step, create);
    case 2:
    {
        if (Pinned(vertex))
            return Make<SymNullLineConstruction>(step, create, algorithms, &vertex);
        const OpenEdgesInSymFinders open(vertex);
        return StraightTwoEdges(vertex, algorithms, open.e[0], open.e[1], step, create);
    }
    default:
        return false;
    }
}

bool FindSymParametricCurveConstruction(gobject& curve, SymGeometryAlgorithms* algorithms, bool withEquation,
                                        construction*& step, bool create)
{
    step = nullptr;
    switch (curve.constraint_count)
    {
    case 0:
        return Make<null_construction>(step, create, &curve);
    case 1:
    {
        edge* first = OpenEdgesInSymFinders(curve).e[0];
        return withEquation && Category(first) == engine_category::Equation &&
               Make<SymConstructFunctionEquation>(step, create, algorithms, &curve, first);
    }
    case 2:
    {
        edge* first = OpenEdgesInSymFinders(curve).e[0];
        return Category(first) == engine_category::Image && MakeImage(algorithms, curve, first, step, create);
    }
    default:
        return false;
    }
}

bool FindSymFunctionGraphConstruction(gobject& graph, SymGeometryAlgorithms* algorithms, bool polar,
                                      construction*& step, bool create)
{
    step = nullptr;
    const OpenEdgesInSymFinders open(graph);
    edge* first = open.e[0];
    switch (graph.constraint_count)
    {
    case 0:
        // A graph is defined by its own expression: with no equation to take one from, it is
        // placed as it stands.
        return Make<SymConstructFunctionEquation>(step, create, algorithms, &graph, nullptr);
    case 1:
        return Category(first) == engine_category::Equation &&
               Make<SymConstructFunctionEquation>(step, create, algorithms, &graph, first);
    case 2:
    {
        if (polar || Category(first) != engine_category::Image)
            return false;
        // Placed from its own image: only a translation or a dilatation maps that image back
        // onto a graph.
        const auto* image = dynamic_cast<const gimage*>(first);
        const int kind = image ? TypeOf(image->first_end) : -1;
        if (image && image->is_source == 1 && kind != graph_type::gtranslation && kind != graph_type::gdilatation)
            return false;
        return MakeImage(algorithms, graph, first, step, create);
    }
    default:
        return false;
    }
}

bool FindSymLocusConstruction(gobject& curve, SymGeometryAlgorithms* algorithms, construction*& step, bool create)
{
    step = nullptr;
    const int count = curve.constraint_count;
    if (count != 2 && count != 4)
        return false;
    const OpenEdgesInSymFinders open(curve);
    edge* dependency = open.e[0];
    if (Category(dependency) != engine_category::Dependency || dependency->second_end != &curve)
        return false;
    if (count == 4 && Category(open.e[1]) != engine_category::Image)
        return false;
    return Make<SymConstructLocus>(step, create, algorithms, &curve, dependency);
}

bool FindSymCentralConicConstruction(gcentral_conic& conic, SymGeometryAlgorithms* algorithms, int symbolicKind,
                                     construction*& step, bool create)
{
    using namespace engine_category;
    step = nullptr;
    const int count = conic.constraint_count;
    if (count == 0)
        return Make<SymNullConicConstruction>(step, create, algorithms, &conic);
    if (count < 1 || count > 5)
        return false;
    const bool pinned = Pinned(conic);
    if (pinned && count != 2)
        return false;
    if (pinned)
        return Make<null_construction>(step, create, &conic);

    const OpenEdgesInSymFinders all(conic);
    const int skip = Category(all.e[0]) == Image ? 1 : 0;
    edge* passed = skip ? all.e[0] : nullptr;
    edge* const* e = all.e + skip;
    const int open = all.count - skip;
    const int c[5] = {Category(e[0]), Category(e[1]), Category(e[2]), Category(e[3]), Category(e[4])};
    const int kind = conic.conic().kind;
    gcentral_conic* target = &conic;

    switch (count)
    {
    case 1:
        if (c[0] == ConicAxis)
            return Make<SymConstructEllipseAx>(step, create, algorithms, target, e[0]);
        return c[0] == OnCurve && Make<SymConstructCentralConicOncurve>(step, create, algorithms, target, e[0], kind);
    case 2:
        if (c[0] == ConicCentre)
            return Make<SymConstructEllipseC>(step, create, algorithms, target, e[0]);
        if (c[0] == ConicAxis && c[1] == EllipseTangency)
            return Make<SymConstructEllipseAxT>(step, create, algorithms, target, e[0], e[1]);
        if (c[0] == Dependency)
            return DependsAlone(e[0], e[1], conic) && Make<null_construction>(step, create, target);
        // A second image edge after the skipped one builds the conic only when it is the
        // last open edge; with more edges after it no step is known to build the conic.
        if (c[0] == Image)
            return !e[1] && MakeImage(algorithms, conic, e[0], step, create);
        if (c[0] == ConicFocus)
            return Make<SymConstructCentralConicFocus>(step, create, algorithms, target, e[0], kind);
        return c[0] == OnCurve && c[1] == OnCurve &&
               Make<SymConstructCentralConicOncurve2>(step, create, algorithms, target, e[0], e[1]);
    case 3:
        if (e[2] && c[0] == OnCurve && c[1] == OnCurve && c[2] == OnCurve)
            return Make<SymConstructCentralConicOncurve3>(step, create, algorithms, target, e[0], e[1], e[2]);
        return open == 2 && c[0] == OnCurve && c[1] == ConicFocus && FarEnd(e[1], conic) != FarEnd(e[0], conic) &&
               Make<SymConstructCentralConicOncurveFocus>(step, create, algorithms, target, e[0], e[1], kind);
    case 4:
        if (e[3] && c[0] == OnCurve && c[1] == OnCurve && c[2] == OnCurve && c[3] == OnCurve)
            return Make<SymConstructCentralConicOncurve4>(step, create, algorithms, target, e[0], e[1], e[2], e[3]);
        return open == 2 && c[0] == ConicFocus && c[1] == ConicFocus &&
               Make<SymConstructCentralConicFocusFocus>(step, create, algorithms, static_cast<gobject*>(target),
                                                        e[0], e[1], kind, kind == kind_parabola ? passed : nullptr);
    case 5:
        if (open == 1 && c[0] == Equation)
            return Make<SymConstructConicEquation>(step, create, algorithms, target, e[0]);
        if (c[0] == OnCurve && c[1] == ConicFocus && c[2] == ConicFocus && symbolicKind != kind_parabola &&
            FarEnd(e[0], conic) != FarEnd(e[1], conic) && FarEnd(e[0], conic) != FarEnd(e[2], conic))
            return Make<SymConstructCentralConicOncurveFocusFocus>(step, create, algorithms,
                                                                   static_cast<gobject*>(target), e[0], e[1], e[2],
                                                                   kind, passed);
        return e[4] && c[0] == OnCurve && c[1] == OnCurve && c[2] == OnCurve && c[3] == OnCurve && c[4] == OnCurve &&
               Make<SymConstructCentralConicOncurve5>(step, create, algorithms, target, e[0], e[1], e[2], e[3],
                                                      e[4]);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// The twins' finders: without algorithms (the facade is gone) a twin plans as its graph
// class.

bool SymGPoint::find_construction(construction*& step, bool create)
{
    if (!Algorithms())
        return gpoint::find_construction(step, create);
    return FindSymCircConstruction(*this, Algorithms(), step, create);
}

bool SymGCircle::find_construction(construction*& step, bool create)
{
    if (!Algorithms())
        return gcircle::find_construction(step, create);
    return FindSymCircConstruction(*this, Algorithms(), step, create);
}

bool SymGLine::find_construction(construction*& step, bool create)
{
    if (!Algorithms())
        return gline::find_construction(step, create);
    return FindSymStraightConstruction(*this, Algorithms(), step, create);
}

bool SymGSegment::find_construction(construction*& step, bool create)
{
    if (!Algorithms())
        return gsegment::find_construction(step, create);
    return FindSymStraightConstruction(*this, Algorithms(), step, create);
}

bool SymGVector::find_construction(construction*& step, bool create)
{
    if (!Algorithms())
        return gvector::find_construction(step, create);
    return FindSymStraightConstruction(*this, Algorithms(), step, create);
}
