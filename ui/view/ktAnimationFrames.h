#pragma once

// How many frames an exported animation has and where each puts the animated variable. The
// animation lasts as the variables panel plays it: h = rate x duration frame steps, twice that
// for the ping-pong modes, N = int(h). The modes that play once end on their last value
// (N + 1 frames); the continuous ones stop one step short, because the player's next sweep
// starts on that value again (N frames). A ping-pong sweep rises over the first half of the
// steps (N / 2, rounded down) and falls over the rest.

#include <cstdint>

struct ktAnimationFrames
{
    // framesPerSecond is the rate the file really plays at. No frames (count 0) unless N is
    // at least 1 and the count fits an int.
    static ktAnimationFrames For(double framesPerSecond, std::int32_t duration, std::int32_t mode);

    // The value of frame i, 0 <= i < count, for the range from minimum to maximum.
    double ValueAt(int i, double minimum, double maximum) const;

    int steps = 0;
    int count = 0;
    bool pingPong = false;
};
