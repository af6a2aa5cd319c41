// Spins per second through the real rules, beside a bare sampler that does only the
// irreducible work of a spin (twelve draws, five lines judged): the ratio is what the
// tick-by-tick animation state costs.

#include "clockrandom.h"
#include "spindriver.h"
#include "slotmachine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game;

// One whole spin cycle as the window drives it: start, every spin tick, every
// settlement tick, every count-up tick, with credit enough that no game ends.
void BM_FullSpinCycle(benchmark::State &bench)
{
    ClockRandom random;
    SlotMachine machine(random);
    machine.newGame();
    const Bet bet = bench.range(0) == 1 ? Bet::Maxi : Bet::Mini;
    for (auto _ : bench) {
        analysis::topUpCredit(machine);
        machine.checkBet(bet);
        benchmark::DoNotOptimize(analysis::playSpin(machine));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_FullSpinCycle)->Arg(0)->Arg(1)->ArgName("maxi");

void BM_BareSampler(benchmark::State &bench)
{
    ClockRandom random;
    std::array<int, Cells + 1> grid{};
    const Bet bet = bench.range(0) == 1 ? Bet::Maxi : Bet::Mini;
    for (auto _ : bench) {
        for (int cell = 1; cell <= Cells; ++cell)
            grid[static_cast<std::size_t>(cell)] = random.Random(SymbolCount) + 1;
        benchmark::DoNotOptimize(judge(grid, bet).win);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BareSampler)->Arg(0)->Arg(1)->ArgName("maxi");

} // namespace

BENCHMARK_MAIN();
