#pragma once

// Every figure the tool finds, whichever job finds it, is one row: the writers (a table
// for people, CSV and JSON for machines) only lay rows out.

#include "stats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    bool whole = false;               // a whole number by nature, shown without decimals
    std::string note;                 // said after the value in the table, such as ", 1 spin in 7.60"
    // Where the table shows a row other than in its list of figures: in the heading of its
    // group, or on the line of an item (such as "3 × Lemon"), one column per row in order.
    bool heading = false;
    std::string item;

    bool compared() const { return exact && simulated && interval; }
    bool inside() const { return compared() && interval->contains(*exact); }
};
using Rows = std::vector<Row>;

inline constexpr double ReportConfidence = 0.99;

// Adds the rows of one job's group, in the order people read them.
class RowMaker
{
public:
    RowMaker(Rows &rows, std::string job, std::string group)
        : m_rows(rows), m_job(std::move(job)), m_group(std::move(group)) {}

    Row &add(std::string key, std::string label, Unit unit);
    Row &exact(std::string key, std::string label, Unit unit, double value, std::string note = {});
    Row &exact(std::string key, std::string label, Unit unit, const Fraction &value, std::string note = {});
    Row &whole(std::string key, std::string label, Unit unit, std::int64_t value);
    // A count the play found.
    Row &played(std::string key, std::string label, std::int64_t value);
    // A simulated figure beside its exact value.
    Row &compared(std::string key, std::string label, Unit unit, double simulated, double exact, Interval interval);
    // The rows added from here on are in the group's heading, or belong to this item ("" for none).
    void setHeading(bool heading) { m_heading = heading; }
    void setItem(std::string item) { m_item = std::move(item); }

private:
    Rows &m_rows;
    std::string m_job;
    std::string m_group;
    bool m_heading = false;
    std::string m_item;
};

// The row of this job, group and key, or none.
const Row *findRow(const Rows &rows, std::string_view job, std::string_view group, std::string_view key);

} // namespace analysis
