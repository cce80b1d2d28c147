#pragma once

// How a result is shown and refined, and the application-wide defaults of those choices,
// read from and written to the configuration group "/Settings". The defaults are read
// once per process and only on the main thread; results made on evaluation threads copy
// the defaults as they stand (under a lock) and never touch the configuration.

#include "engine/core/KRName.h"

#include <cstdint>

class ktResultSettings
{
public:
    // The name empty and too big clear; every other field from the application defaults.
    ktResultSettings();

    // The application defaults (loaded first when they were not).
    static ktResultSettings GetDefaults();
    // Every field but the name becomes the default, then the defaults are saved.
    static void SetDefaults(const ktResultSettings& settings);
    // Once per process, on the main thread, while a global configuration exists: each key
    // present and readable replaces its compiled default. Output if too big ends true
    // whatever is stored, keep name false.
    static void LoadDefaults();
    static void SaveDefaults();
    // Back to the compiled defaults, to be loaded again on the next request: for a new
    // global configuration.
    static void ForgetDefaults();

    // The level (0 to 6) chosen in the preferences before it is applied to a document;
    // false, keeping the old level, above 6.
    static bool SetMaxDiagramWeightLevel(unsigned level);
    static unsigned GetMaxDiagramWeightLevel();

    // Compares every flag and the order; not the name, not exact.
    bool operator==(const ktResultSettings& other) const;
    // The choices that change the refinement's answer: substitute and assumptions.
    bool ComputationDiffers(const ktResultSettings& other) const;

    bool ShowInDiagram() const { return !tooBig && diagram; }
    bool IsNotTooBig() const { return !tooBig; }
    bool ShowInOutput() const { return tooBig ? outputIfTooBig : output; }
    void SetShowInOutput(bool show);
    bool ShowName() const { return !ShowInDiagram() || ShowInOutput() || showName; }
    bool IsDiagramOnly() const { return ShowInDiagram() && !ShowInOutput(); }

    // The requested name from which the result's name is made.
    KRName name;
    bool diagram = true;
    bool output = false;
    bool outputIfTooBig = true;
    bool showName = true;
    bool intermediate = true;
    bool system = true;
    bool assumptions = false;
    bool substitute = true;
    bool approximation = false;
    std::int32_t approximationOrder = 1;
    // True while the value is exact (symbolic), false once it was computed numerically.
    bool exact = true;
    // Set at display time when the weight exceeds the document's limit; never persisted.
    bool tooBig = false;
    // The name is a requested name to keep when it can be; cleared after loading.
    bool keepName = false;

private:
    struct CompiledDefaults
    {
    };
    explicit ktResultSettings(CompiledDefaults) {}
    friend struct ktResultSettingsDefaults;
};
