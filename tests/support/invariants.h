/*
 * Reads one game state and returns at the first broken rule, so a later one goes unreported. The
 * phase, taken once at the start, decides which rules apply. Cells and their pictures are checked
 * first, then the reels' stop flags, then the controls, timers, bet and credit.
 */
#pragma once

// What must hold after every event of a game, whatever the player did. Returns an empty
// string when all is well, else what is wrong, for the failure message.

#include "gamestate.h"
#include "symbol.h"

#include <string>

namespace testing {

inline std::string invariantViolation(const game::State &s)
{
    using namespace game;
    const Phase phase = s.phase();
    if (phase == Phase::Closed)
        return {};

    for (int cell = 1; cell <= Cells; ++cell) {
        const int symbol = s.cell(cell);
        const ReelPicture &picture = s.picture(pictureOf(cell));
        const std::string where = "cell " + std::to_string(cell);
        if (symbol < 1 || symbol > SymbolCount)
            return where + " holds no symbol";
        const int home = homeTop(rowOf(cell));
        switch (phase) {
        case Phase::Spinning:
            // ScrollAcc gains 8 a tick and shifts above 22, so a turning reel rests at home + 16,
            // then home + 32; the third tick reaches 24 and snaps it home within the same event.
            if (picture.top != home && picture.top != home + 16 && picture.top != home + 32)
                return where + "'s picture is off its reel position";
            // The flag goes up during a reel's last turning tick: for reel 1 that is tick 147, a
            // shift tick (3 × 49), so its pictures are home already.
            if (s.reelStopped[static_cast<std::size_t>(reelOf(cell))] && picture.top != home)
                return where + "'s reel says it stopped off its home position";
            break;
        case Phase::Settling:
            if (picture.top != home || (picture.entry != symbol && picture.entry != symbol + EnlargedOffset))
                return where + "'s picture does not show its symbol at home";
            break;
        default:
            // Ten settlement ticks toggle a winning line's look an even number of times, so it is
            // plain again before the count-up.
            if (picture.top != home || picture.entry != symbol)
                return where + "'s picture is not home in its plain look";
        }
    }

    for (int reel = 1; reel <= Reels; ++reel) {
        if (phase != Phase::Spinning && !s.reelStopped[static_cast<std::size_t>(reel)])
            return "reel " + std::to_string(reel) + " says it turns outside a spin";
    }

    const bool locked = phase == Phase::Spinning || phase == Phase::Settling;
    if (s.playEnabled != (phase == Phase::Ready))
        return "the play button is enabled outside Ready, or disabled in Ready";
    if (locked && (s.miniEnabled || s.maxiEnabled))
        return "a bet option is enabled during a spin";
    if (!locked && !s.miniEnabled)
        return "the MINI option is disabled between spins";
    if (s.spinRunning && !s.settlementRunning)
        return "the reels turn without the settlement timer";
    if (s.countUpRunning && (s.spinRunning || s.settlementRunning || s.questionPending))
        return "the count-up runs beside another phase";
    if (s.checkedBet == Bet::Maxi && !locked && !s.maxiEnabled)
        return "MAXI is checked but disabled";
    // The count-up pays 1 per tick, passing through credits such as 246, so this can hold only
    // once play is offered again.
    if (s.playEnabled && s.Credit % MiniStake != 0)
        return "the credit is not a multiple of 5";
    return {};
}

} // namespace testing
