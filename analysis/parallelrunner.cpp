/*
 * Spreads numbered chunks of work over several threads and supplies the random sources that go
 * with them. Workers draw chunk numbers from one shared atomic counter, so a fast thread simply
 * takes more, while the calling thread waits, reports progress and joins them all at the end. A
 * seeded source depends only on the seed and the chunk number, so it does not matter which thread
 * plays which chunk.
 */
#include "parallelrunner.h"

#include "clockrandom.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace analysis {

using namespace game;

namespace {

// ClockRandom fed a counter instead of the clock.
class CountedClockRandom final : public RandomSource
{
public:
    explicit CountedClockRandom(std::uint64_t start)
        : m_reading(start)
    {
        m_random.stir(start);
    }

    void Randomize() override { m_random.stir(++m_reading); }
    int Random(int bound) override { return m_random.Random(bound); }

private:
    ClockRandom m_random;
    std::uint64_t m_reading;
};

} // namespace

SourceFactory clockSources()
{
    return [](std::int64_t) { return std::make_unique<ClockRandom>(); };
}

SourceFactory seededSources(std::uint64_t seed)
{
    return [seed](std::int64_t chunk) {
        // Chunks start a long way apart on the counter, and the generator hashes every
        // reading, so their sequences do not overlap.
        return std::make_unique<CountedClockRandom>(seed * 0x9E3779B97F4A7C15ULL + (static_cast<std::uint64_t>(chunk) << 40));
    };
}

int threadsWanted(const RunOptions &options)
{
    return options.threads > 0 ? options.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int runChunks(std::int64_t chunks, std::int64_t items, const RunOptions &options, const ChunkWork &work)
{
    std::atomic<std::int64_t> nextChunk{0};
    std::atomic<std::int64_t> doneItems{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;

    const Done done = [&](std::int64_t n) { doneItems += n; };
    const auto worker = [&](int thread) {
        // The atomic increment hands each number out once; a thread that draws `chunks` or more
        // stops.
        for (std::int64_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++)
            work(chunk, thread, done);
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_one();
    };

    std::vector<std::thread> threads;
    // With 8 threads wanted and 3 chunks, 3 are started; with no chunks one still starts and finds
    // nothing to do.
    const auto count = static_cast<int>(std::min<std::int64_t>(threadsWanted(options), std::max<std::int64_t>(chunks, 1)));
    for (int i = 0; i < count; ++i) {
        try {
            // The new thread cannot reach --running before ++running has counted it, as both need
            // this lock. Counting after the start keeps `running` right when the start throws.
            const std::lock_guard lock(mutex);
            threads.emplace_back(worker, i);
            ++running;
        } catch (const std::system_error &) {
            if (threads.empty())
                throw;
            break;
        }
    }
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return running == 0; })) {
            if (options.progress && items > 0)
                options.progress(static_cast<double>(doneItems) / static_cast<double>(items));
        }
    }
    for (std::thread &thread : threads)
        thread.join();
    if (options.progress)
        options.progress(1.0);
    return static_cast<int>(threads.size());
}

} // namespace analysis
