// Spins per second the PAR tool's simulation plays through the real rules, on one core
// and on all of them. Compare with bench_engine's bare sampler, which only draws a grid
// and judges its lines: the gap is the price of playing every tick as the window does.

#include "sessionchain.h"
#include "simulation.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using namespace analysis;

// Enough chunks that every core has several to take.
constexpr std::int64_t SpinsPerRun = 32 * ChunkItems;

void BM_SimulatedSpins(benchmark::State &bench)
{
    const game::Bet bet = bench.range(0) == 1 ? game::Bet::Maxi : game::Bet::Mini;
    RunOptions options;
    options.threads = static_cast<int>(bench.range(1));
    for (auto _ : bench) {
        // Kept writable: the library may treat a read-only value as already known.
        SpinTally tally = simulateSpins(bet, SpinsPerRun, clockSources(), options);
        benchmark::DoNotOptimize(tally.spins);
    }
    bench.SetItemsProcessed(bench.iterations() * SpinsPerRun);
}

const int AllCores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

BENCHMARK(BM_SimulatedSpins)
    ->ArgNames({"maxi", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, AllCores})
    ->Args({1, AllCores})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The exact figures the default sheet prints: both PAR sheets by judging every grid, and
// the session figures of one strategy from the credit's Markov chain.
void BM_ExactParSheets(benchmark::State &bench)
{
    for (auto _ : bench) {
        benchmark::DoNotOptimize(exactPar(game::Bet::Mini));
        benchmark::DoNotOptimize(exactPar(game::Bet::Maxi));
    }
}
BENCHMARK(BM_ExactParSheets)->Unit(benchmark::kMillisecond);

void BM_ExactSessions(benchmark::State &bench)
{
    const std::vector<ExactPar> par{exactPar(game::Bet::Mini), exactPar(game::Bet::Maxi)};
    const Strategy strategy = Strategies[static_cast<std::size_t>(bench.range(0))].strategy;
    for (auto _ : bench)
        benchmark::DoNotOptimize(exactSessions(strategy, par).reachGoal);
}
BENCHMARK(BM_ExactSessions)->ArgName("strategy")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
