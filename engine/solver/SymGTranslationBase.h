#pragma once

// What the construction steps write of a symbolic translation: its vector. The symbolic
// translation object is its own holder, so a step reaches this part by a checked cast of its
// target.

#include "engine/geometry/SymVector.h"

class SymGTranslationBase
{
public:
    SymGTranslationBase(const SymGTranslationBase&) = delete;
    SymGTranslationBase& operator=(const SymGTranslationBase&) = delete;

    virtual void SetVector(const SymVector& v) = 0;

protected:
    SymGTranslationBase() = default;
    virtual ~SymGTranslationBase() = default;
};
