// The PAR tool: its exact figures against a plain count of every grid, its simulation of
// the real rules against those figures, and its command line.

#include "generatoraudit.h"
#include "parsheet.h"
#include "simulation.h"

#include "winlines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

// The kinds of file a picture may be written to (links, FIFOs, devices) are tried where
// they are the system's own.
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace analysis;
using namespace game;

Q_DECLARE_METATYPE(game::Bet)

namespace {

constexpr int GridCells = 9; // cells 4..12
constexpr int MaxWin = 5 * 300;

// What counting all 6^9 grids one by one finds for one bet.
struct Count
{
    std::vector<std::int64_t> grids = std::vector<std::int64_t>(MaxWin + 1); // by win
    std::array<std::int64_t, WinLines.size() + 1> linesWon{};
    std::array<std::int64_t, SymbolCount> lineWins{};
    std::array<std::int64_t, SymbolCount> spins{};
    std::int64_t winSum = 0;
    std::int64_t winSquares = 0;
};

// Straight enumeration: an odometer over the nine visible cells, every line judged on
// every grid. Shares nothing with the tool's counting but the game's tables. Each grid
// files its outcome, the symbol each line shows three of (or none), in a histogram,
// which is then read for both bets: the loop over ten million grids stays small enough
// for a few seconds under the sanitizers.
const std::array<Count, 2> &bruteForce()
{
    static const std::array<Count, 2> counts = [] {
        constexpr int Lines = static_cast<int>(WinLines.size());
        constexpr int Outcomes = 7 * 7 * 7 * 7 * 7; // per line: 0 no win, else the symbol
        static_assert(Lines == 5);
        int cells[Lines][3];
        for (int l = 0; l < Lines; ++l)
            for (int i = 0; i < 3; ++i)
                cells[l][i] = WinLines[static_cast<std::size_t>(l)].cells[static_cast<std::size_t>(i)];

        std::vector<std::int64_t> histogram(Outcomes);
        std::int64_t *seen = histogram.data();
        int g[Cells + 1] = {};
        for (int cell = Reels + 1; cell <= Cells; ++cell)
            g[cell] = 1;
        for (bool more = true; more;) {
            int outcome = 0;
            for (int l = Lines - 1; l >= 0; --l) {
                const int s = g[cells[l][0]];
                outcome = outcome * 7 + (s == g[cells[l][1]] && s == g[cells[l][2]] ? s : 0);
            }
            ++seen[outcome];
            more = false;
            for (int cell = Reels + 1; cell <= Cells && !more; ++cell) {
                more = g[cell] < SymbolCount;
                g[cell] = more ? g[cell] + 1 : 1;
            }
        }

        std::array<Count, 2> out;
        for (int outcome = 0; outcome < Outcomes; ++outcome) {
            const std::int64_t n = histogram[static_cast<std::size_t>(outcome)];
            if (n == 0)
                continue;
            for (std::size_t b = 0; b < out.size(); ++b) {
                const Bet bet = b == 0 ? Bet::Mini : Bet::Maxi;
                Count &c = out[b];
                int win = 0, lines = 0;
                std::array<bool, SymbolCount> shown{};
                int rest = outcome;
                for (const WinLineInfo &line : WinLines) {
                    const int s = rest % 7;
                    rest /= 7;
                    if (s == 0 || !plays(bet, line))
                        continue;
                    win += paytableRow(s).payout;
                    ++lines;
                    c.lineWins[static_cast<std::size_t>(s - 1)] += n;
                    shown[static_cast<std::size_t>(s - 1)] = true;
                }
                c.grids[static_cast<std::size_t>(win)] += n;
                c.linesWon[static_cast<std::size_t>(lines)] += n;
                for (std::size_t s = 0; s < shown.size(); ++s)
                    c.spins[s] += shown[s] ? n : 0;
                c.winSum += win * n;
                c.winSquares += std::int64_t{win} * win * n;
            }
        }
        return out;
    }();
    return counts;
}

std::int64_t allGrids()
{
    std::int64_t n = 1;
    for (int i = 0; i < GridCells; ++i)
        n *= SymbolCount;
    return n;
}

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// What the tool wrote, as text: on Windows its lines end in CR LF, as text there does.
QString text(const QByteArray &written)
{
    return QString::fromUtf8(written).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Run runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PAR_TOOL), arguments);
    if (!process.waitForFinished(120'000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// Whether every exact figure lies inside its simulated interval; names the first one that
// does not.
bool everyExactInside(const std::vector<Check> &checks)
{
    for (const Check &c : checks) {
        if (!c.inside()) {
            qWarning("%s: exact %g outside [%g, %g]", c.label.c_str(), c.exact, c.interval.low, c.interval.high);
            return false;
        }
    }
    return true;
}

// The fields of one CSV record: a field in double quotes may hold commas and doubled quotes.
QStringList csvFields(const QString &line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.last() += line[++i];
        else if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            fields.append(QString());
        else
            fields.last() += line[i];
    }
    return fields;
}

} // namespace

class TestParSheet : public QObject
{
    Q_OBJECT

private slots:
    void exactMatchesEveryGrid_data();
    void exactMatchesEveryGrid();
    void oneInRounds_data();
    void oneInRounds();
    void simulationAgreesWithExact_data();
    void simulationAgreesWithExact();
    void sessionChainAgreesWithPlay_data();
    void sessionChainAgreesWithPlay();
    void seededRunsIgnoreThreads();
    void badArguments_data();
    void badArguments();
    void machineFormats_data();
    void machineFormats();
    void csvCarriesEveryJsonField_data();
    void csvCarriesEveryJsonField();
    void jobsRepeatWhateverElseIsAsked_data();
    void jobsRepeatWhateverElseIsAsked();
    void jsonNamesVersionAndPaytable();
    void auditInEveryFormat();
    void version();
    void largestSeed();
    void writeErrorsFail_data();
    void writeErrorsFail();
    void plotIsWritten_data();
    void plotIsWritten();
    void plotKeepsOldPictureUntilDone();
#ifdef Q_OS_UNIX
    void plotTargets_data();
    void plotTargets();
#endif
};

void TestParSheet::exactMatchesEveryGrid_data()
{
    QTest::addColumn<Bet>("bet");
    QTest::addColumn<qint64>("rtpNum"); // known by linearity: lines × 580/216 / stake
    QTest::addColumn<qint64>("rtpDen");
    QTest::newRow("MINI") << Bet::Mini << qint64(29) << qint64(54);
    QTest::newRow("MAXI") << Bet::Maxi << qint64(145) << qint64(216);
}

void TestParSheet::exactMatchesEveryGrid()
{
    QFETCH(Bet, bet);
    QFETCH(qint64, rtpNum);
    QFETCH(qint64, rtpDen);
    const Count &brute = bruteForce()[bet == Bet::Mini ? 0 : 1];
    const ExactPar par = exactPar(bet);

    // The tool counts over the cells its lines cover; each of its grids stands for this
    // many of the nine-cell grids.
    const std::int64_t N = allGrids();
    QCOMPARE(N % par.cycle, 0);
    const std::int64_t scale = N / par.cycle;

    for (int win = 0; win <= MaxWin; ++win) {
        const auto found = par.wins.find(win);
        const std::int64_t grids = found == par.wins.end() ? 0 : found->second * scale;
        QVERIFY2(grids == brute.grids[static_cast<std::size_t>(win)], qPrintable(QStringLiteral("win %1").arg(win)));
    }
    for (std::size_t k = 0; k < brute.linesWon.size(); ++k) {
        const std::int64_t grids = k < par.linesWon.size() ? par.linesWon[k] * scale : 0;
        QVERIFY2(grids == brute.linesWon[k], qPrintable(QStringLiteral("%1 winning lines").arg(k)));
    }
    for (std::size_t s = 0; s < par.combinations.size(); ++s) {
        QCOMPARE(par.combinations[s].lineWins * scale, brute.lineWins[s]);
        QCOMPARE(par.combinations[s].spins * scale, brute.spins[s]);
    }

    const Fraction mean(brute.winSum, N);
    QCOMPARE(par.returnToPlayer(), Fraction(rtpNum, rtpDen));
    QCOMPARE(par.returnToPlayer(), mean / Fraction(stake(bet)));
    QCOMPARE(par.hold(), Fraction(1) - Fraction(rtpNum, rtpDen));
    // What a spin costs in the long run: 5 × 25/54 Kč for MINI, 20 × 71/216 Kč for MAXI.
    QCOMPARE(par.expectedLoss(), Fraction(stake(bet)) - mean);
    QCOMPARE(par.expectedLoss(), Fraction(stake(bet)) * (Fraction(1) - Fraction(rtpNum, rtpDen)));
    QCOMPARE(par.hitFrequency(), Fraction(N - brute.grids[0], N));
    QCOMPARE(par.variance(), Fraction(brute.winSquares, N) - mean * mean);
    QCOMPARE(par.largestWin(), bet == Bet::Mini ? 300 : MaxWin);
    QCOMPARE(par.largestWinGrids() * scale, brute.grids[static_cast<std::size_t>(par.largestWin())]);
}

// "1 in N" of a chance is rounded, also where the chance's numerator is above 1.
void TestParSheet::oneInRounds_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("n");
    QTest::newRow("1/7") << qint64(1) << qint64(7) << qint64(7);
    QTest::newRow("2/15: 7.5, a half up") << qint64(2) << qint64(15) << qint64(8);
    QTest::newRow("3/20: 6.67 up") << qint64(3) << qint64(20) << qint64(7);
    QTest::newRow("4/17: 4.25 down") << qint64(4) << qint64(17) << qint64(4);
    QTest::newRow("MAXI's largest win, 1/10077696") << qint64(1) << qint64(10077696) << qint64(10077696);
}

void TestParSheet::oneInRounds()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, n);
    QCOMPARE(oneIn(Fraction(numerator, denominator)), n);
}

void TestParSheet::simulationAgreesWithExact_data()
{
    QTest::addColumn<Bet>("bet");
    QTest::newRow("MINI") << Bet::Mini;
    QTest::newRow("MAXI") << Bet::Maxi;
}

void TestParSheet::simulationAgreesWithExact()
{
    // A fixed seed makes the run the same every time, on any number of cores.
    QFETCH(Bet, bet);
    constexpr std::int64_t Spins = 2 * ChunkItems;
    const SpinTally tally = simulateSpins(bet, Spins, seededSources(bet == Bet::Mini ? 11 : 12));
    QCOMPARE(tally.spins, Spins);
    std::int64_t counted = 0;
    for (const auto &[win, n] : tally.wins)
        counted += n;
    QCOMPARE(counted, Spins);

    const std::vector<Check> figures = checks(exactPar(bet), tally, 0.99);
    QCOMPARE(figures.size(), std::size_t(bet == Bet::Mini ? 9 : 14));
    QVERIFY(everyExactInside(figures));
}

void TestParSheet::sessionChainAgreesWithPlay_data()
{
    QTest::addColumn<int>("strategy");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("always MINI") << 0 << quint64(21);
    QTest::newRow("MAXI whenever enabled") << 1 << quint64(22);
    QTest::newRow("MAXI from 20 Kč, else MINI") << 2 << quint64(23);
}

// The chain's figures against games played through the real rules (a fixed seed makes
// the run the same every time), and, where one exists, against a closed form.
void TestParSheet::sessionChainAgreesWithPlay()
{
    QFETCH(int, strategy);
    QFETCH(quint64, seed);
    const Strategy played = Strategies[static_cast<std::size_t>(strategy)].strategy;
    const ExactSessions exact = exactSessions(played, {exactPar(Bet::Mini), exactPar(Bet::Maxi)});
    QVERIFY(exact.truncation() < 1e-11);
    if (played == Strategy::AlwaysMini) {
        // MINI always ends a game at exactly 0 Kč, so by Wald's identity the mean is the
        // starting credit over the mean loss per spin: 250 / (5 × 25/54) = 108.
        QVERIFY2(std::fabs(exact.mean - 108) < 1e-9, qPrintable(QString::number(exact.mean, 'g', 17)));
    }
    const SessionTally tally = playSessions(played, 600, seededSources(seed));
    QCOMPARE(tally.games, 600);
    QVERIFY(everyExactInside(checks(exact, tally, 0.99)));
}

// A seeded run of each job finds the same figures however many threads share its chunks.
void TestParSheet::seededRunsIgnoreThreads()
{
    const auto run = [](int threads) {
        RunOptions options;
        options.threads = threads;
        const SpinTally spins = simulateSpins(Bet::Maxi, 5 * ChunkItems + 7, seededSources(31), options);
        const SessionTally games = playSessions(Strategy::MaxiWhenEnabled, 3 * GamesPerChunk + 7, seededSources(32), options);
        std::vector<double> audit;
        for (const Row &r : auditRows(auditGenerator(seededSources(33), 3 * ChunkItems + 5, options)))
            audit.push_back(*r.simulated);
        return std::tuple(spins.spins, spins.wins, spins.linesWon, spins.symbolSpins, games.games, games.gamesBySpins,
                          games.reachedGoal, audit);
    };
    QVERIFY(run(1) == run(3));
}

void TestParSheet::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("names"); // what the one line must point at

    QTest::newRow("negative count") << QStringList{"--spins", "-5"} << 2 << "'-5'";
    QTest::newRow("count that is not a number") << QStringList{"--sessions=many"} << 2 << "'many'";
    QTest::newRow("zero spins") << QStringList{"--spins", "0"} << 2 << "--spins";
    QTest::newRow("count too large") << QStringList{"--sessions", "1e30"} << 2 << "'1e30'";
    QTest::newRow("count without a value") << QStringList{"--spins"} << 2 << "--spins";
    QTest::newRow("unknown option") << QStringList{"--turbo"} << 2 << "unknown option 'turbo' (see --help)";
    QTest::newRow("unknown format") << QStringList{"--format", "xml"} << 2 << "'xml'";
    QTest::newRow("stray argument") << QStringList{"1000"} << 2 << "'1000'";
    QTest::newRow("seed that is not a number")
        << QStringList{"--seed", "x"} << 2 << "--seed wants a whole number from 0 to 1,000,000,000,000,000,000, not 'x'";
    QTest::newRow("seed that overflows while read") << QStringList{"--seed", "10e18"} << 2 << "'10e18'";
    QTest::newRow("seed beyond 64 bits") << QStringList{"--seed=99999999999999999999"} << 2 << "'99999999999999999999'";
    QTest::newRow("audit of too few spins") << QStringList{"--audit", "999"} << 2 << "'999'";
    QTest::newRow("picture that cannot be written") << QStringList{"--plot", "/nonexistent/dir/par.png"} << 1
                                                  << "/nonexistent/dir/par.png";
    QTest::newRow("picture named as a folder") << QStringList{"--spins", "1", "--plot", "/tmp"} << 1 << "'/tmp'";
}

void TestParSheet::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, names);
    const Run run = runTool(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QVERIFY2(run.err.startsWith("hraci-automat-par: ") && run.err.count('\n') == 1 && run.err.endsWith('\n'),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(names), qPrintable(run.err));
}

void TestParSheet::machineFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("csv") << "csv";
    QTest::newRow("json") << "json";
}

void TestParSheet::machineFormats()
{
    QFETCH(QString, format);
    const Run run = runTool({"--spins", "500", "--sessions", "10", "--seed", "1", "--format", format});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    if (format == "json") {
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(root.keys(), (QStringList{"session_figures", "sessions", "settings", "simulation"}));
        QCOMPARE(root["simulation"]["MAXI"]["spins"]["simulated"].toInt(), 500);
        QCOMPARE(root["sessions"].toObject().size(), 3);
    } else {
        const QStringList lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.first(), "job,group,figure,label,unit,fraction,exact,simulated,low,high,inside,p_value,verdict");
        for (const QString &line : lines)
            QVERIFY2(csvFields(line).size() == 13, qPrintable(line));
        QVERIFY(run.out.contains("\nsimulation,MAXI,rtp,"));
        QVERIFY(run.out.contains("\nsessions,maxi_from_20,reach_500,"));
    }
}

void TestParSheet::csvCarriesEveryJsonField_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("PAR sheet and session figures") << QStringList{};
    QTest::newRow("every job") << QStringList{"--spins", "300", "--sessions", "10", "--audit", "1e3", "--seed", "1"};
}

// CSV and JSON lay out the same rows: every field a figure has in JSON (its label and unit
// too) stands in the CSV column of the same name, with the same value, and no other.
void TestParSheet::csvCarriesEveryJsonField()
{
    QFETCH(QStringList, arguments);
    const Run csv = runTool(arguments + QStringList{"--format", "csv"});
    const Run json = runTool(arguments + QStringList{"--format", "json"});
    QVERIFY2(csv.status == 0 || csv.status == 3, qPrintable(csv.err));
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QStringList lines = csv.out.trimmed().split('\n');
    const QStringList columns = csvFields(lines.first());
    QCOMPARE(columns.mid(0, 3), (QStringList{"job", "group", "figure"}));
    qsizetype figures = 0;
    for (const QString &job : root.keys()) {
        for (const QJsonValue &group : root[job].toObject())
            figures += job == "settings" ? 0 : group.toObject().size();
    }
    QCOMPARE(lines.size() - 1, figures);
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = csvFields(line);
        QCOMPARE(fields.size(), columns.size());
        const QJsonObject figure = root[fields[0]][fields[1]][fields[2]].toObject();
        QVERIFY2(!figure.isEmpty(), qPrintable(line));
        for (const QString &key : figure.keys())
            QVERIFY2(columns.contains(key), qPrintable(key + " is not a column"));
        for (qsizetype c = 3; c < columns.size(); ++c) {
            const QJsonValue value = figure[columns[c]];
            const QString &field = fields[c];
            const bool same = value.isString() ? field == value.toString()
                : value.isBool()              ? field == (value.toBool() ? "yes" : "no")
                : value.isDouble()            ? !field.isEmpty() && field.toDouble() == value.toDouble()
                                              : field.isEmpty();
            QVERIFY2(same, qPrintable(columns[c] + " of " + line));
        }
    }
}

void TestParSheet::jobsRepeatWhateverElseIsAsked_data()
{
    QTest::addColumn<QStringList>("alone");
    QTest::addColumn<QStringList>("withOthers");
    QTest::addColumn<QString>("job");
    QTest::newRow("sessions") << QStringList{"--sessions", "200"} << QStringList{"--spins", "1000", "--sessions", "200"}
                              << "sessions";
    QTest::newRow("audit") << QStringList{"--audit", "1e3"}
                           << QStringList{"--sessions", "20", "--audit", "1e3", "--spins", "1000"} << "audit";
}

// Each job draws from its own stream of the seed, so its figures repeat whatever else the
// run is asked to do.
void TestParSheet::jobsRepeatWhateverElseIsAsked()
{
    QFETCH(QStringList, alone);
    QFETCH(QStringList, withOthers);
    QFETCH(QString, job);
    const QStringList seeded{"--seed", "7", "--format", "json"};
    const auto figures = [&](const QStringList &arguments) {
        const Run run = runTool(arguments + seeded);
        return QJsonDocument::fromJson(run.out.toUtf8()).object()[job].toObject();
    };
    const QJsonObject once = figures(alone);
    QVERIFY(!once.isEmpty());
    QCOMPARE(figures(withOthers), once);
}

// A saved JSON file says which tool made it and for which paytable.
void TestParSheet::jsonNamesVersionAndPaytable()
{
    const Run run = runTool({"--format", "json"});
    QCOMPARE(run.status, 0);
    const QJsonObject settings = QJsonDocument::fromJson(run.out.toUtf8()).object()["settings"].toObject();
    QCOMPARE(settings["version"].toString(), QStringLiteral(HA_VERSION));
    const QJsonObject paytable = settings["paytable"].toObject();
    QCOMPARE(paytable.size(), qsizetype(Paytable.size()));
    for (const PaytableRow &row : Paytable)
        QCOMPARE(paytable[QString::fromUtf8(row.stem.data(), qsizetype(row.stem.size()))].toInt(-1), row.payout);
}

// The audit's statistics reach CSV and JSON as rows, in the table's order and with its
// verdicts, and the exit status is the same whichever way the report is written.
void TestParSheet::auditInEveryFormat()
{
    const QStringList arguments{"--audit", "1e3", "--seed", "3"};
    const Run table = runTool(arguments);
    const Run csv = runTool(arguments + QStringList{"--format", "csv"});
    const Run json = runTool(arguments + QStringList{"--format", "json"});
    QVERIFY2(table.status == 0 || table.status == 3, qPrintable(table.err));
    QCOMPARE(csv.status, table.status);
    QCOMPARE(json.status, table.status);

    // Table: "  cell 4 (top row, reel 1) ... chi2 = ... p = 0.4412     PASS"
    struct Verdict
    {
        double p;
        bool pass;
    };
    std::vector<Verdict> shown;
    for (const QString &line : table.out.split('\n')) {
        if (!line.endsWith(" PASS") && !line.endsWith(" FAIL"))
            continue;
        const QStringList words = line.section(" p = ", 1).split(' ', Qt::SkipEmptyParts);
        shown.push_back({words.first().toDouble(), words.last() == "PASS"});
    }
    QCOMPARE(shown.size(), std::size_t{9 + 15 + 3});

    std::vector<Verdict> rows; // job,group,figure,label,unit,fraction,exact,simulated,low,high,inside,p_value,verdict
    for (const QString &line : csv.out.split('\n')) {
        const QStringList fields = csvFields(line);
        if (fields.size() == 13 && fields[0] == "audit" && fields[1] != "run") {
            QVERIFY2(fields[12] == "pass" || fields[12] == "fail", qPrintable(line));
            rows.push_back({fields[11].toDouble(), fields[12] == "pass"});
        }
    }
    QCOMPARE(rows.size(), shown.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].pass, shown[i].pass);
        QCOMPARE(rows[i].pass, rows[i].p >= 0.01);
        QVERIFY2(std::fabs(rows[i].p - shown[i].p) <= 1e-3 * shown[i].p, qPrintable(QString::number(i)));
    }

    const QJsonObject audit = QJsonDocument::fromJson(json.out.toUtf8()).object()["audit"].toObject();
    QCOMPARE(audit.keys(), (QStringList{"cells", "pairs", "run", "serial"}));
    QCOMPARE(audit["run"]["spins"]["simulated"].toInt(), 1000);
    QCOMPARE(audit["cells"].toObject().size(), 9);
    QCOMPARE(audit["pairs"]["top_line_reels_1_3"]["label"].toString(), "top line, reels 1 and 3");
    const QJsonObject serial = audit["serial"]["cell_8"].toObject();
    QCOMPARE(serial.keys(), (QStringList{"label", "p_value", "simulated", "verdict"}));
    QCOMPARE(serial["verdict"].toString(), serial["p_value"].toDouble() >= 0.01 ? "pass" : "fail");
}

// The version is the game's, in the form Qt's own version option gives it.
void TestParSheet::version()
{
    const Run run = runTool({"--version"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("hraci-automat-par " HA_VERSION "\n"));
    QVERIFY(run.err.isEmpty());
}

// The help allows every seed up to 1e18, and the run reports the seed it used exactly.
void TestParSheet::largestSeed()
{
    const Run run = runTool({"--spins", "1", "--seed", "1000000000000000000", "--format", "json"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains("\"seed\": 1000000000000000000,"));
}

// Output that cannot be written is a failure, whatever was asked.
void TestParSheet::writeErrorsFail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
    QTest::newRow("PAR sheet") << QStringList{"--format", "csv"};
    QTest::newRow("simulation") << QStringList{"--spins", "10", "--format", "json"};
}

void TestParSheet::writeErrorsFail()
{
    QFETCH(QStringList, arguments);
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(PAR_TOOL), arguments);
    QVERIFY(process.waitForFinished(120'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(text(process.readAllStandardError()), "hraci-automat-par: cannot write the output\n");
}

void TestParSheet::plotIsWritten_data()
{
    QTest::addColumn<QByteArray>("platform"); // whatever the environment names, the tool draws offscreen
    QTest::addColumn<bool>("sessions");       // a second picture: the spins until lost
    QTest::newRow("offscreen, with sessions") << QByteArray("offscreen") << true;
    QTest::newRow("a display server that is not there") << QByteArray("wayland") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("unknown") << QByteArray("nonsense") << false;
}

void TestParSheet::plotIsWritten()
{
    QFETCH(QByteArray, platform);
    QFETCH(bool, sessions);
    QTemporaryDir dir;
    const QString file = dir.filePath("par.png");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PAR_TOOL), {sessions ? "--sessions" : "--spins", "10", "--plot", file});
    QVERIFY(process.waitForFinished(120'000));
    const Run run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString(),
                  text(process.readAllStandardError())};
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err)); // not even Qt's remarks
    const QImage image(file);
    QVERIFY(!image.isNull());
    QCOMPARE(image.height() > image.width() / 2, sessions); // wins, and spins until lost
}

// A run that fails or is stopped leaves the picture that was there, and no file of its own.
void TestParSheet::plotKeepsOldPictureUntilDone()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("keep.png");
    const QByteArray old("an older picture");
    const auto writeOld = [&] {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(old) == old.size();
    };
    const auto unchanged = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.readAll() == old
            && QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{"keep.png"};
    };
    QVERIFY(writeOld());

    QProcess failing; // the report cannot be written
    failing.setStandardOutputFile(QStringLiteral("/dev/full"));
    failing.start(QStringLiteral(PAR_TOOL), {"--spins", "10", "--plot", file});
    QVERIFY(failing.waitForFinished(120'000));
    QCOMPARE(failing.exitCode(), 1);
    QVERIFY(unchanged());

    QProcess stopped; // stopped in the middle of a long run
    stopped.start(QStringLiteral(PAR_TOOL), {"--spins", "1e12", "--plot", file});
    QVERIFY(stopped.waitForStarted());
    QTest::qWait(300);
    stopped.kill();
    QVERIFY(stopped.waitForFinished(10'000));
    QCOMPARE(stopped.exitStatus(), QProcess::CrashExit);
    QVERIFY(unchanged());
}

#ifdef Q_OS_UNIX
void TestParSheet::plotTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // after "cannot write the picture to '<name>': "
    QTest::newRow("regular file: replaced, its mode kept") << "regular" << 0 << "";
    QTest::newRow("missing: created") << "missing" << 0 << "";
    QTest::newRow("symbolic link: its target written, the link kept") << "symlink" << 0 << "";
    QTest::newRow("FIFO: written into, not replaced") << "fifo" << 0 << "";
    QTest::newRow("/dev/null: stays a device") << "/dev/null" << 0 << "";
    QTest::newRow("/dev/full: the write fails") << "/dev/full" << 1 << "No space left on device";
}

// Only a regular file is replaced by renaming a new one over it; whatever else is there
// is written as it is, and stays what it was.
void TestParSheet::plotTargets()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString picture = dir.filePath("par.png"), other = dir.filePath("other.png");
    const auto writeOld = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("an older picture") > 0;
    };
    const auto isPicture = [](const QString &file) { return !QImage(file).isNull(); };
    const auto statOf = [](const QString &file, bool link = false) {
        struct stat s{};
        const QByteArray name = QFile::encodeName(file);
        if ((link ? ::lstat(name.constData(), &s) : ::stat(name.constData(), &s)) != 0)
            s = {};
        return s;
    };
    QString name = picture;
    int reader = -1;
    if (kind == "regular") {
        QVERIFY(writeOld(picture));
        QVERIFY(::chmod(QFile::encodeName(picture).constData(), 0604) == 0);
    } else if (kind == "symlink") {
        QVERIFY(writeOld(other));
        QVERIFY(QFile::link("other.png", picture));
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(picture).constData(), 0600) == 0);
        reader = ::open(QFile::encodeName(picture).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    } else if (kind.startsWith("/dev/")) {
        name = kind;
    }

    QProcess process;
    process.start(QStringLiteral(PAR_TOOL), {"--spins", "1", "--plot", name});
    QByteArray received; // what a reader of the FIFO gets, read while the tool writes
    const auto drain = [&] {
        char buffer[65536];
        for (ssize_t n; reader >= 0 && (n = ::read(reader, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
    };
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(20) && clock.elapsed() < 120'000)
        drain();
    drain();
    if (reader >= 0)
        ::close(reader);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QString err = text(process.readAllStandardError());
    QVERIFY2(error.isEmpty() ? err.isEmpty() : err == "hraci-automat-par: cannot write the picture to '" + name + "': " + error + "\n",
             qPrintable(err));
    if (kind.startsWith("/dev/")) {
        QVERIFY(S_ISCHR(statOf(kind, true).st_mode));
        return;
    }
    if (kind == "regular") {
        QVERIFY(isPicture(picture));
        QCOMPARE(statOf(picture).st_mode & 0777, 0604u);
    } else if (kind == "missing") {
        QVERIFY(isPicture(picture));
    } else if (kind == "symlink") {
        QVERIFY(S_ISLNK(statOf(picture, true).st_mode));
        QVERIFY(isPicture(other));
    } else if (kind == "fifo") {
        QVERIFY(S_ISFIFO(statOf(picture, true).st_mode));
        QVERIFY(!QImage::fromData(received, "PNG").isNull());
    }
    // Nothing of the tool's own is left beside the picture.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    QVERIFY2(left.size() == (kind == "symlink" ? 2 : 1), qPrintable(left.join(' ')));
}
#endif

QTEST_GUILESS_MAIN(TestParSheet)
#include "tst_parsheet.moc"
