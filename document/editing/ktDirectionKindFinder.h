#pragma once

// The slope and the direction of a line are two quantities: a search for an equivalent
// direction item (measure, annotation) answers only items of the kind asked for.

#include "document/items/ktDirection.h"
#include "document/model/ktDocFinders.h"

#include <utility>

template <class Finder>
class ktDirectionKindFinder : public Finder
{
public:
    ktDirectionKindFinder(ktDoc* document, KRGObject line, bool slope) : Finder(document, std::move(line)), slope_(slope)
    {
    }

    bool IsEquivalent(ktDirection& item) const override
    {
        return Finder::IsEquivalent(item) && (item.kind == ktDirectionKind::Slope) == slope_;
    }

private:
    bool slope_;
};
