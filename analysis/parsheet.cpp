#include "parsheet.h"

#include "winlines.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace analysis {

using namespace game;

// The outcome of a spin is the set of lines that win and the symbol each shows. Rather
// than look at 6^9 grids, count the grids of each outcome by inclusion and exclusion:
// grids where a set T of lines are all of one symbol each are easy to count (lines that
// share a cell merge into one group, which must show one symbol; every other cell is
// free), and the grids where exactly the set S wins are the alternating sum of those
// counts over every T containing S.

namespace {

using LineSet = unsigned; // bit i: the i-th line in play

struct Played
{
    std::vector<const WinLineInfo *> lines;
    std::vector<int> cells; // the distinct cells the lines cover
};

Played playedLines(Bet bet)
{
    Played played;
    for (const WinLineInfo &line : WinLines) {
        if (!plays(bet, line))
            continue;
        played.lines.push_back(&line);
        for (int cell : line.cells) {
            if (std::find(played.cells.begin(), played.cells.end(), cell) == played.cells.end())
                played.cells.push_back(cell);
        }
    }
    return played;
}

// Groups of lines in a set that are tied together through shared cells.
class Groups
{
public:
    Groups(const Played &played, LineSet set)
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
        for (std::size_t i = 0; i < played.lines.size(); ++i) {
            if (!(set & (1u << i)))
                continue;
            const auto &cells = played.lines[i]->cells;
            for (int cell : cells) {
                join(cell, cells[0]);
                m_covered[static_cast<std::size_t>(cell)] = true;
            }
        }
    }

    int groupOf(int cell) { return find(cell); }
    bool covered(int cell) const { return m_covered[static_cast<std::size_t>(cell)]; }

private:
    int find(int cell)
    {
        auto c = static_cast<std::size_t>(cell);
        while (m_parent[c] != static_cast<int>(c))
            c = static_cast<std::size_t>(m_parent[c] = m_parent[static_cast<std::size_t>(m_parent[c])]);
        return static_cast<int>(c);
    }
    void join(int a, int b) { m_parent[static_cast<std::size_t>(find(a))] = find(b); }

    std::array<int, Cells + 1> m_parent{};
    std::array<bool, Cells + 1> m_covered{};
};

std::int64_t powerOfSix(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= SymbolCount;
    return p;
}

// Grids where every line of `atLeast` shows one symbol throughout, and each line of
// `labelled` (a subset) shows the symbol `symbolOf` gives it.
std::int64_t gridsWhereUniform(const Played &played, LineSet atLeast, LineSet labelled, const std::vector<int> &symbolOf)
{
    Groups groups(played, atLeast);
    std::array<int, Cells + 1> groupSymbol{}; // 0: no symbol required yet
    std::array<bool, Cells + 1> seen{};
    for (std::size_t i = 0; i < played.lines.size(); ++i) {
        if (!(labelled & (1u << i)))
            continue;
        int &required = groupSymbol[static_cast<std::size_t>(groups.groupOf(played.lines[i]->cells[0]))];
        if (required != 0 && required != symbolOf[i])
            return 0; // two lines tied together would need different symbols
        required = symbolOf[i];
    }
    int freeChoices = 0;
    for (int cell : played.cells) {
        if (!groups.covered(cell)) {
            ++freeChoices;
            continue;
        }
        const auto group = static_cast<std::size_t>(groups.groupOf(cell));
        if (!seen[group] && groupSymbol[group] == 0)
            ++freeChoices; // a group no labelled line fixes may show any symbol
        seen[group] = true;
    }
    return powerOfSix(freeChoices);
}

} // namespace

ExactPar exactPar(Bet bet)
{
    const Played played = playedLines(bet);
    const auto lineCount = played.lines.size();
    const LineSet all = (1u << lineCount) - 1;

    ExactPar par;
    par.bet = bet;
    par.stake = stake(bet);
    par.lines = static_cast<int>(lineCount);
    par.cells = static_cast<int>(played.cells.size());
    par.cycle = powerOfSix(par.cells);
    par.linesWon.assign(lineCount + 1, 0);
    for (int s = 1; s <= SymbolCount; ++s)
        par.combinations[static_cast<std::size_t>(s - 1)] = {static_cast<Symbol>(s), payout(static_cast<Symbol>(s)), 0, 0};

    for (LineSet winners = 0; winners <= all; ++winners) {
        // Each group of winning lines tied together shows one symbol; try every choice.
        Groups groups(played, winners);
        std::vector<int> groupIds;
        std::vector<std::size_t> groupOfLine(lineCount);
        for (std::size_t i = 0; i < lineCount; ++i) {
            if (!(winners & (1u << i)))
                continue;
            const int id = groups.groupOf(played.lines[i]->cells[0]);
            auto at = std::find(groupIds.begin(), groupIds.end(), id);
            if (at == groupIds.end())
                at = groupIds.insert(groupIds.end(), id);
            groupOfLine[i] = static_cast<std::size_t>(at - groupIds.begin());
        }
        const std::int64_t choices = powerOfSix(static_cast<int>(groupIds.size()));
        for (std::int64_t choice = 0; choice < choices; ++choice) {
            std::vector<int> groupSymbol(groupIds.size());
            for (std::int64_t rest = choice; int &symbol : groupSymbol) {
                symbol = static_cast<int>(rest % SymbolCount) + 1;
                rest /= SymbolCount;
            }
            std::vector<int> symbolOf(lineCount, 0);
            for (std::size_t i = 0; i < lineCount; ++i) {
                if (winners & (1u << i))
                    symbolOf[i] = groupSymbol[groupOfLine[i]];
            }

            // Exactly these winners: add or take away the grids where more lines win too.
            std::int64_t grids = 0;
            const LineSet others = all & ~winners;
            for (LineSet extra = others;; extra = (extra - 1) & others) {
                const std::int64_t n = gridsWhereUniform(played, winners | extra, winners, symbolOf);
                grids += std::popcount(extra) % 2 == 0 ? n : -n;
                if (extra == 0)
                    break;
            }
            if (grids == 0)
                continue;

            int win = 0;
            std::array<bool, SymbolCount> shown{};
            for (std::size_t i = 0; i < lineCount; ++i) {
                if (!(winners & (1u << i)))
                    continue;
                const auto symbol = static_cast<std::size_t>(symbolOf[i] - 1);
                win += par.combinations[symbol].pays;
                par.combinations[symbol].lineWins += grids;
                shown[symbol] = true;
            }
            for (std::size_t s = 0; s < shown.size(); ++s)
                par.combinations[s].spins += shown[s] ? grids : 0;
            par.wins[win] += grids;
            par.linesWon[static_cast<std::size_t>(std::popcount(winners))] += grids;
        }
    }
    return par;
}

Fraction ExactPar::meanWin() const
{
    std::int64_t sum = 0;
    for (const auto &[win, grids] : wins)
        sum += win * grids;
    return {sum, cycle};
}

Fraction ExactPar::meanSquareWin() const
{
    std::int64_t sum = 0;
    for (const auto &[win, grids] : wins)
        sum += std::int64_t{win} * win * grids;
    return {sum, cycle};
}

Fraction ExactPar::hitFrequency() const
{
    const auto none = wins.find(0);
    return {cycle - (none == wins.end() ? 0 : none->second), cycle};
}

double ExactPar::standardDeviation() const
{
    return std::sqrt(variance().value());
}

double ExactPar::volatilityIndex() const
{
    return twoSidedZ(VolatilityConfidence) * standardDeviation() / stake;
}

Fraction ExactPar::returnShare(const SymbolCombination &c) const
{
    return Fraction(c.lineWins * c.pays, cycle) / meanWin();
}

const char *symbolName(Symbol symbol)
{
    switch (symbol) {
    case Symbol::Lemon: return "Lemon";
    case Symbol::Plum: return "Plum";
    case Symbol::Strawberry: return "Strawberry";
    case Symbol::Grapes: return "Grapes";
    case Symbol::Cherries: return "Cherries";
    case Symbol::Seven: return "Seven";
    }
    return "";
}

const char *betName(Bet bet)
{
    return bet == Bet::Mini ? "MINI" : "MAXI";
}

} // namespace analysis
