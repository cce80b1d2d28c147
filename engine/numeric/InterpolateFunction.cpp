#include "engine/numeric/InterpolateFunction.h"

#include "engine/algebra/Lists.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/WideString.h"

#include <vector>

namespace
{
// A point count the remaining bytes cannot hold is refused before anything is allocated:
// each point takes two kinds and two doubles.
constexpr int kPointBytes = 2 * (4 + 8);

KRReal ReadReal(KRReadFile& file)
{
    KRReal value;
    std::int32_t kind = file.ReadInt32();
    double number = file.ReadDouble();
    if (kind < KRReal::Finite || kind > KRReal::Indeterminate)
    {
        file.Fail(L"The object data contain the unknown number kind " + std::to_wstring(kind) + L".");
        return value;
    }
    value.kind = kind;
    value.value = number;
    return value;
}

void WriteReal(KRWriteFile& file, const KRReal& value)
{
    file.WriteInt32(value.kind);
    file.WriteDouble(value.value);
}

std::unique_ptr<KRLinearInterpolation> Through(const std::vector<KRReal>& xs, const std::vector<KRReal>& ys)
{
    return std::make_unique<KRLinearInterpolation>(xs.data(), ys.data(), static_cast<int>(xs.size()));
}

class InterpolateFunctionMaker : public InterpolatingFunctionMaker
{
public:
    SymBaseFunction* MakeEmpty() override { return new SymInterpolateFunction(); }
    SymBaseFunction* Make(const SymScalarList& data) override { return new SymInterpolateFunction(data); }
};
} // namespace

void RegisterInterpolateFunctions()
{
    static InterpolateFunctionMaker maker;
    RegisterInterpolatingFunctionMaker(&maker);
}

SymInterpolateFunction::SymInterpolateFunction(const SymScalarList& data)
{
    std::vector<KRReal> values;
    for (const SymScalar& element : data)
        values.push_back(element.CachedValue());
    if (values.size() < 2 || values.size() % 2 != 0)
        return;
    std::vector<KRReal> xs;
    std::vector<KRReal> ys;
    for (std::size_t i = 0; i < values.size(); i += 2)
    {
        xs.push_back(values[i]);
        ys.push_back(values[i + 1]);
    }
    interpolation_ = Through(xs, ys);
}

SymInterpolateFunction::SymInterpolateFunction(std::unique_ptr<KRLinearInterpolation> interpolation)
    : interpolation_(std::move(interpolation))
{
}

SymBaseFunction* SymInterpolateFunction::Clone() const
{
    if (!interpolation_)
        return new SymInterpolateFunction();
    return new SymInterpolateFunction(Through(interpolation_->Xs(), interpolation_->Ys()));
}

void SymInterpolateFunction::Read(KRReadFile& file)
{
    std::int32_t count = file.ReadCount(kPointBytes);
    std::vector<KRReal> xs;
    std::vector<KRReal> ys;
    for (std::int32_t i = 0; i < count && !file.Failed(); ++i)
    {
        xs.push_back(ReadReal(file));
        ys.push_back(ReadReal(file));
    }
    if (file.Failed())
        return;
    // What was written without data reads back without data.
    if (count == 0)
        interpolation_.reset();
    else
        interpolation_ = Through(xs, ys);
}

void SymInterpolateFunction::Write(KRWriteFile& file)
{
    if (!interpolation_)
    {
        file.WriteInt32(0);
        return;
    }
    file.WriteInt32(interpolation_->Count());
    for (int i = 0; i < interpolation_->Count(); ++i)
    {
        WriteReal(file, interpolation_->Xs()[static_cast<std::size_t>(i)]);
        WriteReal(file, interpolation_->Ys()[static_cast<std::size_t>(i)]);
    }
}

SymScalar SymInterpolateFunction::ApplySymbolic(const SymScalar& argument)
{
    return SymScalar(new RVReal(ApplyNumeric(argument.CachedValue())));
}

KRReal SymInterpolateFunction::ApplyNumeric(const KRReal& argument)
{
    if (!interpolation_)
        return KRReal(0.0);
    return interpolation_->Evaluate(argument);
}

SymFunction SymInterpolateFunction::Derivative()
{
    if (!interpolation_)
        return SymFunction(new SymInterpolateFunction());
    std::unique_ptr<KRInterpolatingFunction> slopes = interpolation_->Derivative();
    return SymFunction(new SymInterpolateFunction(Through(slopes->Xs(), slopes->Ys())));
}

KRName SymInterpolateFunction::Name() const
{
    return KRName(std::wstring(L"interpolate"));
}

std::wstring SymInterpolateFunction::PointList() const
{
    std::wstring text;
    if (!interpolation_)
        return text;
    for (int i = 0; i < interpolation_->Count(); ++i)
    {
        if (i > 0)
            text += L",";
        text += interpolation_->Xs()[static_cast<std::size_t>(i)].AsString(15) + L"," +
                interpolation_->Ys()[static_cast<std::size_t>(i)].AsString(15);
    }
    return text;
}

std::wstring SymInterpolateFunction::DataText() const
{
    return L"{" + PointList() + L"},";
}

Order SymInterpolateFunction::Compare(SymBaseFunction& other)
{
    if (other.Kind() != Kind())
        return SymBaseFunction::Compare(other);
    const KRLinearInterpolation* mine = interpolation_.get();
    const KRLinearInterpolation* theirs = static_cast<SymInterpolateFunction&>(other).interpolation_.get();
    if (!mine || !theirs)
        return mine ? Order::After : (theirs ? Order::Before : Order::Equal);
    if (mine->Count() != theirs->Count())
        return mine->Count() > theirs->Count() ? Order::After : Order::Before;
    for (std::size_t i = 0; i < static_cast<std::size_t>(mine->Count()); ++i)
    {
        if (mine->Xs()[i] > theirs->Xs()[i])
            return Order::After;
        if (theirs->Xs()[i] > mine->Xs()[i])
            return Order::Before;
        if (mine->Ys()[i] > theirs->Ys()[i])
            return Order::After;
        if (theirs->Ys()[i] > mine->Ys()[i])
            return Order::Before;
    }
    return Order::Equal;
}

std::wstring SymInterpolateFunction::DefinitionText()
{
    if (!interpolation_)
        return L"interpolate()";
    return L"interpolate(" + std::to_wstring(interpolation_->Count()) + L"," + PointList() + L")";
}

std::wstring SymInterpolateFunction::ToMathMLContent(int precision)
{
    SymScalarList points;
    if (interpolation_)
    {
        for (int i = 0; i < interpolation_->Count(); ++i)
        {
            points.Append(SymScalar(new RVReal(interpolation_->Xs()[static_cast<std::size_t>(i)])));
            points.Append(SymScalar(new RVReal(interpolation_->Ys()[static_cast<std::size_t>(i)])));
        }
    }
    MathMLOptions options;
    options.numberFormat = precision;
    SymScalar list(new ListRValue(points));
    return XmlOpenTag(L"fn") + XmlElement(L"ci", L"interpolate") + XmlCloseTag(L"fn") +
           list.AsMathMLContent(&options);
}
