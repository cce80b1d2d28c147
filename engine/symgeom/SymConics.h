#pragma once

// The symbolic conics. SymGBasicEllipse is the curve part of a conic: it holds the conic's
// SymEllipse (ellipse, hyperbola or parabola, however it was defined) and answers every curve
// operation in closed form from it. SymGCentralConic is the symbolic twin of the central conic
// vertex: the numeric conic over three defining objects plus a SymGBasicEllipse whose conic
// the plan's symbolic conic steps fill. The curve operations only read the held conic.
//
// Parametrisations, P0 the centre (a parabola's vertex), rotated by the first axis's angle:
//   ellipse    (a cos t, b sin t)
//   hyperbola  (a / cos t, b sin t / cos t)
//   parabola   (a t², −2 a t), a the distance from the vertex to the second defining point
// Nothing guards a vanishing axis or cosine: the algebra's own error or non-finite values
// come back.

#include "engine/geometry/SymConic.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/symgeom/SymCurves.h"

#include <cstdint>
#include <string>

class SymGeometryAlgorithms;
class SymTransform;
class construction;

class SymGBasicEllipse : public SymGCurve, public SymGBasicEllipseBase
{
public:
    // The default conic over the algorithms object.
    explicit SymGBasicEllipse(SymGeometryAlgorithms* algorithms);
    ~SymGBasicEllipse() override = default;

    SymPoint PointAtParameter(const SymScalar& t) override;
    // The line through p with normal half the gradient of the conic's equation at p.
    SymLine TangentAtPoint(const SymPoint& p) override;
    // Symbolic: the held conic's equation; otherwise the equation of its numeric value, in
    // numbers only.
    bool GetImplicitEquation(SymScalar& equation, bool symbolic) override;
    virtual void GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const;

    SymEllipse GetEllipse() const override { return ellipse_; }
    // The held conic's kind (2 a parabola), without copying it.
    int EllipseKind() const { return ellipse_.kind; }
    void SetEllipse(const SymEllipse& conic) override { ellipse_ = conic; }
    // k1 to k6 of k1 X² + k2 Y² + 2 k3 XY + 2 k4 X + 2 k5 Y + k6 = 0.
    void GetCoefficients(SymScalar& k1, SymScalar& k2, SymScalar& k3, SymScalar& k4, SymScalar& k5,
                         SymScalar& k6) const;
    // The t at which PointAtParameter gives p, for a point p of the conic; an ellipse's lies
    // in [0, 2π).
    SymScalar ParameterOfPoint(const SymPoint& p) const;
    void Transform(SymGBasicEllipseBase& target, const SymTransform& t, bool inverse) const override;
    // The held conic becomes the owner's current numeric conic (flagged as taken from it).
    void SetFromNumeric();

protected:
    // Not copied: a base holds what cannot be copied, so the copy could never be made.
    SymGBasicEllipse(const SymGBasicEllipse& other) = delete;
    // The numeric conic of the owner SetFromNumeric reads; none here.
    virtual const s_ellipse* NumericConic() const { return nullptr; }

private:
    SymEllipse ellipse_;
    // Kept with the object; no operation reads it.
    std::wstring label_;
};

class SymGCentralConic : public SymVisibleVertex<gcentral_conic>, public SymGBasicEllipse
{
public:
    // An ellipse (kind 0) or hyperbola (kind 1) over its two foci and a point on it.
    SymGCentralConic(SymGeometryAlgorithms* algorithms, gobject* firstFocus, gobject* secondFocus, gobject* point,
                     std::int32_t kindValue);
    // The parabola of the point A and the object B: the defining objects become B, A, A.
    SymGCentralConic(SymGeometryAlgorithms* algorithms, gobject* a, gobject* b);

    int GetTypeCode() const override { return graph_type::gcentral_conic; }
    // The conic construction finder (defined with the finders, SymCentralConicFinder.cpp).
    bool find_construction(construction*& step, bool create) override;
    gcentral_conic* make_conic(gobject* first, gobject* second, gobject* third) const override;

    // The symbolic points of the three defining objects with the variable at the trial
    // value (a parabola's third is not evaluated and is (0, 0)); true when every coordinate
    // written is finite. The points are written in any case.
    bool DefiningPointsAt(const SymScalar& variable, const KRReal& value, s_point& p0, s_point& p1,
                          s_point& p2) const;

protected:
    const s_ellipse* NumericConic() const override { return &conic(); }

private:
    // A parabola's held conic is one from the start: the finder tells a parabola's two focus
    // edges from an ellipse's by it, and an ellipse's rule would take a point on the
    // parabola for its defining point.
    void HoldParabolaKind();
};
