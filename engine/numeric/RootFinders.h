#pragma once

// Numeric roots of a function of one variable when the caller knows neither a bracket nor
// where the function is defined, in three layers: a bisection between two abscissas
// (BisectionRootFinder); a walk over the defined part of a range that stops at the first
// sign change, or at a dip towards zero that a sign-change search pushes across
// (RootFinder::FindBracket, with RootBracketFinder); and a driver that, while nothing is
// found, widens the range about its centre and relaxes the tolerances, optionally keeping
// the range inside a domain (UnknownDomainRootFinder).
//
// Verdicts are the searches': 2 found, 1 not found; an out root or bracket is written only
// on 2. Nothing throws but the cancel hook, which every walk step and every widening polls
// (AlgebraCancel::Exception). A tolerance that is zero, negative, not a number or infinite
// would never end a search: it is refused (verdict 1) before anything is evaluated.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"

class KRFunction;

// Where the roots sought may lie. Any other number behaves as RootDomainAny.
enum RootDomain : int
{
    RootDomainAny = 0,
    RootDomainNonNegative = 1,
    RootDomainNonPositive = 2,
    // 0 to pi: searched once, without widening.
    RootDomainAngle = 3,
};

// True for a tolerance that can end a search: a positive finite number.
bool IsUsableRootTolerance(const KRReal& tolerance);

class RootFinder
{
public:
    // The function is not owned; it must outlive the finder.
    RootFinder(KRFunction& function, const KRReal& lower, const KRReal& upper, const KRReal& xTolerance,
               const KRReal& valueTolerance);
    virtual ~RootFinder() = default;

    // A root between a and b: 2 with the root, or 1.
    virtual int FindRootBetween(const KRReal& a, const KRReal& b, KRReal& root) = 0;

    // Walks the defined part of `range` for a bracket [p, q] holding a sign change: 2 with
    // the bracket, or 1 at the end of the range.
    int FindBracket(KRRealRange& bracket);
    // FindBracket, then FindRootBetween on the bracket.
    int FindRootInRange(KRReal& root);

    KRFunction& function;
    KRReal x_tolerance;
    KRReal value_tolerance;
    KRRealRange range;

protected:
    bool TolerancesUsable() const;
};

// Bisection: ends where |f| falls below the value tolerance or the bracket below the x
// tolerance, so an accepted root need not be a sign change. Values that are not finite
// stop it with 1.
class BisectionRootFinder : public RootFinder
{
public:
    using RootFinder::RootFinder;

    int FindRootBetween(const KRReal& a, const KRReal& b, KRReal& root) override;
};

class UnknownDomainRootFinder
{
public:
    // The function is not owned; it must outlive the finder.
    UnknownDomainRootFinder(KRFunction& function, const KRReal& lower, const KRReal& upper, const KRReal& xTolerance,
                            const KRReal& valueTolerance, int attempts, const KRReal& growth, int domain);
    virtual ~UnknownDomainRootFinder() = default;

    // One search of [lower, upper] with these tolerances: 2 with the root, or 1.
    virtual int SearchRange(const KRReal& lower, const KRReal& upper, const KRReal& xTolerance,
                            const KRReal& valueTolerance, KRReal& root) = 0;

    // Searches `range`; while nothing is found, up to `attempts` times, range and tolerances
    // grow by `growth` (the range about its centre). They stay grown afterwards, so a second
    // call starts where the first ended. The angle domain searches [0, pi] once.
    int FindRoot(KRReal& root);
    // Keeps `range` on its side of 0 for the non-negative and non-positive domains, at
    // least half its former width long.
    void ClampRangeToDomain();

    // Attempts beyond this many are not made, whatever the caller asks: each one costs a
    // full walk, and with a growth of 1 more of them could never find more.
    static constexpr int kMaxAttempts = 64;

    KRFunction& function;
    KRReal x_tolerance;
    KRReal value_tolerance;
    KRRealRange range;
    int attempts;
    KRReal growth;
    int domain;
};

class UnknownDomainBisectionRootFinder : public UnknownDomainRootFinder
{
public:
    UnknownDomainBisectionRootFinder(KRFunction& function, const KRReal& lower, const KRReal& upper,
                                     const KRReal& xTolerance, const KRReal& valueTolerance, int attempts,
                                     const KRReal& growth, int domain);

    // The inner bisection finder's FindRootInRange over [lower, upper] with these tolerances.
    int SearchRange(const KRReal& lower, const KRReal& upper, const KRReal& xTolerance, const KRReal& valueTolerance,
                    KRReal& root) override;

private:
    BisectionRootFinder inner_;
};
