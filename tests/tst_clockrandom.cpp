// The production random source: draws stay in range, and a reseed never replays a
// sequence, even when the clock reads the same twice.

#include "clockrandom.h"

#include <QTest>

#include <set>
#include <vector>

class TestClockRandom : public QObject
{
    Q_OBJECT

private slots:
    void drawsStayInRange_data();
    void drawsStayInRange();
    void reseedNeverReplays();
};

void TestClockRandom::drawsStayInRange_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("6, a reel") << 6;
    QTest::newRow("7") << 7;
    QTest::newRow("2^31 - 1") << 2147483647;
}

void TestClockRandom::drawsStayInRange()
{
    QFETCH(int, bound);
    game::ClockRandom random;
    random.Randomize();
    std::set<int> seen;
    for (int i = 0; i < 6000; ++i) {
        const int x = random.Random(bound);
        QVERIFY2(x >= 0 && x < bound, qPrintable(QString::number(x)));
        seen.insert(x);
    }
    // Small bounds hit every value; the chance of missing one in 6000 draws is nil.
    if (bound <= 7)
        QCOMPARE(int(seen.size()), bound);
}

void TestClockRandom::reseedNeverReplays()
{
    const auto draws = [](game::ClockRandom &random) {
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(random.next());
        return out;
    };
    game::ClockRandom random;
    random.stir(42);
    const auto first = draws(random);
    random.stir(42); // the same clock reading again
    QVERIFY(draws(random) != first);

    // Two fresh sources given the same reading agree: the reading is folded in, not random.
    game::ClockRandom a, b;
    a.stir(7);
    b.stir(7);
    QVERIFY(draws(a) == draws(b));
}

QTEST_APPLESS_MAIN(TestClockRandom)
#include "tst_clockrandom.moc"
