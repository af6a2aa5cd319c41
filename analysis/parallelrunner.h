#pragma once

// Work cut into fixed chunks and spread over the cores, each chunk with a random source
// of its own, so that a run with seeded sources gives the same figures on any number of
// cores.

#include "randomsource.h"

#include <cstdint>
#include <functional>
#include <memory>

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

using ChunkWork = std::function<void(std::int64_t chunk, const std::function<void(std::int64_t)> &done)>;

// Calls work(chunk) once for every chunk in 0..chunks-1, spread over the threads; work
// reports finished items through `done` so that progress can be shown. Returns the number
// of threads it ran on. Throws std::system_error when not even one thread can be started.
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

} // namespace analysis
