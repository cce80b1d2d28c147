#include "engine/symgeom/SymVertices.h"

#include "engine/core/Builders.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphObject.h"

#include <cmath>
#include <limits>

std::int32_t SymGNgon::NumericCornerCount(const SymScalar& cornerCount)
{
    const KRReal cached = cornerCount.CachedValue();
    if (cached.kind != KRReal::Finite || !std::isfinite(cached.value))
        return 0;
    const double n = std::floor(cached.value);
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    if (n >= Highest)
        return std::numeric_limits<std::int32_t>::max();
    if (n <= Lowest)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(n);
}

SymGNgon::SymGNgon(gobject* centre, gobject* firstCorner, const SymScalar& cornerCount)
    : gngon(centre, firstCorner, NumericCornerCount(cornerCount)), corner_count_(cornerCount)
{
}

bool SymGNgon::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (incidence())
    {
        gob_list_iterator walk(*incidence());
        auto* centreEdge = static_cast<edge*>(walk.next_open());
        auto* sideEdge = centreEdge ? static_cast<edge*>(walk.next_open()) : nullptr;
        if (sideEdge && centreEdge->ce_type() == engine_category::NgonCenter &&
            sideEdge->ce_type() == engine_category::NgonSide)
        {
            if (create)
                step = the_construction_factory().make_ngon_center_side(this, centreEdge, sideEdge);
            return true;
        }
    }
    return gngon::find_construction(step, create);
}

SymScalar SymGNgon::IndexScalar(std::int32_t index) const
{
    if (index >= 0)
        return SymScalar(static_cast<int>(index));
    return corner_count_ + SymScalar(static_cast<int>(index));
}

bool SymGNgon::IsValidIndex(std::int32_t index) const
{
    const std::int64_t n = corner_count();
    return n > 0 && index >= -n && index < n;
}
