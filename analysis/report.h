#pragma once

// What the figures tool found, and the three ways it writes it: a table for people, read
// from the jobs' results; CSV and JSON for machines, one row per figure.

#include "generatoraudit.h"
#include "parsheet.h"
#include "simulation.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace analysis {

struct Report
{
    std::string version; // the tool's
    std::optional<std::uint64_t> seed;
    bool parSheet = false; // the PAR sheet and the exact session figures were asked for
    std::vector<ExactPar> par;                // MINI, MAXI
    std::vector<ExactSessions> exactSessions; // per strategy, when figured
    std::vector<SpinTally> spins;             // per bet, when simulated
    std::vector<SessionTally> sessions;       // per strategy, when played
    std::optional<AuditResult> audit;         // when audited
};

// What the figures mean, one line each, for the table and the help.
std::string figureMeanings();
std::string creditRangeMeaning();
// How each way to bet stakes, one line each.
std::string strategyMeanings();

void writeTable(std::ostream &out, const Report &report);
void writeCsv(std::ostream &out, const Report &report);
void writeJson(std::ostream &out, const Report &report);

} // namespace analysis
