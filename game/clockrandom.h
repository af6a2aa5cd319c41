#pragma once

// The production random source: xoshiro256** whose state takes in a high-resolution
// clock reading at every reseed. The reading is mixed into the running state, never
// put in its place, so two reseeds that happen to read the same clock still go on
// with different sequences.

#include "randomsource.h"

#include <array>
#include <cstdint>

namespace game {

class ClockRandom final : public RandomSource
{
public:
    ClockRandom();

    void Randomize() override;
    int Random(int bound) override;

    // Folds a given reading into the state as Randomize() folds the clock (for tests).
    void stir(std::uint64_t reading);

    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> m_state{};
    std::uint64_t m_reseeds = 0;
};

} // namespace game
