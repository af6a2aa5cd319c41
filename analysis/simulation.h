#pragma once

// The PAR sheet's figures measured by playing the real rules, and whole games played
// until the money runs out.

#include "parallelrunner.h"
#include "parsheet.h"
#include "rows.h"
#include "sessionchain.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace analysis {

// What a run of spins of one bet showed.
struct SpinTally
{
    game::Bet bet = game::Bet::Mini;
    std::int64_t spins = 0;
    int threads = 0; // the run was spread over
    std::map<int, std::int64_t> wins;                          // Kč won -> spins
    std::vector<std::int64_t> linesWon;                        // k -> spins with k winning lines
    std::array<std::int64_t, game::SymbolCount> symbolSpins{}; // spins showing a line of the symbol

    void add(const SpinTally &other);
};

// Plays `spins` spins of `bet`, credit topped up so the bet is never refused.
SpinTally simulateSpins(game::Bet bet, std::int64_t spins, const SourceFactory &sources, const RunOptions &options = {});

// The measured figures beside the exact ones.
std::vector<Check> checks(const ExactPar &exact, const SpinTally &tally, double confidence);
// The spins played and the checks at ReportConfidence, job "simulation", grouped by the bet.
Rows simulationRows(const ExactPar &exact, const SpinTally &tally);

// Games take from a few spins to thousands; small chunks keep the cores evenly loaded.
inline constexpr std::int64_t GamesPerChunk = 256;

// Games from 250 Kč played until the game is lost.
struct SessionTally
{
    Strategy strategy = Strategy::AlwaysMini;
    std::int64_t games = 0;
    int threads = 0; // the run was spread over
    std::vector<std::int64_t> gamesBySpins; // spins until the game was lost -> games
    std::int64_t reachedGoal = 0;           // games whose credit reached GoalCredit first

    void add(const SessionTally &other);
    // The smallest number of spins at least this share of the games had lasted by.
    std::int64_t spinsQuantile(double share) const;
    // The spins of the k-th shortest game, k from 1.
    std::int64_t spinsAtRank(std::int64_t k) const;
    std::int64_t longest() const;
};

// The games' figures beside the exact ones.
std::vector<Check> checks(const ExactSessions &exact, const SessionTally &tally, double confidence);
// The games played, the checks at ReportConfidence and the longest game, job "sessions",
// grouped by the strategy.
Rows sessionsRows(const ExactSessions &exact, const SessionTally &tally);

SessionTally playSessions(Strategy strategy, std::int64_t games, const SourceFactory &sources, const RunOptions &options = {});

} // namespace analysis
