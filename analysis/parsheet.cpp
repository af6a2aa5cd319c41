#include "parsheet.h"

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
            if (std::find(cells.begin(), cells.end(), cell) == cells.end())
                cells.push_back(cell);
        }
    }
    par.cells = static_cast<int>(cells.size());
    par.cycle = 1;
    for (int i = 0; i < par.cells; ++i)
        par.cycle *= SymbolCount;
    par.linesWon.assign(static_cast<std::size_t>(par.lines) + 1, 0);
    for (std::size_t s = 0; s < par.combinations.size(); ++s)
        par.combinations[s] = {Paytable[s].symbol, Paytable[s].payout, 0, 0};

    // An odometer over the covered cells: every grid once.
    decltype(State::Grid) grid{};
    grid.fill(1);
    grid[0] = 0; // cells count from 1
    std::vector<std::int64_t> gridsByWin;
    for (bool more = true; more;) {
        int win = 0, lines = 0;
        std::array<bool, SymbolCount> shown{};
        for (const WinLineInfo &line : WinLines) {
            if (!plays(bet, line) || !wins(grid, line))
                continue;
            win += linePayout(grid, line);
            ++lines;
            const auto symbol = static_cast<std::size_t>(grid[static_cast<std::size_t>(line.payoutCell)] - 1);
            ++par.combinations[symbol].lineWins;
            shown[symbol] = true;
        }
        if (gridsByWin.size() <= static_cast<std::size_t>(win))
            gridsByWin.resize(static_cast<std::size_t>(win) + 1);
        if (gridsByWin[static_cast<std::size_t>(win)]++ == 0)
            par.stops[win] = grid;
        ++par.linesWon[static_cast<std::size_t>(lines)];
        for (std::size_t s = 0; s < shown.size(); ++s)
            par.combinations[s].spins += shown[s] ? 1 : 0;

        more = false;
        for (auto cell = cells.begin(); cell != cells.end() && !more; ++cell) {
            int &symbol = grid[static_cast<std::size_t>(*cell)];
            more = symbol < SymbolCount;
            symbol = more ? symbol + 1 : 1;
        }
    }
    for (std::size_t win = 0; win < gridsByWin.size(); ++win) {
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
    return Fraction(c.lineWins * c.pays, cycle) / meanWin();
}

std::string symbolName(Symbol symbol)
{
    return std::string(paytableRow(symbol).english);
}

const char *betName(Bet bet)
{
    return bet == Bet::Mini ? "MINI" : "MAXI";
}

} // namespace analysis
