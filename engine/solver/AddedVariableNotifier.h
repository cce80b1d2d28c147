#pragma once

// The observer of the variables the symbolic context introduces for the figure: it hears
// what each new variable stands for (a point's coordinates, a circle's radius, a direction),
// so that the document can tell the user. The context keeps a store of these reports (the
// facade's StoreAddedVariablesNotifier, a subclass) and the construction steps report to it
// through the symbolic step context. Every report is optional: the base wants every value
// and ignores every report.

#include "engine/core/SymScalar.h"
#include "engine/solver/GraphObject.h"

class SymVector;

class AddedVariableNotifier
{
public:
    AddedVariableNotifier() = default;
    AddedVariableNotifier(const AddedVariableNotifier&) = delete;
    AddedVariableNotifier& operator=(const AddedVariableNotifier&) = delete;
    virtual ~AddedVariableNotifier() = default;

    // Forgets every report.
    virtual void Clear();
    // Whether a report about the value is wanted.
    virtual bool Accepts(const SymScalar& value);
    // The distance between a and b is the value.
    virtual void DistanceAdded(const KRGObject& a, const KRGObject& b, const SymScalar& value);
    // The direction from a to b (either may be empty) is the angle.
    virtual void DirectionAdded(const KRGObject& a, const KRGObject& b, const SymScalar& angle);
    virtual void RadiusAdded(const KRGObject& circle, const SymScalar& value);
    virtual void CoordinatesAdded(const KRGObject& object, const SymVector& value);
    // The point moves along the curve with the parameter.
    virtual void AnimationAdded(const KRGObject& point, const KRGObject& curve, const SymScalar& parameter);
    virtual void LineEquationAdded(const KRGObject& line, const SymScalar& value);
    // Replays the reports kept, in order, to the target.
    virtual void ReportTo(AddedVariableNotifier& target);

    // CoordinatesAdded when a report about either coordinate is wanted (x asked first).
    void ReportCoordinates(const KRGObject& object, const SymVector& value);
};
