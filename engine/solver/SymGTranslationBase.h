#pragma once

// What the construction steps read and write of a symbolic translation: its vector. The symbolic
// translation object is its own holder, so a step reaches this part by a checked cast of its
// target.

#include "engine/geometry/SymVector.h"

class SymGTranslationBase
{
public:
    virtual void SetVector(const SymVector& v) = 0;

    // --- read by the transformation-image step (function graphs translate by it) ---
    // The symbolic translation gives it; a part without it stops as unfinished.
    virtual SymVector GetVector() const;

protected:
    // Copyable, so that a class implementing it keeps its own copy rules.
    SymGTranslationBase() = default;
    SymGTranslationBase(const SymGTranslationBase&) = default;
    SymGTranslationBase& operator=(const SymGTranslationBase&) = default;
    virtual ~SymGTranslationBase() = default;
};
