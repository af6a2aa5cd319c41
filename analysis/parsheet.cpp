/*
 * Works out the exact distribution of one bet's win by judging every grid of the cells that matter
 * to it, then turns the counts into figures and report rows. exactPar() does the counting and
 * fills ExactPar; the member functions derive their figures from those counts when asked, so they
 * need a filled object with cycle and stake above 0. Figures stay exact fractions until a square
 * root or printed text calls for a double. parRows() lists them in a fixed order, under keys
 * partly built by the small naming functions.
 */
#include "parsheet.h"

#include "textformat.h"
#include "winlines.h"

#include <algorithm>
#include <cmath>

namespace analysis {

using namespace game;

ExactPar exactPar(Bet bet)
{
    ExactPar par;
    par.bet = bet;
    par.stake = stake(bet);
    std::vector<int> cells; // those the bet's lines cover; the others never change a win
    for (const WinLineInfo &line : WinLines) {
        if (!plays(bet, line))
            continue;
        ++par.lines;
        for (int cell : line.cells) {
            // Lines can share a cell. Listing it twice would make the cycle too large and have the
            // odometer below turn it twice.
            if (std::find(cells.begin(), cells.end(), cell) == cells.end())
                cells.push_back(cell);
        }
    }
    par.cells = static_cast<int>(cells.size());
    par.cycle = 1;
    for (int i = 0; i < par.cells; ++i)
        par.cycle *= SymbolCount;
    // One entry for each possible number of winning lines, from 0 up to all of them.
    par.linesWon.assign(static_cast<std::size_t>(par.lines) + 1, 0);
    // Row s of Paytable has to describe the symbol numbered s + 1, because the loop below files
    // its counts under won.symbol - 1.
    for (std::size_t s = 0; s < par.combinations.size(); ++s)
        par.combinations[s] = {Paytable[s].symbol, Paytable[s].payout, 0, 0};

    // An odometer over the covered cells: every grid once.
    decltype(State::Grid) grid{};
    grid.fill(1);
    grid[0] = 0; // cells count from 1
    std::vector<std::int64_t> gridsByWin;
    for (bool more = true; more;) {
        const Judgement judged = judge(grid, bet);
        const int win = judged.win;
        const int lines = judged.count;
        // Keeps a symbol that wins on several lines from being counted more than once in `spins`:
        // two such lines in a grid add 2 to lineWins but 1 to spins.
        std::array<bool, SymbolCount> shown{};
        for (const LineWin &won : judged) {
            const auto symbol = static_cast<std::size_t>(won.symbol - 1);
            ++par.combinations[symbol].lineWins;
            shown[symbol] = true;
        }
        if (gridsByWin.size() <= static_cast<std::size_t>(win))
            gridsByWin.resize(static_cast<std::size_t>(win) + 1);
        // The first grid found for an amount is kept as its example; later ones only raise the
        // count.
        if (gridsByWin[static_cast<std::size_t>(win)]++ == 0)
            par.stops[win] = grid;
        ++par.linesWon[static_cast<std::size_t>(lines)];
        for (std::size_t s = 0; s < shown.size(); ++s)
            par.combinations[s].spins += shown[s] ? 1 : 0;

        more = false;
        // Turns the first cell that is not yet at SymbolCount and sets those before it back to 1:
        // with two cells, (6, 1) is followed by (1, 2). When every cell stands at SymbolCount they
        // all return to 1, `more` stays false and the outer loop ends.
        for (auto cell = cells.begin(); cell != cells.end() && !more; ++cell) {
            int &symbol = grid[static_cast<std::size_t>(*cell)];
            more = symbol < SymbolCount;
            symbol = more ? symbol + 1 : 1;
        }
    }
    for (std::size_t win = 0; win < gridsByWin.size(); ++win) {
        // Amounts no grid wins are left out, so the last key of the map is the largest win that
        // can really happen.
        if (gridsByWin[win] > 0)
            par.wins[static_cast<int>(win)] = gridsByWin[win];
    }
    return par;
}

Fraction ExactPar::meanWin() const
{
    std::int64_t sum = 0;
    for (const auto &[win, grids] : wins)
        sum += win * grids;
    return Fraction(sum, cycle);
}

Fraction ExactPar::meanSquareWin() const
{
    std::int64_t sum = 0;
    // Widened before the first multiplication, so the square is not worked out in int.
    for (const auto &[win, grids] : wins)
        sum += std::int64_t{win} * win * grids;
    return Fraction(sum, cycle);
}

Fraction ExactPar::hitFrequency() const
{
    const auto none = wins.find(0);
    return Fraction(cycle - (none == wins.end() ? 0 : none->second), cycle);
}

double ExactPar::standardDeviation() const
{
    return std::sqrt(value(variance()));
}

double ExactPar::volatilityIndex() const
{
    return twoSidedZ(VolatilityConfidence) * standardDeviation() / stake;
}

Fraction ExactPar::returnShare(const SymbolCombination &c) const
{
    // The stake would divide both the symbol's part and the whole, so it cancels out. The mean win
    // must not be 0.
    return Fraction(c.lineWins * c.pays, cycle) / meanWin();
}

std::string odds(const Fraction &chance)
{
    return chance == 0 ? "never" : format("%.2f", value(1 / chance));
}

std::int64_t oneIn(const Fraction &chance)
{
    using boost::multiprecision::cpp_int;
    // Adding half before an integer division rounds d / n with halves up: for 2/5, (10 + 2) / 4
    // gives 3 for the exact 2.5. A chance of 0 would divide by zero here, so callers have to rule
    // it out.
    const cpp_int n = numerator(chance), d = denominator(chance);
    return cpp_int((2 * d + n) / (2 * n)).convert_to<std::int64_t>();
}

std::string volatilityKey()
{
    return format("volatility_index_%.0f", VolatilityConfidence * 100);
}

std::string volatilityLabel()
{
    return format("volatility index at %.0f %%", VolatilityConfidence * 100);
}

std::string linesWonKey(std::size_t k)
{
    return "lines_won_" + std::to_string(k);
}

std::string linesWonLabel(std::size_t k)
{
    return std::to_string(k) + (k == 1 ? " winning line" : " winning lines");
}

std::string combinationName(Symbol symbol)
{
    return "3 × " + std::string(paytableRow(symbol).english);
}

Rows parRows(const ExactPar &par)
{
    Rows rows;
    RowMaker sheet(rows, "par", betName(par.bet));
    sheet.whole("stake", "stake", Unit::Kc, par.stake);
    sheet.whole("lines", "lines in play", Unit::Count, par.lines);
    sheet.whole("cells", "cells those lines cover", Unit::Count, par.cells);
    sheet.whole("cycle", "equally likely grids of those cells", Unit::Count, par.cycle);
    for (const SymbolCombination &c : par.combinations) {
        const std::string key(paytableRow(c.symbol).stem), name = combinationName(c.symbol);
        sheet.whole(key + "_pays", name + ": pays a line", Unit::Kc, c.pays);
        sheet.whole(key + "_line_wins", name + ": line wins in the cycle", Unit::Count, c.lineWins);
        sheet.whole(key + "_spins", name + ": spins in the cycle showing it", Unit::Count, c.spins);
        sheet.exact(key + "_probability", name + ": chance of a spin showing it", Unit::Share, par.probability(c.spins));
        sheet.exact(key + "_return_share", name + ": share of the return", Unit::Share, par.returnShare(c));
    }
    sheet.exact(Rtp.key, Rtp.label, Unit::Share, par.returnToPlayer());
    sheet.exact(Hold.key, Hold.label, Unit::Share, par.hold());
    sheet.exact(ExpectedLoss.key, ExpectedLoss.label, Unit::Kc, par.expectedLoss());
    sheet.exact(HitFrequency.key, HitFrequency.label, Unit::Share, par.hitFrequency());
    sheet.exact(MeanWin.key, MeanWin.label, Unit::Kc, par.meanWin());
    sheet.exact(Variance.key, Variance.label, Unit::KcSquared, par.variance());
    sheet.exact(Deviation.key, Deviation.label, Unit::Kc, par.standardDeviation());
    sheet.exact(volatilityKey(), volatilityLabel(), Unit::Number, par.volatilityIndex());
    sheet.whole(LargestWin.key, LargestWin.label, Unit::Kc, par.largestWin());
    sheet.exact(LargestWinChance.key, LargestWinChance.label, Unit::Odds, par.probability(par.largestWinGrids()));
    // k starts at 0, so the first of these rows is the share of spins without a winning line.
    for (std::size_t k = 0; k < par.linesWon.size(); ++k)
        sheet.exact(linesWonKey(k), linesWonLabel(k), Unit::Share, par.probability(par.linesWon[k]));
    return rows;
}

const char *betName(Bet bet)
{
    return bet == Bet::Mini ? "MINI" : "MAXI";
}

} // namespace analysis
