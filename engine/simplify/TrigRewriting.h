#pragma once

// The trigonometric rewrites the simplification strategies try: even powers of a sine or a
// cosine (hyperbolic ones too) turned into the other function, so that sin²+cos² collapses
// once expanded; sines and cosines of a chosen angle turned into rational functions of the
// tangent of its half; and products and powers of sines, cosines and exponentials combined
// again, everywhere in a tree. The expansion of sines and cosines of sums and multiples is
// in engine/algebra/TrigExpansion.h, the degree conversions with the kernel's walks.
//
// Every identity used holds in degrees as in radians: the functions a rewrite builds keep
// the mode of the node they replace, so a degree-mode expression keeps its value.
//
// Each rewriting functional changes the handles it walks in place: run it on a copy made
// unique (SymScalar::MakeUnique) unless the tree is the caller's own.

#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

// f(x)^n with |n| ≥ 2 and f the function of the type code (sine 29, cosine 30, hyperbolic
// sine 32, hyperbolic cosine 33), reached through polynomial operators: the even part of the
// power is written with the other function. sin(x)^5 becomes (1 - cos(x)^2)^2·sin(x),
// sin(x)^-2 becomes (1 - cos(x)^2)^-1, cosh(x)^2 becomes 1 + sinh(x)^2.
class SinSquaredRemovalFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    explicit SinSquaredRemovalFunctional(int typeCode) : typeCode_(typeCode) {}
    void Visit(SymScalar& handle) override;

private:
    int typeCode_;
};

// Every sine, cosine, hyperbolic sine and hyperbolic cosine whose argument u contains the
// angle becomes a rational function of τ = tan(u/2) (tanh(u/2) for the hyperbolic ones):
// sin(u) = 2τ/(1 + τ²), cos(u) = (1 - τ²)/(1 + τ²), sinh(u) = 2τ/(1 - τ²),
// cosh(u) = (1 + τ²)/(1 - τ²). Functions of other arguments are left.
class SpecificAngleTanHalfAngleSubstitutionFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit SpecificAngleTanHalfAngleSubstitutionFunctional(const SymScalar& angle) : angle_(angle) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar angle_;
};

// Every node, innermost first, expanded one level (RValue::Expand) and then asked to
// combine its sines and cosines (RValue::TrigCombine).
class RecursiveTrigCombineFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// The same with the exponentials (RValue::ExpCombine).
class RecursiveExpCombineFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
