#include "engine/geometry/NumericConicConstructions.h"

void line_pair_form(const s_line& l1, const s_line& l2, KRReal& xx, KRReal& yy, KRReal& xy, KRReal& x, KRReal& y,
                    KRReal& constant)
{
    const s_vector& n1 = l1.normal;
    const s_vector& n2 = l2.normal;
    const KRReal half(0.5);
    xx = n1.x * n2.x;
    yy = n1.y * n2.y;
    xy = half * (n1.x * n2.y + n1.y * n2.x);
    x = half * (n1.x * l2.c + l1.c * n2.x);
    y = half * (n1.y * l2.c + l1.c * n2.y);
    constant = l1.c * l2.c;
}
