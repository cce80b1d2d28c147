#pragma once

// Doubles for the transformation, image and bisector step tests: symbolic transformation
// vertices that are their own symbolic parts (a rotation, a dilatation, a reflection and a
// translation over the graph classes), value holders that write images, curve parts that
// record what they were asked to write, and a step context that names matrix entries phi0,
// phi1, ... and records the points it was asked to re-derive.

#include "SymStepDoubles.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/solver/Transformations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace transform_step_doubles {

using sym_step_doubles::Variable;

// Writes images the way the symbolic objects do: the value mapped and stored through the
// setter of its kind; orientation -1 stores the image's line negated.
class ImageHolderDouble : public sym_step_doubles::HolderDouble
{
public:
    mutable int images_written = 0;

    void StoreImage(SymBasicGeomObjBase& target, const SymTransform& t, bool inverse, int orientation) const override
    {
        ++images_written;
        const SymTransform map = inverse ? t.Inverse() : t;
        if (orientation == -1)
            return target.SetLine(map.ApplyToLine(GetLine()).Negated());
        switch (kind)
        {
        case 5:
            return target.SetCircle(SymCircle(map.Apply(GetPoint()), GetRadius() * map.GetScale()));
        case 6:
            return target.SetPoint(map.Apply(GetPoint()));
        case 7:
            return target.SetLine(map.ApplyToLine(GetLine()));
        default:
            return;
        }
    }
};

class ConicImageDouble : public sym_step_doubles::EllipseDouble
{
public:
    using EllipseDouble::EllipseDouble;
    mutable std::vector<bool> images;
    void Transform(SymGBasicEllipseBase& target, const SymTransform&, bool inverse) const override
    {
        images.push_back(inverse);
        target.SetEllipse(GetEllipse());
    }
};

class TransformContextDouble : public sym_step_doubles::StepContextDouble
{
public:
    int named = 0;
    std::vector<const gobject*> refreshed;

    void IntroduceTransformVariables(SymTransform& t) override
    {
        SymScalar forward[3][3];
        SymScalar inverse[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
            {
                forward[i][j] = Name(t.Forward(i, j));
                inverse[i][j] = Name(t.InverseEntry(i, j));
            }
        t = SymTransform(SymVector(forward[0][0], forward[0][1]), SymVector(forward[1][0], forward[1][1]),
                         SymVector(forward[0][2], forward[1][2]), SymVector(inverse[0][0], inverse[0][1]),
                         SymVector(inverse[1][0], inverse[1][1]), SymVector(inverse[0][2], inverse[1][2]),
                         t.GetDeterminant(), t.GetScale());
    }
    void NameImagePoint(const KRGObject& point) override { refreshed.push_back(point.Get()); }

private:
    SymScalar Name(const SymScalar& value)
    {
        if (value.IsZero() || value.IsOne())
            return value;
        return Variable(L"phi" + std::to_wstring(named++), value.CachedValue());
    }
};

// The common part of the transformation doubles: the map, counted rebuilds.
class TransformPartDouble : public SymGTransformBase
{
public:
    int rebuilds = 0;
    SymTransform map;

    const SymTransform& GetTransform() const override { return map; }
    void SetTransform(const SymTransform& t) override { map = t; }
    bool IsTranslation() const override { return false; }
    bool IsDilatation() const override { return false; }
};

class RotationDouble : public grotation, public TransformPartDouble, public SymGCentralTransformBase
{
public:
    RotationDouble(const s_point& centre, const SymScalar& angle)
        : grotation(centre, angle.CachedValue()), angle_(angle), centre_(SymScalar(0), SymScalar(0))
    {
    }
    void RebuildTransform() override
    {
        ++rebuilds;
        map = MakeRotationTransform(angle_, centre_);
    }
    void SetCentre(const SymVector& c) override { centre_ = SymPoint(c); }
    SymPoint GetCentre() const override { return centre_; }
    SymScalar GetValue() const override { return angle_; }

private:
    SymScalar angle_;
    SymPoint centre_;
};

class DilatationDouble : public gdilatation, public TransformPartDouble, public SymGCentralTransformBase
{
public:
    DilatationDouble(const s_point& centre, const SymScalar& factor)
        : gdilatation(centre, factor.CachedValue()), factor_(factor), centre_(SymScalar(0), SymScalar(0))
    {
    }
    void RebuildTransform() override
    {
        ++rebuilds;
        map = MakeDilatationTransform(factor_, centre_);
    }
    bool IsDilatation() const override { return true; }
    void SetCentre(const SymVector& c) override { centre_ = SymPoint(c); }
    SymPoint GetCentre() const override { return centre_; }
    SymScalar GetValue() const override { return factor_; }

private:
    SymScalar factor_;
    SymPoint centre_;
};

class ReflectionDouble : public greflection, public TransformPartDouble, public SymGReflectionBase
{
public:
    explicit ReflectionDouble(const s_line& mirror) : greflection(mirror) {}
    void RebuildTransform() override
    {
        ++rebuilds;
        map = MakeReflectionTransform(mirror_, nullptr);
    }
    void SetMirrorLine(const SymLine& l) override { mirror_ = l; }
    SymLine GetMirrorLine() const override { return mirror_; }

private:
    SymLine mirror_;
};

class TranslationPartDouble : public gtranslation, public TransformPartDouble, public SymGTranslationBase
{
public:
    explicit TranslationPartDouble(const s_vector& v) : gtranslation(v), vector_(SymScalar(0), SymScalar(0)) {}
    // The symbolic translation rebuilds its map with its numeric one.
    void recompute() override
    {
        gtranslation::recompute();
        ++rebuilds;
        map = MakeTranslationTransform(vector_);
    }
    void RebuildTransform() override {}
    bool IsTranslation() const override { return true; }
    void SetVector(const SymVector& v) override { vector_ = v; }
    SymVector GetVector() const override { return vector_; }

private:
    SymVector vector_;
};

// A symbolic curve vertex of a given type code: a function graph part, a parametric curve
// part, or both, recording what it was asked to write and what was written into it.
class CurveDouble : public vertex, public SymGFunctionBase, public SymGParametricCurveBase
{
public:
    explicit CurveDouble(int code) : code_(code) {}
    int type_code() const override { return code_; }

    mutable std::vector<std::wstring> asked;
    std::vector<std::wstring> written;

    void Translate(SymGFunctionBase& target, const SymVector& d, bool inverse) const override
    {
        asked.push_back(L"translate " + Flag(inverse));
        static_cast<CurveDouble&>(target).written.push_back(L"by " + algebra_building::Text(d.GetX()));
    }
    void Dilate(SymGFunctionBase& target, const SymVector&, const SymScalar& k, bool inverse) const override
    {
        asked.push_back(L"dilate " + Flag(inverse));
        static_cast<CurveDouble&>(target).written.push_back(L"factor " + algebra_building::Text(k));
    }
    void Transform(SymGParametricCurveBase& target, const SymTransform&, bool inverse) const override
    {
        asked.push_back(L"transform " + Flag(inverse));
        static_cast<CurveDouble&>(target).written.push_back(L"mapped");
    }

private:
    static std::wstring Flag(bool inverse) { return inverse ? L"inverse" : L"forward"; }
    int code_;
};

inline void ExpectLine(const s_line& line, double a, double b, double c)
{
    EXPECT_NEAR(line.normal.x.value, a, 1e-12);
    EXPECT_NEAR(line.normal.y.value, b, 1e-12);
    EXPECT_NEAR(line.c.value, c, 1e-12);
}

inline bool IsRecomputed(const KRGObject& object)
{
    return (object->plan_flags & plan_flag::Recomputed) != 0;
}

// A step context and an algorithms object over it, with image-writing holders for the
// objects a test registers.
struct SymImageFigure
{
    TransformContextDouble context;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<std::unique_ptr<ImageHolderDouble>> holders;

    ImageHolderDouble& Hold(const KRGObject& object)
    {
        holders.push_back(std::make_unique<ImageHolderDouble>());
        context.holders[object.Get()] = holders.back().get();
        return *holders.back();
    }
    // A point holder of two variables valued at the object's position.
    ImageHolderDouble& HoldPoint(const KRGObject& object, const wchar_t* x, const wchar_t* y)
    {
        ImageHolderDouble& holder = Hold(object);
        holder.SetPoint(SymPoint(Variable(x, object->point().x), Variable(y, object->point().y)));
        return holder;
    }
};

} // namespace transform_step_doubles
