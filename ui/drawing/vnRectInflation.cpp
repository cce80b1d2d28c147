#include "ui/drawing/vnRectInflation.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace file_vnRectInflation
{
int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}
} // namespace file_vnRectInflation

void InflateRectUniform(wxRect& rect, int d)
{
    using file_vnRectInflation::ClampToInt;
    std::int64_t amount = d;
    if (amount < 0)
    {
        const std::int64_t limit = std::max<std::int64_t>(0, std::min(rect.width, rect.height)) / 2;
        amount = -std::min(-amount, limit);
    }
    rect.x = ClampToInt(std::int64_t{rect.x} - amount);
    rect.y = ClampToInt(std::int64_t{rect.y} - amount);
    rect.width = ClampToInt(std::int64_t{rect.width} + 2 * amount);
    rect.height = ClampToInt(std::int64_t{rect.height} + 2 * amount);
}

wxRect InflatedRectCopy(const wxRect& rect, int d)
{
    wxRect copy = rect;
    InflateRectUniform(copy, d);
    return copy;
}
