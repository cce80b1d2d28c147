#pragma once

// The running program's version: the update service is asked with it, and the settings record
// which version last asked.

struct ktVersion
{
    int major;
    int minor;
    int build;
};

inline constexpr ktVersion kProgramVersion{3, 0, 44};
