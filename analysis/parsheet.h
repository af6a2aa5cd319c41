#pragma once

// The exact figures of each bet, from the paytable, the win lines and six equally likely
// symbols in every cell: every grid of the cells the bet's lines cover is judged by the
// game's own rule for a winning line and what it pays, so lines that share cells are
// accounted for exactly.

#include "rows.h"
#include "stats.h"

#include "gamestate.h"
#include "symbol.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace analysis {

struct SymbolCombination
{
    game::Symbol symbol;
    int pays = 0;                // Kč a winning line of three pays
    std::int64_t lineWins = 0;   // winning lines of this symbol over the whole cycle
    std::int64_t spins = 0;      // grids of the cycle showing at least one such line
};

struct ExactPar
{
    game::Bet bet = game::Bet::Mini;
    int stake = 0;
    int lines = 0;                 // lines in play
    int cells = 0;                 // distinct cells those lines cover
    std::int64_t cycle = 0;        // equally likely grids of those cells: 6^cells
    std::map<int, std::int64_t> wins;      // Kč won in a spin -> grids of the cycle
    std::vector<std::int64_t> linesWon;    // k -> grids with exactly k winning lines
    std::array<SymbolCombination, game::SymbolCount> combinations{};
    std::map<int, decltype(game::State::Grid)> stops; // Kč won -> one grid that wins it

    Fraction probability(std::int64_t grids) const { return Fraction(grids, cycle); }
    Fraction meanWin() const;
    Fraction meanSquareWin() const;
    Fraction returnToPlayer() const { return meanWin() / Fraction(stake); }
    Fraction hold() const { return Fraction(1) - returnToPlayer(); }
    // The Kč a spin costs in the long run: the stake less the mean win.
    Fraction expectedLoss() const { return Fraction(stake) - meanWin(); }
    Fraction hitFrequency() const;
    Fraction variance() const { return meanSquareWin() - meanWin() * meanWin(); }
    double standardDeviation() const;
    // z(VolatilityConfidence) times the standard deviation of the win per Kč staked: after
    // n spins the return lies within RTP ± index / sqrt(n) nine times in ten.
    double volatilityIndex() const;
    int largestWin() const { return wins.rbegin()->first; }
    std::int64_t largestWinGrids() const { return wins.rbegin()->second; }
    // Share of the return a symbol's lines make.
    Fraction returnShare(const SymbolCombination &c) const;
};

ExactPar exactPar(game::Bet bet);
// The sheet's figures, job "par", grouped by the bet: its facts, each symbol's
// combination, then the figures of the whole bet.
Rows parRows(const ExactPar &par);

// The figures of a whole bet, in the order people read them.
inline constexpr Name Rtp{"rtp", "return to player"};
inline constexpr Name Hold{"hold", "hold"};
inline constexpr Name ExpectedLoss{"expected_loss", "expected loss per spin"};
inline constexpr Name HitFrequency{"hit_frequency", "hit frequency"};
inline constexpr Name MeanWin{"mean_win", "mean win"};
inline constexpr Name Variance{"variance", "variance of the win"};
inline constexpr Name Deviation{"sd", "standard deviation of the win"};
inline constexpr Name LargestWin{"largest_win", "largest win"};
inline constexpr Name LargestWinChance{"largest_win_probability", "largest win's chance"};
// "volatility_index_90", "volatility index at 90 %"
std::string volatilityKey();
std::string volatilityLabel();
// The spins with exactly k winning lines: "lines_won_2", "2 winning lines".
std::string linesWonKey(std::size_t k);
std::string linesWonLabel(std::size_t k);
// "3 × Lemon"
std::string combinationName(game::Symbol symbol);
// "1 in 36.00"'s number; "never" for a chance of 0.
std::string odds(const Fraction &chance);
// N of "1 in N" for a chance above 0, rounded to the nearest whole number (halves up).
std::int64_t oneIn(const Fraction &chance);

inline constexpr double VolatilityConfidence = 0.90;

const char *betName(game::Bet bet);

} // namespace analysis
