#include "report.h"

#include "textformat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace analysis {

using namespace game;

bool Report::has(std::string_view job) const
{
    return std::any_of(rows.begin(), rows.end(), [&](const Row &r) { return r.job == job; });
}

namespace {

// The groups of a job, in the order their rows come.
std::vector<std::string> groupsOf(const Rows &rows, std::string_view job)
{
    std::vector<std::string> groups;
    for (const Row &r : rows) {
        if (r.job == job && std::find(groups.begin(), groups.end(), r.group) == groups.end())
            groups.push_back(r.group);
    }
    return groups;
}

std::vector<const Row *> rowsOf(const Rows &rows, std::string_view job, std::string_view group)
{
    std::vector<const Row *> out;
    for (const Row &r : rows) {
        if (r.job == job && r.group == group)
            out.push_back(&r);
    }
    return out;
}

// A row's exact or simulated value; 0 where there is none.
double valueOf(const Rows &rows, std::string_view job, std::string_view group, std::string_view key,
               std::optional<double> Row::*which = &Row::exact)
{
    const Row *r = findRow(rows, job, group, key);
    return r && r->*which ? *(r->*which) : 0;
}

std::int64_t whole(double v)
{
    return std::llround(v);
}

const char *strategyName(std::string_view key)
{
    for (const StrategyInfo &s : Strategies) {
        if (key == s.key)
            return s.name;
    }
    return "";
}

// An exact figure as people read it, with its remark.
std::string shown(const Row &r)
{
    const double v = r.exact.value_or(0);
    std::string text;
    switch (r.unit) {
    case Unit::Share: // one that four decimals of per cent would round to nothing, as a power of ten
        text = v > 0 && v < 5e-7 ? format("%.1e", v) : percent(v);
        break;
    case Unit::Odds:
        text = "1 in " + grouped(r.fraction ? oneIn(*r.fraction) : whole(1 / v));
        break;
    case Unit::Kc: text = r.whole ? format("%lld Kč", static_cast<long long>(whole(v))) : format("%.4f Kč", v); break;
    case Unit::KcSquared: text = format("%.4f Kč²", v); break;
    case Unit::Count: text = r.whole ? grouped(whole(v)) : format("%.4f", v); break;
    case Unit::Number: text = format("%.4f", v); break;
    }
    return text + r.note;
}

void tableParSheet(std::ostream &out, const Rows &rows, const std::string &bet)
{
    const auto fact = [&](std::string_view key) { return whole(valueOf(rows, "par", bet, key)); };
    const std::int64_t lines = fact("lines");
    out << "\n"
        << format("%s bet: %lld Kč, %lld %s, a cycle of %s equally likely grids (6^%lld)", bet.c_str(),
                  static_cast<long long>(fact("stake")), static_cast<long long>(lines),
                  lines == 1 ? "line (the middle row)" : "lines (3 rows, 2 diagonals)", grouped(fact("cycle")).c_str(),
                  static_cast<long long>(fact("cells")))
        << "\n\n";
    const auto header = [&](const char *a, const char *b, const char *c, const char *d, const char *e, const char *f,
                            const char *g) {
        out << "  " << padRight(a, 14) << padLeft(b, 7) << padLeft(c, 13) << padLeft(d, 13) << "  " << padRight(e, 28)
            << padLeft(f, 10) << padLeft(g, 10) << "\n";
    };
    header("combination", "pays", "line wins", "spins", "chance of a spin", "odds", "share of");
    header("", "a line", "in cycle", "in cycle", "showing it", "1 in", "return");
    // A combination's rows, in the order of these columns: pays, line wins, spins, chance, share.
    const std::vector<const Row *> sheet = rowsOf(rows, "par", bet);
    for (auto r = sheet.begin(); r != sheet.end();) {
        const auto end = std::find_if(r, sheet.end(), [&](const Row *next) { return next->item != (*r)->item; });
        if (!(*r)->item.empty() && end - r == 5) {
            const Row &pays = *r[0], &lineWins = *r[1], &spins = *r[2], &chance = *r[3], &share = *r[4];
            out << "  " << padRight(pays.item, 14) << padLeft(shown(pays), 7) << padLeft(shown(lineWins), 13)
                << padLeft(shown(spins), 13) << "  " << padRight(chance.fraction->str() + " = " + shown(chance), 28)
                << padLeft(odds(*chance.fraction), 10) << padLeft(percent(*share.exact, 2), 10) << "\n";
        }
        r = end;
    }
    out << "\n";
    for (const Row *r : sheet) {
        if (r->heading || !r->item.empty())
            continue;
        if (r->key == "lines_won_0")
            out << "  winning lines in a spin:\n";
        const bool indented = r->key.starts_with("lines_won_");
        const std::string fraction = r->fraction && denominator(*r->fraction) != 1 ? r->fraction->str() + " = " : "";
        out << "  " << padRight((indented ? "  " : "") + r->label, 32) << " " << fraction << shown(*r) << "\n";
    }
}

std::string seedNote(const std::optional<std::uint64_t> &seed)
{
    return seed ? format(", its clock replaced by a counter from %llu", static_cast<unsigned long long>(*seed)) : "";
}

// Blocks of simulated figures beside the exact ones, one per group of the job, and how
// many exact ones lie inside their intervals.
void tableComparisons(std::ostream &out, const Rows &rows, const char *job, const std::vector<std::string> &titles)
{
    int inside = 0, total = 0;
    const std::vector<std::string> groups = groupsOf(rows, job);
    for (std::size_t g = 0; g < groups.size() && g < titles.size(); ++g) {
        out << "\n" << titles[g] << "\n";
        out << "  " << padRight("figure", 30) << padLeft("simulated", 13) << padLeft("exact", 13) << "   "
            << padRight("99 % interval", 27) << "exact inside?\n";
        for (const Row *r : rowsOf(rows, job, groups[g])) {
            if (!r->compared())
                continue;
            const auto show = [&](double v) {
                return r->unit == Unit::Share ? percent(v) : format("%.4f", v) + (r->unit == Unit::Kc ? " Kč" : "");
            };
            out << "  " << padRight(r->label, 30) << padLeft(show(*r->simulated), 13) << padLeft(show(*r->exact), 13)
                << "   " << padRight("[" + show(r->interval->low) + ", " + show(r->interval->high) + "]", 27)
                << (r->inside() ? "yes" : "NO") << "\n";
            inside += r->inside() ? 1 : 0;
            ++total;
        }
    }
    if (inside == total) {
        out << format("\nAll %d exact figures lie inside their 99 %% intervals.\n", total);
    } else {
        out << format("\n%d of %d exact figures lie inside their 99 %% intervals; by chance alone about one in a\n"
                      "hundred falls outside (%.2f expected here).\n",
                      inside, total, total * (1 - ReportConfidence));
    }
}

int threadsOf(const auto &tallies)
{
    return tallies.empty() ? 1 : tallies.back().threads;
}

void tableSimulation(std::ostream &out, const Report &report)
{
    const std::vector<std::string> bets = groupsOf(report.rows, "simulation");
    out << format("Simulation: %s spins of each bet through the game's rules on %d threads,\n"
                  "with the production random source reseeded as in play%s\n",
                  grouped(whole(valueOf(report.rows, "simulation", bets.front(), "spins", &Row::simulated))).c_str(),
                  threadsOf(report.spins), seedNote(report.seed).c_str());
    std::vector<std::string> titles;
    for (const std::string &bet : bets)
        titles.push_back(bet + " bet");
    tableComparisons(out, report.rows, "simulation", titles);
}

std::string methodNote()
{
    return format("Method: a Markov chain whose state is the credit (%d to %s Kč) and whether MAXI is enabled,\n"
                  "its steps played through the game's rules from every state, each win with its exact chance.\n"
                  "Mean and spread from its fundamental matrix (a sparse LU solve); percentiles and the chance\n"
                  "of the goal carried forward spin by spin until fewer than %.0e of the games are undecided.\n",
                  CreditFloor, grouped(CreditCap).c_str(), StopBelow)
        + creditRangeMeaning();
}

void tableExactSessions(std::ostream &out, const Rows &rows)
{
    out << format("Sessions, exact: games from %d Kč until the game is lost, the bet as the game allows it\n",
                  StartingCredit)
        << methodNote() << "\n";
    constexpr int LabelWidth = 28, ColumnWidth = 30;
    const std::vector<std::string> strategies = groupsOf(rows, "session_figures");
    std::vector<std::vector<const Row *>> columns;
    out << "  " << padRight("", LabelWidth);
    for (const std::string &strategy : strategies) {
        out << padLeft(strategyName(strategy), ColumnWidth);
        columns.push_back(rowsOf(rows, "session_figures", strategy));
    }
    out << "\n";
    for (std::size_t row = 0; !columns.empty() && row < columns.front().size(); ++row) {
        out << "  " << padRight(columns.front()[row]->label, LabelWidth);
        for (const auto &column : columns)
            out << padLeft(row < column.size() ? shown(*column[row]) : "", ColumnWidth);
        out << "\n";
    }
}

void tableSessions(std::ostream &out, const Report &report)
{
    const std::vector<std::string> strategies = groupsOf(report.rows, "sessions");
    out << format("Sessions: %s games of each strategy on %d threads, each from %d Kč until the game is lost,\n"
                  "the bet as the game allows it, with the production random source%s; beside the exact figures\n",
                  grouped(whole(valueOf(report.rows, "sessions", strategies.front(), "games", &Row::simulated))).c_str(),
                  threadsOf(report.sessions), StartingCredit, seedNote(report.seed).c_str())
        << methodNote();
    std::vector<std::string> titles;
    for (const std::string &strategy : strategies) {
        titles.push_back(format("%s (longest game: %s spins; chance left out of the exact figures: %.1e)",
                                strategyName(strategy),
                                grouped(whole(valueOf(report.rows, "sessions", strategy, "longest", &Row::simulated))).c_str(),
                                valueOf(report.rows, "session_figures", strategy, "truncation")));
    }
    tableComparisons(out, report.rows, "sessions", titles);
}

// The audit of the random source, every statistic with its verdict at 99 %, and the
// verdict on the source as a whole.
void tableAudit(std::ostream &out, const AuditResult &result)
{
    const double perSpin = 1.0 / static_cast<double>(result.spins);
    out << format("Hrací automat: generator audit\n"
                  "%s MAXI spins through the rules with the production random source, %d threads\n"
                  "%s reseeds (%.0f a spin), %s draws (%.0f a spin)\n"
                  "A statistic passes at 99 %% when its p-value is at least 0.01.\n",
                  grouped(result.spins).c_str(), result.threads, grouped(result.reseeds).c_str(),
                  static_cast<double>(result.reseeds) * perSpin, grouped(result.draws).c_str(),
                  static_cast<double>(result.draws) * perSpin);

    for (std::size_t i = 0; i < result.statistics.size(); ++i) {
        const AuditStatistic &s = result.statistics[i];
        if (i == 0 || result.statistics[i - 1].family != s.family)
            out << "\n" << auditFamily(s.family).heading << "\n";
        const std::string figure = s.df > 0 ? format("chi2 = %9.2f", s.value)
                                            : format("r = %+.5f  z = %+6.2f", s.coefficient, s.value);
        out << format("  %-46s %-26s p = %-10.4g %s\n", s.name.c_str(), figure.c_str(), s.pValue, s.pass ? "PASS" : "FAIL");
    }

    const AuditVerdict verdict = auditVerdict(result);
    const std::size_t count = result.statistics.size();
    out << format("\nSummary: %zu statistics; %zu pass, %d fail at 99 %% (%.2f failures expected by chance). "
                  "Smallest p = %.3g, %s 0.01/%zu = %.2g (Bonferroni): the generator %s at 99 %%.\n",
                  count, count - static_cast<std::size_t>(verdict.failed), verdict.failed,
                  static_cast<double>(count) * AuditAlpha, verdict.smallest, verdict.pass ? "not below" : "below", count,
                  verdict.bound, verdict.pass ? "PASSES" : "FAILS");
}

std::string number(const Row &r, double v)
{
    if (r.whole)
        return std::to_string(whole(v));
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

const char *verdictName(bool pass)
{
    return pass ? "pass" : "fail";
}

using Json = nlohmann::ordered_json;

// A figure that is a whole number is written as one, without a decimal point.
Json numberJson(double v)
{
    return std::trunc(v) == v && std::fabs(v) < 1e15 ? Json(static_cast<std::int64_t>(v)) : Json(v);
}

} // namespace

std::string figureMeanings()
{
    return "Return to player: the share of the stakes paid back as wins in the long run; hold: the share kept.\n"
           "Hit frequency: the share of spins that win anything.\n"
           "Volatility index: after n spins the return lies within RTP ± index / √n nine times in ten.\n";
}

std::string creditRangeMeaning()
{
    return format("Credit range: the chain follows credits from %d to %s Kč; a game leaving it is counted as left out.\n",
                  CreditFloor, grouped(CreditCap).c_str());
}

void writeTable(std::ostream &out, const Report &report)
{
    bool first = true;
    const auto section = [&] {
        if (!first)
            out << "\n";
        first = false;
    };
    if (report.has("par")) {
        section();
        out << "Hrací automat: PAR sheet\n"
               "Exact figures: six symbols, each equally likely in every cell; three equal symbols on a line in\n"
               "play pay its amount, and lines that share cells each pay in full.\n"
            << figureMeanings();
        for (const std::string &bet : groupsOf(report.rows, "par"))
            tableParSheet(out, report.rows, bet);
        out << "\n";
        tableExactSessions(out, report.rows);
    }
    if (report.has("simulation")) {
        section();
        tableSimulation(out, report);
    }
    if (report.has("sessions")) {
        section();
        tableSessions(out, report);
    }
    if (report.audit) {
        section();
        tableAudit(out, *report.audit);
    }
}

void writeCsv(std::ostream &out, const Report &report)
{
    // No field holds a comma or a quote, so none needs quoting.
    out << "job,group,figure,fraction,exact,simulated,low,high,inside,p_value,verdict\n";
    for (const Row &r : report.rows) {
        const auto field = [&](const std::optional<double> &v) { return v ? number(r, *v) : ""; };
        out << r.job << ',' << r.group << ',' << r.key << ',' << (r.fraction ? r.fraction->str() : "") << ','
            << field(r.exact) << ',' << field(r.simulated) << ',' << (r.interval ? number(r, r.interval->low) : "") << ','
            << (r.interval ? number(r, r.interval->high) : "") << ',' << (r.compared() ? (r.inside() ? "yes" : "no") : "")
            << ',' << field(r.pValue) << ',' << (r.pass ? verdictName(*r.pass) : "") << '\n';
    }
}

void writeJson(std::ostream &out, const Report &report)
{
    Json root = Json::object();
    root["settings"] = {{"seed", report.seed ? Json(*report.seed) : Json()},
                        {"confidence", ReportConfidence},
                        {"start", StartingCredit},
                        {"goal", GoalCredit},
                        {"session_chain", {{"credit_floor", CreditFloor}, {"credit_cap", CreditCap}, {"stop_below", StopBelow}}}};
    for (const Row &r : report.rows) {
        Json figure{{"label", r.label}};
        if (r.unit != Unit::Number)
            figure["unit"] = unitName(r.unit);
        if (r.fraction)
            figure["fraction"] = r.fraction->str();
        const auto put = [&](const char *name, std::optional<double> v) {
            if (v)
                figure[name] = r.whole ? Json(whole(*v)) : numberJson(*v);
        };
        put("exact", r.exact);
        put("simulated", r.simulated);
        if (r.interval) {
            put("low", r.interval->low);
            put("high", r.interval->high);
        }
        if (r.compared())
            figure["inside"] = r.inside();
        put("p_value", r.pValue);
        if (r.pass)
            figure["verdict"] = verdictName(*r.pass);
        root[r.job][r.group][r.key] = std::move(figure);
    }
    out << root.dump(2) << "\n";
}

} // namespace analysis
