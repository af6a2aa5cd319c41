/*
 * Turns a finished Report into text in three forms. The table is built section by section from the
 * typed results, while CSV and JSON both walk the one list of rows made by rowsOf, so these two
 * carry the same figures. The vectors of a Report are matched by position: simulated bet b is set
 * beside par[b] and played strategy s beside exactSessions[s], so the exact entries must be there,
 * in the same order, before a writer is called. The writers only read the report and keep no state
 * between calls.
 */
#include "report.h"

#include "rows.h"
#include "textformat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace analysis {

using namespace game;

namespace {

// A share as people read it: in per cent, or, one that four decimals of per cent would
// round to nothing, as a power of ten.
std::string shareText(double v)
{
    // The limit 5e-7 is 0.00005 %, half of the last of four decimals. So 3e-7 reads "3.0e-07"
    // rather than 0.0000 %, while an exact zero still goes to percent.
    return v > 0 && v < 5e-7 ? format("%.1e", v) : percent(v);
}

// "29/54 = " before the decimals of a fraction that is not a whole number.
std::string fractionText(const Fraction &f)
{
    // A whole number gives an empty prefix, since its decimals alone already show it exactly.
    return denominator(f) != 1 ? f.str() + " = " : "";
}

void tableParSheet(std::ostream &out, const ExactPar &par)
{
    out << "\n"
        << format("%s bet: %d Kč, %d %s, a cycle of %s equally likely grids (6^%d)", betName(par.bet), par.stake,
                  par.lines, par.lines == 1 ? "line (the middle row)" : "lines (3 rows, 2 diagonals)",
                  grouped(par.cycle).c_str(), par.cells)
        << "\n\n";
    // The column widths here are repeated in the rows of the loop below; change both together or
    // the headings drift off their columns.
    const auto header = [&](const char *a, const char *b, const char *c, const char *d, const char *e, const char *f,
                            const char *g) {
        out << "  " << padRight(a, 14) << padLeft(b, 7) << padLeft(c, 13) << padLeft(d, 13) << "  " << padRight(e, 28)
            << padLeft(f, 10) << padLeft(g, 10) << "\n";
    };
    header("combination", "pays", "line wins", "spins", "chance of a spin", "odds", "share of");
    header("", "a line", "in cycle", "in cycle", "showing it", "1 in", "return");
    for (const SymbolCombination &c : par.combinations) {
        // The chance is taken from the spins that show the combination, not from its line wins,
        // which are a separate count in the column before.
        const Fraction chance = par.probability(c.spins);
        out << "  " << padRight(combinationName(c.symbol), 14) << padLeft(format("%d Kč", c.pays), 7)
            << padLeft(grouped(c.lineWins), 13) << padLeft(grouped(c.spins), 13) << "  "
            << padRight(chance.str() + " = " + shareText(value(chance)), 28) << padLeft(odds(chance), 10)
            << padLeft(percent(value(par.returnShare(c)), 2), 10) << "\n";
    }

    out << "\n";
    const auto figure = [&](const std::string &label, const std::string &text) {
        out << "  " << padRight(label, 32) << " " << text << "\n";
    };
    // Both helpers put the exact fraction first and the rounded value after it; they differ only
    // in writing a share or an amount in Kč.
    const auto share = [](const Fraction &f) { return fractionText(f) + shareText(value(f)); };
    const auto kc = [](const Fraction &f) { return fractionText(f) + format("%.4f Kč", value(f)); };
    const Fraction hit = par.hitFrequency(), largest = par.probability(par.largestWinGrids());
    const double sd = par.standardDeviation();
    figure(Rtp.label, share(par.returnToPlayer()));
    figure(Hold.label, share(par.hold()));
    figure(ExpectedLoss.label, kc(par.expectedLoss()));
    figure(HitFrequency.label, share(hit) + ", 1 spin in " + odds(hit));
    figure(MeanWin.label, kc(par.meanWin()));
    figure(Variance.label, fractionText(par.variance()) + format("%.4f Kč²", value(par.variance())));
    figure(Deviation.label, format("%.4f Kč, %.4f × the stake", sd, sd / par.stake));
    figure(volatilityLabel(),
           format("%.4f (%.3f × sd / stake)", par.volatilityIndex(), twoSidedZ(VolatilityConfidence)));
    figure(LargestWin.label, format("%d Kč", par.largestWin()));
    figure(LargestWinChance.label, fractionText(largest) + "1 in " + grouped(oneIn(largest)));
    out << "  winning lines in a spin:\n";
    // The index is itself the number of winning lines, so the list starts with the spins that win
    // on none.
    for (std::size_t k = 0; k < par.linesWon.size(); ++k)
        figure("  " + linesWonLabel(k), share(par.probability(par.linesWon[k])));
}

std::string seedNote(const std::optional<std::uint64_t> &seed)
{
    // The note opens with a comma because it is appended in mid-sentence, and is empty without a
    // seed. The cast matches %llu on platforms where the 64-bit type is unsigned long.
    return seed ? format(", its clock replaced by a counter from %llu", static_cast<unsigned long long>(*seed)) : "";
}

// Blocks of simulated figures beside the exact ones, one per bet or strategy, and how many
// exact ones lie inside their intervals.
void tableChecks(std::ostream &out, const std::vector<std::string> &titles, const std::vector<std::vector<Check>> &blocks)
{
    // Both counters run across all blocks, so the closing summary speaks for every bet or strategy
    // together. There must be a title for each block.
    int inside = 0, total = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out << "\n" << titles[b] << "\n";
        out << "  " << padRight("figure", 30) << padLeft("simulated", 13) << padLeft("exact", 13) << "   "
            << padRight("99 % interval", 27) << "exact inside?\n";
        for (const Check &c : blocks[b]) {
            // The exact value, the simulated one and both ends of the interval go through this one
            // formatter, so they can be compared by eye in the same unit.
            const auto show = [&](double v) {
                return c.unit == Unit::Share ? percent(v) : format("%.4f", v) + (c.unit == Unit::Kc ? " Kč" : "");
            };
            out << "  " << padRight(c.label, 30) << padLeft(show(c.simulated), 13) << padLeft(show(c.exact), 13) << "   "
                << padRight("[" + show(c.interval.low) + ", " + show(c.interval.high) + "]", 27)
                << (c.inside() ? "yes" : "NO") << "\n";
            // The verdict uses the unrounded values, so an exact figure can be counted outside
            // although it prints the same as an end of the interval.
            inside += c.inside() ? 1 : 0;
            ++total;
        }
    }
    if (inside == total)
        out << format("\nAll %d exact figures lie inside their 99 %% intervals.\n", total);
    else
        out << format("\n%d of %d exact figures lie inside their 99 %% intervals.\n", inside, total);
    // The chance of at least one miss is 1 - 0.99^total, taking the checks as independent: 20
    // checks give 1 - 0.818, about 18 %.
    out << format("Among %d checks at 99 %% a miss or two is no fault: chance alone gives one or more in %.0f %% of runs.\n",
                  total, 100 * (1 - std::pow(ReportConfidence, total)));
}

// Needs at least one tally, because front() and back() are read at once; writeTable sees to that.
// The spin count of the first tally is stated for every bet.
void tableSimulation(std::ostream &out, const Report &report)
{
    out << format("Simulation: %s spins of each bet through the game's rules on %d threads,\n"
                  "with the production random source reseeded as in play%s\n",
                  grouped(report.spins.front().spins).c_str(), report.spins.back().threads,
                  seedNote(report.seed).c_str());
    std::vector<std::string> titles;
    std::vector<std::vector<Check>> blocks;
    for (std::size_t b = 0; b < report.spins.size(); ++b) { // the sheet of each bet simulated, in the same order
        titles.push_back(std::string(betName(report.spins[b].bet)) + " bet");
        blocks.push_back(checks(report.par[b], report.spins[b], ReportConfidence));
    }
    tableChecks(out, titles, blocks);
}

std::string methodNote()
{
    // The meanings are appended after formatting, so their text is not read as a format string.
    // Both session tables use this note, which keeps their descriptions alike.
    return format("Method: a Markov chain whose state is the credit (%d to %s Kč) and whether MAXI is enabled,\n"
                  "its steps played through the game's rules from every state, each win with its exact chance.\n"
                  "Mean and spread from its fundamental matrix (a sparse LU solve); percentiles and the chance\n"
                  "of the goal carried forward spin by spin until fewer than %.0e of the games are undecided.\n",
                  CreditFloor, grouped(CreditCap).c_str(), StopBelow)
        + creditRangeMeaning() + strategyMeanings();
}

void tableExactSessions(std::ostream &out, const std::vector<ExactSessions> &sessions)
{
    out << format("Sessions, exact: games from %d Kč until the game is lost, the bet as the game allows it\n",
                  StartingCredit)
        << methodNote() << "\n";
    constexpr int LabelWidth = 28, ColumnWidth = 30;
    // Writes one figure across the page: `text` is called for each strategy and fills its column.
    // An empty label makes the heading row.
    const auto line = [&](const std::string &label, const auto &text) {
        out << "  " << padRight(label, LabelWidth);
        for (const ExactSessions &e : sessions)
            out << padLeft(text(e), ColumnWidth);
        out << "\n";
    };
    line("", [](const ExactSessions &e) { return std::string(strategyInfo(e.strategy).name); });
    line(MeanSpins.label, [](const ExactSessions &e) { return format("%.4f", e.mean); });
    line(SpinsDeviation.label, [](const ExactSessions &e) { return format("%.4f", e.deviation); });
    for (const SessionQuantile &q : SessionQuantiles)
        line(q.label, [&](const ExactSessions &e) { return grouped(e.spinsQuantile(q.share)); });
    line(goalLabel(), [](const ExactSessions &e) { return shareText(e.reachGoal); });
    // This uses shareText as the goal's chance does, so a tiny left-out chance stays visible as a
    // power of ten.
    line(LeftOut.label, [](const ExactSessions &e) { return shareText(e.truncation()); });
}

// Needs at least one tally, and exactSessions filled for each strategy played even when the PAR
// sheet was not asked for, since the exact figures are read by the same index.
void tableSessions(std::ostream &out, const Report &report)
{
    out << format("Sessions: %s games of each strategy on %d threads, each from %d Kč until the game is lost,\n"
                  "the bet as the game allows it, with the production random source%s; beside the exact figures\n",
                  grouped(report.sessions.front().games).c_str(), report.sessions.back().threads, StartingCredit,
                  seedNote(report.seed).c_str())
        << methodNote();
    std::vector<std::string> titles;
    std::vector<std::vector<Check>> blocks;
    for (std::size_t s = 0; s < report.sessions.size(); ++s) { // the exact figures of each strategy played
        const SessionTally &played = report.sessions[s];
        const ExactSessions &exact = report.exactSessions[s];
        titles.push_back(format("%s (longest game: %s spins; chance left out of the exact figures: %.1e)",
                                strategyInfo(played.strategy).name, grouped(played.longest()).c_str(),
                                exact.truncation()));
        blocks.push_back(checks(exact, played, ReportConfidence));
    }
    tableChecks(out, titles, blocks);
}

// The audit of the random source, every statistic with its verdict at 99 %, and the
// verdict on the source as a whole.
void tableAudit(std::ostream &out, const AuditResult &result)
{
    // Dividing as doubles keeps the fraction that integer division would drop. The audit must hold
    // at least one spin.
    const double perSpin = 1.0 / static_cast<double>(result.spins);
    out << format("Hrací automat: generator audit\n"
                  "%s MAXI spins through the rules with the production random source, %d threads\n"
                  "%s reseeds (%.0f a spin), %s draws (%.0f a spin)\n"
                  "A statistic passes at 99 %% when its p-value is at least 0.01.\n",
                  grouped(result.spins).c_str(), result.threads, grouped(result.reseeds).c_str(),
                  static_cast<double>(result.reseeds) * perSpin, grouped(result.draws).c_str(),
                  static_cast<double>(result.draws) * perSpin);

    // A heading is written whenever the family differs from that of the statistic before, so the
    // statistics of a family must stand next to each other or its heading repeats.
    for (std::size_t i = 0; i < result.statistics.size(); ++i) {
        const AuditStatistic &s = result.statistics[i];
        if (i == 0 || result.statistics[i - 1].family != s.family)
            out << "\n" << auditFamily(s.family).heading << "\n";
        // Degrees of freedom above zero mark a chi-square statistic; otherwise the value is a
        // z-score, shown with its correlation coefficient.
        const std::string figure = s.df > 0 ? format("chi2 = %9.2f", s.value)
                                            : format("r = %+.5f  z = %+6.2f", s.coefficient, s.value);
        out << format("  %-46s %-26s p = %-10.4g %s\n", s.name.c_str(), figure.c_str(), s.pValue, s.pass ? "PASS" : "FAIL");
    }

    // Single failures do not by themselves decide the whole: the smallest p is set against 0.01
    // divided by the number of statistics, for 50 of them 0.0002. The printed 0.01 is fixed text
    // while the expected failures use AuditAlpha, so keep the two equal.
    const AuditVerdict verdict = auditVerdict(result);
    const std::size_t count = result.statistics.size();
    out << format("\nSummary: %zu statistics; %zu pass, %d fail at 99 %% (%.2f failures expected by chance). "
                  "Smallest p = %.3g, %s 0.01/%zu = %.2g (Bonferroni): the generator %s at 99 %%.\n",
                  count, count - static_cast<std::size_t>(verdict.failed), verdict.failed,
                  static_cast<double>(count) * AuditAlpha, verdict.smallest, verdict.pass ? "not below" : "below", count,
                  verdict.bound, verdict.pass ? "PASSES" : "FAILS");
}

std::int64_t whole(double v)
{
    // Rounds to the nearest integer instead of cutting off, so a count held as 2.9999999 is
    // written as 3.
    return std::llround(v);
}

// Every figure as a row, in the order people read them: the PAR sheet, the exact session
// figures, the simulation, the sessions played, the audit.
Rows rowsOf(const Report &report)
{
    Rows rows;
    const auto add = [&](Rows more) { std::ranges::move(more, std::back_inserter(rows)); };
    // Without parSheet the sheets give no rows of their own, though they may still be present to
    // serve the simulation's comparison.
    for (std::size_t b = 0; report.parSheet && b < report.par.size(); ++b)
        add(parRows(report.par[b]));
    // These rows do not depend on parSheet: exact session figures that are present are written,
    // also when they came along for the played sessions.
    for (const ExactSessions &exact : report.exactSessions)
        add(sessionRows(exact));
    for (std::size_t b = 0; b < report.spins.size(); ++b)
        add(simulationRows(report.par[b], report.spins[b]));
    for (std::size_t s = 0; s < report.sessions.size(); ++s)
        add(sessionsRows(report.exactSessions[s], report.sessions[s]));
    if (report.audit)
        add(auditRows(*report.audit));
    return rows;
}

// A CSV field, in double quotes with its quotes doubled where it holds a comma or a quote.
std::string csvField(const std::string &text)
{
    // Text without either character is returned as it is; a "b", c becomes "a ""b"", c".
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string number(const Row &r, double v)
{
    if (r.whole)
        return std::to_string(whole(v));
    // Without a precision to_chars gives the shortest digits that read back as the same double,
    // with a decimal point in any locale. Such text fits well within 64 bytes.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

const char *verdictName(bool pass)
{
    // CSV and JSON share these words, so a reader of either finds the same verdict; the table
    // writes its own in capitals.
    return pass ? "pass" : "fail";
}

using Json = nlohmann::ordered_json;

// A figure that is a whole number is written as one, without a decimal point.
Json numberJson(double v)
{
    // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow: 2.0 becomes 2
    // and 0.5 stays 0.5. NaN fails the first test and infinity the second, so neither is cast.
    return std::trunc(v) == v && std::fabs(v) < 1e15 ? Json(static_cast<std::int64_t>(v)) : Json(v);
}

} // namespace

std::string figureMeanings()
{
    // An index of 10 after 10,000 spins means ± 10 / 100 = 0.1, ten percentage points of return.
    // "Nine times in ten" is fixed text and must agree with VolatilityConfidence.
    return "Return to player: the share of the stakes paid back as wins in the long run; hold: the share kept.\n"
           "Expected loss per spin: the Kč a spin costs in the long run, the stake times the hold.\n"
           "Hit frequency: the share of spins that win anything.\n"
           "Volatility index: after n spins the return lies within RTP ± index / √n nine times in ten.\n";
}

std::string creditRangeMeaning()
{
    return format("Credit range: the chain follows credits from %d to %s Kč; a game leaving it is counted as left out.\n",
                  CreditFloor, grouped(CreditCap).c_str());
}

std::string strategyMeanings()
{
    // The quoted names are those that head the strategies' columns and blocks, so a reader can
    // match them.
    std::string text;
    for (const StrategyInfo &s : Strategies)
        text += format("\"%s\": %s.\n", s.name, s.meaning);
    return text;
}

void writeTable(std::ostream &out, const Report &report)
{
    bool first = true;
    // Puts a blank line between sections but none before the first, whichever sections are
    // present.
    const auto section = [&] {
        if (!first)
            out << "\n";
        first = false;
    };
    if (report.parSheet) {
        section();
        out << "Hrací automat: PAR sheet\n"
               "Exact figures: six symbols, each equally likely in every cell; three equal symbols on a line in\n"
               "play pay its amount, and lines that share cells each pay in full.\n"
            << figureMeanings();
        for (const ExactPar &par : report.par)
            tableParSheet(out, par);
        out << "\n";
        tableExactSessions(out, report.exactSessions);
    }
    // The empty tests here and below also protect the table functions, which read the first and
    // last tally unasked.
    if (!report.spins.empty()) {
        section();
        tableSimulation(out, report);
    }
    if (!report.sessions.empty()) {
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
    out << "job,group,figure,label,unit,fraction,exact,simulated,low,high,inside,p_value,verdict\n";
    for (const Row &r : rowsOf(report)) {
        // An absent value becomes an empty field, so each row keeps the 13 columns of the header.
        // Only the label is quoted where needed; job, group and key go out raw and must hold no
        // comma.
        const auto field = [&](const std::optional<double> &v) { return v ? number(r, *v) : ""; };
        out << r.job << ',' << r.group << ',' << r.key << ',' << csvField(r.label) << ',' << unitName(r.unit) << ','
            << (r.fraction ? r.fraction->str() : "") << ',' << field(r.exact) << ',' << field(r.simulated) << ','
            << (r.interval ? number(r, r.interval->low) : "") << ',' << (r.interval ? number(r, r.interval->high) : "")
            << ',' << (r.compared() ? (r.inside() ? "yes" : "no") : "") << ',' << field(r.pValue) << ','
            << (r.pass ? verdictName(*r.pass) : "") << '\n';
    }
}

void writeJson(std::ostream &out, const Report &report)
{
    Json paytable = Json::object();
    for (const PaytableRow &row : Paytable)
        paytable[std::string(row.stem)] = row.payout;
    Json root = Json::object();
    root["settings"] = {{"version", report.version},
                        {"seed", report.seed ? Json(*report.seed) : Json()},
                        {"confidence", ReportConfidence},
                        {"start", StartingCredit},
                        {"goal", GoalCredit},
                        {"session_chain", {{"credit_floor", CreditFloor}, {"credit_cap", CreditCap}, {"stop_below", StopBelow}}},
                        {"paytable", paytable}};
    for (const Row &r : rowsOf(report)) {
        Json figure{{"label", r.label}};
        // A plain number has an empty unit name, so the key is left out.
        if (r.unit != Unit::Number)
            figure["unit"] = unitName(r.unit);
        if (r.fraction)
            figure["fraction"] = r.fraction->str();
        // Absent values get no key at all, unlike the empty fields in CSV.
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
        // Indexing creates the job and group objects on first use, in row order. A repeated key
        // within a group would replace the earlier figure, and a job named "settings" would mix
        // with the block above.
        root[r.job][r.group][r.key] = std::move(figure);
    }
    // The dump throws on text that is not valid UTF-8, so labels such as those with Kč must be
    // encoded that way.
    out << root.dump(2) << "\n";
}

} // namespace analysis
