#pragma once

// Is what the reels show as random as it should be? Real spins through the rules, with
// whatever source is given, judged by three families of statistics:
//  - cells:  the symbol counts of each of the nine visible cells (chi-square, 5 df);
//  - pairs:  the pairs of symbols across reels on each of the five lines, reels 1-2, 2-3
//            and 1-3 (chi-square, 35 df), which a dependence between reels shows in;
//  - serial: the correlation of each middle-row cell with the same cell one spin later
//            (normal), which a reel that stands still or a replayed sequence shows in.
// Each statistic comes with its p-value: the chance a sound generator does at least as badly.

#include "parallelrunner.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

enum class AuditFamily { Cells, Pairs, Serial };
// The families in this order, with their words.
struct AuditFamilyInfo
{
    AuditFamily family;
    const char *key;
    const char *heading;
};
inline constexpr std::array<AuditFamilyInfo, 3> AuditFamilies{{
    {AuditFamily::Cells, "cells", "Symbol counts of each visible cell (chi-square, 5 df)"},
    {AuditFamily::Pairs, "pairs", "Symbol pairs across reels on each line (chi-square, 35 df)"},
    {AuditFamily::Serial, "serial", "Serial correlation of the middle row, spin to spin (normal)"},
}};
constexpr const AuditFamilyInfo &auditFamily(AuditFamily family) { return AuditFamilies[static_cast<std::size_t>(family)]; }
constexpr const char *familyName(AuditFamily family) { return auditFamily(family).key; }

struct AuditStatistic
{
    AuditFamily family;
    std::string name;   // e.g. "cell 8 (middle row, reel 2)"
    double value = 0;   // chi-square, or z for a serial statistic
    int df = 0;         // degrees of freedom; 0 for a serial statistic
    double coefficient = 0; // the serial correlation itself; 0 for chi-square
    double pValue = 1;
};

struct AuditResult
{
    std::int64_t spins = 0;
    std::int64_t reseeds = 0;
    std::int64_t draws = 0;
    int threads = 1;
    std::vector<AuditStatistic> statistics;
};

// Plays `spins` MAXI spins (all five lines in play), credit topped up so it never stops.
AuditResult auditGenerator(const SourceFactory &sources, std::int64_t spins, const RunOptions &options = {});

} // namespace analysis
