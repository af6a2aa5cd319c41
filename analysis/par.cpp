// hraci-automat-par: the figures a designer, a regulator or a curious player asks of the
// game, computed exactly and checked by playing the real rules, and an audit of its random
// source. See helpText().

#include "commandline.h"
#include "generatoraudit.h"
#include "parsheet.h"
#include "plot.h"
#include "plotfile.h"
#include "report.h"
#include "simulation.h"
#include "textformat.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

using namespace analysis;

namespace {

constexpr const char *Program = "hraci-automat-par";
constexpr std::int64_t MaxSpins = 1'000'000'000'000;
constexpr std::int64_t MaxGames = 1'000'000'000;
constexpr std::int64_t MaxSeed = 1'000'000'000'000'000'000;
// Below this the 36 pairs of a line are expected too few times each for the chi-square
// approximation to be trusted.
constexpr std::int64_t MinAuditSpins = 1'000;

enum Exit { Ok = 0, Failure = 1, Usage = 2, AuditFails = 3 };
enum class Format { Table, Csv, Json };

std::string helpText()
{
    return std::string("Usage: hraci-automat-par [--spins N] [--sessions N] [--audit N] [--format table|csv|json]\n"
           "                         [--plot FILE.png] [--seed N]\n"
           "The figures of the game's two bets. With no job given, prints the PAR sheet: computed exactly\n"
           "from the paytable, the win lines and six equally likely symbols, for MINI (5 Kč) and MAXI (20 Kč):\n"
           "each paying combination, return to player, hold, expected loss per spin, hit frequency,\n"
           "winning lines, variance, volatility index and the largest win. Then the session figures,\n"
           "exactly from the credit's Markov chain, for three ways to bet (always MINI; MAXI whenever the\n"
           "game enables it; MAXI from 20 Kč, else MINI): the spins from 250 Kč until the game is lost\n"
           "(mean, spread, median and percentiles) and the chance to reach 500 Kč first.\n"
           "\n")
        + figureMeanings() + creditRangeMeaning() + strategyMeanings() + "\n"
           "  --spins N       play N spins of each bet through the game's rules with its random source,\n"
           "                  on every core, and set each measured figure beside the exact one with its\n"
           "                  99 % interval, saying whether the exact figure lies inside it\n"
           "  --sessions N    play N games from 250 Kč until the game is lost for each way to bet, and set\n"
           "                  the measured session figures beside the exact ones in the same way\n"
           "  --audit N       play N MAXI spins (1000 or more, such as 1e6) and test what the reels show:\n"
           "                  the symbol counts of each visible cell, the symbol pairs across reels on each\n"
           "                  line and the middle row's correlation from spin to spin, each with its p-value\n"
           "                  and its verdict at 99 %; in CSV and JSON each statistic is a row with its\n"
           "                  p_value and verdict (pass or fail)\n"
           "  --format F      table (the default, for people), csv or json\n"
           "  --plot FILE     also draw the chance of each win per spin (and, with --sessions, the spins\n"
           "                  until lost) into the PNG picture FILE; FILE is replaced only once the picture\n"
           "                  is complete, and one that cannot be written fails at once, before the work\n"
           "  --seed N        replace the clock the random source reseeds from by a counter starting at N\n"
           "                  (0 to 1e18), so that a run can be repeated exactly; each job draws from a\n"
           "                  stream of its own, so its figures do not depend on the other jobs asked\n"
           "  -h, --help      show this help\n"
           "  -v, --version   show the version\n"
           "\n"
           "N is a whole number such as 250000 or 1e6. The jobs may be given together.\n"
           "A progress bar shows on standard error when it is a terminal.\n"
           "Exit status: 0 done, 1 failed (such as output or a picture that cannot be written),\n"
           "2 wrong command line, 3 the random source fails the audit.\n";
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
    std::optional<std::int64_t> audit;
    Format format = Format::Table;
    std::optional<PlotFile> plot;
    std::optional<std::uint64_t> seed;
    bool help = false;
    bool version = false;
};

// Arguments travel through the parser as Latin-1, one character per byte, so each comes
// back out exactly as given, and a complaint quotes it as given even where it is not UTF-8.
// The tool's own options and numbers are ASCII.
QString carried(const char *argument) { return QString::fromLatin1(argument); }
std::string bytes(const QString &carried) { return carried.toLatin1().toStdString(); }

// Fills `options`, or returns the one-line complaint about the command line.
std::optional<std::string> parse(int argc, char **argv, Options &options)
{
    QCommandLineParser parser;
    const QCommandLineOption spins(QStringLiteral("spins"), {}, QStringLiteral("N"));
    const QCommandLineOption sessions(QStringLiteral("sessions"), {}, QStringLiteral("N"));
    const QCommandLineOption audit(QStringLiteral("audit"), {}, QStringLiteral("N"));
    const QCommandLineOption formatOption(QStringLiteral("format"), {}, QStringLiteral("F"));
    const QCommandLineOption plot(QStringLiteral("plot"), {}, QStringLiteral("FILE"));
    const QCommandLineOption seed(QStringLiteral("seed"), {}, QStringLiteral("N"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({spins, sessions, audit, formatOption, plot, seed, help});
    const QCommandLineOption version = parser.addVersionOption();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << carried(argv[i]);
    if (!parser.parse(arguments)) {
        // "Unknown option 'x'." in the form of the tool's own: "unknown option 'x'"
        std::string complaint = bytes(parser.errorText());
        if (complaint.ends_with('.'))
            complaint.pop_back();
        if (!complaint.empty())
            complaint[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(complaint[0])));
        return complaint;
    }
    if (!parser.positionalArguments().isEmpty())
        return "unexpected argument '" + bytes(parser.positionalArguments().first()) + "'";
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);

    const auto count = [&](const QCommandLineOption &option, std::int64_t min, std::int64_t max, const char *what,
                           std::optional<std::int64_t> &into) -> std::optional<std::string> {
        if (!parser.isSet(option))
            return std::nullopt;
        const std::string text = bytes(parser.value(option));
        into = parseWhole(text, max);
        if (!into || *into < min) {
            return format("--%s wants a whole number%s from %s to %s, not '%s'", bytes(option.names().first()).c_str(),
                          what, grouped(min).c_str(), grouped(max).c_str(), text.c_str());
        }
        return std::nullopt;
    };
    std::optional<std::int64_t> seedValue;
    for (const auto &complaint : {count(spins, 1, MaxSpins, " of spins", options.spins),
                                  count(sessions, 1, MaxGames, " of games", options.sessions),
                                  count(audit, MinAuditSpins, MaxSpins, " of spins", options.audit),
                                  count(seed, 0, MaxSeed, "", seedValue)}) {
        if (complaint)
            return complaint;
    }
    if (seedValue)
        options.seed = static_cast<std::uint64_t>(*seedValue);
    if (parser.isSet(formatOption)) {
        const QString text = parser.value(formatOption);
        if (text == QLatin1String("table"))
            options.format = Format::Table;
        else if (text == QLatin1String("csv"))
            options.format = Format::Csv;
        else if (text == QLatin1String("json"))
            options.format = Format::Json;
        else
            return "--format wants table, csv or json, not '" + bytes(text) + "'";
    }
    if (parser.isSet(plot)) {
        if (parser.value(plot).isEmpty())
            return "--plot wants a file name";
        options.plot.emplace(bytes(parser.value(plot)));
    }
    return std::nullopt;
}

// Every job asked for, and its report written: returns the exit status.
int reportFigures(int argc, char **argv)
{
    Options options;
    if (const auto complaint = parse(argc, argv, options))
        return usageError(*complaint);
    if (options.help || options.version) {
        if (options.help)
            std::cout << helpText();
        else // as Qt's own version option words it
            std::cout << Program << ' ' << bytes(QCoreApplication::applicationVersion()) << '\n';
        std::cout.flush();
        return std::cout ? Ok : failure("cannot write the output");
    }

    // A picture that cannot be written fails at once, before the long work.
    if (options.plot) {
        if (const QString reason = options.plot->check(); !reason.isEmpty())
            return failure("cannot write the picture to '" + options.plot->name() + "': " + reason.toStdString());
    }

    // Each job draws from its own stream of the seeded counter, numbered by what the job is
    // (the spins of each bet, the games of each way to bet, the audit), so a job's figures
    // repeat whatever else is asked. A seed spans eight streams.
    constexpr std::uint64_t FirstStrategyStream = 2, AuditStream = FirstStrategyStream + Strategies.size();
    constexpr std::uint64_t StreamsPerSeed = 8;
    static_assert(AuditStream < StreamsPerSeed);
    const auto sources = [&](std::uint64_t stream) {
        return options.seed ? seededSources(*options.seed * StreamsPerSeed + stream) : clockSources();
    };
    const std::array<game::Bet, 2> bets{game::Bet::Mini, game::Bet::Maxi};

    Report report;
    report.version = bytes(QCoreApplication::applicationVersion());
    report.seed = options.seed;
    report.parSheet = !options.spins && !options.sessions && !options.audit;
    for (game::Bet bet : bets)
        report.par.push_back(exactPar(bet));
    for (std::size_t s = 0; (report.parSheet || options.sessions) && s < Strategies.size(); ++s)
        report.exactSessions.push_back(exactSessions(Strategies[s].strategy, report.par));

    // Each simulation shows its progress while it runs.
    const auto simulate = [&](const std::string &what, const auto &play) {
        ProgressBar bar(what);
        RunOptions how;
        how.progress = [&](double done) { bar.show(done); };
        return play(how);
    };
    for (std::size_t b = 0; options.spins && b < bets.size(); ++b) {
        report.spins.push_back(simulate(std::string("simulating ") + betName(bets[b]), [&](const RunOptions &how) {
            return simulateSpins(bets[b], *options.spins, sources(b), how);
        }));
    }
    for (std::size_t s = 0; options.sessions && s < Strategies.size(); ++s) {
        report.sessions.push_back(simulate(std::string("playing ") + Strategies[s].name, [&](const RunOptions &how) {
            return playSessions(Strategies[s].strategy, *options.sessions, sources(FirstStrategyStream + s), how);
        }));
    }
    if (options.audit) {
        report.audit = simulate("auditing", [&](const RunOptions &how) {
            return auditGenerator(sources(AuditStream), *options.audit, how);
        });
    }

    // The picture is drawn before anything is written, and put in place only after the
    // report went out whole.
    QByteArray picture;
    if (options.plot) {
        // This tool never shows a window: it draws offscreen whatever the environment says.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own remarks about the environment (a missing runtime directory and the
        // like) are not the user's business; a picture that fails is reported below.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s: %s\n", Program, qPrintable(message));
        });
        int appArgc = 1;
        QGuiApplication app(appArgc, argv);
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        if (!drawPlot(report).save(&buffer, "PNG"))
            return failure("cannot draw the picture");
    }

    switch (options.format) {
    case Format::Table: writeTable(std::cout, report); break;
    case Format::Csv: writeCsv(std::cout, report); break;
    case Format::Json: writeJson(std::cout, report); break;
    }
    std::cout.flush();
    if (!std::cout)
        return failure("cannot write the output");

    if (options.plot) {
        if (const QString reason = options.plot->write(picture); !reason.isEmpty())
            return failure("cannot write the picture to '" + options.plot->name() + "': " + reason.toStdString());
    }
    return report.audit && !auditVerdict(*report.audit).pass ? AuditFails : Ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(Program));
    QCoreApplication::setApplicationVersion(QStringLiteral(HA_VERSION));
    // A thread that cannot be started, memory that runs out: one line, not an abort.
    try {
        return reportFigures(argc, argv);
    } catch (const std::system_error &error) {
        return failure(std::string("cannot run: ") + error.what());
    } catch (const std::exception &error) {
        return failure(error.what());
    }
}
