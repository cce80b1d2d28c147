#include "document/items/KRQuantityMeasurer.h"

#include "engine/facade/Corvane.h"

namespace file_KRQuantityMeasurer {

template <class Exact>
void MeasureExact(const KRGObject& object, SymScalar& quantity, Corvane& engine, Exact exact)
{
    quantity = object ? (engine.*exact)(object) : SymScalar(0);
}

template <class Numeric>
void MeasureNumber(const KRGObject& object, KRReal& quantity, Corvane& engine, Numeric numeric)
{
    quantity = object ? (engine.*numeric)(object) : KRReal(0.0);
}

} // namespace file_KRQuantityMeasurer

void KRPerimeterMeasurer::Measure(SymScalar& quantity, Corvane& engine) const
{
    file_KRQuantityMeasurer::MeasureExact(object_, quantity, engine, &Corvane::MeasurePerimeter);
}

void KRPerimeterMeasurer::MeasureNumeric(KRReal& quantity, Corvane& engine) const
{
    file_KRQuantityMeasurer::MeasureNumber(object_, quantity, engine, &Corvane::MeasurePerimeterReal);
}

void KRRadiusMeasurer::Measure(SymScalar& quantity, Corvane& engine) const
{
    file_KRQuantityMeasurer::MeasureExact(object_, quantity, engine, &Corvane::MeasureRadius);
}

void KRRadiusMeasurer::MeasureNumeric(KRReal& quantity, Corvane& engine) const
{
    file_KRQuantityMeasurer::MeasureNumber(object_, quantity, engine, &Corvane::MeasureRadiusReal);
}

void KRAreaMeasurer::Measure(SymScalar& quantity, Corvane& engine) const
{
    file_KRQuantityMeasurer::MeasureExact(object_, quantity, engine, &Corvane::MeasureArea);
}

void KRAreaMeasurer::MeasureNumeric(KRReal& quantity, Corvane& engine) const
{
    file_KRQuantityMeasurer::MeasureNumber(object_, quantity, engine, &Corvane::MeasureAreaReal);
}
