// The symbolic curve approximation and arc.

#include "engine/symgeom/SymCurveApproximation.h"

#include "engine/core/Unfinished.h"

SymGCurveApproximation::SymGCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* curve, const SymScalar& count, bool closed, bool arc)
    : SymVisibleVertex<gcurve_approximation>(curve, 0, closed, arc), SymGeomObj(algorithms), count_(count) { Unfinished("SymGCurveApproximation"); }
SymGCurveApproximation::SymGCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* curve, const SymScalar& count, bool closed, bool arc, std::int32_t, std::int32_t, bool)
    : SymVisibleVertex<gcurve_approximation>(curve, 0, closed, arc), SymGeomObj(algorithms), count_(count) { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::SymbolicIndex(std::int32_t) const { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::AcceptsIndex(std::int32_t) const { Unfinished("SymGCurveApproximation"); }
SymPoint SymGCurveApproximation::PointAtParameter(const SymScalar&) { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::accepts_index(std::int32_t) const { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::accepts_index_pair(std::int32_t, std::int32_t) const { Unfinished("SymGCurveApproximation"); }
KRReal SymGCurveApproximation::value() const { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::find_construction(construction*&, bool) { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::mark_parts_pending() { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::settle_pending() { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::IsPlainCount() const { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::NormalizeIndex(std::int32_t) const { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::EffectiveEndParameter() const { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::GetLength(std::int32_t, std::int32_t) { Unfinished("SymGCurveApproximation::GetLength"); }
SymScalar SymGCurveApproximation::GetAreaTerm(const gobject*, const gobject*, std::int32_t, std::int32_t) { Unfinished("SymGCurveApproximation::GetAreaTerm"); }
SymScalar SymGCurveApproximation::SummedTerm(const SegmentFunction&, std::int32_t, std::int32_t) { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::SetCount(const KRReal&) { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::SynchronizeCount(CompoundObjectEditor&) { Unfinished("SymGCurveApproximation"); }
std::vector<gobject*> SymGCurveApproximation::CollectPoints() const { Unfinished("SymGCurveApproximation"); }
gobject* SymGCurveApproximation::FindPoint(std::int32_t) const { Unfinished("SymGCurveApproximation"); }
bool SymGCurveApproximation::GetEndIndices(gobject*&, gobject*&, bool&) const { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::SetHighestIndices(std::int32_t, std::int32_t) { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::ArcLength() { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::ArcAreaTerm(const gobject*, const gobject*, std::int32_t, std::int32_t) { Unfinished("SymGCurveApproximation"); }
SymScalar SymGCurveApproximation::NewSymbol(const KRReal&) const { Unfinished("SymGCurveApproximation"); }
std::vector<gobject*> SymGCurveApproximation::Dependents() const { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::RemoveSamplesAbove(CompoundObjectEditor&) { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::RemoveFinalPiece(CompoundObjectEditor&) { Unfinished("SymGCurveApproximation"); }
void SymGCurveApproximation::AddFinalPiece(CompoundObjectEditor&) { Unfinished("SymGCurveApproximation"); }
SymGCurveApproximation* FindSharedArc(const gobject*, const gobject*, gcurve_approximation_point**, gcurve_approximation_point**) { Unfinished("FindSharedArc"); }
