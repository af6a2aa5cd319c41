#include "rows.h"

#include <algorithm>

namespace analysis {

const char *unitName(Unit unit)
{
    switch (unit) {
    case Unit::Number: return "";
    case Unit::Count: return "count";
    case Unit::Kc: return "Kč";
    case Unit::KcSquared: return "Kč²";
    case Unit::Share:
    case Unit::Odds: return "share";
    }
    return "";
}

Row &RowMaker::add(std::string key, std::string label, Unit unit)
{
    Row &row = m_rows.emplace_back();
    row.job = m_job;
    row.group = m_group;
    row.key = std::move(key);
    row.label = std::move(label);
    row.unit = unit;
    row.heading = m_heading;
    row.item = m_item;
    return row;
}

Row &RowMaker::exact(std::string key, std::string label, Unit unit, double value, std::string note)
{
    Row &row = add(std::move(key), std::move(label), unit);
    row.exact = value;
    row.note = std::move(note);
    return row;
}

Row &RowMaker::exact(std::string key, std::string label, Unit unit, const Fraction &value, std::string note)
{
    Row &row = exact(std::move(key), std::move(label), unit, analysis::value(value), std::move(note));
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

Row &RowMaker::compared(std::string key, std::string label, Unit unit, double simulated, double exact, Interval interval)
{
    Row &row = add(std::move(key), std::move(label), unit);
    row.exact = exact;
    row.simulated = simulated;
    row.interval = interval;
    return row;
}

const Row *findRow(const Rows &rows, std::string_view job, std::string_view group, std::string_view key)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row &r) {
        return r.job == job && r.group == group && r.key == key;
    });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace analysis
