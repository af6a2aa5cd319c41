#pragma once

// The six fruit symbols and what three of a kind pay on one line.

#include <array>

namespace game {

// A symbol's value is also its plain picture's entry in the image list; the enlarged
// picture is that entry + EnlargedOffset.
enum class Symbol : int { Lemon = 1, Plum, Strawberry, Grapes, Cherries, Seven };

inline constexpr int SymbolCount = 6;
inline constexpr int EnlargedOffset = 6;

struct PaytableRow
{
    Symbol symbol;
    int payout; // Kč for one winning line of three
};

// In symbol order. The paytable picture beside the reels is drawn from this table too.
inline constexpr std::array<PaytableRow, SymbolCount> Paytable{{
    {Symbol::Lemon, 10},
    {Symbol::Plum, 30},
    {Symbol::Strawberry, 50},
    {Symbol::Grapes, 70},
    {Symbol::Cherries, 120},
    {Symbol::Seven, 300},
}};

constexpr int payout(Symbol s)
{
    return Paytable[static_cast<std::size_t>(static_cast<int>(s) - 1)].payout;
}

} // namespace game
