#pragma once

// Every figure the tool found, as CSV and JSON write it: one row each, made once from each
// job's typed result. The table for people reads the results themselves.

#include "stats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace analysis {

enum class Unit {
    Number, // a plain number
    Count,  // whole things: grids, lines, spins, games
    Kc,     // an amount in Kč
    KcSquared,
    Share,  // a chance or a share of 1, read in per cent
    Odds,   // a chance of a rare thing, read as "1 in N"; a share to machines
};
const char *unitName(Unit unit);

struct Row
{
    std::string job;   // "par", "session_figures", "simulation", "sessions", "audit"
    std::string group; // the bet or the strategy
    std::string key;   // for machines: "rtp", "lines_won_2", "spins_with_seven", ...
    std::string label; // for people
    Unit unit = Unit::Number;
    std::optional<Fraction> fraction; // the exact value, where it is a fraction
    std::optional<double> exact;
    std::optional<double> simulated;
    std::optional<Interval> interval; // at ReportConfidence, around the simulated value
    // A statistic of the audit: the chance a sound generator does at least as badly, and
    // whether it passes at 99 %.
    std::optional<double> pValue;
    std::optional<bool> pass;
    bool whole = false; // a whole number by nature, written without decimals

    bool compared() const { return exact && simulated && interval; }
    bool inside() const { return compared() && interval->contains(*exact); }
};
using Rows = std::vector<Row>;

inline constexpr double ReportConfidence = 0.99;

// A figure's name, given once for every writer: a key for machines, a label for people.
struct Name
{
    const char *key;
    const char *label;
};

// A simulated figure beside its exact value, with the interval around the simulated one.
struct Check
{
    std::string key;   // for machines
    std::string label; // for people
    Unit unit = Unit::Share;
    double simulated = 0;
    double exact = 0;
    Interval interval;

    bool inside() const { return interval.contains(exact); }
};

// Adds the rows of one job's group, in the order people read them.
class RowMaker
{
public:
    RowMaker(Rows &rows, std::string job, std::string group)
        : m_rows(rows), m_job(std::move(job)), m_group(std::move(group)) {}

    Row &add(std::string key, std::string label, Unit unit);
    Row &exact(std::string key, std::string label, Unit unit, double value);
    Row &exact(std::string key, std::string label, Unit unit, const Fraction &value);
    Row &whole(std::string key, std::string label, Unit unit, std::int64_t value);
    // A count the play found.
    Row &played(std::string key, std::string label, std::int64_t value);
    Row &checked(const Check &check);

private:
    Rows &m_rows;
    std::string m_job;
    std::string m_group;
};

} // namespace analysis
