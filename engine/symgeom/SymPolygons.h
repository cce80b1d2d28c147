#pragma once

// The symbolic curvilinear polygon and its sides. A polygon is a closed chain of sides; each
// side gives a length to the perimeter and a signed area term to the area. The area term of
// a piece from P to Q is the integral of y dx along it, (Q.x - P.x)(P.y + Q.y)/2 for a straight
// piece; a closed chain's terms add up to minus the enclosed area when it runs
// counter-clockwise, so the polygon's area takes the sum's absolute value by its number.
//
// A side is straight, or runs along an n-gon between two of its vertices, or along a curve
// approximation or an arc between two of its points. A curved side is measured along its
// carrier only where that is exact: an arc, the unrealised part of an open n-gon or of an
// approximation whose count is an expression; anything else, and any side whose points carry
// no index on the carrier, is measured as a straight piece.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymGeomObj.h"

#include <cstdint>
#include <optional>

class SymGCurveApproximation;
class SymGNgon;
class SymbolicStepContext;

// The value of one straight piece between two symbolic points.
class SegmentFunction
{
public:
    virtual ~SegmentFunction() = default;
    virtual SymScalar Value(const SymPoint& p, const SymPoint& q) const = 0;
    // Whether the value changes sign when the piece is run backwards.
    virtual bool ChangesSign() const = 0;
};

// (Q.x - P.x)(P.y + Q.y)/2.
class SegmentAreaContribution : public SegmentFunction
{
public:
    SymScalar Value(const SymPoint& p, const SymPoint& q) const override;
    bool ChangesSign() const override { return true; }
};

// |Q - P|.
class SegmentPerimeterContribution : public SegmentFunction
{
public:
    SymScalar Value(const SymPoint& p, const SymPoint& q) const override;
    bool ChangesSign() const override { return false; }
};

// The facade's context as the steps see it, for an object's known-distance lookups; null
// without algorithms or context.
SymbolicStepContext* KnownRelationsOf(const SymGeomObj& object);
// The image of a defining part under the transformation: the facade's image operation when the
// engine has an editor, else the engine's own.
gobject* ImageOfPart(constraint_engine& engine, gtransform& transformation, gobject& part,
                     KRObjectCreationHandler* handler);

// A straight side.
class SymGPolygonSegment : public gpolygon_segment, public SymGeomObj
{
public:
    SymGPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end);

    // The side between the images of both ends, a straight one whatever this side is.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;

    // Straight: the trapezoid term of the two points.
    virtual SymScalar GetAreaTerm() const;
    // Straight: the distance the context knows between the two objects, else theirs.
    virtual SymScalar GetLength() const;

protected:
    SymScalar StraightAreaTerm() const;
    SymScalar StraightLength() const;
};

// A side between two vertices of an n-gon.
class SymGNgonPolygonSegment : public SymGPolygonSegment
{
public:
    SymGNgonPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end, gobject* ngon);

    int type_code() const override;
    // The numeric terms are the cached values of the symbolic ones.
    KRReal area_term() const override;
    KRReal length() const override;
    void swap() override;
    // Marked with its n-gon.
    bool spread_deletion() override;

    // The long way round when the pair is the open n-gon's end pair; else a straight piece
    // of one side's length 2 R sin(pi / n).
    SymScalar GetAreaTerm() const override;
    SymScalar GetLength() const override;

    SymGNgon* Ngon() const;
    const std::optional<std::int32_t>& StartIndex() const { return start_index_; }
    const std::optional<std::int32_t>& EndIndex() const { return end_index_; }

private:
    KRGObject ngon_;
    std::optional<std::int32_t> start_index_;
    std::optional<std::int32_t> end_index_;
};

// A side between two points of a curve approximation or an arc.
class SymGCurveApproximationPolygonSegment : public SymGPolygonSegment
{
public:
    SymGCurveApproximationPolygonSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end,
                                         gobject* approximation);

    int type_code() const override;
    KRReal area_term() const override;
    KRReal length() const override;
    void swap() override;
    bool spread_deletion() override;

    // Along the carrier for an arc or the end pair of an expression count; else straight.
    SymScalar GetAreaTerm() const override;
    SymScalar GetLength() const override;

    SymGCurveApproximation* Approximation() const;
    const std::optional<std::int32_t>& StartIndex() const { return start_index_; }
    const std::optional<std::int32_t>& EndIndex() const { return end_index_; }

private:
    bool AlongCarrier() const;

    KRGObject approximation_;
    std::optional<std::int32_t> start_index_;
    std::optional<std::int32_t> end_index_;
};

class SymGCurvilinearPolygon : public SymVisibleVertex<gcurvilinear_polygon>, public SymGeomObj
{
public:
    explicit SymGCurvilinearPolygon(SymGeometryAlgorithms* algorithms);

    // The side factories make the symbolic sides over this polygon's algorithms.
    gpolygon_segment* make_plain_side(gobject* a, gobject* b) override;
    gpolygon_segment* make_curve_side(gobject* a, gobject* b, gobject* approximation) override;
    gpolygon_segment* make_ngon_side(gobject* a, gobject* b, gobject* ngon) override;
    // A polygon of the sides' images, straight sides all.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;

    // The n-gon's own area when the polygon is all the sides of one n-gon; else the sum of
    // the sides' area terms, made non-negative by its number.
    SymScalar GetArea() const;
    SymScalar GetPerimeter() const;
    // The n-gon when every side runs along that one n-gon and there are N of them.
    SymGNgon* AsNgon() const;
    // The sides whose two points both lie on one arc.
    int CountArcPieces() const;
};
