#pragma once

// The five win lines in the order they are judged. One table drives the judging loop,
// the blinking and the payouts.

#include "gamestate.h"
#include "symbol.h"

#include <array>
#include <string_view>

namespace game {

struct WinLineInfo
{
    WinLine line;
    std::array<int, 3> cells;    // compared; the line wins when all three are equal
    std::array<int, 3> pictures; // redrawn when it wins, in this order
    int payoutCell;              // whose symbol's payout the line wins
    int State::*blink;           // 1 while its pictures show the enlarged look
    bool maxiOnly;               // MINI plays the middle row alone
    std::string_view czech;      // as the player hears it: "prostřední řada"
    std::string_view english;    // in the figures tool's reports
};

inline constexpr std::array<WinLineInfo, WinLineCount> WinLines{{
    {WinLine::MiddleLine, {7, 8, 9}, {4, 5, 6}, 8, &State::BlinkMiddle, false, "prostřední řada", "middle line"},
    {WinLine::TopLine, {4, 5, 6}, {1, 2, 3}, 4, &State::BlinkTop, true, "horní řada", "top line"},
    {WinLine::BottomLine, {10, 11, 12}, {7, 8, 9}, 12, &State::BlinkBottom, true, "dolní řada", "bottom line"},
    {WinLine::DiagDown, {4, 8, 12}, {1, 5, 9}, 8, &State::BlinkDiagDown, true, "úhlopříčka shora dolů", "falling diagonal"},
    {WinLine::DiagUp, {8, 6, 10}, {3, 5, 7}, 8, &State::BlinkDiagUp, true, "úhlopříčka zdola nahoru", "rising diagonal"},
}};
static_assert([] {
    for (std::size_t i = 0; i < WinLines.size(); ++i) {
        if (WinLines[i].line != static_cast<WinLine>(i))
            return false;
    }
    return true;
}(), "WinLines lists the lines in the order of WinLine, so a line's row is found by its value");

constexpr bool plays(Bet bet, const WinLineInfo &line) { return bet == Bet::Maxi || !line.maxiOnly; }

// A line wins when its three cells hold the same symbol.
constexpr bool wins(const std::array<int, Cells + 1> &grid, const WinLineInfo &line)
{
    const auto at = [&](int cell) { return grid[static_cast<std::size_t>(cell)]; };
    const auto [a, b, c] = line.cells;
    return at(a) == at(b) && at(a) == at(c);
}

// The lines of `grid` that `bet` plays and that win, each with the symbol in its payout
// cell and what that symbol pays, and their sum.
constexpr Judgement judge(const std::array<int, Cells + 1> &grid, Bet bet)
{
    Judgement judged;
    for (const WinLineInfo &line : WinLines) {
        if (!plays(bet, line) || !wins(grid, line))
            continue;
        const int symbol = grid[static_cast<std::size_t>(line.payoutCell)];
        const int pays = paytableRow(symbol).payout;
        judged.lines[static_cast<std::size_t>(judged.count++)] = {line.line, symbol, pays};
        judged.win += pays;
    }
    return judged;
}

constexpr const WinLineInfo &lineInfo(WinLine line) { return WinLines[static_cast<std::size_t>(line)]; }

} // namespace game
