#pragma once

// Where the reels' symbols come from. The engine is given one, so a test can script
// every draw and count every reseed.

namespace game {

class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Stir fresh entropy (a clock reading) into the generator.
    virtual void Randomize() = 0;

    // A uniformly distributed integer in 0 .. bound - 1; bound is at least 1.
    virtual int Random(int bound) = 0;
};

} // namespace game
