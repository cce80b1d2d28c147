#pragma once

// For the tests of the valued item families (radius, distance, angle): values as text and as
// numbers, and the measurement arguments with a test name manager and a recording handler.

#include "PlacementBuilding.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/RecordingHandler.h"
#include "document/testing/TestNameManager.h"
#include "engine/geometry/SymVector.h"

#include <string>
#include <utility>

inline std::wstring Text(const ktValue& value)
{
    const SymExpression e = value.GetExpression(0);
    return e.IsEmpty() ? L"(empty)" : e.AsString(15);
}

// The number the value's form 0 (radians) or 1 (degrees) stands for now; -1 without a scalar.
inline double Number(const ktValue& value, int form = 0)
{
    const SymExpression expression = value.GetExpression(form);
    SymScalar* scalar = ScalarIn(expression);
    if (!scalar)
        return -1.0;
    SymScalar copy = *scalar;
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

// The numbers of the two components of a value of the given kind (a point or a vector);
// (-1, -1) for any other value.
inline std::pair<double, double> TwoComponents(const ktValue& value, int kind)
{
    const SymExpression expression = value.GetExpression(0);
    auto* components = dynamic_cast<SymVector*>(expression.Object());
    if (!components || expression.Object()->Kind() != kind)
        return {-1.0, -1.0};
    SymScalar x = components->GetX(), y = components->GetY();
    x.ReevaluateReals();
    y.ReevaluateReals();
    return {x.CachedValue().value, y.CachedValue().value};
}

template <class Item>
ktResult ValueOf(const Item& item)
{
    ktResult result;
    item.GetValue(result);
    return result;
}

struct ValuedItems : ::testing::Test
{
    std::shared_ptr<TestNameManager> names = std::make_shared<TestNameManager>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();

    ktMeasurementArguments Arguments(const wchar_t* baseName)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(baseName));
        return {names, handler, settings};
    }
};
