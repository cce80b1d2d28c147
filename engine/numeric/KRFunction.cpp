#include "engine/numeric/KRFunction.h"

#include <algorithm>
#include <cmath>

namespace
{
KRReal IndeterminateInKRFunction()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

// The slope of the chord through two samples.
KRReal ChordSlope(const KRReal& x0, const KRReal& y0, const KRReal& x1, const KRReal& y1)
{
    return (y1 - y0) * (x1 - x0).Reciprocal();
}

// The slope at the middle sample of the circle through three neighbouring samples.
KRReal CircleTangentSlope(const KRReal& x0, const KRReal& y0, const KRReal& x1, const KRReal& y1, const KRReal& x2,
                          const KRReal& y2)
{
    KRReal dx1 = x1 - x0;
    KRReal dx2 = x2 - x1;
    KRReal dy1 = y1 - y0;
    KRReal dy2 = y2 - y1;
    KRReal numerator = dy1 * dx2 * dx2 + dy2 * dx1 * dx1 + dy2 * dy1 * dy1 + dy2 * dy2 * dy1;
    KRReal denominator = dx2 * dx1 * dx1 + dx2 * dx2 * dx1 + dy1 * dy1 * dx2 + dy2 * dy2 * dx1;
    return numerator * pow(denominator, KRReal(-1.0));
}

// A limit of chord slopes at x, taken from one side or both.
struct ChordLimit
{
    KRFunction& slope;
    KRReal x;
    int side = 0;

    static constexpr double kFirstStep = 1e-4;
    static constexpr double kSettled = 1e-5;
    static constexpr int kHalvings = 10;
    static constexpr int kMostPoints = 5;

    bool OneSided(int s, KRReal& limit)
    {
        std::vector<KRReal> steps;
        std::vector<KRReal> slopes;
        steps.push_back(KRReal(s * kFirstStep));
        slopes.push_back(slope.Evaluate(x + steps.back()));
        if (!slopes.back().IsFinite())
            return false;
        for (int k = 1; k <= kHalvings; ++k)
        {
            steps.push_back(KRReal(0.5) * steps.back());
            slopes.push_back(slope.Evaluate(x + steps.back()));
            if (!slopes.back().IsFinite())
                return false;
            int m = std::min(k, kMostPoints);
            KRLagrange extrapolation(&steps[k - m], &slopes[k - m], m + 1);
            KRReal estimate = extrapolation.Evaluate(KRReal(0.0));
            if (fabs(extrapolation.Error()) < KRReal(kSettled))
            {
                limit = estimate;
                return true;
            }
            if (fabs(slopes[k] - slopes[k - 1]) < KRReal(kSettled))
            {
                limit = slopes[k];
                return true;
            }
        }
        return false;
    }

    bool Evaluate(KRReal& result)
    {
        KRReal direct = slope.Evaluate(x);
        if (direct.IsFinite())
        {
            result = direct;
            return true;
        }
        KRReal below;
        KRReal above;
        if (!OneSided(-1, below) || !OneSided(+1, above) || below.kind != above.kind)
            return false;
        result = below.IsInfinite() ? below : (below + above) * KRReal(0.5);
        return true;
    }
};
} // namespace

// ---------------------------------------------------------------------------------------

KRReal KRFunction::FirstArgument(const KRReal& x, const KRReal&)
{
    return x;
}

KRReal KRFunction::Evaluate(const KRReal& x)
{
    return x;
}

KRChordGradient::KRChordGradient(KRFunction& function, const KRReal& x0)
    : function_(function), x0_(x0), f0_(function.Evaluate(x0))
{
}

KRReal KRChordGradient::Evaluate(const KRReal& x)
{
    return (function_.Evaluate(x) - f0_) * (x - x0_).Reciprocal();
}

std::unique_ptr<KRFunction> KRChordGradient::Clone() const
{
    return std::make_unique<KRChordGradient>(function_, x0_);
}

KRApproximateDerivative::KRApproximateDerivative(KRFunction& function, int order)
    : function_(function), order_(std::max(order, 1))
{
}

KRReal KRApproximateDerivative::Evaluate(const KRReal& x)
{
    if (!x.IsFinite())
        return IndeterminateInKRFunction();
    KRReal result;
    if (order_ == 1)
    {
        KRChordGradient slope(function_, x);
        ChordLimit limit{slope, x};
        return limit.Evaluate(result) ? result : IndeterminateInKRFunction();
    }
    KRApproximateDerivative inner(function_, order_ - 1);
    KRChordGradient slope(inner, x);
    ChordLimit limit{slope, x};
    return limit.Evaluate(result) ? result : IndeterminateInKRFunction();
}

std::unique_ptr<KRFunction> KRApproximateDerivative::Clone() const
{
    return std::make_unique<KRApproximateDerivative>(function_, order_);
}

// ---------------------------------------------------------------------------------------

KRInterpolatingFunction::KRInterpolatingFunction(const KRReal* xs, const KRReal* ys, int count, bool sorted)
{
    if (!xs || !ys || count <= 0)
        return;
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        if (!sorted || xs[i].IsFinite())
            order.push_back(i);
    if (sorted)
        std::stable_sort(order.begin(), order.end(), [xs](int a, int b) { return xs[a].value < xs[b].value; });
    for (int i : order)
    {
        xs_.push_back(xs[i]);
        ys_.push_back(ys[i]);
    }
}

void KRInterpolatingFunction::DerivativeSamples(std::vector<KRReal>& xs, std::vector<KRReal>& ys) const
{
    const int count = Count();
    xs = xs_;
    ys.assign(static_cast<std::size_t>(count), KRReal(0.0));
    if (count < 2)
        return;
    ys[0] = ChordSlope(xs_[0], ys_[0], xs_[1], ys_[1]);
    for (int i = 1; i < count - 1; ++i)
        ys[i] = CircleTangentSlope(xs_[i - 1], ys_[i - 1], xs_[i], ys_[i], xs_[i + 1], ys_[i + 1]);
    ys[count - 1] = ChordSlope(xs_[count - 2], ys_[count - 2], xs_[count - 1], ys_[count - 1]);
}

// ---------------------------------------------------------------------------------------

KRReal KRLinearInterpolation::Evaluate(const KRReal& x)
{
    const int count = Count();
    if (count == 0)
        return KRReal(0.0);
    if (count == 1)
        return ys_[0];
    if (!x.IsFinite())
        return IndeterminateInKRFunction();
    if (x.value < xs_[0].value + 1e-8 || x.value > xs_[count - 1].value - 1e-8)
        return IndeterminateInKRFunction();
    int j = FindInterval(x);
    return ys_[j] + (ys_[j + 1] - ys_[j]) * (xs_[j + 1] - xs_[j]).Reciprocal() * (x - xs_[j]);
}

int KRLinearInterpolation::FindInterval(const KRReal& x) const
{
    const int count = Count();
    if (count < 2)
        return 0;
    const int last = count - 2;
    auto clamp = [last](int j) { return std::clamp(j, 0, last); };
    if (!x.IsFinite())
        return 0;
    int j = 0;
    if (count > 20)
    {
        double span = xs_[count - 1].value - xs_[0].value;
        double guess = span > 0.0 ? (x.value - xs_[0].value) / span * (count - 1) : 0.0;
        j = std::isfinite(guess) ? static_cast<int>(std::clamp(guess, 0.0, static_cast<double>(count - 1))) : 0;
        if (xs_[j].value > x.value)
        {
            while (j > 0 && xs_[j].value > x.value)
                --j;
            return clamp(j);
        }
    }
    while (j < count && xs_[j].value < x.value)
        ++j;
    return clamp(j - 1);
}

std::unique_ptr<KRFunction> KRLinearInterpolation::Clone() const
{
    return std::make_unique<KRLinearInterpolation>(xs_.data(), ys_.data(), Count());
}

std::unique_ptr<KRInterpolatingFunction> KRLinearInterpolation::Derivative() const
{
    std::vector<KRReal> xs;
    std::vector<KRReal> ys;
    DerivativeSamples(xs, ys);
    return std::make_unique<KRLinearInterpolation>(xs.data(), ys.data(), static_cast<int>(xs.size()));
}

// ---------------------------------------------------------------------------------------

KRReal KRLagrange::Evaluate(const KRReal& x)
{
    const int count = Count();
    if (count == 0)
        return KRReal(0.0);
    std::vector<KRReal> c(static_cast<std::size_t>(count));
    std::vector<KRReal> d(static_cast<std::size_t>(count));
    InitTableau(c.data(), d.data(), count);
    int ns = NearestSample(x);
    KRReal y = ys_[ns];
    --ns;
    for (int m = 1; m < count; ++m)
    {
        for (int i = 0; i < count - m; ++i)
            NevilleUpdate(c.data(), d.data(), x, i, m);
        KRReal dy;
        if (2 * (ns + 1) < count - m)
            dy = c[ns + 1];
        else
        {
            dy = d[ns];
            --ns;
        }
        error_ = dy;
        y = y + dy;
    }
    return y;
}

void KRLagrange::InitTableau(KRReal* c, KRReal* d, int count) const
{
    for (int i = 0; i < count; ++i)
        c[i] = d[i] = ys_[i];
}

void KRLagrange::NevilleUpdate(KRReal* c, KRReal* d, const KRReal& x, int i, int m) const
{
    KRReal ho = xs_[i] - x;
    KRReal hp = xs_[i + m] - x;
    KRReal w = c[i + 1] - d[i];
    KRReal den = w * (ho - hp).Reciprocal();
    d[i] = hp * den;
    c[i] = ho * den;
}

int KRLagrange::NearestSample(const KRReal& x) const
{
    int nearest = 0;
    double best = 0.0;
    for (int i = 0; i < Count(); ++i)
    {
        double distance = std::fabs(x.value - xs_[i].value);
        if (i == 0 || distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

std::unique_ptr<KRFunction> KRLagrange::Clone() const
{
    return std::make_unique<KRLagrange>(xs_.data(), ys_.data(), Count());
}

std::unique_ptr<KRInterpolatingFunction> KRLagrange::Derivative() const
{
    std::vector<KRReal> xs;
    std::vector<KRReal> ys;
    DerivativeSamples(xs, ys);
    return std::make_unique<KRLagrange>(xs.data(), ys.data(), static_cast<int>(xs.size()));
}
