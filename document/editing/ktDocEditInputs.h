#pragma once

// The checks every adding edit makes of what it is given, before it opens a bracket: numbers
// and engine objects come from documents, scripts and modes and are not trusted.

#include "document/items/ktItem.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"

class ktValue;
class SymScalar;
class SymVector;

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

// A finite number: not an infinity, not indeterminate, not a NaN.
bool ktEditInputIsFinite(const KRReal& value);
bool ktEditInputIsFinite(const s_vector& value);
// A finite line whose normal is not zero.
bool ktEditInputIsUsableLine(const s_line& line);
// The engine object of the item when the item exists and the object is an engine point;
// else empty.
KRGObject ktEditInputPointObject(const std::shared_ptr<ktItem>& item);
// The inputs as the selection classifier sees them; items that are gone are left out.
ktSelectionType ktEditInputKinds(std::initializer_list<std::shared_ptr<ktItem>> items);
// Whether the inputs are any one of the shapes a quantity takes.
bool ktEditInputIsAnyOf(const ktSelectionType& type, std::initializer_list<std::int32_t> codes);
// The engine object of the item; empty when the item is gone.
KRGObject ktEditInputObject(const std::shared_ptr<ktItem>& item);
// The value's first form when it is a scalar; empty otherwise.
std::optional<SymScalar> ktEditInputScalar(const ktValue& value);
// The value's first form when it is a vector or a point; empty otherwise.
std::optional<SymVector> ktEditInputVector(const ktValue& value);
