#pragma once

// The "C" locale as a locale object, made once per process, for the few C library calls
// that format or read numbers and must not follow the process locale.

#include <locale.h>

locale_t ClassicCLocale();

// Switches the calling thread to the "C" locale for the guard's lifetime.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(ClassicCLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};
