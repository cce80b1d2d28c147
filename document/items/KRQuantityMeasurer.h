#pragma once

// A quantity of one engine object that the facade measures (a perimeter, a radius, an area),
// handed to the mechanics system so that it can differentiate the quantity in time: the
// system measures it again while the figure moves. Measurers are short-lived values made on
// the stack for one call; each holds a counted handle to its object.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/GraphObject.h"

class Corvane;

class KRQuantityMeasurer
{
public:
    explicit KRQuantityMeasurer(KRGObject object) : object_(std::move(object)) {}
    virtual ~KRQuantityMeasurer() = default;

    // The exact quantity; the number 0 without an object.
    virtual void Measure(SymScalar& quantity, Corvane& engine) const = 0;
    // The quantity's number in the current figure; 0 without an object.
    virtual void MeasureNumeric(KRReal& quantity, Corvane& engine) const = 0;

    const KRGObject& Object() const { return object_; }

protected:
    KRGObject object_;
};

class KRPerimeterMeasurer : public KRQuantityMeasurer
{
public:
    using KRQuantityMeasurer::KRQuantityMeasurer;
    void Measure(SymScalar& quantity, Corvane& engine) const override;
    void MeasureNumeric(KRReal& quantity, Corvane& engine) const override;
};

class KRRadiusMeasurer : public KRQuantityMeasurer
{
public:
    using KRQuantityMeasurer::KRQuantityMeasurer;
    void Measure(SymScalar& quantity, Corvane& engine) const override;
    void MeasureNumeric(KRReal& quantity, Corvane& engine) const override;
};

class KRAreaMeasurer : public KRQuantityMeasurer
{
public:
    using KRQuantityMeasurer::KRQuantityMeasurer;
    void Measure(SymScalar& quantity, Corvane& engine) const override;
    void MeasureNumeric(KRReal& quantity, Corvane& engine) const override;
};
