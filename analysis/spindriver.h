#pragma once

// Driving the real rules the way the window does: one whole spin at a time.

#include "slotmachine.h"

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

// The same spin with the reels stopped at once on `grid` instead of turning: what the
// game makes of a spin whose symbols are known (the stake, the judging, the end of the
// spin, the count-up).
SpinOutcome playSpinStoppingOn(game::SlotMachine &machine, const decltype(game::State::Grid) &grid);

// Gives the machine enough credit that no bet is refused and no spin ends the game; the
// draws do not depend on the credit, so this changes nothing else.
void topUpCredit(game::SlotMachine &machine);

} // namespace analysis
