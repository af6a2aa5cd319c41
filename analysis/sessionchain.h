#pragma once

// Whole games from 250 Kč until the game is lost, three ways to bet, figured exactly.
//
// Spins are independent and the game's next step depends only on the credit and on
// whether MAXI is enabled, so these two make the state of a Markov chain. Its steps are
// the game's own: for every state and every win a spin can pay, a machine set to that
// state plays one spin that stops on a grid paying that win, and whatever the rules then
// do (the stake, the judging, MAXI disabled after a losing spin below 20 Kč and enabled
// after any win, the game lost after a losing spin at 0 Kč or below) is the step. The
// chance of each win comes from the exact PAR sheet.
//
// The distribution of the credit is carried forward spin by spin. Two things keep the
// figures from being exact to the last digit, and both are measured and reported: the
// credit is kept within CreditFloor..CreditCap (the chance of leaving that range is
// counted, not guessed), and the iteration stops once less than StopBelow of the games
// are still running.

#include "parsheet.h"

#include <array>
#include <cstdint>
#include <vector>

namespace analysis {

enum class Strategy { AlwaysMini, MaxiWhenEnabled, MaxiFrom20 };
inline constexpr std::array<Strategy, 3> Strategies{Strategy::AlwaysMini, Strategy::MaxiWhenEnabled, Strategy::MaxiFrom20};
const char *strategyName(Strategy strategy);
const char *strategyKey(Strategy strategy);

// The bet a strategy asks for at this credit; the game may refuse MAXI (checkBet obeys it).
game::Bet wantedBet(Strategy strategy, int credit);

inline constexpr int GoalCredit = 500;
inline constexpr int CreditFloor = -500; // a credit below 0 needs a win on every MAXI spin
inline constexpr int CreditCap = 10000;
inline constexpr double StopBelow = 1e-12;
// A state holding less than this is let go (and counted with what left the range).
inline constexpr double Negligible = 1e-20;

struct ExactSessions
{
    Strategy strategy = Strategy::AlwaysMini;
    std::vector<double> lostAfter; // spins -> chance the game is lost on that spin
    double reachGoal = 0;          // chance the credit reaches GoalCredit before the game is lost
    double stillRunning = 0;       // chance a game lasts longer than lostAfter reaches
    double goalUndecided = 0;      // chance neither the goal nor the loss had come by then
    double outOfRange = 0;         // chance the credit left CreditFloor..CreditCap, or was let go
    int states = 0;                // states of the chain

    double meanSpins() const;
    double spinsDeviation() const;
    // The smallest number of spins by which at least this share of the games are lost.
    std::int64_t spinsQuantile(double share) const;
    // How far any figure here can be off: the chance left out of it.
    double truncation() const { return stillRunning + goalUndecided + outOfRange; }
};

// `par` holds the exact sheet of MINI and of MAXI, in that order.
ExactSessions exactSessions(Strategy strategy, const std::vector<ExactPar> &par);

} // namespace analysis
