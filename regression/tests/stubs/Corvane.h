#pragma once

// The interface the generated test programs expect of the engine facade, declared only: the
// tests compile the programs for their syntax, never link them.

struct KRReal
{
    explicit KRReal(double value);
};

struct KRGLine;

struct KRGObjectData
{
    void name(const char* text);
    KRGLine* as_line();
};
using KRGObject = KRGObjectData*;

struct graph_result
{
};

struct SymScalarText
{
    const char* Text() const;
};

class SymScalar
{
public:
    SymScalarText AsString(int digits) const;
};

class Corvane
{
public:
    KRGObject AddPoint(KRReal x, KRReal y);
    KRGObject AddSegment(KRGObject a, KRGObject b, bool visible);
    KRGObject AddCircle(KRGObject center, KRGObject radius, bool visible);
    KRGObject AddIncidence(KRGObject point, KRGObject curve, bool& success);
    KRGObject AddPerpendicularConstraint(KRGObject a, KRGObject b, bool& success);
    KRGObject AddTangency(KRGObject a, KRGObject b, bool& success);
    KRGObject AddLocus(KRGObject object, const SymScalar& t);
    KRGObject AddAngle(KRGObject a, KRGObject b, const SymScalar& value, bool& success, int side1, int side2);
    KRGObject AddCoordinates(KRGObject point, const SymScalar& x, const SymScalar& y, bool& success);
    KRGObject AddDistance(KRGObject a, KRGObject b, const SymScalar& value, bool& success);
    KRGObject AddRadius(KRGObject circle, const SymScalar& value, bool& success);
    graph_result ResolveConstraints();
    SymScalar MeasureAngle(KRGObject a, KRGObject b, int side1, int side2);
    SymScalar MeasureDistance(KRGObject a, KRGObject b);
    SymScalar MeasureRadius(KRGObject circle);
    void MeasureCoordinates(KRGObject point, SymScalar& x, SymScalar& y);
    bool ImplicitCurveEquation(KRGObject curve, SymScalar& equation);
};
