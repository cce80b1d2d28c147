#pragma once

// Integrals inside expressions: the definite integral of an integrand over a variable between
// two limits, and the indefinite one. Evaluate leaves both as they are; the simplifier's
// integral step asks them for an antiderivative (IntegrationRules.cpp). Until then their
// number is Simpson's rule, the indefinite one taken from 0 to its variable.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"

class IntegralRValue : public NodeOf<IntegralRValue, RVType::Integral, QuaternaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Integrand() const { return First(); }
    const SymScalar& Variable() const { return Second(); }
    const SymScalar& Lower() const { return Third(); }
    const SymScalar& Upper() const { return Fourth(); }
    const KRReal& CachedIntegral() const { return cachedIntegral_; }

    int Precedence() const override;
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The limits' derivatives times the integrand at the limits, plus the integral of the
    // integrand's own derivative when it depends on the variable.
    SymScalar Derivative(const SymScalar& variable) override;
    bool CanExpand() override;
    bool IsExpanded() override;
    // An integral of a sum: the sum of the integrals of its terms, same limits, in order.
    SymScalar Expand() override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                    const SymScalar& upper) override;
    // Simpson's rule with 40 subintervals, computed once per evaluation pass.
    KRReal ApplyNumeric(const KRReal& integrand, const KRReal& variable, const KRReal& lower,
                        const KRReal& upper) override;

    // The integral worked out through an antiderivative; this node when none is found.
    SymScalar EvaluateDefinite();
    // The antiderivative at the upper limit minus at the lower limit, evaluated.
    SymScalar ApplyLimits(const SymScalar& antiderivative);

private:
    // Not serialised and not copied: valid while the stamp is the current one.
    KRReal cachedIntegral_;
    // The evaluation pass the cached integral belongs to.
    EvaluationStamp integralStamp_ = kNeverStamped;
};

class IndefiniteIntegralRValue : public NodeOf<IndefiniteIntegralRValue, RVType::IndefiniteIntegral, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Integrand() const { return First(); }
    const SymScalar& Variable() const { return Second(); }

    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The integrand for its own variable; a derivative node for any other.
    SymScalar Derivative(const SymScalar& variable) override;
    bool CanExpand() override;
    bool IsExpanded() override;
    SymScalar Expand() override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& integrand, const SymScalar& variable) override;
    // Simpson's rule with 100 subintervals on [0, at], not cached.
    KRReal ApplyNumeric(const KRReal& integrand, const KRReal& at) override;

    // A definite integral of the same integrand and variable with these limits.
    SymScalar WithLimits(const SymScalar& lower, const SymScalar& upper);

    // An antiderivative by the rule table; the node itself when no rule applies, or a
    // result that still holds indefinite integrals when rules applied to some pieces only.
    SymScalar Integrate(int depth);

    // The rule objects: one antiderivative each.
    class IndefiniteIntegralGenerator
    {
    public:
        virtual ~IndefiniteIntegralGenerator() = default;
        virtual SymScalar Antiderivative(const SymScalar& u) = 0;
        virtual SymScalar FunctionValue(const SymScalar& u) = 0;
        virtual bool IntegrateNonlinear(const SymScalar& u, const SymScalar& x, SymScalar& result);
    };
    class LogIndefiniteIntegralGenerator;
    class ExpIndefiniteIntegralGenerator;
    class SinIndefiniteIntegralGenerator;
    class CosIndefiniteIntegralGenerator;
    class TanIndefiniteIntegralGenerator;
    class SinhIndefiniteIntegralGenerator;
    class CoshIndefiniteIntegralGenerator;
    class AsinIndefiniteIntegralGenerator;
    class AcosIndefiniteIntegralGenerator;
    class AtanIndefiniteIntegralGenerator;
    class PowerIndefiniteIntegralGenerator;
    class ExponentIndefiniteIntegralGenerator;
    class QuadraticIntegralGenerator;
    class PowerMinusOneQuadraticIntegralGenerator;
    class PowerHalfOrMinusHalfQuadraticIntegralGenerator;
    class DerivativeFunctionIntegralGenerator;

    SymScalar ApplyGenerator(IndefiniteIntegralGenerator& generator);
    SymScalar IntegrateSum(int depth);
    SymScalar IntegrateProduct(int depth);
    SymScalar IntegratePowerIntegrand();
    bool IntegrateTwoFactors(const SymScalar& product, SymScalar& result, int depth);
    bool IntegrateByParts(const SymScalar& u, const SymScalar& dv, SymScalar& result, int depth);
    bool IntegrateExpTimesTrig(const SymScalar& exponential, const SymScalar& trig, SymScalar& result);
    bool IntegrateXTimesQuadraticPower(const SymScalar& power, SymScalar& result);
};


// Simpson's rule with n (even) subintervals of the integrand over [a, b] in the variable.
KRReal SimpsonRule(SymScalar integrand, const SymScalar& variable, const KRReal& a, const KRReal& b, int n);
