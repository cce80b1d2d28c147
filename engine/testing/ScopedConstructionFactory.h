#pragma once

#include "engine/core/Registration.h"
#include "engine/solver/Construction.h"

// Registers a factory for its lifetime and then puts back the one it replaced (the program's
// own, which the test main registers).
class ScopedConstructionFactory
{
public:
    explicit ScopedConstructionFactory(construction_factory* factory)
        : replaced_(Registration<construction_factory>::Get())
    {
        Registration<construction_factory>::Set(factory);
    }
    ~ScopedConstructionFactory() { Registration<construction_factory>::Set(replaced_); }
    ScopedConstructionFactory(const ScopedConstructionFactory&) = delete;
    ScopedConstructionFactory& operator=(const ScopedConstructionFactory&) = delete;

private:
    construction_factory* replaced_;
};
