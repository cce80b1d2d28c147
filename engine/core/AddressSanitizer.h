#pragma once

// PLIMSY_ADDRESS_SANITIZER is 1 in a build instrumented by the address sanitizer, else 0.
// gcc announces the sanitizer with __SANITIZE_ADDRESS__; clang does not define that macro
// and answers __has_feature(address_sanitizer) instead, so both are asked.

#if defined(__SANITIZE_ADDRESS__)
#define PLIMSY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIMSY_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef PLIMSY_ADDRESS_SANITIZER
#define PLIMSY_ADDRESS_SANITIZER 0
#endif
