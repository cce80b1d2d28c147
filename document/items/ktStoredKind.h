#pragma once

// Kinds that the document file keeps as their numbers. Those numbers are a file format: a
// kind's values never change. The writer writes StoredNumber(kind); the reader turns a number
// back into a kind only through KindFromStored, which refuses (no value) a number that names
// none of the kind's values, so that a damaged or hostile file never puts an unnamed value
// into an item: the reader treats it as any other bad attribute. Each stored kind lists its
// values once, in a KindValues overload beside its definition.

#include <cstdint>
#include <optional>
#include <type_traits>

template <class Kind>
constexpr std::int32_t StoredNumber(Kind kind)
{
    static_assert(std::is_same_v<std::underlying_type_t<Kind>, std::int32_t>, "stored kinds are 32-bit");
    return static_cast<std::int32_t>(kind);
}

template <class Kind>
constexpr std::optional<Kind> KindFromStored(long long stored)
{
    for (const Kind kind : KindValues(Kind{}))
        if (StoredNumber(kind) == stored)
            return kind;
    return std::nullopt;
}
