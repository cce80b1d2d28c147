// angle_constraint_engine::build: nine passes over the figure's graph, each turning one kind
// of geometric fact into directions and relations of the angle graph, and the creators the
// passes use.

#include "engine/symgeom/AngleEngineBuilder.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/AngleEngine.h"
#include "engine/symgeom/SymTransformations.h"

#include <cmath>
#include <vector>

namespace {

// Segments parallel in the current figure: the cross product of their vectors is below this.
constexpr double ParallelCross = 1e-8;

bool IsPoint(const gobject* object)
{
    return object && object->type_code() == graph_type::gpoint;
}

bool HasLineLikeCategory(const gobject* object)
{
    return object && object->ce_type() == engine_category::LineLike;
}

bool IsLineSegmentOrVector(const gobject* object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    return code == graph_type::gline || code == graph_type::gsegment || code == graph_type::gvector;
}

bool IsLineOrSegmentInAngleEngineBuilder(const gobject* object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    return code == graph_type::gline || code == graph_type::gsegment;
}

gobject* CentreOfCircle(gobject* circle)
{
    auto* c = dynamic_cast<gcircle*>(circle);
    return c ? c->centre() : nullptr;
}

// Each unordered pair of the list once, the element that came first in the list first.
template <class T, class F>
void ForEachPair(const std::vector<T>& list, F&& f)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            f(list[i], list[j]);
}

// The other ends of the object's incident edges with that type code, in incidence order.
std::vector<gobject*> NeighboursThrough(const gobject& object, int edgeType)
{
    std::vector<gobject*> found;
    for (edge* e : IncidentEdges(object))
        if (e->type_code() == edgeType)
            found.push_back(e->other_end(&object));
    return found;
}

// The symbolic angle of a rotation; a plain rotation gives its numeric parameter.
SymScalar RotationAngle(gobject* rotation)
{
    if (auto* symbolic = dynamic_cast<SymGRotation*>(rotation))
        return symbolic->GetAngle();
    return SymScalar(static_cast<grotation*>(rotation)->parameter);
}

// The symbolic corner count of an n-gon; a plain n-gon gives its numeric count.
SymScalar CornerCount(gngon* ngon)
{
    if (auto* symbolic = dynamic_cast<SymGNgon*>(ngon))
        return symbolic->GetCornerCount();
    return SymScalar(static_cast<int>(ngon->corner_count()));
}

// The angle between two segments from a common point c turned by pi when exactly one of them
// starts elsewhere (segment_for may answer an existing segment in the other order).
SymScalar SeenFromCommonPoint(const SymScalar& angle, const AESegment& s1, const AESegment& s2, const gobject* c)
{
    const bool firstFromC = s1.first_point.Get() == c;
    const bool secondFromC = s2.first_point.Get() == c;
    return firstFromC != secondFromC ? angle - Pi() : angle;
}

// One pair of image edges of a transformation: its source object and its image.
struct ImagePair
{
    gobject* source;
    gobject* image;
};

// The image pairs of the transformation, each once, taken from the edge to the source.
std::vector<ImagePair> ImagePairs(gobject& transformation)
{
    std::vector<ImagePair> pairs;
    for (edge* e : IncidentEdges(transformation))
    {
        if (e->type_code() != graph_type::gimage)
            continue;
        auto* q = static_cast<gimage*>(e);
        if (!q->pair || !q->is_source || q->pair->is_deleted())
            continue;
        gobject* source = q->other_end(&transformation);
        gobject* image = q->pair->other_end(&transformation);
        if (source && image)
            pairs.push_back({source, image});
    }
    return pairs;
}

// Every two point pairs: the two sources, then their two images.
void ForEachPairOfPairs(angle_constraint_engine& engine, const std::vector<ImagePair>& pointPairs,
                        TransformBasedConstraintCreator& creator)
{
    ForEachPair(pointPairs, [&](const ImagePair& q, const ImagePair& r) {
        creator.create(engine, q.source, r.source, q.image, r.image);
    });
}

void ReflectionPass(angle_constraint_engine& engine, gobject& reflection)
{
    gobject* axis = nullptr;
    for (edge* e : IncidentEdges(reflection))
        if (e->type_code() == graph_type::gtransform_definition)
            axis = e->other_end(&reflection);
    if (!axis)
        return;
    std::vector<ImagePair> pointPairs;
    for (const ImagePair& pair : ImagePairs(reflection))
    {
        if (IsPoint(pair.source))
        {
            AESegment* s = engine.segment_for(pair.source, pair.image);
            AELine* axisDirection = engine.line_vertex(axis);
            if (s && axisDirection)
                engine.add_same_direction(s, axisDirection, AESameDirection::Parallel);
            pointPairs.push_back(pair);
        }
        else if (IsLineOrSegmentInAngleEngineBuilder(pair.source))
        {
            AELine* x = engine.line_vertex(pair.source);
            AELine* y = engine.line_vertex(pair.image);
            AELine* a = engine.line_vertex(axis);
            if (x && y && a)
                engine.add_bisector(x, y, a);
        }
    }
    ReflectionBasedConstraintCreator creator(axis);
    ForEachPairOfPairs(engine, pointPairs, creator);
}

void TranslationPass(angle_constraint_engine& engine, gobject& transformation)
{
    std::vector<ImagePair> pointPairs;
    for (const ImagePair& pair : ImagePairs(transformation))
    {
        if (IsPoint(pair.source))
        {
            pointPairs.push_back(pair);
        }
        else if (IsLineOrSegmentInAngleEngineBuilder(pair.source))
        {
            AELine* x = engine.line_vertex(pair.source);
            AELine* y = engine.line_vertex(pair.image);
            if (x && y)
                engine.add_same_direction(x, y, AESameDirection::Parallel);
        }
    }
    TranslationBasedConstraintCreator creator;
    ForEachPairOfPairs(engine, pointPairs, creator);
}

void RotationPass(angle_constraint_engine& engine, gobject& rotation)
{
    const SymScalar theta = RotationAngle(&rotation);
    gobject* centre = static_cast<gtransform&>(rotation).defining_object();
    std::vector<ImagePair> pointPairs;
    for (const ImagePair& pair : ImagePairs(rotation))
    {
        if (IsPoint(pair.source))
        {
            // A point on the centre has no direction from it.
            if (centre && pair.source != centre && pair.image != centre)
            {
                AESegment* s1 = engine.segment_for(centre, pair.source);
                AESegment* s2 = engine.segment_for(centre, pair.image);
                if (s1 && s2)
                    engine.add_angle(s1, s2, SeenFromCommonPoint(theta, *s1, *s2, centre), false, true);
            }
            pointPairs.push_back(pair);
        }
        else if (IsLineOrSegmentInAngleEngineBuilder(pair.source))
        {
            AELine* x = engine.line_vertex(pair.source);
            AELine* y = engine.line_vertex(pair.image);
            if (x && y)
                engine.add_angle(x, y, theta, false, true);
        }
    }
    RotationBasedConstraintCreator creator(theta);
    ForEachPairOfPairs(engine, pointPairs, creator);
}

// The congruent segments (A1, A2) and (B1, B2) are opposite sides of a parallelogram: they
// are parallel now and a second congruence ties the other two sides.
bool ParallelogramHolds(gcongruence4& congruence)
{
    gsegment* first = congruence.first_segment();
    gsegment* second = congruence.second_segment();
    if (!first || !second)
        return false;
    gobject* a1 = first->first_end();
    gobject* a2 = first->second_end();
    gobject* b1 = second->first_end();
    gobject* b2 = second->second_end();
    if (!a1 || !a2 || !b1 || !b2)
        return false;
    const s_vector va = a2->point() - a1->point();
    const s_vector vb = b2->point() - b1->point();
    const bool sameSense = dot_product(va, vb) > KRReal(0.0);
    gobject* p = sameSense ? b2 : b1;
    gobject* q = sameSense ? b1 : b2;
    const KRReal cross = cross_product(va, vb);
    if (!(cross < KRReal(ParallelCross) && -cross < KRReal(ParallelCross)))
        return false;
    for (edge* e : IncidentEdges(*a1))
    {
        if (e->type_code() != graph_type::gdistance)
            continue;
        gobject* other = e->other_end(a1);
        if (!other || other == &congruence || other->type_code() != graph_type::gcongruence4)
            continue;
        auto* tie = static_cast<gcongruence4*>(other);
        if (tie->is_segment_pair(a2, p) && tie->is_segment_pair(q, a1))
            return true;
    }
    return false;
}

void CongruencePass(angle_constraint_engine& engine, gobject& object)
{
    if (auto* three = dynamic_cast<gcongruence3*>(&object))
    {
        gobject* o = three->common_point;
        gobject* e1 = three->first_free_end;
        gobject* e2 = three->second_free_end;
        engine.add_isosceles(engine.segment_for(o, e1), engine.segment_for(o, e2), engine.segment_for(e1, e2));
    }
    else if (auto* four = dynamic_cast<gcongruence4*>(&object))
    {
        if (!ParallelogramHolds(*four))
            return;
        gsegment* first = four->first_segment();
        gsegment* second = four->second_segment();
        engine.add_same_direction(engine.segment_for(first->first_end(), first->second_end()),
                                  engine.segment_for(second->first_end(), second->second_end()),
                                  AESameDirection::Parallel);
    }
}

// Two distance edges from the point whose values are the same expression.
void EqualDistancePass(angle_constraint_engine& engine, gobject& point)
{
    std::vector<edge*> distances;
    for (edge* e : IncidentEdges(point))
        if (e->type_code() == graph_type::gdistance)
            distances.push_back(e);
    ForEachPair(distances, [&](edge* e, edge* f) {
        gobject* x = e->other_end(&point);
        gobject* y = f->other_end(&point);
        if (!IsPoint(x) || !IsPoint(y))
            return;
        const auto* se = dynamic_cast<const SymDistance*>(e);
        const auto* sf = dynamic_cast<const SymDistance*>(f);
        if (!se || !sf)
            return;
        SymScalar d = se->GetValue() - sf->GetValue();
        d.MakeUnique();
        if (d.Node())
            d = d.Node()->Evaluate();
        if (!d.Node() || !d.Node()->IsNumber() || !d.IsZero())
            return;
        engine.add_isosceles(engine.segment_for(e->first_end, e->second_end),
                             engine.segment_for(f->first_end, f->second_end), engine.segment_for(x, y));
    });
}

// The corner with index k of a regular n-gon lies 2 pi k / n from its first corner, seen from
// the centre.
void CornerAnglePass(angle_constraint_engine& engine, edge& cornerEdge)
{
    gobject* ngonObject = cornerEdge.first_end && cornerEdge.first_end->type_code() == graph_type::gngon
                              ? cornerEdge.first_end
                              : cornerEdge.second_end;
    auto* ngon = dynamic_cast<gngon*>(ngonObject);
    if (!ngon)
        return;
    gobject* corner = cornerEdge.other_end(ngonObject);
    const int k = static_cast<gngon_point&>(cornerEdge).corner_index();
    if (k == 0)
        return;
    gobject* centre = ngon->centre();
    AESegment* s0 = engine.segment_for(centre, ngon->first_corner());
    AESegment* sk = engine.segment_for(centre, corner);
    if (!s0 || !sk)
        return;
    const SymScalar theta = ((Pi() * SymScalar(2)) * SymScalar(k)) / CornerCount(ngon);
    engine.add_angle(s0, sk, SeenFromCommonPoint(theta, *s0, *sk, centre), false, false);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Creators

void CircleIncidenceConstraintCreator::create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b)
{
    gobject* centre = CentreOfCircle(x);
    engine.add_isosceles(engine.segment_for(centre, a), engine.segment_for(centre, b), engine.segment_for(a, b));
}

void LineIncidenceConstraintCreator::create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b)
{
    AESegment* s = engine.segment_for(a, b);
    if (AELine* line = engine.line_vertex(x))
        engine.add_same_direction(s, line, AESameDirection::Perpendicular);
}

void NgonIncidenceConstraintCreator::create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b)
{
    auto* ngon = dynamic_cast<gngon*>(x);
    gobject* centre = ngon ? ngon->centre() : nullptr;
    engine.add_isosceles(engine.segment_for(centre, a), engine.segment_for(centre, b), engine.segment_for(a, b));
}

void TranslationBasedConstraintCreator::create(angle_constraint_engine& engine, gobject* a1, gobject* a2,
                                               gobject* b1, gobject* b2)
{
    AESegment* s = engine.segment_for(a1, a2);
    AESegment* t = engine.segment_for(b1, b2);
    if (s && t)
        engine.add_same_direction(s, t, AESameDirection::Parallel);
}

void ReflectionBasedConstraintCreator::create(angle_constraint_engine& engine, gobject* a1, gobject* a2,
                                              gobject* b1, gobject* b2)
{
    AESegment* s = engine.segment_for(a1, a2);
    AESegment* t = engine.segment_for(b1, b2);
    AELine* x = engine.line_vertex(axis_);
    if (s && t && x)
        engine.add_bisector(s, t, x);
}

void RotationBasedConstraintCreator::create(angle_constraint_engine& engine, gobject* a1, gobject* a2, gobject* b1,
                                            gobject* b2)
{
    AESegment* s = engine.segment_for(a1, a2);
    AESegment* t = engine.segment_for(b1, b2);
    if (s && t)
        engine.add_angle(s, t, angle_, false, true);
}

// ---------------------------------------------------------------------------------------
// The passes

void angle_constraint_engine::build(const gob_list& figure)
{
    // Snapshot once: every pass reads the same objects in the same order.
    std::vector<gobject*> objects_of_figure;
    {
        gob_list_iterator walk(figure);
        while (gobject* object = walk.next())
            objects_of_figure.push_back(object);
    }

    // 1. Lines.
    for (gobject* object : objects_of_figure)
        if (HasLineLikeCategory(object))
            insert(new AELine(context, &free_symbols, object), true);

    // 2. Angles and directions.
    for (gobject* object : objects_of_figure)
    {
        if (object->type_code() == graph_type::gangle)
        {
            auto* angleEdge = dynamic_cast<SymAngle*>(object);
            if (!angleEdge)
                continue;
            AELine* first = line_vertex(angleEdge->first_end);
            AELine* second = line_vertex(angleEdge->second_end);
            if (first && second)
                add_angle(first, second, angleEdge->GetValue(), (angleEdge->sides() & gangle::Supplement) != 0,
                          (angleEdge->sides() & gangle::CounterClockwise) != 0);
        }
        else if (object->type_code() == graph_type::gdirection)
        {
            auto* directionEdge = dynamic_cast<SymDirection*>(object);
            if (!directionEdge || directionEdge->has_fixed_value())
                continue;
            if (AELine* line = line_vertex(directionEdge->first_end))
                insert(directionEdge->IsSlopeDirection()
                           ? new SymDirection(line, directionEdge->GetSlope(), directionEdge->direction())
                           : new SymDirection(line, directionEdge->GetAngleValue()),
                       true);
        }
    }

    // 3. Points on circles and lines.
    for (gobject* object : objects_of_figure)
    {
        CircleIncidenceConstraintCreator onCircle;
        LineIncidenceConstraintCreator onLine;
        IncidenceBasedConstraintCreator* creator = nullptr;
        if (object->type_code() == graph_type::gcircle)
            creator = &onCircle;
        else if (IsLineSegmentOrVector(object))
            creator = &onLine;
        else
            continue;
        ForEachPair(NeighboursThrough(*object, graph_type::gincidence),
                    [&](gobject* a, gobject* b) { creator->create(*this, object, a, b); });
    }

    // 4. Tangent lines at points of circles: the radius to the point of tangency lies along
    // the line's normal.
    for (gobject* object : objects_of_figure)
    {
        if (object->type_code() != graph_type::gtangency)
            continue;
        auto* tangency = static_cast<edge*>(object);
        gobject* line = tangency->first_end;
        gobject* circle = tangency->second_end;
        if (!HasLineLikeCategory(line) || !circle || circle->type_code() != graph_type::gcircle)
            continue;
        for (gobject* p : NeighboursThrough(*line, graph_type::gincidence))
        {
            if (!circle->is_incident_to(p) || !IsPoint(p))
                continue;
            AESegment* s = segment_for(CentreOfCircle(circle), p);
            AELine* a = line_vertex(line);
            if (s && a)
                add_same_direction(a, s, AESameDirection::Parallel);
        }
    }

    // 5. Congruences.
    for (gobject* object : objects_of_figure)
        if (object->type_code() == graph_type::gcongruence3 || object->type_code() == graph_type::gcongruence4)
            CongruencePass(*this, *object);

    // 6. Equal distances from one point.
    for (gobject* object : objects_of_figure)
        if (IsPoint(object))
            EqualDistancePass(*this, *object);

    // 7. Transformations.
    for (gobject* object : objects_of_figure)
    {
        switch (object->type_code())
        {
        case graph_type::greflection:
            ReflectionPass(*this, *object);
            break;
        case graph_type::grotation:
            RotationPass(*this, *object);
            break;
        case graph_type::gtranslation:
        case graph_type::gdilatation:
            TranslationPass(*this, *object);
            break;
        default:
            break;
        }
    }

    // 8. Two tangents from one point: the line from their common point to the centre
    // bisects them.
    for (gobject* object : objects_of_figure)
    {
        if (object->type_code() != graph_type::gcircle)
            continue;
        ForEachPair(NeighboursThrough(*object, graph_type::gtangency), [&](gobject* x, gobject* y) {
            if (!IsLineSegmentOrVector(x) || !IsLineSegmentOrVector(y))
                return;
            gobject* common = static_cast<gline*>(x)->common_point(y);
            if (!common)
                return;
            AESegment* s = segment_for(common, CentreOfCircle(object));
            add_bisector(line_vertex(x), line_vertex(y), s);
        });
    }

    // 9. Regular polygons.
    for (gobject* object : objects_of_figure)
    {
        if (object->type_code() == graph_type::gngon)
        {
            NgonIncidenceConstraintCreator onNgon;
            ForEachPair(NeighboursThrough(*object, graph_type::gngon_point),
                        [&](gobject* a, gobject* b) { onNgon.create(*this, object, a, b); });
        }
        else if (object->type_code() == graph_type::gngon_point)
        {
            CornerAnglePass(*this, *static_cast<edge*>(object));
        }
    }
}
