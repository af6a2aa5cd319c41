#include "report.h"

#include "cli.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace analysis {

using namespace game;

namespace {

std::string percent(double share, int decimals = 4)
{
    return format("%.*f %%", decimals, share * 100);
}

std::string odds(Fraction probability)
{
    return probability == 0 ? "never" : format("%.2f", value(1 / probability));
}

std::string lowerKey(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The same figure for every writer: a key for machines, a label for people, the exact
// fraction where there is one.
struct ExactFigure
{
    std::string key;
    std::string label;
    std::optional<Fraction> fraction;
    double value = 0;
    std::string shown; // as the table prints it
};

std::vector<ExactFigure> summaryFigures(const ExactPar &par)
{
    const Fraction rtp = par.returnToPlayer(), hold = par.hold(), hit = par.hitFrequency();
    const Fraction mean = par.meanWin(), variance = par.variance();
    const Fraction largest = par.probability(par.largestWinGrids());
    const double sd = par.standardDeviation();
    std::vector<ExactFigure> figures{
        {"rtp", "return to player", rtp, value(rtp), percent(value(rtp))},
        {"hold", "hold", hold, value(hold), percent(value(hold))},
        {"hit_frequency", "hit frequency", hit, value(hit),
         percent(value(hit)) + ", 1 spin in " + odds(hit)},
        {"mean_win", "mean win", mean, value(mean), format("%.4f Kč", value(mean))},
        {"variance", "variance of the win", variance, value(variance), format("%.4f Kč²", value(variance))},
        {"sd", "standard deviation of the win", std::nullopt, sd,
         format("%.4f Kč, %.4f × the stake", sd, sd / par.stake)},
        {"volatility_index_90", "volatility index at 90 %", std::nullopt, par.volatilityIndex(),
         format("%.4f (1.645 × sd / stake)", par.volatilityIndex())},
        {"largest_win", "largest win", std::nullopt, static_cast<double>(par.largestWin()),
         format("%d Kč", par.largestWin())},
        {"largest_win_probability", "largest win's chance", largest, value(largest),
         "1 in " + grouped((denominator(largest) / numerator(largest)).convert_to<std::int64_t>())},
    };
    for (std::size_t k = 0; k < par.linesWon.size(); ++k) {
        const Fraction p = par.probability(par.linesWon[k]);
        figures.push_back({"lines_won_" + std::to_string(k),
                           std::to_string(k) + (k == 1 ? " winning line" : " winning lines"), p, value(p),
                           percent(value(p))});
    }
    return figures;
}

std::string betTitle(const ExactPar &par)
{
    return format("%s bet: %d Kč, %d %s, a cycle of %s equally likely grids (6^%d)", betName(par.bet), par.stake,
                  par.lines, par.lines == 1 ? "line (the middle row)" : "lines (3 rows, 2 diagonals)",
                  grouped(par.cycle).c_str(), par.cells);
}

void tableParSheet(std::ostream &out, const ExactPar &par)
{
    out << "\n" << betTitle(par) << "\n\n";
    const auto header = [&](const char *a, const char *b, const char *c, const char *d, const char *e, const char *f,
                            const char *g) {
        out << "  " << padRight(a, 14) << padLeft(b, 7) << padLeft(c, 13) << padLeft(d, 13) << "  " << padRight(e, 28)
            << padLeft(f, 10) << padLeft(g, 10) << "\n";
    };
    header("combination", "pays", "line wins", "spins", "chance of a spin", "odds", "share of");
    header("", "a line", "in cycle", "in cycle", "showing it", "1 in", "return");
    for (const SymbolCombination &c : par.combinations) {
        const Fraction p = par.probability(c.spins);
        out << "  " << padRight(std::string("3 × ") + symbolName(c.symbol), 14) << padLeft(format("%d Kč", c.pays), 7)
            << padLeft(grouped(c.lineWins), 13) << padLeft(grouped(c.spins), 13) << "  "
            << padRight(p.str() + " = " + percent(value(p)), 28) << padLeft(odds(p), 10)
            << padLeft(percent(value(par.returnShare(c)), 2), 10) << "\n";
    }
    out << "\n";
    for (const ExactFigure &f : summaryFigures(par)) {
        if (f.key == "lines_won_0")
            out << "  winning lines in a spin:\n";
        const bool indented = f.key.starts_with("lines_won_");
        const std::string fraction = f.fraction && denominator(*f.fraction) != 1 ? f.fraction->str() + " = " : "";
        out << "  " << padRight((indented ? "  " : "") + f.label, 32) << " " << fraction << f.shown << "\n";
    }
}

std::string seedNote(const std::optional<std::uint64_t> &seed)
{
    return seed ? format(", its clock replaced by a counter from %llu", static_cast<unsigned long long>(*seed)) : "";
}

// Blocks of simulated figures beside the exact ones, and how many exact ones lie inside
// their intervals.
void tableComparisons(std::ostream &out, const std::vector<std::string> &titles,
                      const std::vector<std::vector<Comparison>> &blocks, const char *unit)
{
    int inside = 0, total = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        out << "\n" << titles[b] << "\n";
        out << "  " << padRight("figure", 30) << padLeft("simulated", 13) << padLeft("exact", 13) << "   "
            << padRight("99 % interval", 27) << "exact inside?\n";
        for (const Comparison &c : blocks[b]) {
            const auto show = [&](double v) { return c.percent ? percent(v) : format("%.4f", v) + unit; };
            out << "  " << padRight(c.label, 30) << padLeft(show(c.simulated), 13) << padLeft(show(c.exact), 13)
                << "   " << padRight("[" + show(c.interval.low) + ", " + show(c.interval.high) + "]", 27)
                << (c.inside() ? "yes" : "NO") << "\n";
            inside += c.inside() ? 1 : 0;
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

void tableSimulation(std::ostream &out, const Report &report)
{
    const SimulationReport &sim = *report.simulation;
    out << format("Simulation: %s spins of each bet through the game's rules on %d threads,\n"
                  "with the production random source reseeded as in play%s\n",
                  grouped(sim.spins).c_str(), sim.threads, seedNote(sim.seed).c_str());
    std::vector<std::string> titles;
    for (const SpinTally &t : sim.tallies)
        titles.push_back(std::string(betName(t.bet)) + " bet");
    tableComparisons(out, titles, sim.figures, " Kč");
}

std::string methodNote()
{
    return format("Method: a Markov chain whose state is the credit (%d to %s Kč) and whether MAXI is enabled,\n"
                  "its steps played through the game's rules from every state, each win with its exact chance.\n"
                  "Mean and spread from its fundamental matrix (a sparse LU solve); percentiles and the chance\n"
                  "of the goal carried forward spin by spin until fewer than %.0e of the games are undecided.\n",
                  CreditFloor, grouped(CreditCap).c_str(), StopBelow);
}

// One figure of the exact session sheet.
struct SessionFigure
{
    std::string key;
    std::string label;
    double value;
    std::string shown;
};

std::vector<SessionFigure> sessionFigures(const ExactSessions &e)
{
    std::vector<SessionFigure> figures{
        {"mean_spins", "mean spins until lost", e.meanSpins(), format("%.4f", e.meanSpins())},
        {"sd_spins", "standard deviation", e.spinsDeviation(), format("%.4f", e.spinsDeviation())},
    };
    for (const SessionQuantile &q : SessionQuantiles) {
        const auto spins = e.spinsQuantile(q.share);
        figures.push_back({q.key, q.label, static_cast<double>(spins), grouped(spins)});
    }
    figures.push_back({"reach_" + std::to_string(GoalCredit), format("reach %d Kč before losing", GoalCredit),
                       e.reachGoal, percent(e.reachGoal)});
    figures.push_back({"truncation", "chance left out", e.truncation(), format("%.1e", e.truncation())});
    return figures;
}

void tableExactSessions(std::ostream &out, const Report &report)
{
    out << format("Sessions, exact: games from %d Kč until the game is lost, the bet as the game allows it\n",
                  StartingCredit)
        << methodNote() << "\n";
    constexpr int LabelWidth = 28, ColumnWidth = 30;
    out << "  " << padRight("", LabelWidth);
    for (const ExactSessions &e : report.exactSessions)
        out << padLeft(strategyName(e.strategy), ColumnWidth);
    out << "\n";
    std::vector<std::vector<SessionFigure>> columns;
    for (const ExactSessions &e : report.exactSessions)
        columns.push_back(sessionFigures(e));
    for (std::size_t row = 0; !columns.empty() && row < columns.front().size(); ++row) {
        out << "  " << padRight(columns.front()[row].label, LabelWidth);
        for (const auto &column : columns)
            out << padLeft(column[row].shown, ColumnWidth);
        out << "\n";
    }
}

void tableSessions(std::ostream &out, const Report &report)
{
    const SessionsReport &sessions = *report.sessions;
    out << format("Sessions: %s games of each strategy on %d threads, each from %d Kč until the game is lost,\n"
                  "the bet as the game allows it, with the production random source%s; beside the exact figures\n",
                  grouped(sessions.games).c_str(), sessions.threads, StartingCredit, seedNote(sessions.seed).c_str())
        << methodNote();
    std::vector<std::string> titles;
    for (std::size_t s = 0; s < sessions.tallies.size(); ++s) {
        const SessionTally &t = sessions.tallies[s];
        titles.push_back(format("%s (longest game: %s spins; chance left out of the exact figures: %.1e)",
                                strategyName(t.strategy), grouped(t.longest()).c_str(),
                                report.exactSessions[s].truncation()));
    }
    tableComparisons(out, titles, sessions.figures, "");
}

// --- CSV ---------------------------------------------------------------------------------

std::string number(double v)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

struct CsvRow
{
    std::string job, group, figure, fraction, exact, simulated, low, high, inside;
};

void csvLine(std::ostream &out, const CsvRow &r)
{
    // No field holds a comma or a quote, so none needs quoting.
    out << r.job << ',' << r.group << ',' << r.figure << ',' << r.fraction << ',' << r.exact << ',' << r.simulated
        << ',' << r.low << ',' << r.high << ',' << r.inside << '\n';
}

// --- JSON --------------------------------------------------------------------------------

using Json = nlohmann::ordered_json;

// A figure that is a whole number is written as one, without a decimal point.
Json numberJson(double v)
{
    return std::trunc(v) == v && std::fabs(v) < 1e15 ? Json(static_cast<std::int64_t>(v)) : Json(v);
}

Json exactJson(const ExactFigure &f)
{
    if (!f.fraction)
        return numberJson(f.value);
    return {{"fraction", f.fraction->str()}, {"value", numberJson(f.value)}};
}

Json intervalJson(double value, Interval interval)
{
    return {{"value", numberJson(value)}, {"low", numberJson(interval.low)}, {"high", numberJson(interval.high)}};
}

Json seedJson(const std::optional<std::uint64_t> &seed)
{
    return seed ? Json(*seed) : Json();
}

Json comparisonsJson(const std::vector<Comparison> &figures)
{
    Json out = Json::array();
    for (const Comparison &c : figures) {
        out.push_back({{"figure", c.key}, {"simulated", numberJson(c.simulated)}, {"exact", numberJson(c.exact)},
                       {"low", numberJson(c.interval.low)}, {"high", numberJson(c.interval.high)}, {"inside", c.inside()}});
    }
    return out;
}

const Comparison &figure(const std::vector<Comparison> &figures, std::string_view key)
{
    return *std::find_if(figures.begin(), figures.end(), [&](const Comparison &c) { return c.key == key; });
}

} // namespace

void writeTable(std::ostream &out, const Report &report)
{
    // Sections apart by a blank line.
    bool first = true;
    const auto section = [&] {
        if (!first)
            out << "\n";
        first = false;
    };
    if (report.showPar) {
        section();
        out << "Hrací automat: PAR sheet\n"
               "Exact figures: six symbols, each equally likely in every cell; three equal symbols on a line in\n"
               "play pay its amount, and lines that share cells each pay in full.\n";
        for (const ExactPar &par : report.par)
            tableParSheet(out, par);
        out << "\n";
        tableExactSessions(out, report);
    }
    if (report.simulation) {
        section();
        tableSimulation(out, report);
    }
    if (report.sessions) {
        section();
        tableSessions(out, report);
    }
}

void writeCsv(std::ostream &out, const Report &report)
{
    csvLine(out, {"job", "group", "figure", "fraction", "exact", "simulated", "low", "high", "inside"});
    if (report.showPar) {
        for (const ExactPar &par : report.par) {
            const std::string bet = betName(par.bet);
            const auto whole = [&](const char *figure, std::int64_t v) {
                csvLine(out, {"par", bet, figure, "", std::to_string(v), "", "", "", ""});
            };
            whole("stake", par.stake);
            whole("lines", par.lines);
            whole("cycle", par.cycle);
            for (const SymbolCombination &c : par.combinations) {
                const std::string symbol = lowerKey(symbolName(c.symbol));
                const Fraction p = par.probability(c.spins), share = par.returnShare(c);
                csvLine(out, {"par", bet, symbol + "_pays", "", std::to_string(c.pays), "", "", "", ""});
                csvLine(out, {"par", bet, symbol + "_line_wins", "", std::to_string(c.lineWins), "", "", "", ""});
                csvLine(out, {"par", bet, symbol + "_spins", "", std::to_string(c.spins), "", "", "", ""});
                csvLine(out, {"par", bet, symbol + "_probability", p.str(), number(value(p)), "", "", "", ""});
                csvLine(out, {"par", bet, symbol + "_return_share", share.str(), number(value(share)), "", "", "", ""});
            }
            for (const ExactFigure &f : summaryFigures(par))
                csvLine(out, {"par", bet, f.key, f.fraction ? f.fraction->str() : "", number(f.value), "", "", "", ""});
        }
    }
    if (report.simulation) {
        const SimulationReport &sim = *report.simulation;
        for (std::size_t b = 0; b < sim.figures.size(); ++b) {
            const std::string bet = betName(sim.tallies[b].bet);
            csvLine(out, {"simulation", bet, "spins", "", "", std::to_string(sim.spins), "", "", ""});
            for (const Comparison &c : sim.figures[b]) {
                csvLine(out, {"simulation", bet, c.key, "", number(c.exact), number(c.simulated), number(c.interval.low),
                              number(c.interval.high), c.inside() ? "yes" : "no"});
            }
        }
    }
    if (report.showPar) {
        for (const ExactSessions &e : report.exactSessions) {
            for (const SessionFigure &f : sessionFigures(e))
                csvLine(out, {"session_figures", strategyKey(e.strategy), f.key, "", number(f.value), "", "", "", ""});
        }
    }
    if (report.sessions) {
        const SessionsReport &sessions = *report.sessions;
        for (std::size_t s = 0; s < sessions.tallies.size(); ++s) {
            const SessionTally &t = sessions.tallies[s];
            const std::string group = strategyKey(t.strategy);
            csvLine(out, {"sessions", group, "games", "", "", std::to_string(t.games), "", "", ""});
            for (const Comparison &c : sessions.figures[s]) {
                csvLine(out, {"sessions", group, c.key, "", number(c.exact), number(c.simulated), number(c.interval.low),
                              number(c.interval.high), c.inside() ? "yes" : "no"});
            }
            csvLine(out, {"sessions", group, "longest", "", "", std::to_string(t.longest()), "", "", ""});
        }
    }
}

void writeJson(std::ostream &out, const Report &report)
{
    Json root = Json::object();
    if (report.showPar) {
        Json bets = Json::array();
        for (const ExactPar &par : report.par) {
            Json combinations = Json::array();
            for (const SymbolCombination &c : par.combinations) {
                const Fraction p = par.probability(c.spins), share = par.returnShare(c);
                combinations.push_back({
                    {"symbol", symbolName(c.symbol)},
                    {"pays", c.pays},
                    {"line_wins", c.lineWins},
                    {"spins", c.spins},
                    {"probability", {{"fraction", p.str()}, {"value", numberJson(value(p))}}},
                    {"return_share", {{"fraction", share.str()}, {"value", numberJson(value(share))}}},
                });
            }
            Json bet{{"bet", betName(par.bet)}, {"stake", par.stake}, {"lines", par.lines}, {"cycle", par.cycle},
                     {"combinations", std::move(combinations)}};
            Json linesWon = Json::array();
            for (const ExactFigure &f : summaryFigures(par)) {
                if (f.key.starts_with("lines_won_"))
                    linesWon.push_back(exactJson(f));
                else
                    bet[f.key] = exactJson(f);
            }
            bet["lines_won"] = std::move(linesWon);
            bets.push_back(std::move(bet));
        }
        root["par"] = std::move(bets);
    }
    if (!report.exactSessions.empty()) {
        Json strategies = Json::array();
        for (const ExactSessions &e : report.exactSessions) {
            Json strategy{{"strategy", strategyKey(e.strategy)}, {"name", strategyName(e.strategy)}};
            for (const SessionFigure &f : sessionFigures(e))
                strategy[f.key] = numberJson(f.value);
            strategies.push_back(std::move(strategy));
        }
        root["session_figures"] = {{"start", StartingCredit}, {"goal", GoalCredit},
                                   {"method", "markov_chain"}, {"credit_floor", CreditFloor},
                                   {"credit_cap", CreditCap}, {"stop_below", StopBelow},
                                   {"strategies", std::move(strategies)}};
    }
    if (report.simulation) {
        const SimulationReport &sim = *report.simulation;
        Json bets = Json::array();
        for (std::size_t b = 0; b < sim.figures.size(); ++b)
            bets.push_back({{"bet", betName(sim.tallies[b].bet)}, {"figures", comparisonsJson(sim.figures[b])}});
        root["simulation"] = {{"spins", sim.spins}, {"seed", seedJson(sim.seed)},
                              {"confidence", ReportConfidence}, {"bets", std::move(bets)}};
    }
    if (report.sessions) {
        const SessionsReport &sessions = *report.sessions;
        Json strategies = Json::array();
        for (std::size_t s = 0; s < sessions.tallies.size(); ++s) {
            const SessionTally &t = sessions.tallies[s];
            const std::vector<Comparison> &figures = sessions.figures[s];
            const Comparison &mean = figure(figures, "mean_spins"), &reach = figure(figures, "reach_" + std::to_string(GoalCredit));
            strategies.push_back({
                {"strategy", strategyKey(t.strategy)},
                {"name", strategyName(t.strategy)},
                {"mean_spins", intervalJson(mean.simulated, mean.interval)},
                {"median_spins", t.spinsQuantile(0.5)},
                {"sd_spins", numberJson(t.spinsDeviation())},
                {"p10_spins", t.spinsQuantile(0.1)},
                {"p90_spins", t.spinsQuantile(0.9)},
                {"longest", t.longest()},
                {reach.key, intervalJson(reach.simulated, reach.interval)},
                {"figures", comparisonsJson(figures)},
            });
        }
        root["sessions"] = {{"games", sessions.games}, {"seed", seedJson(sessions.seed)},
                            {"start", StartingCredit}, {"goal", GoalCredit},
                            {"confidence", ReportConfidence}, {"strategies", std::move(strategies)}};
    }
    out << root.dump(2) << "\n";
}

namespace {

std::string familyHeading(AuditFamily family)
{
    switch (family) {
    case AuditFamily::Cells: return "Symbol counts of each visible cell (chi-square, 5 df)";
    case AuditFamily::Pairs: return "Symbol pairs across reels on each line (chi-square, 35 df)";
    case AuditFamily::Serial: return "Serial correlation of the middle row, spin to spin (normal)";
    }
    return {};
}

} // namespace

bool writeAudit(std::ostream &out, const AuditResult &result)
{
    const double perSpin = 1.0 / static_cast<double>(result.spins);
    out << format("Hrací automat: generator audit\n"
                  "%s MAXI spins through the rules with the production random source, %d threads\n"
                  "%s reseeds (%.0f a spin), %s draws (%.0f a spin)\n"
                  "A statistic passes at 99 %% when its p-value is at least 0.01.\n",
                  grouped(result.spins).c_str(), result.threads, grouped(result.reseeds).c_str(),
                  static_cast<double>(result.reseeds) * perSpin, grouped(result.draws).c_str(),
                  static_cast<double>(result.draws) * perSpin);

    const double alpha = 1 - ReportConfidence;
    int failed = 0;
    double smallest = 1;
    for (std::size_t i = 0; i < result.statistics.size(); ++i) {
        const AuditStatistic &s = result.statistics[i];
        if (i == 0 || result.statistics[i - 1].family != s.family)
            out << "\n" << familyHeading(s.family) << "\n";
        const bool pass = s.pValue >= alpha;
        failed += pass ? 0 : 1;
        smallest = std::min(smallest, s.pValue);
        const std::string figure = s.df > 0 ? format("chi2 = %9.2f", s.value)
                                            : format("r = %+.5f  z = %+6.2f", s.coefficient, s.value);
        out << format("  %-46s %-26s p = %-10.4g %s\n", s.name.c_str(), figure.c_str(), s.pValue, pass ? "PASS" : "FAIL");
    }

    // Many statistics at 99 % each: about one in a hundred fails by chance alone, so the
    // verdict on the generator as a whole asks whether the smallest p-value is below
    // 0.01 divided by their number (Bonferroni).
    const auto count = static_cast<double>(result.statistics.size());
    const double bound = alpha / count;
    const bool pass = smallest >= bound;
    out << format("\nSummary: %zu statistics; %zu pass, %d fail at 99 %% (%.2f failures expected by chance). "
                  "Smallest p = %.3g, %s 0.01/%zu = %.2g (Bonferroni): the generator %s at 99 %%.\n",
                  result.statistics.size(), result.statistics.size() - static_cast<std::size_t>(failed), failed,
                  count * alpha, smallest, pass ? "not below" : "below", result.statistics.size(), bound,
                  pass ? "PASSES" : "FAILS");
    return pass;
}

} // namespace analysis
