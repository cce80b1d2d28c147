#pragma once

// The symbolic curve approximation: a chain of real sample points on another curve of the
// figure at evenly spaced parameters t0 + k * step, k = 0 .. n - 1, joined by real segments,
// its count n an expression. With the arc flag (the graph class's polygon-side flag) it is an
// arc: the exact piece of the curve from t0 to the end parameter, with two end points, whose
// length and area term are exact (closed forms for circles, integrals otherwise).
//
// Sample bookkeeping mirrors the n-gon's (SymVertices.h): samples 0..highest realised belong
// to the figure, points up to highest created exist, and an open chain also has an end point
// of index -1 that stands for index n. A plain count closes the chain with a final piece
// (back to sample 0 when closed, to the end point when open); an expression count leaves it
// out, and polygons measure the missing part by the summed terms below.
//
// Counts are user expressions and indices come from documents: counts are clamped to
// count_limit::Maximum, and every index is checked before use.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/SymGCurveApproximationBase.h"
#include "engine/symgeom/SymGeomObj.h"

#include <cstdint>
#include <vector>

class CompoundObjectEditor;
class SegmentFunction;

class SymGCurveApproximation : public SymVisibleVertex<gcurve_approximation>,
                               public SymGeomObj,
                               public SymGCurveApproximationBase
{
public:
    // A new approximation (an arc when `arc`): highest realised 0, highest created 1, the
    // final piece absent.
    SymGCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* curve, const SymScalar& count, bool closed,
                           bool arc);
    // As read from a document, with the stored bookkeeping (clamped as SymGNgon's is).
    SymGCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* curve, const SymScalar& count, bool closed,
                           bool arc, std::int32_t highestCreated, std::int32_t highestRealised,
                           bool closingPieceAbsent);

    // --- what the steps read (SymGCurveApproximationBase) ---
    SymScalar SampleCountScalar() const override { return count_; }
    // NormalizeIndex.
    SymScalar SymbolicIndex(std::int32_t index) const override;
    // The valid-index test.
    bool AcceptsIndex(std::int32_t index) const override;
    // The curve's symbolic point at t0 + k * step; for an arc at the parameter k itself (the
    // arc items draw by parameter).
    SymPoint PointAtParameter(const SymScalar& k);
    // The curve's point at t0 + k * step, an arc's samples too.
    SymPoint SamplePoint(const SymScalar& k) override;

    // --- the graph class's hooks ---
    // i <= highest realised and i >= 0 (closed) or -1 (open).
    bool accepts_index(std::int32_t index) const override;
    // The end pair of an expression count: {highest realised, 0 (closed) or -1 (open)}.
    bool accepts_index_pair(std::int32_t first, std::int32_t second) const override;
    // The cached value of the length between indices 0 and 1.
    KRReal value() const override;
    bool find_construction(construction*& step, bool create) override;
    bool mark_parts_pending() override;
    void settle_pending() override;

    bool IsArc() const { return polygon_side(); }
    bool IsPlainCount() const;
    // i when i >= 0; else n + i when closed, n + i + 1 when open.
    SymScalar NormalizeIndex(std::int32_t index) const;
    // t1 when given, else t0 + step.
    SymScalar EffectiveEndParameter() const;

    // The exact measures between the points of indices a and b (Algorithms of the arc and
    // the summed terms of an approximation).
    SymScalar GetLength(std::int32_t a, std::int32_t b);
    SymScalar GetAreaTerm(const gobject* start, const gobject* end, std::int32_t a, std::int32_t b);
    // The sum of f over the pieces between the indices a and b (a not an arc).
    SymScalar SummedTerm(const SegmentFunction& f, std::int32_t a, std::int32_t b);

    // N := the count the value gives (3 .. count_limit::Maximum); n takes that number.
    void SetCount(const KRReal& value);
    // n := the expression (a count constraint's own value); N := its number, clamped as above.
    void SetCountExpression(const SymScalar& count);
    // Brings samples and segments in line with N (after the count was updated).
    void SynchronizeCount(CompoundObjectEditor& editor);

    // The sample points from the lowest to the highest created index, then the end point
    // (index -1) in the last entry of an open chain; null where no edge carries the index.
    std::vector<gobject*> CollectPoints() const;
    gobject* FindPoint(std::int32_t index) const;
    // For an expression count: the points of the smallest and the largest index among the
    // point edges, and whether those indices have opposite signs. False for a plain count or
    // without two indexed points.
    bool GetEndIndices(gobject*& first, gobject*& last, bool& oppositeSigns) const;

    std::int32_t LowestIndex() const { return 0; }
    std::int32_t HighestRealisedIndex() const { return highest_realised_; }
    std::int32_t HighestCreatedIndex() const { return highest_created_; }
    bool ClosingPieceAbsent() const { return closing_absent_; }
    void SetHighestIndices(std::int32_t created, std::int32_t realised);
    void SetClosingPieceAbsent(bool absent) { closing_absent_ = absent; }

private:
    // The approximated curve's symbolic point at the curve parameter t.
    SymPoint CurvePoint(const SymScalar& t);
    SymScalar ArcLength();
    SymScalar ArcAreaTerm(const gobject* start, const gobject* end, std::int32_t a, std::int32_t b);
    // A fresh symbol variable of the facade's context valued at the number.
    SymScalar NewSymbol(const KRReal& value) const;
    std::vector<gobject*> Dependents() const;
    void RemoveSamplesAbove(CompoundObjectEditor& editor);
    void RemoveFinalPiece(CompoundObjectEditor& editor);
    void AddFinalPiece(CompoundObjectEditor& editor);

    SymScalar count_;
    std::int32_t highest_realised_ = 0;
    std::int32_t highest_created_ = 1;
    bool closing_absent_ = true;
};

// The arc that both points lie on, with each point's index edge; null (edges untouched) when
// they share no curve approximation or it is no arc.
SymGCurveApproximation* FindSharedArc(const gobject* a, const gobject* b, gcurve_approximation_point** edgeA = nullptr,
                                      gcurve_approximation_point** edgeB = nullptr);
