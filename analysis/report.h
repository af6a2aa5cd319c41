#pragma once

// What the PAR tool found, and the three ways it writes it: a table for people, CSV and
// JSON for machines. JSON keeps its keys in the order written here, the order people
// read them in.

#include "generatoraudit.h"
#include "parsheet.h"
#include "simulation.h"

#include <optional>
#include <ostream>
#include <vector>

namespace analysis {

inline constexpr double ReportConfidence = 0.99;

struct SimulationReport
{
    std::int64_t spins = 0; // of each bet
    std::optional<std::uint64_t> seed;
    int threads = 1;
    std::vector<SpinTally> tallies;            // MINI, MAXI
    std::vector<std::vector<Comparison>> figures; // per bet, beside the exact figures
};

struct SessionsReport
{
    std::int64_t games = 0; // of each strategy
    std::optional<std::uint64_t> seed;
    int threads = 1;
    std::vector<SessionTally> tallies;
    std::vector<std::vector<Comparison>> figures; // per strategy, beside the exact figures
};

struct Report
{
    std::vector<ExactPar> par; // MINI, MAXI
    bool showPar = true;
    std::vector<ExactSessions> exactSessions; // per strategy; empty when not asked for
    std::optional<SimulationReport> simulation;
    std::optional<SessionsReport> sessions;
};

void writeTable(std::ostream &out, const Report &report);
void writeCsv(std::ostream &out, const Report &report);
void writeJson(std::ostream &out, const Report &report);

// The audit of the random source as a table, every statistic with its verdict at 99 %;
// returns whether the source passes as a whole.
bool writeAudit(std::ostream &out, const AuditResult &result);

} // namespace analysis
