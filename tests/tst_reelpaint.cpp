// The reels as a real X server shows them through a whole spin. The reel box scrolls what
// is on screen and paints only the strip that comes into sight, so what the screen holds
// after each tick must be what painting the whole box afresh gives, whether the window
// paints after every tick or several ticks pile up before it does.
//
// Runs under Xvfb (through CTest) at the screen scale factor of the environment, on the
// game's own application object, so the pixels reach the server as they do in play.

#include "gameapplication.h"
#include "images.h"
#include "pacedtimer.h"
#include "reelbox.h"
#include "shownform.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using testing::opaque;

class TestReelPaint : public QObject
{
    Q_OBJECT

private slots:
    void screenShowsTheReelsThroughASpin_data();
    void screenShowsTheReelsThroughASpin();
};

void TestReelPaint::screenShowsTheReelsThroughASpin_data()
{
    QTest::addColumn<int>("ticksPerPaint");
    QTest::newRow("a paint after every tick") << 1;
    QTest::newRow("seven ticks before a paint") << 7;
}

void TestReelPaint::screenShowsTheReelsThroughASpin()
{
    QFETCH(int, ticksPerPaint);
    testing::ShownForm shown;
    TForm1 &form = shown.form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *reels = form.findChild<ReelBox *>(QStringLiteral("GroupBox1"));
    const qreal ratio = form.devicePixelRatioF();
    const auto onScreen = [&] {
        QApplication::processEvents(); // the window paints what piled up
        const QImage window = form.screen()->grabWindow(form.winId()).toImage();
        return opaque(window.copy(QRect(reels->mapTo(&form, QPoint(0, 0)) * ratio, reels->size() * ratio)));
    };
    const auto afresh = [&] { return opaque(reels->grab().toImage()); };

    QCOMPARE(onScreen(), afresh());
    shown.random.scriptStop(testing::NoWin);
    QMetaObject::invokeMethod(form.findChild<QObject *>(QStringLiteral("Button1")), "click");
    auto *spin = form.findChild<PacedTimer *>(QStringLiteral("Timer1"));
    // The spin timer also runs in real time while the window paints; its ticks only add
    // to the ones given here.
    for (int ticks = 1; spin->isEnabled(); ++ticks) {
        emit spin->tick();
        if (ticks % ticksPerPaint == 0 || !spin->isEnabled())
            QCOMPARE(onScreen(), afresh());
    }
}

int main(int argc, char *argv[])
{
    GameApplication::prepareToolkit();
    GameApplication app(argc, argv);
    TestReelPaint test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reelpaint.moc"
