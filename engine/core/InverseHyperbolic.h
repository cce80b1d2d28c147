#pragma once

// Inverse hyperbolic functions on doubles: a rational approximation near the origin (near 1
// for the cosine), the logarithmic form further out and ln(2x) for huge arguments.

double InverseHyperbolicSine(double x);
double InverseHyperbolicCosine(double x);
double InverseHyperbolicTangent(double x);

// Horner evaluation of c[0] x^n + c[1] x^(n-1) + ... + c[n] (n + 1 coefficients).
double PolynomialEvaluate(double x, const double* coefficients, int n);

// The same with an implied leading coefficient 1: x^n + c[0] x^(n-1) + ... + c[n-1]
// (n coefficients).
double PolynomialEvaluateMonic(double x, const double* coefficients, int n);
