#pragma once

// What the construction steps read and write of the symbolic conic of a conic object. The
// symbolic conic objects implement it; the steps reach it through the symbolic step
// context's lookup (SymbolicStepContext::GetSymEllipsePart).

#include "engine/geometry/SymConic.h"

class SymTransform;

class SymGBasicEllipseBase
{
public:
    // A copy of the held conic.
    virtual SymEllipse GetEllipse() const = 0;
    // The held conic becomes a copy of the given one.
    virtual void SetEllipse(const SymEllipse& conic) = 0;

    // --- the image writer of the transformation-image step ---
    // The target's conic becomes this conic mapped by t (by t's inverse when `inverse` is
    // set). Until the symbolic conics give it, a call stops as unfinished.
    virtual void Transform(SymGBasicEllipseBase& target, const SymTransform& t, bool inverse) const;

protected:
    // Copyable, so that a class implementing it keeps its own copy rules.
    SymGBasicEllipseBase() = default;
    SymGBasicEllipseBase(const SymGBasicEllipseBase&) = default;
    SymGBasicEllipseBase& operator=(const SymGBasicEllipseBase&) = default;
    virtual ~SymGBasicEllipseBase() = default;
};
