#include "engine/core/SymVector3D.h"

SymVector3D::SymVector3D(SymScalar x, SymScalar y, SymScalar z)
    : x_(x), y_(y), z_(z)
{
}

SymVector3D::~SymVector3D() = default;

void SymVector3D::SetX(SymScalar x)
{
    x_ = x;
}

void SymVector3D::SetY(SymScalar y)
{
    y_ = y;
}

void SymVector3D::SetZ(SymScalar z)
{
    z_ = z;
}

SymScalar SymVector3D::GetCoordinate(int index) const
{
    switch (index)
    {
    case 0:
        return x_;
    case 1:
        return y_;
    case 2:
        return z_;
    default:
        return SymScalar(0);
    }
}
