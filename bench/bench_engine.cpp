// Spins per second through the real rules, beside a bare sampler that does only the
// irreducible work of a spin (twelve draws, five lines judged): the ratio is what the
// tick-by-tick animation state costs.

#include "clockrandom.h"
#include "slotmachine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game;

// One whole spin cycle as the window drives it: start, every spin tick, every
// settlement tick, every count-up tick.
void playOneSpin(SlotMachine &machine)
{
    machine.startSpin();
    while (machine.state().Timer1)
        machine.spinTick();
    while (machine.state().Timer4)
        machine.settleTick();
    while (machine.state().Timer2)
        machine.countUpTick();
    if (machine.state().questionPending)
        machine.answerQuestion(true);
}

void BM_FullSpinCycle(benchmark::State &bench)
{
    ClockRandom random;
    SlotMachine machine(random);
    machine.newGame();
    if (bench.range(0) == 1)
        machine.checkBet(Bet::Maxi);
    for (auto _ : bench) {
        playOneSpin(machine);
        if (!machine.state().RadioButton2Enabled || machine.state().checkedBet != Bet::Maxi)
            machine.checkBet(bench.range(0) == 1 ? Bet::Maxi : Bet::Mini);
        benchmark::DoNotOptimize(machine.state().Credit);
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
        int win = 0;
        for (const WinLineInfo &line : WinLines) {
            if (!plays(bet, line))
                continue;
            const auto at = [&](int cell) { return grid[static_cast<std::size_t>(cell)]; };
            if (at(line.cells[0]) == at(line.cells[1]) && at(line.cells[0]) == at(line.cells[2]))
                win += payout(static_cast<Symbol>(at(line.payoutCell)));
        }
        benchmark::DoNotOptimize(win);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BareSampler)->Arg(0)->Arg(1)->ArgName("maxi");

} // namespace

BENCHMARK_MAIN();
