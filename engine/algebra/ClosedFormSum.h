#pragma once

// A sum over an index, the sum of f(k) for k from a to b. Evaluate leaves it as it is; the
// simplifier asks it for a closed form, found like an integral but with antidifferences
// (F(k+1) - F(k) = f(k)), the result being F(b+1) - F(a). Short sums of known length are
// written out term by term instead.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"

class UnevaluatedSumRValue : public NodeOf<UnevaluatedSumRValue, RVType::UnevaluatedSum, QuaternaryRValue>
{
public:
    using NodeOf::NodeOf;

    // Past this many terms the numeric value gives up and is indeterminate: an infinite or
    // huge upper limit would otherwise keep the thread adding forever.
    static constexpr double kMaxNumericTerms = 1.0e6;

    const SymScalar& Summand() const { return First(); }
    const SymScalar& Index() const { return Second(); }
    const SymScalar& Lower() const { return Third(); }
    const SymScalar& Upper() const { return Fourth(); }

    int Precedence() const override;
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The sum of the summand's derivative; the limits are not differentiated.
    SymScalar Derivative(const SymScalar& variable) override;
    bool CanExpand() override;
    bool IsExpanded() override;
    SymScalar Expand() override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& summand, const SymScalar& index, const SymScalar& lower,
                    const SymScalar& upper) override;
    // The terms added at a, a + 1, ... up to b.
    KRReal ApplyNumeric(const KRReal& summand, const KRReal& index, const KRReal& lower,
                        const KRReal& upper) override;

    // The closed form, or this node when no rule applies.
    SymScalar EvaluateClosedForm();
    SymScalar ExpandTerms(int count);
    // F at b + 1 minus F at a, evaluated.
    SymScalar ApplyLimits(const SymScalar& antidifference);
    SymScalar SumOfSumSummand();
    SymScalar SumOfProductSummand();
    SymScalar SumOfPowerSummand();
    SymScalar SumOfIndexPower(int n);
    SymScalar IndexPowerAntidifference(int n);
    SymScalar BernoulliPolynomial(int m);

    class TranscendentalIndefiniteSumGenerator
    {
    public:
        virtual ~TranscendentalIndefiniteSumGenerator() = default;
        // An antidifference in k of the rule's function of c k + d.
        virtual SymScalar Antidifference(const SymScalar& c, const SymScalar& d, const SymScalar& k) = 0;
        virtual SymScalar FunctionValue(const SymScalar& u) = 0;
        // False when the step c makes the closed form divide by zero.
        virtual bool HandlesStep(const SymScalar& c);
    };
    class ExpIndefiniteSumGenerator;
    class SinIndefiniteSumGenerator;
    class CosIndefiniteSumGenerator;
    class SinhIndefiniteSumGenerator;
    class CoshIndefiniteSumGenerator;
    class PowerIndefiniteSumGenerator;

    SymScalar ApplyGenerator(TranscendentalIndefiniteSumGenerator& generator);
};
