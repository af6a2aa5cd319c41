// The generator audit in a form fast enough for every test run: its p-values are right,
// the production source passes, and sources broken the ways generators break (a reseed
// that replays, a biased draw, a reel that stands still, reels that copy each other) fail.
//
// The bar is set so that a sound generator fails less than once in a million runs: each
// of the audit's statistics fails below 1e-8 divided by their number, a hundredfold below
// the Bonferroni bound for one in a million, leaving room for the approximations behind
// the p-values in the far tail. The broken sources miss that bar by hundreds of orders
// of magnitude.

#include "clockrandom.h"
#include "generatoraudit.h"
#include "scriptedrandom.h"
#include "stats.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

using namespace analysis;

Q_DECLARE_METATYPE(analysis::SourceFactory)
Q_DECLARE_METATYPE(analysis::AuditFamily)

namespace {

constexpr std::int64_t SoundSpins = 3 * ChunkItems;
constexpr std::int64_t BrokenSpins = 1024;

double failureBar(const AuditResult &result)
{
    return 1e-8 / static_cast<double>(result.statistics.size());
}

double smallestP(const AuditResult &result, std::optional<AuditFamily> family = {})
{
    double smallest = 1;
    for (const AuditStatistic &s : result.statistics) {
        if (!family || s.family == *family)
            smallest = std::min(smallest, s.pValue);
    }
    return smallest;
}

// The production generator, started from a fixed reading; the fixtures reseed it from a
// counter instead of the clock, so that each of them is the same every run.
game::ClockRandom seeded(std::int64_t chunk)
{
    game::ClockRandom random;
    random.stir(static_cast<std::uint64_t>(chunk) + 1);
    return random;
}

// A reseed that puts the generator back where it started, as a coarse clock that reads
// the same all spin long would if the reading replaced the state.
class ReplayingSource final : public game::RandomSource
{
public:
    void Randomize() override { m_random = seeded(0); }
    int Random(int bound) override { return m_random.Random(bound); }

private:
    game::ClockRandom m_random = seeded(0);
};

// A draw reduced by modulo from too few bits: of six symbols, two come twice as often.
class ModuloBiasedSource final : public game::RandomSource
{
public:
    explicit ModuloBiasedSource(std::int64_t chunk) : m_random(seeded(chunk)) {}
    void Randomize() override { m_random.stir(++m_reading); }
    int Random(int bound) override { return static_cast<int>((m_random.next() & 7) % static_cast<unsigned>(bound)); }

private:
    game::ClockRandom m_random;
    std::uint64_t m_reading = 0;
};

// Knows which reel each draw of a spin goes to and in which visible cell it will stop,
// so a fault can be planted in one reel.
class ReelAwareSource : public game::RandomSource
{
public:
    explicit ReelAwareSource(std::int64_t chunk) : m_random(seeded(chunk)) {}
    void Randomize() override { m_random.stir(++m_reading); }
    int Random(int bound) override
    {
        if (m_newGameDraws > 0) {
            --m_newGameDraws;
            return m_random.Random(bound);
        }
        if (m_at == m_order.size()) {
            m_at = 0;
            ++m_spin;
        }
        const int value = draw(m_at, m_order[m_at], m_remaining[m_at]);
        ++m_at;
        return value;
    }

protected:
    // The draw at `index` of spin m_spin, for `reel`; `fromEnd` counts the reel's draws
    // still to come in the spin: 1, 2, 3 stop in the top, middle and bottom row, 0 stays hidden.
    virtual int draw(std::size_t index, int reel, int fromEnd) = 0;
    int fresh() { return m_random.Random(game::SymbolCount); }

    std::int64_t m_spin = 0;
    std::vector<int> m_order = testing::spinDrawOrder();
    std::vector<int> m_remaining = remainingAfter(m_order);

private:
    static std::vector<int> remainingAfter(const std::vector<int> &order)
    {
        std::vector<int> remaining(order.size());
        std::array<int, game::Reels + 1> later{};
        for (std::size_t i = order.size(); i-- > 0;)
            remaining[i] = later[static_cast<std::size_t>(order[i])]++;
        return remaining;
    }

    game::ClockRandom m_random;
    std::uint64_t m_reading = 0;
    int m_newGameDraws = game::Cells;
    std::size_t m_at = 0;
};

// Reel 2 stands still every other spin: it shows what it showed the spin before.
class StickyReelSource final : public ReelAwareSource
{
public:
    using ReelAwareSource::ReelAwareSource;

protected:
    int draw(std::size_t index, int reel, int) override
    {
        if (reel == 2 && m_spin % 2 == 1)
            return m_last[index];
        return m_last[index] = fresh();
    }

private:
    std::vector<int> m_last = std::vector<int>(m_order.size());
};

// One spin in four, reel 3 stops on the symbols reel 1 stopped on in the same rows.
class CoupledReelsSource final : public ReelAwareSource
{
public:
    using ReelAwareSource::ReelAwareSource;

protected:
    int draw(std::size_t, int reel, int fromEnd) override
    {
        const int value = fresh();
        if (reel == 1)
            m_reel1[static_cast<std::size_t>(std::min(fromEnd, 4))] = value;
        if (reel == 3 && m_spin % 4 == 0 && fromEnd >= 1 && fromEnd <= 3)
            return m_reel1[static_cast<std::size_t>(fromEnd)];
        return value;
    }

private:
    std::array<int, 5> m_reel1{};
};

template<typename Source>
SourceFactory sourcesOf()
{
    return [](std::int64_t chunk) -> std::unique_ptr<game::RandomSource> {
        if constexpr (std::is_default_constructible_v<Source>)
            return std::make_unique<Source>();
        else
            return std::make_unique<Source>(chunk);
    };
}

} // namespace

class TestGenerator : public QObject
{
    Q_OBJECT

private slots:
    void chiSquarePValues_data();
    void chiSquarePValues();
    void twoSidedNormal();
    void productionSourcePasses();
    void brokenSourceFails_data();
    void brokenSourceFails();
};

// For an even number of degrees of freedom the chi-square tail has a closed form,
// e^(-x/2) times the first df/2 terms of the series of e^(x/2); for odd ones, printed
// tables. The audit's verdicts are only as good as these p-values, far tail included.
void TestGenerator::chiSquarePValues_data()
{
    const auto evenTail = [](int df, double x) {
        double term = 1, sum = 0;
        for (int k = 0; k < df / 2; ++k) {
            sum += term;
            term *= x / 2 / (k + 1);
        }
        return std::exp(-x / 2) * sum;
    };
    QTest::addColumn<double>("df");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance"); // relative
    QTest::newRow("2 df, middle") << 2.0 << 3.0 << evenTail(2, 3) << 1e-12;
    QTest::newRow("10 df, near 1") << 10.0 << 0.5 << evenTail(10, 0.5) << 1e-12;
    QTest::newRow("36 df, near 0.05") << 36.0 << 50.0 << evenTail(36, 50) << 1e-12;
    QTest::newRow("36 df, far tail") << 36.0 << 300.0 << evenTail(36, 300) << 1e-10;
    QTest::newRow("5 df at 99 % (table)") << 5.0 << 15.0863 << 0.01 << 1e-4;
    QTest::newRow("35 df at 99 % (table)") << 35.0 << 57.3421 << 0.01 << 1e-4;
    QTest::newRow("35 df at 95 % (table)") << 35.0 << 49.8018 << 0.05 << 1e-4;
}

void TestGenerator::chiSquarePValues()
{
    QFETCH(double, df);
    QFETCH(double, x);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    const double p = chiSquareUpper(x, df);
    QVERIFY2(std::fabs(p - expected) <= tolerance * expected, qPrintable(QString::number(p, 'g', 17)));
}

// The intervals and the serial statistic stand on these two: a two-sided z and its tail.
void TestGenerator::twoSidedNormal()
{
    QVERIFY(std::fabs(twoSidedZ(0.99) - 2.5758293035489) < 1e-12);
    QVERIFY(std::fabs(twoSidedZ(0.90) - 1.6448536269515) < 1e-12);
    for (double confidence : {0.5, 0.99, 1 - 1e-9})
        QVERIFY(std::fabs(normalTwoSided(-twoSidedZ(confidence)) - (1 - confidence)) <= 1e-9 * (1 - confidence));
}

void TestGenerator::productionSourcePasses()
{
    const AuditResult result = auditGenerator(clockSources(), SoundSpins);
    // Every spin reseeds at each of its shift ticks; the audit must see them all.
    QCOMPARE(result.reseeds, SoundSpins * 84);
    QCOMPARE(result.draws, SoundSpins * (49 + 66 + 83));
    QCOMPARE(int(result.statistics.size()), 9 + 15 + 3);
    for (const AuditStatistic &s : result.statistics)
        QVERIFY2(s.pValue >= failureBar(result), qPrintable(QString::fromStdString(s.name) + ": p = " + QString::number(s.pValue)));
}

void TestGenerator::brokenSourceFails_data()
{
    QTest::addColumn<SourceFactory>("sources");
    QTest::addColumn<AuditFamily>("caughtBy");
    QTest::newRow("a reseed replays the same sequence") << sourcesOf<ReplayingSource>() << AuditFamily::Cells;
    QTest::newRow("modulo bias (next() & 7) % 6") << sourcesOf<ModuloBiasedSource>() << AuditFamily::Cells;
    QTest::newRow("reel 2 stands still every other spin") << sourcesOf<StickyReelSource>() << AuditFamily::Serial;
    QTest::newRow("reel 3 copies reel 1 one spin in four") << sourcesOf<CoupledReelsSource>() << AuditFamily::Pairs;
}

void TestGenerator::brokenSourceFails()
{
    QFETCH(SourceFactory, sources);
    QFETCH(AuditFamily, caughtBy);
    const AuditResult result = auditGenerator(sources, BrokenSpins);
    const double p = smallestP(result, caughtBy);
    QVERIFY2(p < failureBar(result), qPrintable(QString(auditFamily(caughtBy).key) + ": smallest p = " + QString::number(p)));
}

QTEST_APPLESS_MAIN(TestGenerator)
#include "tst_generator.moc"
