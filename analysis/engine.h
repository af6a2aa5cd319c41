#pragma once

// Driving the real rules the way the window does, many times over, on every core.

#include "randomsource.h"
#include "slotmachine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace analysis {

// What one spin paid, as the player sees it.
struct SpinOutcome
{
    int win = 0;   // Kč counted into the credit
    int lines = 0; // winning lines
};

// One whole spin as the window drives it: the play button, every tick of the spin timer,
// of the settlement timer and of the count-up. The win is read off the credit, so it is
// what the count-up really paid. The play button must be enabled.
SpinOutcome playSpin(game::SlotMachine &machine);

// Gives the machine enough credit that no bet is refused and no spin ends the game; the
// draws do not depend on the credit, so this changes nothing else.
void topUpCredit(game::SlotMachine &machine);

// Work is cut into fixed chunks, each with a source of its own made for its index, so a
// run with seeded sources gives the same figures on any number of cores.
using SourceFactory = std::function<std::unique_ptr<game::RandomSource>(std::int64_t chunk)>;

// The production source: each chunk gets a ClockRandom of its own.
SourceFactory clockSources();

// The production generator with its clock replaced by a counter that starts from `seed`
// and the chunk's index: the same figures every run, for tests and repeatable reports.
SourceFactory seededSources(std::uint64_t seed);

struct RunOptions
{
    int threads = 0; // 0: one per core
    // Called on the calling thread a few times a second with the share done, 0..1.
    std::function<void(double)> progress;
};

int threadCount(const RunOptions &options);

// Calls work(chunk) once for every chunk in 0..chunks-1, spread over the threads; work
// reports finished items through `done` so that progress can be shown.
void runChunks(std::int64_t chunks, std::int64_t items, const RunOptions &options,
               const std::function<void(std::int64_t chunk, const std::function<void(std::int64_t)> &done)> &work);

// Items are cut into chunks of a fixed size, whatever the number of cores.
inline constexpr std::int64_t ChunkItems = 4096;
constexpr std::int64_t chunkCount(std::int64_t items, std::int64_t perChunk = ChunkItems)
{
    return (items + perChunk - 1) / perChunk;
}
constexpr std::int64_t itemsInChunk(std::int64_t chunk, std::int64_t items, std::int64_t perChunk = ChunkItems)
{
    const std::int64_t rest = items - chunk * perChunk;
    return rest < perChunk ? rest : perChunk;
}

} // namespace analysis
