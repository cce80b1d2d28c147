#pragma once

// The symbolic regular n-gon. It is its graph class (same type code, same planning) that also
// keeps its vertex count as an expression n, so that measurements built on it stay exact; its
// numeric count N follows the expression's cached value.
//
// Its vertices and sides are real point and segment objects of the figure, joined to it by
// corner edges that carry the vertex index. The n-gon keeps the bookkeeping of which of them
// exist: vertices lowest..highest realised belong to the figure, and the points up to highest
// created exist (a count that shrank leaves them until the count synchronisation removes
// them). A plain count (a number) closes the n-gon with a side from the last realised vertex
// back to vertex 0; an expression count leaves it open, and a polygon stands for its missing
// part by a piece the long way round. The facade makes and removes those objects through the
// solver's CompoundObjectEditor.
//
// Counts are user expressions and indices come from documents: every count is clamped to
// count_limit::Maximum (ConstraintEdges.h), and no index is used before it has been checked
// against the realised range.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/SymGNgonBase.h"
#include "engine/symgeom/SymGeomObj.h"

#include <cstdint>
#include <vector>

class CompoundObjectEditor;
class SymbolicStepContext;

class SymGNgon : public SymVisibleVertex<gngon>, public SymGeomObj, public SymGNgonBase
{
public:
    // A new n-gon: lowest and highest realised index 0, highest created 1, no closing side.
    SymGNgon(SymGeometryAlgorithms* algorithms, gobject* centre, gobject* firstCorner, const SymScalar& cornerCount);
    // As read from a document, with the stored bookkeeping. The indices are clamped to
    // 0..count_limit::Maximum and the realised one to at most the created one.
    SymGNgon(SymGeometryAlgorithms* algorithms, gobject* centre, gobject* firstCorner, const SymScalar& cornerCount,
             std::int32_t highestCreated, std::int32_t highestRealised, bool closingSide);

    SymScalar GetCornerCount() const { return corner_count_; }
    SymScalar VertexCountScalar() const override { return corner_count_; }
    // NormalizeIndex of the integer.
    SymScalar IndexScalar(std::int32_t index) const override;
    // lowest <= NormalizeIndex(index) <= highest realised.
    bool IsValidIndex(std::int32_t index) const override;
    // RecordSideLengths.
    void UpdateDerived() override;
    // A marked vertex takes the n-gon with it only while its index is realised.
    bool corner_test(std::int32_t index) const override { return IsValidIndex(index); }

    // The steps of the regular n-gon by the open constraints (centre, corner, side and count
    // edges); the step is made only when asked.
    bool find_construction(construction*& step, bool create) override;
    // A new n-gon about the images of the centre and the first vertex, with its vertices and,
    // for a plain count, its closing side; the one the engine holds when there is one.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    // The tentative-deletion protocol over the centre and the dependents (the vertex points,
    // the sides between them and the closing side).
    bool mark_parts_pending() override;
    void settle_pending() override;
    // A selected n-gon drags its dependents along.
    void drag_parts() override;

    // N := the count the value gives (at least 3, at most count_limit::Maximum); n takes that
    // number as its value (a variable takes it, other expressions keep their form).
    void SetCount(const KRReal& value);
    // n := the expression (a count constraint's own value); N := its number, clamped as above.
    void SetCountExpression(const SymScalar& count);
    // Whether n is a plain number.
    bool IsPlainCount() const;
    // k when k is not negative (for a scalar: its cached value), else n + k.
    SymScalar NormalizeIndex(const SymScalar& index) const;
    SymScalar NormalizeIndex(std::int32_t index) const;
    // The first vertex turned about the centre by -2 pi i / n, i normalised.
    SymPoint GetVertexPosition(const SymScalar& index) const;
    SymPoint GetVertexPosition(std::int32_t index) const;
    // The centre's and the first vertex's symbolic points.
    SymPoint CentrePoint() const;
    SymPoint FirstVertexPoint() const;

    // The measures, exact in the figure's variables.
    // R: a distance the context knows between centre and first vertex, else their distance.
    SymScalar GetCircumradius() const;
    // A known distance between two consecutive vertices, else 2 R sin(pi / n).
    SymScalar GetSideLength() const;
    SymScalar GetPerimeter() const;
    SymScalar GetArea() const;
    // The part between the vertices a and b that goes round the unrealised vertices.
    SymScalar GetLongWayLength(const gobject* start, const gobject* end, std::int32_t a, std::int32_t b) const;
    SymScalar GetLongWayAreaTerm(const gobject* start, const gobject* end, std::int32_t a, std::int32_t b) const;

    // The bookkeeping.
    void GetIndexRange(std::int32_t& lowest, std::int32_t& highest) const;
    // True, with the index range, when n is not a plain number.
    bool IsOpen(std::int32_t& lowest, std::int32_t& highest) const;
    bool IsOpen() const;
    // Open, and {a, b} is {lowest, highest realised}.
    bool IsOpenEndPair(std::int32_t a, std::int32_t b) const;
    // The vertex point of each index from the lowest to the highest created; null where none.
    std::vector<gobject*> CollectVertices() const;
    std::int32_t LowestIndex() const { return 0; }
    std::int32_t HighestRealisedIndex() const { return highest_realised_; }
    std::int32_t HighestCreatedIndex() const { return highest_created_; }
    bool HasClosingSide() const { return closing_side_; }
    // What the facade's adders record: the new highest indices (clamped as the stored ones
    // are) and whether the closing side exists.
    void SetHighestIndices(std::int32_t created, std::int32_t realised);
    void SetClosingSide(bool present) { closing_side_ = present; }

    // Brings the vertices and sides in line with N (after the count was updated).
    void SynchronizeCount(CompoundObjectEditor& editor);
    // Records the side length as the distance of every two consecutive realised vertices
    // whose distance the context does not know yet.
    void RecordSideLengths();

    // The numeric count an expression stands for: its floor clamped to 0..count_limit::
    // Maximum; count_limit::Least for a value that is not a finite number.
    static std::int32_t NumericCornerCount(const SymScalar& cornerCount);

private:
    // The facade's context as the steps see it; null without algorithms or context.
    SymbolicStepContext* StepContext() const;
    // Every dependent in order (null entries skipped).
    std::vector<gobject*> Dependents() const;
    void RemoveVerticesAbove(CompoundObjectEditor& editor);
    void RemoveClosingSide(CompoundObjectEditor& editor);

    SymScalar corner_count_;
    std::int32_t highest_realised_ = 0;
    std::int32_t highest_created_ = 1;
    bool closing_side_ = false;
};
