#pragma once

// The steps of free objects in a symbolic plan: like null_construction they leave the
// target where it is (pick_branch marks it valid, freedom 2), and their compute gives it
// fresh free variables of the symbolic context valued at its current numbers, so that the
// symbolic figure starts where the numeric one is. The context forgets the variables when
// it refreshes, so every run of the plan names them from the start of each generator.
//
// A target without the symbolic part the step writes (a wiring fault) or of another kind
// invalidates; nothing throws.

#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

class SymBasicGeomObjBase;

class SymNullConstruction : public null_construction, public SymConstruction
{
public:
    SymNullConstruction(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject);

    void notify_context() override;
    // The target stays where it is; only its free variables are symbolic.
    void compute_numeric() override {}

protected:
    // The target's value holder when the target is of the kind; otherwise the step gives up
    // and answers null.
    SymBasicGeomObjBase* HolderOfKind(bool (*isKind)(const gobject&));
};

// A free point gets its variables from the context, which records them; a free circle gets
// a free centre and, unless another constraint fixes its radius, a free radius. Only a point
// is marked recomputed.
class SymNullPointConstruction : public SymNullConstruction
{
public:
    using SymNullConstruction::SymNullConstruction;
    void compute() override;
    bool HasNumericPath() const override { return true; }
};

// A line whose unit normal lies at a free angle, with a free constant.
class SymNullLineConstruction : public SymNullConstruction
{
public:
    using SymNullConstruction::SymNullConstruction;
    void compute() override;
    bool HasNumericPath() const override { return true; }
};

// A conic of six free coefficients.
class SymNullConicConstruction : public SymNullConstruction
{
public:
    using SymNullConstruction::SymNullConstruction;
    void compute() override;
};

// A translation by a vector of two free coordinates; not marked recomputed.
class SymNullTranslationConstruction : public SymNullConstruction
{
public:
    using SymNullConstruction::SymNullConstruction;
    void compute() override;
};
