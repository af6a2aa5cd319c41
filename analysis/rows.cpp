/*
 * Builds rows in layers: add fills in the names and unit, and the other makers call it, directly
 * or through exact, then set the values their kind of figure has.
 */
#include "rows.h"

namespace analysis {

const char *unitName(Unit unit)
{
    switch (unit) {
    case Unit::Number: return "";
    case Unit::Count: return "count";
    case Unit::Kc: return "Kč";
    case Unit::KcSquared: return "Kč²";
    // Odds go to machines as the plain chance, so both units share a name.
    case Unit::Share:
    case Unit::Odds: return "share";
    }
    return "";
}

Row &RowMaker::add(std::string key, std::string label, Unit unit)
{
    // The reference returned points into the vector; finish with it before adding another row,
    // which may move them all.
    Row &row = m_rows.emplace_back();
    row.job = m_job;
    row.group = m_group;
    row.key = std::move(key);
    row.label = std::move(label);
    row.unit = unit;
    return row;
}

Row &RowMaker::exact(std::string key, std::string label, Unit unit, double value)
{
    Row &row = add(std::move(key), std::move(label), unit);
    row.exact = value;
    return row;
}

Row &RowMaker::exact(std::string key, std::string label, Unit unit, const Fraction &value)
{
    // The namespace is spelled out because the parameter hides the function of the same name.
    Row &row = exact(std::move(key), std::move(label), unit, analysis::value(value));
    row.fraction = value;
    return row;
}

Row &RowMaker::whole(std::string key, std::string label, Unit unit, std::int64_t value)
{
    Row &row = exact(std::move(key), std::move(label), unit, static_cast<double>(value));
    row.whole = true;
    return row;
}

Row &RowMaker::played(std::string key, std::string label, std::int64_t value)
{
    Row &row = add(std::move(key), std::move(label), Unit::Count);
    row.simulated = static_cast<double>(value);
    row.whole = true;
    return row;
}

Row &RowMaker::checked(const Check &check)
{
    Row &row = add(check.key, check.label, check.unit);
    row.exact = check.exact;
    row.simulated = check.simulated;
    row.interval = check.interval;
    return row;
}

} // namespace analysis
