#pragma once

// The creators with which angle_constraint_engine::build turns one geometric fact of the
// figure into direction relations. Each is made on the stack for one pass of the build and
// adds what it finds through the engine's operations; the figure's objects are only read.

#include "engine/core/SymScalar.h"

class angle_constraint_engine;
class gobject;

// Two points A and B that lie on one object X.
class IncidenceBasedConstraintCreator
{
public:
    virtual ~IncidenceBasedConstraintCreator() = default;
    virtual void create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b) = 0;
};

// A and B on the circle X: the radii to them and their chord form an isosceles triangle.
class CircleIncidenceConstraintCreator : public IncidenceBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b) override;
};

// A and B on the line-like X: the segment between them runs along the line (perpendicular to
// its normal).
class LineIncidenceConstraintCreator : public IncidenceBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b) override;
};

// A and B corners of the regular n-gon X: as two points on its circumcircle.
class NgonIncidenceConstraintCreator : public IncidenceBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, gobject* x, gobject* a, gobject* b) override;
};

// Two objects A1, A2 and their images B1, B2 under one transformation.
class TransformBasedConstraintCreator
{
public:
    virtual ~TransformBasedConstraintCreator() = default;
    virtual void create(angle_constraint_engine& engine, gobject* a1, gobject* a2, gobject* b1, gobject* b2) = 0;
};

// Translations and dilatations keep directions: A1A2 is parallel to B1B2.
class TranslationBasedConstraintCreator : public TransformBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, gobject* a1, gobject* a2, gobject* b1, gobject* b2) override;
};

// A reflection's axis bisects A1A2 and its mirror image B1B2.
class ReflectionBasedConstraintCreator : public TransformBasedConstraintCreator
{
public:
    // The axis is a figure line, not owned.
    explicit ReflectionBasedConstraintCreator(gobject* axis) : axis_(axis) {}
    void create(angle_constraint_engine& engine, gobject* a1, gobject* a2, gobject* b1, gobject* b2) override;

private:
    gobject* axis_;
};

// A rotation turns A1A2 by its angle into B1B2.
class RotationBasedConstraintCreator : public TransformBasedConstraintCreator
{
public:
    explicit RotationBasedConstraintCreator(const SymScalar& angle) : angle_(angle) {}
    void create(angle_constraint_engine& engine, gobject* a1, gobject* a2, gobject* b1, gobject* b2) override;

private:
    SymScalar angle_;
};
