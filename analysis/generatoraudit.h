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
#include "rows.h"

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

// A statistic passes at 99 % when its p-value is at least this.
inline constexpr double AuditAlpha = 0.01;

struct AuditStatistic
{
    AuditFamily family;
    std::string key;    // for machines: "cell_8", "top_line_reels_1_2"
    std::string name;   // for people: "cell 8 (middle row, reel 2)"
    double value = 0;   // chi-square, or z for a serial statistic
    int df = 0;         // degrees of freedom; 0 for a serial statistic
    double coefficient = 0; // the serial correlation itself; 0 for chi-square
    double pValue = 1;
    bool pass = true;   // the p-value is at least AuditAlpha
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


// At 99 % each, about one in a hundred statistics fails by chance alone, so the source as a
// whole passes when its smallest p-value is not below 0.01 divided by their number (Bonferroni).
struct AuditVerdict
{
    int failed = 0;      // statistics whose p-value is below 0.01
    double smallest = 1; // the smallest p-value
    double bound = 0;    // 0.01 divided by the number of statistics
    bool pass = true;
};
AuditVerdict auditVerdict(const AuditResult &result);

// The audit's figures as rows of the job "audit": the spins, reseeds and draws (group "run"),
// then a row per statistic in the group of its family: the statistic (chi-square, or z) as
// the simulated value, with its p-value and its verdict.
Rows auditRows(const AuditResult &result);

} // namespace analysis
