#pragma once

// The numeric root search of the solve requests: the expression as a function of its
// variable (SymScalarFunction), searched by the widening bisection driver
// (UnknownDomainBisectionRootFinder).

// Registers it for the solve requests (StartEngine).
void RegisterExpressionRootSearch();
