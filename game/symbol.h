#pragma once

// The six fruit symbols: what three of a kind pay on one line, and every name a symbol goes
// by, in one table.

#include <array>
#include <string_view>

namespace game {

// A symbol's value is also its plain picture's entry in the image list; the enlarged
// picture is that entry + EnlargedOffset.
enum class Symbol : int { Lemon = 1, Plum, Strawberry, Grapes, Cherries, Seven };

inline constexpr int SymbolCount = 6;
inline constexpr int EnlargedOffset = 6;

struct PaytableRow
{
    Symbol symbol;
    int payout;                   // Kč for one winning line of three
    std::string_view czech;       // one symbol, as the player hears it: "Citron"
    std::string_view czechThree;  // the form after "tři": "Citrony"
    std::string_view english;     // in the figures tool's reports and keys
    std::string_view stem;        // its drawing's file stem, also its label on the contact sheet
};

// In symbol order. The paytable picture beside the reels is drawn from this table too.
inline constexpr std::array<PaytableRow, SymbolCount> Paytable{{
    {Symbol::Lemon, 10, "Citron", "Citrony", "Lemon", "lemon"},
    {Symbol::Plum, 30, "Švestka", "Švestky", "Plum", "plum"},
    {Symbol::Strawberry, 50, "Jahoda", "Jahody", "Strawberry", "strawberry"},
    {Symbol::Grapes, 70, "Hrozny", "Hrozny", "Grapes", "grapes"},
    {Symbol::Cherries, 120, "Třešně", "Třešně", "Cherries", "cherries"},
    {Symbol::Seven, 300, "Sedmička", "Sedmičky", "Seven", "seven"},
}};

// The row of a symbol, given as the symbol or as its number 1..6 (a grid cell's value).
constexpr const PaytableRow &paytableRow(int symbol)
{
    return Paytable[static_cast<std::size_t>(symbol - 1)];
}
constexpr const PaytableRow &paytableRow(Symbol s) { return paytableRow(static_cast<int>(s)); }

constexpr int payout(Symbol s) { return paytableRow(s).payout; }

} // namespace game
