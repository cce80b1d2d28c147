#include "engine/core/CLocale.h"

#include <cstdlib>

locale_t ClassicCLocale()
{
    static const locale_t classic = [] {
        locale_t made = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // Without it numbers could silently follow the process locale.
        if (made == static_cast<locale_t>(0))
            std::abort();
        return made;
    }();
    return classic;
}
