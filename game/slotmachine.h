#pragma once

// The game's rules. Each operation is one event of the window (its creation, a click,
// one tick of a timer, the answer to the question) and leaves the complete new state in
// state(); the window shows that state and switches its timers to match.
//
// The machine never reads a clock for pacing: time passes only when the window calls a
// tick. The random source is borrowed and must outlive the machine.

#include "gamestate.h"
#include "randomsource.h"
#include "symbol.h"
#include "winlines.h"

namespace game {

// Pace of a spin, in ticks of the spin timer.
inline constexpr int ScrollStep = 16;        // pixels a turning reel moves per tick
inline constexpr int ScrollPerTick = 8;      // ScrollAcc gained per tick
inline constexpr int ShiftThreshold = 22;    // a tick whose ScrollAcc exceeds this shifts the symbols
inline constexpr int SpinEndsAfter = 250;    // the shift tick after this stops the spin timer
inline constexpr std::array<int, Reels + 1> TurnsBelowTick{0, 148, 199, 250}; // per reel 1..3
inline constexpr int SettleEvaluations = 10; // settlement ticks a winning spin blinks for

class SlotMachine
{
public:
    explicit SlotMachine(RandomSource &random);

    const State &state() const { return m_state; }
    // Continues from a given position (tests, replays).
    void restore(const State &state) { m_state = state; }

    // The window was created: fill the reels and give the player 250 Kč.
    void newGame();
    // The play button: take the stake and set the reels turning. Ignored unless enabled.
    void startSpin();
    // One tick of the spin timer: move the reels, shift and draw symbols, stop them.
    void spinTick();
    // One tick of the settlement timer: judge the lines, blink the winners, end the spin.
    void settleTick();
    // One tick of the count-up timer: pay 1 Kč of the win.
    void countUpTick();
    // The player answered the game-over question; anything but Yes closes the game.
    void answerQuestion(bool playAgain);
    // The player checked a bet option. Ignored while that option is disabled.
    void checkBet(Bet bet);

    static bool reelTurns(int reel, int spinTicks) { return spinTicks < TurnsBelowTick[static_cast<std::size_t>(reel)]; }

private:
    int &grid(int cell) { return m_state.Grid[static_cast<std::size_t>(cell)]; }
    ReelPicture &picture(int number) { return m_state.reelPictures[static_cast<std::size_t>(number)]; }
    int drawSymbol() { return m_random.Random(SymbolCount) + 1; }
    void showCell(int cell, int entryOffset = 0);
    void blink(const WinLineInfo &line);
    void endSpin();

    RandomSource &m_random;
    State m_state;
};

} // namespace game
