#include "clockrandom.h"

#include <bit>
#include <chrono>
#include <limits>

namespace game {

namespace {

// SplitMix64's finaliser: spreads every input bit over the whole word.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t clockReading()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now);
}

} // namespace

ClockRandom::ClockRandom()
{
    // Any non-zero start does; the first Randomize() makes it unpredictable.
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    for (auto &word : m_state)
        word = mix(seed += 0x9E3779B97F4A7C15ULL);
}

void ClockRandom::Randomize()
{
    stir(clockReading());
}

void ClockRandom::stir(std::uint64_t reading)
{
    // Each word absorbs a different hash of (reading, reseed count); xor keeps what the
    // state already held, so the result depends on the whole history, not on the reading.
    ++m_reseeds;
    for (std::size_t i = 0; i < m_state.size(); ++i)
        m_state[i] ^= mix(reading + mix(m_reseeds * 4 + i));
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
        m_state[0] = 1; // xoshiro's one forbidden state
    next();
}

std::uint64_t ClockRandom::next()
{
    const std::uint64_t result = std::rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = std::rotl(m_state[3], 45);
    return result;
}

int ClockRandom::Random(int bound)
{
    if (bound <= 1)
        return 0;
    // Rejection: draws from the incomplete last block of `bound` values are thrown away,
    // so every result is exactly equally likely.
    const auto range = static_cast<std::uint64_t>(bound);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t x = next();
    while (x >= limit)
        x = next();
    return static_cast<int>(x % range);
}

} // namespace game
