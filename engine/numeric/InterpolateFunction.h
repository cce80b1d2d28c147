#pragma once

// The user function given by data points and evaluated by linear interpolation between them
// (interpolate(...) in the algebra syntax). It stands here, above the algebra, because it
// holds a numeric interpolation; the algebra reaches it through the maker registered at
// start-up (RegisterInterpolateFunctions).

#include "engine/algebra/UserFunctions.h"
#include "engine/numeric/KRFunction.h"

#include <memory>

class SymScalarList;

class SymInterpolateFunction : public SymBaseFunction
{
public:
    // No interpolation, for the reader.
    SymInterpolateFunction() = default;
    // With m elements, m > 1 and even: m/2 points, point i at the cached values of elements
    // 2i and 2i+1. Any other m leaves the function without data.
    explicit SymInterpolateFunction(const SymScalarList& data);
    // Takes the interpolation (null for none).
    explicit SymInterpolateFunction(std::unique_ptr<KRLinearInterpolation> interpolation);

    const KRLinearInterpolation* Interpolation() const { return interpolation_.get(); }

    void MakeUnique() override {}
    SymBaseFunction* Clone() const override;
    // int32 n, then per point the abscissa and the ordinate, each an int32 kind and a double.
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    int Kind() const override { return FunctionKind::Interpolate; }
    // A real leaf of the value at the argument's cached value.
    SymScalar ApplySymbolic(const SymScalar& argument) override;
    // 0 without data.
    KRReal ApplyNumeric(const KRReal& argument) override;
    // The interpolation through the estimated slopes; without data, a function without data.
    SymFunction Derivative() override;
    // "interpolate"
    KRName Name() const override;
    // "{" + the point list + "},"
    std::wstring DataText() const override;
    // A function without data orders before one with data, fewer points before more, then
    // point by point, abscissa before ordinate, by the doubles.
    Order Compare(SymBaseFunction& other) override;
    // "interpolate(" + n + "," + the point list + ")"; without data "interpolate()".
    std::wstring DefinitionText() override;
    std::wstring ToMathMLContent(int precision) override;
    static const wchar_t* MathMLTag() { return L"ci"; }

private:
    // x0,y0,x1,y1,... each with 15 significant digits.
    std::wstring PointList() const;

    std::unique_ptr<KRLinearInterpolation> interpolation_;
};

// Registers the maker of interpolating functions (StartEngine).
void RegisterInterpolateFunctions();
