#pragma once

// The symbolic value of a point, line, segment, vector or circle, in one record: a kind (the
// graph type code of the value held), four scalars and a form code that says how they are
// read.
//
//   kind          s1, s2                       s3                                 form
//   6 point       x, y                         0                                  left as it was
//   5 circle      centre x, y                  the size: radius, area (form 2)    the size code
//                                              or circumference (form 3)
//   7 line        the normal (a, b) of         c                                  the normal's
//     ax+by+c=0   a x + b y + c = 0, stored                                       vector form
//   14 vector     the two stored components    left as it was                     the vector form
//
// Vector forms are the SymVector representations: 0 Cartesian, 1 unit, 2 polar (s1 = r,
// s2 = theta). s4 is the parameter of a point placed on a curve; no other setter touches it,
// and copies carry it.
//
// SymGCirc is the mixin of the circs (points and circles), SymGBasicLine that of lines,
// segments and vectors.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/symgeom/SymGeomObj.h"

#include <cstdint>

class SymTransform;

// The circle size codes of form.
namespace circle_size {
constexpr std::int32_t Radius = 1;
constexpr std::int32_t Area = 2;
constexpr std::int32_t Circumference = 3;
} // namespace circle_size

class SymBasicGeomObj : public SymGeomObj, public SymBasicGeomObjBase
{
public:
    // Kind 0, the four scalars the integer 0, form 0.
    explicit SymBasicGeomObj(SymGeometryAlgorithms* algorithms = nullptr);
    // The algorithms pointer, kind, form and the four scalars (sharing their nodes).
    SymBasicGeomObj(const SymBasicGeomObj& other);
    // Kind, form and the four scalars only.
    SymBasicGeomObj& operator=(const SymBasicGeomObj& other);
    ~SymBasicGeomObj() override = default;

    // (s1, s2) in the stored form.
    virtual SymVector GetVector() const;
    // The object's point at parameter t; this base answers (t, 0).
    SymPoint PointAtParameter(const SymScalar& t) const override;

    std::int32_t Kind() const { return kind_; }
    std::int32_t Form() const { return form_; }

    // (s1, s2): a point's position, a circle's centre.
    SymPoint GetPoint() const override;
    // Normal GetVector, constant s3.
    SymLine GetLine() const override;
    // Centre (s1, s2), radius GetRadius.
    SymCircle GetCircle() const override;
    SymScalar GetRadius() const override;
    SymScalar GetArea() const;
    SymScalar GetCircumference() const;
    SymScalar GetCurveParameter() const { return s4_; }

    // Cartesian x, y whatever p's form; s3 := 0; kind 6.
    void SetPoint(const SymVector& p) override;
    // s1, s2 only.
    void SetCenter(const SymVector& p) override;
    // The representation's two stored scalars and its form; kind 14.
    void SetVector(const SymVector& v);
    // SetVector of the normal, s3 := c; kind 7.
    void SetLine(const SymLine& l) override;
    // Centre and radius; kind 5. A size stored as an area or a circumference becomes a
    // radius (form 1), so that the new radius is never read as the old kind of size.
    void SetCircle(const SymCircle& c) override;
    void SetCurveParameter(const SymScalar& t) override { s4_ = t; }
    // s3 := r, form := the size code.
    void SetRadius(const SymScalar& r, std::int32_t form);

    // The value's image under the map: a circle's centre is mapped and its radius scaled by
    // the length factor of the map (stored as a radius), a point and a line are mapped, a
    // vector takes the linear part only; any other kind is left alone.
    void Transform(const SymTransform& t);
    // Writes into the target the image of this value under t (under t's inverse when
    // `inverse` is set) through the setter of this value's kind; with orientation -1 the
    // target takes the image's line with its three coefficients negated, whatever the kind.
    void StoreImage(SymBasicGeomObjBase& target, const SymTransform& t, bool inverse, int orientation) const override;

protected:
    void SetKind(std::int32_t kind) { kind_ = kind; }
    // The stored scalar s1, s2, s3 or s4 (k from 1; any other k gives s4), for twins that
    // offer new values to their own scalars in place.
    SymScalar& StoredScalar(int k) { return k == 1 ? s1_ : k == 2 ? s2_ : k == 3 ? s3_ : s4_; }

private:
    std::int32_t kind_ = 0;
    SymScalar s1_;
    SymScalar s2_;
    SymScalar s3_;
    SymScalar s4_;
    std::int32_t form_ = 0;
};

class SymGCirc : public SymBasicGeomObj
{
public:
    using SymBasicGeomObj::SymBasicGeomObj;

    // The whole symbolic-and-numeric transform in the twins; the value's Transform here.
    virtual void ApplyTransform(const SymTransform& t) { Transform(t); }
};

class SymGBasicLine : public SymBasicGeomObj
{
public:
    // Kind 7.
    explicit SymGBasicLine(SymGeometryAlgorithms* algorithms = nullptr);
};
