#pragma once

// The engine's common tolerance tests on the extended real, for callers above the numeric
// kernel (the document's placements among them).

#include "engine/core/KRReal.h"

// |x| < 1e-8, strict and kind-aware: an infinite or indeterminate value is not nearly zero.
bool IsNearlyZero(const KRReal& x);
// True when the angle lies on the shorter arc from a to b, ends included within the
// tolerance; false when a and b are opposite. The same test as IsAngleBetween.
bool IsAngleInSector(KRReal angle, KRReal a, KRReal b, KRReal tolerance);
