// The rules of a spin, tick by tick, with every symbol scripted: the reels' motion and
// draws, the stake, the judging of the lines and the blink, the end of a spin with the
// game-over question, and the count-up of a win.

#include "invariants.h"
#include "scriptedrandom.h"
#include "slotmachine.h"

#include <QTest>

#include <algorithm>

using namespace game;
using testing::ScriptedRandom;
using testing::NoWin;
using testing::Visible;

// Drives a SlotMachine by direct calls, with no window, timer or event loop, and reads what it did
// from its state. The Machine helper owns a scripted random source and the machine that draws from
// it, and its spin, settle and countUp run one stage each until that stage's running flag drops.
// They have to be called in that order, because each stage starts where the one before it ended.
// Tests with several cases take their rows from the slot of the same name ending in _data. The
// last test swaps the script for a seeded source and plays whole games against its own account of
// the money.
Q_DECLARE_METATYPE(game::Bet)
Q_DECLARE_METATYPE(game::Phase)
Q_DECLARE_METATYPE(testing::Visible)

namespace {

// Rows run from top to bottom and reels from left to right. Only the top row lines up: the falling
// diagonal reads 1, 5, 4 and the rising one 2, 5, 1. So MAXI wins exactly one line worth 10, and
// MINI, which plays the middle row alone, wins nothing.
constexpr Visible LemonsOnTop{{{1, 1, 1}, {4, 5, 6}, {2, 3, 4}}};

// A machine on a scripted source, started as the window starts it.
struct Machine
{
    // Has to stay declared before the machine: members are built in this order, and the machine is
    // constructed from this source.
    ScriptedRandom random;
    SlotMachine machine{random};

    // Starts a real new game, then changes only the credit and the bet in a copy of its state and
    // puts that back. MAXI therefore stays enabled even when the credit is too small for it, which
    // the cases that end below zero depend on.
    explicit Machine(int credit = StartingCredit, Bet bet = Bet::Mini)
    {
        machine.newGame();
        State s = machine.state();
        s.Credit = credit;
        s.checkedBet = bet;
        machine.restore(s);
    }
    const State &state() const { return machine.state(); }

    // The script has to be in place before the spin starts, as the reels draw while they turn. On
    // return the reels stand on `stop`, but no line has been judged yet.
    void spin(const Visible &stop)
    {
        random.scriptStop(stop);
        machine.startSpin();
        while (state().spinRunning)
            machine.spinTick();
    }
    // Call it once the reels have stopped, since settlement ticks during a spin change nothing. It
    // runs all ten evaluations, so the judging, the blink and the decision about the game-over
    // question are done when it returns.
    void settle()
    {
        while (state().settlementRunning)
            machine.settleTick();
    }
    // Pays the win one credit a tick. After a losing spin the flag is not set and the loop does
    // nothing.
    void countUp()
    {
        while (state().countUpRunning)
            machine.countUpTick();
    }
    // Cells and pictures are numbered differently: cells 1 to 3 are the hidden row above the box,
    // while pictures 1 to 3 stand in the top visible row, which is cells 4 to 6. Convert with
    // pictureOf and cellOfPicture, never by using one number for the other.
    int cell(int c) const { return state().cell(c); }
    ReelPicture picture(int image) const { return state().picture(image); }
};

} // namespace

class TestSlotMachine : public QObject
{
    Q_OBJECT

private slots:
    void newGameFillsEveryCell();
    void reelsShiftAndStop_data();
    void reelsShiftAndStop();
    void spinDrawsFreshSymbolsAndComesHome();
    void stakeIsTaken_data();
    void stakeIsTaken();
    void linesAreJudged_data();
    void linesAreJudged();
    void winningLinesBlinkAndEndPlain();
    void endOfSpin_data();
    void endOfSpin();
    void maxiWithdrawnOnlyByTheSpinThatTookIt();
    void questionAnswered_data();
    void questionAnswered();
    void countUpPaysTheWin_data();
    void countUpPaysTheWin();
    void disabledControlsAreIgnored();
    void wholeGamesKeepTheirInvariants();
};

void TestSlotMachine::newGameFillsEveryCell()
{
    ScriptedRandom random;
    random.push({1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1});
    SlotMachine machine(random);
    machine.newGame();
    const State &s = machine.state();
    QCOMPARE(random.reseeds, 1);
    QCOMPARE(s.Credit, 250);
    QCOMPARE(s.phase(), Phase::Ready);
    QCOMPARE(s.checkedBet, Bet::Mini);
    // Cells fill row by row, the hidden row first; each picture shows its cell, plain.
    for (int cell = 1; cell <= Cells; ++cell) {
        // Mirrors the pushed list: cells 1 to 6 hold 1 to 6, then cell 7 holds 13 - 7 = 6 and cell
        // 12 holds 13 - 12 = 1.
        const int expected = cell <= 6 ? cell : 13 - cell;
        QCOMPARE(s.cell(cell), expected);
        QCOMPARE(s.picture(pictureOf(cell)).entry, expected);
    }
    QCOMPARE(testing::invariantViolation(s), std::string());
}

// A shift takes three ticks, so the last moving tick is three times the number of shifts: 49 x 3 =
// 147, 66 x 3 = 198 and 83 x 3 = 249.
void TestSlotMachine::reelsShiftAndStop_data()
{
    QTest::addColumn<int>("reel");
    QTest::addColumn<int>("shifts");
    QTest::addColumn<int>("lastMovingTick");
    QTest::newRow("reel 1") << 1 << 49 << 147;
    QTest::newRow("reel 2") << 2 << 66 << 198;
    QTest::newRow("reel 3") << 3 << 83 << 249;
}

void TestSlotMachine::reelsShiftAndStop()
{
    QFETCH(int, reel);
    QFETCH(int, shifts);
    QFETCH(int, lastMovingTick);
    // Different neighbours matter here: if a reel drew the same symbol several times running, a
    // shift would leave the cells as they were and the count below would miss it.
    Machine m;
    // Each reel draws 1, 2, 3, ... in turn, so every shift changes its column.
    m.random.scriptSpin([](int, int k, int) { return 1 + k % SymbolCount; });
    m.machine.startSpin();
    // Read after startSpin, so that the difference at the end holds only the reseeds made by the
    // ticks.
    const int reseedsBefore = m.random.reseeds;

    // Returns a copy of the reel's four cells with the picture belonging to each, hidden row
    // included. Since a picture carries its top as well as its entry, comparing two copies shows a
    // move even when no symbol has changed.
    const auto column = [&] {
        std::array<std::pair<int, ReelPicture>, Rows> c;
        for (int row = 0; row < Rows; ++row)
            c[static_cast<std::size_t>(row)] = {m.cell(cellOf(row, reel)), m.picture(pictureOf(cellOf(row, reel)))};
        return c;
    };
    int counted = 0, lastChange = 0, ticks = 0;
    while (m.state().spinRunning) {
        const auto before = column();
        const std::array<int, Cells + 1> gridBefore = m.state().Grid;
        m.machine.spinTick();
        ++ticks;
        if (column() != before)
            lastChange = ticks;
        // What the reel says of this tick: each picture it showed now stands `moved` lower
        // showing the same, as far down as the box reaches (a view shifts it by as much);
        // and it says it has stopped from its last move on.
        const auto r = static_cast<std::size_t>(reel);
        const int moved = m.state().reelMoved[r];
        // On the last moving tick both hold: the reel reports a move and also that it has stopped.
        // For reel 1 that is tick 147; from 148 on it reports no move.
        QCOMPARE(moved > 0, ticks <= lastMovingTick);
        QCOMPARE(m.state().reelStopped[r], ticks >= lastMovingTick);
        const auto after = column();
        for (const auto &[symbol, was] : before) {
            const ReelPicture expected{was.top + moved, was.entry};
            // A picture pushed to or past the lower edge of the box has nothing left to show, so
            // it is not looked for.
            if (expected.top < 3 * CellSize) {
                // Searches the whole column because a shift sends the pictures back home and hands
                // each symbol to the picture below. What stays continuous is the image at a
                // position, not the picture that shows it.
                QVERIFY2(std::any_of(after.cbegin(), after.cend(), [&](const auto &now) { return now.second == expected; }),
                         qPrintable(QStringLiteral("tick %1: nothing shows entry %2 at %3").arg(ticks).arg(expected.entry).arg(expected.top)));
            }
        }
        // Taken from the copy made before the tick, as the live cell already holds the newly drawn
        // symbol after a shift.
        const int hidden = gridBefore[static_cast<std::size_t>(cellOf(0, reel))];
        if (m.cell(cellOf(0, reel)) != hidden || m.cell(cellOf(1, reel)) != gridBefore[static_cast<std::size_t>(cellOf(1, reel))]) {
            ++counted;
            QCOMPARE(m.cell(cellOf(1, reel)), hidden); // the hidden symbol comes into the top row
        }
    }
    // The spin outlasts reel 3 by one more round of three ticks: 249 + 3 = 252.
    QCOMPARE(ticks, 252);
    QCOMPARE(counted, shifts);
    QCOMPARE(lastChange, lastMovingTick);
    // One reseed for every three ticks: 252 / 3 = 84.
    QCOMPARE(m.random.reseeds - reseedsBefore, 84);
    // The 12 draws are the new game filling every cell; after that each shift of a reel draws one
    // symbol, which makes 210 in all.
    QCOMPARE(m.random.draws, 12 + 49 + 66 + 83);
}

void TestSlotMachine::spinDrawsFreshSymbolsAndComesHome()
{
    Machine m;
    const Visible stop{{{6, 5, 4}, {3, 2, 1}, {1, 3, 5}}};
    m.spin(stop);
    const State &s = m.state();
    QCOMPARE(s.phase(), Phase::Settling);
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= Reels; ++reel) {
            const int cell = cellOf(row, reel);
            // Row 0 is the hidden row and is not part of `stop`, so rows and reels counted from 1
            // are moved down by one to index it.
            QCOMPARE(m.cell(cell), stop[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)]);
        }
    }
    for (int image = 1; image <= Cells; ++image) {
        const int cell = cellOfPicture(image);
        QCOMPARE(m.picture(image).top, homeTop(rowOf(cell)));
        QCOMPARE(m.picture(image).entry, m.cell(cell));
    }
    // Between ticks a turning reel stands 0, 16 or 32 pixels below home.
    Machine mid;
    mid.random.scriptStop(stop);
    mid.machine.startSpin();
    // Each tick lowers the pictures by 16. On the third the symbols move down a row and the
    // pictures return home, so the offset reads 0 rather than 48.
    const int expectedOffset[] = {16, 32, 0, 16};
    for (int tick = 1; tick <= 4; ++tick) {
        mid.machine.spinTick();
        QCOMPARE(mid.picture(4).top - homeTop(2), expectedOffset[tick - 1]);
    }
}

void TestSlotMachine::stakeIsTaken_data()
{
    QTest::addColumn<Bet>("bet");
    QTest::addColumn<int>("credit");
    QTest::addColumn<int>("after");
    QTest::newRow("MINI from 250") << Bet::Mini << 250 << 245;
    QTest::newRow("MAXI from 250") << Bet::Maxi << 250 << 230;
    QTest::newRow("MINI from 5 runs to 0") << Bet::Mini << 5 << 0;
}

void TestSlotMachine::stakeIsTaken()
{
    QFETCH(Bet, bet);
    QFETCH(int, credit);
    QFETCH(int, after);
    Machine m(credit, bet);
    m.machine.startSpin();
    QCOMPARE(m.state().Credit, after);
    QCOMPARE(m.state().phase(), Phase::Spinning);
    // All three controls are locked from the press on, so neither the bet nor the stake can change
    // under a turning reel.
    QVERIFY(!m.state().playEnabled && !m.state().miniEnabled && !m.state().maxiEnabled);
    while (m.state().spinRunning)
        m.machine.spinTick();
    m.settle();
    QVERIFY(m.state().phase() != Phase::Spinning);
}

// Three of a kind pays 10 for symbol 1, 30 for 2, 70 for 4, 120 for 5 and 300 for 6, and wins on
// several lines add up. MAXI plays three rows and two diagonals, so a box full of 6 gives 5 x 300
// = 1500; columns do not count. MINI plays only the middle row.
void TestSlotMachine::linesAreJudged_data()
{
    QTest::addColumn<Bet>("bet");
    QTest::addColumn<Visible>("stop");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("win");
    QTest::newRow("all Sevens, MAXI: five lines") << Bet::Maxi << Visible{{{6, 6, 6}, {6, 6, 6}, {6, 6, 6}}} << 5 << 1500;
    QTest::newRow("Cherries in the middle, MINI") << Bet::Mini << Visible{{{1, 2, 3}, {5, 5, 5}, {2, 3, 4}}} << 1 << 120;
    QTest::newRow("Cherries in the middle, MAXI") << Bet::Maxi << Visible{{{1, 2, 3}, {5, 5, 5}, {2, 3, 4}}} << 1 << 120;
    QTest::newRow("Lemons on top, MINI: not played") << Bet::Mini << LemonsOnTop << 0 << 0;
    QTest::newRow("Lemons on top, MAXI") << Bet::Maxi << LemonsOnTop << 1 << 10;
    QTest::newRow("bottom row pays its own symbol") << Bet::Maxi << Visible{{{1, 2, 3}, {4, 5, 6}, {2, 2, 2}}} << 1 << 30;
    QTest::newRow("middle and falling diagonal share a cell") << Bet::Maxi << Visible{{{6, 1, 2}, {6, 6, 6}, {3, 4, 6}}} << 2 << 600;
    QTest::newRow("rising diagonal") << Bet::Maxi << Visible{{{1, 2, 4}, {5, 4, 6}, {4, 3, 2}}} << 1 << 70;
    QTest::newRow("both diagonals, MINI: not played") << Bet::Mini << Visible{{{3, 1, 3}, {5, 3, 6}, {3, 2, 3}}} << 0 << 0;
    QTest::newRow("Plums on the middle and both diagonals") << Bet::Maxi << Visible{{{2, 1, 2}, {2, 2, 2}, {2, 3, 2}}} << 3 << 90;
    QTest::newRow("no line") << Bet::Maxi << NoWin << 0 << 0;
}

void TestSlotMachine::linesAreJudged()
{
    QFETCH(Bet, bet);
    QFETCH(Visible, stop);
    QFETCH(int, lines);
    QFETCH(int, win);
    Machine m(StartingCredit, bet);
    m.spin(stop);
    // The reels have stopped; the first tick of the settlement judges the lines, win or not.
    QVERIFY(m.state().resultPending);
    m.machine.settleTick();
    QVERIFY(!m.state().resultPending);
    const SpinResult result = m.state().result;
    QCOMPARE(result.judged.count, lines);
    QCOMPARE(result.judged.win, win);
    // The result already names the credit after payment, while Credit itself still lacks the win
    // until the count-up has run.
    QCOMPARE(result.credit, m.state().Credit + win);
    m.settle();
    QVERIFY(m.state().result == result);
    // These two totals grow at each of the ten evaluations, so a single line worth 10 leaves
    // LineHits at 10 and WinSum at 100. The amount paid is the win in the result, not WinSum.
    QCOMPARE(m.state().LineHits, 10 * lines);
    QCOMPARE(m.state().WinSum, 10 * win);
    QCOMPARE(m.state().countUpRunning, win > 0);
    const int afterStake = m.state().Credit;
    m.countUp();
    QCOMPARE(m.state().Credit, afterStake + win);
    QCOMPARE(m.state().phase(), Phase::Ready);
}

void TestSlotMachine::winningLinesBlinkAndEndPlain()
{
    Machine m(StartingCredit, Bet::Maxi);
    m.spin(LemonsOnTop);
    // Ticks of the settlement timer while the reels still turn change nothing.
    Machine turning(StartingCredit, Bet::Maxi);
    turning.random.scriptStop(LemonsOnTop);
    turning.machine.startSpin();
    turning.machine.spinTick();
    const State beforeTick = turning.state();
    turning.machine.settleTick();
    QVERIFY(turning.state() == beforeTick);

    for (int evaluation = 1; evaluation <= 10; ++evaluation) {
        QVERIFY(m.state().settlementRunning);
        m.machine.settleTick();
        // Odd evaluations enlarge the winning symbols and even ones restore them. As the tenth is
        // even, the pictures are plain again when the count-up begins.
        const bool enlarged = evaluation % 2 == 1;
        for (int image : {1, 2, 3})
            QCOMPARE(m.picture(image).entry, 1 + (enlarged ? EnlargedOffset : 0));
        for (int image : {4, 5, 6, 7, 8, 9})
            QCOMPARE(m.picture(image).entry, m.cell(cellOfPicture(image)));
        QCOMPARE(m.state().BlinkTop, enlarged ? 1 : 0);
        QVERIFY(!m.state().playEnabled);
    }
    QVERIFY(!m.state().settlementRunning);
    QCOMPARE(m.state().phase(), Phase::Counting);
    QCOMPARE(testing::invariantViolation(m.state()), std::string());
}

// The outcome is decided on the credit after the stake and before any win is paid. A loss with 20
// left keeps MAXI, with 15 left falls back to MINI, and with 0 or less asks the question. A win
// skips all of this, even at 20 - 20 = 0.
void TestSlotMachine::endOfSpin_data()
{
    QTest::addColumn<Bet>("bet");
    QTest::addColumn<int>("credit");
    QTest::addColumn<Visible>("stop");
    QTest::addColumn<int>("creditAtEnd");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("maxiEnabled");
    QTest::addColumn<Bet>("checked");
    // A new machine offers MAXI, so a spin that ends with MAXI disabled took it away.
    QTest::newRow("losing, 20 or more left") << Bet::Maxi << 40 << NoWin << 20 << Phase::Ready << true << Bet::Maxi;
    QTest::newRow("losing, 15 left: MINI forced") << Bet::Maxi << 35 << NoWin << 15 << Phase::Ready << false << Bet::Mini;
    QTest::newRow("losing MINI to 0: question") << Bet::Mini << 5 << NoWin << 0 << Phase::Asking << false << Bet::Mini;
    QTest::newRow("losing MAXI to 0: question") << Bet::Maxi << 20 << NoWin << 0 << Phase::Asking << false << Bet::Mini;
    QTest::newRow("losing MAXI below 0: question") << Bet::Maxi << 15 << NoWin << -5 << Phase::Asking << false << Bet::Mini;
    QTest::newRow("a win at 0 never ends the game") << Bet::Maxi << 20 << LemonsOnTop << 0 << Phase::Counting << true << Bet::Maxi;
    QTest::newRow("a win keeps MAXI when short") << Bet::Maxi << 25 << LemonsOnTop << 5 << Phase::Counting << true << Bet::Maxi;
}

void TestSlotMachine::endOfSpin()
{
    QFETCH(Bet, bet);
    QFETCH(int, credit);
    QFETCH(Visible, stop);
    QFETCH(int, creditAtEnd);
    QFETCH(Phase, phase);
    QFETCH(bool, maxiEnabled);
    QFETCH(Bet, checked);
    Machine m(credit, bet);
    m.spin(stop);
    m.settle();
    const State &s = m.state();
    QCOMPARE(s.Credit, creditAtEnd);
    QCOMPARE(s.phase(), phase);
    QCOMPARE(s.maxiEnabled, maxiEnabled);
    QCOMPARE(s.result.maxiWithdrawn, !maxiEnabled);
    QVERIFY(s.miniEnabled);
    QCOMPARE(s.checkedBet, checked);
    QCOMPARE(s.maxiMarkersVisible(), checked == Bet::Maxi);
    QCOMPARE(testing::invariantViolation(s), std::string());
}

// The first spin goes from 35 to 15 and takes MAXI away; the second costs 5 at MINI and finds it
// already gone. maxiWithdrawn thus reports an event of one spin and must be cleared for the next,
// unlike maxiEnabled, which stays off.
void TestSlotMachine::maxiWithdrawnOnlyByTheSpinThatTookIt()
{
    Machine m(35, Bet::Maxi);
    m.spin(NoWin);
    m.settle();
    QVERIFY(m.state().result.maxiWithdrawn);
    m.spin(NoWin);
    m.settle();
    QVERIFY(!m.state().maxiEnabled);
    QVERIFY(!m.state().result.maxiWithdrawn);
}

void TestSlotMachine::questionAnswered_data()
{
    QTest::addColumn<bool>("playAgain");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestSlotMachine::questionAnswered()
{
    QFETCH(bool, playAgain);
    Machine m(20, Bet::Maxi);
    m.spin(NoWin);
    m.settle();
    QCOMPARE(m.state().phase(), Phase::Asking);
    // Copies, not references, because answering the question changes the state they are compared
    // with.
    const auto grid = m.state().Grid;
    const auto pictures = m.state().reelPictures;
    m.machine.answerQuestion(playAgain);
    const State &s = m.state();
    QCOMPARE(s.phase(), playAgain ? Phase::Ready : Phase::Closed);
    QCOMPARE(s.closeRequested, !playAgain);
    if (playAgain) {
        QCOMPARE(s.Credit, 250);
        QVERIFY(s.maxiEnabled && s.playEnabled);
        QCOMPARE(s.checkedBet, Bet::Mini);
        QVERIFY(s.Grid == grid); // a new game does not refill the reels
        QVERIFY(s.reelPictures == pictures);
    }
}

void TestSlotMachine::countUpPaysTheWin_data()
{
    QTest::addColumn<Bet>("bet");
    QTest::addColumn<int>("credit");
    QTest::addColumn<Visible>("stop");
    QTest::addColumn<int>("win");
    QTest::newRow("MINI Lemons from 250") << Bet::Mini << 250 << Visible{{{1, 2, 3}, {1, 1, 1}, {2, 3, 4}}} << 10;
    QTest::newRow("MAXI 120 + 30") << Bet::Maxi << 250 << Visible{{{5, 5, 5}, {1, 3, 4}, {2, 2, 2}}} << 150;
    // A credit of 10 less the stake of 20 gives -10, and the win of 10 brings it back to exactly
    // 0, where a losing spin would have ended the game.
    QTest::newRow("MAXI from 10: -10 up to 0") << Bet::Maxi << 10 << LemonsOnTop << 10;
}

void TestSlotMachine::countUpPaysTheWin()
{
    QFETCH(Bet, bet);
    QFETCH(int, credit);
    QFETCH(Visible, stop);
    QFETCH(int, win);
    Machine m(credit, bet);
    m.spin(stop);
    m.settle();
    QCOMPARE(m.state().CountUpTicks, 0);
    const int from = m.state().Credit;
    QCOMPARE(from, credit - stake(bet));
    for (int tick = 1; tick <= win; ++tick) {
        // Checked before each tick, so a count-up that ends early fails here, and the check after
        // the loop catches one that runs too long.
        QVERIFY2(m.state().countUpRunning, "the count-up stopped early");
        QVERIFY(!m.state().playEnabled);
        m.machine.countUpTick();
        QCOMPARE(m.state().Credit, from + tick);
    }
    QVERIFY(!m.state().countUpRunning);
    QCOMPARE(m.state().phase(), Phase::Ready); // play is back, and no question even at 0
    QCOMPARE(m.state().CountUpTicks, 0);
}

void TestSlotMachine::disabledControlsAreIgnored()
{
    // A second press of the play button queued in the same turn takes no second stake,
    // and a disabled option cannot be checked.
    Machine m(StartingCredit, Bet::Mini);
    m.machine.startSpin();
    // The first press has disabled play, so this one must return without touching the credit: 250
    // - 5 = 245, not 240.
    m.machine.startSpin();
    QCOMPARE(m.state().Credit, 245);
    m.machine.checkBet(Bet::Maxi);
    QCOMPARE(m.state().checkedBet, Bet::Mini);
}

void TestSlotMachine::wholeGamesKeepTheirInvariants()
{
    // Two games played to the end with MAXI whenever it is offered: the first restarted
    // by Yes, the second ended by No. After every event the invariants hold and the
    // money adds up.
    testing::SeededRandom random(2026);
    SlotMachine machine(random);
    machine.newGame();
    // An account kept apart from the machine: it loses the stake at the press, gains one for each
    // count-up tick and starts afresh after a Yes. Comparing it after every event shows a wrong
    // payment at the tick where it happens.
    int expected = StartingCredit;
    int games = 0, events = 0;
    const auto check = [&] {
        ++events;
        const std::string broken = testing::invariantViolation(machine.state());
        QVERIFY2(broken.empty(), broken.c_str());
        QCOMPARE(machine.state().Credit, expected);
    };
    while (!machine.state().closeRequested) {
        QVERIFY2(events < 10'000'000, "a game never ended");
        // Has to come before the stake is booked, because the next line reads the bet that is now
        // checked. When MAXI has been withdrawn this falls back to MINI.
        machine.checkBet(machine.state().maxiEnabled ? Bet::Maxi : Bet::Mini);
        expected -= stake(machine.state().checkedBet);
        machine.startSpin();
        check();
        while (machine.state().spinRunning) {
            machine.spinTick();
            machine.settleTick(); // the settlement timer ticks during the spin too
            check();
        }
        while (machine.state().settlementRunning) {
            machine.settleTick();
            check();
        }
        while (machine.state().countUpRunning) {
            machine.countUpTick();
            ++expected;
            check();
        }
        if (machine.state().questionPending) {
            // Counts the finished games as well: the first question gives 1 and is answered Yes,
            // the second gives 2 and is answered No, which sets closeRequested and ends the outer
            // loop.
            const bool again = ++games == 1;
            machine.answerQuestion(again);
            if (again)
                expected = StartingCredit;
            check();
        }
    }
    QCOMPARE(games, 2);
}

// No application object is created; the machine needs none, since the tests deliver every tick
// themselves.
QTEST_APPLESS_MAIN(TestSlotMachine)
#include "tst_slotmachine.moc"
