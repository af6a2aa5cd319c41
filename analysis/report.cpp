#include "report.h"

#include "cli.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <variant>

namespace analysis {

using namespace game;

namespace {

std::string percent(double share, int decimals = 4)
{
    return format("%.*f %%", decimals, share * 100);
}

std::string odds(Fraction probability)
{
    return probability.num == 0 ? "never" : format("%.2f", static_cast<double>(probability.den) / static_cast<double>(probability.num));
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
        {"rtp", "return to player", rtp, rtp.value(), percent(rtp.value())},
        {"hold", "hold", hold, hold.value(), percent(hold.value())},
        {"hit_frequency", "hit frequency", hit, hit.value(),
         percent(hit.value()) + ", 1 spin in " + odds(hit)},
        {"mean_win", "mean win", mean, mean.value(), format("%.4f Kč", mean.value())},
        {"variance", "variance of the win", variance, variance.value(), format("%.4f Kč²", variance.value())},
        {"sd", "standard deviation of the win", std::nullopt, sd,
         format("%.4f Kč, %.4f × the stake", sd, sd / par.stake)},
        {"volatility_index_90", "volatility index at 90 %", std::nullopt, par.volatilityIndex(),
         format("%.4f (1.645 × sd / stake)", par.volatilityIndex())},
        {"largest_win", "largest win", std::nullopt, static_cast<double>(par.largestWin()),
         format("%d Kč", par.largestWin())},
        {"largest_win_probability", "largest win's chance", largest, largest.value(),
         "1 in " + grouped(static_cast<std::int64_t>(largest.den / largest.num))},
    };
    for (std::size_t k = 0; k < par.linesWon.size(); ++k) {
        const Fraction p = par.probability(par.linesWon[k]);
        figures.push_back({"lines_won_" + std::to_string(k),
                           std::to_string(k) + (k == 1 ? " winning line" : " winning lines"), p, p.value(),
                           percent(p.value())});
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
            << padRight(p.toString() + " = " + percent(p.value()), 28) << padLeft(odds(p), 10)
            << padLeft(percent(par.returnShare(c).value(), 2), 10) << "\n";
    }
    out << "\n";
    for (const ExactFigure &f : summaryFigures(par)) {
        if (f.key == "lines_won_0")
            out << "  winning lines in a spin:\n";
        const bool indented = f.key.starts_with("lines_won_");
        const std::string fraction = f.fraction && f.fraction->den != 1 ? f.fraction->toString() + " = " : "";
        out << "  " << padRight((indented ? "  " : "") + f.label, 32) << " " << fraction << f.shown << "\n";
    }
}

std::string seedNote(const std::optional<std::uint64_t> &seed)
{
    return seed ? format(", its clock replaced by a counter from %llu", static_cast<unsigned long long>(*seed)) : "";
}

void tableSimulation(std::ostream &out, const Report &report)
{
    const SimulationReport &sim = *report.simulation;
    out << format("Simulation: %s spins of each bet through the game's rules on %d threads,\n"
                  "with the production random source reseeded as in play%s\n",
                  grouped(sim.spins).c_str(), sim.threads, seedNote(sim.seed).c_str());
    int inside = 0, total = 0;
    for (std::size_t b = 0; b < sim.figures.size(); ++b) {
        out << "\n" << betName(sim.tallies[b].bet) << " bet\n";
        out << "  " << padRight("figure", 30) << padLeft("simulated", 13) << padLeft("exact", 13) << "   "
            << padRight("99 % interval", 27) << "exact inside?\n";
        for (const Comparison &c : sim.figures[b]) {
            const auto show = [&](double v) { return c.percent ? percent(v) : format("%.4f Kč", v); };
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

Interval meanInterval(const SessionTally &t)
{
    const double half = twoSidedZ(ReportConfidence) * t.spinsDeviation() / std::sqrt(static_cast<double>(t.games));
    return {t.meanSpins() - half, t.meanSpins() + half};
}

void tableSessions(std::ostream &out, const Report &report)
{
    const SessionsReport &sessions = *report.sessions;
    out << format("Sessions: %s games of each strategy on %d threads, each from %d Kč until the game is lost,\n"
                  "the bet as the game allows it, with the production random source%s\n\n",
                  grouped(sessions.games).c_str(), sessions.threads, StartingCredit, seedNote(sessions.seed).c_str());
    constexpr int LabelWidth = 28, ColumnWidth = 30;
    out << "  " << padRight("", LabelWidth);
    for (const SessionTally &t : sessions.tallies)
        out << padLeft(strategyName(t.strategy), ColumnWidth);
    out << "\n";
    const auto row = [&](const std::string &label, const auto &cell) {
        out << "  " << padRight(label, LabelWidth);
        for (const SessionTally &t : sessions.tallies)
            out << padLeft(cell(t), ColumnWidth);
        out << "\n";
    };
    row("mean spins until lost", [](const SessionTally &t) { return format("%.2f", t.meanSpins()); });
    row("  99 % interval", [](const SessionTally &t) {
        const Interval i = meanInterval(t);
        return format("[%.2f, %.2f]", i.low, i.high);
    });
    row("median spins", [](const SessionTally &t) { return grouped(t.spinsQuantile(0.5)); });
    row("standard deviation", [](const SessionTally &t) { return format("%.2f", t.spinsDeviation()); });
    row("10th percentile", [](const SessionTally &t) { return grouped(t.spinsQuantile(0.1)); });
    row("90th percentile", [](const SessionTally &t) { return grouped(t.spinsQuantile(0.9)); });
    row("longest game", [](const SessionTally &t) { return grouped(t.longest()); });
    row(format("reach %d Kč before losing", GoalCredit), [](const SessionTally &t) {
        return percent(static_cast<double>(t.reachedGoal) / static_cast<double>(t.games), 2);
    });
    row("  99 % interval", [](const SessionTally &t) {
        const Interval i = wilsonInterval(t.reachedGoal, t.games, ReportConfidence);
        return "[" + percent(i.low, 2) + ", " + percent(i.high, 2) + "]";
    });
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

// Just enough of a JSON value to write one, keys in the order given.
struct Json
{
    using Object = std::vector<std::pair<std::string, Json>>;
    using Array = std::vector<Json>;
    std::variant<std::nullptr_t, bool, double, std::int64_t, std::string, Array, Object> value;

    Json() : value(nullptr) {}
    Json(bool b) : value(b) {}
    Json(double d) : value(d) {}
    Json(int i) : value(std::int64_t{i}) {}
    Json(std::int64_t i) : value(i) {}
    Json(std::string s) : value(std::move(s)) {}
    Json(const char *s) : value(std::string(s)) {}
    Json(Array a) : value(std::move(a)) {}
    Json(Object o) : value(std::move(o)) {}

    void write(std::ostream &out, int indent) const
    {
        const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
        const std::string closing(static_cast<std::size_t>(indent), ' ');
        if (std::holds_alternative<std::nullptr_t>(value)) {
            out << "null";
        } else if (const bool *b = std::get_if<bool>(&value)) {
            out << (*b ? "true" : "false");
        } else if (const double *d = std::get_if<double>(&value)) {
            out << number(*d);
        } else if (const std::int64_t *i = std::get_if<std::int64_t>(&value)) {
            out << *i;
        } else if (const std::string *s = std::get_if<std::string>(&value)) {
            writeString(out, *s);
        } else if (const Array *a = std::get_if<Array>(&value)) {
            out << "[";
            for (std::size_t n = 0; n < a->size(); ++n) {
                out << (n ? ",\n" : "\n") << pad;
                (*a)[n].write(out, indent + 2);
            }
            out << (a->empty() ? "]" : "\n" + closing + "]");
        } else if (const Object *o = std::get_if<Object>(&value)) {
            out << "{";
            for (std::size_t n = 0; n < o->size(); ++n) {
                out << (n ? ",\n" : "\n") << pad;
                writeString(out, (*o)[n].first);
                out << ": ";
                (*o)[n].second.write(out, indent + 2);
            }
            out << (o->empty() ? "}" : "\n" + closing + "}");
        }
    }

    static void writeString(std::ostream &out, const std::string &s)
    {
        out << '"';
        for (char c : s) {
            if (c == '"' || c == '\\')
                out << '\\' << c;
            else if (static_cast<unsigned char>(c) < 0x20)
                out << format("\\u%04x", c);
            else
                out << c;
        }
        out << '"';
    }
};

Json exactJson(const ExactFigure &f)
{
    if (!f.fraction)
        return f.value;
    return Json::Object{{"fraction", f.fraction->toString()}, {"value", f.value}};
}

Json intervalJson(double value, Interval interval)
{
    return Json::Object{{"value", value}, {"low", interval.low}, {"high", interval.high}};
}

Json seedJson(const std::optional<std::uint64_t> &seed)
{
    return seed ? Json(static_cast<std::int64_t>(*seed)) : Json();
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
                csvLine(out, {"par", bet, symbol + "_probability", p.toString(), number(p.value()), "", "", "", ""});
                csvLine(out, {"par", bet, symbol + "_return_share", share.toString(), number(share.value()), "", "", "", ""});
            }
            for (const ExactFigure &f : summaryFigures(par))
                csvLine(out, {"par", bet, f.key, f.fraction ? f.fraction->toString() : "", number(f.value), "", "", "", ""});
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
    if (report.sessions) {
        for (const SessionTally &t : report.sessions->tallies) {
            const std::string group = strategyKey(t.strategy);
            const auto plain = [&](const char *figure, const std::string &v) {
                csvLine(out, {"sessions", group, figure, "", "", v, "", "", ""});
            };
            const Interval mean = meanInterval(t);
            const double reach = static_cast<double>(t.reachedGoal) / static_cast<double>(t.games);
            const Interval reachInterval = wilsonInterval(t.reachedGoal, t.games, ReportConfidence);
            plain("games", std::to_string(t.games));
            csvLine(out, {"sessions", group, "mean_spins", "", "", number(t.meanSpins()), number(mean.low), number(mean.high), ""});
            plain("median_spins", std::to_string(t.spinsQuantile(0.5)));
            plain("sd_spins", number(t.spinsDeviation()));
            plain("p10_spins", std::to_string(t.spinsQuantile(0.1)));
            plain("p90_spins", std::to_string(t.spinsQuantile(0.9)));
            plain("longest", std::to_string(t.longest()));
            csvLine(out, {"sessions", group, "reach_" + std::to_string(GoalCredit), "", "", number(reach),
                          number(reachInterval.low), number(reachInterval.high), ""});
        }
    }
}

void writeJson(std::ostream &out, const Report &report)
{
    Json::Object root;
    if (report.showPar) {
        Json::Array bets;
        for (const ExactPar &par : report.par) {
            Json::Array combinations;
            for (const SymbolCombination &c : par.combinations) {
                const Fraction p = par.probability(c.spins), share = par.returnShare(c);
                combinations.push_back(Json::Object{
                    {"symbol", symbolName(c.symbol)},
                    {"pays", c.pays},
                    {"line_wins", c.lineWins},
                    {"spins", c.spins},
                    {"probability", Json::Object{{"fraction", p.toString()}, {"value", p.value()}}},
                    {"return_share", Json::Object{{"fraction", share.toString()}, {"value", share.value()}}},
                });
            }
            Json::Object bet{{"bet", betName(par.bet)}, {"stake", par.stake}, {"lines", par.lines}, {"cycle", par.cycle},
                             {"combinations", std::move(combinations)}};
            Json::Array linesWon;
            for (const ExactFigure &f : summaryFigures(par)) {
                if (f.key.starts_with("lines_won_"))
                    linesWon.push_back(exactJson(f));
                else
                    bet.emplace_back(f.key, exactJson(f));
            }
            bet.emplace_back("lines_won", std::move(linesWon));
            bets.push_back(std::move(bet));
        }
        root.emplace_back("par", std::move(bets));
    }
    if (report.simulation) {
        const SimulationReport &sim = *report.simulation;
        Json::Array bets;
        for (std::size_t b = 0; b < sim.figures.size(); ++b) {
            Json::Array figures;
            for (const Comparison &c : sim.figures[b]) {
                figures.push_back(Json::Object{{"figure", c.key}, {"simulated", c.simulated}, {"exact", c.exact},
                                               {"low", c.interval.low}, {"high", c.interval.high}, {"inside", c.inside()}});
            }
            bets.push_back(Json::Object{{"bet", betName(sim.tallies[b].bet)}, {"figures", std::move(figures)}});
        }
        root.emplace_back("simulation", Json::Object{{"spins", sim.spins}, {"seed", seedJson(sim.seed)},
                                                     {"confidence", ReportConfidence}, {"bets", std::move(bets)}});
    }
    if (report.sessions) {
        const SessionsReport &sessions = *report.sessions;
        Json::Array strategies;
        for (const SessionTally &t : sessions.tallies) {
            strategies.push_back(Json::Object{
                {"strategy", strategyKey(t.strategy)},
                {"name", strategyName(t.strategy)},
                {"mean_spins", intervalJson(t.meanSpins(), meanInterval(t))},
                {"median_spins", t.spinsQuantile(0.5)},
                {"sd_spins", t.spinsDeviation()},
                {"p10_spins", t.spinsQuantile(0.1)},
                {"p90_spins", t.spinsQuantile(0.9)},
                {"longest", t.longest()},
                {"reach_" + std::to_string(GoalCredit), intervalJson(static_cast<double>(t.reachedGoal) / static_cast<double>(t.games),
                                            wilsonInterval(t.reachedGoal, t.games, ReportConfidence))},
            });
        }
        root.emplace_back("sessions", Json::Object{{"games", sessions.games}, {"seed", seedJson(sessions.seed)},
                                                   {"start", StartingCredit}, {"goal", GoalCredit},
                                                   {"confidence", ReportConfidence},
                                                   {"strategies", std::move(strategies)}});
    }
    Json(std::move(root)).write(out, 0);
    out << "\n";
}

} // namespace analysis
