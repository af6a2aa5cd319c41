// The window on a desktop of two monitors side by side, LEFT at 0, 0 and RIGHT beside it,
// whichever is the primary one: it opens at its place on LEFT with every part ready for
// the screen it is made on (a screen change that reached a half-built window crashed the
// game at start when RIGHT was primary), and moved from one monitor to the other in the
// middle of a spin, it plays the spin to its end, redraws its pictures for the monitor's
// scale and keeps its size. desktop/two-monitors.sh runs it with each monitor primary,
// at one scale and with RIGHT at twice LEFT's.

#include "scriptedrandom.h"
#include "unit1.h"
#include "waitfor.h"

#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

class TestMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensAtItsPlace();
    void movedToTheOtherMonitorMidSpin_data();
    void movedToTheOtherMonitorMidSpin();

private:
    static QScreen *monitor(const QString &name);
};

QScreen *TestMonitors::monitor(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

void TestMonitors::initTestCase()
{
    if (!monitor(QStringLiteral("LEFT")) || !monitor(QStringLiteral("RIGHT")))
        QSKIP("the desktop has no monitors LEFT and RIGHT");
    qInfo("primary monitor %s; LEFT at scale %g, RIGHT at %g", qPrintable(QGuiApplication::primaryScreen()->name()),
          monitor(QStringLiteral("LEFT"))->devicePixelRatio(), monitor(QStringLiteral("RIGHT"))->devicePixelRatio());
}

void TestMonitors::opensAtItsPlace()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WAIT_COMPARE(form.frameGeometry().topLeft(), QPoint(269, 134));
    QCOMPARE(form.screen()->name(), QStringLiteral("LEFT"));
    QCOMPARE(form.imageList().devicePixelRatio(), form.devicePixelRatioF());
}

void TestMonitors::movedToTheOtherMonitorMidSpin_data()
{
    QTest::addColumn<bool>("byThePlayer");
    QTest::newRow("moved by the game") << false;
    // As a player's drag moves it: the window system moves the window and tells the game.
    QTest::newRow("moved by the window system") << true;
}

void TestMonitors::movedToTheOtherMonitorMidSpin()
{
    QFETCH(bool, byThePlayer);
    testing::ScriptedRandom random;
    TForm1 form(&random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WAIT_COMPARE(form.frameGeometry().topLeft(), QPoint(269, 134));
    const QSize size = form.size();
    auto *play = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    // Left edges in the screen's pixels: each monitor is 1200 wide, and the window leaves one
    // for the other once it is wholly on the other.
    int credit = 250;
    for (const auto &[to, left] : {std::pair{"RIGHT", 1200 + 269}, std::pair{"LEFT", 20}}) {
        random.scriptStop(testing::NoWin);
        QTest::mouseClick(play, Qt::LeftButton);
        credit -= 5;
        QTest::qWait(500); // the reels turning
        QVERIFY(form.gameState().spinRunning);
        if (byThePlayer) {
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(form.winId()),
                                                                   QString::number(left), QStringLiteral("134")}), 0);
        } else {
            const QRect monitorPlace = monitor(QString::fromLatin1(to))->geometry();
            form.move(monitorPlace.topLeft() + QPoint(20, 20));
        }
        WAIT_COMPARE(form.screen()->name(), QString::fromLatin1(to));
        QVERIFY(form.gameState().spinRunning);
        QVERIFY(QTest::qWaitFor([play] { return play->isEnabled(); }, 10'000));
        QCOMPARE(form.gameState().Credit, credit);
        QCOMPARE(form.imageList().devicePixelRatio(), form.devicePixelRatioF());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Known: on Qt 6.8 a move by the window system to a screen of another scale keeps the
        // window's screen pixels, and the game's resize back does not take there yet.
        if (byThePlayer && monitor(QStringLiteral("LEFT"))->devicePixelRatio() != monitor(QStringLiteral("RIGHT"))->devicePixelRatio())
            QEXPECT_FAIL("moved by the window system", "Qt 6.8 keeps the screen pixels across scales", Abort);
#endif
        WAIT_COMPARE(form.size(), size);
    }
}

QTEST_MAIN(TestMonitors)
#include "tst_monitors.moc"
