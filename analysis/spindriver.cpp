/*
 * Takes a SlotMachine through one spin by ticking it until its running flags clear. playSpin lets
 * the reels turn, playSpinStoppingOn puts in a given grid, and both end in finishSpin.
 */
#include "spindriver.h"

namespace analysis {

using namespace game;

namespace {

// Settles a spin whose reels have stopped and counts its win in.
SpinOutcome finishSpin(SlotMachine &machine, int creditBefore)
{
    const State &s = machine.state();
    while (s.settlementRunning)
        machine.settleTick();
    while (s.countUpRunning)
        machine.countUpTick();
    return {s.Credit - creditBefore, s.LineHits / SettleEvaluations};
}

int creditAfterStake(const SlotMachine &machine)
{
    return machine.state().Credit - stake(machine.state().checkedBet);
}

} // namespace

SpinOutcome playSpin(SlotMachine &machine)
{
    // Read before startSpin, with the stake already taken off, so the later difference is the win
    // alone: credit 100, stake 5 and a final 115 give 115 - 95 = 20.
    const int before = creditAfterStake(machine);
    machine.startSpin();
    while (machine.state().spinRunning)
        machine.spinTick();
    return finishSpin(machine, before);
}

SpinOutcome playSpinStoppingOn(SlotMachine &machine, const decltype(State::Grid) &grid)
{
    const int before = creditAfterStake(machine);
    machine.startSpin();
    // Copied after startSpin, so everything the start changed is kept and only the grid and the
    // running flag differ.
    State stopped = machine.state();
    stopped.Grid = grid;
    stopped.spinRunning = false;
    machine.restore(stopped);
    return finishSpin(machine, before);
}

void topUpCredit(SlotMachine &machine)
{
    constexpr int Plenty = 1'000'000;
    if (machine.state().Credit >= Plenty / 2)
        return;
    State s = machine.state();
    s.Credit += Plenty;
    machine.restore(s);
}

} // namespace analysis
