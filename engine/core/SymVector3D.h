#pragma once

#include "engine/core/SymScalar.h"
#include "engine/core/SymGeometry.h"

// A three-component vector of scalars, for the constructions that solve 3x3 systems.
class SymVector3D : public SymGeometry
{
public:
    SymVector3D(SymScalar x, SymScalar y, SymScalar z);
    SymVector3D(const SymVector3D& other) = default;
    SymVector3D& operator=(const SymVector3D& other) = default;
    ~SymVector3D() override;

    void SetX(SymScalar x);
    void SetY(SymScalar y);
    void SetZ(SymScalar z);

    // 0: x, 1: y, 2: z; any other index gives the integer 0.
    SymScalar GetCoordinate(int index) const;

private:
    SymScalar x_;
    SymScalar y_;
    SymScalar z_;
};
