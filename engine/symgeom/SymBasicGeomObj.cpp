#include "engine/symgeom/SymBasicGeomObj.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/GraphTypeCodes.h"

SymBasicGeomObj::SymBasicGeomObj(SymGeometryAlgorithms* algorithms) : SymGeomObj(algorithms) {}

SymBasicGeomObj::SymBasicGeomObj(const SymBasicGeomObj& other)
    : ControlledVisibilityVertex(), SymGeomObj(other), kind_(other.kind_), s1_(other.s1_), s2_(other.s2_),
      s3_(other.s3_), s4_(other.s4_), form_(other.form_)
{
}

SymBasicGeomObj& SymBasicGeomObj::operator=(const SymBasicGeomObj& other)
{
    if (this == &other)
        return *this;
    kind_ = other.kind_;
    form_ = other.form_;
    s1_ = other.s1_;
    s2_ = other.s2_;
    s3_ = other.s3_;
    s4_ = other.s4_;
    return *this;
}

SymVector SymBasicGeomObj::GetVector() const
{
    switch (form_)
    {
    case SymVectorKind::Unit:
        return SymVector(new SymUnitVector(s1_, s2_));
    case SymVectorKind::Polar:
        return SymVector(new SymPolarVector(s1_, s2_));
    default:
        return SymVector(s1_, s2_);
    }
}

SymPoint SymBasicGeomObj::PointAtParameter(const SymScalar& t) const
{
    return SymPoint(t, SymScalar(0));
}

SymPoint SymBasicGeomObj::GetPoint() const
{
    return SymPoint(s1_, s2_);
}

SymLine SymBasicGeomObj::GetLine() const
{
    return SymLine(GetVector(), s3_);
}

SymCircle SymBasicGeomObj::GetCircle() const
{
    return SymCircle(s1_, s2_, GetRadius());
}

SymScalar SymBasicGeomObj::GetRadius() const
{
    switch (form_)
    {
    case circle_size::Area:
        return sqrt(s3_ / Pi());
    case circle_size::Circumference:
        return s3_ / (SymScalar(2) * Pi());
    default:
        return s3_;
    }
}

SymScalar SymBasicGeomObj::GetArea() const
{
    switch (form_)
    {
    case circle_size::Area:
        return s3_;
    case circle_size::Circumference:
        return pow(s3_, SymScalar(2)) / (SymScalar(4) * Pi());
    default:
        return Pi() * pow(s3_, SymScalar(2));
    }
}

SymScalar SymBasicGeomObj::GetCircumference() const
{
    switch (form_)
    {
    case circle_size::Area:
        return SymScalar(2) * sqrt(Pi() * s3_);
    case circle_size::Circumference:
        return s3_;
    default:
        return (SymScalar(2) * Pi()) * s3_;
    }
}

void SymBasicGeomObj::SetPoint(const SymVector& p)
{
    s1_ = p.GetX();
    s2_ = p.GetY();
    s3_ = SymScalar(0);
    kind_ = graph_type::gpoint;
}

void SymBasicGeomObj::SetCenter(const SymVector& p)
{
    s1_ = p.GetX();
    s2_ = p.GetY();
}

void SymBasicGeomObj::SetVector(const SymVector& v)
{
    int form = SymVectorKind::Cartesian;
    v.Representation().GetComponents(s1_, s2_, form);
    form_ = form;
    kind_ = graph_type::gvector;
}

void SymBasicGeomObj::SetLine(const SymLine& l)
{
    SetVector(l.GetNormal());
    s3_ = l.GetC();
    kind_ = graph_type::gline;
}

void SymBasicGeomObj::SetCircle(const SymCircle& c)
{
    s1_ = c.center.GetX();
    s2_ = c.center.GetY();
    s3_ = c.radius;
    if (form_ == circle_size::Area || form_ == circle_size::Circumference)
        form_ = circle_size::Radius;
    kind_ = graph_type::gcircle;
}

void SymBasicGeomObj::SetRadius(const SymScalar& r, std::int32_t form)
{
    s3_ = r;
    form_ = form;
}

void SymBasicGeomObj::Transform(const SymTransform& t)
{
    switch (kind_)
    {
    case graph_type::gcircle:
    {
        SetCenter(t.Apply(GetPoint()));
        // The map's scale is signed for a dilatation by a negative factor; lengths scale by
        // its magnitude.
        SymScalar scale = t.GetScale();
        if (scale.CachedValue().value < 0)
            scale = -scale;
        SetRadius(GetRadius() * scale, circle_size::Radius);
        break;
    }
    case graph_type::gpoint:
        SetPoint(t.Apply(GetPoint()));
        break;
    case graph_type::gline:
        SetLine(t.ApplyToLine(GetLine()));
        break;
    case graph_type::gvector:
        SetVector(t.ApplyLinear(GetVector()));
        break;
    default:
        break;
    }
}

void SymBasicGeomObj::StoreImage(SymBasicGeomObjBase& target, const SymTransform& t, bool inverse,
                                 int orientation) const
{
    SymBasicGeomObj image(*this);
    image.Transform(inverse ? t.Inverse() : t);
    if (orientation == -1)
    {
        target.SetLine(image.GetLine().Negated());
        return;
    }
    switch (kind_)
    {
    case graph_type::gcircle:
        target.SetCircle(image.GetCircle());
        break;
    case graph_type::gpoint:
        target.SetPoint(image.GetPoint());
        break;
    case graph_type::gline:
        target.SetLine(image.GetLine());
        break;
    case graph_type::gvector:
        // Only a holder of our own keeps a vector form.
        if (auto* holder = dynamic_cast<SymBasicGeomObj*>(&target))
            holder->SetVector(image.GetVector());
        break;
    default:
        break;
    }
}

SymGBasicLine::SymGBasicLine(SymGeometryAlgorithms* algorithms) : SymBasicGeomObj(algorithms)
{
    SetKind(graph_type::gline);
}
