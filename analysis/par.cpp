// hraci-automat-par: the figures a designer, a regulator or a curious player asks of the
// game, computed exactly and checked by playing the real rules. See printHelp().

#include "cli.h"
#include "parsheet.h"
#include "plot.h"
#include "report.h"
#include "simulation.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

using namespace analysis;

namespace {

constexpr const char *Program = "hraci-automat-par";
constexpr std::int64_t MaxSpins = 1'000'000'000'000;
constexpr std::int64_t MaxGames = 1'000'000'000;
constexpr std::int64_t MaxSeed = 1'000'000'000'000'000'000;

enum Exit { Ok = 0, Failure = 1, Usage = 2 };
enum class Format { Table, Csv, Json };

void printHelp()
{
    std::printf(
        "Usage: %s [--spins N] [--sessions N] [--format table|csv|json] [--plot FILE.png] [--seed N]\n"
        "The figures of the game's two bets. With no job given, prints the PAR sheet: computed exactly\n"
        "from the paytable, the win lines and six equally likely symbols, for MINI (5 Kč) and MAXI (20 Kč):\n"
        "each paying combination, return to player, hold, hit frequency, winning lines, variance,\n"
        "volatility index and the largest win.\n"
        "\n"
        "  --spins N       play N spins of each bet through the game's rules with its random source,\n"
        "                  on every core, and set each measured figure beside the exact one with its\n"
        "                  99 %% interval, saying whether the exact figure lies inside it\n"
        "  --sessions N    play N games from 250 Kč until the game is lost for each strategy: always\n"
        "                  MINI; MAXI whenever the game enables it; MAXI from 20 Kč, else MINI. Gives the\n"
        "                  spins until lost (mean, median, spread) and the chance to reach 500 Kč first\n"
        "  --format F      table (the default, for people), csv or json\n"
        "  --plot FILE     also draw the chance of each win per spin (and, with --sessions, the spins\n"
        "                  until lost) into the PNG picture FILE\n"
        "  --seed N        replace the clock the random source reseeds from by a counter starting at N,\n"
        "                  so that a run can be repeated exactly\n"
        "  -h, --help      show this help\n"
        "\n"
        "N is a whole number such as 250000 or 1e6. --spins and --sessions may be given together.\n"
        "A progress bar shows on standard error when it is a terminal.\n"
        "Exit status: 0 done, 1 failed (such as a picture that cannot be written), 2 wrong command line.\n",
        Program);
}

// One line on standard error, the way the user can fix it.
int usageError(const std::string &message)
{
    std::fprintf(stderr, "%s: %s (see --help)\n", Program, message.c_str());
    return Usage;
}

int failure(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", Program, message.c_str());
    return Failure;
}

struct Options
{
    std::optional<std::int64_t> spins;
    std::optional<std::int64_t> sessions;
    Format format = Format::Table;
    std::optional<std::string> plot;
    std::optional<std::uint64_t> seed;
    bool help = false;
};

// Fills `options`, or returns the one-line complaint about the command line.
std::optional<std::string> parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }
        if (!arg.starts_with("--"))
            return "unexpected argument '" + std::string(arg) + "'";
        // Both --name value and --name=value.
        std::optional<std::string_view> value;
        if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const std::string name(arg);
        if (name != "--spins" && name != "--sessions" && name != "--format" && name != "--plot" && name != "--seed")
            return "unknown option '" + name + "'";
        if (!value) {
            if (i + 1 >= argc)
                return name + " needs a value";
            value = argv[++i];
        }
        const std::string text(*value);
        if (name == "--spins") {
            options.spins = parseCount(text, MaxSpins);
            if (!options.spins)
                return "--spins wants a whole number of spins from 1 to 1e12, not '" + text + "'";
        } else if (name == "--sessions") {
            options.sessions = parseCount(text, MaxGames);
            if (!options.sessions)
                return "--sessions wants a whole number of games from 1 to 1e9, not '" + text + "'";
        } else if (name == "--seed") {
            const auto seed = parseWhole(text, MaxSeed);
            if (!seed)
                return "--seed wants a whole number from 0 to 1e18, not '" + text + "'";
            options.seed = static_cast<std::uint64_t>(*seed);
        } else if (name == "--format") {
            if (text == "table")
                options.format = Format::Table;
            else if (text == "csv")
                options.format = Format::Csv;
            else if (text == "json")
                options.format = Format::Json;
            else
                return "--format wants table, csv or json, not '" + text + "'";
        } else if (name == "--plot") {
            if (text.empty())
                return "--plot wants a file name";
            options.plot = text;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (const auto complaint = parse(argc, argv, options))
        return usageError(*complaint);
    if (options.help) {
        printHelp();
        return Ok;
    }

    // Claim the picture's file before the long work, so a bad path fails at once.
    std::optional<QFile> plotFile;
    if (options.plot) {
        plotFile.emplace(QString::fromLocal8Bit(options.plot->c_str()));
        if (!plotFile->open(QIODevice::WriteOnly))
            return failure("cannot write the picture to '" + *options.plot + "': " + plotFile->errorString().toStdString());
    }

    // Each job draws from its own stretch of the seeded counter.
    const auto sources = [&](int job) { return options.seed ? seededSources(*options.seed * 8 + static_cast<std::uint64_t>(job)) : clockSources(); };
    const std::array<game::Bet, 2> bets{game::Bet::Mini, game::Bet::Maxi};

    Report report;
    for (game::Bet bet : bets)
        report.par.push_back(exactPar(bet));
    report.showPar = !options.spins && !options.sessions;

    int job = 0;
    if (options.spins) {
        SimulationReport sim;
        sim.spins = *options.spins;
        sim.seed = options.seed;
        for (game::Bet bet : bets) {
            ProgressBar bar(std::string("simulating ") + betName(bet));
            RunOptions run;
            run.progress = [&](double done) { bar.show(done); };
            sim.threads = static_cast<int>(std::min<std::int64_t>(threadCount(run), chunkCount(sim.spins)));
            sim.tallies.push_back(simulateSpins(bet, sim.spins, sources(job++), run));
            sim.figures.push_back(compare(report.par[sim.tallies.size() - 1], sim.tallies.back(), ReportConfidence));
        }
        report.simulation = std::move(sim);
    }
    if (options.sessions) {
        SessionsReport sessions;
        sessions.games = *options.sessions;
        sessions.seed = options.seed;
        for (Strategy strategy : Strategies) {
            ProgressBar bar(std::string("playing ") + strategyName(strategy));
            RunOptions run;
            run.progress = [&](double done) { bar.show(done); };
            sessions.threads = static_cast<int>(std::min<std::int64_t>(threadCount(run), chunkCount(sessions.games, GamesPerChunk)));
            sessions.tallies.push_back(playSessions(strategy, sessions.games, sources(job++), run));
        }
        report.sessions = std::move(sessions);
    }

    switch (options.format) {
    case Format::Table: writeTable(std::cout, report); break;
    case Format::Csv: writeCsv(std::cout, report); break;
    case Format::Json: writeJson(std::cout, report); break;
    }
    std::cout.flush();
    if (!std::cout)
        return failure("cannot write the output");

    if (plotFile) {
        // Drawing text needs a GUI application; without a display it draws offscreen.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own remarks about the environment (a missing runtime directory and the
        // like) are not the user's business; a picture that fails is reported below.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s: %s\n", Program, qPrintable(message));
        });
        int appArgc = 1;
        QGuiApplication app(appArgc, argv);
        if (!drawPlot(report).save(&*plotFile, "PNG") || !plotFile->flush())
            return failure("cannot write the picture to '" + *options.plot + "': " + plotFile->errorString().toStdString());
    }
    return Ok;
}
