// The symbolic curvilinear polygon, its sides and the segment functions.

#include "engine/symgeom/SymPolygons.h"

#include "engine/core/Unfinished.h"

SymScalar SegmentAreaContribution::Value(const SymPoint&, const SymPoint&) const { Unfinished("SegmentAreaContribution"); }
SymScalar SegmentPerimeterContribution::Value(const SymPoint&, const SymPoint&) const { Unfinished("SegmentPerimeterContribution"); }

SymGPolygonSegment::SymGPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end)
    : gpolygon_segment(start, end), SymGeomObj(algorithms) {}
gobject* SymGPolygonSegment::make_image(constraint_engine*, gtransform*, KRObjectCreationHandler*) { Unfinished("SymGPolygonSegment::make_image"); }
SymScalar SymGPolygonSegment::GetAreaTerm() const { Unfinished("SymGPolygonSegment::GetAreaTerm"); }
SymScalar SymGPolygonSegment::GetLength() const { Unfinished("SymGPolygonSegment::GetLength"); }
SymScalar SymGPolygonSegment::StraightAreaTerm() const { Unfinished("SymGPolygonSegment"); }
SymScalar SymGPolygonSegment::StraightLength() const { Unfinished("SymGPolygonSegment"); }

SymGNgonPolygonSegment::SymGNgonPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end, gobject* ngon)
    : SymGPolygonSegment(algorithms, start, end), ngon_(ngon) {}
int SymGNgonPolygonSegment::type_code() const { Unfinished("SymGNgonPolygonSegment"); }
KRReal SymGNgonPolygonSegment::area_term() const { Unfinished("SymGNgonPolygonSegment"); }
KRReal SymGNgonPolygonSegment::length() const { Unfinished("SymGNgonPolygonSegment"); }
void SymGNgonPolygonSegment::swap() { Unfinished("SymGNgonPolygonSegment"); }
bool SymGNgonPolygonSegment::spread_deletion() { Unfinished("SymGNgonPolygonSegment"); }
SymScalar SymGNgonPolygonSegment::GetAreaTerm() const { Unfinished("SymGNgonPolygonSegment"); }
SymScalar SymGNgonPolygonSegment::GetLength() const { Unfinished("SymGNgonPolygonSegment"); }
SymGNgon* SymGNgonPolygonSegment::Ngon() const { Unfinished("SymGNgonPolygonSegment"); }

SymGCurveApproximationPolygonSegment::SymGCurveApproximationPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end, gobject* approximation)
    : SymGPolygonSegment(algorithms, start, end), approximation_(approximation) {}
int SymGCurveApproximationPolygonSegment::type_code() const { Unfinished("SymGCurveApproximationPolygonSegment"); }
KRReal SymGCurveApproximationPolygonSegment::area_term() const { Unfinished("SymGCurveApproximationPolygonSegment"); }
KRReal SymGCurveApproximationPolygonSegment::length() const { Unfinished("SymGCurveApproximationPolygonSegment"); }
void SymGCurveApproximationPolygonSegment::swap() { Unfinished("SymGCurveApproximationPolygonSegment"); }
bool SymGCurveApproximationPolygonSegment::spread_deletion() { Unfinished("SymGCurveApproximationPolygonSegment"); }
SymScalar SymGCurveApproximationPolygonSegment::GetAreaTerm() const { Unfinished("SymGCurveApproximationPolygonSegment"); }
SymScalar SymGCurveApproximationPolygonSegment::GetLength() const { Unfinished("SymGCurveApproximationPolygonSegment"); }
SymGCurveApproximation* SymGCurveApproximationPolygonSegment::Approximation() const { Unfinished("SymGCurveApproximationPolygonSegment"); }
bool SymGCurveApproximationPolygonSegment::AlongCarrier() const { Unfinished("SymGCurveApproximationPolygonSegment"); }

SymGCurvilinearPolygon::SymGCurvilinearPolygon(SymGeometryAlgorithms* algorithms) : SymGeomObj(algorithms) {}
gpolygon_segment* SymGCurvilinearPolygon::make_plain_side(gobject*, gobject*) { Unfinished("SymGCurvilinearPolygon"); }
gpolygon_segment* SymGCurvilinearPolygon::make_curve_side(gobject*, gobject*, gobject*) { Unfinished("SymGCurvilinearPolygon"); }
gpolygon_segment* SymGCurvilinearPolygon::make_ngon_side(gobject*, gobject*, gobject*) { Unfinished("SymGCurvilinearPolygon"); }
gobject* SymGCurvilinearPolygon::make_image(constraint_engine*, gtransform*, KRObjectCreationHandler*) { Unfinished("SymGCurvilinearPolygon"); }
SymScalar SymGCurvilinearPolygon::GetArea() const { Unfinished("SymGCurvilinearPolygon::GetArea"); }
SymScalar SymGCurvilinearPolygon::GetPerimeter() const { Unfinished("SymGCurvilinearPolygon::GetPerimeter"); }
SymGNgon* SymGCurvilinearPolygon::AsNgon() const { Unfinished("SymGCurvilinearPolygon::AsNgon"); }
int SymGCurvilinearPolygon::CountArcPieces() const { Unfinished("SymGCurvilinearPolygon::CountArcPieces"); }
