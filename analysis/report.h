#pragma once

// What the figures tool found, and the three ways it writes it: a table for people, CSV
// and JSON for machines. All three lay out the same rows; the table adds the headings
// that say how the figures were found.

#include "generatoraudit.h"
#include "parsheet.h"
#include "rows.h"
#include "simulation.h"

#include <optional>
#include <ostream>
#include <vector>

namespace analysis {

struct Report
{
    // Jobs in the order people read them: "par", "session_figures", "simulation", "sessions",
    // "audit".
    Rows rows;
    std::optional<std::uint64_t> seed;
    // The distributions behind the rows, for the picture; the audit, for its table and verdict.
    std::vector<ExactPar> par;                // MINI, MAXI
    std::vector<ExactSessions> exactSessions; // per strategy, when figured
    std::vector<SpinTally> spins;             // per bet, when simulated
    std::vector<SessionTally> sessions;       // per strategy, when played
    std::optional<AuditResult> audit;         // when audited

    bool has(std::string_view job) const;
};

// What the figures mean, one line each, for the table and the help.
std::string figureMeanings();
std::string creditRangeMeaning();

void writeTable(std::ostream &out, const Report &report);
void writeCsv(std::ostream &out, const Report &report);
void writeJson(std::ostream &out, const Report &report);

} // namespace analysis
