// Long random play on the real window with its invariants checked after every event, and
// two presses of the play button within one turn of the event loop.
//
// The random play doubles as the soak: RANDOMPLAY_EVENTS sets how many events (100,000
// unless told), RANDOMPLAY_SEED the seed; it reports the spins, the questions, the windows
// and the resident memory once warmed up and at the end. On a real window system the
// screen is also checked against the window after every answered question. A soak:
//   RANDOMPLAY_EVENTS=5000000 QT_QPA_PLATFORM=xcb xvfb-run -a tests/tst_randomplay invariantsHoldUnderRandomPlay

#include "randomplay.h"
#include "unit1.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Resident memory of this process in KiB, where the system tells it (else 0).
long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

long fromEnvironment(const char *name, long otherwise)
{
    bool ok = false;
    const long value = qEnvironmentVariable(name).toLong(&ok);
    return ok ? value : otherwise;
}

} // namespace

class TestRandomPlay : public QObject
{
    Q_OBJECT

private slots:
    void invariantsHoldUnderRandomPlay();
    void twoPressesInOneTurnSpinOnce_data();
    void twoPressesInOneTurnSpinOnce();
};

void TestRandomPlay::invariantsHoldUnderRandomPlay()
{
    const long events = fromEnvironment("RANDOMPLAY_EVENTS", 100'000);
    const auto seed = unsigned(fromEnvironment("RANDOMPLAY_SEED", 20261215));
    constexpr long WarmUp = 10'000; // the toolkit's caches filled, the first windows gone
    testing::RandomPlay play(seed);
    std::string broken = play.play(std::min(WarmUp, events));
    const long warmRss = residentKib();
    // In tenths, so a steady growth of memory shows apart from a one-off rise.
    const long tenth = std::max(1L, (events - WarmUp) / 10);
    while (broken.empty() && play.events() < events) {
        broken = play.play(std::min(tenth, events - play.events()));
        qInfo("%9ld events: %ld spins, %ld questions, resident %ld KiB", play.events(), play.spins(), play.answers(),
              residentKib());
    }
    QVERIFY2(broken.empty(), qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(QString::fromStdString(broken))));
    // The stream reached every corner: many spins, the question, and a new window after a No.
    QVERIFY(play.spins() >= 30);
    QVERIFY(play.answers() >= 1);
    qInfo("seed %u: %ld events, %ld spins, %ld questions answered, %ld windows, %ld screen checks; resident "
          "memory after %ld events %ld KiB, at the end %ld KiB",
          seed, play.events(), play.spins(), play.answers(), play.windows(), play.screenChecks(), WarmUp, warmRss,
          residentKib());
}

void TestRandomPlay::twoPressesInOneTurnSpinOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double click";
    QTest::newRow("Space held down") << "auto-repeat";
    QTest::newRow("Enter and Alt+H together") << "Enter and Alt+H";
}

void TestRandomPlay::twoPressesInOneTurnSpinOnce()
{
    QFETCH(QString, how);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *play = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    QWidget *target = QApplication::focusWidget();
    QCOMPARE(target, play);

    // Queue everything first, then let the event loop deliver it in one go.
    const auto post = [&](QEvent *event) { QCoreApplication::postEvent(target, event); };
    const auto key = [](QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods = {}, bool repeat = false) {
        return new QKeyEvent(type, k, mods, QString(), repeat);
    };
    if (how == QLatin1String("double click")) {
        // The two clicks of a double click, with no event processing between them.
        QTest::mouseClick(play, Qt::LeftButton);
        QTest::mouseClick(play, Qt::LeftButton);
    } else if (how == QLatin1String("auto-repeat")) {
        post(key(QEvent::KeyPress, Qt::Key_Space));
        for (int i = 0; i < 5; ++i)
            post(key(QEvent::KeyPress, Qt::Key_Space, {}, true));
        post(key(QEvent::KeyRelease, Qt::Key_Space));
    } else {
        post(key(QEvent::KeyPress, Qt::Key_Return));
        post(key(QEvent::KeyRelease, Qt::Key_Return));
        QTest::keyClick(play, Qt::Key_H, Qt::AltModifier);
    }
    QTest::qWait(250); // long enough for Alt+H's press to come up
    QCOMPARE(form.gameState().Credit, 245);
    QVERIFY(form.gameState().spinRunning);
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
