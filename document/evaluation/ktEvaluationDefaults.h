#pragma once

// What the evaluation reads of the user's display defaults for results (display kind 16):
// the complexity up to which intermediate variables are substituted, and whether angles are
// shown in degrees. The display layer, which owns those defaults, implements this and
// registers it at start-up; until it does, the values of an unset default hold (15, and
// radians). Read on the main thread only, when a job starts, so the implementation needs
// no lock.

#include "engine/core/Registration.h"

class ktEvaluationDefaults
{
public:
    virtual ~ktEvaluationDefaults() = default;
    virtual int GetIntermediateComplexity() const = 0;
    virtual bool ShowsDegrees() const = 0;
};

// Null unregisters; the caller keeps the object alive while it is registered.
inline void RegisterEvaluationDefaults(ktEvaluationDefaults* defaults)
{
    Registration<ktEvaluationDefaults>::Set(defaults);
}

inline int GetDefaultIntermediateComplexity()
{
    const ktEvaluationDefaults* defaults = Registration<ktEvaluationDefaults>::Get();
    return defaults ? defaults->GetIntermediateComplexity() : 15;
}

inline bool DefaultShowsDegrees()
{
    const ktEvaluationDefaults* defaults = Registration<ktEvaluationDefaults>::Get();
    return defaults && defaults->ShowsDegrees();
}
