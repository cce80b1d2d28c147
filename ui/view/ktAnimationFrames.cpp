#include "ui/view/ktAnimationFrames.h"

#include "document/model/ktVariable.h"

#include <cmath>
#include <limits>

namespace file_ktAnimationFrames
{
// a + (i - i0) (b - a) / (i1 - i0), i1 > i0.
double Between(int i, int i0, int i1, double a, double b)
{
    return a + (i - i0) * (b - a) / (i1 - i0);
}
} // namespace file_ktAnimationFrames

ktAnimationFrames ktAnimationFrames::For(double framesPerSecond, std::int32_t duration, std::int32_t mode)
{
    ktAnimationFrames frames;
    frames.pingPong = mode == ktAnimationMode::OncePingPong || mode == ktAnimationMode::ContinuousPingPong;
    const bool once = mode != ktAnimationMode::Continuous && mode != ktAnimationMode::ContinuousPingPong;
    double h = framesPerSecond * duration;
    if (frames.pingPong)
        h *= 2;
    // Far below what an int holds, so that N + 1 frames and every i - i0 stay ints.
    if (!(h >= 1) || !(h < std::numeric_limits<int>::max() / 2.0))
        return frames;
    frames.steps = static_cast<int>(h);
    frames.count = once ? frames.steps + 1 : frames.steps;
    return frames;
}

double ktAnimationFrames::ValueAt(int i, double minimum, double maximum) const
{
    using file_ktAnimationFrames::Between;
    if (!pingPong)
        return Between(i, 0, steps, minimum, maximum);
    const int half = steps / 2;
    return i < half ? Between(i, 0, half, minimum, maximum) : Between(i, half, steps, maximum, minimum);
}
