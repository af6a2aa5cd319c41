#pragma once

// Many seeded machines: work cut into fixed chunks and spread over the cores, each chunk
// played on a machine of its own with a random source of its own. The tallies are counts,
// which add up to the same totals in any order, so a run with seeded sources gives the
// same figures on any number of cores.

#include "randomsource.h"
#include "slotmachine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace analysis {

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

// Tells the runner how many items of a chunk are finished, for the progress shown.
using Done = std::function<void(std::int64_t)>;
using ChunkWork = std::function<void(std::int64_t chunk, int thread, const Done &done)>;

int threadsWanted(const RunOptions &options);

// Calls work(chunk, thread, done) once for every chunk in 0..chunks-1, spread over at most
// threadsWanted() threads numbered from 0. Threads that cannot be started leave their share
// to those that could. Returns the number of threads it ran on; throws std::system_error
// when not even one can be started.
int runChunks(std::int64_t chunks, std::int64_t items, const RunOptions &options, const ChunkWork &work);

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

// Plays `items` items, `perChunk` to a chunk: each chunk's source drives a machine that
// has started a new game, and play(machine, source, n, tally, done) adds the chunk's n
// items to its thread's tally, a copy of `blank`. The threads' tallies are then added up
// (Tally::add).
template <class Tally, class Play>
Tally runMachines(std::int64_t items, std::int64_t perChunk, const SourceFactory &sources, const RunOptions &options,
                  const Tally &blank, const Play &play, int &threads)
{
    std::vector<Tally> tallies(static_cast<std::size_t>(threadsWanted(options)), blank);
    threads = runChunks(chunkCount(items, perChunk), items, options, [&](std::int64_t chunk, int thread, const Done &done) {
        const std::unique_ptr<game::RandomSource> source = sources(chunk);
        game::SlotMachine machine(*source);
        machine.newGame();
        play(machine, *source, itemsInChunk(chunk, items, perChunk), tallies[static_cast<std::size_t>(thread)], done);
    });
    Tally total = blank;
    for (const Tally &tally : tallies)
        total.add(tally);
    return total;
}

} // namespace analysis
