// The symbolic curvilinear polygon, its sides and the segment functions.

#include "engine/symgeom/SymPolygons.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CompoundObjectEditor.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymVertices.h"

#include <utility>
#include <vector>

namespace {

// The index of the corner or sample edge of that type joining the point to the carrier.
std::optional<std::int32_t> IndexOnCarrier(const gobject* point, const gobject* carrier, int edgeType)
{
    if (!point || !carrier)
        return std::nullopt;
    const edge* e = point->edge_of_type_to(carrier, edgeType);
    if (!e)
        return std::nullopt;
    if (edgeType == graph_type::gngon_point)
        return static_cast<const gngon_point*>(e)->corner_index();
    return static_cast<const gcurve_approximation_point*>(e)->index();
}

std::vector<SymGPolygonSegment*> SymbolicSides(const gob_list& sides)
{
    std::vector<SymGPolygonSegment*> found;
    gob_list_iterator walk(sides);
    while (gobject* object = walk.next())
        if (auto* side = dynamic_cast<SymGPolygonSegment*>(object))
            found.push_back(side);
    return found;
}

} // namespace

SymScalar SegmentAreaContribution::Value(const SymPoint& p, const SymPoint& q) const
{
    return (q.GetX() - p.GetX()) * (p.GetY() + q.GetY()) / SymScalar(2);
}

SymScalar SegmentPerimeterContribution::Value(const SymPoint& p, const SymPoint& q) const
{
    return SymPointDistance(q, p);
}

SymbolicStepContext* KnownRelationsOf(const SymGeomObj& object)
{
    SymGeometryAlgorithms* algorithms = object.Algorithms();
    return algorithms ? dynamic_cast<SymbolicStepContext*>(algorithms->context) : nullptr;
}

gobject* ImageOfPart(constraint_engine& engine, gtransform& transformation, gobject& part,
                     KRObjectCreationHandler* handler)
{
    if (CompoundObjectEditor* editor = engine.compound_editor)
        return editor->MakeImage(transformation, part);
    return engine.make_image(&transformation, &part, handler, true);
}

// ---------------------------------------------------------------------------------------
// SymGPolygonSegment

SymGPolygonSegment::SymGPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end)
    : gpolygon_segment(start, end), SymGeomObj(algorithms)
{
}

gobject* SymGPolygonSegment::make_image(constraint_engine* engine, gtransform* transformation,
                                        KRObjectCreationHandler* handler)
{
    if (!engine || !transformation || !first_object() || !second_object())
        return nullptr;
    gobject* a = ImageOfPart(*engine, *transformation, *first_object(), handler);
    gobject* b = ImageOfPart(*engine, *transformation, *second_object(), handler);
    if (!a || !b)
        return nullptr;
    return adopt_image(new SymGPolygonSegment(Algorithms(), a, b), engine, transformation, handler, false);
}

SymScalar SymGPolygonSegment::StraightAreaTerm() const
{
    return SegmentAreaContribution().Value(SymbolicPointOf(first_object()), SymbolicPointOf(second_object()));
}

SymScalar SymGPolygonSegment::StraightLength() const
{
    SymScalar known;
    if (SymbolicStepContext* context = KnownRelationsOf(*this);
        context && first_object() && second_object() && context->FindDistance(first_object(), second_object(), known))
        return known;
    return SymPointDistance(SymbolicPointOf(first_object()), SymbolicPointOf(second_object()));
}

SymScalar SymGPolygonSegment::GetAreaTerm() const
{
    return StraightAreaTerm();
}

SymScalar SymGPolygonSegment::GetLength() const
{
    return StraightLength();
}

// ---------------------------------------------------------------------------------------
// SymGNgonPolygonSegment

SymGNgonPolygonSegment::SymGNgonPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end,
                                               gobject* ngon)
    : SymGPolygonSegment(algorithms, start, end), ngon_(ngon),
      start_index_(IndexOnCarrier(start, ngon, graph_type::gngon_point)),
      end_index_(IndexOnCarrier(end, ngon, graph_type::gngon_point))
{
}

int SymGNgonPolygonSegment::type_code() const
{
    return graph_type::SymGNgonPolygonSegment;
}

SymGNgon* SymGNgonPolygonSegment::Ngon() const
{
    return dynamic_cast<SymGNgon*>(ngon_.Get());
}

KRReal SymGNgonPolygonSegment::area_term() const
{
    return GetAreaTerm().CachedValue();
}

KRReal SymGNgonPolygonSegment::length() const
{
    return GetLength().CachedValue();
}

void SymGNgonPolygonSegment::swap()
{
    SymGPolygonSegment::swap();
    std::swap(start_index_, end_index_);
}

bool SymGNgonPolygonSegment::spread_deletion()
{
    if (!is_marked() && ngon_ && ngon_->is_marked())
    {
        set_plan_flag(plan_flag::Marked, true);
        return true;
    }
    return SymGPolygonSegment::spread_deletion();
}

SymScalar SymGNgonPolygonSegment::GetAreaTerm() const
{
    const SymGNgon* ngon = Ngon();
    if (ngon && start_index_ && end_index_ && ngon->IsOpenEndPair(*start_index_, *end_index_))
        return ngon->GetLongWayAreaTerm(first_object(), second_object(), *start_index_, *end_index_);
    return StraightAreaTerm();
}

SymScalar SymGNgonPolygonSegment::GetLength() const
{
    const SymGNgon* ngon = Ngon();
    if (!ngon || !start_index_ || !end_index_)
        return StraightLength();
    if (ngon->IsOpenEndPair(*start_index_, *end_index_))
        return ngon->GetLongWayLength(first_object(), second_object(), *start_index_, *end_index_);
    return SymScalar(2) * ngon->GetCircumradius() * sin(MakePi() / ngon->GetCornerCount());
}

// ---------------------------------------------------------------------------------------
// SymGCurveApproximationPolygonSegment

SymGCurveApproximationPolygonSegment::SymGCurveApproximationPolygonSegment(SymGeometryAlgorithms* algorithms,
                                                                           gobject* start, gobject* end,
                                                                           gobject* approximation)
    : SymGPolygonSegment(algorithms, start, end), approximation_(approximation),
      start_index_(IndexOnCarrier(start, approximation, graph_type::gcurve_approximation_point)),
      end_index_(IndexOnCarrier(end, approximation, graph_type::gcurve_approximation_point))
{
}

int SymGCurveApproximationPolygonSegment::type_code() const
{
    return graph_type::SymGCurveApproximationPolygonSegment;
}

SymGCurveApproximation* SymGCurveApproximationPolygonSegment::Approximation() const
{
    return dynamic_cast<SymGCurveApproximation*>(approximation_.Get());
}

KRReal SymGCurveApproximationPolygonSegment::area_term() const
{
    return GetAreaTerm().CachedValue();
}

KRReal SymGCurveApproximationPolygonSegment::length() const
{
    return GetLength().CachedValue();
}

void SymGCurveApproximationPolygonSegment::swap()
{
    SymGPolygonSegment::swap();
    std::swap(start_index_, end_index_);
}

bool SymGCurveApproximationPolygonSegment::spread_deletion()
{
    if (!is_marked() && approximation_ && approximation_->is_marked())
    {
        set_plan_flag(plan_flag::Marked, true);
        return true;
    }
    return SymGPolygonSegment::spread_deletion();
}

bool SymGCurveApproximationPolygonSegment::AlongCarrier() const
{
    const SymGCurveApproximation* approximation = Approximation();
    if (!approximation || !start_index_ || !end_index_)
        return false;
    return approximation->IsArc() || approximation->accepts_index_pair(*start_index_, *end_index_);
}

SymScalar SymGCurveApproximationPolygonSegment::GetAreaTerm() const
{
    if (!AlongCarrier())
        return StraightAreaTerm();
    return Approximation()->GetAreaTerm(first_object(), second_object(), *start_index_, *end_index_);
}

SymScalar SymGCurveApproximationPolygonSegment::GetLength() const
{
    if (!AlongCarrier())
        return StraightLength();
    return Approximation()->GetLength(*start_index_, *end_index_);
}

// ---------------------------------------------------------------------------------------
// SymGCurvilinearPolygon

SymGCurvilinearPolygon::SymGCurvilinearPolygon(SymGeometryAlgorithms* algorithms) : SymGeomObj(algorithms) {}

gpolygon_segment* SymGCurvilinearPolygon::make_plain_side(gobject* a, gobject* b)
{
    return new SymGPolygonSegment(Algorithms(), a, b);
}

gpolygon_segment* SymGCurvilinearPolygon::make_curve_side(gobject* a, gobject* b, gobject* approximation)
{
    return new SymGCurveApproximationPolygonSegment(Algorithms(), a, b, approximation);
}

gpolygon_segment* SymGCurvilinearPolygon::make_ngon_side(gobject* a, gobject* b, gobject* ngon)
{
    return new SymGNgonPolygonSegment(Algorithms(), a, b, ngon);
}

gobject* SymGCurvilinearPolygon::make_image(constraint_engine* engine, gtransform* transformation,
                                            KRObjectCreationHandler* handler)
{
    if (!engine || !transformation)
        return nullptr;
    KRGObject image(new SymGCurvilinearPolygon(Algorithms()));
    auto* polygon = static_cast<SymGCurvilinearPolygon*>(image.Get());
    for (SymGPolygonSegment* side : SymbolicSides(sides))
    {
        if (!side->first_object() || !side->second_object())
            return nullptr;
        gobject* a = ImageOfPart(*engine, *transformation, *side->first_object(), handler);
        gobject* b = ImageOfPart(*engine, *transformation, *side->second_object(), handler);
        if (!a || !b)
            return nullptr;
        // Sides are no graph members: the image's sides stay out of the engine.
        KRGObject straight(polygon->make_plain_side(a, b));
        polygon->sides.append(straight.Get());
    }
    return adopt_image(image.Get(), engine, transformation, handler, false);
}

SymGNgon* SymGCurvilinearPolygon::AsNgon() const
{
    SymGNgon* found = nullptr;
    std::int64_t count = 0;
    gob_list_iterator walk(sides);
    while (gobject* object = walk.next())
    {
        auto* side = dynamic_cast<SymGNgonPolygonSegment*>(object);
        if (!side || !side->Ngon() || (found && side->Ngon() != found))
            return nullptr;
        found = side->Ngon();
        ++count;
    }
    return found && count == found->corner_count() ? found : nullptr;
}

SymScalar SymGCurvilinearPolygon::GetArea() const
{
    if (const SymGNgon* ngon = AsNgon())
        return ngon->GetArea();
    SymScalar sum(0);
    for (const SymGPolygonSegment* side : SymbolicSides(sides))
        sum = sum + side->GetAreaTerm();
    if (sum.CachedValue() < KRReal(0.0))
        return -sum;
    return sum;
}

SymScalar SymGCurvilinearPolygon::GetPerimeter() const
{
    SymScalar sum(0);
    for (const SymGPolygonSegment* side : SymbolicSides(sides))
        sum = sum + side->GetLength();
    return sum;
}

int SymGCurvilinearPolygon::CountArcPieces() const
{
    int count = 0;
    gob_list_iterator walk(sides);
    while (gobject* object = walk.next())
    {
        const auto* side = static_cast<const gpolygon_segment*>(object);
        if (FindSharedArc(side->first_object(), side->second_object()))
            ++count;
    }
    return count;
}
