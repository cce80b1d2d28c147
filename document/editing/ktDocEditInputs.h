#pragma once

// The checks every adding edit makes of what it is given, before it opens a bracket: numbers
// and engine objects come from documents, scripts and modes and are not trusted.

#include "document/items/ktItem.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"

#include <memory>

// A finite number: not an infinity, not indeterminate, not a NaN.
bool ktEditInputIsFinite(const KRReal& value);
bool ktEditInputIsFinite(const s_vector& value);
// A finite line whose normal is not zero.
bool ktEditInputIsUsableLine(const s_line& line);
// The engine object of the item when the item exists and the object is an engine point;
// else empty.
KRGObject ktEditInputPointObject(const std::shared_ptr<ktItem>& item);
