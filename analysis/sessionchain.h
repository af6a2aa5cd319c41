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
// The mean and spread of the spins until lost come from the chain's fundamental matrix
// (a sparse LU solve); the percentiles and the chance to reach 500 Kč first from carrying
// the distribution forward spin by spin, until the last percentile is passed and less
// than StopBelow of the games have neither reached the goal nor been lost. The credit is
// kept within CreditFloor..CreditCap; the chance of ever leaving that range is solved
// for too. Both are reported as the chance the figures leave out.

#include "parsheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

enum class Strategy { AlwaysMini, MaxiWhenEnabled, MaxiFrom20 };
// The ways to bet, in this order, with their words: a key for machines, a name for people.
struct StrategyInfo
{
    Strategy strategy;
    const char *key;
    const char *name;
    const char *meaning; // how it bets, in one line
};
inline constexpr std::array<StrategyInfo, 3> Strategies{{
    {Strategy::AlwaysMini, "always_mini", "always MINI", "5 Kč every spin"},
    {Strategy::MaxiWhenEnabled, "maxi_when_enabled", "MAXI whenever enabled",
     "20 Kč whenever the game allows it, even after a win that leaves less than 20 Kč"},
    {Strategy::MaxiFrom20, "maxi_from_20", "MAXI from 20 Kč, else MINI",
     "20 Kč only from 20 Kč of credit, else 5 Kč even where the game allows MAXI"},
}};
constexpr const StrategyInfo &strategyInfo(Strategy strategy) { return Strategies[static_cast<std::size_t>(strategy)]; }

// The bet a strategy asks for at this credit; the game may refuse MAXI (checkBet obeys it).
game::Bet wantedBet(Strategy strategy, int credit);

// The figures of the spins until lost.
inline constexpr Name MeanSpins{"mean_spins", "mean spins until lost"};
inline constexpr Name SpinsDeviation{"sd_spins", "standard deviation"};
inline constexpr Name LeftOut{"truncation", "chance left out"};

inline constexpr int GoalCredit = 500;
std::string goalKey();   // "reach_500"
std::string goalLabel(); // "reach 500 Kč before losing"

// The shares of games the session figures give the spins at; 0.5 is the median.
struct SessionQuantile
{
    double share;
    const char *key;
    const char *label;
};
inline constexpr std::array<SessionQuantile, 4> SessionQuantiles{{
    {0.1, "p10_spins", "10th percentile"},
    {0.5, "median_spins", "median spins"},
    {0.9, "p90_spins", "90th percentile"},
    {0.99, "p99_spins", "99th percentile"},
}};

inline constexpr int CreditFloor = -500; // a credit below 0 needs a win on every MAXI spin
inline constexpr int CreditCap = 10000;
inline constexpr double StopBelow = 1e-12;

struct ExactSessions
{
    Strategy strategy = Strategy::AlwaysMini;
    double mean = 0;               // spins until lost
    double deviation = 0;          // their standard deviation
    std::vector<double> lostAfter; // spins -> chance the game is lost on that spin, as far as needed
    double reachGoal = 0;          // chance the credit reaches GoalCredit before the game is lost
    double goalUndecided = 0;      // chance neither the goal nor the loss had come when the count stopped
    double outOfRange = 0;         // chance the credit ever leaves CreditFloor..CreditCap
    int states = 0;                // states of the chain

    // The smallest number of spins by which at least this share of the games are lost,
    // for shares up to the last of SessionQuantiles.
    std::int64_t spinsQuantile(double share) const;
    // How far any figure here can be off: the chance left out of it.
    double truncation() const { return goalUndecided + outOfRange; }
};

// `par` holds the exact sheet of MINI and of MAXI, in that order.
ExactSessions exactSessions(Strategy strategy, const std::vector<ExactPar> &par);
// The figures, job "session_figures", grouped by the strategy.
Rows sessionRows(const ExactSessions &sessions);

} // namespace analysis
