#pragma once

// The symbolic part of a transformation of the figure (translation, reflection, rotation,
// dilatation): its map as a SymTransform, built from the transformation's defining values by
// RebuildTransform whenever they are set, and the kind tests its readers ask. The images of
// objects under the transformation apply the map (SymBasicGeomObj::Transform and
// StoreImage). The map is the identity until the first rebuild; it is not recomputed when a
// defining value's cached numbers change. The construction steps reach it as the
// SymGTransformBase part of the transformation vertex.

#include "engine/geometry/SymTransform.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/symgeom/SymGeomObj.h"

class SymGTransform : public SymGeomObj, public SymGTransformBase
{
public:
    explicit SymGTransform(SymGeometryAlgorithms* algorithms = nullptr) : SymGeomObj(algorithms) {}
    ~SymGTransform() override = default;

    // Recomputes the map from the defining values; nothing here.
    void RebuildTransform() override {}
    bool IsTranslation() const override { return false; }
    bool IsDilatation() const override { return false; }
    virtual bool IsReflection() const { return false; }

    const SymTransform& GetTransform() const override { return transform_; }
    void SetTransform(const SymTransform& map) override { transform_ = map; }

private:
    SymTransform transform_;
};
