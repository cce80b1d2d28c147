#pragma once

// The running program's version: the update service is asked with it, the settings record
// which version last asked, and About shows it beside the engine's.

#include <string>

struct ktVersion
{
    int major;
    int minor;
    int build;
};

inline constexpr ktVersion kProgramVersion{3, 0, 44};
inline constexpr ktVersion kEngineVersion{2, 5, 36};

// The three numbers joined by ".".
inline std::string VersionText(const ktVersion& version)
{
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.build);
}

// The program's web site, as About links to it.
inline constexpr const char* kWebSiteHost = "www.plimsy.example";
inline constexpr const char* kWebSiteUrl = "http://www.plimsy.example/";
